/*
 * Checks the grid helpers on small FlexGrid tables: move-grid captions and widths, height fitting,
 * headers, row numbers, total and balance rows, row colouring, number formatting and row
 * selection. Most tests build a grid with gridOf, run one helper, and read back cell texts through
 * rowTexts or a cell's look through cellStyle and verifyRowStyle. AddTotalRows is also run on a
 * data source whose listing is unfinished and inside a window that is closed while it runs, since
 * its event processing can deliver events. TotalsWindow supplies that window. Sizes are in twips
 * and are turned to pixels with platform::px before being compared with widget sizes.
 */
#include "DataSource.h"
#include "FlexGrid.h"
#include "GridRoutines.h"
#include "TestDataFile.h"
#include "TestMain.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QWindow>
#include <QtTest>

using namespace core;
using platform::FlexGrid;

namespace
{

// A grid with one fixed row and column and the given data rows; cells are tab-separated from column 1.
FlexGrid* gridOf(QWidget& owner, int cols, const QStringList& dataRows)
{
    auto* grid = new FlexGrid(&owner);
    grid->setCols(cols);
    // Starting from one row leaves only the header, so each AddItem appends a data row below it.
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    for (const QString& row : dataRows)
        grid->AddItem(u'\t' + row);
    return grid;
}

// Covers every column, fixed column 0 included, so expected lists start with that column's text.
QStringList rowTexts(const FlexGrid& grid, int row)
{
    QStringList texts;
    for (int c = 0; c < grid.Cols(); ++c)
        texts << grid.TextMatrix(row, c);
    return texts;
}

// One cell's look, read through the grid's current-cell properties.
struct Style {
    QColor back, fore;
    bool bold;
    int alignment;
};

// The Cell* getters read the current cell, so this moves the grid's current row and column to
// (row, col); a test that checks Row() must do so before calling this.
Style cellStyle(FlexGrid& grid, int row, int col)
{
    grid.setRow(row);
    grid.setCol(col);
    return {grid.CellBackColor(), grid.CellForeColor(), grid.CellFontBold(), grid.CellAlignment()};
}

// Checks the look every styled total row shares: height 350 twips, alignment 4, and the given
// colours and weight on each non-fixed column. An invalid fore colour skips the fore check, as
// colorGraidRow passes.
void verifyRowStyle(FlexGrid& grid, int row, const QColor& back, const QColor& fore, bool bold)
{
    QCOMPARE(grid.RowHeight(row), 350);
    for (int c = 1; c < grid.Cols(); ++c) {
        const Style s = cellStyle(grid, row, c);
        QCOMPARE(s.back, back);
        if (fore.isValid())
            QCOMPARE(s.fore, fore);
        QCOMPARE(s.bold, bold);
        QCOMPARE(s.alignment, 4);
    }
    QVERIFY(cellStyle(grid, row, 0).back != back); // the fixed column keeps its look
}

// A window of its own whose listing adds totals and then goes on with its own controls, as the
// ledgers and the stock card do.
class TotalsWindow : public QWidget
{
public:
    // WA_DeleteOnClose makes a closed window delete itself once control is back in the event loop.
    // The grid has three data rows with empty cells among them.
    TotalsWindow()
    {
        setAttribute(Qt::WA_DeleteOnClose);
        grid = gridOf(*this, 4, {"100\t40", "200\t", "\t70"});
        label = new QLabel(this);
    }

    // Runs totals, then formatting, then a label change, so a test can see whether the steps after
    // AddTotalRows still run on a live window when a close arrives during the totals.
    void list()
    {
        int labelCol = -1;
        // Same arguments as in addTotalRowsBalancePairs, where they give numbered data rows, a
        // totals row and a balance row.
        AddTotalRows(grid, labelCol, true, true, {1, 2});
        FormatGraidNumbers(grid, {1, 2});
        label->setText(QStringLiteral("الإجمالي"));
    }

    FlexGrid* grid = nullptr;
    QLabel* label = nullptr;
};

} // namespace

// Each _data slot feeds table rows to the slot of the same name through QFETCH.
class TestGridRoutines : public QObject
{
    Q_OBJECT

private slots:
    void formatMoveGraid_data();
    void formatMoveGraid();
    void fitGraidHeight_data();
    void fitGraidHeight();
    void setGraidHeader();
    void numberGraidRows();
    void addTotalRowsBalancePairs_data();
    void addTotalRowsBalancePairs();
    void addTotalRowsWithoutDataRows();
    void addTotalRowsStylesTotalsOnlyRowAsLast();
    void addTotalRowsReadsLeadingNumbers();
    void addTotalRowsFollowsEveryRowOfAListing();
    void closeWhileTotalsAreAdded();
    void colorGraidRow();
    void formatGraidNumbers();
    void formatAmount_data();
    void formatAmount();
    void selectGraidRow();
};

// Cash has 13 columns and credit has 12, and the last column, ID, gets width 0 in both. Some
// captions end in a space, and the comparison requires it exactly.
void TestGridRoutines::formatMoveGraid_data()
{
    QTest::addColumn<bool>("isCash");
    QTest::addColumn<QStringList>("captions"); // columns 0 .. ID
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("cash") << true
                          << QStringList{"Col0",   "ذمم/نثريات", "ملاحظات",    "التاريخ", "سعر القطعة ",
                                         "العدد ", "الصنف",      "رقم الوصل ", "البيان ", "النوع",
                                         "النافذ", "الوارد",     "ID"}
                          << QList<int>{900,  1000, 2070, 1800, 1000, 1000, 2000,
                                        1000, 2500, 1000, 1500, 1500, 0};
    QTest::newRow("credit") << false << QStringList{"Col0",       "ذمم/نثريات", "ملاحظات", "التاريخ",
                                                    "سعر القطعة", "العدد",      "الصنف ",  "رقم الوصل ",
                                                    "اسم العميل", "بيع",        "شراء",    "ID"}
                            << QList<int>{900, 1000, 3070, 1800, 1000, 1000, 2000, 1000, 2500, 1500, 1500, 0};
}

void TestGridRoutines::formatMoveGraid()
{
    QFETCH(bool, isCash);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, widths);
    QWidget form;
    form.resize(platform::px(12000), platform::px(9000));
    // The column count comes from the caption list, so each layout gets exactly the columns its
    // table names.
    FlexGrid* grid = gridOf(form, int(captions.size()), {"a", "b"});
    // These two captions are set by the test and must come back unchanged after FormatMoveGraid.
    grid->setTextMatrix(0, 0, "Col0");
    grid->setTextMatrix(0, grid->Cols() - 1, "ID");

    FormatMoveGraid(grid, isCash);

    QCOMPARE(rowTexts(*grid, 0), captions);
    for (int c = 0; c < grid->Cols(); ++c) {
        QCOMPARE(grid->ColWidth(c), widths.at(c));
        QCOMPARE(grid->ColAlignment(c), 4);
    }
    QCOMPARE(grid->TextMatrix(1, 1), QString("a")); // the data stays
    // The height follows the rows, plus the 350 twips every caller adds.
    const int rowsHeight = grid->RowHeight(0) + grid->RowHeight(1) + grid->RowHeight(2);
    QCOMPARE(grid->height(), platform::px(rowsHeight + 350));
}

void TestGridRoutines::fitGraidHeight_data()
{
    QTest::addColumn<int>("formHeight");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("expected");
    // Grid top 600 twips, rows 300 twips each, 350 added.
    QTest::newRow("low window counts as 8775 high") << 6000 << 60 << 8775 - 600 - 1000 + 350;
    // 5 rows need 1500 twips, within the 7175 of room, so the height is 1500 + 350 = 1850.
    QTest::newRow("rows fit a low window's room") << 6000 << 5 << 5 * 300 + 350;
    QTest::newRow("tall window, rows fit") << 12000 << 10 << 10 * 300 + 350;
    // The room is 12000 − 1600 = 10400; 60 rows overflow it to give 10750, while the 10 rows above
    // give 3350.
    QTest::newRow("tall window, rows overflow") << 12000 << 60 << 12000 - 600 - 1000 + 350;
}

void TestGridRoutines::fitGraidHeight()
{
    QFETCH(int, formHeight);
    QFETCH(int, rows);
    QFETCH(int, expected);
    QWidget form;
    form.resize(platform::px(9000), platform::px(formHeight));
    auto* grid = new FlexGrid(&form);
    // The top of 600 twips matches the 600 the expected heights subtract; FitGraidHeight replaces
    // the 3000 height given here.
    platform::setGeometryTwips(grid, 0, 600, 6000, 3000);
    grid->setCols(3);
    grid->setRows(rows);
    for (int r = 0; r < rows; ++r)
        grid->setRowHeight(r, 300);

    // 350 is added to either the rows' height or the room, whichever applies.
    FitGraidHeight(&form, grid, 350);

    QCOMPARE(grid->height(), platform::px(expected));
}

void TestGridRoutines::setGraidHeader()
{
    // Caption and width pairs in twips. The first pair gives column 0 an empty caption.
    const QVariantList receiptHeader{"", 0, "رقم الوصل", 1000, "اسم العميل", 2000};
    QWidget form;
    form.resize(300, 200);
    auto* three = new FlexGrid(&form);
    three->resize(60, 150); // narrower than its columns, so it can scroll
    three->setCols(3);
    three->setRows(4);
    // With as many pairs as columns, every caption is written, the header is bold and aligned 4,
    // and LeftCol becomes 2, the last column.
    SetGraidHeader(three, receiptHeader);
    QCOMPARE(rowTexts(*three, 0), (QStringList{"", "رقم الوصل", "اسم العميل"}));
    QCOMPARE(three->ColWidth(1), 1000);
    QCOMPARE(three->ColWidth(2), 2000);
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(three->ColAlignment(c), 4);
        QVERIFY(cellStyle(*three, 0, c).bold);
    }
    QCOMPARE(three->LeftCol(), 2);

    // A column beyond the pairs keeps its caption, and with a column left over the leftmost
    // visible column is not moved.
    auto* four = new FlexGrid(&form);
    four->resize(60, 150);
    four->setCols(4);
    four->setRows(4);
    four->setTextMatrix(0, 3, "kept");
    const int leftBefore = four->LeftCol();
    SetGraidHeader(four, receiptHeader);
    QCOMPARE(rowTexts(*four, 0), (QStringList{"", "رقم الوصل", "اسم العميل", "kept"}));
    QCOMPARE(four->LeftCol(), leftBefore);

    // An odd count names the header row.
    auto* second = new FlexGrid(&form);
    second->setCols(2);
    second->setRows(3);
    // Two pairs and a trailing 1: the captions go into row 1, and row 0 stays blank.
    SetGraidHeader(second, {"x", 500, "y", 700, 1});
    QCOMPARE(rowTexts(*second, 1), (QStringList{"x", "y"}));
    QCOMPARE(rowTexts(*second, 0), (QStringList{"", ""}));
    QCOMPARE(second->ColWidth(0), 500);
}

void TestGridRoutines::numberGraidRows()
{
    QWidget owner;
    FlexGrid* grid = gridOf(owner, 3, {"a\tx", "b\ty", "c\tz"});
    // Numbers go in the last column, from 1 for the first data row to 3. The header row and the
    // other columns are left alone.
    NumberGraidRows(grid);
    QCOMPARE(grid->TextMatrix(0, 2), QString()); // the header row is not numbered
    for (int r = 1; r <= 3; ++r)
        QCOMPARE(grid->TextMatrix(r, 2), QString::number(r));
    QCOMPARE(grid->TextMatrix(2, 1), QString("b"));
}

void TestGridRoutines::addTotalRowsBalancePairs_data()
{
    QTest::addColumn<QStringList>("rows"); // columns 1 and 2 summed as a pair, 3 ignored
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<QStringList>("balance");
    // Columns 1 and 2 total 500 and 800. The balance row puts their difference, 300, under the
    // larger total and 0 under the other.
    QTest::newRow("second larger") << QStringList{"200\t800\t5", "300\t\t6"} << QStringList{"500", "800"}
                                   << QStringList{"0", "300"};
    // An empty cell counts as 0, so column 2 sums to 500 and the 300 goes under column 1.
    QTest::newRow("first larger") << QStringList{"800\t200", "\t300"} << QStringList{"800", "500"}
                                  << QStringList{"300", "0"};
    // Equal totals give 0 on both sides, and 250.5 + 249.5 shows as a whole 500.
    QTest::newRow("equal") << QStringList{"250.5\t100", "249.5\t400"} << QStringList{"500", "500"}
                           << QStringList{"0", "0"};
    // 0.1 + 0.2 shows as 0.3, which equals column 2's 0.3, so the balance is zero.
    QTest::newRow("decimals") << QStringList{"0.1\t0.3", "0.2\t"} << QStringList{"0.3", "0.3"}
                              << QStringList{"0", "0"};
    // Cells filled from sums in SQL carry their noise: totals and balance are to the cent.
    QTest::newRow("noise of sums") << QStringList{"10324.1499999996\t1500.0000000001",
                                                  "0.1\t-4789.1300000004"}
                                   << QStringList{"10324.25", "-3289.13"} << QStringList{"13613.38", "0"};
}

void TestGridRoutines::addTotalRowsBalancePairs()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, totals);
    QFETCH(QStringList, balance);
    QWidget owner;
    FlexGrid* grid = gridOf(owner, 5, rows);
    const int dataRows = int(rows.size());
    int labelCol = -1;

    // In the noisy case, 10324.1499999996 + 0.1 shows as 10324.25 and 1500.0000000001 −
    // 4789.1300000004 as −3289.13; their difference, 13613.38, goes under column 1.
    AddTotalRows(grid, labelCol, true, true, {1, 2});

    QCOMPARE(labelCol, 4); // the caller's variable becomes the last column
    // One header row, the data rows, then the totals row and the balance row.
    QCOMPARE(grid->Rows(), 1 + dataRows + 2);
    // Each data row carries its own number in the label column.
    for (int r = 1; r <= dataRows; ++r)
        QCOMPARE(grid->TextMatrix(r, 4), QString::number(r));
    const int totalsRow = dataRows + 1;
    // Column 3 is not in the summed list, so it stays empty in both added rows.
    QCOMPARE(rowTexts(*grid, totalsRow), (QStringList{"", totals.at(0), totals.at(1), "", "الاجمالي"}));
    QCOMPARE(rowTexts(*grid, totalsRow + 1), (QStringList{"", balance.at(0), balance.at(1), "", "الرصيد"}));

    // The totals row is green with near-black text. The balance row, the last one, is near-black
    // with white text.
    verifyRowStyle(*grid, totalsRow, TotalRowGreen, NearBlack, false);
    verifyRowStyle(*grid, totalsRow + 1, NearBlack, White, false);
}

void TestGridRoutines::addTotalRowsWithoutDataRows()
{
    QWidget owner;
    FlexGrid* grid = gridOf(owner, 4, {});
    int labelCol = -1;
    // With no data rows the totals are 0, and with the last flag false no balance row follows,
    // leaving the header and one totals row.
    AddTotalRows(grid, labelCol, true, false, {1, 2});
    QCOMPARE(grid->Rows(), 2);
    QCOMPARE(rowTexts(*grid, 1), (QStringList{"", "0", "0", "الاجمالي"}));

    // A given label column stays as given.
    FlexGrid* other = gridOf(owner, 4, {});
    int given = 3;
    // Listing the columns as {2, 1} still puts the zeros under columns 1 and 2.
    AddTotalRows(other, given, false, true, {2, 1});
    QCOMPARE(given, 3);
    QCOMPARE(rowTexts(*other, 1), (QStringList{"", "0", "0", "الاجمالي"}));
    QCOMPARE(rowTexts(*other, 2), (QStringList{"", "0", "0", "الرصيد"}));
}

void TestGridRoutines::addTotalRowsStylesTotalsOnlyRowAsLast()
{
    QWidget owner;
    FlexGrid* grid = gridOf(owner, 4, {"10\t1\t", "20\t2\t"});
    int labelCol = -1;
    // Only column 1 is summed: 10 + 20 = 30, and column 2 stays empty.
    AddTotalRows(grid, labelCol, false, false, {1});
    QCOMPARE(grid->Rows(), 4);
    QCOMPARE(rowTexts(*grid, 3), (QStringList{"", "30", "", "الاجمالي"}));
    // With no balance row, the totals row is the last one and takes the near-black and white look.
    verifyRowStyle(*grid, 3, NearBlack, White, false);
    QVERIFY(grid->RowHeight(1) != 350); // data rows keep their height
}

void TestGridRoutines::addTotalRowsReadsLeadingNumbers()
{
    // Grouped texts read only up to the comma: callers format after summing.
    QWidget owner;
    // "3x" reads as 3, "1,500" as 1, and "abc" and "" as 0, while "1e999" is too large for a
    // double and adds nothing.
    FlexGrid* grid = gridOf(owner, 3, {"12.5", "", "abc", "3x", "1,500", "1e999", "-4"});
    int labelCol = -1;
    AddTotalRows(grid, labelCol, false, false, {1});
    QCOMPARE(grid->TextMatrix(grid->Rows() - 1, 1),
             QString("12.5")); // 12.5 + 3 + 1 − 4; the overflow skipped
}

// The window manager's close is no user input: the totals' event processing delivers it.
// A listing whose rest is still to come is listed to its end before its totals.
void TestGridRoutines::addTotalRowsFollowsEveryRowOfAListing()
{
    // Comming runs from 1 to 10, so a complete total is 55.
    testsupport::TestDataFile file;
    for (int i = 1; i <= 10; ++i)
        file.insertMain({{"Comming", i}});
    platform::DataSource source;
    source.setDatabase(&file.db());
    source.setRecordSource(QStringLiteral("SELECT Comming, ID FROM Main ORDER BY ID"));
    FlexGrid grid;
    grid.setDataSource(&source);
    // The listing is left unfinished, so the grid holds only part of the ten rows when
    // AddTotalRows starts.
    source.refreshInSlices(3);
    int labelCol = -1;
    AddTotalRows(&grid, labelCol, false, false, {1});
    // The listing ran to its end first: all ten rows come before the totals row, whose label lands
    // in column 2, the last one.
    QVERIFY(!source.isListing());
    QCOMPARE(grid.Rows(), 1 + 10 + 1);
    QCOMPARE(grid.TextMatrix(10, 1), QStringLiteral("10"));
    QCOMPARE(grid.TextMatrix(11, 1), QStringLiteral("55"));
    QCOMPARE(grid.TextMatrix(11, 2), QStringLiteral("الاجمالي"));
}

void TestGridRoutines::closeWhileTotalsAreAdded()
{
    // Allocated on the heap because WA_DeleteOnClose deletes it; the QPointer turns null when that
    // happens.
    auto* window = new TotalsWindow;
    QPointer<TotalsWindow> alive(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The close is posted rather than sent, so it waits in the queue until the event processing
    // inside AddTotalRows picks it up.
    QCoreApplication::postEvent(window->windowHandle(), new QCloseEvent);

    window->list();

    // The totals stopped; the procedure ran to its end on a window that was still there.
    QVERIFY(alive);
    // The header plus three data rows: no total rows were added once the close arrived.
    QCOMPARE(window->grid->Rows(), 4);
    QCOMPARE(window->label->text(), QStringLiteral("الإجمالي"));
    // Closed and unloaded once back in the event loop.
    QTRY_VERIFY(!alive);
}

void TestGridRoutines::colorGraidRow()
{
    QWidget owner;
    FlexGrid* grid = gridOf(owner, 4, {"a\tb\tc", "d\te\tf"});
    // Row 2 becomes current, and its non-fixed cells turn green and bold.
    ColorGraidRow(grid, 2, true);
    QCOMPARE(grid->Row(), 2);
    verifyRowStyle(*grid, 2, TotalRowGreen, QColor(), true);
    // Other rows keep their background.
    QVERIFY(cellStyle(*grid, 1, 1).back != TotalRowGreen);
}

void TestGridRoutines::formatGraidNumbers()
{
    QWidget owner;
    FlexGrid* grid = gridOf(owner, 4, {"1234.5\t1234\t", "\t5\t99999"});
    // Only columns 1 and 3 are formatted: 1234.5 becomes 1,234.50, an empty cell becomes 0, and
    // 99999 becomes 99,999, while column 2's 1234 stays as it was.
    FormatGraidNumbers(grid, {1, 3});
    QCOMPARE(rowTexts(*grid, 1), (QStringList{"", "1,234.50", "1234", "0"}));
    QCOMPARE(rowTexts(*grid, 2), (QStringList{"", "0", "5", "99,999"}));
    QCOMPARE(grid->TextMatrix(0, 1), QString()); // the header row stays

    // A grid with only its header row still has one row afterwards.
    FlexGrid* empty = gridOf(owner, 3, {});
    FormatGraidNumbers(empty, {1, 2});
    QCOMPARE(empty->Rows(), 1);
}

void TestGridRoutines::formatAmount_data()
{
    // The expected texts of FormatAmount for numbers and for texts, grouped and not.
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<bool>("group");
    QTest::addColumn<QString>("expected");
    QTest::newRow("grouped decimal") << QVariant(1234.5) << true << "1,234.50";
    QTest::newRow("grouped text") << QVariant("1234.5") << true << "1,234.50";
    QTest::newRow("grouped whole") << QVariant("1234") << true << "1,234";
    QTest::newRow("empty grouped") << QVariant("") << true << "0";
    QTest::newRow("null grouped") << QVariant() << true << "0";
    QTest::newRow("millions") << QVariant("1234567") << true << "1,234,567";
    QTest::newRow("small") << QVariant("999") << true << "999";
    QTest::newRow("negative") << QVariant("-1234567.891") << true << "-1,234,567.89";
    // 2.675 becomes 2.68 and −0.125 becomes −0.13: halves round away from zero, even though the
    // double nearest 2.675 lies just below it.
    QTest::newRow("half away from zero") << QVariant("2.675") << true << "2.68";
    QTest::newRow("negative half") << QVariant("-0.125") << true << "-0.13";
    // Rounding 999.995 to cents carries into a new thousands group.
    QTest::newRow("carry into thousands") << QVariant("999.995") << true << "1,000.00";
    // Noise far below a cent is dropped: 1500.0000000001 shows as a whole number with no decimals,
    // while 10324.1499999996 rounds to 10,324.15.
    QTest::newRow("sum of whole amounts with noise") << QVariant("1500.0000000001") << true << "1,500";
    QTest::newRow("sum of cents with noise") << QVariant("10324.1499999996") << true << "10,324.15";
    // A negative amount that rounds to zero loses its sign.
    QTest::newRow("tiny negative shows zero") << QVariant("-0.001") << true << "0.00";
    QTest::newRow("leading zero") << QVariant(".5") << true << "0.50";
    // Text is read only up to the comma, so a grouped "1,500" reads as 1.
    QTest::newRow("grouped text reads to the comma") << QVariant("1,500") << true << "1";
    QTest::newRow("trailing letters") << QVariant("12abc") << true << "12";
    // A value too large for a double gives an empty text, grouped or not.
    QTest::newRow("beyond a double") << QVariant("1e999") << true << "";
    QTest::newRow("ungrouped beyond a double") << QVariant("1e999") << false << "";
    QTest::newRow("ungrouped decimal") << QVariant("12.5") << false << "12.50";
    QTest::newRow("ungrouped large") << QVariant("1234567.5") << false << "1234567.50";
    // Ungrouped, a whole number has no decimals and a number with a decimal point gets two. Empty
    // text gives "0" grouped but "" ungrouped, and non-numeric text also gives "" ungrouped.
    QTest::newRow("ungrouped whole") << QVariant(1500) << false << "1500";
    QTest::newRow("ungrouped empty") << QVariant("") << false << "";
    QTest::newRow("ungrouped not a number") << QVariant("abc") << false << "";
    QTest::newRow("ungrouped one decimal zero") << QVariant("12.0") << false << "12.00";
}

void TestGridRoutines::formatAmount()
{
    QFETCH(QVariant, amount);
    QFETCH(bool, group);
    QFETCH(QString, expected);
    QCOMPARE(FormatAmount(amount, group), expected);
}

void TestGridRoutines::selectGraidRow()
{
    QWidget form;
    form.resize(400, 200);
    auto* grid = new FlexGrid(&form);
    grid->resize(300, 150);
    grid->setCols(5);
    grid->setRows(200);
    grid->setFixedRows(1);
    form.show();

    // Row 40 is scrolled to the top, and row 43 becomes current and is selected from column 1 to
    // the last column, 4.
    SelectGraidRow(grid, 40, 43);
    QCOMPARE(grid->TopRow(), 40);
    QCOMPARE(grid->Row(), 43);
    QCOMPARE(grid->RowSel(), 43);
    QCOMPARE(grid->Col(), 1);
    QCOMPARE(grid->ColSel(), 4);

    // A top row the grid refuses, or one that leaves the row off the screen, gives way to the row.
    SelectGraidRow(grid, 500, 12);
    // 500 is past the 200 rows, so row 12 becomes both the top row and the current row.
    QCOMPARE(grid->TopRow(), 12);
    QCOMPARE(grid->Row(), 12);
    QCOMPARE(grid->ColSel(), 4);
}

SURBELAN_TEST_MAIN(TestGridRoutines)
#include "TestGridRoutines.moc"
