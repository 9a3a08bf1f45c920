#include "FindKeyPreview.h"

#include <QKeyEvent>
#include <QRegularExpression>

namespace journal
{

namespace
{

bool isNumberBox(const QWidget* widget)
{
    static const QStringList names{QStringLiteral("txtComming"), QStringLiteral("txtExport"),
                                   QStringLiteral("txtCount"),   QStringLiteral("txtBillNum"),
                                   QStringLiteral("txtPrice"),   QStringLiteral("txtTo"),
                                   QStringLiteral("txtFrom"),    QStringLiteral("txtCoust")};
    static const QRegularExpression index(QStringLiteral("\\(\\d+\\)$"));
    return names.contains(QString(widget->objectName()).remove(index));
}

} // namespace

FindKeyPreview::FindKeyPreview(QWidget* window) : core::KeyPreview(window, isNumberBox), m_window(window) {}

bool FindKeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        const bool plain =
            !(keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        auto* widget = static_cast<QWidget*>(watched);
        QPushButton* button = defaultButton();
        // The base filter clicks a default button only where it can be seen; one on a page not shown
        // is clicked here. An open list and a focused button take Enter themselves.
        if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter) && button && button->isEnabled() &&
            !button->isVisibleTo(m_window) && widget->window()->windowType() != Qt::Popup &&
            !qobject_cast<QPushButton*>(widget)) {
            button->click();
            return true;
        }
    }
    return core::KeyPreview::eventFilter(watched, event);
}

} // namespace journal
