/*
 * Turns the print target's drawing calls into QPainter calls on a page the subclass supplies:
 * pagePainter gives a painter open on the current page, and pageLayout gives the paper and margins
 * that the printable size comes from. Lines and boxes share one pen, set up afresh on each call.
 */
#include "PaintedPrinter.h"

#include "Twips.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextOption>

namespace platform
{

namespace
{

constexpr double TwipsPerPoint = 20;

} // namespace

double PaintedPrinter::ScaleWidth() const
{
    // The paint rectangle in points, times 20. Example: A4 portrait with 6.35 mm margins is 197.3
    // mm wide, about 559.3 points, so about 11186 twips.
    return pageLayout().paintRect(QPageLayout::Point).width() * TwipsPerPoint;
}

double PaintedPrinter::ScaleHeight() const
{
    return pageLayout().paintRect(QPageLayout::Point).height() * TwipsPerPoint;
}

QPageLayout::Orientation PaintedPrinter::layoutOrientation() const
{
    return Orientation() == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void PaintedPrinter::useTwips(QPainter& painter, const QPaintDevice& device)
{
    painter.resetTransform();
    // Dots per inch over 1440 twips per inch: at 1440 dpi the scale is 1, and at 600 dpi one twip
    // is about 0.417 dots.
    painter.scale(device.logicalDpiX() / 1440.0, device.logicalDpiY() / 1440.0);
}

QPainter& PaintedPrinter::penPainter()
{
    QPainter& painter = pagePainter();
    // The pen is set on every call because drawText leaves a plain black one; having no brush
    // keeps Box to its outline.
    QPen pen(Qt::black, DrawWidth() * TwipsPerPixel);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    return painter;
}

void PaintedPrinter::Line(double x1, double y1, double x2, double y2)
{
    penPainter().drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PaintedPrinter::Box(double left, double top, double width, double height)
{
    penPainter().drawRect(QRectF(left, top, width, height));
}

void PaintedPrinter::drawText(double x, double y, const QString& text)
{
    QPainter& painter = pagePainter();
    painter.setPen(Qt::black);
    painter.setFont(font());
    // A right-to-left text is laid out as a whole right-to-left paragraph; its left edge stays at x.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    // Room to spare, so the text is never clipped.
    const QRectF room(x, y, TextWidth(text) * 2 + 1440, TextHeight(text) * 2);
    painter.drawText(room, text, option);
}

} // namespace platform
