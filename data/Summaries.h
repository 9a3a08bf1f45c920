#pragma once

#include "DataFile.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform
{
class Database;
}

namespace data
{

// The tables of totals that the schema keeps of Main (DayTotals, NameTotals, ClassTotals), in the
// schema's order.
QStringList summaryTables();

// Appends a change for each summary table that the file lacks, or holds in another form: the table
// is made again with everything of it and filled from Main. Only the objects the schema's own
// statements name are looked at; what another program added to the file is left alone.
void addSummaryChanges(platform::Database& db, QList<SchemaChange>& changes);

// How the table differs from Main's rows grouped and summed afresh, as the schema fills it: empty
// when every group agrees (counts exactly, sums at the cent), else one line naming the first group
// that differs and how many do. Reads both in one transaction. Throws DbError.
//
// Names and classes are compared as the windows read them, blind to Latin case: an amount moved
// between "Ali" and "ali" in the totals alone goes unseen, as it does in every window.
QString summaryDifference(platform::Database& db, const QString& table);

// Whether two sums of the same amounts agree: at the cent, or within the last digits a sum too large
// to hold its cents keeps (two sums of the same amounts in another order may differ there).
bool sameSum(double a, double b);

// Fills the table afresh from Main, in one transaction. Throws DbError, having changed nothing.
void refillSummary(platform::Database& db, const QString& table);

} // namespace data
