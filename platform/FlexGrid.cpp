#include "FlexGrid.h"

#include "BusyCursor.h"
#include "Errors.h"
#include "GridModel.h"
#include "GridSort.h"
#include "GridStore.h"
#include "Twips.h"
#include "WorkAside.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>

namespace platform
{

namespace
{

constexpr int DefaultColWidth = 960; // twips
constexpr int GeneralAlignment = 9;
// From this many rows on, a sort runs aside: a million rows take about a second.
constexpr int SortAsideRows = 10000;

[[noreturn]] void invalidRow()
{
    throw RuntimeError(30009, QStringLiteral("Invalid Row value"));
}

[[noreturn]] void invalidCol()
{
    throw RuntimeError(30010, QStringLiteral("Invalid Col value"));
}

[[noreturn]] void outOfRange()
{
    throw RuntimeError(381, QStringLiteral("Subscript out of range"));
}

[[noreturn]] void invalidValue()
{
    throw RuntimeError(380, QStringLiteral("Invalid property value"));
}

// Marks a change as made by code, so the view's own signals are not taken for the user's moves.
class FromCode
{
public:
    explicit FromCode(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~FromCode() { m_flag = m_old; }

private:
    bool& m_flag;
    bool m_old;
};

// Row height of a font: its line height with a little room, 16 pixels (240 twips) at 8.25 pt.
int rowHeightPx(const QFont& font)
{
    return QFontMetrics(font).height() + 3;
}

// In per-item scrolling the scroll bar counts the visible sections before the first one shown.
int visibleBefore(const QHeaderView* header, int logical)
{
    if (header->hiddenSectionCount() == 0)
        return logical;
    int n = 0;
    for (int i = 0; i < logical; ++i)
        n += header->isSectionHidden(i) ? 0 : 1;
    return n;
}

int logicalAtVisible(const QHeaderView* header, int visible)
{
    if (header->hiddenSectionCount() == 0)
        return visible;
    for (int i = 0, n = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        if (n++ == visible)
            return i;
    }
    return header->count() - 1;
}

// The view keeps its section sizes through a model reset; rows given a height of their own go back
// to the default first, so the sizes cannot land on other rows after it.
void plainRowSections(QTableView* view, const GridStore& store, int fixedRows)
{
    const int sections = view->verticalHeader()->count();
    const int defaultSize = view->verticalHeader()->defaultSectionSize();
    for (int r = fixedRows; r < store.rows() && r - fixedRows < sections; ++r) {
        if (store.rowHeight(r) < 0)
            continue;
        view->setRowHidden(r - fixedRows, false);
        view->verticalHeader()->resizeSection(r - fixedRows, defaultSize);
    }
}

} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), m_store(std::make_unique<GridStore>())
{
    // A new grid has two rows and two columns, one of each fixed, and (1, 1) current.
    m_store->setCols(2);
    m_store->setRows(2);
    m_row = m_rowSel = m_col = m_colSel = 1;
    m_model = new GridModel(*m_store, this, this);
    m_model->setMoreRows([this] { return !m_scrollingColumns && m_source && m_source->isListing(); },
                         [this] { m_source->listNextSlice(); });
    setModel(m_model);

    // The windows order the columns themselves, so the grid never mirrors.
    setLayoutDirection(Qt::LeftToRight);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectItems);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    // Rows and columns move only as the grid says: setting Row from code does not scroll.
    setAutoScroll(false);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerItem);

    // Fixed, uniform section sizes keep the headers cheap over a million rows.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(1);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setStretchLastSection(false);
    }
    horizontalHeader()->setDefaultSectionSize(px(DefaultColWidth));
    verticalHeader()->setDefaultSectionSize(rowHeightPx(font()));

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onViewCurrentChanged(current); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { onViewSelectionChanged(); });

    resetLayout();
    syncViewFromState();
}

FlexGrid::~FlexGrid()
{
    if (m_source)
        m_source->unbind(this);
    // The store goes before the base class: nothing may read the cells after this.
    selectionModel()->disconnect(this);
    setModel(nullptr);
}

void FlexGrid::setDataSource(DataSource* source)
{
    if (m_source == source)
        return;
    if (m_source)
        m_source->unbind(this);
    m_source = source;
    if (source)
        source->bind(this);
}

bool FlexGrid::listEveryRow()
{
    if (!m_source || !m_source->isListing())
        return true;
    const BusyCursor busy;
    return m_source->listEveryRow();
}

// ---- Size of the grid ----

int FlexGrid::Rows() const
{
    return m_store->rows();
}

void FlexGrid::setRows(int rows)
{
    if (rows < 0)
        invalidValue();
    const int old = Rows();
    if (rows == old)
        return;
    {
        FromCode guard(m_fromCode);
        if (rows < FixedRows()) {
            // Fewer rows than fixed ones: the fixed row goes with them.
            plainRowSections(this, *m_store, FixedRows());
            m_model->beginReset();
            m_store->setRows(rows);
            m_model->setFixed(rows, FixedCols());
            m_model->endReset();
            clampPosition();
            resetLayout();
        } else if (rows > old) {
            m_model->beginInsertGridRows(old, rows - 1);
            m_store->setRows(rows);
            m_model->endInsertGridRows();
        } else {
            m_model->beginRemoveGridRows(rows, old - 1);
            m_store->setRows(rows);
            m_model->endRemoveGridRows();
            clampPosition();
        }
    }
    syncViewFromState();
}

int FlexGrid::Cols() const
{
    return m_store->cols();
}

void FlexGrid::setCols(int cols)
{
    if (cols < 0)
        invalidValue();
    const int old = Cols();
    if (cols == old)
        return;
    {
        FromCode guard(m_fromCode);
        if (cols < FixedCols()) {
            plainRowSections(this, *m_store, FixedRows());
            m_model->beginReset();
            m_store->setCols(cols);
            m_model->setFixed(FixedRows(), cols);
            m_model->endReset();
            clampPosition();
            resetLayout();
        } else if (cols > old) {
            m_model->beginInsertGridCols(old, cols - 1);
            m_store->setCols(cols);
            m_model->endInsertGridCols();
            for (int c = old; c < cols; ++c)
                applyColumnGeometry(c);
        } else {
            m_model->beginRemoveGridCols(cols, old - 1);
            m_store->setCols(cols);
            m_model->endRemoveGridCols();
            clampPosition();
        }
    }
    syncViewFromState();
}

int FlexGrid::FixedRows() const
{
    return m_model->fixedRows();
}

void FlexGrid::setFixedRows(int rows)
{
    if (rows < 0 || rows > 1 || rows > Rows())
        invalidValue();
    if (rows == FixedRows())
        return;
    {
        FromCode guard(m_fromCode);
        plainRowSections(this, *m_store, FixedRows());
        m_model->beginReset();
        m_model->setFixed(rows, FixedCols());
        m_model->endReset();
        resetLayout();
    }
    syncViewFromState();
}

int FlexGrid::FixedCols() const
{
    return m_model->fixedCols();
}

void FlexGrid::setFixedCols(int cols)
{
    if (cols < 0 || cols > 1 || cols > Cols())
        invalidValue();
    if (cols == FixedCols())
        return;
    {
        FromCode guard(m_fromCode);
        plainRowSections(this, *m_store, FixedRows());
        m_model->beginReset();
        m_model->setFixed(FixedRows(), cols);
        m_model->endReset();
        resetLayout();
    }
    syncViewFromState();
}

// ---- Cells ----

QString FlexGrid::TextMatrix(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        outOfRange();
    return m_store->text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        outOfRange();
    m_store->setText(row, col, text);
    m_model->cellChanged(row, col);
}

int FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= Cols())
        outOfRange();
    const int w = m_store->colWidth(col);
    return w < 0 ? DefaultColWidth : w;
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols())
        outOfRange();
    m_store->setColWidth(col, twips); // -1 goes back to the default
    applyColumnGeometry(col);
}

int FlexGrid::ColAlignment(int col) const
{
    if (col < 0 || col >= Cols())
        outOfRange();
    const int a = m_store->colAlignment(col);
    return a < 0 ? GeneralAlignment : a;
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    if (col < 0 || col >= Cols())
        outOfRange();
    if (alignment < 0 || alignment > GeneralAlignment)
        invalidValue();
    m_store->setColAlignment(col, alignment);
    m_model->columnChanged(col);
}

int FlexGrid::RowHeight(int row) const
{
    if (row < 0 || row >= Rows())
        outOfRange();
    const int h = m_store->rowHeight(row);
    return h < 0 ? defaultRowHeight() : h;
}

void FlexGrid::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= Rows())
        outOfRange();
    m_store->setRowHeight(row, twips);
    applyRowGeometry(row);
}

// ---- Current cell and selection ----

void FlexGrid::setRow(int row)
{
    if (row < 0 || row >= Rows())
        invalidRow();
    m_row = m_rowSel = row;
    syncViewFromState();
}

void FlexGrid::setCol(int col)
{
    if (col < 0 || col >= Cols())
        invalidCol();
    m_col = m_colSel = col;
    syncViewFromState();
}

void FlexGrid::setRowSel(int row)
{
    if (row < 0 || row >= Rows())
        invalidRow();
    m_rowSel = row;
    syncViewFromState();
}

void FlexGrid::setColSel(int col)
{
    if (col < 0 || col >= Cols())
        invalidCol();
    m_colSel = col;
    syncViewFromState();
}

int FlexGrid::TopRow() const
{
    // The scroll range follows the rows only at the next layout; bring it up to date first.
    const_cast<FlexGrid*>(this)->updateGeometries();
    if (m_model->rowCount() == 0)
        return FixedRows();
    return logicalAtVisible(verticalHeader(), verticalScrollBar()->value()) + FixedRows();
}

void FlexGrid::setTopRow(int row)
{
    if (row < FixedRows() || row >= Rows())
        return;
    updateGeometries();
    // Past the last page the grid shows the last page.
    verticalScrollBar()->setValue(visibleBefore(verticalHeader(), row - FixedRows()));
}

void FlexGrid::showRow(int row)
{
    if (row < FixedRows() || row >= Rows())
        return;
    updateGeometries();
    const int section = row - FixedRows();
    if (isRowHidden(section))
        return;
    const int y = rowViewportPosition(section);
    const int height = viewport()->height();
    if (y >= 0 && y + rowHeight(section) <= height)
        return;
    if (y < 0) {
        setTopRow(row);
        return;
    }
    // Below the screen: the row becomes the last one shown whole.
    int top = section;
    for (int used = rowHeight(section); top > 0; --top) {
        if (isRowHidden(top - 1))
            continue;
        used += rowHeight(top - 1);
        if (used > height)
            break;
    }
    setTopRow(top + FixedRows());
}

int FlexGrid::LeftCol() const
{
    const_cast<FlexGrid*>(this)->updateGeometries();
    if (m_model->columnCount() == 0)
        return FixedCols();
    return logicalAtVisible(horizontalHeader(), horizontalScrollBar()->value()) + FixedCols();
}

void FlexGrid::setLeftCol(int col)
{
    if (col < FixedCols() || col >= Cols())
        return;
    updateGeometries();
    horizontalScrollBar()->setValue(visibleBefore(horizontalHeader(), col - FixedCols()));
}

// ---- Styling of the current cell ----

QColor FlexGrid::CellBackColor() const
{
    const CellStyle* s = m_store->style(m_row, m_col);
    if (s && s->back.isValid())
        return s->back;
    const bool fixed = m_row < FixedRows() || m_col < FixedCols();
    return palette().color(fixed ? QPalette::Button : QPalette::Base);
}

void FlexGrid::setCellBackColor(const QColor& color)
{
    if (m_row >= Rows() || m_col >= Cols())
        outOfRange();
    m_store->styleForWrite(m_row, m_col).back = color;
    m_model->cellChanged(m_row, m_col);
}

QColor FlexGrid::CellForeColor() const
{
    const CellStyle* s = m_store->style(m_row, m_col);
    if (s && s->fore.isValid())
        return s->fore;
    const bool fixed = m_row < FixedRows() || m_col < FixedCols();
    return palette().color(fixed ? QPalette::ButtonText : QPalette::Text);
}

void FlexGrid::setCellForeColor(const QColor& color)
{
    if (m_row >= Rows() || m_col >= Cols())
        outOfRange();
    m_store->styleForWrite(m_row, m_col).fore = color;
    m_model->cellChanged(m_row, m_col);
}

bool FlexGrid::CellFontBold() const
{
    const CellStyle* s = m_store->style(m_row, m_col);
    return s ? s->bold : font().bold();
}

void FlexGrid::setCellFontBold(bool bold)
{
    if (m_row >= Rows() || m_col >= Cols())
        outOfRange();
    m_store->styleForWrite(m_row, m_col).bold = bold;
    m_model->cellChanged(m_row, m_col);
}

int FlexGrid::CellAlignment() const
{
    const CellStyle* s = m_store->style(m_row, m_col);
    if (s && s->alignment >= 0)
        return s->alignment;
    return m_col < Cols() ? ColAlignment(m_col) : GeneralAlignment;
}

void FlexGrid::setCellAlignment(int alignment)
{
    if (m_row >= Rows() || m_col >= Cols())
        outOfRange();
    if (alignment < 0 || alignment > GeneralAlignment)
        invalidValue();
    m_store->styleForWrite(m_row, m_col).alignment = alignment;
    m_model->cellChanged(m_row, m_col);
}

// ---- Rows by text ----

void FlexGrid::AddItem(const QString& tabSeparated, int index)
{
    const int rows = Rows();
    if (index == -1)
        index = rows;
    if (index < 0 || index > rows)
        outOfRange();
    const QStringList cells = tabSeparated.split(QLatin1Char('\t'));
    {
        FromCode guard(m_fromCode);
        if (index < FixedRows()) {
            // A row above the fixed row becomes the new fixed row: the headers change wholesale.
            plainRowSections(this, *m_store, FixedRows());
            m_model->beginReset();
            m_store->insertRow(index, cells);
            m_model->endReset();
            resetLayout();
        } else {
            m_model->beginInsertGridRows(index, index);
            m_store->insertRow(index, cells);
            m_model->endInsertGridRows();
        }
    }
    // Row and RowSel keep their numbers; the view's current cell and selection moved with the rows.
    // Appending below them, the common case, leaves nothing to put back.
    if (index <= std::max(m_row, m_rowSel))
        syncViewFromState();
}

void FlexGrid::RemoveItem(int index)
{
    if (index < FixedRows() || index >= Rows())
        outOfRange();
    {
        FromCode guard(m_fromCode);
        m_model->beginRemoveGridRows(index, index);
        m_store->removeRow(index);
        m_model->endRemoveGridRows();
        clampPosition();
    }
    if (index <= std::max(m_row, m_rowSel) || m_row >= Rows() - 1)
        syncViewFromState();
}

void FlexGrid::Clear()
{
    m_store->clearTexts();
    m_model->allChanged();
}

void FlexGrid::setSort(int setting)
{
    if (setting < flexSortNone || setting > flexSortGenericDescending)
        invalidValue();
    if (setting == flexSortNone || !listEveryRow())
        return;
    int first = std::min(m_row, m_rowSel), last = std::max(m_row, m_rowSel);
    if (first == last) {
        first = FixedRows();
        last = Rows() - 1;
    }
    first = std::max(first, FixedRows());
    if (last <= first)
        return;
    const bool up = setting == flexSortGenericAscending;
    const auto sort = [&] {
        sortGridRows(*m_store, first, last, std::min(m_col, m_colSel), std::max(m_col, m_colSel), up);
    };
    {
        FromCode guard(m_fromCode);
        plainRowSections(this, *m_store, FixedRows());
        m_model->beginReset();
        if (last - first < SortAsideRows) {
            sort();
        } else {
            // The rows of a long listing sort aside while the windows paint; the grid itself, whose
            // cells are being moved, waits unpainted.
            setUpdatesEnabled(false);
            const auto painted = qScopeGuard([this] { setUpdatesEnabled(true); });
            WorkAside::run(sort);
        }
        m_model->endReset();
        resetLayout();
    }
    syncViewFromState();
}

// ---- The widget's own geometry ----

int FlexGrid::heightTwips() const
{
    return twips(height());
}

void FlexGrid::setHeightTwips(int twips)
{
    resize(width(), px(twips));
}

int FlexGrid::topTwips() const
{
    return twips(y());
}

// ---- Binding ----

void FlexGrid::beginData(const QStringList& fieldNames)
{
    // A fill that never ended.
    if (m_model->resetting())
        m_model->endReset();
    m_model->endAppend();
    plainRowSections(this, *m_store, FixedRows());
    m_model->beginReset();
    m_store->clearAll();
    m_store->resetColumns();
    m_store->setCols(int(fieldNames.size()) + 1);
    QStringList header;
    header.reserve(fieldNames.size() + 1);
    header << QString() << fieldNames;
    m_store->insertRow(0, header);
}

void FlexGrid::addRow(const Statement& row)
{
    // The row's cells are read in place, without a copy of each: only floating values need a text
    // made for them, in rooms kept from row to row.
    const size_t cells = size_t(m_store->cols());
    m_rowCells.assign(cells, QByteArrayView());
    m_cellRooms.resize(cells);
    for (size_t i = 1; i < cells; ++i)
        m_rowCells[i] = row.cellUtf8(int(i) - 1, m_cellRooms[i]);
    m_store->appendRowUtf8(m_rowCells);
}

void FlexGrid::endData()
{
    if (!m_model->resetting())
        return;
    {
        FromCode guard(m_fromCode);
        m_model->endReset();
        // With no record the header row stays current, so nothing that acts on the current row
        // finds a record to act on.
        m_row = m_rowSel = Rows() > 1 ? 1 : 0;
        m_col = m_colSel = Cols() > 1 ? 1 : 0;
        resetLayout();
        updateGeometries();
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
    }
    syncViewFromState();
    viewport()->update();
}

// Rows that follow a listing already shown come below every row: the current cell, the selection
// and the scroll position stay where they are.
void FlexGrid::beginMoreData()
{
    m_model->beginAppend();
}

void FlexGrid::endMoreData()
{
    FromCode guard(m_fromCode);
    m_model->endAppend();
}

// ---- The user's moves ----

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    emit KeyDown(event->key(), event->modifiers());

    CursorAction action;
    switch (event->key()) {
    case Qt::Key_Up:
        action = MoveUp;
        break;
    case Qt::Key_Down:
        action = MoveDown;
        break;
    case Qt::Key_Left:
        action = MoveLeft;
        break;
    case Qt::Key_Right:
        action = MoveRight;
        break;
    case Qt::Key_PageUp:
        action = MovePageUp;
        break;
    case Qt::Key_PageDown:
        action = MovePageDown;
        break;
    case Qt::Key_Home:
        action = MoveHome;
        break;
    case Qt::Key_End:
        action = MoveEnd;
        // Ctrl+End goes to the last row of the whole listing.
        if ((event->modifiers() & Qt::ControlModifier) && !listEveryRow()) {
            event->accept();
            return;
        }
        break;
    default:
        // Not ours: the window (and its default button) may want it.
        event->ignore();
        return;
    }
    event->accept();

    // Shift moves the far corner of the selection; otherwise the current cell moves and the
    // selection collapses onto it.
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const int fr = FixedRows(), fc = FixedCols();
    const int fromRow = extend ? m_rowSel : m_row;
    const int fromCol = extend ? m_colSel : m_col;
    QModelIndex to;
    {
        FromCode guard(m_fromCode);
        const QModelIndex from = m_model->index(fromRow - fr, fromCol - fc);
        selectionModel()->setCurrentIndex(from, QItemSelectionModel::NoUpdate);
        to = moveCursor(action, event->modifiers() & ~Qt::ShiftModifier);
    }
    if (!to.isValid()) {
        syncViewFromState();
        return;
    }
    const int oldRow = m_row, oldCol = m_col;
    if (extend) {
        m_rowSel = to.row() + fr;
        m_colSel = to.column() + fc;
    } else {
        m_row = m_rowSel = to.row() + fr;
        m_col = m_colSel = to.column() + fc;
    }
    syncViewFromState();
    scrollTo(to);
    if (m_row != oldRow || m_col != oldCol)
        emit EnterCell();
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    m_mouseRow = index.isValid() ? index.row() + FixedRows() : -1;
    m_mouseCol = index.isValid() ? index.column() + FixedCols() : -1;
    if (event->button() != Qt::LeftButton || !index.isValid())
        return;

    const int oldRow = m_row, oldCol = m_col;
    if (event->modifiers() & Qt::ShiftModifier) {
        m_rowSel = m_mouseRow;
        m_colSel = m_mouseCol;
    } else {
        m_row = m_rowSel = m_mouseRow;
        m_col = m_colSel = m_mouseCol;
    }
    // The view's drag state marks a press on a cell until the release, which makes it a click.
    setState(DragSelectingState);
    syncViewFromState();
    if (m_row != oldRow || m_col != oldCol)
        emit EnterCell();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex under = indexAt(pos);
    m_mouseRow = under.isValid() ? under.row() + FixedRows() : -1;
    m_mouseCol = under.isValid() ? under.column() + FixedCols() : -1;
    if (state() != DragSelectingState || !(event->buttons() & Qt::LeftButton))
        return;

    // Dragging extends the selection from the current cell, which stays where the press was.
    // Past the edge of the rows the nearest cell counts, and the grid scrolls towards it.
    const QRect area = viewport()->rect();
    const QPoint inside(std::clamp(pos.x(), area.left(), area.right()),
                        std::clamp(pos.y(), area.top(), area.bottom()));
    int row = rowAt(inside.y()), col = columnAt(inside.x());
    if (row < 0)
        row = m_model->rowCount() - 1;
    if (col < 0) {
        col = m_model->columnCount() - 1;
        while (col >= 0 && isColumnHidden(col))
            --col;
    }
    if (row < 0 || col < 0)
        return;
    const int rowSel = row + FixedRows(), colSel = col + FixedCols();
    if (rowSel == m_rowSel && colSel == m_colSel)
        return;
    m_rowSel = rowSel;
    m_colSel = colSel;
    syncViewFromState();
    scrollTo(m_model->index(row, col));
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    m_mouseRow = index.isValid() ? index.row() + FixedRows() : -1;
    m_mouseCol = index.isValid() ? index.column() + FixedCols() : -1;
    if (event->button() != Qt::LeftButton || state() != DragSelectingState)
        return;
    setState(NoState);
    emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    m_mouseRow = index.isValid() ? index.row() + FixedRows() : -1;
    m_mouseCol = index.isValid() ? index.column() + FixedCols() : -1;
    if (event->button() != Qt::LeftButton)
        return;
    // The press before it made the cell current; a double click that arrives alone does it here.
    if (index.isValid() && (m_mouseRow != m_row || m_mouseCol != m_col)) {
        m_row = m_rowSel = m_mouseRow;
        m_col = m_colSel = m_mouseCol;
        syncViewFromState();
        emit EnterCell();
    }
    emit DblClick();
}

void FlexGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Every default-height row follows the font; rows given a height keep it.
        verticalHeader()->setDefaultSectionSize(rowHeightPx(font()));
        resetLayout();
    }
}

void FlexGrid::horizontalScrollbarValueChanged(int value)
{
    const QScopedValueRollback columns(m_scrollingColumns, true);
    QTableView::horizontalScrollbarValueChanged(value);
}

void FlexGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // Scrolled to the last column, the columns end at the right-hand edge. The view aligns them so
    // only when it scrolls there: a grid scrolled there before it was laid out (a window's load)
    // would keep the offset of its first width, and a later refresh would move every column.
    QScrollBar* bar = horizontalScrollBar();
    if (horizontalScrollMode() == ScrollPerItem && bar->maximum() > 0 && bar->value() == bar->maximum()) {
        const int offset = horizontalHeader()->offset();
        horizontalHeader()->setOffsetToLastSection();
        if (horizontalHeader()->offset() != offset)
            viewport()->update();
    }
}

// ---- Keeping the view in step ----

void FlexGrid::syncViewFromState()
{
    if (m_model->resetting())
        return;
    FromCode guard(m_fromCode);
    const int fr = FixedRows(), fc = FixedCols();
    QItemSelectionModel* selection = selectionModel();

    // A fixed cell is never the view's current item: the headers are not items.
    const bool inData = m_row >= fr && m_col >= fc && m_row < Rows() && m_col < Cols();
    selection->setCurrentIndex(inData ? m_model->index(m_row - fr, m_col - fc) : QModelIndex(),
                               QItemSelectionModel::NoUpdate);

    const int top = std::max(std::min(m_row, m_rowSel), fr),
              bottom = std::min(std::max(m_row, m_rowSel), Rows() - 1);
    const int left = std::max(std::min(m_col, m_colSel), fc),
              right = std::min(std::max(m_col, m_colSel), Cols() - 1);
    if (top > bottom || left > right) {
        selection->clearSelection();
        return;
    }
    const QItemSelection range(m_model->index(top - fr, left - fc), m_model->index(bottom - fr, right - fc));
    if (selection->selection() != range)
        selection->select(range, QItemSelectionModel::ClearAndSelect);
}

void FlexGrid::onViewCurrentChanged(const QModelIndex&)
{
    // Something other than this class moved the view's current item (focus-in picks the first
    // cell, for one): the grid's own state holds.
    if (!m_fromCode && !m_model->resetting())
        syncViewFromState();
}

void FlexGrid::onViewSelectionChanged()
{
    if (!m_fromCode && !m_model->resetting())
        syncViewFromState();
}

void FlexGrid::applyColumnGeometry(int col)
{
    const int width = ColWidth(col);
    if (col < FixedCols()) {
        QHeaderView* header = verticalHeader();
        header->setVisible(width > 0);
        if (width > 0)
            header->setFixedWidth(px(width));
        return;
    }
    const int section = col - FixedCols();
    if (width == 0) {
        setColumnHidden(section, true);
        return;
    }
    setColumnHidden(section, false);
    horizontalHeader()->resizeSection(section, px(width));
}

void FlexGrid::applyRowGeometry(int row)
{
    const int height = RowHeight(row);
    if (row < FixedRows()) {
        QHeaderView* header = horizontalHeader();
        header->setVisible(height > 0);
        if (height > 0)
            header->setFixedHeight(px(height));
        return;
    }
    const int section = row - FixedRows();
    if (height == 0) {
        setRowHidden(section, true);
        return;
    }
    setRowHidden(section, false);
    verticalHeader()->resizeSection(section, px(height));
}

void FlexGrid::resetLayout()
{
    // The headers show only what is fixed.
    if (FixedRows() == 0)
        horizontalHeader()->hide();
    if (FixedCols() == 0)
        verticalHeader()->hide();
    for (int c = 0; c < Cols(); ++c)
        applyColumnGeometry(c);
    // After a model reset every section has the default size; only rows with a height of their own
    // (and the header row) need it again.
    const int rows = Rows();
    for (int r = 0; r < rows; ++r) {
        if (r < FixedRows() || m_store->rowHeight(r) >= 0)
            applyRowGeometry(r);
    }
}

void FlexGrid::clampPosition()
{
    const int lastRow = std::max(0, Rows() - 1), lastCol = std::max(0, Cols() - 1);
    m_row = std::min(m_row, lastRow);
    m_rowSel = std::min(m_rowSel, lastRow);
    m_col = std::min(m_col, lastCol);
    m_colSel = std::min(m_colSel, lastCol);
}

int FlexGrid::defaultRowHeight() const
{
    return twips(verticalHeader()->defaultSectionSize());
}

} // namespace platform
