#pragma once

// Each operation timed twice over: cold, as the first run in a process of its own (the data file in
// the system's cache, the engine's page cache empty), and warm, in this process after a first run.
// A cold run is this same program started again with "--cold <operation>"; it prepares what the
// operation needs (untimed), runs it once, and prints its time and the process's peak memory.
// An operation that cannot run twice on the same state (a deletion, a start) brings it back before
// each run, untimed.

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <time.h>

namespace bench
{

struct Operation {
    QString name;
    double coldTarget = 0; // ms; 0 when none is set
    double warmTarget = 0;
    std::function<void()> prepare; // brings the windows to where the operation starts
    std::function<void()> action;
    std::function<QString()> note = {};    // what the last run listed
    bool memoryTarget = true;              // whether the peak-memory target holds for it
    std::function<void()> beforeEach = {}; // untimed, before every run
    // The line whose medians are printed as multiples of this one's, with their target.
    QString baseOf = {};
    double ratioTarget = 0; // at most; 0 when none is set
};

// The times of a few runs, on the clock and in this thread's processor time (which leaves out the
// waits for the disk and for a core of the busy machine): median, fastest and slowest.
struct Figures {
    QList<double> times;
    QList<double> cpu;
    long peakMB = 0;

    double median() const { return bench::median(times); }
    double least() const { return times.isEmpty() ? 0 : *std::min_element(times.begin(), times.end()); }
    double most() const { return times.isEmpty() ? 0 : *std::max_element(times.begin(), times.end()); }
    double cpuMedian() const { return bench::median(cpu); }
};

inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

inline Figures measure(int runs, const Operation& op)
{
    Figures figures;
    for (int i = 0; i < runs; ++i) {
        if (op.beforeEach)
            op.beforeEach();
        const double cpu = threadCpuMs();
        figures.times << timeRuns(1, op.action).value(0);
        figures.cpu << threadCpuMs() - cpu;
    }
    return figures;
}

// Reads the whole file once, so that every cold run finds it in the system's cache.
inline void readIntoSystemCache(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    while (!file.read(1 << 20).isEmpty()) {
    }
}

// In a "--cold" process: prepares and runs the operation once, and prints
// "cold <ms> <processor ms> <peak MB>"; with a database to trace, the statements of the run before it.
inline int runCold(const Operation& op, const std::function<platform::Database*()>& traced)
{
    op.prepare();
    std::unique_ptr<StatementLog> log;
    if (platform::Database* db = traced())
        log = std::make_unique<StatementLog>(*db);
    const Figures run = measure(1, op);
    if (log)
        log->print();
    std::printf("cold %.3f %.3f %ld\n", run.median(), run.cpuMedian(), peakMegabytes());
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
        if (child.exitCode() != 0 || parts.size() != 4) {
            std::printf("    cold run failed: %s\n",
                        qPrintable(QString::fromUtf8(child.readAllStandardError()).right(400)));
            continue;
        }
        figures.times << parts.at(1).toDouble();
        figures.cpu << parts.at(2).toDouble();
        figures.peakMB = std::max(figures.peakMB, parts.at(3).toLong());
    }
    return figures;
}

// The table of operations: cold and warm, each as median (fastest-slowest) against its target.
class Table
{
public:
    Table(int runs, const QStringList& coldArguments) : m_runs(runs), m_coldArguments(coldArguments)
    {
        std::printf("%-54s %-22s %5s %6s %-22s %5s %6s %7s\n", "operation", "cold ms: median (range)", "cpu",
                    "target", "warm ms: median (range)", "cpu", "target", "peak MB");
    }

    // Traces the statements of the warm runs on the database given.
    void traceStatements(platform::Database* db) { m_traced = db; }

    void run(int index, const Operation& op)
    {
        op.prepare();
        measure(1, op); // the first run is the cold runs' business
        Figures warm;
        {
            std::unique_ptr<StatementLog> log;
            if (m_traced)
                log = std::make_unique<StatementLog>(*m_traced);
            warm = measure(m_runs, op);
            if (log)
                log->print();
        }
        const Figures cold = coldRuns(m_runs, index, m_coldArguments);
        const bool missed = (op.coldTarget > 0 && cold.median() > op.coldTarget) ||
                            (op.warmTarget > 0 && warm.median() > op.warmTarget);
        const bool tooBig = op.memoryTarget && cold.peakMB > MemoryTargetMB;
        std::printf("%-54s %-22s %5.1f %6s %-22s %5.1f %6s %7ld%s%s\n", qPrintable(op.name.left(54)),
                    qPrintable(figures(cold)), cold.cpuMedian(), qPrintable(target(op.coldTarget)),
                    qPrintable(figures(warm)), warm.cpuMedian(), qPrintable(target(op.warmTarget)),
                    cold.peakMB, missed ? "  MISSED" : "", tooBig ? "  MEMORY" : "");
        if (op.note)
            std::printf("    %s\n", qPrintable(op.note()));
        m_medians.insert(op.name, {cold.median(), warm.median()});
        if (const auto base = m_medians.constFind(op.baseOf);
            !op.baseOf.isEmpty() && base != m_medians.cend())
            printRatio(op, *base, {cold.median(), warm.median()});
        std::fflush(stdout);
        if (op.memoryTarget)
            m_peakMB = std::max(m_peakMB, cold.peakMB);
    }

    // The largest peak of the cold processes whose operations hold to the memory target.
    void printPeak() const
    {
        std::printf("%-54s %-28ld %6ld%s\n", "peak memory, every operation but all credit rows (MB)",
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

    // The base line's medians as multiples of this one's, cold and warm.
    static void printRatio(const Operation& op, QPair<double, double> base, QPair<double, double> own)
    {
        const double cold = own.first > 0 ? base.first / own.first : 0;
        const double warm = own.second > 0 ? base.second / own.second : 0;
        const bool missed = op.ratioTarget > 0 && std::max(cold, warm) > op.ratioTarget;
        std::printf("    \"%s\": %.1fx this line cold, %.1fx warm (at most %s)%s\n", qPrintable(op.baseOf),
                    cold, warm, qPrintable(target(op.ratioTarget)), missed ? "  MISSED" : "");
    }

    int m_runs;
    QStringList m_coldArguments;
    platform::Database* m_traced = nullptr;
    long m_peakMB = 0;
    QMap<QString, QPair<double, double>> m_medians; // cold and warm, by operation
};

} // namespace bench
