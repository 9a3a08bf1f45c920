/*
 * Paints the window icon once onto a 256-pixel image: a rounded gradient square, a star outline
 * above, and a ledger below. The image is then scaled to each standard size in one QIcon.
 */
#include "ProgramPicture.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace platform::ProgramPicture
{

void drawStar(QPainter& p, const QPointF& centre, double radius, const QColor& colour)
{
    QPainterPath star;
    // 16 corners 22.5 degrees apart (π/8), alternating between the full radius and 0.62 of it,
    // give eight points; the first points right.
    for (int i = 0; i < 16; ++i) {
        const double r = i % 2 == 0 ? radius : radius * 0.62;
        const double angle = i * M_PI / 8;
        const QPointF point(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(star);
}

void drawLedger(QPainter& p, const QRectF& box)
{
    const QRectF left(box.left(), box.top(), box.width() / 2 - 2, box.height());
    // Each page is half the box less 2, which leaves a 4-pixel gap at the centre.
    const QRectF right(box.center().x() + 2, box.top(), box.width() / 2 - 2, box.height());
    p.setPen(QPen(QColor(120, 90, 40), 2));
    p.setBrush(QColor(250, 244, 225));
    p.drawRect(left);
    p.drawRect(right);
    p.setPen(QPen(QColor(160, 180, 200), 1));
    // Rules are 12 apart, starting 14 below the top and stopping 6 above the bottom. The icon's
    // 104-high box at y 118 gets seven rules, at 132 to 204.
    for (double y = box.top() + 14; y < box.bottom() - 6; y += 12) {
        p.drawLine(QPointF(left.left() + 8, y), QPointF(left.right() - 8, y));
        p.drawLine(QPointF(right.left() + 8, y), QPointF(right.right() - 8, y));
    }
    p.setPen(QPen(QColor(190, 60, 60), 1));
    p.drawLine(QPointF(right.right() - 24, box.top() + 4), QPointF(right.right() - 24, box.bottom() - 4));
    p.drawLine(QPointF(left.right() - 24, box.top() + 4), QPointF(left.right() - 24, box.bottom() - 4));
}

QIcon windowIcon()
{
    // Drawn once large and made smaller: the ledger's lines are drawn in whole pixels.
    constexpr int Drawn = 256;
    QImage image(Drawn, Drawn, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own scope, so painting ends before the image is scaled.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, 0, Drawn);
        gradient.setColorAt(0, QColor(12, 74, 86));
        gradient.setColorAt(1, QColor(4, 30, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(gradient);
        p.drawRoundedRect(QRectF(4, 4, Drawn - 8, Drawn - 8), 36, 36);
        // Star centred at (128, 64) with radius 40, above a ledger box 184 wide at y 118.
        drawStar(p, QPointF(Drawn / 2.0, 64), 40, QColor(214, 176, 90));
        drawLedger(p, QRectF(36, 118, Drawn - 72, 104));
    }
    QIcon icon;
    // Smooth scaling keeps the image square at every size.
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(
            QPixmap::fromImage(image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return icon;
}

} // namespace platform::ProgramPicture
