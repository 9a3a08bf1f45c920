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

void createDataFile(const QString& path, const QByteArray& key)
{
    if (QFileInfo::exists(path))
        throw platform::RuntimeError(58, QStringLiteral("File already exists: %1").arg(path));
    auto db = platform::Database::create(path, key);
    db->executeScript(schemaSql());
}

} // namespace data
