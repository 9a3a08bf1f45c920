#pragma once

#include "DataFile.h"
#include "Errors.h"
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

// The tables of totals that the schema keeps of Main (DayTotals, NameTotals, ClassTotals), in the
// schema's order.
QStringList summaryTables();

// What the program's own object of a name serves.
enum class NeededFor { Totals, Index, View };

// An object of another program holds a name the program needs for its totals, indexes or views: the
// file cannot be given them without dropping what is not the program's.
class SchemaObstacle : public platform::RuntimeError
{
public:
    // type: the other program's object's; neededFor: what the program needs the name for.
    SchemaObstacle(const QString& name, const QString& type, NeededFor neededFor = NeededFor::Totals);
    QString name() const { return m_name; }
    QString type() const { return m_type; }
    // The shopkeeper's sentence: which object stands in the way, what the program needs its name for,
    // that nothing was dropped, what to do.
    QString arabicText() const;

private:
    QString m_name;
    QString m_type;
    NeededFor m_neededFor;
};

// Appends a change for the stamp and for each summary table whose objects the file lacks or holds in
// another form: only those are made again (a table is given the columns it lacks, never dropped), and
// a table whose upkeep changed is filled afresh from Main. Only the objects of the schema's names are
// looked at; whatever else another program put in the file, on the totals too, is left alone. Throws
// SchemaObstacle when one of those names is held by another program's object (of another type, or
// on another table), having changed nothing.
void addSummaryChanges(platform::Database& db, QList<SchemaChange>& changes);

// A name the schema needs held by an object of another type, or an index or trigger on another table.
void checkNotInTheWay(platform::Database& db, const QString& name, const QString& type,
                      const QString& onTable, NeededFor neededFor = NeededFor::Totals);

// How the table differs from Main's rows grouped and summed afresh, exactly as its triggers group
// them (names and classes as written): empty when every group agrees (counts, parts and the sums
// held as parts exactly; the sums of a group holding a value that parts cannot hold at the cent),
// else one line naming the first group that differs in the comparison's order (comparisonOrder)
// and how many do.
// Reads within the caller's transaction, if any. Throws DbError.
QString summaryDifference(platform::Database& db, const QString& table);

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
void refillSummaries(platform::Database& db, const QStringList& tables, const TotalsMark& compared = {},
                     const std::function<void(int)>& step = {});
void refillSummary(platform::Database& db, const QString& table);

} // namespace data
