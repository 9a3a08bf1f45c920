#pragma once

// What the benchmarks share: timing an operation, the statements an operation runs with their times
// and plans, and the memory used.

#include "Database.h"
#include "Sqlite.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QMap>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace bench
{

// The peak resident memory of this process. Linux keeps getrusage's peak across fork and exec, so a
// process started by a large one would report its parent's: the memory's own high-water mark
// (VmHWM) is this program's alone.
inline long peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong() / 1024; // kB
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024; // kilobytes on Linux
}

// Milliseconds of each run of an action.
inline QList<double> timeRuns(int runs, const std::function<void()>& action)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        action();
        times << clock.nsecsElapsed() / 1e6;
    }
    return times;
}

inline double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.isEmpty() ? 0 : times.at(times.size() / 2);
}

// The statements the engine ran while it was installed, each with its time from first step to
// reset: for a listing that includes the grid's fill between the steps.
class StatementLog
{
public:
    explicit StatementLog(platform::Database& db) : m_db(db)
    {
        sqlite3_trace_v2(m_db.handle(), SQLITE_TRACE_PROFILE, &StatementLog::profiled, this);
    }
    ~StatementLog() { sqlite3_trace_v2(m_db.handle(), 0, nullptr, nullptr); }

    // Total milliseconds and runs of each statement, slowest first, with the engine's plan.
    void print() const
    {
        QList<QPair<double, QString>> order;
        for (auto it = m_totals.cbegin(); it != m_totals.cend(); ++it)
            order.append({it.value().ms, it.key()});
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [ms, sql] : order) {
            std::printf("      %8.1f ms  x%-3d %s\n", ms, m_totals.value(sql).runs,
                        qPrintable(sql.simplified().left(150)));
            for (const QString& step : plan(sql))
                std::printf("                       %s\n", qPrintable(step));
        }
    }

private:
    struct Total {
        double ms = 0;
        int runs = 0;
    };

    static int profiled(unsigned, void* self, void* stmt, void* nanoseconds)
    {
        auto* log = static_cast<StatementLog*>(self);
        const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
        if (sql.startsWith(QLatin1String("EXPLAIN")))
            return 0;
        Total& total = log->m_totals[sql];
        total.ms += double(*static_cast<sqlite3_int64*>(nanoseconds)) / 1e6;
        ++total.runs;
        return 0;
    }

    // The text is already in the engine's dialect, and unbound values read as Null for the plan.
    QStringList plan(const QString& sql) const
    {
        QStringList steps;
        sqlite3_stmt* stmt = nullptr;
        const QByteArray text = QByteArrayLiteral("EXPLAIN QUERY PLAN ") + sql.toUtf8();
        if (sqlite3_prepare_v2(m_db.handle(), text.constData(), int(text.size()), &stmt, nullptr) !=
            SQLITE_OK)
            return steps;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
        sqlite3_finalize(stmt);
        return steps;
    }

    platform::Database& m_db;
    QMap<QString, Total> m_totals;
};

} // namespace bench
