#include "TotalsStamp.h"

#include "Database.h"
#include "TotalsTables.h"
#include "Transaction.h"

namespace data
{

namespace
{

qint64 pragma(platform::Database& db, const char* name)
{
    platform::Statement value = db.prepare(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
    return value.step() ? value.value(0).toLongLong() : -1;
}

} // namespace

StampReading readStamp(platform::Database& db)
{
    StampReading reading;
    // The schema version is read before the stamp table is looked for, so a file without a stamp
    // still has a version, with writes left at -1.
    reading.now.schemaVersion = pragma(db, "schema_version");
    if (!db.tableExists(StampTable))
        return reading;
    platform::Statement stamp =
        db.prepare(QStringLiteral("SELECT Writes, Checked, SchemaVersion FROM %1").arg(StampTable));
    if (!stamp.step())
        return reading;
    reading.now.writes = stamp.value(0).toLongLong();
    reading.checked = stamp.value(1).toLongLong() == reading.now.writes &&
                      stamp.value(2).toLongLong() == reading.now.schemaVersion;
    // A second row is no stamp of the program's.
    if (stamp.step())
        reading.checked = false;
    return reading;
}

bool stampChecked(platform::Database& db, const TotalsMark& found)
{
    // Noted already: nothing to write, so no wait for another program's write lock.
    if (const StampReading noted = readStamp(db); noted.checked && noted.now == found)
        return true;
    platform::Transaction writing(db, platform::Transaction::Immediate);
    // The read is repeated under the write lock, because another connection may have written since
    // the first read.
    if (readStamp(db).now != found || found.writes < 0)
        return false;
    noteChecked(db, found);
    writing.commit();
    return true;
}

void noteChecked(platform::Database& db, const TotalsMark& now)
{
    // A mark with writes -1 has no stamp row behind it, so nothing is written.
    if (now.writes >= 0)
        db.execute(QStringLiteral("UPDATE %1 SET Checked = ?, SchemaVersion = ?").arg(StampTable),
                   {now.writes, now.schemaVersion});
}

void putStampBack(platform::Database& db)
{
    // This statement inserts a row only when the table has none.
    if (db.tableExists(StampTable))
        db.execute(stampStatements().at(1));
}

qint64 dataVersion(platform::Database& db)
{
    return pragma(db, "data_version");
}

} // namespace data
