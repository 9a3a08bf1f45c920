/*
 * Keeps each drawing call as a PrintRecord on an open page instead of printing it, stamped with
 * the font and draw width in force when it was made. EndDoc moves the open page into the ended
 * pages, tagged with its print command's number and orientation. BeginPrint starts a print command
 * and restarts its page count, which failFromPage uses to make drawing throw. The calls are
 * expected in the order BeginPrint, drawing, EndDoc for each page, then EndPrint or AbortPrint.
 */
#include "RecordingPrinter.h"

#include "Errors.h"

namespace platform
{

QList<PrintRecord> RecordedPage::ofKind(PrintRecord::Kind kind) const
{
    QList<PrintRecord> found;
    for (const PrintRecord& r : records)
        if (r.kind == kind)
            found.append(r);
    return found;
}

QStringList RecordedPage::texts() const
{
    QStringList found;
    for (const PrintRecord& r : ofKind(PrintRecord::Text))
        found.append(r.text);
    return found;
}

// A4 is 595 x 842 points; a quarter inch is 18 points; a point is 20 twips.
RecordingPrinter::RecordingPrinter() : m_width((595 - 36) * 20), m_height((842 - 36) * 20) {}

void RecordingPrinter::setPageSize(double portraitWidth, double portraitHeight)
{
    m_width = portraitWidth;
    m_height = portraitHeight;
}

double RecordingPrinter::ScaleWidth() const
{
    // Landscape swaps the portrait sizes: the page's height is then its width.
    return Orientation() == vbPRORLandscape ? m_height : m_width;
}

double RecordingPrinter::ScaleHeight() const
{
    return Orientation() == vbPRORLandscape ? m_width : m_height;
}

void RecordingPrinter::record(PrintRecord r)
{
    // Checked only on a page's first drawing call, with m_pageOfPrint + 1 being the page it
    // starts. With failFromPage(2), page 1 gives 0 + 1 < 2 and draws; after one EndDoc, 1 + 1 >= 2
    // and the first call on page 2 throws. A value of 0 never fails.
    if (m_open.isEmpty() && m_failFromPage > 0 && m_pageOfPrint + 1 >= m_failFromPage)
        throw RuntimeError(482, QStringLiteral("Printer error"));
    r.fontName = FontName();
    r.fontSize = FontSize();
    r.fontBold = FontBold();
    r.drawWidth = DrawWidth();
    m_open.append(std::move(r));
}

void RecordingPrinter::drawText(double x, double y, const QString& text)
{
    PrintRecord r;
    r.kind = PrintRecord::Text;
    r.text = text;
    r.x = x;
    r.y = y;
    record(r);
}

void RecordingPrinter::recordShape(PrintRecord::Kind kind, double x, double y, double x2, double y2)
{
    PrintRecord r;
    r.kind = kind;
    r.x = x;
    r.y = y;
    r.x2 = x2;
    r.y2 = y2;
    record(r);
}

void RecordingPrinter::Line(double x1, double y1, double x2, double y2)
{
    recordShape(PrintRecord::Line, x1, y1, x2, y2);
}

void RecordingPrinter::Box(double left, double top, double width, double height)
{
    recordShape(PrintRecord::Box, left, top, left + width, top + height);
}

void RecordingPrinter::EndDoc()
{
    // An EndDoc with nothing drawn adds no page and does not count towards the pages of the print
    // command.
    if (m_open.isEmpty())
        return;
    const qsizetype drawn = m_open.size();
    m_pages.append({m_prints, Orientation(), std::move(m_open)});
    // Clearing after the move makes sure the open page starts empty whatever the moved-from list
    // holds.
    m_open.clear();
    m_open.reserve(drawn); // the next page is most likely as full
    ++m_pageOfPrint;
}

void RecordingPrinter::BeginPrint()
{
    // Anything drawn before the command is dropped without counting as an abort.
    m_open.clear();
    m_pageOfPrint = 0;
    ++m_prints;
}

QString RecordingPrinter::EndPrint()
{
    // Ends the last page itself, so a caller need not call EndDoc before it.
    EndDoc();
    return {};
}

void RecordingPrinter::AbortPrint()
{
    // Drops only the open page: pages this print command already ended stay in pages().
    m_open.clear();
    ++m_aborts;
}

void RecordingPrinter::clear()
{
    m_pages.clear();
    m_open.clear();
    // The page size and the failing page stay as they were set.
    m_prints = m_aborts = m_pageOfPrint = 0;
}

} // namespace platform
