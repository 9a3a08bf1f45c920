#include "UserInput.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace platform
{

bool isUserInput(const QEvent* event)
{
    if (!event->spontaneous())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

InputDropped::InputDropped()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        m_open.append(window);
        if (QWindow* handle = window->windowHandle())
            m_open.append(handle);
    }
    QCoreApplication::instance()->installEventFilter(this);
}

InputDropped::~InputDropped()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

// The input reaches a window through its QWindow first, then its widgets; an action's shortcut
// reaches the action, a child of the window it belongs to.
bool InputDropped::wasOpen(QObject* receiver) const
{
    QObject* window = receiver;
    for (QObject* o = receiver; o; o = o->parent()) {
        if (o->isWidgetType()) {
            window = static_cast<QWidget*>(o)->window();
            break;
        }
        if (o->isWindowType()) {
            window = o;
            break;
        }
    }
    for (const QPointer<QObject>& open : m_open) {
        if (open == window)
            return true;
    }
    return false;
}

bool InputDropped::eventFilter(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::Close || !isUserInput(event) || !wasOpen(receiver))
        return false;
    // Taken by the window as its own key, a shortcut's key starts no shortcut; the key is then dropped.
    if (event->type() == QEvent::ShortcutOverride)
        event->accept();
    else
        event->ignore();
    return true;
}

} // namespace platform
