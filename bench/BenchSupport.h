#pragma once

// What the benchmarks over a data file share: where the file is, making it once, timing an action,
// the plan of a statement and the memory used.

#include "DataFile.h"
#include "Database.h"
#include "Program.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/resource.h>

namespace bench
{

// The data file named on the command line, else bench-data/<name> under the current folder; its
// folder exists afterwards.
inline QString dataFilePath(int argc, char** argv, const QString& name)
{
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QDir::current().filePath(QStringLiteral("bench-data/") + name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

// Makes a data file and fills it with one script in one transaction; the caller adds the rest.
inline std::unique_ptr<platform::Database> makeDataFile(const QString& path, const char* script,
                                                        int movements)
{
    std::printf("Making %s with %d movements (once)...\n", qPrintable(path), movements);
    data::createDataFile(path, data::defaultKey());
    auto db = platform::Database::open(path, data::defaultKey());
    db->executeScript(QStringLiteral("BEGIN;") + QString::fromUtf8(script) + QStringLiteral("COMMIT;"));
    return db;
}

// Milliseconds of a few runs of an action: the first, and the median of the rest.
inline void measure(const char* what, int runs, const std::function<void()>& action)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        action();
        times << clock.nsecsElapsed() / 1e6;
    }
    QList<double> rest = times.mid(1);
    std::sort(rest.begin(), rest.end());
    const double median = rest.isEmpty() ? times.first() : rest.at(rest.size() / 2);
    std::printf("  %-58s first %8.1f ms   median %8.1f ms\n", what, times.first(), median);
}

// The engine's plan of a statement on the program's connection.
inline void explain(const QString& sql, const platform::Params& params = {})
{
    platform::Recordset plan = core::DB->openRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
    std::printf("  %s\n", qPrintable(sql.simplified().left(110)));
    for (; !plan.isEOF(); plan.MoveNext())
        std::printf("      %s\n", qPrintable(plan.Fields(3).text()));
}

inline long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace bench
