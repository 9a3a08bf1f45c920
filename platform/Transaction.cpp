#include "Transaction.h"

#include "Database.h"
#include "Sqlite.h"

namespace platform
{

Transaction::Transaction(Database& db, Kind kind) : m_db(db)
{
    m_db.executeScript(kind == Immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}

Transaction::~Transaction()
{
    // Runs while an error is on its way to the window that shows it, so it must not throw. Should
    // the rollback itself fail, the engine still drops the uncommitted changes when the connection
    // closes, or at the next opening at the latest.
    if (m_open && !sqlite3_get_autocommit(m_db.handle()))
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    m_db.executeScript(QStringLiteral("COMMIT"));
    m_open = false;
}

} // namespace platform
