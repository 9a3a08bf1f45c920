#pragma once

#include "Database.h"

#include <QHash>
#include <QList>
#include <QVariant>
#include <vector>

namespace platform
{

// The engine's classes of values in its order: 0 Null, 1 numbers, 2 texts, 3 the rest.
int engineOrderClass(const QVariant& value);

// The IDs of a listing's rows in the order of their keys, sorted here rather than by the engine. The
// engine calls the collation for every comparison of two rows; here each key's distinct values (a
// few thousand names over hundreds of thousands of rows) are compared once, and the rows by the
// ranks of their values: a long result sorts in a fraction of the time. The order is the engine's:
// Null first, then numbers, then texts in the key's collation, then blobs; a descending key the
// reverse; equal keys by ID.
class KeyOrder
{
public:
    enum class Collation { Binary, NoCase, Arabic };
    struct Key {
        Collation collation = Collation::Binary;
        bool descending = false;
    };

    // The keys before the ID.
    explicit KeyOrder(QList<Key> keys);

    // Takes the row's keys from columns first .. first + keys − 1, and its ID from the column after.
    void add(const Statement& row, int first);
    // The IDs added, in order.
    std::vector<qint64> sorted() const;

private:
    // The distinct values of one key and the index of each row's value among them.
    struct Values {
        QList<QVariant> distinct;
        QHash<QByteArray, int> texts; // by their UTF-8 bytes
        QHash<double, int> numbers;
        QHash<QByteArray, int> blobs;
        int null = -1;
        int indexOf(const QVariant& value);
        int indexOfText(QByteArrayView utf8);
    };
    std::vector<int> ranks(int key) const;

    QList<Key> m_keys;
    std::vector<Values> m_values;
    // Row by row: the index of each key's value, then the ID.
    std::vector<int> m_rowValues;
    std::vector<qint64> m_ids;
    QByteArray m_room; // what Statement::cellUtf8 may need
};

} // namespace platform
