#include "JournalWindows.h"

#include "Windows.h"
#include "frmDay.h"

namespace journal
{

void registerWindows()
{
    core::registerWindow(QStringLiteral("frmDay"), [](core::WindowInstance&) { return new frmDay; });
}

} // namespace journal
