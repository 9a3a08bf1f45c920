#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform
{
class Database;
}

namespace data
{

// The data file's name in the program folder.
inline const QString DataFileName = QStringLiteral("Surbelan.mdb");

// The key the initial data file is made with; the program reads its key from a setting that
// defaults to this value.
QByteArray defaultKey();

// The statements that make an empty data file.
QString schemaSql();

// The schema's CREATE INDEX statements, each of which does nothing when its index exists.
QStringList indexSql();

// One index to make: its name and the statements (dropping an older form first, when there is one).
struct IndexChange {
    QString name;
    QString sql;
};

// The schema's indexes that the open file lacks, as a file upgraded by Vantrel does, and those it
// holds in another form (the older layout's MainName and MainClass on one column); empty when every
// index is there as the schema has it.
QList<IndexChange> indexChanges(platform::Database& db);

// Makes the changes in one transaction, or nothing when one fails; step(i) is called before change
// i, so a long run can be shown. Throws DbError when the engine fails.
void updateIndexes(platform::Database& db, const QList<IndexChange>& changes,
                   const std::function<void(int)>& step = {});
// Makes every change the file needs; writes nothing when it needs none.
void updateIndexes(platform::Database& db);

// Makes a new data file with the schema and the one empty page-header row. Refuses to overwrite:
// throws platform::RuntimeError when the file exists, DbError when the engine fails.
void createDataFile(const QString& path, const QByteArray& key);

} // namespace data
