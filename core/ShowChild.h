#pragma once

#include <QWidget>

namespace core
{

// Opens a working window as a maximized child of the main window and gives it the focus; a window
// already open is brought forward and maximized again. Without a main window (a window on its own,
// as in its tests) it is shown as a maximized window of its own.
void ShowChild(QWidget* Frm);

// Shows a working window as a child of the main window, not focused: maximized when it opens, as it
// is designed; one already open is brought forward as the user left it.
void ShowModeless(QWidget* Frm);

// Shows a window modally and returns when it is closed or hidden.
void ShowModal(QWidget* Frm);

} // namespace core
