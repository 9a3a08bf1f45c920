#include "DataFile.h"

#include "Database.h"
#include "Errors.h"

#include <QFileInfo>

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

void createMissingIndexes(platform::Database& db)
{
    for (const QString& sql : indexSql())
        db.executeScript(sql);
}

void createDataFile(const QString& path, const QByteArray& key)
{
    if (QFileInfo::exists(path))
        throw platform::RuntimeError(58, QStringLiteral("File already exists: %1").arg(path));
    auto db = platform::Database::create(path, key);
    db->executeScript(schemaSql());
}

} // namespace data
