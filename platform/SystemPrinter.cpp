/*
 * Prints through a high-resolution QPrinter with one QPainter. pagePainter checks the printer,
 * sets its orientation and opens the painter on first use, then returns that same painter until
 * EndDoc or EndPrint closes it. AbortPrint, also run by the destructor, abandons a job that is
 * still open.
 */
#include "SystemPrinter.h"

#include "Errors.h"

namespace platform
{

namespace
{

constexpr int PrinterError = 482;

} // namespace

SystemPrinter::SystemPrinter() : m_printer(QPrinter::HighResolution)
{
    m_printer.setDocName(QStringLiteral("Surbelan6"));
}

SystemPrinter::~SystemPrinter()
{
    // A job still open when the printer is destroyed is abandoned, not sent.
    AbortPrint();
}

QPageLayout SystemPrinter::pageLayout() const
{
    QPageLayout layout = m_printer.pageLayout();
    layout.setOrientation(layoutOrientation());
    return layout;
}

QPainter& SystemPrinter::pagePainter()
{
    // Later calls reuse the active painter, so the checks and setup below run once per job.
    if (m_painter.isActive())
        return m_painter;
    if (!m_printer.isValid())
        throw RuntimeError(
            PrinterError,
            QStringLiteral("Printer error: the printer %1 is not available.").arg(m_printer.printerName()));
    m_printer.setPageOrientation(layoutOrientation());
    if (!m_painter.begin(&m_printer))
        throw RuntimeError(PrinterError,
                           QStringLiteral("Printer error: the printer %1 did not start the print job.")
                               .arg(m_printer.printerName()));
    useTwips(m_painter, m_printer);
    return m_painter;
}

void SystemPrinter::EndDoc()
{
    if (m_painter.isActive())
        m_painter.end();
}

QString SystemPrinter::EndPrint()
{
    EndDoc();
    return {};
}

void SystemPrinter::AbortPrint()
{
    if (!m_painter.isActive())
        return;
    m_printer.abort();
    m_painter.end();
}

} // namespace platform
