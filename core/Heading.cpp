/*
 * Builds the label that heads a window: its text, centred, in a bold Kufi font of the given point
 * size, with WindowText set to dark blue through a copy of its palette.
 */
#include "Heading.h"

#include "Fonts.h"

namespace core
{

QLabel* makeHeading(QWidget* parent, const QString& objectName, double pointSize)
{
    auto* heading = new QLabel(QStringLiteral("بسم الله الرحمن الرحيم"), parent);
    heading->setObjectName(objectName);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(platform::makeFont(QStringLiteral("Monotype Koufi"), pointSize, true));
    QPalette colours = heading->palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 192));
    heading->setPalette(colours);
    return heading;
}

} // namespace core
