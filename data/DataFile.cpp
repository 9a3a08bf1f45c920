#include "DataFile.h"

#include "Database.h"
#include "Errors.h"
#include "Sqlite.h"

#include <QFileInfo>
#include <QMap>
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
    return schemaText();
}

namespace
{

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

// The schema's statements that begin with the given words.
QStringList statementsMaking(const QString& words)
{
    QStringList found = schemaStatements();
    found.removeIf([&words](const QString& sql) { return !sql.startsWith(words, Qt::CaseInsensitive); });
    return found;
}

// A statement as the engine keeps it in sqlite_master: without "IF NOT EXISTS", blanks as one.
QString heldForm(const QString& sql)
{
    QString form = sql;
    return form.remove(QStringLiteral("IF NOT EXISTS "), Qt::CaseInsensitive).simplified();
}

// The name a CREATE statement gives.
QString createdName(const QString& sql)
{
    static const QRegularExpression named(
        QStringLiteral("^CREATE (?:TABLE|INDEX|VIEW|TRIGGER) (?:IF NOT EXISTS )?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    return named.match(sql.simplified()).captured(1);
}

// The summary tables: those the schema fills from Main ("INSERT INTO table ... FROM Main").
QStringList summaryTables()
{
    static const QRegularExpression filled(QStringLiteral("^INSERT INTO (\\w+)[^;]*\\bFROM Main\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QString& sql : statementsMaking(QStringLiteral("INSERT INTO"))) {
        if (const QRegularExpressionMatch m = filled.match(sql.simplified()); m.hasMatch())
            names << m.captured(1);
    }
    return names;
}

// Everything of a summary table is named after it: its indexes, its view ...Change, the triggers.
bool namedAfter(const QString& name, const QStringList& tables)
{
    return std::any_of(tables.cbegin(), tables.cend(),
                       [&name](const QString& table) { return name.startsWith(table, Qt::CaseInsensitive); });
}

// A summary table's statements in schema order: what it is made of, then its filling from Main.
QStringList summaryStatements(const QString& table)
{
    QStringList unit;
    for (const QString& sql : schemaStatements()) {
        if (namedAfter(createdName(sql), {table}) ||
            sql.startsWith(QStringLiteral("INSERT INTO %1 ").arg(table), Qt::CaseInsensitive))
            unit << sql;
    }
    return unit;
}

// name -> form of what the file holds of a summary table: whatever is named after it, and any other
// trigger on Main that writes to it (one of an earlier build, say).
QMap<QString, QString> heldSummary(platform::Database& db, const QString& table)
{
    QMap<QString, QString> held;
    platform::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT name, sql, type = 'trigger' AND tbl_name = 'Main' COLLATE "
                                        "NOCASE FROM sqlite_master WHERE sql IS "
                                        "NOT NULL"));
    for (; !rs.isEOF(); rs.MoveNext()) {
        const QString name = rs.Fields(0).text(), sql = rs.Fields(1).text();
        const bool onMain = rs.Fields(2).number() != 0;
        if (namedAfter(name, {table}) || (onMain && sql.contains(table, Qt::CaseInsensitive)))
            held.insert(name, heldForm(sql));
    }
    return held;
}

// A summary table the file lacks or holds in another form is made anew and filled from Main.
void addSummaryChanges(platform::Database& db, QList<SchemaChange>& changes)
{
    for (const QString& table : summaryTables()) {
        const QStringList unit = summaryStatements(table);
        QMap<QString, QString> wanted;
        for (const QString& sql : unit) {
            if (sql.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive))
                wanted.insert(createdName(sql), heldForm(sql));
        }
        const QMap<QString, QString> held = heldSummary(db, table);
        if (held == wanted)
            continue;
        // Its triggers and view first: the table's indexes go with it.
        QString statements;
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            for (const char* type : {"TRIGGER", "VIEW"}) {
                if (it.value().startsWith(QStringLiteral("CREATE %1").arg(QLatin1String(type)),
                                          Qt::CaseInsensitive))
                    statements += QStringLiteral("DROP %1 %2;\n").arg(QLatin1String(type), it.key());
            }
        }
        statements += QStringLiteral("DROP TABLE IF EXISTS %1;\n").arg(table);
        statements += unit.join(QStringLiteral(";\n")) + u';';
        changes.append({table, statements, true});
    }
}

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
    addSummaryChanges(db, changes);
    const QStringList summaries = summaryTables();
    for (const QString& sql : indexSql() + viewSql()) {
        const QString type = sql.section(u' ', 1, 1).toLower();
        const QString name = createdName(sql);
        if (namedAfter(name, summaries))
            continue; // made with its table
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
    return changes;
}

void updateIndexesAndViews(platform::Database& db, const QList<SchemaChange>& changes,
                           const std::function<void(int)>& step)
{
    if (changes.isEmpty())
        return;
    // All or nothing: a file that cannot take them all keeps what it has.
    db.executeScript(QStringLiteral("BEGIN;"));
    try {
        for (qsizetype i = 0; i < changes.size(); ++i) {
            if (step)
                step(int(i));
            db.executeScript(changes.at(i).sql);
        }
        db.executeScript(QStringLiteral("COMMIT;"));
    } catch (const platform::DbError&) {
        db.executeScript(QStringLiteral("ROLLBACK;"));
        throw;
    }
}

void updateIndexesAndViews(platform::Database& db)
{
    updateIndexesAndViews(db, schemaChanges(db));
}

void createDataFile(const QString& path, const QByteArray& key)
{
    if (QFileInfo::exists(path))
        throw platform::RuntimeError(58, QStringLiteral("File already exists: %1").arg(path));
    auto db = platform::Database::create(path, key);
    db->executeScript(schemaSql());
}

} // namespace data
