#include "Fonts.h"

#include <QApplication>

namespace platform
{

// Chosen by measuring the windows' texts in their documented widths: in Noto Naskh Arabic UI every
// caption, label and listed date fits its control at 8.25 pt; DejaVu Sans needs up to 8 % more than
// the date columns and pickers have, Noto Sans Arabic UI a pixel more than a date column. The UI
// cut keeps its lines as low as the forms' 195-twip labels. Latin letters and signs the Arabic face
// lacks ("/", "(") come from DejaVu Sans.
void installFonts()
{
    QFont::insertSubstitution(QStringLiteral("Monotype Koufi"), QStringLiteral("Noto Kufi Arabic"));
    QFont::insertSubstitution(QStringLiteral("Simplified Arabic"), QStringLiteral("Noto Naskh Arabic"));
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Noto Naskh Arabic UI"), QStringLiteral("DejaVu Sans")});
    QApplication::setFont(makeFont(QStringLiteral("MS Sans Serif"), 8.25));
}

QFont makeFont(const QString& family, double pointSize, bool bold)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace platform
