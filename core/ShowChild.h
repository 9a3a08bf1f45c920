#pragma once

#include <QWidget>

namespace core
{

// Opens a working window as a maximized child of the main window and gives it the focus; a window
// already open is brought forward and maximized again.
void ShowChild(QWidget* Frm);

} // namespace core
