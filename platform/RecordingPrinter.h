#pragma once

#include "PrintTarget.h"

#include <QList>
#include <QStringList>

namespace platform
{

// One drawing call with the state it was made in.
struct PrintRecord {
    enum Kind { Text, Line, Box };
    Kind kind = Text;
    QString text;          // Text
    double x = 0, y = 0;   // Text: left top; Line: start; Box: left top
    double x2 = 0, y2 = 0; // Line: end; Box: right bottom
    QString fontName;
    double fontSize = 0;
    bool fontBold = false;
    int drawWidth = 1;
};

// The drawing calls of one page, up to its EndDoc.
struct RecordedPage {
    int print = 0; // the print command it belongs to, from 1
    int orientation = vbPRORPortrait;
    QList<PrintRecord> records;

    QList<PrintRecord> ofKind(PrintRecord::Kind kind) const;
    QStringList texts() const;
};

// A print target for tests: it keeps every drawing call instead of printing it. Its page is an A4
// sheet less a printer's quarter-inch margins unless a test sets another.
class RecordingPrinter : public PrintTarget
{
public:
    RecordingPrinter();

    // The printable size in portrait; landscape turns it.
    void setPageSize(double portraitWidth, double portraitHeight);
    // From the given page of a print command on (1 for the first), drawing fails as a printer that
    // went away does.
    void failFromPage(int page) { m_failFromPage = page; }

    double ScaleWidth() const override;
    double ScaleHeight() const override;
    void Line(double x1, double y1, double x2, double y2) override;
    void Box(double left, double top, double width, double height) override;
    void EndDoc() override;
    void BeginPrint() override;
    QString EndPrint() override;
    void AbortPrint() override;

    // Ended pages of every print command so far.
    const QList<RecordedPage>& pages() const { return m_pages; }
    // Drawn since the last EndDoc.
    const QList<PrintRecord>& openPage() const { return m_open; }
    int prints() const { return m_prints; }
    int aborts() const { return m_aborts; }
    void clear();

protected:
    void drawText(double x, double y, const QString& text) override;

private:
    void record(PrintRecord record);
    void recordShape(PrintRecord::Kind kind, double x, double y, double x2, double y2);

    double m_width;
    double m_height;
    int m_failFromPage = 0;
    int m_prints = 0;
    int m_aborts = 0;
    int m_pageOfPrint = 0; // pages ended in the current print command
    QList<RecordedPage> m_pages;
    QList<PrintRecord> m_open;
};

} // namespace platform
