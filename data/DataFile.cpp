#include "DataFile.h"

#include "Database.h"
#include "Errors.h"
#include "SchemaStatements.h"
#include "Sqlite.h"
#include "TotalsSchema.h"
#include "TotalsTables.h"
#include "Transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace data
{

QByteArray defaultKey()
{
    return QByteArrayLiteral("hd3rtyqemwcxi");
}

QString schemaText(); // made from schema.sql by the build

QString schemaSql()
{
    return schemaText() + u'\n' + totalsSchemaStatements().join(QStringLiteral(";\n")) +
           QStringLiteral(";\n");
}

// The schema's statements, each whole (a trigger holds statements of its own), without comment lines.
QStringList schemaStatements()
{
    QStringList statements;
    QString pending;
    for (const QString& piece : schemaSql().split(u';')) {
        pending += piece + u';';
        if (!sqlite3_complete(pending.toUtf8().constData()))
            continue;
        QStringList lines = pending.split(u'\n');
        lines.removeIf([](const QString& line) { return line.trimmed().startsWith(QLatin1String("--")); });
        const QString sql = lines.join(u'\n').trimmed().chopped(1).trimmed();
        if (!sql.isEmpty())
            statements << sql;
        pending.clear();
    }
    return statements;
}

QStringList statementsMaking(const QString& words)
{
    QStringList found = schemaStatements();
    found.removeIf([&words](const QString& sql) { return !sql.startsWith(words, Qt::CaseInsensitive); });
    return found;
}

QString heldForm(const QString& sql)
{
    QString form = sql;
    return form.remove(QStringLiteral("IF NOT EXISTS "), Qt::CaseInsensitive).simplified();
}

QString createdName(const QString& sql)
{
    static const QRegularExpression named(
        QStringLiteral("^CREATE (?:TABLE|INDEX|VIEW|TRIGGER) (?:IF NOT EXISTS )?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    return named.match(sql.simplified()).captured(1);
}

namespace
{

// What earlier builds made and this one no longer has: dropped by name when a file holds it.
struct Retired {
    const char* type;
    const char* name;
};
constexpr Retired RetiredObjects[] = {
    {"index", "MainCashBox"}, // the cash box's balances now come from DayTotals
};

} // namespace

QStringList indexSql()
{
    return statementsMaking(QStringLiteral("CREATE INDEX"));
}

QStringList viewSql()
{
    return statementsMaking(QStringLiteral("CREATE VIEW"));
}

QList<SchemaChange> schemaChanges(platform::Database& db)
{
    QList<SchemaChange> changes;
    addTotalsChanges(db, changes);
    const QStringList totals = totalsTableNames();
    for (const QString& sql : indexSql() + viewSql()) {
        const QString type = sql.section(u' ', 1, 1).toLower();
        const QString name = createdName(sql);
        if (std::any_of(totals.cbegin(), totals.cend(), [&name](const QString& table) {
                return name.startsWith(table, Qt::CaseInsensitive);
            }))
            continue; // made with its table
        const bool index = type == QLatin1String("index");
        checkNotInTheWay(db, name, type, index ? QStringLiteral("Main") : name,
                         index ? NeededFor::Index : NeededFor::View);
        const platform::Recordset held = db.openRecordset(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE"),
            {type, name});
        QString statements = sql + u';';
        if (held.RecordCount() > 0) {
            if (heldForm(held.Fields(0).text()) == heldForm(sql))
                continue;
            // The older layout's index of the same name on fewer columns, or a view of an earlier form.
            statements.prepend(QStringLiteral("DROP %1 %2;\n").arg(type.toUpper(), name));
        }
        changes.append({name, statements});
    }
    for (const Retired& retired : RetiredObjects) {
        const QString type = QLatin1String(retired.type), name = QLatin1String(retired.name);
        if (db.openRecordset(
                  QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE"),
                  {type, name})
                .RecordCount() > 0)
            changes.append({name, QStringLiteral("DROP %1 IF EXISTS %2;").arg(type.toUpper(), name)});
    }
    return changes;
}

void updateSchema(platform::Database& db, const QList<SchemaChange>& changes,
                  const std::function<void(int)>& step)
{
    if (changes.isEmpty())
        return;
    // All or nothing: a file that cannot take them all keeps what it has.
    platform::Transaction transaction(db);
    for (qsizetype i = 0; i < changes.size(); ++i) {
        if (step)
            step(int(i));
        db.executeScript(changes.at(i).sql);
    }
    transaction.commit();
}

void updateSchema(platform::Database& db)
{
    updateSchema(db, schemaChanges(db));
}

void createDataFile(const QString& path, const QByteArray& key)
{
    if (QFileInfo::exists(path))
        throw platform::RuntimeError(58, QStringLiteral("File already exists: %1").arg(path));
    // Made under another name and in one transaction, so a run stopped half-way leaves no file that
    // looks whole.
    const QString making = path + QStringLiteral(".making");
    QFile::remove(making);
    try {
        auto db = platform::Database::create(making, key);
        platform::Transaction transaction(*db);
        db->executeScript(schemaSql());
        transaction.commit();
    } catch (const platform::RuntimeError&) {
        QFile::remove(making);
        throw;
    }
    if (!QFile::rename(making, path)) {
        QFile::remove(making);
        throw platform::RuntimeError(75, QStringLiteral("Cannot name the new file %1").arg(path));
    }
}

} // namespace data
