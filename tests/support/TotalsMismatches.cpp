#include "TotalsMismatches.h"

#include "TotalsComparison.h"

#include <QMap>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace testsupport
{

namespace
{

struct KeptTotals {
    const char* table;
    QStringList keys;
    QStringList summed;
    const char* rowsOfMain; // the condition on the rows it holds
};

const KeptTotals Kept[] = {
    {"DayTotals", {"TheDate", "Cash"}, {"Comming", "Export"}, "1"},
    {"NameTotals", {"Name", "Sundries", "Cash", "Type"}, {"Comming", "Export"}, "Name <> ''"},
    {"ClassTotals", {"Class"}, {"Count"}, "Class <> ''"},
};

// A key's values as one text that tells a Null from an empty text and a number from a text.
QString keyText(const platform::Recordset& rs, int keys)
{
    QStringList parts;
    for (int i = 0; i < keys; ++i) {
        const QVariant value = rs.Fields(i).value();
        parts << (value.isNull() ? QStringLiteral("<Null>")
                                 : QString::fromLatin1(value.typeName()) + u':' + value.toString());
    }
    return parts.join(u'|');
}

// Per key: the number of rows, then per summed column its sum (Null as an invalid QVariant) and the
// number of its values.
QMap<QString, QVariantList> groups(platform::Database& db, const QString& sql, int keys)
{
    QMap<QString, QVariantList> found;
    for (platform::Recordset rs = db.openRecordset(sql); !rs.isEOF(); rs.MoveNext()) {
        QVariantList values;
        for (int i = keys; i < rs.fieldCount(); ++i)
            values << rs.Fields(i).value();
        QString key = keyText(rs, keys);
        while (found.contains(key)) // a group held twice: the second is left over
            key += QStringLiteral(" (again)");
        found.insert(key, values);
    }
    return found;
}

// Sum() over Main adds the amounts as floating-point numbers, in its own order: at the cent, or within
// the last digits a sum too large to hold its cents keeps.
bool sameAtTheCent(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    const double x = a.toDouble(), y = b.toDouble();
    return x == y || std::fabs(x - y) < std::max(0.005, 1e-13 * std::max(std::fabs(x), std::fabs(y)));
}

} // namespace

QStringList totalsMismatches(platform::Database& db)
{
    QStringList mismatches;
    for (const KeptTotals& s : Kept) {
        const QString keys = s.keys.join(QStringLiteral(", "));
        QStringList fromMain{QStringLiteral("count(*)")}, kept{QStringLiteral("Rows")};
        for (const QString& column : s.summed) {
            fromMain << QStringLiteral("Sum(%1), count(%1)").arg(column);
            kept << QStringLiteral("%1, %1Rows").arg(column);
        }
        const auto expected =
            groups(db,
                   QStringLiteral("SELECT %1, %2 FROM Main WHERE %3 GROUP BY %1")
                       .arg(keys, fromMain.join(QStringLiteral(", ")), QLatin1String(s.rowsOfMain)),
                   int(s.keys.size()));
        const auto actual = groups(db,
                                   QStringLiteral("SELECT %1, %2 FROM %3")
                                       .arg(keys, kept.join(QStringLiteral(", ")), QLatin1String(s.table)),
                                   int(s.keys.size()));
        for (const QString& key : actual.keys()) {
            if (!expected.contains(key))
                mismatches << QStringLiteral("%1: group %2 left over").arg(QLatin1String(s.table), key);
        }
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            if (!actual.contains(it.key())) {
                mismatches << QStringLiteral("%1: group %2 missing").arg(QLatin1String(s.table), it.key());
                continue;
            }
            const QVariantList want = it.value(), have = actual.value(it.key());
            for (int i = 0; i < want.size(); ++i) {
                // Counts at 0, 2, 4...; sums between them.
                const bool same = i % 2 == 0 ? want.at(i).toLongLong() == have.at(i).toLongLong()
                                             : sameAtTheCent(want.at(i), have.at(i));
                if (!same)
                    mismatches << QStringLiteral("%1: group %2, value %3: %4 kept, %5 in Main")
                                      .arg(QLatin1String(s.table), it.key())
                                      .arg(i)
                                      .arg(have.at(i).toString(), want.at(i).toString());
            }
        }
    }
    return mismatches;
}

} // namespace testsupport
