#pragma once

#include "PrintTarget.h"

#include <QPageLayout>

class QPainter;
class QPaintDevice;

namespace platform
{

// A print target that paints its pages on a paged device (a printer, a PDF writer). The painter works
// in twips; the device's origin is the top left corner of its printable area.
class PaintedPrinter : public PrintTarget
{
public:
    double ScaleWidth() const override;
    double ScaleHeight() const override;
    void Line(double x1, double y1, double x2, double y2) override;
    void Box(double left, double top, double width, double height) override;

protected:
    // The paper, margins and current orientation of the next page.
    virtual QPageLayout pageLayout() const = 0;
    // The painter of the page being drawn; starts the page when none is open.
    virtual QPainter& pagePainter() = 0;
    void drawText(double x, double y, const QString& text) override;

    // Call once a painter has begun on device: scales twips to the device's dots.
    static void useTwips(QPainter& painter, const QPaintDevice& device);
    QPageLayout::Orientation layoutOrientation() const;

private:
    QPainter& penPainter();
};

} // namespace platform
