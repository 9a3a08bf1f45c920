#include "DataSource.h"
#include "Database.h"
#include "Errors.h"
#include "FlexGrid.h"
#include "GridStore.h"
#include "TestMain.h"
#include "Twips.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using platform::FlexGrid;
using platform::px;

namespace
{

// A right-to-left window holding one grid, shown, since clicks and scrolling need real geometry.
struct Window {
    QWidget widget;
    FlexGrid* grid;
    Window()
    {
        widget.setLayoutDirection(Qt::RightToLeft);
        widget.resize(700, 400);
        grid = new FlexGrid(&widget);
        grid->setGeometry(10, 10, 600, 300);
    }
    bool show()
    {
        widget.show();
        return QTest::qWaitForWindowExposed(&widget);
    }
};

// Rows x cols with the text "r,c" in every cell, header row included.
void fill(FlexGrid* grid, int rows, int cols)
{
    grid->setRows(rows);
    grid->setCols(cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid->setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
}

QStringList rowTexts(const FlexGrid* grid, int row)
{
    QStringList texts;
    for (int c = 0; c < grid->Cols(); ++c)
        texts << grid->TextMatrix(row, c);
    return texts;
}

// Centre of a grid cell in viewport coordinates.
QPoint cellCentre(const FlexGrid* grid, int row, int col)
{
    const QModelIndex index = grid->model()->index(row - grid->FixedRows(), col - grid->FixedCols());
    return grid->visualRect(index).center();
}

void sendMouse(QWidget* viewport, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons,
               Qt::MouseButton button = Qt::NoButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, pos, viewport->mapToGlobal(pos), button, buttons, modifiers);
    QApplication::sendEvent(viewport, &event);
}

int selectedRows(const FlexGrid* grid)
{
    QSet<int> rows;
    for (const QModelIndex& i : grid->selectionModel()->selectedIndexes())
        rows.insert(i.row());
    return int(rows.size());
}

int expectCode(const std::function<void()>& f)
{
    try {
        f();
    } catch (const platform::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

class TestFlexGrid : public QObject
{
    Q_OBJECT
private slots:
    void newGridHasOneFixedRowAndColumn();
    void textMatrixRowsAndColsRoundTrip();
    void outOfRangeCellsRaise();
    void headerRowShowsRowZero();
    void fixedColumnIsTheRowHeader();
    void colWidthZeroHidesColumn();
    void rowHeightsFollowTheirRows();
    void addItemShiftsRowsAndStyles();
    void removeItemAndClear();
    void alignmentAndColours();
    void codeMovesRaiseNoEvents();
    void clickRaisesEnterCellAndClick();
    void dragAndShiftClickExtendTheSelection();
    void doubleClickRaisesDblClick();
    void keyboardMovesRaiseEnterCell();
    void topRowAndLeftColScroll();
    void boundRefreshFillsTheGrid();
    void boundRefreshResetsLayoutAndPosition();
    void emptyResultLeavesTheHeaderRowCurrent();
    void rebindingAndDestructionUnbind();
};

void TestFlexGrid::newGridHasOneFixedRowAndColumn()
{
    Window w;
    QVERIFY(w.show());
    FlexGrid* g = w.grid;
    QCOMPARE(g->Rows(), 2);
    QCOMPARE(g->Cols(), 2);
    QCOMPARE(g->FixedRows(), 1);
    QCOMPARE(g->FixedCols(), 1);
    QCOMPARE(g->Row(), 1);
    QCOMPARE(g->Col(), 1);
    QCOMPARE(g->ColWidth(1), 960);
    // The default row height comes from the font: about 240 twips at the usual size.
    QVERIFY2(g->RowHeight(1) >= 180 && g->RowHeight(1) <= 330, qPrintable(QString::number(g->RowHeight(1))));
    QCOMPARE(g->RowHeight(0), g->RowHeight(1));
    // Left to right inside a right-to-left window, headers too.
    QCOMPARE(g->layoutDirection(), Qt::LeftToRight);
    QCOMPARE(g->horizontalHeader()->layoutDirection(), Qt::LeftToRight);
    QVERIFY(g->verticalHeader()->x() < g->viewport()->x());
    QCOMPARE(g->horizontalHeader()->sectionSize(0), px(960));
    QCOMPARE(g->verticalHeader()->width(), px(960));
}

void TestFlexGrid::textMatrixRowsAndColsRoundTrip()
{
    FlexGrid g;
    fill(&g, 5, 4);
    QCOMPARE(rowTexts(&g, 3), (QStringList{"3,0", "3,1", "3,2", "3,3"}));
    // The model sees the cells below and right of the fixed ones.
    QCOMPARE(g.model()->rowCount(), 4);
    QCOMPARE(g.model()->columnCount(), 3);
    QCOMPARE(g.model()->index(0, 0).data().toString(), QString("1,1"));

    g.setCols(3);
    g.setRows(3);
    QCOMPARE(g.model()->rowCount(), 2);
    QCOMPARE(g.model()->columnCount(), 2);
    g.setCols(4);
    g.setRows(5);
    QCOMPARE(rowTexts(&g, 2), (QStringList{"2,0", "2,1", "2,2", ""}));
    QCOMPARE(rowTexts(&g, 4), QStringList(4, QString()));

    const QString arabic = QString::fromUtf8("الخميس 07 / 03 / 2024");
    g.setTextMatrix(4, 3, arabic);
    QCOMPARE(g.TextMatrix(4, 3), arabic);
    QCOMPARE(g.model()->index(3, 2).data().toString(), arabic);
}

void TestFlexGrid::outOfRangeCellsRaise()
{
    FlexGrid g;
    fill(&g, 3, 3);
    QCOMPARE(expectCode([&] { g.TextMatrix(3, 0); }), 381);
    QCOMPARE(expectCode([&] { g.setTextMatrix(0, 3, "x"); }), 381);
    QCOMPARE(expectCode([&] { g.setRow(3); }), 30009);
    QCOMPARE(expectCode([&] { g.setCol(-1); }), 30010);
    QCOMPARE(expectCode([&] { g.RemoveItem(0); }), 381); // the fixed row stays
    QCOMPARE(expectCode([&] { g.AddItem("x", 4); }), 381);
    // A failed setting changes nothing.
    QCOMPARE(g.Row(), 1);
    QCOMPARE(g.Rows(), 3);
}

void TestFlexGrid::headerRowShowsRowZero()
{
    Window w;
    FlexGrid* g = w.grid;
    fill(g, 3, 3);
    QVERIFY(w.show());
    QAbstractItemModel* m = g->model();
    QVERIFY(g->horizontalHeader()->isVisible());
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("0,1"));
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QString("0,2"));

    // Bold and the alignment of the column show in the header; the text follows writes.
    g->setRow(0);
    g->setCol(2);
    g->setCellFontBold(true);
    g->setColAlignment(2, 4);
    g->setTextMatrix(0, 2, QString::fromUtf8("الصنف"));
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("الصنف"));
    QVERIFY(m->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    QVERIFY(!m->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    QCOMPARE(m->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignHCenter | Qt::AlignVCenter);

    // Its height is row 0's.
    g->setRowHeight(0, 450);
    QCOMPARE(g->horizontalHeader()->height(), px(450));

    // Without a fixed row there is no header and row 0 is an ordinary row.
    g->setFixedRows(0);
    QVERIFY(g->horizontalHeader()->isHidden());
    QCOMPARE(m->rowCount(), 3);
    QCOMPARE(m->index(0, 0).data().toString(), QString("0,1"));
}

void TestFlexGrid::fixedColumnIsTheRowHeader()
{
    Window w;
    FlexGrid* g = w.grid;
    fill(g, 3, 3);
    QVERIFY(w.show());
    QCOMPARE(g->model()->headerData(1, Qt::Vertical).toString(), QString("2,0"));
    g->setColWidth(0, 900);
    QCOMPARE(g->verticalHeader()->width(), px(900));
    g->setColWidth(0, 0);
    QVERIFY(g->verticalHeader()->isHidden());
    g->setColWidth(0, 300);
    QVERIFY(g->verticalHeader()->isVisible());
    QCOMPARE(g->verticalHeader()->width(), px(300));
}

void TestFlexGrid::colWidthZeroHidesColumn()
{
    Window w;
    FlexGrid* g = w.grid;
    fill(g, 3, 4);
    QVERIFY(w.show());
    g->setColWidth(1, 1500);
    g->setColWidth(2, 0);
    QCOMPARE(g->ColWidth(2), 0);
    QVERIFY(g->isColumnHidden(1));
    QCOMPARE(g->columnWidth(0), px(1500));
    // The column after the hidden one stands right after the first.
    QCOMPARE(g->columnViewportPosition(2), px(1500));

    g->setColWidth(2, 1000);
    QVERIFY(!g->isColumnHidden(1));
    QCOMPARE(g->columnWidth(1), px(1000));
    // Columns added later have the default width.
    g->setCols(6);
    QCOMPARE(g->ColWidth(5), 960);
    QCOMPARE(g->columnWidth(4), px(960));
}

void TestFlexGrid::rowHeightsFollowTheirRows()
{
    Window w;
    FlexGrid* g = w.grid;
    fill(g, 4, 3);
    QVERIFY(w.show());
    const int standard = g->RowHeight(1);
    g->setRowHeight(2, 350);
    QCOMPARE(g->RowHeight(2), 350);
    QCOMPARE(g->rowHeight(1), px(350));

    g->AddItem("new", 1);
    QCOMPARE(g->RowHeight(3), 350);
    QCOMPARE(g->rowHeight(2), px(350));
    QCOMPARE(g->RowHeight(1), standard);
    QCOMPARE(g->rowHeight(0), px(standard));
    g->RemoveItem(1);
    QCOMPARE(g->rowHeight(1), px(350));

    // A larger font makes the default rows taller; a row given a height keeps it.
    QFont larger = g->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    g->setFont(larger);
    QVERIFY(g->RowHeight(1) > standard);
    QCOMPARE(g->rowHeight(0), px(g->RowHeight(1)));
    QCOMPARE(g->RowHeight(2), 350);
    QCOMPARE(g->rowHeight(1), px(350));
    QCOMPARE(g->horizontalHeader()->height(), px(g->RowHeight(0)));

    // The widget's own height in twips.
    g->setHeightTwips(3000);
    QCOMPARE(g->height(), px(3000));
    QCOMPARE(g->heightTwips(), 3000);
    QCOMPARE(g->topTwips(), platform::twips(10));
}

void TestFlexGrid::addItemShiftsRowsAndStyles()
{
    FlexGrid g;
    fill(&g, 4, 3);
    g.setRow(2);
    g.setCol(1);
    g.setCellBackColor(QColor(192, 255, 192));
    g.setCellFontBold(true);

    g.AddItem("a\tb\tc\textra", 1);
    QCOMPARE(g.Rows(), 5);
    QCOMPARE(rowTexts(&g, 1), (QStringList{"a", "b", "c"}));
    QCOMPARE(rowTexts(&g, 3), (QStringList{"2,0", "2,1", "2,2"}));
    QCOMPARE(g.model()->index(2, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(192, 255, 192));
    QVERIFY(g.model()->index(2, 0).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!g.model()->index(1, 0).data(Qt::BackgroundRole).isValid());

    // Row keeps its number: the current cell is now the new row's, which is plain.
    QCOMPARE(g.Row(), 2);
    QVERIFY(!g.CellFontBold());
    g.setRow(3);
    QVERIFY(g.CellFontBold());
    QCOMPARE(g.CellBackColor(), QColor(192, 255, 192));

    // Without an index the line goes last; missing cells are empty.
    g.AddItem("\tlast");
    QCOMPARE(rowTexts(&g, 5), (QStringList{"", "last", ""}));
}

void TestFlexGrid::removeItemAndClear()
{
    FlexGrid g;
    fill(&g, 4, 3);
    g.setRow(3);
    g.RemoveItem(1);
    QCOMPARE(g.Rows(), 3);
    QCOMPARE(rowTexts(&g, 1), (QStringList{"2,0", "2,1", "2,2"}));
    QCOMPARE(g.Row(), 2); // clamped to the last row
    g.setCellFontBold(true);

    g.Clear();
    QCOMPARE(g.Rows(), 3);
    QCOMPARE(g.Cols(), 3);
    QCOMPARE(rowTexts(&g, 0), QStringList(3, QString()));
    QCOMPARE(g.model()->headerData(0, Qt::Horizontal).toString(), QString());
    QVERIFY(g.CellFontBold());
}

void TestFlexGrid::alignmentAndColours()
{
    FlexGrid g;
    fill(&g, 3, 4);
    g.setTextMatrix(1, 2, "1500.5");
    QAbstractItemModel* m = g.model();
    auto alignment = [&](int row, int col) {
        return m->index(row - 1, col - 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    // General: texts left, numbers right.
    QCOMPARE(g.ColAlignment(1), 9);
    QCOMPARE(alignment(1, 1), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(alignment(1, 2), Qt::AlignRight | Qt::AlignVCenter);

    const QList<QPair<int, Qt::Alignment>> codes{
        {0, Qt::AlignLeft | Qt::AlignTop},        {1, Qt::AlignLeft | Qt::AlignVCenter},
        {2, Qt::AlignLeft | Qt::AlignBottom},     {3, Qt::AlignHCenter | Qt::AlignTop},
        {4, Qt::AlignHCenter | Qt::AlignVCenter}, {5, Qt::AlignHCenter | Qt::AlignBottom},
        {6, Qt::AlignRight | Qt::AlignTop},       {7, Qt::AlignRight | Qt::AlignVCenter},
        {8, Qt::AlignRight | Qt::AlignBottom}};
    for (const auto& [code, expected] : codes) {
        g.setColAlignment(3, code);
        QCOMPARE(alignment(2, 3), expected);
    }

    // A cell's own alignment wins over its column's, for that cell only.
    g.setColAlignment(3, 4);
    g.setRow(1);
    g.setCol(3);
    g.setCellAlignment(7);
    QCOMPARE(g.CellAlignment(), 7);
    QCOMPARE(alignment(1, 3), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(alignment(2, 3), Qt::AlignHCenter | Qt::AlignVCenter);

    g.setCellForeColor(Qt::white);
    g.setCellBackColor(QColor(1, 0, 0));
    QCOMPARE(g.CellForeColor(), QColor(Qt::white));
    QCOMPARE(m->index(0, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
    QCOMPARE(m->index(0, 2).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(1, 0, 0));
    QVERIFY(!m->index(1, 2).data(Qt::ForegroundRole).isValid());
}

void TestFlexGrid::codeMovesRaiseNoEvents()
{
    Window w;
    FlexGrid* g = w.grid;
    fill(g, 50, 6);
    QVERIFY(w.show());
    QSignalSpy enter(g, &FlexGrid::EnterCell);
    QSignalSpy click(g, &FlexGrid::Click);

    // Moving the current cell from code does not scroll, even out of sight.
    g->setTopRow(10);
    g->setRow(45);
    QCOMPARE(g->TopRow(), 10);
    g->setRow(12);
    g->setCol(1);
    g->setColSel(5);
    QCOMPARE(g->RowSel(), 12);
    QCOMPARE(g->ColSel(), 5);
    g->setLeftCol(2);
    g->setRows(60);
    g->AddItem("x", 1);
    g->setTextMatrix(12, 1, "y");
    g->setFocus();
    QTRY_VERIFY(g->hasFocus());
    QCOMPARE(enter.count(), 0);
    QCOMPARE(click.count(), 0);

    // The view shows that state: the current cell and the whole row from column 1 to the last.
    QCOMPARE(g->currentIndex(), g->model()->index(11, 0));
    QCOMPARE(g->selectionModel()->selectedIndexes().size(), 5);
    QCOMPARE(selectedRows(g), 1);

    // setRow collapses the selection; setRowSel extends it without moving Row.
    g->setRow(3);
    QCOMPARE(g->RowSel(), 3);
    QCOMPARE(g->ColSel(), 5);
    g->setRowSel(1);
    QCOMPARE(g->Row(), 3);
    QCOMPARE(selectedRows(g), 3);

    // The header row can be current: the view then has no current item, not even after the
    // keyboard focus comes back (the view would pick its first cell).
    g->setRow(0);
    QVERIFY(!g->currentIndex().isValid());
    g->clearFocus();
    g->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(g->hasFocus());
    QCOMPARE(g->Row(), 0);
    QVERIFY(!g->currentIndex().isValid());
    QCOMPARE(enter.count(), 0);
}

void TestFlexGrid::clickRaisesEnterCellAndClick()
{
    Window w;
    FlexGrid* g = w.grid;
    fill(g, 6, 4);
    QVERIFY(w.show());
    QSignalSpy enter(g, &FlexGrid::EnterCell);
    QSignalSpy click(g, &FlexGrid::Click);
    int rowAtEnter = -1;
    connect(g, &FlexGrid::EnterCell, g, [&] { rowAtEnter = g->Row(); });

    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(g, 3, 2));
    QCOMPARE(g->Row(), 3);
    QCOMPARE(g->Col(), 2);
    QCOMPARE(g->RowSel(), 3);
    QCOMPARE(g->MouseRow(), 3);
    QCOMPARE(g->MouseCol(), 2);
    QCOMPARE(enter.count(), 1);
    QCOMPARE(rowAtEnter, 3);
    QCOMPARE(click.count(), 1);
    QCOMPARE(g->currentIndex(), g->model()->index(2, 1));

    // The same cell again: a click, but the current cell did not change.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(g, 3, 2));
    QCOMPARE(enter.count(), 1);
    QCOMPARE(click.count(), 2);

    // Below the last row there is no cell: nothing moves, no click.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, g->viewport()->height() - 2));
    QCOMPARE(g->Row(), 3);
    QCOMPARE(g->MouseRow(), -1);
    QCOMPARE(click.count(), 2);

    // The right button does not move the current cell.
    QTest::mouseClick(g->viewport(), Qt::RightButton, Qt::NoModifier, cellCentre(g, 1, 1));
    QCOMPARE(g->Row(), 3);
    QCOMPARE(enter.count(), 1);
}

void TestFlexGrid::dragAndShiftClickExtendTheSelection()
{
    Window w;
    FlexGrid* g = w.grid;
    fill(g, 8, 5);
    QVERIFY(w.show());
    QSignalSpy enter(g, &FlexGrid::EnterCell);
    QSignalSpy click(g, &FlexGrid::Click);
    QWidget* vp = g->viewport();

    // A drag from (2, 1) to (4, 3): the current cell stays where the press was.
    sendMouse(vp, QEvent::MouseButtonPress, cellCentre(g, 2, 1), Qt::LeftButton, Qt::LeftButton);
    sendMouse(vp, QEvent::MouseMove, cellCentre(g, 3, 2), Qt::LeftButton);
    sendMouse(vp, QEvent::MouseMove, cellCentre(g, 4, 3), Qt::LeftButton);
    sendMouse(vp, QEvent::MouseButtonRelease, cellCentre(g, 4, 3), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(g->Row(), 2);
    QCOMPARE(g->Col(), 1);
    QCOMPARE(g->RowSel(), 4);
    QCOMPARE(g->ColSel(), 3);
    QCOMPARE(enter.count(), 1);
    QCOMPARE(click.count(), 1);
    QCOMPARE(g->selectionModel()->selectedIndexes().size(), 9);
    QCOMPARE(g->currentIndex(), g->model()->index(1, 0));

    // Shift and a click moves the far corner only; upwards is allowed.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, cellCentre(g, 1, 1));
    QCOMPARE(g->Row(), 2);
    QCOMPARE(g->RowSel(), 1);
    QCOMPARE(g->ColSel(), 1);
    QCOMPARE(enter.count(), 1);
    QCOMPARE(selectedRows(g), 2);
}

void TestFlexGrid::doubleClickRaisesDblClick()
{
    Window w;
    FlexGrid* g = w.grid;
    fill(g, 5, 3);
    QVERIFY(w.show());
    QSignalSpy enter(g, &FlexGrid::EnterCell);
    QSignalSpy click(g, &FlexGrid::Click);
    QSignalSpy dbl(g, &FlexGrid::DblClick);
    // What a real double click delivers: press, release, double click, release.
    QWidget* vp = g->viewport();
    const QPoint at = cellCentre(g, 4, 2);
    sendMouse(vp, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(vp, QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::LeftButton);
    sendMouse(vp, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(vp, QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(enter.count(), 1);
    QCOMPARE(click.count(), 1);
    QCOMPARE(dbl.count(), 1);
    QCOMPARE(g->Row(), 4);
    QCOMPARE(g->MouseRow(), 4);

    // A double click on another cell alone still makes that cell current first.
    QTest::mouseDClick(vp, Qt::LeftButton, Qt::NoModifier, cellCentre(g, 2, 1));
    QCOMPARE(g->Row(), 2);
    QCOMPARE(enter.count(), 2);
    QCOMPARE(dbl.count(), 2);
}

void TestFlexGrid::keyboardMovesRaiseEnterCell()
{
    Window w;
    FlexGrid* g = w.grid;
    fill(g, 6, 4);
    QVERIFY(w.show());
    g->setFocus();
    QTRY_VERIFY(g->hasFocus());
    QSignalSpy enter(g, &FlexGrid::EnterCell);
    // KeyDown comes before the grid moves.
    QList<QPair<int, int>> keyDowns; // key, Row at that moment
    connect(g, &FlexGrid::KeyDown, g, [&](int key, Qt::KeyboardModifiers) {
        keyDowns.append({key, g->Row()});
    });

    g->setRow(2);
    g->setCol(1);
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(g->Row(), 3);
    QCOMPARE(enter.count(), 1);
    QCOMPARE(keyDowns.last(), qMakePair(int(Qt::Key_Down), 2));

    QTest::keyClick(g, Qt::Key_Right);
    QCOMPARE(g->Col(), 2);
    QCOMPARE(enter.count(), 2);

    // Shift extends the selection; the current cell stays.
    QTest::keyClick(g, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(g, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(g->Row(), 3);
    QCOMPARE(g->RowSel(), 5);
    QCOMPARE(enter.count(), 2);
    QCOMPARE(selectedRows(g), 3);

    // A plain move collapses it again.
    QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(g->Row(), 2);
    QCOMPARE(g->RowSel(), 2);
    QCOMPARE(selectedRows(g), 1);

    // The keyboard never enters the fixed row.
    QTest::keyClick(g, Qt::Key_Up);
    QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(g->Row(), 1);
    QCOMPARE(enter.count(), 4);

    // Other keys only raise KeyDown and go on to the window.
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(keyDowns.last().first, int(Qt::Key_Return));
    QCOMPARE(g->Row(), 1);
    QCOMPARE(enter.count(), 4);
}

void TestFlexGrid::topRowAndLeftColScroll()
{
    Window w;
    FlexGrid* g = w.grid;
    fill(g, 200, 12);
    for (int c = 1; c < 12; ++c)
        g->setColWidth(c, 1500); // five or so columns to a page
    QVERIFY(w.show());
    QCOMPARE(g->TopRow(), 1);
    QCOMPARE(g->LeftCol(), 1);

    g->setTopRow(50);
    QCOMPARE(g->TopRow(), 50);
    QCOMPARE(g->rowAt(0), 49);
    // A row that does not exist leaves the position as it was.
    g->setTopRow(200);
    QCOMPARE(g->TopRow(), 50);
    g->setTopRow(0);
    QCOMPARE(g->TopRow(), 50);
    // The last row as top row shows the last page.
    g->setTopRow(199);
    QVERIFY(g->TopRow() < 199);
    QVERIFY(g->viewport()->rect().contains(g->visualRect(g->model()->index(198, 0)).bottomLeft()));

    // Hidden columns are skipped when scrolling; the last column shows the right end.
    g->setColWidth(3, 0);
    g->setLeftCol(5);
    QCOMPARE(g->LeftCol(), 5);
    QCOMPARE(g->columnAt(0), 4);
    g->setLeftCol(11);
    QVERIFY(g->visualRect(g->model()->index(0, 10)).right() <= g->viewport()->width());

    // Rows shrinking under the top row leave a valid top row.
    g->setTopRow(150);
    g->setRows(20);
    QVERIFY(g->TopRow() >= 1 && g->TopRow() < 20);
}

void TestFlexGrid::boundRefreshFillsTheGrid()
{
    QTemporaryDir dir;
    auto db = platform::Database::create(dir.filePath("grid.db"), "key");
    db->executeScript("CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT, Amount REAL, Note TEXT);"
                      "INSERT INTO T VALUES (1, 'محمد', 1500, 'a\tb');"
                      "INSERT INTO T VALUES (2, 'علي', 2.5, NULL);"
                      "INSERT INTO T VALUES (3, '', -7, 'x');");
    platform::DataSource source;
    source.setDatabase(db.get());
    source.setRecordSource("SELECT Name, Amount, Note, ID FROM T ORDER BY ID");

    Window w;
    FlexGrid* g = w.grid;
    g->setDataSource(&source);
    QVERIFY(w.show());
    QSignalSpy enter(g, &FlexGrid::EnterCell);
    QSignalSpy resets(g->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(g->model(), &QAbstractItemModel::rowsInserted);
    source.Refresh();

    QCOMPARE(g->Rows(), 4);
    QCOMPARE(g->Cols(), 5);
    QCOMPARE(rowTexts(g, 0), (QStringList{"", "Name", "Amount", "Note", "ID"}));
    QCOMPARE(rowTexts(g, 1), (QStringList{"", QString::fromUtf8("محمد"), "1500", "a b", "1"}));
    QCOMPARE(rowTexts(g, 2), (QStringList{"", QString::fromUtf8("علي"), "2.5", "", "2"}));
    QCOMPARE(rowTexts(g, 3), (QStringList{"", "", "-7", "x", "3"}));
    QCOMPARE(g->model()->headerData(0, Qt::Horizontal).toString(), QString("Name"));
    QCOMPARE(g->model()->index(0, 0).data().toString(), QString::fromUtf8("محمد"));
    // One reset for the whole fill, no per-row signals, no cell entry.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(inserts.count(), 0);
    QCOMPARE(enter.count(), 0);
    QCOMPARE(g->Row(), 1);
    QCOMPARE(g->Col(), 1);
    QCOMPARE(g->currentIndex(), g->model()->index(0, 0));
    QCOMPARE(g->verticalHeader()->count(), 3);
    QCOMPARE(g->horizontalHeader()->count(), 4);
}

void TestFlexGrid::boundRefreshResetsLayoutAndPosition()
{
    QTemporaryDir dir;
    auto db = platform::Database::create(dir.filePath("grid.db"), "key");
    db->executeScript("CREATE TABLE T (N INTEGER, Name TEXT);"
                      "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 300) "
                      "INSERT INTO T SELECT n, 'name ' || n FROM k;");
    platform::DataSource source;
    source.setDatabase(db.get());
    source.setRecordSource("SELECT N, Name FROM T ORDER BY N");

    Window w;
    FlexGrid* g = w.grid;
    g->setDataSource(&source);
    QVERIFY(w.show());
    source.Refresh();
    QCOMPARE(g->Rows(), 301);

    // What a window does after a listing, all undone by the next refresh.
    g->setColWidth(0, 0);
    g->setColWidth(2, 0);
    g->setColAlignment(1, 4);
    g->setRowHeight(5, 350);
    g->setRow(5);
    g->setCol(2);
    g->setCellBackColor(Qt::red);
    g->setTextMatrix(0, 1, QString::fromUtf8("العدد"));
    g->setTopRow(200);
    g->setRowSel(9);

    source.Refresh();
    QCOMPARE(g->TextMatrix(0, 1), QString("N"));
    QCOMPARE(g->ColWidth(0), 960);
    QCOMPARE(g->ColWidth(2), 960);
    QVERIFY(g->verticalHeader()->isVisible());
    QVERIFY(!g->isColumnHidden(1));
    QCOMPARE(g->ColAlignment(1), 9);
    QCOMPARE(g->RowHeight(5), g->RowHeight(4));
    QCOMPARE(g->rowHeight(4), g->rowHeight(3));
    QVERIFY(!g->model()->index(4, 1).data(Qt::BackgroundRole).isValid());
    QCOMPARE(g->Row(), 1);
    QCOMPARE(g->RowSel(), 1);
    QCOMPARE(g->Col(), 1);
    QCOMPARE(g->TopRow(), 1);
    QCOMPARE(g->LeftCol(), 1);
    QCOMPARE(selectedRows(g), 1);

    // A smaller result shrinks the grid and its scroll range.
    source.setRecordSource("SELECT N, Name FROM T WHERE N <= ? ORDER BY N", {3});
    source.Refresh();
    QCOMPARE(g->Rows(), 4);
    QCOMPARE(g->verticalHeader()->count(), 3);
    QCOMPARE(g->verticalScrollBar()->maximum(), 0);
}

void TestFlexGrid::emptyResultLeavesTheHeaderRowCurrent()
{
    QTemporaryDir dir;
    auto db = platform::Database::create(dir.filePath("grid.db"), "key");
    db->executeScript("CREATE TABLE T (A TEXT, B TEXT); INSERT INTO T VALUES ('1', '2');");
    platform::DataSource source;
    source.setDatabase(db.get());
    FlexGrid g;
    g.setDataSource(&source);
    source.setRecordSource("SELECT A, B FROM T");
    source.Refresh();
    QCOMPARE(g.Row(), 1);

    source.setRecordSource("SELECT A, B FROM T WHERE A = 'none'");
    source.Refresh();
    QCOMPARE(g.Rows(), 1);
    QCOMPARE(g.Cols(), 3);
    QCOMPARE(rowTexts(&g, 0), (QStringList{"", "A", "B"}));
    QCOMPARE(g.Row(), 0);
    QCOMPARE(g.Col(), 1);
    QCOMPARE(g.TopRow(), 1);
    QVERIFY(!g.currentIndex().isValid());
    QCOMPARE(g.model()->rowCount(), 0);

    // The totals routines add rows to such a grid.
    g.AddItem("\t0\t0");
    QCOMPARE(g.Rows(), 2);
    QCOMPARE(g.TextMatrix(1, 2), QString("0"));
}

void TestFlexGrid::rebindingAndDestructionUnbind()
{
    QTemporaryDir dir;
    auto db = platform::Database::create(dir.filePath("grid.db"), "key");
    db->executeScript("CREATE TABLE T (A TEXT); INSERT INTO T VALUES ('first');");
    platform::DataSource one, two;
    for (platform::DataSource* s : {&one, &two}) {
        s->setDatabase(db.get());
        s->setRecordSource("SELECT A FROM T");
    }
    auto grid = std::make_unique<FlexGrid>();
    grid->setDataSource(&one);
    grid->setDataSource(&two);
    db->execute("UPDATE T SET A = 'second'");
    one.Refresh();
    QCOMPARE(grid->Rows(), 2); // untouched by the old source: still the new grid's two empty rows
    QCOMPARE(grid->TextMatrix(1, 1), QString());
    two.Refresh();
    QCOMPARE(grid->TextMatrix(1, 1), QString("second"));

    grid.reset();
    two.Refresh(); // must not reach the destroyed grid
    QCOMPARE(two.RecordCount(), 1);
}

SURBELAN_TEST_MAIN(TestFlexGrid)
#include "TestFlexGrid.moc"
