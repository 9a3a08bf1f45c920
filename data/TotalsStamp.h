#pragma once

// Whether the totals may have been written behind the program's back. Every write of a totals table
// (the triggers keeping it, or anyone else) counts one in the stamp; the program notes the count at
// which it last found them equal to Main, with the schema's version then. While both still hold, the
// totals are as the program left them, and comparing them with Main would find nothing.

#include <QtGlobal>

namespace platform
{
class Database;
}

namespace data
{

// Where the file stands: the writes of the totals counted so far, and the schema's version.
struct TotalsMark {
    qint64 writes = -1;
    qint64 schemaVersion = -1;
    bool operator==(const TotalsMark&) const = default;
};

struct StampReading {
    TotalsMark now;
    // The program found the totals equal to Main at this very mark.
    bool checked = false;
};

// Reads the stamp; run it inside the transaction whose reads it vouches for. A file without the
// stamp, or without its row, is never checked. Throws DbError.
StampReading readStamp(platform::Database& db);

// Notes that the totals were equal to Main at `found`, provided the file still stands there; false,
// with nothing written, when it has moved on. Throws DbError.
bool stampChecked(platform::Database& db, const TotalsMark& found);

// Notes the totals equal to Main at `now`, where the file stands within the caller's write
// transaction. Throws DbError.
void noteChecked(platform::Database& db, const TotalsMark& now);

// Gives the stamp its row again, unchecked, when another program deleted it: without one, nothing
// ever vouches for the totals. Throws DbError.
void putStampBack(platform::Database& db);

// PRAGMA data_version: changes when another connection commits a change to the file.
qint64 dataVersion(platform::Database& db);

} // namespace data
