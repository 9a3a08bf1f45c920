#include "TotalsTables.h"

#include <cmath>

namespace data
{

namespace
{

// Money as entered has at most a few decimals: held in ten-thousandths, a value below the limit
// keeps every one of them (its parts stay well inside a double's exact whole numbers).
TotalsSum money(const char* name)
{
    return {QLatin1String(name), QStringLiteral("REAL"), 10000, 1e11};
}

QString joined(const QStringList& items, const char* separator = ", ")
{
    return items.join(QLatin1String(separator));
}

QStringList keyNames(const TotalsTable& t)
{
    QStringList names;
    for (const TotalsKey& key : t.keys)
        names << key.name;
    return names;
}

// The same names, each after a prefix ("new.TheDate").
QStringList prefixed(const QStringList& names, const QString& prefix)
{
    QStringList found;
    for (const QString& name : names)
        found << prefix + name;
    return found;
}

int decimals(const TotalsSum& s)
{
    return int(std::lround(std::log10(double(s.partsPerOne))));
}

// Whether a value can be held as a whole number of parts; Null can (it adds nothing). With `quick`,
// the same test in terms the engine computes faster, for the comparison's million values: a text or
// a blob sorts above every number, so the range alone keeps to numbers below the limit, and a whole
// number below the limit prints its decimals as zeros, so it is spared round() to decimals.
QString holdable(const TotalsSum& s, const QString& value, bool quick = false)
{
    const QString limit = QString::number(s.limit, 'g', 3);
    if (quick)
        return QStringLiteral("(%1 IS NULL OR (%1 > -%2 AND %1 < %2 AND (%1 = CAST(%1 AS INTEGER) OR "
                              "round(%1, %3) = %1)))")
            .arg(value, limit)
            .arg(decimals(s));
    return QStringLiteral(
               "(%1 IS NULL OR (typeof(%1) IN ('integer', 'real') AND abs(%1) < %2 AND round(%1, %3) = %1))")
        .arg(value, limit)
        .arg(decimals(s));
}

// The value's parts when it is held as parts, else `otherwise`.
QString partsOr(const TotalsSum& s, const QString& value, const char* otherwise, bool quick = false)
{
    return QStringLiteral("CASE WHEN %1 THEN coalesce(CAST(round(%2 * %3) AS INTEGER), 0) ELSE %4 END")
        .arg(holdable(s, value, quick), value)
        .arg(s.partsPerOne)
        .arg(QLatin1String(otherwise));
}

QString parts(const TotalsSum& s, const QString& value)
{
    return partsOr(s, value, "0");
}

// The parts with each value tested once: a value not held counts 0.5, so a group's Sum() of these is
// a whole number exactly when every value of the group is held, and then it is the group's parts.
QString partsOrHalf(const TotalsSum& s)
{
    return QStringLiteral("Sum(%1)").arg(partsOr(s, s.name, "0.5", true));
}

// 1 for a row one of whose values cannot be held as parts, else 0; `row` is "new." or "".
QString loose(const TotalsTable& t, const QString& row)
{
    QStringList held;
    for (const TotalsSum& s : t.sums)
        held << holdable(s, row + s.name);
    return QStringLiteral("CASE WHEN %1 THEN 0 ELSE 1 END").arg(joined(held, " AND "));
}

// A sum as the windows read it, from its parts.
QString fromParts(const TotalsSum& s, const QString& partsValue)
{
    return s.partsPerOne == 1 ? partsValue : QStringLiteral("(%1) / %2.0").arg(partsValue).arg(s.partsPerOne);
}

QString covered(const TotalsTable& t, const QString& row)
{
    return t.nonEmpty.isEmpty() ? QString() : QStringLiteral("%1%2 <> ''").arg(row, t.nonEmpty);
}

// The group of the row `new` in the totals table.
QString keyMatch(const TotalsTable& t)
{
    QStringList terms;
    for (const TotalsKey& key : t.keys)
        terms << QStringLiteral("%1 IS new.%1").arg(key.name);
    return joined(terms, " AND ");
}

// The rows of Main in the group of the row `new`, found through Main's index that holds them together.
QString groupOfMain(const TotalsTable& t)
{
    QStringList terms;
    for (const TotalsKey& key : t.keys) {
        if (key.foldedInMain)
            terms << QStringLiteral("%1 = new.%1 COLLATE NOCASE").arg(key.name);
        terms << QStringLiteral("%1 IS new.%1").arg(key.name);
    }
    return joined(terms, " AND ");
}

QStringList counters(const TotalsTable& t)
{
    QStringList names{QStringLiteral("Rows")};
    for (const TotalsSum& s : t.sums)
        names << s.name + QStringLiteral("Rows") << s.name + QStringLiteral("Parts");
    return names << QStringLiteral("Loose");
}

QString createTable(const TotalsTable& t)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\n    %2\n)")
        .arg(t.name, joined(columnDefinitions(t), ",\n    "));
}

// The one place a totals table changes: a row inserted into its view names a row of Main that came
// (Sign 1) or went (Sign -1). Its group's counts and parts are added to or taken from; a group that
// holds a value not held as parts is summed again from Main's rows of the group.
QString applyTrigger(const TotalsTable& t)
{
    const QString sign = QStringLiteral("new.Sign");
    const QString looseRow = QStringLiteral("%1 * (%2)").arg(sign, loose(t, QStringLiteral("new.")));
    QStringList zeros;
    for (int i = 0; i < counters(t).size(); ++i)
        zeros << QStringLiteral("0");
    QStringList sets{QStringLiteral("Rows = Rows + %1").arg(sign)};
    QStringList sums;
    for (const TotalsSum& s : t.sums) {
        const QString value = QStringLiteral("new.") + s.name;
        const QString rows = QStringLiteral("%1Rows + %2 * (%3 IS NOT NULL)").arg(s.name, sign, value);
        const QString partsAfter = QStringLiteral("%1Parts + %2 * (%3)").arg(s.name, sign, parts(s, value));
        sets << QStringLiteral("%1Rows = %2").arg(s.name, rows)
             << QStringLiteral("%1Parts = %2").arg(s.name, partsAfter);
        sums << QStringLiteral("%1 = CASE WHEN Loose + %2 > 0 THEN (SELECT Sum(%1) FROM Main WHERE %3)\n"
                               "            WHEN %4 = 0 THEN NULL ELSE %5 END")
                    .arg(s.name, looseRow, groupOfMain(t), rows, fromParts(s, partsAfter));
    }
    sets << QStringLiteral("Loose = Loose + %1").arg(looseRow) << sums;
    const QString when = covered(t, QStringLiteral("new."));
    return QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1Apply INSTEAD OF INSERT ON %1Change%2 BEGIN\n"
                          "    INSERT INTO %1 (%3, %4) SELECT %5, %6\n"
                          "    WHERE %7 > 0 AND NOT EXISTS (SELECT 1 FROM %1 WHERE %8);\n"
                          "    UPDATE %1 SET\n        %9\n    WHERE %8;\n"
                          "    DELETE FROM %1 WHERE %7 < 0 AND Rows = 0 AND %8;\n"
                          "END")
        .arg(t.name, when.isEmpty() ? QString() : QStringLiteral(" WHEN ") + when, joined(keyNames(t)),
             joined(counters(t)), joined(prefixed(keyNames(t), QStringLiteral("new."))), joined(zeros), sign,
             keyMatch(t), joined(sets, ",\n        "));
}

// The triggers on Main only say which rows came and went.
QStringList mainTriggers(const TotalsTable& t)
{
    QStringList columns = keyNames(t);
    for (const TotalsSum& s : t.sums)
        columns << s.name;
    const auto change = [&](const char* row, int sign) {
        const QString prefix = QLatin1String(row) + u'.';
        QStringList values = prefixed(keyNames(t), prefix);
        values << QString::number(sign);
        for (const TotalsSum& s : t.sums)
            values << prefix + s.name;
        return QStringLiteral("    INSERT INTO %1Change VALUES (%2);\n").arg(t.name, joined(values));
    };
    return {
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1Insert AFTER INSERT ON Main BEGIN\n%2END")
            .arg(t.name, change("new", 1)),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1Delete AFTER DELETE ON Main BEGIN\n%2END")
            .arg(t.name, change("old", -1)),
        // The new row first, so a row corrected within its group never empties the group.
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1Update AFTER UPDATE OF %2 ON Main BEGIN\n%3%4END")
            .arg(t.name, joined(columns), change("new", 1), change("old", -1)),
    };
}

// Every write of the table, by its triggers or by anyone else, is counted in the stamp.
QStringList stampTriggers(const TotalsTable& t)
{
    struct Event {
        const char* name;
        const char* suffix;
    };
    QStringList triggers;
    for (const Event& event :
         {Event{"INSERT", "Inserted"}, Event{"UPDATE", "Updated"}, Event{"DELETE", "Deleted"}}) {
        triggers << QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1%2 AFTER %3 ON %1 BEGIN\n"
                                   "    UPDATE %4 SET Writes = Writes + 1;\nEND")
                        .arg(t.name, QLatin1String(event.suffix), QLatin1String(event.name), StampTable);
    }
    return triggers;
}

QStringList aggregates(const TotalsTable& t)
{
    const QString looseRows = QStringLiteral("Sum(%1)").arg(loose(t, QString()));
    QStringList found{QStringLiteral("count(*)")};
    for (const TotalsSum& s : t.sums) {
        const QString partsSum = QStringLiteral("Sum(%1)").arg(parts(s, s.name));
        found << QStringLiteral("CASE WHEN %1 > 0 THEN Sum(%2) WHEN count(%2) = 0 THEN NULL ELSE %3 END")
                     .arg(looseRows, s.name, fromParts(s, partsSum))
              << QStringLiteral("count(%1)").arg(s.name) << partsSum;
    }
    return found << looseRows;
}

QString rowsOfMain(const TotalsTable& t)
{
    const QString condition = covered(t, QString());
    return condition.isEmpty() ? QStringLiteral("FROM Main") : QStringLiteral("FROM Main WHERE ") + condition;
}

} // namespace

QStringList columnDefinitions(const TotalsTable& t)
{
    QStringList columns;
    for (const TotalsKey& key : t.keys)
        columns << QStringLiteral("%1 %2").arg(key.name, key.type);
    columns << QStringLiteral("Rows INTEGER NOT NULL DEFAULT 0");
    for (const TotalsSum& s : t.sums) {
        columns << QStringLiteral("%1 %2").arg(s.name, s.type)
                << QStringLiteral("%1Rows INTEGER NOT NULL DEFAULT 0").arg(s.name)
                << QStringLiteral("%1Parts INTEGER NOT NULL DEFAULT 0 CONSTRAINT TotalsHeldExactly CHECK "
                                  "(typeof(%1Parts) = 'integer')")
                       .arg(s.name);
    }
    return columns << QStringLiteral("Loose INTEGER NOT NULL DEFAULT 0");
}

const QList<TotalsTable>& totalsTables()
{
    static const QList<TotalsTable> tables{
        // The cash box (and the credit side) day by day: the journal's balances, the cash-box check and
        // the capital balance. Its index holds the sums too, so a balance reads the index alone.
        {QStringLiteral("DayTotals"),
         {{QStringLiteral("TheDate"), QStringLiteral("TEXT")},
          {QStringLiteral("Cash"), QStringLiteral("INTEGER")}},
         {money("Comming"), money("Export")},
         {},
         {{QStringLiteral("DayTotalsKey"), QStringLiteral("Cash, TheDate, Comming, Export")}}},
        // Every named row by party, book and kind: the ledgers' balances and name lists, the journal's
        // name lists and the capital balance's debts. The name lists and the ledgers group the names
        // blind to case in order, without sorting them first.
        {QStringLiteral("NameTotals"),
         {{QStringLiteral("Name"), QStringLiteral("TEXT"), true},
          {QStringLiteral("Sundries"), QStringLiteral("INTEGER")},
          {QStringLiteral("Cash"), QStringLiteral("INTEGER")},
          {QStringLiteral("Type"), QStringLiteral("TEXT")}},
         {money("Comming"), money("Export")},
         QStringLiteral("Name"),
         {{QStringLiteral("NameTotalsKey"), QStringLiteral("Name, Sundries, Cash, Type")},
          {QStringLiteral("NameTotalsByName"), QStringLiteral("Name COLLATE NOCASE, Sundries, Cash, Type")}},
         {QStringLiteral("Sundries"), QStringLiteral("Name"), QStringLiteral("Cash"),
          QStringLiteral("Type")}},
        // The stock of every goods class as written: the view Goods, the stock checks and the class lists.
        {QStringLiteral("ClassTotals"),
         {{QStringLiteral("Class"), QStringLiteral("TEXT"), true}},
         {{QStringLiteral("Count"), QStringLiteral("INTEGER"), 1, 1e15}},
         QStringLiteral("Class"),
         {{QStringLiteral("ClassTotalsKey"), QStringLiteral("Class")},
          {QStringLiteral("ClassTotalsByClass"), QStringLiteral("Class COLLATE NOCASE")}}},
    };
    return tables;
}

QStringList totalsTableNames()
{
    QStringList names;
    for (const TotalsTable& t : totalsTables())
        names << t.name;
    return names;
}

const TotalsTable* totalsTable(const QString& name)
{
    for (const TotalsTable& t : totalsTables()) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

QStringList totalsStatements(const TotalsTable& t)
{
    QStringList statements{createTable(t)};
    for (const TotalsIndex& index : t.indexes)
        statements << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                          .arg(index.name, t.name, index.columns);
    QStringList viewColumns = keyNames(t);
    viewColumns << QStringLiteral("Rows AS Sign");
    for (const TotalsSum& s : t.sums)
        viewColumns << s.name;
    statements << QStringLiteral("CREATE VIEW IF NOT EXISTS %1Change AS SELECT %2 FROM %1 WHERE 0")
                      .arg(t.name, joined(viewColumns))
               << applyTrigger(t) << mainTriggers(t) << stampTriggers(t);
    return statements;
}

QStringList stampStatements()
{
    // Writes counts the writes of every totals table; Checked is the count at which the program last
    // found them equal to Main, under the schema of version SchemaVersion. -1: never.
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Writes INTEGER NOT NULL, Checked INTEGER NOT NULL, "
                       "SchemaVersion INTEGER NOT NULL)")
            .arg(StampTable),
        QStringLiteral("INSERT INTO %1 (Writes, Checked, SchemaVersion) SELECT 0, -1, -1 WHERE NOT EXISTS "
                       "(SELECT 1 FROM %1)")
            .arg(StampTable),
        // A changed ID moves no row between groups, but UPDATE OR REPLACE onto another row's ID deletes
        // that row without its delete triggers on a connection without recursive triggers.
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER UPDATE OF ID ON Main BEGIN\n"
                       "    UPDATE %2 SET Writes = Writes + 1;\nEND")
            .arg(StampMainTrigger, StampTable),
    };
}

QStringList totalsSchemaStatements()
{
    QStringList statements = stampStatements();
    for (const TotalsTable& t : totalsTables())
        statements << totalsStatements(t);
    return statements;
}

QStringList storedColumns(const TotalsTable& t)
{
    QStringList columns{QStringLiteral("Rows")};
    for (const TotalsSum& s : t.sums)
        columns << s.name << s.name + QStringLiteral("Rows") << s.name + QStringLiteral("Parts");
    return columns << QStringLiteral("Loose");
}

QList<bool> readSums(const TotalsTable& t)
{
    QList<bool> sums{false};
    for (qsizetype i = 0; i < t.sums.size(); ++i)
        sums << true << false << false;
    return sums << false;
}

// The ORDER BY (or GROUP BY) of the keys in that order.
QString orderTerms(const TotalsTable& t, const QList<KeyOrder>& order)
{
    QStringList terms;
    for (const KeyOrder& k : order)
        terms << t.keys.at(k.key).name + QLatin1String(k.folded ? " COLLATE NOCASE" : "");
    return joined(terms);
}

QString fillingSql(const TotalsTable& t)
{
    return QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %2, %4 %5 GROUP BY %2")
        .arg(t.name, joined(keyNames(t)), joined(storedColumns(t)), joined(aggregates(t)), rowsOfMain(t));
}

QList<KeyOrder> mainKeyOrder(const TotalsTable& t)
{
    QList<KeyOrder> order;
    for (const QString& name : t.mainOrder.isEmpty() ? keyNames(t) : t.mainOrder) {
        const qsizetype key = keyNames(t).indexOf(name);
        order.append({key, t.keys.at(key).foldedInMain});
    }
    return order;
}

QList<KeyOrder> comparisonOrder(const TotalsTable& t)
{
    QList<KeyOrder> order = mainKeyOrder(t);
    for (qsizetype key = 0; key < t.keys.size(); ++key) {
        if (t.keys.at(key).foldedInMain)
            order.append({key, false});
    }
    return order;
}

QString freshSql(const TotalsTable& t)
{
    QStringList keys, plain;
    for (const TotalsKey& key : t.keys) {
        if (!key.foldedInMain) {
            keys << key.name;
            continue;
        }
        keys << QStringLiteral("min(%1)").arg(key.name);
        plain << QStringLiteral("min(%1) IS max(%1)").arg(key.name);
    }
    QStringList columns{QStringLiteral("count(*)")};
    for (const TotalsSum& s : t.sums) {
        const QString partsSum = partsOrHalf(s);
        columns << QStringLiteral("CASE WHEN count(%1) = 0 THEN NULL ELSE %2 END")
                       .arg(s.name, fromParts(s, partsSum))
                << QStringLiteral("count(%1)").arg(s.name) << partsSum;
        plain << QStringLiteral("typeof(%1) = 'integer'").arg(partsSum);
    }
    columns << QStringLiteral("0")
            << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(joined(plain, " AND "));
    return QStringLiteral("SELECT %1, %2 %3 GROUP BY %4 ORDER BY %4")
        .arg(joined(keys), joined(columns), rowsOfMain(t), orderTerms(t, mainKeyOrder(t)));
}

QString groupSql(const TotalsTable& t)
{
    QStringList terms;
    const QString covering = covered(t, QString());
    if (!covering.isEmpty())
        terms << covering;
    for (const KeyOrder& k : mainKeyOrder(t))
        terms << t.keys.at(k.key).name + QLatin1String(k.folded ? " = ? COLLATE NOCASE" : " IS ?");
    return QStringLiteral("SELECT %1, %2 FROM Main WHERE %3 GROUP BY %1 ORDER BY %4")
        .arg(joined(keyNames(t)), joined(aggregates(t)), joined(terms, " AND "),
             orderTerms(t, comparisonOrder(t)));
}

QString keptSql(const TotalsTable& t)
{
    return QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %4")
        .arg(joined(keyNames(t)), joined(storedColumns(t)), t.name, orderTerms(t, comparisonOrder(t)));
}

} // namespace data
