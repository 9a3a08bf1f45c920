/*
 * On X11, types a window as a menu so the window manager frames it with only a close button.
 */
#include "TitleBar.h"

#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow_p.h>

namespace platform
{

void onlyCloseInTitleBar(QWidget& window)
{
    // winId creates the native window, so windowHandle has one to return.
    window.winId();
    using X11Window = QNativeInterface::Private::QXcbWindow;
    if (auto* x11 = window.windowHandle()->nativeInterface<X11Window>())
        x11->setWindowType(X11Window::Menu);
}

} // namespace platform
