#include "PrintGraid.h"

#include "Convert.h"
#include "EngineMessages.h"
#include "Errors.h"
#include "MessageBox.h"
#include "PdfPrinter.h"
#include "Program.h"
#include "ProgressWindow.h"
#include "SystemPrinter.h"
#include "WorkAside.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>
#include <memory>
#include <vector>

namespace core
{

namespace
{

// While pages print, the windows paint at least this often; past ProgressAfterMs the progress
// window counts the pages.
constexpr int EventsEveryMs = 100;
constexpr int ProgressAfterMs = 500;

using platform::PrintTarget;

enum TextAlign { AlignLeft = 0, AlignRight = 1, AlignCentred = 2 };

struct FontDescription {
    QString name;
    double size = 0;
    bool bold = false;
};

// One page-header entry.
struct TitleLine {
    QString text;
    FontDescription font;
    int line = 0; // 1 = top line
    int align = AlignLeft;
};

// One printed column.
struct PrintCol {
    double width = 0; // twips
    QString caption;
    int graidCol = 0;
};

// Every header entry prints in this font; the printer takes its size as 14 points.
const FontDescription HeaderFont{QStringLiteral("Simplified Arabic"), 14.25, true};

// The state of the print in progress, rebuilt by every call.
std::vector<TitleLine> Titles;
int TitlesHeight = 0;
int PrintTitleHeight = 0;
int PageNumHeight = 0;
PrintTarget* Prn = nullptr;
platform::FlexGrid* PrnGraid = nullptr;
std::vector<PrintCol> PrnCols;

PrintTarget* testPrinter = nullptr;

int toInt(double value)
{
    return static_cast<int>(platform::RoundHalfEven(value));
}

// The printer takes a font's size in whole points.
void SetFont(PrintTarget& target, const FontDescription& font)
{
    target.setFont(font.name, platform::RoundHalfEven(font.size), font.bold);
}

FontDescription gridFont(const platform::FlexGrid& grid)
{
    const QFont font = grid.font();
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    return {font.family(), points, font.bold()};
}

double AlignTextX(const QString& text, double bandWidth, int align, double bandLeft)
{
    switch (align) {
    case AlignRight:
        return bandLeft + 50 + bandWidth - Prn->TextWidth(text);
    case AlignCentred:
        return bandLeft + (bandWidth - Prn->TextWidth(text)) / 2;
    default:
        return bandLeft + 50;
    }
}

double CenterTextY(const QString& text, double rowHeight)
{
    return (rowHeight - Prn->TextHeight(text)) / 2;
}

// Room kept clear between a printed cell's text and its rules, and the smallest size a text shrinks to.
constexpr double CellPadding = 30;
constexpr double SmallestCellFontSize = 6;

// A text wider than its cell prints smaller, down to SmallestCellFontSize, and is then cut short
// with "…": it never runs over the rules into the next cell. The printer is left in the size the
// text prints in.
QString FitTextToCell(const QString& text, double cellWidth)
{
    const double room = cellWidth - 2 * CellPadding;
    while (Prn->TextWidth(text) > room && Prn->FontSize() > SmallestCellFontSize)
        Prn->setFontSize(std::max(SmallestCellFontSize, Prn->FontSize() - 0.5));
    if (Prn->TextWidth(text) <= room)
        return text;
    const QString ellipsis(QChar(0x2026));
    QString cut = text;
    while (!cut.isEmpty() && Prn->TextWidth(cut + ellipsis) > room)
        cut.chop(1);
    return Prn->TextWidth(cut + ellipsis) > room ? QString() : cut + ellipsis;
}

// Prints a text centred in its cell, fitted to it, and leaves the printer's font size as it was.
void PrintInCell(const QString& text, double cellLeft, double cellWidth, double rowTop, double rowHeight)
{
    const double size = Prn->FontSize();
    const QString shown = FitTextToCell(text, cellWidth);
    Prn->setCurrentX(AlignTextX(shown, cellWidth, AlignCentred, cellLeft));
    Prn->setCurrentY(rowTop + CenterTextY(shown, rowHeight));
    Prn->Print(shown);
    Prn->setFontSize(size);
}

void FillPageTitles()
{
    Titles = {
        {QStringLiteral("بسم الله الرحمن الرحيم"), HeaderFont, 1, AlignCentred},
        {HdrRight1, HeaderFont, 2, AlignRight},
        {HdrRight2, HeaderFont, 3, AlignRight},
        {HdrLeft1, HeaderFont, 2, AlignLeft},
        {HdrLeft2, HeaderFont, 3, AlignLeft},
    };
    if (TitlesCount == 9) {
        Titles.push_back({BillKindLine, HeaderFont, 4, AlignCentred});
        Titles.push_back({BillNumLine, HeaderFont, 4, AlignLeft});
        Titles.push_back({BillNameLine, HeaderFont, 5, AlignRight});
        Titles.push_back({BillDateLine, HeaderFont, 5, AlignLeft});
    }
    // Each header line counts once, by the first entry on it.
    TitlesHeight = 0;
    int lastLine = 0;
    for (const TitleLine& title : Titles) {
        if (title.line <= lastLine)
            continue;
        SetFont(*Prn, title.font);
        TitlesHeight = toInt(TitlesHeight + Prn->TextHeight(title.text) + 100);
        lastLine = title.line;
    }
}

void PrintPageTitles(double pageWidth)
{
    for (const TitleLine& title : Titles) {
        SetFont(*Prn, title.font);
        const double lineHeight = Prn->TextHeight(QStringLiteral("Quvaro"));
        Prn->setCurrentY((title.line - 1) * lineHeight + 600);
        Prn->setCurrentX(AlignTextX(title.text, pageWidth - 1000, title.align, 500));
        Prn->Print(title.text);
    }
}

double totalWidth(const std::vector<PrintCol>& columns)
{
    double total = 0;
    for (const PrintCol& column : columns)
        total += column.width;
    return total;
}

// The screen widths of the stock card and the movement grids exceed the paper: a table wider than
// the room between the margins narrows, every column by the same factor; one that fits keeps them.
void fitToPage(std::vector<PrintCol>& columns, double pageWidth)
{
    const double room = pageWidth - 700;
    const double total = totalWidth(columns);
    if (room <= 0 || total <= room)
        return;
    for (PrintCol& column : columns)
        column.width *= room / total;
}

void PrintGraidFrame(int rowsWithCaption, double rowHeight, int colCount, double top, double left,
                     const std::vector<PrintCol>& columns)
{
    const double width = totalWidth(columns);
    const double height = rowHeight * rowsWithCaption;
    Prn->Box(left, top, width, height);
    Prn->setDrawWidth(1);
    for (int r = 1; r < rowsWithCaption; ++r)
        Prn->Line(left, top + r * rowHeight, left + width, top + r * rowHeight);
    double x = left;
    for (int c = 0; c < colCount; ++c) {
        const PrintCol& column = columns[c];
        PrintInCell(column.caption, x, column.width, top, rowHeight);
        if (c < colCount - 1) {
            x += column.width;
            Prn->Line(x, top, x, top + height);
        }
    }
}

void PrintGraidRows(int rows, double rowHeight, int colCount, double top, double left,
                    const std::vector<PrintCol>& columns, const platform::FlexGrid& grid, int firstRow)
{
    const FontDescription font = gridFont(grid);
    double y = top;
    for (int r = firstRow; r < firstRow + rows; ++r) {
        y += rowHeight;
        Prn->setFont(font.name, 10, font.bold);
        double x = left;
        for (int c = 0; c < colCount; ++c) {
            const PrintCol& column = columns[c];
            PrintInCell(grid.TextMatrix(r, column.graidCol), x, column.width, y, rowHeight);
            x += column.width;
        }
    }
}

void printPages(int rowsToPrint, int firstRow, int orientation)
{
    FillPageTitles();
    // Measured in the header font's face and boldness, as FillPageTitles left them.
    Prn->setFontSize(15);
    PrintTitleHeight = toInt(Prn->TextHeight(PrintTitle));
    Prn->setFontSize(10);
    PageNumHeight = toInt(Prn->TextHeight(QStringLiteral("1")));

    PrnCols.clear();
    for (int c = 1; c < PrnGraid->Cols(); ++c)
        if (PrnGraid->ColWidth(c) != 0)
            PrnCols.push_back({double(PrnGraid->ColWidth(c)), PrnGraid->TextMatrix(0, c), c});
    const int colCount = int(PrnCols.size());

    Prn->setOrientation(orientation); // before the page size is read
    const double pageWidth = Prn->ScaleWidth() - 100;
    const double pageHeight = Prn->ScaleHeight() - 200;
    fitToPage(PrnCols, pageWidth);
    const double left = (pageWidth - totalWidth(PrnCols)) / 2 + 350;

    SetFont(*Prn, gridFont(*PrnGraid));
    const double rowHeight = Prn->TextHeight(QStringLiteral("SH")) + 200;
    const int top = TitlesHeight + 500 + PrintTitleHeight + 100;
    // The caption row takes a row of the room too, so a full table ends above the page number.
    const int rowsPerPage = int((pageHeight - (PageNumHeight + 200) - top) / rowHeight) - 1;
    if (rowsToPrint <= 0)
        return;
    if (rowsPerPage <= 0)
        throw platform::RuntimeError(482, QStringLiteral("الصفحة أصغر من أن يتسع لسطر واحد من الجدول ."));

    const int pages = rowsToPrint / rowsPerPage + (rowsToPrint % rowsPerPage > 0 ? 1 : 0);
    int rowsLeft = rowsToPrint;
    QElapsedTimer printing;
    printing.start();
    QElapsedTimer sinceEvents;
    std::unique_ptr<platform::ProgressWindow> progress;
    for (int page = 1; page <= pages; ++page) {
        // Between pages the windows paint and what the user gives is dropped; a long print shows
        // the pages printed.
        if (!sinceEvents.isValid() || sinceEvents.elapsed() >= EventsEveryMs) {
            if (!progress && printing.elapsed() >= ProgressAfterMs)
                progress = std::make_unique<platform::ProgressWindow>(QStringLiteral("الطباعة"),
                                                                      QStringList{QString()});
            if (progress)
                progress->showStepText(QStringLiteral("تمت طباعة %1 من %2 صفحة").arg(page - 1).arg(pages));
            platform::WorkAside::runWaitingEvents();
            sinceEvents.start();
        }
        const int rowsOnPage = std::min(rowsLeft, rowsPerPage);
        rowsLeft -= rowsOnPage;
        const int pageFirstRow = (page - 1) * rowsPerPage + firstRow;

        FillPageTitles();
        PrintPageTitles(pageWidth);

        Prn->setFontSize(15);
        Prn->setCurrentX(AlignTextX(PrintTitle, pageWidth - 1000, AlignCentred, 500));
        Prn->setCurrentY(top - Prn->TextHeight(PrintTitle) - 100);
        Prn->Print(PrintTitle);

        Prn->setFontSize(10);
        const QString pageNumber = QStringLiteral("الصفحة رقم ") + QString::number(page);
        Prn->setCurrentX(AlignTextX(pageNumber, pageWidth - 1000, AlignCentred, 500));
        Prn->setCurrentY(pageHeight - PageNumHeight);
        Prn->Print(pageNumber);

        PrintGraidFrame(rowsOnPage + 1, rowHeight, colCount, top, left, PrnCols);
        PrintGraidRows(rowsOnPage, rowHeight, colCount, top, left, PrnCols, *PrnGraid, pageFirstRow);
        Prn->EndDoc();
        Prn->setOrientation(orientation);
    }
}

QString documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

constexpr int RightToLeft = platform::vbMsgBoxRight | platform::vbMsgBoxRtlReading;

} // namespace

platform::PrintTarget& Printer()
{
    if (testPrinter)
        return *testPrinter;
    // Made on first use and let go before the application object, which the printer needs.
    static std::unique_ptr<platform::SystemPrinter> systemPrinter;
    static std::unique_ptr<platform::PdfPrinter> pdfPrinter;
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        if (!systemPrinter) {
            systemPrinter = std::make_unique<platform::SystemPrinter>();
            qAddPostRoutine([] { systemPrinter.reset(); });
        }
        return *systemPrinter;
    }
    if (!pdfPrinter) {
        pdfPrinter = platform::PdfPrinter::inFolder(documentsFolder());
        qAddPostRoutine([] { pdfPrinter.reset(); });
    }
    return *pdfPrinter;
}

void setPrinter(platform::PrintTarget* target)
{
    testPrinter = target;
}

void PrintGraid(platform::FlexGrid* Graid, double Rows, double FirstRow, int Orientation, int TitlesCountArg,
                platform::PrintTarget& Target)
{
    TitlesCount = TitlesCountArg;
    Prn = &Target;
    PrnGraid = Graid;
    // The print leaves at its first error; the user is told, and pages already ended stay printed.
    try {
        Target.BeginPrint();
        printPages(toInt(Rows), toInt(FirstRow), Orientation);
        const QString file = Target.EndPrint();
        if (!file.isEmpty())
            platform::MsgBox(
                QStringLiteral("لا توجد طابعة على هذا الجهاز ، وقد حفظت الصفحات في الملف :\r\n") + file,
                platform::vbInformation | RightToLeft);
    } catch (const platform::RuntimeError& error) {
        Target.AbortPrint();
        platform::MsgBox(platform::failureText(QStringLiteral("تعذرت الطباعة :"), error),
                         platform::vbCritical | RightToLeft);
    }
}

void PrintSelectedRows(platform::FlexGrid* Graid, int Orientation, int TitlesCountArg)
{
    const int first = std::min(Graid->Row(), Graid->RowSel());
    const int count = std::abs(Graid->RowSel() - Graid->Row()) + 1;
    PrintGraid(Graid, count, first, Orientation, TitlesCountArg, Printer());
}

} // namespace core
