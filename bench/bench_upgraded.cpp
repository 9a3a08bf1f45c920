// The first opening of a long history upgraded by Vantrel: Surbelan6 makes the totals, indexes and
// views the file lacks, in one transaction, step by step. A copy of the shop's history is brought to
// what Vantrel leaves (no totals, no triggers, the older layout's indexes and MainLedger), then each
// step is timed.
//
//   bench_upgraded [folder]     (default folder: bench-data/history; the copy goes beside it)

#include "DataFile.h"
#include "Database.h"
#include "ShopHistory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace
{

// Leaves the file as Vantrel leaves an older one: Main with its older indexes and the ledgers' index.
void toVantrelsLayout(platform::Database& db)
{
    QStringList drops;
    // Triggers first: those on a view go with it.
    platform::Recordset rs = db.openRecordset(QStringLiteral(
        "SELECT type, name FROM sqlite_master WHERE sql IS NOT NULL AND name <> 'MainLedger' AND (type = "
        "'trigger' OR (type = 'index' AND tbl_name = 'Main') OR (type IN ('table', 'view') AND instr(name, "
        "'Totals') > 0)) ORDER BY type = 'table', type = 'view'"));
    for (; !rs.isEOF(); rs.MoveNext())
        drops << QStringLiteral("DROP %1 %2;").arg(rs.Fields(0).text().toUpper(), rs.Fields(1).text());
    db.executeScript(
        QStringLiteral("BEGIN;") + drops.join(u'\n') +
        QStringLiteral("CREATE INDEX MainTheDate ON Main (TheDate); CREATE INDEX MainName ON Main "
                       "(Name); CREATE INDEX MainClass ON Main (Class); CREATE INDEX MainBillNum ON "
                       "Main (BillNum); COMMIT;"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString history = bench::shopHistoryFolder(QCoreApplication::arguments().value(1));
    const QString folder = QDir(history).filePath(QStringLiteral("../upgraded"));
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(data::DataFileName);
    QFile::remove(file);
    if (!QFile::copy(QDir(history).filePath(data::DataFileName), file)) {
        std::fprintf(stderr, "bench_upgraded: cannot copy the history to %s\n", qPrintable(file));
        return 1;
    }
    auto db = platform::Database::open(file, data::defaultKey());
    toVantrelsLayout(*db);

    const QList<data::SchemaChange> changes = data::schemaChanges(*db);
    std::printf("Opening %s as Vantrel leaves it: %lld steps\n", qPrintable(file),
                static_cast<long long>(changes.size()));
    QElapsedTimer total, step;
    total.start();
    int current = -1;
    const auto finishStep = [&] {
        if (current >= 0)
            std::printf("  %-14s %7.2f s\n", qPrintable(changes.at(current).name), step.elapsed() / 1000.0);
        std::fflush(stdout);
    };
    data::updateSchema(*db, changes, [&](int i) {
        finishStep();
        current = i;
        step.start();
    });
    finishStep();
    std::printf("  %-14s %7.2f s (one transaction, committed)\n", "all", total.elapsed() / 1000.0);
    db.reset();
    QFile::remove(file);
    return 0;
}
