/*
 * Builds a fresh data file in a temporary folder of its own and keeps a connection open to it.
 * Rows are written through a parameterized INSERT built from a column map, and the schema's
 * indexes are read back from sqlite_master.
 */
#include "TestDataFile.h"

#include "DataFile.h"

#include <QStringList>

namespace testsupport
{

// m_path may use m_dir here because m_dir is declared before it, so the temporary folder already
// exists.
TestDataFile::TestDataFile() : m_path(m_dir.filePath(data::DataFileName))
{
    data::createDataFile(m_path, data::defaultKey());
    m_db = platform::Database::open(m_path, data::defaultKey());
}

QString TestDataFile::folder() const
{
    return m_dir.path() + QLatin1Char('/');
}

qint64 TestDataFile::insert(const QString& table, const QVariantMap& columns)
{
    return insertRow(*m_db, table, columns);
}

qint64 insertRow(platform::Database& db, const QString& table, const QVariantMap& columns)
{
    // One "?" per column. A QVariantMap gives keys() and values() in the same sorted key order, so
    // each mark binds to its column: {Name, Cash} gives "INSERT INTO Main (Cash,Name) VALUES
    // (?,?)".
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, columns.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
               columns.values());
    return db.lastInsertId();
}

namespace
{

QStringList ofIndexes(platform::Database& db, const QString& column)
{
    QStringList values;
    // "sql IS NOT NULL" drops the indexes SQLite makes itself for keys and unique constraints,
    // whose sql is null.
    platform::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT %1 FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name")
            .arg(column));
    for (; !rs.isEOF(); rs.MoveNext())
        values << rs.Fields(0).text();
    return values;
}

} // namespace

QStringList indexNames(platform::Database& db)
{
    return ofIndexes(db, QStringLiteral("name"));
}

QStringList indexDefinitions(platform::Database& db)
{
    return ofIndexes(db, QStringLiteral("sql"));
}

} // namespace testsupport
