/*
 * Tests PrintGraid, which lays a FlexGrid out on printer pages: heading and header lines, the
 * title, a boxed table of the visible columns, and a page number at the foot. Most tests print to
 * a RecordingPrinter and inspect its text, line and box records, with their positions and fonts.
 * N, the number of data rows a small page holds, is measured once in initTestCase and then used to
 * build the page-break cases. Other tests cover column placement and narrowing, header and receipt
 * lines for TitlesCount 5 and 9, printing a selection through PrintSelectedRows, failure messages
 * through DialogQueue, and real PDF output.
 */
#include "FlexGrid.h"
#include "Fonts.h"
#include "MessageBox.h"
#include "PdfInfo.h"
#include "PdfPrinter.h"
#include "PrintGraid.h"
#include "Program.h"
#include "RecordingPrinter.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

using namespace platform;
using core::PrintGraid;

namespace
{

const QString Basmala = QStringLiteral("بسم الله الرحمن الرحيم");

QString pageNumber(int page)
{
    return QStringLiteral("الصفحة رقم ") + QString::number(page);
}

QString cell(int row, int col)
{
    // The leading 'r' is what cellTexts keeps; captions start with 'C' and are dropped.
    return QStringLiteral("r%1c%2").arg(row).arg(col);
}

// A grid of dataRows rows under its caption row, one column per width; captions "C<col>", cells
// "r<row>c<col>".
std::unique_ptr<FlexGrid> makeGrid(int dataRows, const QList<int>& widths)
{
    // Grid font is DejaVu Sans 12 bold; rows are expected to print at size 10 with bold kept.
    auto grid = std::make_unique<FlexGrid>();
    grid->setFont(makeFont(QStringLiteral("DejaVu Sans"), 12, true));
    grid->setCols(int(widths.size()));
    grid->setRows(dataRows + 1);
    grid->setFixedRows(1);
    for (int c = 0; c < widths.size(); ++c) {
        grid->setColWidth(c, widths[c]);
        grid->setTextMatrix(0, c, QStringLiteral("C%1").arg(c));
        for (int r = 1; r <= dataRows; ++r)
            grid->setTextMatrix(r, c, cell(r, c));
    }
    return grid;
}

// Four columns, but column 0 never prints, so each data row yields three cell texts; this is why
// rowsPerPage divides by 3.
const QList<int> PlainWidths{600, 800, 2000, 1200};

// The texts of a page's data rows: those of cells.
QStringList cellTexts(const RecordedPage& page)
{
    QStringList texts = page.texts();
    // Keeps only the texts starting with 'r', in the order they were printed.
    texts.removeIf([](const QString& t) { return !t.startsWith(QLatin1Char('r')); });
    return texts;
}

PrintRecord textRecord(const RecordedPage& page, const QString& text)
{
    for (const PrintRecord& r : page.ofKind(PrintRecord::Text))
        if (r.text == text)
            return r;
    return {};
}

// Measures a text in the font it was recorded with.
double widthOf(RecordingPrinter& printer, const PrintRecord& r)
{
    // Sets the printer's current font and leaves it there, so later measures on the same printer
    // use this font.
    printer.setFont(r.fontName, r.fontSize, r.fontBold);
    return printer.TextWidth(r.text);
}

double heightOf(RecordingPrinter& printer, const PrintRecord& r)
{
    printer.setFont(r.fontName, r.fontSize, r.fontBold);
    return printer.TextHeight(r.text);
}

QRectF tableBox(const RecordedPage& page)
{
    // The first Box record is the table's frame, with corners (x, y) and (x2, y2). A page with no
    // box gives a default record.
    const PrintRecord box = page.ofKind(PrintRecord::Box).value(0);
    return QRectF(QPointF(box.x, box.y), QPointF(box.x2, box.y2));
}

// Rows per page on a page of the given portrait size: the data rows the first of many pages holds.
int rowsPerPage(double width, double height)
{
    // 200 rows are more than any tested page holds, so the first page is full. Its cell count
    // divided by 3 is the row count, or 0 if nothing printed.
    auto grid = makeGrid(200, PlainWidths);
    RecordingPrinter printer;
    printer.setPageSize(width, height);
    PrintGraid(grid.get(), 200, 1, vbPRORPortrait, 5, printer);
    return printer.pages().isEmpty() ? 0 : int(cellTexts(printer.pages()[0]).size() / 3);
}

// The small page size in printer units; initTestCase requires it to hold from 2 to 19 rows.
constexpr double SmallWidth = 11180;
constexpr double SmallHeight = 7000;

} // namespace

class TestPrintGraid : public QObject
{
    Q_OBJECT

    int N = 0; // rows per page of the small page

private slots:
    void initTestCase()
    {
        installFonts();
        DialogQueue::enable();
        core::HdrRight1 = QStringLiteral("محلات السلام");
        core::HdrLeft1 = QStringLiteral("هاتف 1234");
        core::HdrRight2 = QStringLiteral("لتجارة المواد الغذائية");
        core::HdrLeft2 = QStringLiteral("الشارع العام");
        N = rowsPerPage(SmallWidth, SmallHeight);
        QVERIFY2(N >= 2 && N < 20, qPrintable(QString::number(N)));
    }

    void init()
    {
        DialogQueue::clear();
        // The title is reset for every test because anEmptyTitleStillTakesItsHeight clears it.
        core::PrintTitle = QStringLiteral("دفتر اليومية");
        core::setPrinter(nullptr);
    }

    void pagesHoldRowsPerPageRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("rowsOnLastPage");
        // Zero rows must produce no page at all.
        QTest::newRow("no rows") << 0 << 0 << 0;
        QTest::newRow("one row") << 1 << 1 << 1;
        QTest::newRow("exactly N") << N << 1 << N;
        QTest::newRow("N + 1") << N + 1 << 2 << 1;
        QTest::newRow("2N + 1") << 2 * N + 1 << 3 << 1;
    }

    void pagesHoldRowsPerPageRows()
    {
        QFETCH(int, rows);
        QFETCH(int, pages);
        QFETCH(int, rowsOnLastPage);
        // The grid has 3 more rows than are printed, so only the requested count may appear.
        auto grid = makeGrid(rows + 3, PlainWidths);
        RecordingPrinter printer;
        printer.setPageSize(SmallWidth, SmallHeight);
        // Prints rows data rows starting at row 2.
        PrintGraid(grid.get(), rows, 2, vbPRORPortrait, 5, printer);

        QCOMPARE(DialogQueue::shown().size(), 0);
        // No half-built page may be left open after printing.
        QVERIFY(printer.openPage().isEmpty());
        QCOMPARE(printer.pages().size(), pages);
        for (int p = 1; p <= pages; ++p) {
            const RecordedPage& page = printer.pages()[p - 1];
            const QStringList texts = page.texts();
            for (const QString& repeated : {Basmala, core::HdrRight1, core::PrintTitle, pageNumber(p),
                                            QStringLiteral("C1"), QStringLiteral("C3")})
                QVERIFY2(texts.contains(repeated), qPrintable(repeated));
            // Worked example: with N = 5 and 11 rows, page 3 starts at 2 + 2 × 5 = 12 and holds
            // only r12, since rows 2 to 12 are 11 rows.
            const int k = p == pages ? rowsOnLastPage : N;
            const int first = 2 + (p - 1) * N;
            QStringList expected;
            for (int r = first; r < first + k; ++r)
                expected << cell(r, 1) << cell(r, 2) << cell(r, 3);
            QCOMPARE(cellTexts(page), expected);
            // One rule under the caption row and under every data row but the last.
            const int horizontal = int(std::count_if(page.records.begin(), page.records.end(), [](auto& r) {
                return r.kind == PrintRecord::Line && r.y == r.y2;
            }));
            QCOMPARE(horizontal, k);
        }
    }

    void aFullPageFillsTheRoomAboveThePageNumber()
    {
        auto grid = makeGrid(N, PlainWidths);
        RecordingPrinter printer;
        printer.setPageSize(SmallWidth, SmallHeight);
        PrintGraid(grid.get(), N, 1, vbPRORPortrait, 5, printer);
        const RecordedPage& page = printer.pages().value(0);
        const QRectF box = tableBox(page);
        // The box is split evenly between the caption row and N data rows.
        const double rowHeight = box.height() / (N + 1);
        const PrintRecord caption = textRecord(page, QStringLiteral("C2"));
        QVERIFY(caption.y > box.top() && caption.y < box.top() + rowHeight);
        const PrintRecord lastCell = textRecord(page, cell(N, 2));
        QVERIFY(lastCell.y > box.bottom() - rowHeight && lastCell.y < box.bottom());
        // The page number ends 200 above the foot; the caption row and as many data rows as fit fill
        // the room above it less 200, and never run into it.
        const PrintRecord footer = textRecord(page, pageNumber(1));
        // The bottom of the page number sits within 1 of ScaleHeight - 200.
        QVERIFY(qAbs(footer.y + heightOf(printer, footer) - (printer.ScaleHeight() - 200)) <= 1);
        QVERIFY(box.bottom() <= footer.y - 200);
        // Together with the line above, one more row would not have fitted, so the page is full.
        QVERIFY(box.bottom() + rowHeight > footer.y - 200);
    }

    // Between pages the screen thread runs its events: a timer due fires while the pages print.
    void theWindowsRunTheirEventsWhilePagesPrint()
    {
        // 3N of 3N + 2 rows are printed, which is exactly three pages.
        auto grid = makeGrid(3 * N + 2, PlainWidths);
        RecordingPrinter printer;
        printer.setPageSize(SmallWidth, SmallHeight);
        int pagesWhenItRan = -1;
        // A zero timer fires only when events are processed. PrintGraid runs to completion before
        // the checks, so a count from 0 to 2 proves events ran before the third page was done.
        QTimer::singleShot(0, [&] { pagesWhenItRan = int(printer.pages().size()); });
        PrintGraid(grid.get(), 3 * N, 1, vbPRORPortrait, 5, printer);
        QCOMPARE(printer.pages().size(), 3);
        QVERIFY2(pagesWhenItRan >= 0 && pagesWhenItRan < 3, qPrintable(QString::number(pagesWhenItRan)));
    }

    void everyPrintStartsAtPageOne()
    {
        auto grid = makeGrid(N + 1, PlainWidths);
        RecordingPrinter printer;
        printer.setPageSize(SmallWidth, SmallHeight);
        PrintGraid(grid.get(), N + 1, 1, vbPRORPortrait, 5, printer);
        PrintGraid(grid.get(), N + 1, 1, vbPRORPortrait, 5, printer);
        // Two prints of N + 1 rows give two pages each. Page index 2 is the first page of the
        // second print and must be numbered 1 again.
        QCOMPARE(printer.pages().size(), 4);
        QCOMPARE(printer.pages()[2].print, 2);
        QVERIFY(printer.pages()[2].texts().contains(pageNumber(1)));
        QVERIFY(printer.pages()[3].texts().contains(pageNumber(2)));
    }

    // Column 0 and hidden columns stay off paper; the column read first (highest index) prints rightmost.
    void printsTheVisibleColumnsLeftToRightCentred()
    {
        // The zero width hides column 3, and column 0 never prints.
        auto grid = makeGrid(1, {600, 800, 2000, 0, 1200});
        RecordingPrinter printer;
        PrintGraid(grid.get(), 1, 1, vbPRORLandscape, 5, printer);
        QCOMPARE(printer.pages().size(), 1);
        const RecordedPage& page = printer.pages()[0];
        QCOMPARE(page.orientation, int(vbPRORLandscape));
        QVERIFY(!page.texts().contains(QStringLiteral("C0")));
        QVERIFY(!page.texts().contains(QStringLiteral("C3")));
        QCOMPARE(cellTexts(page), (QStringList{cell(1, 1), cell(1, 2), cell(1, 4)}));

        // Worked example: the visible widths 800 + 2000 + 1200 = 4000, and the box starts at
        // (ScaleWidth - 100 - 4000) / 2 + 350.
        const double pageWidth = printer.ScaleWidth() - 100;
        const QRectF box = tableBox(page);
        QCOMPARE(box.width(), 4000.0);
        QCOMPARE(box.left(), (pageWidth - 4000) / 2 + 350);
        const QList<double> lefts{box.left(), box.left() + 800, box.left() + 2800};
        const QList<double> widths{800, 2000, 1200};
        const QList<int> cols{1, 2, 4};
        QList<double> verticals;
        for (const PrintRecord& r : page.ofKind(PrintRecord::Line))
            if (r.x == r.x2)
                verticals << r.x;
        // Vertical rules are drawn only between columns; the outer edges come from the box.
        QCOMPARE(verticals, (QList<double>{lefts[1], lefts[2]}));
        for (int i = 0; i < 3; ++i) {
            for (const QString& text : {QStringLiteral("C%1").arg(cols[i]), cell(1, cols[i])}) {
                const PrintRecord r = textRecord(page, text);
                // Each caption and cell is centred in its column: left + (width - text width) / 2.
                QCOMPARE(r.x, lefts[i] + (widths[i] - widthOf(printer, r)) / 2);
            }
        }
        const PrintRecord row = textRecord(page, cell(1, 1));
        QCOMPARE(row.fontName, QStringLiteral("DejaVu Sans"));
        QCOMPARE(row.fontSize, 10.0);
        QVERIFY(row.fontBold);
    }

    void aWideTableIsNarrowedToThePage()
    {
        // The visible widths total 18000, more than the page, so they are scaled to fit between
        // 700 and the page width.
        auto grid = makeGrid(1, {600, 6000, 3000, 9000});
        RecordingPrinter printer;
        PrintGraid(grid.get(), 1, 1, vbPRORPortrait, 5, printer);
        const RecordedPage& page = printer.pages().value(0);
        const double pageWidth = printer.ScaleWidth() - 100;
        const QRectF box = tableBox(page);
        QCOMPARE(box.left(), 700.0);
        QCOMPARE(box.right(), pageWidth);
        // Worked example: if pageWidth were 9700, scale would be 0.5 and the rules would fall at
        // 3700 and 5200.
        const double scale = (pageWidth - 700) / 18000;
        QList<double> verticals;
        for (const PrintRecord& r : page.ofKind(PrintRecord::Line))
            if (r.x == r.x2)
                verticals << r.x;
        QCOMPARE(verticals, (QList<double>{700 + 6000 * scale, 700 + 9000 * scale}));
    }

    void headerEntriesAndReceiptLines_data()
    {
        // 5 prints the heading and the four header texts; 9 adds the four receipt lines.
        QTest::addColumn<int>("titlesCount");
        QTest::newRow("page header") << 5;
        QTest::newRow("receipt") << 9;
    }

    void headerEntriesAndReceiptLines()
    {
        QFETCH(int, titlesCount);
        // Receipt texts are set in both rows, so the 5 case shows that they stay off the page.
        core::BillKindLine = QStringLiteral("( وصل بيع )");
        core::BillNumLine = QStringLiteral("وصل رقم : 12");
        core::BillNameLine = QStringLiteral("اسم العميل : زيد");
        core::BillDateLine = QStringLiteral("التاريخ : 02/01/2024");
        auto grid = makeGrid(1, PlainWidths);
        RecordingPrinter printer;
        PrintGraid(grid.get(), 1, 1, vbPRORPortrait, titlesCount, printer);
        // PrintGraid keeps the titles count it was given in TitlesCount.
        QCOMPARE(core::TitlesCount, titlesCount);
        const RecordedPage& page = printer.pages().value(0);

        printer.setFont(QStringLiteral("Simplified Arabic"), 14, true);
        // The height of one header line, measured on a sample text in the header font.
        const double line = printer.TextHeight(QStringLiteral("Quvaro"));
        // The header band: Left entries start at 550, Right entries end at 550 + band, and Centred
        // entries are centred about 500 + band / 2.
        const double band = printer.ScaleWidth() - 100 - 1000;
        enum { Left, Right, Centred };
        struct Entry {
            QString text;
            int line, align;
        };
        QList<Entry> entries{{Basmala, 1, Centred},
                             {core::HdrRight1, 2, Right},
                             {core::HdrRight2, 3, Right},
                             {core::HdrLeft1, 2, Left},
                             {core::HdrLeft2, 3, Left}};
        const QList<Entry> receipt{{core::BillKindLine, 4, Centred},
                                   {core::BillNumLine, 4, Left},
                                   {core::BillNameLine, 5, Right},
                                   {core::BillDateLine, 5, Left}};
        if (titlesCount == 9)
            entries << receipt;
        for (const Entry& entry : receipt)
            QCOMPARE(page.texts().contains(entry.text), titlesCount == 9);
        for (const Entry& entry : entries) {
            const PrintRecord r = textRecord(page, entry.text);
            QCOMPARE(r.fontName, QStringLiteral("Simplified Arabic"));
            QCOMPARE(r.fontSize, 14.0);
            QVERIFY(r.fontBold);
            QCOMPARE(r.y, (entry.line - 1) * line + 600);
            const double w = widthOf(printer, r);
            const double x = entry.align == Left    ? 550
                             : entry.align == Right ? 550 + band - w
                                                    : 500 + (band - w) / 2;
            QCOMPARE(r.x, x);
        }

        // Each header line takes its height and 100 more; the title ends 100 above the table.
        const PrintRecord title = textRecord(page, core::PrintTitle);
        QCOMPARE(title.fontSize, 15.0);
        const double titleHeight = heightOf(printer, title);
        const double headerLines = titlesCount == 9 ? 5 : 3;
        const double top = tableBox(page).top();
        // The tolerance allows up to 1 unit of rounding per header line; for example, with 3 lines
        // the top is about 3 × (line + 100) + 500 + titleHeight + 100.
        QVERIFY2(qAbs(top - (headerLines * (line + 100) + 500 + titleHeight + 100)) <= headerLines,
                 qPrintable(QString::number(top)));
        QVERIFY(qAbs(title.y + titleHeight + 100 - top) <= 1);
    }

    void anEmptyTitleStillTakesItsHeight()
    {
        auto grid = makeGrid(1, PlainWidths);
        RecordingPrinter printer;
        PrintGraid(grid.get(), 1, 1, vbPRORPortrait, 5, printer);
        // The second print has an empty title; an equal table top means the empty title kept its
        // height.
        core::PrintTitle = QString();
        PrintGraid(grid.get(), 1, 1, vbPRORPortrait, 5, printer);
        QCOMPARE(printer.pages().size(), 2);
        QCOMPARE(tableBox(printer.pages()[1]).top(), tableBox(printer.pages()[0]).top());
    }

    void anUpwardSelectionPrintsTheSameRows()
    {
        auto grid = makeGrid(8, PlainWidths);
        RecordingPrinter down, up;
        // Row and RowSel select rows 3 to 5 downward, then the same rows upward; both must print
        // rows 3, 4 and 5 in order.
        grid->setRow(3);
        grid->setRowSel(5);
        core::setPrinter(&down);
        core::PrintSelectedRows(grid.get(), vbPRORLandscape, 5);
        grid->setRow(5);
        grid->setRowSel(3);
        core::setPrinter(&up);
        core::PrintSelectedRows(grid.get(), vbPRORLandscape, 5);

        QCOMPARE(up.pages().size(), 1);
        const QStringList rows{cell(3, 1), cell(3, 2), cell(3, 3), cell(4, 1), cell(4, 2),
                               cell(4, 3), cell(5, 1), cell(5, 2), cell(5, 3)};
        QCOMPARE(cellTexts(up.pages()[0]), rows);
        QCOMPARE(up.pages()[0].texts(), down.pages().value(0).texts());
        QCOMPARE(up.pages()[0].orientation, int(vbPRORLandscape));
    }

    void aFailedPrintSaysWhyAndLeavesTheRest()
    {
        auto grid = makeGrid(N + 1, PlainWidths);
        RecordingPrinter tooSmall;
        // A page 2500 tall cannot hold the layout, so nothing may be printed and no page left
        // open. The first message says the page is too small.
        tooSmall.setPageSize(SmallWidth, 2500);
        PrintGraid(grid.get(), N + 1, 1, vbPRORPortrait, 5, tooSmall);
        QVERIFY(tooSmall.pages().isEmpty() && tooSmall.openPage().isEmpty());

        RecordingPrinter failing;
        failing.setPageSize(SmallWidth, SmallHeight);
        // The second page fails, so one page is kept and the job is aborted once. Each failed
        // print shows one critical box, two in all.
        failing.failFromPage(2);
        PrintGraid(grid.get(), N + 1, 1, vbPRORPortrait, 5, failing);
        QCOMPARE(failing.pages().size(), 1);
        QCOMPARE(failing.aborts(), 1);

        const auto shown = DialogQueue::shown();
        QCOMPARE(shown.size(), 2);
        for (const auto& box : shown) {
            QCOMPARE(box.style, vbCritical | vbMsgBoxRight | vbMsgBoxRtlReading);
            QVERIFY2(box.prompt.startsWith(QStringLiteral("تعذرت الطباعة")), qPrintable(box.prompt));
        }
        QVERIFY(shown[0].prompt.contains(QStringLiteral("الصفحة أصغر")));
    }

    void aTwoPagePrintMakesATwoPagePdf()
    {
        // Measures the rows of the PDF's page, so one more row forces a second page. Success shows
        // one information box naming the file.
        const int perPage = rowsPerPage(11180, 16120); // the PDF's A4 page
        auto grid = makeGrid(perPage + 1, PlainWidths);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ledger.pdf"));
        PdfPrinter pdf(path);
        PrintGraid(grid.get(), perPage + 1, 1, vbPRORPortrait, 5, pdf);
        QCOMPARE(testsupport::pdfInfo(path).pages, 2);
        const auto shown = DialogQueue::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].style, vbInformation | vbMsgBoxRight | vbMsgBoxRtlReading);
        QVERIFY(shown[0].prompt.contains(path));
    }

    // Without a printer the pages go to a new file in the documents folder, and the user is told which.
    void withoutAPrinterThePagesGoToTheDocumentsFolder()
    {
        // Runs only on a machine without a default printer. HOME is pointed at a temporary folder,
        // so the file lands in its Documents folder and exactly one new PDF is expected there.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a printer");
        QTemporaryDir home;
        qputenv("HOME", home.path().toUtf8());
        auto grid = makeGrid(2, PlainWidths);
        grid->setRow(1);
        grid->setRowSel(2);
        core::PrintSelectedRows(grid.get(), vbPRORPortrait, 5);

        const QStringList files =
            QDir(home.filePath(QStringLiteral("Documents"))).entryList({"Surbelan6 *.pdf"});
        QCOMPARE(files.size(), 1);
        const QString file = home.filePath(QStringLiteral("Documents/") + files[0]);
        QCOMPARE(testsupport::pdfInfo(file).pages, 1);
        const auto shown = DialogQueue::shown();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].prompt.contains(file));
    }
};

SURBELAN_TEST_MAIN(TestPrintGraid)
#include "TestPrintGraid.moc"
