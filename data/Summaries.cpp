#include "Summaries.h"

#include "Database.h"
#include "SchemaStatements.h"
#include "Transaction.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace data
{

namespace
{

// The schema's filling of a summary table from Main: INSERT INTO table (columns) SELECT keys,
// aggregates FROM Main ... GROUP BY keys.
struct Filling {
    QString table;
    QStringList columns; // the keys first
    qsizetype keys = 0;
    QStringList aggregates; // what the columns after the keys are filled with
    QString rowsOfMain;     // FROM Main and the condition on the rows
    QString sql;
};

QList<Filling> fillings()
{
    static const QRegularExpression filled(
        QStringLiteral("^INSERT INTO (\\w+) \\(([^)]*)\\) SELECT (.*) (FROM Main\\b.*) GROUP BY (.*)$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto items = [](const QString& list) {
        QStringList found = list.split(u',');
        for (QString& item : found)
            item = item.trimmed();
        return found;
    };
    QList<Filling> found;
    for (const QString& sql : statementsMaking(QStringLiteral("INSERT INTO"))) {
        const QRegularExpressionMatch m = filled.match(sql.simplified());
        if (!m.hasMatch())
            continue;
        const qsizetype keys = items(m.captured(5)).size();
        found << Filling{
            m.captured(1), items(m.captured(2)), keys, items(m.captured(3)).mid(keys), m.captured(4), sql};
    }
    return found;
}

// How a table is compared with Main: grouped as every statement that reads it groups it, names and
// classes blind to Latin case. So Main is read in the order of the index that holds each grouping
// (MainTheDate, MainLedger, MainClass) instead of sorting a million rows; lower() names a group as
// NOCASE forms it (both fold A-Z only).
struct Grouping {
    const char* table;
    const char* keys;      // as selected
    const char* groupedBy; // in the order of the index
};
constexpr Grouping Groupings[] = {
    {"DayTotals", "TheDate, Cash", "TheDate, Cash"},
    {"NameTotals", "Sundries, lower(Name), Cash, Type", "Sundries, Name COLLATE NOCASE, Cash, Type"},
    {"ClassTotals", "lower(Class)", "Class COLLATE NOCASE"},
};

Filling fillingOf(const QString& table)
{
    for (const Filling& f : fillings()) {
        if (f.table.compare(table, Qt::CaseInsensitive) == 0)
            return f;
    }
    return {};
}

// The schema's statements of a summary table in schema order: what it is made of, then its filling.
QStringList summaryStatements(const QString& table)
{
    QStringList unit;
    for (const QString& sql : schemaStatements()) {
        if (createdName(sql).startsWith(table, Qt::CaseInsensitive) ||
            sql.startsWith(QStringLiteral("INSERT INTO %1 ").arg(table), Qt::CaseInsensitive))
            unit << sql;
    }
    return unit;
}

struct Held {
    QString type;
    QString form;
};

// What the file holds under the given names, by name.
QMap<QString, Held> heldObjects(platform::Database& db, const QStringList& names)
{
    QMap<QString, Held> held;
    platform::Statement objects =
        db.prepare(QStringLiteral("SELECT name, type, sql FROM sqlite_master WHERE sql IS NOT NULL"));
    while (objects.step()) {
        const QString name = objects.value(0).toString();
        if (names.contains(name, Qt::CaseInsensitive))
            held.insert(name.toLower(), {objects.value(1).toString(), heldForm(objects.value(2).toString())});
    }
    return held;
}

// A key's values as one text that tells a Null from an empty text and a number from a text.
QString keyText(const platform::Statement& row, qsizetype keys)
{
    QString text;
    for (int i = 0; i < keys; ++i) {
        const QVariant value = row.value(i);
        text += value.isNull() ? QStringLiteral("<Null>")
                               : QString::fromLatin1(value.typeName()) + u':' + value.toString();
        text += u'|';
    }
    return text;
}

struct Group {
    QString shown; // the key as a technician reads it
    QVariantList values;
};

QString shownValue(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("Null");
    return value.typeId() == QMetaType::QString ? u'\'' + value.toString() + u'\'' : value.toString();
}

QHash<QString, Group> groups(platform::Database& db, const QString& sql, const QStringList& keys)
{
    QHash<QString, Group> found;
    platform::Statement rows = db.prepare(sql);
    while (rows.step()) {
        Group group;
        QStringList shown;
        for (int i = 0; i < rows.columnCount(); ++i) {
            if (i < keys.size())
                shown << keys.at(i) + QStringLiteral(" = ") + shownValue(rows.value(i));
            else
                group.values << rows.value(i);
        }
        group.shown = shown.join(QStringLiteral(", "));
        found.insert(keyText(rows, keys.size()), group);
    }
    return found;
}

// Counts exactly, sums as sameSum() compares them.
bool sameValue(const QString& column, const QVariant& kept, const QVariant& fresh)
{
    if (kept.isNull() || fresh.isNull())
        return kept.isNull() == fresh.isNull();
    if (column.endsWith(QLatin1String("Rows")))
        return kept.toLongLong() == fresh.toLongLong();
    return sameSum(kept.toDouble(), fresh.toDouble());
}

} // namespace

bool sameSum(double a, double b)
{
    return a == b || std::fabs(a - b) < std::max(0.005, 1e-13 * std::max(std::fabs(a), std::fabs(b)));
}

QStringList summaryTables()
{
    QStringList names;
    for (const Filling& f : fillings())
        names << f.table;
    return names;
}

void addSummaryChanges(platform::Database& db, QList<SchemaChange>& changes)
{
    for (const QString& table : summaryTables()) {
        const QStringList unit = summaryStatements(table);
        QStringList names;
        QMap<QString, QString> wanted;
        for (const QString& sql : unit) {
            if (const QString name = createdName(sql); !name.isEmpty()) {
                names << name;
                wanted.insert(name.toLower(), heldForm(sql));
            }
        }
        const QMap<QString, Held> held = heldObjects(db, names);
        QMap<QString, QString> heldForms;
        for (auto it = held.cbegin(); it != held.cend(); ++it)
            heldForms.insert(it.key(), it.value().form);
        if (heldForms == wanted)
            continue;
        // Its triggers and views first, then its indexes, then the table itself.
        QString statements;
        for (const char* type : {"trigger", "view", "index"}) {
            for (auto it = held.cbegin(); it != held.cend(); ++it) {
                if (it.value().type == QLatin1String(type))
                    statements += QStringLiteral("DROP %1 IF EXISTS %2;\n")
                                      .arg(QString::fromLatin1(type).toUpper(), it.key());
            }
        }
        statements += QStringLiteral("DROP TABLE IF EXISTS %1;\n").arg(table);
        statements += unit.join(QStringLiteral(";\n")) + u';';
        changes.append({table, statements, true});
    }
}

QString summaryDifference(platform::Database& db, const QString& table)
{
    const Filling f = fillingOf(table);
    const auto grouping = std::find_if(std::cbegin(Groupings), std::cend(Groupings),
                                       [&f](const Grouping& g) { return f.table == QLatin1String(g.table); });
    if (grouping == std::cend(Groupings))
        return {};
    const QString keys = QLatin1String(grouping->keys), groupedBy = QLatin1String(grouping->groupedBy);
    const QStringList shownKeys = keys.split(QStringLiteral(", "));
    const QStringList summed = f.columns.mid(f.keys);
    QStringList keptSums;
    for (const QString& column : summed)
        keptSums << QStringLiteral("Sum(%1)").arg(column);

    platform::Transaction reading(db);
    const auto fresh =
        groups(db,
               QStringLiteral("SELECT %1, %2 %3 GROUP BY %4")
                   .arg(keys, f.aggregates.join(QStringLiteral(", ")), f.rowsOfMain, groupedBy),
               shownKeys);
    const auto kept = groups(db,
                             QStringLiteral("SELECT %1, %2 FROM %3 GROUP BY %4")
                                 .arg(keys, keptSums.join(QStringLiteral(", ")), f.table, groupedBy),
                             shownKeys);
    reading.commit();

    QString first;
    int differing = 0;
    const auto differ = [&](const QString& what) {
        if (differing++ == 0)
            first = what;
    };
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        if (!fresh.contains(it.key()))
            differ(QStringLiteral("%1: no such rows in Main").arg(it.value().shown));
    }
    for (auto it = fresh.cbegin(); it != fresh.cend(); ++it) {
        const auto found = kept.constFind(it.key());
        if (found == kept.cend()) {
            differ(QStringLiteral("%1: missing").arg(it.value().shown));
            continue;
        }
        for (qsizetype i = 0; i < summed.size(); ++i) {
            const QVariant held = found.value().values.at(i), given = it.value().values.at(i);
            if (!sameValue(summed.at(i), held, given)) {
                differ(QStringLiteral("%1: %2 is %3, Main gives %4")
                           .arg(it.value().shown, summed.at(i), shownValue(held), shownValue(given)));
                break;
            }
        }
    }
    if (differing == 0)
        return {};
    return QStringLiteral("%1: %2 of %3 groups differ from Main; the first, %4")
        .arg(table)
        .arg(differing)
        .arg(fresh.size())
        .arg(first);
}

void refillSummary(platform::Database& db, const QString& table)
{
    platform::Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM %1").arg(fillingOf(table).table));
    db.execute(fillingOf(table).sql);
    transaction.commit();
}

} // namespace data
