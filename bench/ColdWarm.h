#pragma once

// Each operation timed twice over: cold, as the first run in a process of its own (the data file in
// the system's cache, the engine's page cache empty), and warm, in this process after a first run.
// A cold run is this same program started again with "--cold <operation>"; it prepares what the
// operation needs (untimed), runs it once, and prints its time and the process's peak memory.

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <memory>

namespace bench
{

struct Operation {
    QString name;
    double coldTarget = 0; // ms; 0 when none is set
    double warmTarget = 0;
    std::function<void()> prepare; // brings the windows to where the operation starts
    std::function<void()> action;
    std::function<QString()> note = {}; // what the last run listed
    bool memoryTarget = true;           // whether the peak-memory target holds for it
};

// The times of a few runs: median, fastest and slowest.
struct Figures {
    QList<double> times;
    long peakMB = 0;

    double median() const { return bench::median(times); }
    double least() const { return times.isEmpty() ? 0 : *std::min_element(times.begin(), times.end()); }
    double most() const { return times.isEmpty() ? 0 : *std::max_element(times.begin(), times.end()); }
};

// Reads the whole file once, so that every cold run finds it in the system's cache.
inline void readIntoSystemCache(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    while (!file.read(1 << 20).isEmpty()) {
    }
}

// In a "--cold" process: prepares and runs the operation once, and prints "cold <ms> <peak MB>".
inline int runCold(const Operation& op)
{
    op.prepare();
    const double ms = timeRuns(1, op.action).value(0);
    std::printf("cold %.3f %ld\n", ms, peakMegabytes());
    std::fflush(stdout);
    return 0;
}

// The operation's cold runs, each in a new process with the given arguments after "--cold <index>".
inline Figures coldRuns(int runs, int index, const QStringList& arguments)
{
    Figures figures;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    QStringList{QStringLiteral("--cold"), QString::number(index)} + arguments);
        child.waitForFinished(-1);
        const QStringList words =
            QString::fromUtf8(child.readAllStandardOutput()).split(u'\n').filter(QStringLiteral("cold "));
        const QStringList parts = words.value(0).split(u' ');
        if (child.exitCode() != 0 || parts.size() != 3) {
            std::printf("    cold run failed: %s\n",
                        qPrintable(QString::fromUtf8(child.readAllStandardError()).right(400)));
            continue;
        }
        figures.times << parts.at(1).toDouble();
        figures.peakMB = std::max(figures.peakMB, parts.at(2).toLong());
    }
    return figures;
}

// The table of operations: cold and warm, each as median (fastest-slowest) against its target.
class Table
{
public:
    Table(int runs, const QStringList& coldArguments) : m_runs(runs), m_coldArguments(coldArguments)
    {
        std::printf("%-52s %-24s %6s %-24s %6s %7s\n", "operation", "cold ms: median (range)", "target",
                    "warm ms: median (range)", "target", "peak MB");
    }

    // Traces the statements of the warm runs on the database given.
    void traceStatements(platform::Database* db) { m_traced = db; }

    void run(int index, const Operation& op)
    {
        op.prepare();
        op.action(); // the first run is the cold runs' business
        Figures warm;
        {
            std::unique_ptr<StatementLog> log;
            if (m_traced)
                log = std::make_unique<StatementLog>(*m_traced);
            warm.times = timeRuns(m_runs, op.action);
            if (log)
                log->print();
        }
        const Figures cold = coldRuns(m_runs, index, m_coldArguments);
        const bool missed = (op.coldTarget > 0 && cold.median() > op.coldTarget) ||
                            (op.warmTarget > 0 && warm.median() > op.warmTarget);
        const bool tooBig = op.memoryTarget && cold.peakMB > MemoryTargetMB;
        std::printf("%-52s %-24s %6s %-24s %6s %7ld%s%s\n", qPrintable(op.name.left(52)),
                    qPrintable(figures(cold)), qPrintable(target(op.coldTarget)), qPrintable(figures(warm)),
                    qPrintable(target(op.warmTarget)), cold.peakMB, missed ? "  MISSED" : "",
                    tooBig ? "  MEMORY" : "");
        if (op.note)
            std::printf("    %s\n", qPrintable(op.note()));
        std::fflush(stdout);
        if (op.memoryTarget)
            m_peakMB = std::max(m_peakMB, cold.peakMB);
    }

    // The largest peak of the cold processes whose operations hold to the memory target.
    void printPeak() const
    {
        std::printf("%-52s %-24ld %6ld%s\n", "peak memory, every operation but all credit rows (MB)",
                    m_peakMB, MemoryTargetMB, m_peakMB > MemoryTargetMB ? "  MISSED" : "");
    }

    static constexpr long MemoryTargetMB = 300;

private:
    static QString figures(const Figures& f)
    {
        return QStringLiteral("%1 (%2-%3)")
            .arg(f.median(), 0, 'f', 1)
            .arg(f.least(), 0, 'f', 1)
            .arg(f.most(), 0, 'f', 1);
    }
    static QString target(double ms) { return ms > 0 ? QString::number(ms) : QStringLiteral("-"); }

    int m_runs;
    QStringList m_coldArguments;
    platform::Database* m_traced = nullptr;
    long m_peakMB = 0;
};

} // namespace bench
