#pragma once

#include <QByteArray>
#include <QString>

namespace data
{

// The data file's name in the program folder.
inline const QString DataFileName = QStringLiteral("Surbelan.mdb");

// The key the initial data file is made with; the program reads its key from a setting that
// defaults to this value.
QByteArray defaultKey();

// The statements that make an empty data file.
QString schemaSql();

// Makes a new data file with the schema and the one empty page-header row. Refuses to overwrite:
// throws platform::RuntimeError when the file exists, DbError when the engine fails.
void createDataFile(const QString& path, const QByteArray& key);

} // namespace data
