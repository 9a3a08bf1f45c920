#pragma once

#include "Database.h"
#include "KeyOrder.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>
#include <span>

namespace platform
{

// A listing's statement cut so that each slice of its rows is a statement of its own, which resumes
// after the last row listed: nothing stays open between two slices, so the file is never held while
// the user reads the rows listed so far.
//
// The statement is one SELECT whose ORDER BY ends with the row's ID, the keys before it with their
// collation and direction if any: "... order by name COLLATE arabic, ID". A slice's statement selects
// the order keys after the statement's own columns, adds to its WHERE clause the condition that the
// row comes after the last row listed (written without row values, which the engine lacks:
// "k >= ? AND (k > ? OR (k = ? AND ID > ?))", the first bound for an index on k to seek by), keeps
// its ORDER BY and ends with a LIMIT. A statement that bounds k itself (a period of days) is sought
// by its own bound: the engine takes that one first. A row's ID
// never changes, so a listing by ID alone meets every row once; by other keys, a row whose keys another
// program changes meanwhile can come again (DataSource skips it).
//
// When no index serves the order, every such slice would sort the whole rest again. The listing
// then sorts once: idsAfter() gives the IDs of the rest in order, and atIds() lists the rows of a few
// of them by their place in that order. The order keys are then expressions of the tables (not
// names of the select list).
class SliceStatement
{
public:
    // Nothing when the statement cannot resume: no ORDER BY ending with ID, DISTINCT, a GROUP BY,
    // HAVING, LIMIT, Top, compound SELECT or a value bound in its ORDER BY.
    static std::optional<SliceStatement> of(const QString& sql);

    // The order keys, ID last.
    int keyCount() const { return int(m_keys.size()); }
    // The statement of the slice after the row whose keys were `last` (empty: the first slice), of at
    // most `limit` rows (0: every row left). The values its condition takes are appended to `params`.
    QString after(const QVariantList& last, int limit, Params& params) const;
    // The IDs of the rows after `last`, in the statement's order; its values are appended to `params`.
    QString idsAfter(const QVariantList& last, Params& params) const;
    // The rows of the IDs given, in the order given, with the columns of after(): those the
    // statement's own condition still selects. `params` holds the statement's own values; the IDs
    // go before them. At most IdsAtOnce IDs, so that the values stay within the engine's bounds.
    QString atIds(std::span<const qint64> ids, Params& params) const;
    static constexpr int IdsAtOnce = 500;
    // The keys before the ID for KeyOrder, when each is a column with the engine's or the program's
    // collation; nothing otherwise (the engine sorts: idsAfter).
    std::optional<QList<KeyOrder::Key>> keyOrder() const;
    // The keys and the ID of the rows after `last`, in no order, for KeyOrder.
    QString keysAfter(const QVariantList& last, Params& params) const;

private:
    struct Key {
        QString expression; // with its COLLATE, without ASC or DESC
        bool descending = false;
    };
    QString afterCondition(const QVariantList& last, Params& params) const;
    QString keyList() const;
    QString whereClause(const QVariantList& last, Params& params) const;

    QString m_columns; // "select ..." up to FROM
    QString m_from;    // "from ..." up to WHERE or ORDER BY
    QString m_where;   // the condition, without WHERE; empty when none
    QString m_orderBy; // "order by ..." to the end
    QList<Key> m_keys;
};

} // namespace platform
