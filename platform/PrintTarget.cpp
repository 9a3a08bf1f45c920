/*
 * Holds the state that all print targets share, that is orientation, font, current position and
 * line width. Text is measured in twips with cached font metrics, and Print is handed to the
 * subclass's drawText.
 */
#include "PrintTarget.h"

#include "Errors.h"

#include <QStringList>
#include <algorithm>

namespace platform
{

namespace
{

constexpr double TwipsPerPoint = 20;

QStringList linesOf(const QString& text)
{
    return text.split(QLatin1Char('\n'));
}

} // namespace

void PrintTarget::setOrientation(int orientation)
{
    // Error 380 for any value other than 1 or 2; orientationChanged runs only on a real change.
    if (orientation != vbPRORPortrait && orientation != vbPRORLandscape)
        throw RuntimeError(380, QStringLiteral("Invalid property value"));
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    orientationChanged();
}

QFont PrintTarget::font() const
{
    QFont font(m_fontName);
    // Pixel size is points times 20: 10 points gives 200. At least 1, so a zero size still gives a
    // usable font.
    font.setPixelSize(std::max(1, qRound(m_fontSize * TwipsPerPoint)));
    font.setBold(m_fontBold);
    // Hinting would fit glyphs to screen pixels; these pixels are twips.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

const QFontMetricsF& PrintTarget::metrics() const
{
    const QFont current = font();
    // The metrics are rebuilt only when the font differs from the one last measured.
    if (!m_metrics || current != m_metricsFont) {
        m_metrics.emplace(current);
        m_metricsFont = current;
    }
    return *m_metrics;
}

double PrintTarget::TextWidth(const QString& text) const
{
    double widest = 0;
    for (const QString& line : linesOf(text))
        widest = std::max(widest, metrics().horizontalAdvance(line));
    return widest;
}

double PrintTarget::TextHeight(const QString& text) const
{
    // An empty text splits into one line, so it is one line high; "a\nb" is two.
    return metrics().height() * linesOf(text).size();
}

void PrintTarget::Print(const QString& text)
{
    drawText(m_x, m_y, text);
    m_y += TextHeight(text);
    m_x = 0;
}

} // namespace platform
