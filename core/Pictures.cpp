/*
 * Draws the splash, main background and screen saver pictures into 24-bit images and hands each
 * back as a pixmap. Each picture starts from a black canvas and is filled with a linear or radial
 * gradient. Rows of stars, the ledger drawing and the program name and motto, centred in
 * full-width boxes, are then painted over it. The helpers keep no state; each draws with the
 * painter it is given.
 */
#include "Pictures.h"

#include "Fonts.h"
#include "ProgramPicture.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace core::Pictures
{

namespace
{

const QString ProgramName = QStringLiteral("سربلان 6");
const QString Motto = QStringLiteral("دفتر حسابات المحل");

// Pictures are 24-bit colour, as the windows were laid out for.
QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::black);
    return image;
}

void fillGradient(QPainter& p, const QRect& area, const QColor& top, const QColor& bottom)
{
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.fillRect(area, gradient);
}

using platform::ProgramPicture::drawLedger;
using platform::ProgramPicture::drawStar;

// A row of eight-pointed stars, the pattern of the program's pictures.
void drawStarRow(QPainter& p, int y, int width, double radius, const QColor& colour)
{
    // Stars stand 2.6 radii apart, the first half a step in. For radius 12 the step is 31, giving
    // stars at x = 15, 46, … 387, thirteen across 400.
    const int step = int(radius * 2.6);
    for (int x = step / 2; x < width; x += step)
        drawStar(p, QPointF(x, y), radius, colour);
}

void drawCentredText(QPainter& p, const QRect& box, const QString& text, const QFont& font,
                     const QColor& colour)
{
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

} // namespace

QPixmap splash()
{
    QImage image = canvas(400, 300);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    fillGradient(p, image.rect(), QColor(12, 74, 86), QColor(4, 30, 40));
    drawStarRow(p, 22, 400, 12, QColor(214, 176, 90));
    drawLedger(p, QRectF(130, 52, 140, 80));
    drawCentredText(p, QRect(0, 140, 400, 70), ProgramName,
                    platform::makeFont(QStringLiteral("Monotype Koufi"), 30, true), QColor(245, 222, 160));
    drawCentredText(p, QRect(0, 205, 400, 40), Motto,
                    platform::makeFont(QStringLiteral("Simplified Arabic"), 15), Qt::white);
    // An alpha of 140 makes the lower row fainter than the opaque row at the top.
    drawStarRow(p, 262, 400, 8, QColor(214, 176, 90, 140));
    return QPixmap::fromImage(image);
}

QPixmap mainBackground()
{
    QImage image = canvas(800, 600);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The corners lie about 512 pixels from the centre, past the 480 radius, so they take the
    // outer colour.
    QRadialGradient glow(QPointF(400, 280), 480);
    glow.setColorAt(0, QColor(36, 120, 132));
    glow.setColorAt(1, QColor(8, 40, 52));
    p.fillRect(image.rect(), glow);
    // A radius of 18 gives a step of 46 and seventeen stars across 800, from x = 23 to 759.
    drawStarRow(p, 40, 800, 18, QColor(214, 176, 90, 170));
    drawStarRow(p, 560, 800, 18, QColor(214, 176, 90, 170));
    drawLedger(p, QRectF(250, 130, 300, 170));
    drawCentredText(p, QRect(0, 320, 800, 110), ProgramName,
                    platform::makeFont(QStringLiteral("Monotype Koufi"), 54, true), QColor(245, 222, 160));
    drawCentredText(p, QRect(0, 430, 800, 60), Motto,
                    platform::makeFont(QStringLiteral("Simplified Arabic"), 24), Qt::white);
    return QPixmap::fromImage(image);
}

QPixmap screenSaver()
{
    QImage image = canvas(800, 600);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    fillGradient(p, image.rect(), QColor(6, 20, 30), QColor(0, 0, 0));
    for (int y : {60, 180, 420, 540}) // the middle row is left to the name
        drawStarRow(p, y, 800, 26, QColor(40, 90, 100));
    drawCentredText(p, QRect(0, 240, 800, 120), ProgramName,
                    platform::makeFont(QStringLiteral("Monotype Koufi"), 48, true), QColor(214, 176, 90));
    return QPixmap::fromImage(image);
}

} // namespace core::Pictures
