#include "DataFile.h"

#include "Database.h"
#include "Errors.h"

#include <QFileInfo>
#include <QRegularExpression>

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

// The schema's statements that begin with the given words, without their comment lines.
QStringList statementsMaking(const QString& words)
{
    QStringList statements;
    for (const QString& statement : schemaSql().split(u';')) {
        QStringList lines = statement.split(u'\n');
        lines.removeIf([](const QString& line) { return line.trimmed().startsWith(QLatin1String("--")); });
        const QString sql = lines.join(u'\n').trimmed();
        if (sql.startsWith(words, Qt::CaseInsensitive))
            statements << sql;
    }
    return statements;
}

// A statement as the engine keeps it in sqlite_master: without "IF NOT EXISTS", blanks as one.
QString heldForm(const QString& sql)
{
    QString form = sql;
    return form.remove(QStringLiteral("IF NOT EXISTS "), Qt::CaseInsensitive).simplified();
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
    static const QRegularExpression named(QStringLiteral("^CREATE (INDEX|VIEW) IF NOT EXISTS (\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QList<SchemaChange> changes;
    for (const QString& sql : indexSql() + viewSql()) {
        const QRegularExpressionMatch match = named.match(sql);
        const QString type = match.captured(1).toLower();
        const QString name = match.captured(2);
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
