/*
 * Keeps a grid's cells as one UTF-8 byte string per row, the cells joined by Sep and trailing
 * empty cells never stored, and reads or replaces one cell by scanning that string for separators.
 * A row's height and styles live in a RowExtra that exists only while the row has one of them; the
 * paths that clear a height or styles free it once it holds neither. Column widths and alignments
 * sit in vectors that grow only as far as the highest column set, with -1 standing for the grid's
 * default. Rows start empty, arrive from QStrings or ready UTF-8 views, and are reordered by
 * sortRows, while approximateBytes estimates the heap this layout costs.
 */
#include "GridStore.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace platform
{

// Height and styles of a row that has either; most rows have none and carry no allocation.
struct GridStore::RowExtra {
    // -1 is the grid's default height, which rowHeight passes on unchanged.
    int height = -1;
    std::vector<CellStyle> styles; // by column; may be shorter than the row
    bool empty() const { return height < 0 && styles.empty(); }
};

namespace
{

constexpr char Sep = '\x1f';

bool isDefault(const CellStyle& s)
{
    // Entries that styleForWrite created but nobody set stay default, so style() reports them as
    // nullptr.
    return !s.back.isValid() && !s.fore.isValid() && !s.bold && s.alignment < 0;
}

// A separator or a tab inside a cell would break the row apart (tabs split AddItem lines).
void blankSeparators(char* p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == Sep || p[i] == '\t')
            p[i] = ' ';
    }
}

// Where field `col` lies in a row's bytes; false when the row stores fewer fields (the rest are
// empty: trailing empty cells are never stored).
bool findField(const QByteArray& row, int col, qsizetype& begin, qsizetype& end)
{
    // A row "a<Sep>bc" asked for col 1: the first memchr finds Sep at 1, so b = 2; no later Sep,
    // so end = 3 and the field is "bc". Asked for col 2, the loop finds no second Sep and returns
    // false.
    const qsizetype n = row.size();
    // An empty row stores exactly one field, an empty col 0 at 0..0.
    if (n == 0) {
        begin = end = 0;
        return col == 0;
    }
    const char* p = row.constData();
    qsizetype b = 0;
    for (int i = 0; i < col; ++i) {
        const void* s = std::memchr(p + b, Sep, size_t(n - b));
        if (!s)
            return false;
        b = static_cast<const char*>(s) - p + 1;
    }
    const void* s = std::memchr(p + b, Sep, size_t(n - b));
    begin = b;
    end = s ? static_cast<const char*>(s) - p : n;
    return true;
}

qsizetype trimmedLength(const char* p, qsizetype n)
{
    // Dropping trailing separators is what keeps trailing empty cells unstored: "a<Sep><Sep>"
    // gives length 1.
    while (n > 0 && p[n - 1] == Sep)
        --n;
    return n;
}

// An exactly sized copy (a QByteArray grown in place keeps spare capacity, a million times over).
QByteArray exactCopy(const char* p, qsizetype n)
{
    n = trimmedLength(p, n);
    return n == 0 ? QByteArray() : QByteArray(p, n);
}

// Joins cells into a row's bytes in one allocation, dropping trailing empty cells.
template <typename CellAt> QByteArray joinCells(int count, CellAt cellAt)
{
    int last = count - 1;
    while (last >= 0 && cellAt(last).isEmpty())
        --last;
    // All cells empty: a null array, so the row costs no allocation.
    if (last < 0)
        return QByteArray();
    // Starts at last, the number of separators between last + 1 cells; for "ab", "", "c" the total
    // is 2 + 2 + 0 + 1 = 5.
    qsizetype total = last;
    for (int i = 0; i <= last; ++i)
        total += cellAt(i).size();
    QByteArray row(total, Qt::Uninitialized);
    char* out = row.data();
    for (int i = 0; i <= last; ++i) {
        if (i > 0)
            *out++ = Sep;
        const QByteArrayView cell = cellAt(i);
        if (cell.isEmpty())
            continue; // an empty cell's data may be a null pointer, which memcpy must not get
        std::memcpy(out, cell.data(), size_t(cell.size()));
        // Blanked in the copy, since the views may point at bytes the caller owns.
        blankSeparators(out, cell.size());
        out += cell.size();
    }
    return row;
}

// What one heap block costs: glibc rounds up to 16 bytes with 8 bytes of its own, 32 at least.
size_t heapBlock(size_t bytes)
{
    // 20 bytes cost (20 + 23) & ~15 = 32; 100 bytes cost 123 & ~15 = 112.
    return std::max<size_t>(32, (bytes + 8 + 15) & ~size_t(15));
}

} // namespace

GridStore::GridStore() = default;
GridStore::~GridStore() = default;

void GridStore::setRows(int rows)
{
    // Shrinking drops rows from the end together with their extras; new rows have no cells and no
    // extra.
    m_rows.resize(size_t(std::max(0, rows)));
}

void GridStore::setCols(int cols)
{
    cols = std::max(0, cols);
    // Growing needs no change, since missing fields already read empty. Shrinking cuts each row
    // just before the separator that opens field `cols`; a row with fewer fields fails findField
    // and stays as it is.
    if (cols < m_cols) {
        for (Row& row : m_rows) {
            qsizetype b, e;
            if (cols == 0)
                row.cells = QByteArray();
            else if (findField(row.cells, cols, b, e))
                row.cells = exactCopy(row.cells.constData(), b - 1);
            // Styles past the new count go too, and the extra is freed when nothing is left in it.
            if (row.extra && row.extra->styles.size() > size_t(cols)) {
                row.extra->styles.resize(size_t(cols));
                if (row.extra->empty())
                    row.extra.reset();
            }
        }
        if (m_colWidths.size() > size_t(cols))
            m_colWidths.resize(size_t(cols));
        if (m_colAlignments.size() > size_t(cols))
            m_colAlignments.resize(size_t(cols));
    }
    m_cols = cols;
}

QString GridStore::text(int row, int col) const
{
    // Out-of-range reads give an empty string, the same as a stored empty cell.
    if (row < 0 || row >= rows() || col < 0 || col >= m_cols)
        return QString();
    const QByteArray& cells = m_rows[size_t(row)].cells;
    qsizetype b, e;
    if (!findField(cells, col, b, e) || b == e)
        return QString();
    return QString::fromUtf8(cells.constData() + b, e - b);
}

void GridStore::setText(int row, int col, const QString& text)
{
    if (row < 0 || row >= rows() || col < 0 || col >= m_cols)
        return;
    QByteArray& cells = m_rows[size_t(row)].cells;
    QByteArray cell = text.toUtf8();
    blankSeparators(cell.data(), cell.size());

    const char* p = cells.constData();
    const qsizetype n = cells.size();
    qsizetype b, e;
    qsizetype pad = 0; // separators to add when the row stores fewer fields than col + 1
    // The field is not stored: an empty text needs nothing; otherwise the text goes at the end
    // after pad separators. Row "a" (one field) and col 3: pad = 3 - 1 + 1 = 3, giving fields "a",
    // "", "", text.
    if (!findField(cells, col, b, e)) {
        if (cell.isEmpty())
            return;
        const qsizetype fields = std::count(p, p + n, Sep) + 1;
        pad = col - fields + 1;
        b = e = n;
    }
    // Same bytes already there: no reallocation.
    if (e - b == cell.size() && std::memcmp(p + b, cell.constData(), size_t(cell.size())) == 0)
        return;

    // The new row is built in one allocation: prefix, padding, the cell, then the rest of the old
    // row.
    qsizetype total = b + pad + cell.size() + (n - e);
    QByteArray out(total, Qt::Uninitialized);
    char* o = out.data();
    std::memcpy(o, p, size_t(b));
    std::memset(o + b, Sep, size_t(pad));
    std::memcpy(o + b + pad, cell.constData(), size_t(cell.size()));
    std::memcpy(o + b + pad + cell.size(), p + e, size_t(n - e));
    // Clearing the last stored field leaves a trailing separator ("a<Sep>b" with col 1 emptied
    // gives "a<Sep>"), so the row is copied again without it.
    if (trimmedLength(o, total) != total)
        out = exactCopy(o, total);
    cells = std::move(out);
}

void GridStore::insertRow(int index, const QStringList& cells)
{
    // Out-of-range indexes insert at the nearer end.
    index = std::clamp(index, 0, rows());
    std::vector<QByteArray> utf8;
    // Cells past m_cols are dropped; the converted bytes are kept in utf8 because joinCells reads
    // each cell more than once.
    const int count = std::min(int(cells.size()), m_cols);
    utf8.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        utf8.push_back(cells[i].toUtf8());
    Row row;
    row.cells = joinCells(count, [&](int i) { return QByteArrayView(utf8[size_t(i)]); });
    m_rows.insert(m_rows.begin() + index, std::move(row));
}

void GridStore::appendRowUtf8(const std::vector<QByteArrayView>& cells)
{
    // The views are copied by joinCells, so they need stay valid only during the call.
    const int count = std::min(int(cells.size()), m_cols);
    Row row;
    row.cells = joinCells(count, [&](int i) { return cells[size_t(i)]; });
    m_rows.push_back(std::move(row));
}

void GridStore::removeRow(int index)
{
    if (index >= 0 && index < rows())
        m_rows.erase(m_rows.begin() + index);
}

void GridStore::clearTexts()
{
    // Styles and heights stay.
    for (Row& row : m_rows)
        row.cells = QByteArray();
}

void GridStore::clearAll()
{
    // Swapping with an empty vector frees the capacity as well, which clear would keep; the column
    // count, widths and alignments stay.
    std::vector<Row>().swap(m_rows);
}

const CellStyle* GridStore::style(int row, int col) const
{
    // col is not checked against the column count: any column past the row's styles reads as
    // default.
    if (row < 0 || row >= rows() || col < 0)
        return nullptr;
    const RowExtra* extra = m_rows[size_t(row)].extra.get();
    if (!extra || size_t(col) >= extra->styles.size())
        return nullptr;
    const CellStyle& s = extra->styles[size_t(col)];
    return isDefault(s) ? nullptr : &s;
}

CellStyle& GridStore::styleForWrite(int row, int col)
{
    // Creates the extra and grows the styles to col + 1 default entries as needed; the reference
    // stays valid only until this row's styles are resized.
    Q_ASSERT(row >= 0 && row < rows() && col >= 0 && col < m_cols);
    std::unique_ptr<RowExtra>& extra = m_rows[size_t(row)].extra;
    if (!extra)
        extra = std::make_unique<RowExtra>();
    if (extra->styles.size() <= size_t(col))
        extra->styles.resize(size_t(col) + 1);
    return extra->styles[size_t(col)];
}

void GridStore::clearStyles()
{
    for (Row& row : m_rows) {
        if (!row.extra)
            continue;
        // Swapped to free the capacity; the row's height stays, and the extra goes only if it had
        // none.
        std::vector<CellStyle>().swap(row.extra->styles);
        if (row.extra->empty())
            row.extra.reset();
    }
}

int GridStore::rowHeight(int row) const
{
    if (row < 0 || row >= rows())
        return -1;
    const RowExtra* extra = m_rows[size_t(row)].extra.get();
    return extra ? extra->height : -1;
}

void GridStore::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= rows())
        return;
    std::unique_ptr<RowExtra>& extra = m_rows[size_t(row)].extra;
    // A negative height restores the default and frees the extra when no styles remain.
    if (twips < 0) {
        if (extra) {
            extra->height = -1;
            if (extra->empty())
                extra.reset();
        }
        return;
    }
    if (!extra)
        extra = std::make_unique<RowExtra>();
    extra->height = twips;
}

int GridStore::colWidth(int col) const
{
    return col >= 0 && size_t(col) < m_colWidths.size() ? m_colWidths[size_t(col)] : -1;
}

void GridStore::setColWidth(int col, int twips)
{
    if (col < 0 || col >= m_cols)
        return;
    if (m_colWidths.size() <= size_t(col))
        m_colWidths.resize(size_t(col) + 1, -1);
    // Widths below -1 become -1, the default.
    m_colWidths[size_t(col)] = std::max(-1, twips);
}

int GridStore::colAlignment(int col) const
{
    return col >= 0 && size_t(col) < m_colAlignments.size() ? m_colAlignments[size_t(col)] : -1;
}

void GridStore::setColAlignment(int col, int alignment)
{
    if (col < 0 || col >= m_cols)
        return;
    if (m_colAlignments.size() <= size_t(col))
        m_colAlignments.resize(size_t(col) + 1, -1);
    // The alignment is stored as given, unchecked.
    m_colAlignments[size_t(col)] = alignment;
}

void GridStore::resetColumns()
{
    m_colWidths.clear();
    m_colAlignments.clear();
}

void GridStore::sortRows(int first, int last, const std::function<bool(int a, int b)>& less)
{
    // The range is cut to the existing rows; fewer than two rows leave nothing to sort.
    first = std::max(first, 0);
    last = std::min(last, rows() - 1);
    if (last - first < 1)
        return;
    std::vector<int> order(size_t(last - first + 1));
    std::iota(order.begin(), order.end(), first);
    // The comparison reads the rows by their indexes before the sort, so they move only afterwards.
    std::stable_sort(order.begin(), order.end(), less);
    // Each row is moved out in its new order and then back into the range, so its extra moves with
    // it.
    std::vector<Row> sorted;
    sorted.reserve(order.size());
    for (int index : order)
        sorted.push_back(std::move(m_rows[size_t(index)]));
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + first);
}

size_t GridStore::approximateBytes() const
{
    // Qt keeps a 16-byte header and a terminating zero in front of and behind a byte array's data.
    constexpr size_t ArrayHeader = 16;
    // Counts capacity rather than size, since that is what the heap holds: a row with a 10-byte
    // capacity costs heapBlock(16 + 10 + 1) = (27 + 23) & ~15 = 48 bytes.
    size_t bytes = sizeof(*this) + m_rows.capacity() * sizeof(Row);
    for (const Row& row : m_rows) {
        if (row.cells.capacity() > 0)
            bytes += heapBlock(ArrayHeader + size_t(row.cells.capacity()) + 1);
        if (row.extra) {
            bytes += heapBlock(sizeof(RowExtra));
            if (row.extra->styles.capacity() > 0)
                bytes += heapBlock(row.extra->styles.capacity() * sizeof(CellStyle));
        }
    }
    // The two column vectors are counted without the heap's block overhead.
    bytes += (m_colWidths.capacity() + m_colAlignments.capacity()) * sizeof(int);
    return bytes;
}

} // namespace platform
