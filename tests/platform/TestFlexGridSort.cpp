// The grid's sort: which rows and columns it takes, and the order it puts them in.
#include "Errors.h"
#include "FlexGrid.h"
#include "TestMain.h"

#include <QtTest>

using platform::FlexGrid;

namespace
{

// A grid of one key column (1) and a tag column (2) telling the rows apart, from the given keys.
void fill(FlexGrid* grid, const QStringList& keys)
{
    grid->setCols(3);
    grid->setRows(1);
    for (int i = 0; i < keys.size(); ++i)
        grid->AddItem(QStringLiteral("\t%1\t%2").arg(keys.at(i)).arg(i));
}

QStringList column(const FlexGrid* grid, int col)
{
    QStringList texts;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        texts << grid->TextMatrix(r, col);
    return texts;
}

} // namespace

class TestFlexGridSort : public QObject
{
    Q_OBJECT

private slots:
    void ordersCells_data();
    void ordersCells();
    void sortsOnlyTheSelectedRows();
    void laterColumnsBreakTies();
    void stylesTravelWithTheirRows();
    void unknownSettingRaises();
    void aLongListingSortsWhileTheWindowsRunTheirEvents();
};

void TestFlexGridSort::ordersCells_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("tags");

    const int up = platform::flexSortGenericAscending, down = platform::flexSortGenericDescending;
    QTest::newRow("amounts by value, not by text")
        << QStringList{"1500", "90", "1000.5", "-3", "0"} << up
        << QStringList{"-3", "0", "90", "1000.5", "1500"} << QStringList{"3", "4", "1", "2", "0"};
    QTest::newRow("amounts descending")
        << QStringList{"1500", "90", "1000.5", "-3", "0"} << down
        << QStringList{"1500", "1000.5", "90", "0", "-3"} << QStringList{"0", "2", "1", "4", "3"};
    // Names in the Arabic alphabet (alef, beh, teh, yeh), an empty cell first among texts.
    QTest::newRow("names in the Arabic collation")
        << QStringList{QStringLiteral("يوسف"), QStringLiteral("باسم"), "", QStringLiteral("أحمد"),
                       QStringLiteral("تامر")}
        << up
        << QStringList{"", QStringLiteral("أحمد"), QStringLiteral("باسم"), QStringLiteral("تامر"),
                       QStringLiteral("يوسف")}
        << QStringList{"2", "3", "1", "4", "0"};
    QTest::newRow("numbers before texts, the reverse going down")
        << QStringList{"abc", "12", "", "7"} << up << QStringList{"7", "12", "", "abc"}
        << QStringList{"3", "1", "2", "0"};
    QTest::newRow("texts before numbers going down")
        << QStringList{"abc", "12", "", "7"} << down << QStringList{"abc", "", "12", "7"}
        << QStringList{"0", "2", "1", "3"};
    QTest::newRow("equal keys keep their listing order")
        << QStringList{"5", "3", "5", "3", "5"} << up << QStringList{"3", "3", "5", "5", "5"}
        << QStringList{"1", "3", "0", "2", "4"};
    QTest::newRow("equal keys keep their listing order going down")
        << QStringList{"5", "3", "5", "3", "5"} << down << QStringList{"5", "5", "5", "3", "3"}
        << QStringList{"0", "2", "4", "1", "3"};
    // Latin names differing only in case are equal keys, as the statements group them.
    QTest::newRow("Latin case is no order")
        << QStringList{"tea", "Tea", "bar", "TEA"} << up << QStringList{"bar", "tea", "Tea", "TEA"}
        << QStringList{"2", "0", "1", "3"};
    QTest::newRow("a number inside a text is a text")
        << QStringList{"10", "2 kg", "9"} << up << QStringList{"9", "10", "2 kg"}
        << QStringList{"2", "0", "1"};
}

void TestFlexGridSort::ordersCells()
{
    QFETCH(QStringList, keys);
    QFETCH(int, setting);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, tags);

    FlexGrid grid;
    fill(&grid, keys);
    grid.setRow(1);
    grid.setCol(1);
    grid.setSort(setting);
    QCOMPARE(column(&grid, 1), expected);
    QCOMPARE(column(&grid, 2), tags);
    // The caption row never moves.
    QCOMPARE(grid.Rows(), int(keys.size()) + 1);
}

void TestFlexGridSort::sortsOnlyTheSelectedRows()
{
    FlexGrid grid;
    fill(&grid, {"9", "8", "7", "6", "5"});
    grid.setCol(1);
    // From row 4 up to row 2: the rows outside stay where they were.
    grid.setRow(4);
    grid.setRowSel(2);
    grid.setSort(platform::flexSortGenericAscending);
    QCOMPARE(column(&grid, 1), (QStringList{"9", "6", "7", "8", "5"}));
    // The current cell and the selection stay as they were set.
    QCOMPARE(grid.Row(), 4);
    QCOMPARE(grid.RowSel(), 2);

    // The header row as the current row, with nothing selected, sorts every data row.
    grid.setRow(0);
    grid.setSort(platform::flexSortGenericAscending);
    QCOMPARE(column(&grid, 1), (QStringList{"5", "6", "7", "8", "9"}));
}

void TestFlexGridSort::laterColumnsBreakTies()
{
    FlexGrid grid;
    fill(&grid, {"1", "0", "1", "0"});
    grid.setTextMatrix(1, 2, "b");
    grid.setTextMatrix(2, 2, "z");
    grid.setTextMatrix(3, 2, "a");
    grid.setTextMatrix(4, 2, "y");
    grid.setRow(1);
    grid.setCol(1);
    grid.setColSel(2);
    grid.setSort(platform::flexSortGenericDescending);
    QCOMPARE(column(&grid, 1), (QStringList{"1", "1", "0", "0"}));
    QCOMPARE(column(&grid, 2), (QStringList{"b", "a", "z", "y"}));
}

void TestFlexGridSort::stylesTravelWithTheirRows()
{
    FlexGrid grid;
    fill(&grid, {"3", "1", "2"});
    grid.setRow(1);
    grid.setCol(2);
    grid.setCellFontBold(true);
    grid.setRowHeight(1, 600);
    grid.setCol(1);
    grid.setSort(platform::flexSortGenericAscending);
    QCOMPARE(column(&grid, 1), (QStringList{"1", "2", "3"}));
    grid.setRow(3);
    grid.setCol(2);
    QVERIFY(grid.CellFontBold());
    QCOMPARE(grid.RowHeight(3), 600);
    grid.setRow(1);
    QVERIFY(!grid.CellFontBold());
    QVERIFY(grid.RowHeight(1) != 600);
}

void TestFlexGridSort::unknownSettingRaises()
{
    FlexGrid grid;
    fill(&grid, {"2", "1"});
    for (int setting : {-1, 3, 9}) {
        try {
            grid.setSort(setting);
            QFAIL("no error raised");
        } catch (const platform::RuntimeError& e) {
            QCOMPARE(e.number(), 380);
        }
    }
    grid.setSort(platform::flexSortNone);
    QCOMPARE(column(&grid, 1), (QStringList{"2", "1"}));
}

// Sorting many rows, the screen thread runs its events meanwhile (a window paints, a timer fires),
// and the rows come out in order.
void TestFlexGridSort::aLongListingSortsWhileTheWindowsRunTheirEvents()
{
    constexpr int Count = 60000;
    FlexGrid grid;
    QStringList keys;
    for (int i = 0; i < Count; ++i)
        keys << QString::number((i * 7919) % Count);
    fill(&grid, keys);
    bool ranDuringTheSort = false;
    QTimer::singleShot(0, &grid, [&] { ranDuringTheSort = grid.Rows() == Count + 1; });
    grid.setSort(platform::flexSortGenericAscending);
    QVERIFY(ranDuringTheSort);
    const QStringList sorted = column(&grid, 1);
    for (int i = 0; i < Count; ++i)
        QCOMPARE(sorted.at(i), QString::number(i));
}

SURBELAN_TEST_MAIN(TestFlexGridSort)
#include "TestFlexGridSort.moc"
