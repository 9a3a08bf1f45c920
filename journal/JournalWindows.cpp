/*
 * Registers frmDay, frmFind and frmFormat by name; each factory ignores the window instance it is
 * given and builds a new window on every call.
 */
#include "JournalWindows.h"

#include "Windows.h"
#include "frmDay.h"
#include "frmFind.h"
#include "frmFormat.h"

namespace journal
{

void registerWindows()
{
    core::registerWindow(QStringLiteral("frmDay"), [](core::WindowInstance&) { return new frmDay; });
    core::registerWindow(QStringLiteral("frmFind"), [](core::WindowInstance&) { return new frmFind; });
    core::registerWindow(QStringLiteral("frmFormat"), [](core::WindowInstance&) { return new frmFormat; });
}

} // namespace journal
