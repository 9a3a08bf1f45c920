#pragma once

namespace journal
{

// Registers the journal's windows with the program's window registry, so the main window's menu
// can open them by name ("frmDay").
void registerWindows();

} // namespace journal
