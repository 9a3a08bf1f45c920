/*
 * Adjusts the base style in three places. Menus are given the application's direction when
 * polished, two style hints are turned off, and combo-box labels are drawn in their option's own
 * direction.
 */
#include "ProgramStyle.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QStyleOption>

namespace platform
{

ProgramStyle::ProgramStyle(QStyle* base) : QProxyStyle(base) {}

void ProgramStyle::polish(QWidget* widget)
{
    // The base polishes first, so the direction set after it is the one that stays.
    QProxyStyle::polish(widget);
    if (qobject_cast<QMenu*>(widget))
        widget->setLayoutDirection(QApplication::layoutDirection());
}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    // Zero turns both hints off.
    if (hint == SH_UnderlineShortcut || hint == SH_DialogButtonBox_ButtonsHaveIcons)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    // Only a combo-box label whose direction differs from the painter's needs the change;
    // everything else is drawn as the base draws it.
    if (element != CE_ComboBoxLabel || painter->layoutDirection() == option->direction) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // Save and restore return the painter's direction for whatever is drawn next.
    painter->save();
    painter->setLayoutDirection(option->direction);
    QProxyStyle::drawControl(element, option, painter, widget);
    painter->restore();
}

} // namespace platform
