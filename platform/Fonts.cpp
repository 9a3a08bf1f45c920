#include "Fonts.h"

namespace platform
{

void installFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("Monotype Koufi"), QStringLiteral("Noto Kufi Arabic"));
    QFont::insertSubstitution(QStringLiteral("Simplified Arabic"), QStringLiteral("Noto Naskh Arabic"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
}

QFont makeFont(const QString& family, double pointSize, bool bold)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace platform
