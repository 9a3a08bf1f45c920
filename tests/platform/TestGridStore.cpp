/*
 * Checks a grid of text cells with per-cell styles, row heights and column widths and alignments.
 * The tests cover reading back what was written, growing and shrinking columns and rows, inserting
 * and removing rows, sorting part of the rows, the three clear calls, and memory use over a
 * million rows. rowTexts reads a whole row for comparison. markRow gives a row a first-cell name,
 * a background and a height that no other row has, so a test can follow that row after it moves.
 * Each test builds its own store and calls setCols before adding rows or writes, because both
 * reads and appends are bounded by the column count.
 */
#include "GridStore.h"

#include <QtTest>

using platform::CellStyle;
using platform::GridStore;

namespace
{

// (column, text) writes, in order.
using Writes = QList<QPair<int, QString>>;

// Reads cells 0 to cols()-1, so the list is as long as the column count at the time of the call.
// An unwritten cell comes back as an empty string, which is what the expected lists hold.
QStringList rowTexts(const GridStore& store, int row)
{
    QStringList texts;
    for (int c = 0; c < store.cols(); ++c)
        texts << store.text(row, c);
    return texts;
}

// Marks a row by its first cell and a style and height only it has.
void markRow(GridStore& store, int row, const QString& name, const QColor& back, int height)
{
    store.setText(row, 0, name);
    // The style goes on column 1, not on the named column 0. After styleForWrite, style() for that
    // cell is non-null, so a test can check that the style moved or was dropped on its own.
    store.styleForWrite(row, 1).back = back;
    store.setRowHeight(row, height);
}

} // namespace

class TestGridStore : public QObject
{
    Q_OBJECT
private slots:
    void cellWritesReadBack_data();
    void cellWritesReadBack();
    void appendedRowsTakeTheFirstColsCells();
    void shrinkingColsDropsCellsAndStyles();
    void rowOperationsCarryStylesAndHeights();
    void sortIsStableAndComparesOriginalIndexes();
    void clearingKeepsWhatItShould();
    void millionRowsStayCompact();
};

void TestGridStore::cellWritesReadBack_data()
{
    // Writes (column, text) in order on one row of four columns, then the texts expected.
    QTest::addColumn<Writes>("writes");
    QTest::addColumn<QStringList>("expected");

    using W = Writes;
    // Writing only column 3 must leave columns 0 to 2 reading empty, not shifted or missing.
    QTest::newRow("last column first, on an empty row") << W{{3, "d"}} << QStringList{"", "", "", "d"};
    QTest::newRow("overwrite in the middle, longer and shorter")
        << W{{0, "a"}, {1, "b"}, {2, "c"}, {1, "longer text"}, {2, ""}}
        << QStringList{"a", "longer text", "", ""};
    // Trace: a at 0 and d at 3, then 3 is emptied, then b at 1. The result is a, b, "", "", so
    // emptying the last cell loses nothing before it.
    QTest::newRow("emptying the last cell drops it, earlier cells stay")
        << W{{0, "a"}, {3, "d"}, {3, ""}, {1, "b"}} << QStringList{"a", "b", "", ""};
    QTest::newRow("Arabic and digits")
        << W{{1, QString::fromUtf8("الخميس 07 / 03 / 2024")}, {2, "1500"}}
        << QStringList{"", QString::fromUtf8("الخميس 07 / 03 / 2024"), "1500", ""};
    // The literal is split so that the hex escape ends after 1f. As "\x1fb" the b would be read as
    // one more hex digit. Both the 0x1f byte and the tab are expected back as single spaces.
    QTest::newRow("separator and tab inside a cell become blanks") << W{{0, QString("a\x1f"
                                                                                    "b")},
                                                                        {1, "c\td"},
                                                                        {2, "e"}}
                                                                   << QStringList{"a b", "c d", "e", ""};
    // Blanks count as content here: a cell of two spaces reads back unchanged instead of as empty.
    QTest::newRow("a cell of blanks is kept") << W{{2, "  "}} << QStringList{"", "", "  ", ""};
}

void TestGridStore::cellWritesReadBack()
{
    QFETCH(Writes, writes);
    QFETCH(QStringList, expected);
    GridStore store;
    // Row 1 is written and rows 0 and 2 sit either side of it, so the neighbour checks below can
    // catch writes that spill into the next row.
    store.setCols(4);
    store.setRows(3);
    for (const auto& [col, text] : writes)
        store.setText(1, col, text);
    QCOMPARE(rowTexts(store, 1), expected);
    // The neighbours are untouched.
    QCOMPARE(rowTexts(store, 0), QStringList(4, QString()));
    QCOMPARE(rowTexts(store, 2), QStringList(4, QString()));
}

void TestGridStore::appendedRowsTakeTheFirstColsCells()
{
    GridStore store;
    store.setCols(3);
    // The fourth value is past the three columns and is dropped. A shorter list, as on the next
    // line, is padded with empty cells.
    store.appendRowUtf8({"a", "b", "c", "dropped"});
    store.appendRowUtf8({"only"});
    // A null QByteArray reads back as an empty cell, and the tab inside a cell becomes a space,
    // the same as with setText.
    store.appendRowUtf8({QByteArray(), QByteArray("x\ty"), QByteArray()});
    // insertRow also keeps only the first three values. It pushes "only" and the third row down to
    // rows 2 and 3, as the checks below trace.
    store.insertRow(1, {"p", "q", "r", "dropped"});
    QCOMPARE(store.rows(), 4);
    QCOMPARE(rowTexts(store, 0), (QStringList{"a", "b", "c"}));
    QCOMPARE(rowTexts(store, 1), (QStringList{"p", "q", "r"}));
    QCOMPARE(rowTexts(store, 2), (QStringList{"only", "", ""}));
    QCOMPARE(rowTexts(store, 3), (QStringList{"", "x y", ""}));

    // Columns added later read empty until written.
    store.setCols(5);
    store.setText(0, 4, "e");
    QCOMPARE(rowTexts(store, 0), (QStringList{"a", "b", "c", "", "e"}));
    QCOMPARE(store.text(1, 4), QString());
}

void TestGridStore::shrinkingColsDropsCellsAndStyles()
{
    GridStore store;
    store.setCols(4);
    store.setRows(2);
    for (int c = 0; c < 4; ++c)
        store.setText(0, c, QString::number(c));
    store.styleForWrite(0, 1).bold = true;
    store.styleForWrite(0, 3).back = Qt::red;
    // Width 0 and alignment 4 are set on column 3 so that the regrowth below can show both went
    // back to the default of -1.
    store.setColWidth(3, 0);
    store.setColAlignment(3, 4);

    // Shrinking to two columns drops the texts, styles, width and alignment of columns 2 and 3.
    // The bold style on column 1 stays.
    store.setCols(2);
    QCOMPARE(rowTexts(store, 0), (QStringList{"0", "1"}));
    QVERIFY(store.style(0, 1) && store.style(0, 1)->bold);

    // Growing again brings nothing back.
    store.setCols(4);
    QCOMPARE(rowTexts(store, 0), (QStringList{"0", "1", "", ""}));
    QVERIFY(!store.style(0, 3));
    QCOMPARE(store.colWidth(3), -1);
    QCOMPARE(store.colAlignment(3), -1);
}

void TestGridStore::rowOperationsCarryStylesAndHeights()
{
    GridStore store;
    store.setCols(2);
    store.setRows(3);
    markRow(store, 0, "r0", Qt::red, 300);
    markRow(store, 2, "r2", Qt::blue, 500);

    // Inserting at 1 shifts old rows 1 and 2 down by one. r2's text, blue style and height 500 all
    // arrive together at row 3. The new row has no style and height -1.
    store.insertRow(1, {"new"});
    QCOMPARE(store.text(3, 0), QString("r2"));
    QCOMPARE(store.style(3, 1)->back, QColor(Qt::blue));
    QCOMPARE(store.rowHeight(3), 500);
    QVERIFY(!store.style(1, 1));
    QCOMPARE(store.rowHeight(1), -1);

    // Removing row 0 shifts everything up: "new" is back at 0 and r2, with its style, is at 2.
    store.removeRow(0);
    QCOMPARE(store.text(0, 0), QString("new"));
    QCOMPARE(store.style(2, 1)->back, QColor(Qt::blue));

    // Rows cut off take their styles with them; rows added back are plain.
    store.setRows(2);
    store.setRows(3);
    QCOMPARE(store.text(2, 0), QString());
    QVERIFY(!store.style(2, 1));
    QCOMPARE(store.rowHeight(2), -1);
}

void TestGridStore::sortIsStableAndComparesOriginalIndexes()
{
    GridStore store;
    store.setCols(2);
    // Rows 1 to 4 are sorted on column 0 while header (0) and footer (5) stay in place. Column 1
    // holds each row's original index, so the final order can be read off.
    const QStringList keys{"header", "b", "a", "b", "a", "footer"};
    store.setRows(int(keys.size()));
    for (int r = 0; r < keys.size(); ++r) {
        store.setText(r, 0, keys[r]);
        store.setText(r, 1, QString::number(r));
    }
    store.styleForWrite(3, 1).bold = true;
    store.setRowHeight(4, 777);

    // The comparison reads the store while it sorts; it must see the rows where they were.
    store.sortRows(1, 4, [&](int a, int b) { return store.text(a, 0) < store.text(b, 0); });
    QStringList order;
    for (int r = 0; r < store.rows(); ++r)
        order << store.text(r, 1);
    // Stable: the two a rows keep their original order 2 then 4, and the two b rows keep 1 then 3.
    QCOMPARE(order, (QStringList{"0", "2", "4", "1", "3", "5"}));
    QVERIFY(store.style(4, 1) && store.style(4, 1)->bold); // old row 3
    QCOMPARE(store.rowHeight(2), 777);                     // old row 4
    // Old row 1 had no style and now sits at 3, so no style may be left behind there.
    QVERIFY(!store.style(3, 1));
}

void TestGridStore::clearingKeepsWhatItShould()
{
    GridStore store;
    store.setCols(2);
    store.setRows(2);
    markRow(store, 1, "text", Qt::green, 350);

    // clearTexts empties cells but keeps styles. clearStyles then drops styles but keeps row
    // heights. clearAll empties the rows but keeps the column count.
    store.clearTexts();
    QCOMPARE(store.text(1, 0), QString());
    QCOMPARE(store.style(1, 1)->back, QColor(Qt::green));

    store.clearStyles();
    QVERIFY(!store.style(1, 1));
    QCOMPARE(store.rowHeight(1), 350);

    store.clearAll();
    QCOMPARE(store.rows(), 0);
    QCOMPARE(store.cols(), 2);
}

void TestGridStore::millionRowsStayCompact()
{
    GridStore store;
    store.setCols(13);
    const QByteArray name = QString::fromUtf8("محمد عبد الله").toUtf8();
    const QByteArray date = QString::fromUtf8("الخميس 07 / 03 / 2024").toUtf8();
    // One vector of 13 is reused for every row. Only columns 1 to 4 and 12 are set; the rest stay
    // null byte arrays and read empty.
    std::vector<QByteArray> cells(13);
    // The baseline is taken so that only the growth caused by the million appends is measured.
    const size_t before = store.approximateBytes();
    for (int r = 0; r < 1'000'000; ++r) {
        cells[1] = name;
        cells[2] = date;
        cells[3] = QByteArray::number(r % 5000);
        cells[4] = QByteArray::number(r * 1.5, 'f', 1);
        cells[12] = QByteArray::number(r + 1);
        // Builds the argument from the vector's range, so all 13 values, including the null ones,
        // are passed for each row.
        store.appendRowUtf8({cells.begin(), cells.end()});
    }
    QCOMPARE(store.rows(), 1'000'000);
    QCOMPARE(store.text(999'999, 12), QString("1000000"));
    QCOMPARE(store.text(500'000, 2), QString::fromUtf8("الخميس 07 / 03 / 2024"));

    // About 100 bytes of text a row; the row itself must not cost much more than that.
    const size_t bytes = store.approximateBytes() - before;
    // 250,000,000 bytes over 1,000,000 rows is 250 bytes a row, which allows about 150 bytes of
    // overhead beyond the text.
    QVERIFY2(bytes < 250'000'000, qPrintable(QString::number(bytes)));

    // A styled row pays for its styles; the others still do not.
    store.styleForWrite(10, 5).bold = true;
    // Styling one cell must add under 1000 bytes. The other 999,999 rows may not gain style
    // storage.
    QVERIFY(store.approximateBytes() - before - bytes < 1000);
}

QTEST_APPLESS_MAIN(TestGridStore)
#include "TestGridStore.moc"
