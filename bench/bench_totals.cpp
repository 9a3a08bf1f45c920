// Totals of a ledger-like grid of a million rows: AddTotalRows with serial numbers and a balance row,
// then FormatGraidNumbers over the two amount columns, on a grid shown in a window.
//
//   QT_QPA_PLATFORM=offscreen bench_totals [rows]

#include "FlexGrid.h"
#include "GridRoutines.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

using platform::FlexGrid;

namespace
{

// CPU time of this thread: on a busy machine the wall-clock time also counts the waits for a core.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;

    // A party's statement: date, notes, receipt, debit, credit, serial number.
    QWidget window;
    window.resize(1000, 700);
    auto* grid = new FlexGrid(&window);
    grid->setGeometry(0, 0, 1000, 700);
    grid->setCols(7);
    grid->setRows(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        grid->setTextMatrix(r, 1, QStringLiteral("السبت 01 / 02 / 2020"));
        grid->setTextMatrix(r, 2, QStringLiteral("بضاعة"));
        grid->setTextMatrix(r, 3, QString::number(r % 500));
        grid->setTextMatrix(r, 4, r % 3 ? QString::number((r % 977) * 1.25) : QString());
        grid->setTextMatrix(r, 5, r % 3 ? QString() : QString::number(r % 1500));
    }
    window.show();
    QApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    double cpu = cpuMs();
    int labelCol = -1;
    core::AddTotalRows(grid, labelCol, true, true, {4, 5});
    const qint64 totalsMs = clock.restart();
    const double totalsCpu = cpuMs() - cpu;
    cpu = cpuMs();
    core::FormatGraidNumbers(grid, {4, 5});
    const qint64 formatMs = clock.elapsed();
    const double formatCpu = cpuMs() - cpu;

    std::printf("AddTotalRows over %d rows (numbers, balance): %5lld ms wall, %5.0f ms cpu\n", rows,
                static_cast<long long>(totalsMs), totalsCpu);
    std::printf("FormatGraidNumbers over 2 columns:            %5lld ms wall, %5.0f ms cpu\n",
                static_cast<long long>(formatMs), formatCpu);
    std::printf("totals: %s | %s   balance: %s | %s\n", qPrintable(grid->TextMatrix(grid->Rows() - 2, 4)),
                qPrintable(grid->TextMatrix(grid->Rows() - 2, 5)),
                qPrintable(grid->TextMatrix(grid->Rows() - 1, 4)),
                qPrintable(grid->TextMatrix(grid->Rows() - 1, 5)));
    return 0;
}
