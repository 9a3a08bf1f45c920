/*
 * Marks the connection lent, with no owning thread until the borrower's take claims it. The
 * destructor makes the lender the owner again and clears the mark.
 */
#include "ConnectionLease.h"

#include "Database.h"
#include "Errors.h"
#include "Sqlite.h"

namespace platform
{

ConnectionLease::ConnectionLease(Database& db) : m_db(db), m_lender(std::this_thread::get_id())
{
    if (m_db.m_lent)
        throw DbError(SQLITE_MISUSE,
                      QStringLiteral("The connection is lent already: it cannot be lent twice"));
    // Runs before any flag changes, so a throw here leaves the connection unlent.
    m_db.checkOwner();
    m_db.m_lent = true;
    m_db.m_owner = std::thread::id();
}

ConnectionLease::~ConnectionLease()
{
    m_db.m_owner = m_lender;
    m_db.m_lent = false;
}

Database& ConnectionLease::take()
{
    m_db.m_owner = std::this_thread::get_id();
    return m_db;
}

} // namespace platform
