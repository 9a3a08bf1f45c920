#pragma once

// Another program working on a window's data file at the same time, to make the window's listings
// fail the way the engine really fails them.

#include "DataFile.h"
#include "Database.h"

#include <memory>

namespace testsupport
{

class OtherProgram
{
public:
    explicit OtherProgram(const QString& path) : m_db(platform::Database::open(path, data::defaultKey())) {}
    ~OtherProgram()
    {
        if (m_locked)
            release();
        if (m_tookMain)
            giveMainBack();
    }

    // Renames table Main and the totals kept of it: every statement on them then fails at once with
    // the engine's "no such table" (a lock fails the same way, but only after the connection's wait).
    void takeMainAway() { renameAll(u"", u"Elsewhere"); }
    void giveMainBack() { renameAll(u"Elsewhere", u""); }

    // Holds the file locked, as a second copy of the program writing or a backup tool would.
    void lock()
    {
        m_db->executeScript(QStringLiteral("BEGIN EXCLUSIVE;"));
        m_locked = true;
    }
    void release()
    {
        m_db->executeScript(QStringLiteral("ROLLBACK;"));
        m_locked = false;
    }

private:
    void renameAll(QStringView from, QStringView to)
    {
        QString script;
        for (const char* table : {"Main", "DayTotals", "NameTotals", "ClassTotals"})
            script += QStringLiteral("ALTER TABLE %1%2 RENAME TO %1%3;").arg(QLatin1String(table), from, to);
        m_db->executeScript(script);
        m_tookMain = !to.isEmpty();
    }

    std::unique_ptr<platform::Database> m_db;
    bool m_tookMain = false;
    bool m_locked = false;
};

} // namespace testsupport
