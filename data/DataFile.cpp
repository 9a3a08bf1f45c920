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

QStringList indexSql()
{
    QStringList statements;
    for (const QString& statement : schemaSql().split(u';')) {
        QStringList lines = statement.split(u'\n');
        lines.removeIf([](const QString& line) { return line.trimmed().startsWith(QLatin1String("--")); });
        const QString sql = lines.join(u'\n').trimmed();
        if (sql.startsWith(QLatin1String("CREATE INDEX"), Qt::CaseInsensitive))
            statements << sql;
    }
    return statements;
}

namespace
{

// An index statement as the engine keeps it in sqlite_master: without "IF NOT EXISTS", blanks as one.
QString heldForm(const QString& sql)
{
    QString form = sql;
    return form.remove(QStringLiteral("IF NOT EXISTS "), Qt::CaseInsensitive).simplified();
}

} // namespace

QList<IndexChange> indexChanges(platform::Database& db)
{
    static const QRegularExpression named(QStringLiteral("^CREATE INDEX IF NOT EXISTS (\\w+) ON"),
                                          QRegularExpression::CaseInsensitiveOption);
    QList<IndexChange> changes;
    for (const QString& sql : indexSql()) {
        const QString name = named.match(sql).captured(1);
        const platform::Recordset held = db.openRecordset(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"), {name});
        QString statements = sql + u';';
        if (held.RecordCount() > 0) {
            if (heldForm(held.Fields(0).text()) == heldForm(sql))
                continue;
            // The older layout's index of the same name, on fewer columns.
            statements.prepend(QStringLiteral("DROP INDEX %1;\n").arg(name));
        }
        changes.append({name, statements});
    }
    return changes;
}

void updateIndexes(platform::Database& db, const QList<IndexChange>& changes,
                   const std::function<void(int)>& step)
{
    if (changes.isEmpty())
        return;
    // All or nothing: a file that cannot take them all keeps the indexes it has.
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

void updateIndexes(platform::Database& db)
{
    updateIndexes(db, indexChanges(db));
}

void createDataFile(const QString& path, const QByteArray& key)
{
    if (QFileInfo::exists(path))
        throw platform::RuntimeError(58, QStringLiteral("File already exists: %1").arg(path));
    auto db = platform::Database::create(path, key);
    db->executeScript(schemaSql());
}

} // namespace data
