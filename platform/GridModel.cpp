/*
 * Presents a GridStore as a Qt table model in which the fixed row and column become header data,
 * so model row r is store row r plus the fixed-row count. A whole-grid change goes between
 * beginReset and endReset; setFixed is only allowed inside them, and meanwhile data, headers and
 * fetching report nothing. A slice of rows goes between beginAppend and endAppend, which hold
 * rowCount at its old value and then announce the new rows in one insert. The other begin/end
 * pairs turn grid indices into model indices for inserts and removals, and the change methods turn
 * store edits into dataChanged or headerDataChanged.
 */
#include "GridModel.h"

#include "GridStore.h"

#include <QBrush>
#include <QFont>
#include <QWidget>

namespace platform
{

GridModel::GridModel(const GridStore& store, const QWidget* view, QObject* parent)
    : QAbstractTableModel(parent), m_store(store), m_view(view)
{
}

void GridModel::setFixed(int rows, int cols)
{
    // Changing the fixed counts shifts every index, so views may only learn of it through a reset.
    Q_ASSERT(m_resetting);
    m_fixedRows = rows;
    m_fixedCols = cols;
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // During an append the views still see the pre-slice count until endAppend announces the rest.
    return appending() ? m_appendFrom : std::max(0, m_store.rows() - m_fixedRows);
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(0, m_store.cols() - m_fixedCols);
}

Qt::Alignment GridModel::alignmentFor(int code, const QString& text)
{
    // Code 9 and other out-of-range codes are general: a text that parses as a number goes right,
    // anything else left, e.g. "12.5" right, "abc" left.
    if (code < 0 || code > 8) {
        bool number = false;
        text.toDouble(&number);
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    static constexpr Qt::AlignmentFlag horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::AlignmentFlag vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // Example: code 7 gives horizontal[2] and vertical[1], right and vertically centred, which is
    // flexAlignRightCenter.
    return horizontal[code / 3] | vertical[code % 3];
}

QVariant GridModel::cellData(int row, int col, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return m_store.text(row, col);
    case Qt::TextAlignmentRole: {
        const CellStyle* s = m_store.style(row, col);
        // A cell's own alignment of 0 or more overrides the column's; the text is only read when
        // the code is general.
        const int code = s && s->alignment >= 0 ? s->alignment : m_store.colAlignment(col);
        return QVariant::fromValue(
            alignmentFor(code, code >= 0 && code <= 8 ? QString() : m_store.text(row, col)));
    }
    case Qt::BackgroundRole: {
        const CellStyle* s = m_store.style(row, col);
        return s && s->back.isValid() ? QVariant(QBrush(s->back)) : QVariant();
    }
    case Qt::ForegroundRole: {
        const CellStyle* s = m_store.style(row, col);
        return s && s->fore.isValid() ? QVariant(QBrush(s->fore)) : QVariant();
    }
    case Qt::FontRole: {
        const CellStyle* s = m_store.style(row, col);
        if (!s || !s->bold)
            return QVariant();
        // Starting from the view's font keeps the face and size of the other cells and changes
        // only the weight.
        QFont font = m_view->font();
        font.setBold(true);
        return font;
    }
    default:
        return QVariant();
    }
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // While the grid changes every row (a sort aside), nothing reads the cells.
    if (!index.isValid() || m_resetting)
        return QVariant();
    return cellData(index.row() + m_fixedRows, index.column() + m_fixedCols, role);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The header shows the fixed row (or column) as it is, blank when there is none; its
    // background stays the header's own grey.
    if (role == Qt::BackgroundRole || m_resetting)
        return QVariant();
    if (orientation == Qt::Horizontal) {
        if (m_fixedRows == 0)
            return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
        // Horizontal section s shows store cell (0, s + fixed columns); vertical sections show (s
        // + fixed rows, 0).
        return cellData(0, section + m_fixedCols, role);
    }
    if (m_fixedCols == 0)
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    return cellData(section + m_fixedRows, 0, role);
}

void GridModel::setMoreRows(std::function<bool()> more, std::function<void()> fetch)
{
    m_more = std::move(more);
    m_fetch = std::move(fetch);
}

bool GridModel::canFetchMore(const QModelIndex& parent) const
{
    // No new slice is requested during a reset or while one is still being appended.
    return !parent.isValid() && !m_resetting && !appending() && m_more && m_more();
}

void GridModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        m_fetch();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void GridModel::beginReset()
{
    beginResetModel();
    m_resetting = true;
}

void GridModel::endReset()
{
    m_resetting = false;
    endResetModel();
}

void GridModel::beginAppend()
{
    // Taken before any row of the slice reaches the store, so rowCount keeps reporting it.
    m_appendFrom = rowCount();
}

void GridModel::endAppend()
{
    if (!appending())
        return;
    const int rows = std::max(0, m_store.rows() - m_fixedRows);
    // The slice brought no rows, so the append ends with nothing announced.
    if (rows <= m_appendFrom) {
        m_appendFrom = -1;
        return;
    }
    // The views hear of the rows while they still count the old ones, and count them all after.
    beginInsertRows(QModelIndex(), m_appendFrom, rows - 1);
    m_appendFrom = -1;
    endInsertRows();
}

void GridModel::beginInsertGridRows(int first, int last)
{
    // Grid indices include the fixed row: with one fixed row, grid row 5 is model row 4, so first
    // must lie below the fixed rows.
    beginInsertRows(QModelIndex(), first - m_fixedRows, last - m_fixedRows);
}

void GridModel::endInsertGridRows()
{
    endInsertRows();
}

void GridModel::beginRemoveGridRows(int first, int last)
{
    beginRemoveRows(QModelIndex(), first - m_fixedRows, last - m_fixedRows);
}

void GridModel::endRemoveGridRows()
{
    endRemoveRows();
}

void GridModel::beginInsertGridCols(int first, int last)
{
    beginInsertColumns(QModelIndex(), first - m_fixedCols, last - m_fixedCols);
}

void GridModel::endInsertGridCols()
{
    endInsertColumns();
}

void GridModel::beginRemoveGridCols(int first, int last)
{
    beginRemoveColumns(QModelIndex(), first - m_fixedCols, last - m_fixedCols);
}

void GridModel::endRemoveGridCols()
{
    endRemoveColumns();
}

void GridModel::cellChanged(int row, int col)
{
    // endResetModel refreshes everything, so single-cell notices are pointless here.
    if (m_resetting)
        return;
    const bool fixedRow = row < m_fixedRows;
    const bool fixedCol = col < m_fixedCols;
    // The corner cell, fixed in both directions, is shown nowhere, so its change emits nothing.
    if (fixedRow && !fixedCol)
        emit headerDataChanged(Qt::Horizontal, col - m_fixedCols, col - m_fixedCols);
    else if (fixedCol && !fixedRow)
        emit headerDataChanged(Qt::Vertical, row - m_fixedRows, row - m_fixedRows);
    else if (!fixedRow && !fixedCol) {
        const QModelIndex i = index(row - m_fixedRows, col - m_fixedCols);
        emit dataChanged(i, i);
    }
}

void GridModel::columnChanged(int col)
{
    if (m_resetting)
        return;
    const int rows = rowCount();
    // A fixed-column change touches every vertical header section.
    if (col < m_fixedCols) {
        if (rows > 0)
            emit headerDataChanged(Qt::Vertical, 0, rows - 1);
        return;
    }
    const int section = col - m_fixedCols;
    if (m_fixedRows > 0)
        emit headerDataChanged(Qt::Horizontal, section, section);
    if (rows > 0)
        emit dataChanged(index(0, section), index(rows - 1, section));
}

void GridModel::allChanged()
{
    if (m_resetting)
        return;
    // Refreshes every cell and both headers without a reset, so the views keep their rows and
    // columns.
    const int rows = rowCount(), cols = columnCount();
    if (rows > 0 && cols > 0)
        emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
    if (cols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
    if (rows > 0)
        emit headerDataChanged(Qt::Vertical, 0, rows - 1);
}

} // namespace platform
