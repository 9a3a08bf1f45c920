#pragma once

#include "DataSource.h"

#include <QColor>
#include <QTableView>
#include <memory>
#include <vector>

namespace platform
{

class GridStore;
class GridModel;

// Cell alignment codes of the grid: 0-2 left (top, centre, bottom), 3-5 centre, 6-8 right; 9 general.
enum GridAlignment : int { flexAlignLeftCenter = 1, flexAlignCenterCenter = 4, flexAlignRightCenter = 7 };

// Sort settings: two cells compare as numbers when both hold one; numbers come before texts, and
// texts compare in the Arabic collation. Descending is the exact reverse of ascending.
enum GridSort : int { flexSortNone = 0, flexSortGenericAscending = 1, flexSortGenericDescending = 2 };

// The result grid. Cells are addressed as (row, column) with row 0 the caption row and column 0 the
// fixed column: the fixed rows show as the view's header and the fixed column as its row header, so
// they stay in place while the data scrolls. Sizes are in twips. The view is always left to right,
// also inside right-to-left windows: the windows order the columns themselves.
//
// The current cell (Row, Col) and the far corner of the selection (RowSel, ColSel) follow the user's
// clicks and moves, which raise EnterCell (when the cell changes) and Click; setting them from code
// raises nothing. Styling through CellBackColor and its kin applies to the current cell.
//
// Bound to a data source, every Refresh puts the field names in row 0, leaves column 0 empty and
// field i in column i, with one row per record (no blank row when there is none); it resets the
// column widths, alignments, row heights and cell styles and makes (1, 1) current; with no record
// the header cell (0, 1) is current, so the checks on the current row find nothing to act on. Rows
// of a listing that arrives in slices come below the others; the grid asks for the next slice as
// soon as it shows its last row.
//
// A row or column that does not exist raises RuntimeError (Row, RowSel: 30009; Col, ColSel: 30010;
// cells, widths, heights, AddItem and RemoveItem: 381), except TopRow and LeftCol, which ignore it;
// a setting out of its range (negative Rows or Cols, FixedRows not 0 or 1, alignment not 0-9): 380.
class FlexGrid : public QTableView, public DataConsumer
{
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    void setDataSource(DataSource* source);
    // Makes sure every row of the bound listing is in the grid, listing at once the rows still to
    // come: whatever needs every row (sorting, printing them all, totals rows, Ctrl+End) asks here.
    // False when that failed, which the data source's guard has dealt with (see
    // DataSource::listEveryRow); the rows listed before stay.
    bool listEveryRow();

    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const;
    void setFixedRows(int rows); // 0 or 1
    int FixedCols() const;
    void setFixedCols(int cols); // 0 or 1

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    int ColWidth(int col) const;
    void setColWidth(int col, int twips); // 0 hides the column
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);

    int Row() const { return m_row; }
    void setRow(int row); // also collapses the selection: RowSel = Row
    int Col() const { return m_col; }
    void setCol(int col); // ColSel = Col
    int RowSel() const { return m_rowSel; }
    void setRowSel(int row);
    int ColSel() const { return m_colSel; }
    void setColSel(int col);
    int TopRow() const;
    void setTopRow(int row); // a row the grid cannot scroll to leaves the position as it was
    void showRow(int row);   // scrolls no more than it takes for the whole row to be on the screen
    int LeftCol() const;
    void setLeftCol(int col);

    // The grid row and column under the mouse at the last mouse event (-1 when none).
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    // Styling of the current cell.
    QColor CellBackColor() const;
    void setCellBackColor(const QColor& color);
    QColor CellForeColor() const;
    void setCellForeColor(const QColor& color);
    bool CellFontBold() const;
    void setCellFontBold(bool bold);
    int CellAlignment() const;
    void setCellAlignment(int alignment);

    // Inserts a row at index (default: at the end) from tab-separated texts, one per column from 0.
    void AddItem(const QString& tabSeparated, int index = -1);
    void RemoveItem(int index);
    // Empties every cell; rows and columns stay.
    void Clear();
    // Sorts the rows from Row to RowSel (every row below the fixed row when the two are the same) by
    // the columns from Col to ColSel, the leftmost first; rows that compare equal keep their order.
    // Every row of a listing is listed first; when that fails nothing is sorted. A setting not in
    // GridSort raises 380.
    void setSort(int setting);

    // Whole-grid height in twips, as the layout routines set it.
    int heightTwips() const;
    void setHeightTwips(int twips);
    int topTwips() const;

    // DataConsumer
    void beginData(const QStringList& fieldNames) override;
    void addRow(const Statement& row) override;
    void endData() override;
    void beginMoreData() override;
    void endMoreData() override;

    const GridStore& store() const { return *m_store; }

signals:
    void EnterCell();
    void Click();
    void DblClick();
    void KeyDown(int key, Qt::KeyboardModifiers shift);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void horizontalScrollbarValueChanged(int value) override;
    void updateGeometries() override;

private:
    void syncViewFromState();
    void onViewCurrentChanged(const QModelIndex& current);
    void onViewSelectionChanged();
    void applyColumnGeometry(int col);
    void applyRowGeometry(int row);
    void resetLayout();
    void clampPosition();
    int defaultRowHeight() const;

    std::unique_ptr<GridStore> m_store;
    // What addRow reads a row into.
    std::vector<QByteArrayView> m_rowCells;
    std::vector<QByteArray> m_cellRooms;
    GridModel* m_model = nullptr;
    QPointer<DataSource> m_source;
    int m_row = 0, m_col = 0, m_rowSel = 0, m_colSel = 0;
    int m_mouseRow = -1, m_mouseCol = -1;
    bool m_fromCode = false;
    // While the columns scroll: the view would take reaching the last column for a need of rows.
    bool m_scrollingColumns = false;
};

} // namespace platform
