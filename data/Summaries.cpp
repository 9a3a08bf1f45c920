#include "Summaries.h"

#include "Database.h"
#include "SchemaStatements.h"
#include "TotalsTables.h"
#include "Transaction.h"

#include <QMap>
#include <QRegularExpression>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace data
{

namespace
{

struct Held {
    QString name; // as the file spells it
    QString type;
    QString table;
    QString form;
};

// What the file holds under the given names, by name in lower case.
QMap<QString, Held> heldObjects(platform::Database& db, const QStringList& names)
{
    QMap<QString, Held> held;
    platform::Statement objects =
        db.prepare(QStringLiteral("SELECT name, type, tbl_name, sql FROM sqlite_master"));
    while (objects.step()) {
        const QString name = objects.value(0).toString();
        if (names.contains(name, Qt::CaseInsensitive))
            held.insert(name.toLower(), {name, objects.value(1).toString(), objects.value(2).toString(),
                                         heldForm(objects.value(3).toString())});
    }
    return held;
}

QString createdType(const QString& sql)
{
    return sql.section(u' ', 1, 1).toLower();
}

// The table an index or a trigger is made on; a table or a view is its own.
QString madeOn(const QString& sql)
{
    static const QRegularExpression on(QStringLiteral("\\sON\\s+(\\w+)"));
    const QString type = createdType(sql);
    if (type == QLatin1String("index") || type == QLatin1String("trigger"))
        return on.match(sql).captured(1);
    return createdName(sql);
}

bool containsName(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

// The statements that bring one summary table to the schema's form; empty when it is there already.
QString summaryChange(platform::Database& db, const TotalsTable& t)
{
    const QStringList unit = totalsStatements(t);
    QStringList names;
    for (const QString& sql : unit)
        names << createdName(sql);
    const QMap<QString, Held> held = heldObjects(db, names);
    for (const QString& sql : unit)
        checkNotInTheWay(db, createdName(sql), createdType(sql), madeOn(sql));

    // Triggers before views (dropping a view drops its triggers), indexes last.
    QMap<QString, QString> drops{
        {QStringLiteral("trigger"), {}}, {QStringLiteral("view"), {}}, {QStringLiteral("index"), {}}};
    QString adds, creates;
    bool refill = false;
    for (const QString& sql : unit) {
        const QString name = createdName(sql), type = createdType(sql);
        const auto found = held.constFind(name.toLower());
        if (type == QLatin1String("table")) {
            if (found == held.cend()) {
                creates += sql + QStringLiteral(";\n");
                refill = true;
                continue;
            }
            // A table of an earlier form is given the columns it lacks, keeping what others put on it.
            const QStringList columns = db.columnNames(name);
            for (const QString& definition : columnDefinitions(t)) {
                if (!containsName(columns, definition.section(u' ', 0, 0))) {
                    adds += QStringLiteral("ALTER TABLE %1 ADD COLUMN %2;\n").arg(name, definition);
                    refill = true;
                }
            }
            continue;
        }
        if (found != held.cend() && found->form == heldForm(sql))
            continue;
        if (found != held.cend())
            drops[type] += QStringLiteral("DROP %1 %2;\n").arg(type.toUpper(), found->name);
        creates += sql + QStringLiteral(";\n");
        // An index changes no row; a view or trigger of another form kept the table otherwise.
        refill = refill || type != QLatin1String("index");
    }
    if (!refill && creates.isEmpty())
        return {};
    QString statements = drops.value(QStringLiteral("trigger")) + drops.value(QStringLiteral("view")) +
                         drops.value(QStringLiteral("index")) + adds + creates;
    if (refill)
        statements += QStringLiteral("DELETE FROM %1;\n%2;\n").arg(t.name, fillingSql(t));
    return statements;
}

// The statements that bring the stamp to the schema's form: its table, its row (a stamp without one
// vouches for nothing, ever), its trigger; empty when it is there already.
QString stampChange(platform::Database& db)
{
    const QStringList unit = stampStatements();
    checkNotInTheWay(db, StampTable, QStringLiteral("table"), StampTable);
    checkNotInTheWay(db, StampMainTrigger, QStringLiteral("trigger"), QStringLiteral("Main"));
    QStringList statements;
    if (!db.tableExists(StampTable)) {
        statements << unit.at(0) << unit.at(1);
    } else {
        const QStringList columns = db.columnNames(StampTable);
        for (const char* column : {"Writes", "Checked", "SchemaVersion"}) {
            if (!containsName(columns, QLatin1String(column)))
                throw SchemaObstacle(StampTable, QStringLiteral("table"));
        }
        platform::Statement row = db.prepare(QStringLiteral("SELECT 1 FROM %1").arg(StampTable));
        if (!row.step())
            statements << unit.at(1);
    }
    const QMap<QString, Held> held = heldObjects(db, {StampMainTrigger});
    const auto trigger = held.constFind(StampMainTrigger.toLower());
    if (trigger == held.cend() || trigger->form != heldForm(unit.at(2))) {
        if (trigger != held.cend())
            statements << QStringLiteral("DROP TRIGGER %1").arg(trigger->name);
        statements << unit.at(2);
    }
    return statements.isEmpty() ? QString() : statements.join(QStringLiteral(";\n")) + u';';
}

QString shownValue(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("Null");
    return value.typeId() == QMetaType::QString ? u'\'' + value.toString() + u'\'' : value.toString();
}

// The engine's order of values: Null, then numbers, then texts by their bytes, then the rest.
int rank(const QVariant& value)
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

// NOCASE as the engine has it: A-Z taken for a-z, byte by byte; every other byte as it is.
QByteArray foldedLatin(QByteArray bytes)
{
    for (char& c : bytes) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return bytes;
}

// The engine's comparison of two values, texts blind to Latin case when `folded`.
int compareValues(const QVariant& a, const QVariant& b, bool folded = false)
{
    const int ra = rank(a), rb = rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == 1) {
        if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong)
            return a.toLongLong() < b.toLongLong() ? -1 : a.toLongLong() > b.toLongLong() ? 1 : 0;
        return a.toDouble() < b.toDouble() ? -1 : a.toDouble() > b.toDouble() ? 1 : 0;
    }
    if (ra == 2) {
        const QByteArray ta = a.toString().toUtf8(), tb = b.toString().toUtf8();
        return folded ? foldedLatin(ta).compare(foldedLatin(tb)) : ta.compare(tb);
    }
    return a.toByteArray().compare(b.toByteArray());
}

// One side of the comparison, a group at a time in the comparison's order.
class Groups
{
public:
    bool atEnd() const { return m_atEnd; }
    const QVariantList& key() const { return m_key; }
    const QVariantList& values() const { return m_values; }

protected:
    explicit Groups(qsizetype keys) : m_keys(keys) {}
    // Takes the keys and the stored columns of the statement's row, up to column `end`.
    void take(const platform::Statement& row, int end)
    {
        m_key.clear();
        m_values.clear();
        for (int i = 0; i < end; ++i)
            (i < m_keys ? m_key : m_values) << row.value(i);
    }
    bool m_atEnd = false;

private:
    qsizetype m_keys;
    QVariantList m_key, m_values;
};

// The table's rows.
class KeptGroups : public Groups
{
public:
    KeptGroups(platform::Database& db, const TotalsTable& t)
        : Groups(t.keys.size()), m_rows(db.prepare(keptSql(t)))
    {
        next();
    }
    void next()
    {
        m_atEnd = !m_rows.step();
        if (!m_atEnd)
            take(m_rows, m_rows.columnCount());
    }

private:
    platform::Statement m_rows;
};

// Main's rows grouped afresh: as Main's index groups them, and each group that holds more than one
// spelling or a value that parts cannot hold read again by itself, spelling for spelling.
class FreshGroups : public Groups
{
public:
    FreshGroups(platform::Database& db, const TotalsTable& t)
        : Groups(t.keys.size()), m_db(db), m_table(t), m_groups(db.prepare(freshSql(t)))
    {
        next();
    }
    void next()
    {
        while (!m_spellings || !m_spellings->step()) {
            m_spellings.reset();
            m_atEnd = !m_groups.step();
            if (m_atEnd)
                return;
            const int plain = m_groups.columnCount() - 1;
            if (m_groups.value(plain).toLongLong() == 1) {
                take(m_groups, plain);
                return;
            }
            QVariantList keys;
            for (const KeyOrder& k : mainKeyOrder(m_table))
                keys << m_groups.value(int(k.key));
            m_spellings.emplace(m_db.prepare(groupSql(m_table), keys));
        }
        take(*m_spellings, m_spellings->columnCount());
    }

private:
    platform::Database& m_db;
    const TotalsTable& m_table;
    platform::Statement m_groups;
    std::optional<platform::Statement> m_spellings;
};

int compareKeys(const QList<KeyOrder>& order, const QVariantList& a, const QVariantList& b)
{
    for (const KeyOrder& k : order) {
        if (const int c = compareValues(a.at(k.key), b.at(k.key), k.folded); c != 0)
            return c;
    }
    return 0;
}

QString shownKey(const TotalsTable& t, const QVariantList& key)
{
    QStringList shown;
    for (qsizetype i = 0; i < key.size(); ++i)
        shown << QStringLiteral("%1 = %2").arg(t.keys.at(i).name, shownValue(key.at(i)));
    return shown.join(QStringLiteral(", "));
}

// Counts, parts and a sum held as parts are compared exactly (the same value as the engine compares
// them); only a sum that `Main` gives by Sum(), in a group holding a value that parts cannot hold, is
// compared at the cent: added in another order, the same amounts may differ in the last digits.
bool sameValue(bool atTheCent, const QVariant& kept, const QVariant& fresh)
{
    if (compareValues(kept, fresh) == 0)
        return true;
    return atTheCent && rank(kept) == 1 && rank(fresh) == 1 &&
           std::fabs(kept.toDouble() - fresh.toDouble()) < 0.005;
}

} // namespace

SchemaObstacle::SchemaObstacle(const QString& name, const QString& type, NeededFor neededFor)
    : platform::RuntimeError(
          3012,
          QStringLiteral("Object '%1' already exists as %2 %3 of another program")
              .arg(name, type == QLatin1String("index") ? QStringLiteral("an") : QStringLiteral("a"), type)),
      m_name(name), m_type(type), m_neededFor(neededFor)
{
}

QString SchemaObstacle::arabicText() const
{
    const QString kind = m_type == QLatin1String("table")   ? QStringLiteral("جدول")
                         : m_type == QLatin1String("index") ? QStringLiteral("فهرس")
                         : m_type == QLatin1String("view")  ? QStringLiteral("عرض")
                                                            : QStringLiteral("مشغّل");
    const QString use =
        m_neededFor == NeededFor::Index ? QStringLiteral("لفهرس على جدول الحركات تُسرَّع به الدفاتر والقوائم")
        : m_neededFor == NeededFor::View ? QStringLiteral("لعرض تقرأ منه الدفاتر وبطاقة التموين ورأس المال")
                                         : QStringLiteral("لمجاميع الحركات");
    return QStringLiteral("في ملف البيانات %1 اسمه %2 وضعه برنامج آخر، والبرنامج يحتاج هذا الاسم %3. لم "
                          "يُحذف شيء من الملف ولم يتغير فيه شيء. أعد تسمية هذا الكائن أو احذفه بالبرنامج "
                          "الذي وضعه، ثم شغّل البرنامج من جديد.")
        .arg(kind, m_name, use);
}

QStringList summaryTables()
{
    QStringList names;
    for (const TotalsTable& t : totalsTables())
        names << t.name;
    return names;
}

void checkNotInTheWay(platform::Database& db, const QString& name, const QString& type,
                      const QString& onTable, NeededFor neededFor)
{
    const QMap<QString, Held> held = heldObjects(db, {name});
    const auto found = held.constFind(name.toLower());
    if (found == held.cend())
        return;
    if (found->type != type || found->table.compare(onTable, Qt::CaseInsensitive) != 0)
        throw SchemaObstacle(found->name, found->type, neededFor);
}

void addSummaryChanges(platform::Database& db, QList<SchemaChange>& changes)
{
    // Every obstacle is looked for before anything is listed, so a refusal changes nothing.
    QList<SchemaChange> found;
    if (const QString sql = stampChange(db); !sql.isEmpty())
        found.append({StampTable, sql, true});
    for (const TotalsTable& t : totalsTables()) {
        if (const QString sql = summaryChange(db, t); !sql.isEmpty())
            found.append({t.name, sql, true});
    }
    changes << found;
}

QString summaryDifference(platform::Database& db, const QString& table)
{
    const TotalsTable* t = totalsTable(table);
    if (!t)
        return {};
    const QStringList columns = storedColumns(*t);
    const QList<bool> sums = readSums(*t);
    const QList<KeyOrder> keyOrder = comparisonOrder(*t);
    FreshGroups fresh(db, *t);
    KeptGroups kept(db, *t);
    QString first;
    int differing = 0, groups = 0;
    const auto differ = [&](const QString& what) {
        if (differing++ == 0)
            first = what;
    };
    QVariantList lastKept;
    bool anyKept = false;
    while (!fresh.atEnd() || !kept.atEnd()) {
        const int order = fresh.atEnd()  ? 1
                          : kept.atEnd() ? -1
                                         : compareKeys(keyOrder, fresh.key(), kept.key());
        if (order > 0) {
            const bool twice = anyKept && compareKeys(keyOrder, lastKept, kept.key()) == 0;
            differ(QStringLiteral("%1: %2").arg(shownKey(*t, kept.key()),
                                                twice ? QStringLiteral("held twice")
                                                      : QStringLiteral("no such rows in Main")));
            lastKept = kept.key();
            anyKept = true;
            kept.next();
            continue;
        }
        ++groups;
        if (order < 0) {
            differ(QStringLiteral("%1: missing").arg(shownKey(*t, fresh.key())));
            fresh.next();
            continue;
        }
        const bool loose = fresh.values().constLast().toLongLong() != 0;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QVariant held = kept.values().at(i), given = fresh.values().at(i);
            if (!sameValue(loose && sums.at(i), held, given)) {
                differ(
                    QStringLiteral("%1: %2 is %3, Main gives %4")
                        .arg(shownKey(*t, fresh.key()), columns.at(i), shownValue(held), shownValue(given)));
                break;
            }
        }
        lastKept = kept.key();
        anyKept = true;
        fresh.next();
        kept.next();
    }
    if (differing == 0)
        return {};
    return QStringLiteral("%1: %2 of %3 groups differ from Main; the first, %4")
        .arg(t->name)
        .arg(differing)
        .arg(groups)
        .arg(first);
}

TotalsComparison compareTotals(platform::Database& db, const std::function<bool()>& stopping,
                               const std::function<void(int)>& step)
{
    TotalsComparison comparison;
    const QStringList tables = summaryTables();
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const QString& table = tables.at(i);
        if (stopping && stopping())
            break;
        if (step)
            step(int(i));
        // A read of its own for each table, so another program's write waits for one table at most.
        platform::Transaction reading(db);
        const TotalsMark mark = readStamp(db).now;
        if (const QString how = summaryDifference(db, table); !how.isEmpty())
            comparison.differences << qMakePair(table, how);
        reading.commit();
        // Written between two tables, the file stands at no one mark they were all compared at.
        if (i == 0)
            comparison.mark = mark;
        else if (mark != comparison.mark)
            comparison.mark = TotalsMark();
    }
    return comparison;
}

void refillSummaries(platform::Database& db, const QStringList& tables, const TotalsMark& compared,
                     const std::function<void(int)>& step)
{
    platform::Transaction transaction(db, platform::Transaction::Immediate);
    const bool unchanged = compared.writes >= 0 && readStamp(db).now == compared;
    for (qsizetype i = 0; i < tables.size(); ++i) {
        if (step)
            step(int(i));
        const TotalsTable* t = totalsTable(tables.at(i));
        if (!t)
            continue;
        db.execute(QStringLiteral("DELETE FROM %1").arg(t->name));
        db.execute(fillingSql(*t));
    }
    // The other tables were found right at that mark, and nothing has been written since.
    if (unchanged)
        db.execute(QStringLiteral("UPDATE %1 SET Checked = Writes, SchemaVersion = ?").arg(StampTable),
                   {compared.schemaVersion});
    transaction.commit();
}

void refillSummary(platform::Database& db, const QString& table)
{
    refillSummaries(db, {table});
}

} // namespace data
