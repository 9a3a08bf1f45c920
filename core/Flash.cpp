#include "Flash.h"

#include "Windows.h"
#include "frmZabj.h"

namespace core
{

void ShowFlash()
{
    const QString name = QStringLiteral("frmZabj");
    if (!isRegistered(name))
        registerWindow(name, [](WindowInstance&) { return new frmZabj; });
    // A flash still on screen is the same window: showing it again changes nothing.
    QWidget* flash = instance(name).get();
    flash->show();
    flash->raise();
}

} // namespace core
