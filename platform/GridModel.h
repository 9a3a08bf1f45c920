#pragma once

#include <QAbstractTableModel>
#include <functional>

class QWidget;

namespace platform
{

class GridStore;

// The grid's cells as a table model. The fixed rows and columns are not items: the fixed row is the
// horizontal header and the fixed column the vertical one, so model row = grid row - fixed rows and
// model column = grid column - fixed columns. The grid changes the store itself and tells the model
// through the notifications below, which wrap the protected begin/end calls.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    GridModel(const GridStore& store, const QWidget* view, QObject* parent = nullptr);

    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setFixed(int rows, int cols); // only between beginReset and endReset

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Rows still to come from the grid's listing: a view that shows its last row asks for more.
    void setMoreRows(std::function<bool()> more, std::function<void()> fetch);
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Qt alignment of a grid alignment code (9, general: numbers right, everything else left).
    static Qt::Alignment alignmentFor(int code, const QString& text);

    void beginReset();
    void endReset();
    bool resetting() const { return m_resetting; }
    // Rows appended to the store between beginAppend and endAppend stay out of the views' sight
    // until endAppend announces them all at once (a slice of a listing).
    void beginAppend();
    void endAppend();
    bool appending() const { return m_appendFrom >= 0; }
    // Grid rows and columns [first, last]; none of them may be fixed.
    void beginInsertGridRows(int first, int last);
    void endInsertGridRows();
    void beginRemoveGridRows(int first, int last);
    void endRemoveGridRows();
    void beginInsertGridCols(int first, int last);
    void endInsertGridCols();
    void beginRemoveGridCols(int first, int last);
    void endRemoveGridCols();
    // A cell's text or style changed (grid coordinates; fixed cells update the headers).
    void cellChanged(int row, int col);
    void columnChanged(int col);
    void allChanged();

private:
    QVariant cellData(int row, int col, int role) const;

    const GridStore& m_store;
    const QWidget* m_view;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    bool m_resetting = false;
    // While appending: the model rows the views know of.
    int m_appendFrom = -1;
    std::function<bool()> m_more;
    std::function<void()> m_fetch;
};

} // namespace platform
