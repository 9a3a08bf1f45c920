// Sorting a grid's rows by the cells of some of its columns.
#include "GridSort.h"

#include "GridStore.h"
#include "SqlFunctions.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace platform
{

namespace
{

// What a cell sorts by: a number by its value; a text, after every number, by its place among the
// column's texts in the Arabic collation.
struct SortKey {
    bool isText = false;
    double order = 0;
};

// The keys of rows [first, last] in one column. Each distinct text is ranked once, so a column of a
// few names over many rows costs few collator comparisons.
std::vector<SortKey> sortKeys(const GridStore& store, int col, int first, int last)
{
    std::vector<SortKey> keys(size_t(last - first + 1));
    QHash<QString, int> textIndex;
    std::vector<QString> texts;
    for (int r = first; r <= last; ++r) {
        const QString text = store.text(r, col);
        bool isNumber = false;
        const double value = text.toDouble(&isNumber);
        SortKey& key = keys[size_t(r - first)];
        if (isNumber && std::isfinite(value)) {
            key.order = value;
            continue;
        }
        auto known = textIndex.constFind(text);
        if (known == textIndex.constEnd()) {
            known = textIndex.insert(text, int(texts.size()));
            texts.push_back(text);
        }
        key = SortKey{true, double(*known)};
    }
    std::vector<int> collated(texts.size());
    std::iota(collated.begin(), collated.end(), 0);
    std::sort(collated.begin(), collated.end(),
              [&](int a, int b) { return arabicCompare(texts[size_t(a)], texts[size_t(b)]) < 0; });
    // Texts the collation holds equal ("Tea", "tea") share a rank, so the next key orders them.
    std::vector<int> rank(texts.size());
    for (size_t i = 0; i < collated.size(); ++i) {
        const bool same =
            i > 0 && arabicCompare(texts[size_t(collated[i - 1])], texts[size_t(collated[i])]) == 0;
        rank[size_t(collated[i])] = same ? rank[size_t(collated[i - 1])] : int(i);
    }
    for (SortKey& key : keys) {
        if (key.isText)
            key.order = rank[size_t(key.order)];
    }
    return keys;
}

bool before(const std::vector<std::vector<SortKey>>& columns, size_t a, size_t b)
{
    for (const std::vector<SortKey>& keys : columns) {
        const SortKey& x = keys[a];
        const SortKey& y = keys[b];
        if (x.isText != y.isText)
            return !x.isText;
        if (x.order != y.order)
            return x.order < y.order;
    }
    return false;
}

} // namespace

void sortGridRows(GridStore& store, int first, int last, int firstCol, int lastCol, bool ascending)
{
    std::vector<std::vector<SortKey>> columns;
    for (int c = firstCol; c <= lastCol; ++c)
        columns.push_back(sortKeys(store, c, first, last));
    store.sortRows(first, last, [&](int a, int b) {
        const size_t x = size_t(a - first), y = size_t(b - first);
        return ascending ? before(columns, x, y) : before(columns, y, x);
    });
}

} // namespace platform
