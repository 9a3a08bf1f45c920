#pragma once

// The totals compared with Main's rows grouped afresh, and made again from them.

#include "TotalsStamp.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform
{
class Database;
}

namespace data
{

// How the table differs from Main's rows grouped and summed afresh, exactly as its triggers group
// them (names and classes as written): empty when every group agrees (counts, parts and the sums
// held as parts exactly; the sums of a group holding a value that parts cannot hold at the cent),
// else one line naming the first group that differs in the comparison's order (comparisonOrder)
// and how many do.
// Reads within the caller's transaction, if any. Throws DbError.
QString totalsDifference(platform::Database& db, const QString& table);

// Every table compared with Main, each in a read of its own, and where the file stood then: no
// mark (writes -1) when it was written between two of them.
struct TotalsComparison {
    TotalsMark mark;
    QList<QPair<QString, QString>> differences; // table, how it differs
};
// Stops between tables when `stopping` says so (the differences are then incomplete); step(i) is
// called before table i.
TotalsComparison compareTotals(platform::Database& db, const std::function<bool()>& stopping = {},
                               const std::function<void(int)>& step = {});

// Fills the tables afresh from Main, in one transaction, and notes them checked when the file still
// stood at `compared` (the mark their comparison was made at) until then. Throws DbError, having
// changed nothing.
void refillTotals(platform::Database& db, const QStringList& tables, const TotalsMark& compared = {},
                  const std::function<void(int)>& step = {});

} // namespace data
