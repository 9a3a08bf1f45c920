#include "TotalsComparison.h"

#include "Database.h"
#include "KeyOrder.h"
#include "TotalsTables.h"
#include "Transaction.h"

#include <QVariant>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace data
{

namespace
{

QString shownValue(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("Null");
    return value.typeId() == QMetaType::QString ? u'\'' + value.toString() + u'\'' : value.toString();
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
    const int ra = platform::engineOrderClass(a), rb = platform::engineOrderClass(b);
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
    return atTheCent && platform::engineOrderClass(kept) == 1 && platform::engineOrderClass(fresh) == 1 &&
           std::fabs(kept.toDouble() - fresh.toDouble()) < 0.005;
}

} // namespace

QString totalsDifference(platform::Database& db, const QString& table)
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
    const QStringList tables = totalsTableNames();
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const QString& table = tables.at(i);
        if (stopping && stopping())
            break;
        if (step)
            step(int(i));
        // A read of its own for each table, so another program's write waits for one table at most.
        platform::Transaction reading(db);
        const TotalsMark mark = readStamp(db).now;
        if (const QString how = totalsDifference(db, table); !how.isEmpty())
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

void refillTotals(platform::Database& db, const QStringList& tables, const TotalsMark& compared,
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

} // namespace data
