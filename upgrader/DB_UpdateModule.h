#pragma once

#include <QString>
#include <QStringList>

namespace platform
{
class Database;
}

// Table and field routines of the upgrade, and its message-box wrapper. Every routine works on the
// one connection it is given, inside the caller's transaction.
namespace DB_UpdateModule
{

// The field types by the numbers the upgrade names them with.
enum FieldType : int { dbBoolean = 1, dbLong = 4, dbDouble = 7, dbText = 10, dbMemo = 12 };

// The column definition of a field: Boolean INTEGER NOT NULL DEFAULT 0, Long INTEGER, Double REAL,
// Text TEXT of at most `size` characters (255 when size is -1), Memo TEXT NOT NULL DEFAULT ''.
// Texts may be empty and keep the plain collation: nothing in the file may need a collation that
// only the programs register.
QString FieldDefinition(const QString& field, int type, int size);

// Creates the table with one field ID, an auto-increment key.
void CreateAutoIdTable(platform::Database& db, const QString& table);

// Appends a field to the table.
void AddField(platform::Database& db, const QString& table, const QString& field, int type, int size);

// Deletes a field from the table; its other fields, rows and indexes stay. A table's last field
// cannot be deleted.
void DeleteField(platform::Database& db, const QString& table, const QString& field);

// Deletes the fields and appends them anew with the type, in the order given, in one pass: their
// values are gone afterwards (new rows take the type's default), the other fields keep theirs.
void RecreateFields(platform::Database& db, const QString& table, const QStringList& fields, int type);

// A message box; with askYesNo it has Yes and No buttons and returns the answer, else it returns 0.
int ShowMessage(const QString& prompt, int style, const QString& title, bool askYesNo);

} // namespace DB_UpdateModule
