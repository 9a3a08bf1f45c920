#pragma once

// The tables of totals that the engine keeps of Main, each declared once: from the declaration come
// its statements in the schema (table, indexes, triggers) and the statements that fill it and
// compare it with Main.

#include <QList>
#include <QString>
#include <QStringList>

namespace data
{

struct TotalsKey {
    QString name;
    QString type;
    // Main's index that holds a group's rows together compares this column blind to Latin case:
    // a group is found through it with "= ... COLLATE NOCASE" beside the exact "IS".
    bool foldedInMain = false;
};

struct TotalsSum {
    QString name;
    QString type;
    // Each value is held as a whole number of these parts of one (10000: four decimals), so sums are
    // added and taken away exactly.
    int partsPerOne = 1;
    // A value at or beyond this, or not a whole number of parts, is not held so: its group is summed
    // again from Main at every write instead.
    double limit = 1e15;
};

struct TotalsIndex {
    QString name;
    QString columns;
};

struct TotalsTable {
    QString name;
    QList<TotalsKey> keys;
    QList<TotalsSum> sums;
    // The key column that a row of Main must hold a text in ('' and Null are left out) to be
    // counted; empty when every row is.
    QString nonEmpty;
    // The first serves the triggers' look-ups by key, so it begins with every key column.
    QList<TotalsIndex> indexes;
    // The key columns in the order of Main's index that holds them and the summed columns (a folded
    // key blind to case), so that Main is grouped by reading that index without sorting it; empty:
    // the keys' order.
    QStringList mainOrder = {};
};

// DayTotals, NameTotals and ClassTotals, in the schema's order.
const QList<TotalsTable>& totalsTables();
// Their names, in the same order.
QStringList totalsTableNames();
const TotalsTable* totalsTable(const QString& name);

// The one-row table that tells whether the totals may have been written behind the program's back
// (TotalsStamp.h).
inline const QString StampTable = QStringLiteral("TotalsStamp");
// The trigger on Main that counts in the stamp the writes no totals table sees.
inline const QString StampMainTrigger = QStringLiteral("TotalsStampRenumbered");

// The statements of the stamp: its table, its one row, its trigger on Main.
QStringList stampStatements();

// The statements of the stamp table, then of every totals table, as they stand in the schema.
QStringList totalsSchemaStatements();
// The statements of one totals table: the table, its indexes, its view of changes, the triggers that
// keep it and those that count its writes in the stamp.
QStringList totalsStatements(const TotalsTable& table);

// Each column of the table as it is made: its keys, then the stored columns.
QStringList columnDefinitions(const TotalsTable& table);

// The columns a totals table stores after its keys, in order: Rows, then per sum the sum as the
// windows read it, its number of values and its parts, then Loose (rows summed again from Main).
QStringList storedColumns(const TotalsTable& table);
// Per stored column, whether it is a sum as the windows read it rather than a count or parts.
QList<bool> readSums(const TotalsTable& table);

// Fills the table from Main (it must be empty).
QString fillingSql(const TotalsTable& table);

// A key column in an order of groups (`key` indexes the keys), blind to Latin case when `folded`.
struct KeyOrder {
    qsizetype key;
    bool folded;
};
// Every key in the order of Main's index that holds the groups, a key folded in Main blind to case.
QList<KeyOrder> mainKeyOrder(const TotalsTable& table);
// The order in which the comparison reads a table's groups: Main's, then each folded key as written.
QList<KeyOrder> comparisonOrder(const TotalsTable& table);
// Main's rows grouped as Main's index holds them (folded keys blind to case), in the comparison's
// order: the keys (a folded one as its first spelling in code points), the stored columns as they
// are when the group holds one spelling and no value that parts cannot hold (Loose 0), and a last
// column, 1 when it does. Each value is tested once for being held as parts.
QString freshSql(const TotalsTable& table);
// The groups of one row of freshSql, each spelling apart, as the triggers group them: the keys and
// the stored columns, in the comparison's order. Bound: the row's keys in mainKeyOrder.
QString groupSql(const TotalsTable& table);
// The table's rows with the stored columns, in the comparison's order.
QString keptSql(const TotalsTable& table);

} // namespace data
