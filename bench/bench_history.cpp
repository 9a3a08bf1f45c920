// The program on a shop's whole history: 1,000,000 movements over ten years, opened, listed,
// written, searched, reported and printed through the windows' own code, each operation cold (the
// first run in a new process, the file in the system's cache) and warm, against its targets.
//
//   bench_history [--make] [--statements] [--only <text>]... [--runs <n>] [folder]
//                                                      (default folder: bench-data/history)
//
// The data file is made on the first run and reused while the layout and the builder stay the same;
// --make only makes it, so that the peak memory of a later run is the program's alone.
// --statements lists, under each operation, the statements its warm runs ran with their times and
// plans (with --cold <n>, those of operation n's cold run). --only runs the operations whose names hold
// one of the texts given; --runs sets the number of cold processes and of warm runs (5). The lines
// the saves add are deleted at the end of every process, so every run starts from the same file.

#include "ColdWarm.h"
#include "Convert.h"
#include "CoreWindows.h"
#include "EngineMessages.h"
#include "Errors.h"
#include "Fonts.h"
#include "HistoryScene.h"
#include "JournalWindows.h"
#include "MessageBox.h"
#include "Program.h"
#include "ProgramFolder.h"
#include "ReportWindows.h"
#include "ShopHistory.h"
#include "TotalsCheck.h"

#include <QApplication>
#include <QTemporaryDir>
#include <utility>

namespace
{

// Deletes the lines the saves of this process added.
class SavesUndone
{
public:
    // False, having said why, when the file could not be written: the next process starts from a
    // longer history.
    bool undo()
    {
        const qint64 lastId = std::exchange(m_lastId, 0);
        if (!core::DB || lastId <= 0)
            return true;
        try {
            core::DB->execute(QStringLiteral("DELETE FROM Main WHERE ID > ?"), {lastId});
        } catch (const platform::DbError& error) {
            std::fprintf(stderr, "The lines the saves added were not deleted: %s\n",
                         qPrintable(platform::technicalText(error)));
            return false;
        }
        return true;
    }
    void markStart()
    {
        if (m_lastId == 0)
            m_lastId = core::DB->openRecordset(QStringLiteral("SELECT max(ID) FROM Main")).Fields(0).number();
    }

private:
    qint64 m_lastId = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's settings stay untouched: the key is the default one.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    platform::installFonts();

    QStringList args = QApplication::arguments().mid(1);
    const bool makeOnly = args.removeAll(QStringLiteral("--make")) > 0;
    const bool statements = args.removeAll(QStringLiteral("--statements")) > 0;
    // The value of each "--option value" given; the pairs are taken out of the arguments.
    const auto values = [&args](const QString& option) {
        QStringList given;
        for (qsizetype at; (at = args.indexOf(option)) >= 0;
             args.remove(at, std::min<qsizetype>(2, args.size() - at)))
            given << args.value(at + 1);
        return given;
    };
    const QStringList colds = values(QStringLiteral("--cold"));
    const int cold = colds.isEmpty() ? -1 : colds.first().toInt();
    const QStringList only = values(QStringLiteral("--only"));
    const QStringList runs = values(QStringLiteral("--runs"));
    const int runCount = runs.isEmpty() ? 5 : std::max(1, runs.first().toInt());
    const QString folder = bench::shopHistoryFolder(args.value(0));
    if (makeOnly) {
        bench::shopHistoryFolder({}, bench::SmallHistoryRows);
        return 0;
    }
    platform::setProgramFolder(folder);
    core::registerCoreWindows();
    journal::registerWindows();
    reports::registerWindows();
    // No message may wait for a click: each takes its default answer.
    platform::DialogQueue::enable();

    SavesUndone saves;
    auto scene = std::make_unique<bench::HistoryScene>([&saves] { saves.markStart(); });
    const QList<bench::Operation> operations = scene->operations();
    const auto finish = [&](int result) {
        scene.reset();
        if (!saves.undo() && result == 0)
            result = 1;
        // As the program ends through its menu: the next process need not compare the totals.
        core::leaveTotalsChecked();
        core::stopTotalsCheck();
        core::DB.reset();
        return result;
    };
    // An engine failure ends the operation, said on the error output, and the process with a failure:
    // never the process itself.
    const auto reported = [](const QString& name, const auto& operation) {
        try {
            return operation();
        } catch (const platform::RuntimeError& error) {
            std::fprintf(stderr, "%s failed: %s\n", qPrintable(name),
                         qPrintable(platform::technicalText(error)));
            return 1;
        }
    };
    if (cold >= 0)
        return finish(cold < operations.size()
                          ? reported(operations.at(cold).name,
                                     [&] {
                                         return bench::runCold(operations.at(cold), [statements] {
                                             return statements ? core::DB.get() : nullptr;
                                         });
                                     })
                          : 2);

    bench::readIntoSystemCache(QDir(folder).filePath(data::DataFileName));
    std::printf("Shop history in %s: cold, %d new processes; warm, %d runs after a first one\n",
                qPrintable(folder), runCount, runCount);
    bench::Table table(runCount, QStringList{folder});
    bool first = true;
    int failures = 0;
    for (qsizetype i = 0; i < operations.size(); ++i) {
        const QString& name = operations.at(i).name;
        if (!only.isEmpty() && std::none_of(only.cbegin(), only.cend(),
                                            [&name](const QString& text) { return name.contains(text); }))
            continue;
        if (!first && statements) // once the file is open
            table.traceStatements(core::DB.get());
        failures += reported(name, [&] {
            table.run(int(i), operations.at(i));
            return 0;
        });
        first = false;
    }
    table.printPeak();

    if (!platform::DialogQueue::shown().isEmpty())
        std::printf("%lld messages were shown, the first: %s\n",
                    static_cast<long long>(platform::DialogQueue::shown().size()),
                    qPrintable(platform::DialogQueue::shown().first().prompt.simplified()));
    table.traceStatements(nullptr);
    return finish(failures > 0 ? 1 : 0);
}
