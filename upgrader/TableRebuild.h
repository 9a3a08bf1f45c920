#pragma once

#include <QString>
#include <QStringList>

namespace platform
{
class Database;
}

namespace upgrader
{

// A name as a quoted identifier, safe whatever it holds.
QString quotedName(const QString& name);

// What lies between the outer parentheses of a CREATE TABLE statement, split at its top-level
// commas with comments left out: column definitions and table constraints, as written.
struct TableDefinition {
    QStringList columns;     // one definition each, in their order
    QStringList constraints; // PRIMARY KEY (...), UNIQUE, CHECK, FOREIGN KEY, CONSTRAINT ...
    QString tail;            // after the closing parenthesis (WITHOUT ROWID)
};
TableDefinition parseCreateTable(const QString& sql);

// The column a definition declares, unquoted; empty for a table constraint.
QString definedColumn(const QString& definition);

// The engine has no DROP COLUMN: makes the table anew without the columns `drop` and with the
// definitions `add` at its end. The other columns keep their definitions and values, the table keeps
// its indexes, triggers and auto-increment counter. Run it inside a transaction.
void rebuildTable(platform::Database& db, const QString& table, const QStringList& drop,
                  const QStringList& add);

} // namespace upgrader
