/*
 * Turns the upgrade's numbered field types into column definitions and applies them to tables on
 * the connection given. AddField appends a column with ALTER TABLE, while DeleteField and
 * RecreateFields hand the table to rebuildTable with the fields to drop and the definitions to
 * append. ShowMessage wraps the message box.
 */
#include "DB_UpdateModule.h"

#include "Database.h"
#include "Errors.h"
#include "MessageBox.h"
#include "TableRebuild.h"

namespace DB_UpdateModule
{

using upgrader::quotedName;

QString FieldDefinition(const QString& field, int type, int size)
{
    const QString name = quotedName(field);
    switch (type) {
    case dbBoolean:
        return name + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
    case dbLong:
        return name + QStringLiteral(" INTEGER");
    case dbDouble:
        return name + QStringLiteral(" REAL");
    case dbText:
        // With -1 a text is 255 long; size 40 gives `"F" TEXT CHECK (length("F") <= 40)`.
        if (size == -1)
            size = 255;
        // Sizes such as 0 or 256 throw 3001 before any SQL runs.
        if (size < 1 || size > 255)
            throw platform::RuntimeError(3001, QStringLiteral("Invalid argument: text size %1.").arg(size));
        return name + QStringLiteral(" TEXT CHECK (length(%1) <= %2)").arg(name).arg(size);
    case dbMemo:
        // Never Null: a Null page-header text would stop the bookkeeping program's start-up.
        return name + QStringLiteral(" TEXT NOT NULL DEFAULT ''");
    default:
        // An unknown number, such as 2, throws 3259.
        throw platform::RuntimeError(3259, QStringLiteral("Invalid field data type: %1.").arg(type));
    }
}

void CreateAutoIdTable(platform::Database& db, const QString& table)
{
    db.execute(
        QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY AUTOINCREMENT)").arg(quotedName(table)));
}

void AddField(platform::Database& db, const QString& table, const QString& field, int type, int size)
{
    db.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                   .arg(quotedName(table), FieldDefinition(field, type, size)));
}

void DeleteField(platform::Database& db, const QString& table, const QString& field)
{
    upgrader::rebuildTable(db, table, {field}, {});
}

void RecreateFields(platform::Database& db, const QString& table, const QStringList& fields, int type)
{
    QStringList definitions;
    // Each text takes the -1 default, so it is 255 long.
    for (const QString& field : fields)
        definitions << FieldDefinition(field, type, -1);
    // All the fields are dropped and re-added in one rebuild, which is why their values are lost.
    upgrader::rebuildTable(db, table, fields, definitions);
}

int ShowMessage(const QString& prompt, int style, const QString& title, bool askYesNo)
{
    // The Yes and No buttons are or-ed onto the caller's style bits.
    if (askYesNo)
        return platform::MsgBox(prompt, style | platform::vbYesNo, title);
    platform::MsgBox(prompt, style, title);
    return 0;
}

} // namespace DB_UpdateModule
