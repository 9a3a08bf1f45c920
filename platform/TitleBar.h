#pragma once

class QWidget;

namespace platform
{

// For a window that only answers and closes (a message, a modal window of a fixed size): Qt asks the
// window manager for its close button alone, but some window managers (Openbox) keep the minimise
// button of every dialog whatever its Motif hints, and a modal window minimised leaves the program
// waiting behind it out of sight. On X11 the window is also typed as a small window that only closes
// (a torn-off menu's type, which Openbox frames with a title bar and a close button), ahead of the
// dialog type. Call it once the window's flags are set.
void onlyCloseInTitleBar(QWidget& window);

} // namespace platform
