/*
 * Sorts the IDs of a listing's rows by their keys in the engine's order. add interns each row's
 * value of each key among that key's distinct values and records its index; ranks compares a key's
 * distinct values once and gives each one a rank; sorted then sorts the rows by those integer
 * ranks, ties by ID. Values are interned by their class: one index for Null, numbers by double,
 * texts by their UTF-8 bytes, the rest by byte array. Every row must be added before sorted is
 * called, and sorted leaves the stored state unchanged.
 */
#include "KeyOrder.h"

#include "SqlFunctions.h"

#include <algorithm>
#include <numeric>

namespace platform
{

namespace
{

int compareTexts(const QString& a, const QString& b, KeyOrder::Collation collation)
{
    switch (collation) {
    case KeyOrder::Collation::Arabic:
        return arabicCompare(a, b);
    case KeyOrder::Collation::NoCase:
        return nocaseCompare(a, b);
    case KeyOrder::Collation::Binary:
        break;
    }
    // The engine compares the bytes of the UTF-8 text.
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    // QByteArray compares bytewise, so this is the order of the UTF-8 bytes.
    return x < y ? -1 : x == y ? 0 : 1;
}

int compareValues(const QVariant& a, const QVariant& b, KeyOrder::Collation collation)
{
    const int ca = engineOrderClass(a), cb = engineOrderClass(b);
    // Different classes decide at once: Null before a number, a number before a text, a text
    // before a blob.
    if (ca != cb)
        return ca < cb ? -1 : 1;
    switch (ca) {
    case 1: {
        // Integers and doubles both compare as doubles, so 2 and 2.0 are equal.
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case 2:
        return compareTexts(a.toString(), b.toString(), collation);
    case 3: {
        const QByteArray x = a.toByteArray(), y = b.toByteArray();
        return x < y ? -1 : x == y ? 0 : 1;
    }
    // Two Nulls are equal.
    default:
        return 0;
    }
}

// The index kept for the value, or `next` when it is new.
template <class Value> int& indexIn(QHash<Value, int>& hash, const Value& value, int next)
{
    // Returns a reference so the caller can tell a new value by finding `next` in it.
    auto it = hash.find(value);
    if (it == hash.end())
        it = hash.insert(value, next);
    return it.value();
}

} // namespace

int engineOrderClass(const QVariant& value)
{
    if (value.isNull())
        return 0;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Double:
        return 1;
    case QMetaType::QString:
        return 2;
    default:
        return 3;
    }
}

KeyOrder::KeyOrder(QList<Key> keys) : m_keys(std::move(keys)), m_values(size_t(m_keys.size())) {}

int KeyOrder::Values::indexOf(const QVariant& value)
{
    const int next = int(distinct.size());
    int* at = nullptr;
    switch (engineOrderClass(value)) {
    case 0:
        // Null gets one index, taken the first time a Null is met.
        if (null < 0) {
            null = next;
            distinct << value;
        }
        return null;
    case 1:
        at = &indexIn(numbers, value.toDouble(), next);
        break;
    case 2:
        return indexOfText(value.toString().toUtf8());
    default:
        at = &indexIn(blobs, value.toByteArray(), next);
        break;
    }
    // Only a new value is appended, so each value's index is its position in distinct.
    if (*at == next)
        distinct << value;
    return *at;
}

// A text is looked up by the engine's own bytes: only a new one is copied and made a QString.
int KeyOrder::Values::indexOfText(QByteArrayView utf8)
{
    // fromRawData wraps the bytes without copying them just for the lookup.
    const auto known = texts.constFind(QByteArray::fromRawData(utf8.data(), utf8.size()));
    if (known != texts.constEnd())
        return *known;
    const int next = int(distinct.size());
    texts.insert(utf8.toByteArray(), next);
    distinct << QString::fromUtf8(utf8);
    return next;
}

void KeyOrder::add(const Statement& row, int first)
{
    for (qsizetype k = 0; k < m_keys.size(); ++k) {
        const int column = first + int(k);
        Values& values = m_values[size_t(k)];
        // A text cell is read as UTF-8 bytes, using m_room, without becoming a QVariant; each row
        // adds one index per key, in key order.
        m_rowValues.push_back(row.isText(column) ? values.indexOfText(row.cellUtf8(column, m_room))
                                                 : values.indexOf(row.value(column)));
    }
    m_ids.push_back(row.value(first + int(m_keys.size())).toLongLong());
}

// Each distinct value's rank in the key's order; equal values (texts the collation finds alike)
// share their rank.
std::vector<int> KeyOrder::ranks(int key) const
{
    const Values& values = m_values[size_t(key)];
    const Collation collation = m_keys.at(key).collation;
    std::vector<int> order(size_t(values.distinct.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return compareValues(values.distinct.at(a), values.distinct.at(b), collation) < 0;
    });
    std::vector<int> rank(order.size());
    // r stays at the first position of a run of equal values: "a", "A", "b" under NoCase get ranks
    // 0, 0, 2.
    for (size_t i = 0, r = 0; i < order.size(); ++i) {
        if (i > 0 &&
            compareValues(values.distinct.at(order[i - 1]), values.distinct.at(order[i]), collation) != 0)
            r = i;
        rank[size_t(order[i])] = int(r);
    }
    return rank;
}

std::vector<qint64> KeyOrder::sorted() const
{
    const size_t keys = size_t(m_keys.size());
    std::vector<int> rowRanks(m_rowValues.size());
    for (size_t k = 0; k < keys; ++k) {
        const std::vector<int> rank = ranks(int(k));
        // Negating the rank reverses a descending key while ties still go to the ID, ascending.
        const int sign = m_keys.at(qsizetype(k)).descending ? -1 : 1;
        // Row r's index for key k sits at r * keys + k, so this loop steps by keys from k.
        for (size_t r = k; r < m_rowValues.size(); r += keys)
            rowRanks[r] = sign * rank[size_t(m_rowValues[r])];
    }
    std::vector<size_t> rows(m_ids.size());
    std::iota(rows.begin(), rows.end(), 0);
    std::sort(rows.begin(), rows.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < keys; ++k) {
            const int x = rowRanks[a * keys + k], y = rowRanks[b * keys + k];
            if (x != y)
                return x < y;
        }
        // The ID makes the order total, so std::sort gives the same result however it arranges
        // equal rows.
        return m_ids[a] < m_ids[b];
    });
    std::vector<qint64> ids;
    ids.reserve(rows.size());
    for (const size_t r : rows)
        ids.push_back(m_ids[r]);
    return ids;
}

} // namespace platform
