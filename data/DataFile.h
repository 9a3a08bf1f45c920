#pragma once

#include "SchemaChange.h"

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

// The schema's CREATE INDEX and CREATE VIEW statements (those of the totals tables included), each
// of which does nothing when its index or view exists.
QStringList indexSql();
QStringList viewSql();

// The schema's totals (the stamp and the totals tables), indexes and views that the open file lacks,
// as a file upgraded by Vantrel does, and those it holds in another form (the older layout's
// MainName and MainClass on one column, its views per name alone; what earlier builds made, a totals
// table without its triggers); the totals first, which the views read. Empty when every one is there
// as the schema has it.
QList<SchemaChange> schemaChanges(platform::Database& db);

// Makes the changes in one transaction, or nothing when one fails; step(i) is called before change
// i, so a long run can be shown. Throws DbError when the engine fails.
void updateSchema(platform::Database& db, const QList<SchemaChange>& changes,
                  const std::function<void(int)>& step = {});
// Makes every change the file needs; writes nothing when it needs none.
void updateSchema(platform::Database& db);

// Makes a new data file with the schema and the one empty page-header row. Refuses to overwrite:
// throws platform::RuntimeError when the file exists, DbError when the engine fails.
void createDataFile(const QString& path, const QByteArray& key);

} // namespace data
