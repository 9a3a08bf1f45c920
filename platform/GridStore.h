#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace platform
{

// Styling of one cell; an invalid colour or alignment -1 means the grid's default.
struct CellStyle {
    QColor back;
    QColor fore;
    bool bold = false;
    int alignment = -1;
};

// The cells of a grid, kept compactly: one UTF-8 byte string per row with the cells separated by a
// unit separator, and styles and heights only for the rows that have them. A million rows of a
// dozen short cells take a little over a hundred megabytes.
class GridStore
{
public:
    GridStore();
    ~GridStore();

    int rows() const { return int(m_rows.size()); }
    int cols() const { return m_cols; }
    void setRows(int rows); // new rows are empty
    void setCols(int cols); // cells beyond the new count are dropped

    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    // Inserts a row with the given cells (missing ones empty, extra ones dropped).
    void insertRow(int index, const QStringList& cells);
    // Appends a row from cells already in UTF-8 (the fast path of a bound refresh).
    void appendRowUtf8(const std::vector<QByteArrayView>& cells);
    void removeRow(int index);
    void clearTexts();
    void clearAll(); // no rows, no styles

    const CellStyle* style(int row, int col) const; // nullptr: default style
    CellStyle& styleForWrite(int row, int col);
    void clearStyles();

    int rowHeight(int row) const; // -1: the grid's default
    void setRowHeight(int row, int twips);

    int colWidth(int col) const; // -1: the grid's default
    void setColWidth(int col, int twips);
    int colAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    void resetColumns(); // default widths and alignments

    // Reorders rows [first, last] stably by the given order on their indexes before the sort.
    void sortRows(int first, int last, const std::function<bool(int a, int b)>& less);

    size_t approximateBytes() const;

private:
    struct RowExtra;
    struct Row {
        QByteArray cells;
        std::unique_ptr<RowExtra> extra;
    };
    std::vector<Row> m_rows;
    int m_cols = 0;
    std::vector<int> m_colWidths;
    std::vector<int> m_colAlignments;
};

} // namespace platform
