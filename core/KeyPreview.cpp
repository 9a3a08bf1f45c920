#include "KeyPreview.h"

#include "FieldRoutines.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QKeyEvent>

namespace core
{

namespace
{

constexpr Qt::KeyboardModifiers ShortcutModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

} // namespace

KeyPreview::KeyPreview(QWidget* window, NumberBoxTest isNumberBox)
    : QObject(window), m_window(window), m_isNumberBox(std::move(isNumberBox))
{
    watch(window);
}

KeyPreview::NumberBoxTest KeyPreview::namesStartingWith(const QStringList& prefixes)
{
    return [prefixes](const QWidget* widget) {
        for (const QString& prefix : prefixes) {
            if (widget->objectName().startsWith(prefix))
                return true;
        }
        return false;
    };
}

void KeyPreview::watch(QObject* object)
{
    if (object == this)
        return;
    object->installEventFilter(this);
    for (QObject* child : object->findChildren<QObject*>()) {
        if (child != this)
            child->installEventFilter(this);
    }
}

bool KeyPreview::isInNumberBox(const QWidget* widget) const
{
    // The key may arrive at a part of the box, as the line edit inside a combo box.
    for (const QWidget* w = widget; w && w != m_window; w = w->parentWidget()) {
        if (m_isNumberBox(w))
            return true;
    }
    return false;
}

bool KeyPreview::pressEnter(QWidget* receiver)
{
    // A button that has the focus takes Enter itself, as the default button does elsewhere.
    QPushButton* button = qobject_cast<QPushButton*>(receiver);
    if (!button)
        button = m_defaultButton;
    if (!button || !button->isEnabled() || !button->isVisibleTo(m_window))
        return false;
    button->click();
    return true;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        watch(static_cast<QChildEvent*>(event)->child());
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window()->windowType() == Qt::Popup)
        return false; // an open list takes its own keys
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ShortcutModifiers)
        return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return pressEnter(widget);

    // Arrows, Delete, Tab and Backspace carry no printable text and pass as they are.
    const QString typed = key->text();
    if (typed.isEmpty() || typed.at(0).unicode() < 0x20 || typed.at(0).unicode() == 0x7f ||
        !isInNumberBox(widget))
        return false;
    QString passed;
    for (const QChar ch : typed) {
        if (const int code = OnlyNumbers(ch.unicode()))
            passed += QChar(code);
    }
    if (passed == typed)
        return false;
    if (!passed.isEmpty()) {
        // The replacement passes the filter unchanged when it comes round again.
        QKeyEvent replacement(QEvent::KeyPress,
                              passed == QLatin1String(".") ? Qt::Key_Period : Qt::Key_unknown,
                              key->modifiers(), passed, key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(watched, &replacement);
    }
    return true;
}

} // namespace core
