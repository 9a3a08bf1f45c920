#pragma once

// The schema's statements as the data layer reads them; not for the windows.

#include <QString>
#include <QStringList>

namespace data
{

// The schema's statements, each whole (a trigger holds statements of its own), without comment lines
// and without the closing semicolon.
QStringList schemaStatements();

// The schema's statements that begin with the given words.
QStringList statementsMaking(const QString& words);

// The name a CREATE statement gives; empty for any other statement.
QString createdName(const QString& sql);

// A statement as the engine keeps it in sqlite_master: without "IF NOT EXISTS", blanks as one.
QString heldForm(const QString& sql);

} // namespace data
