#pragma once

#include "PaintedPrinter.h"

#include <QPainter>
#include <QPrinter>

namespace platform
{

// The system's default printer. Every page is a print job of its own: the first drawing of a page
// starts a job and EndDoc sends it.
class SystemPrinter : public PaintedPrinter
{
public:
    SystemPrinter();
    ~SystemPrinter() override;

    QString EndPrint() override;
    void AbortPrint() override;
    void EndDoc() override;

    // The printer behind the target (tests turn it into a file).
    QPrinter& device() { return m_printer; }

protected:
    QPageLayout pageLayout() const override;
    QPainter& pagePainter() override;

private:
    QPrinter m_printer;
    QPainter m_painter;
};

} // namespace platform
