// Totals of a ledger-like grid of a million rows: AddTotalRows with serial numbers and a balance row,
// then FormatGraidNumbers over the two amount columns, on a grid shown in a window.
//
//   QT_QPA_PLATFORM=offscreen bench_totals [rows]

#include "FlexGrid.h"
#include "GridRoutines.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using platform::FlexGrid;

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
    int labelCol = -1;
    core::AddTotalRows(grid, labelCol, true, true, {4, 5});
    const qint64 totalsMs = clock.restart();
    core::FormatGraidNumbers(grid, {4, 5});
    const qint64 formatMs = clock.elapsed();

    std::printf("AddTotalRows over %d rows (numbers, balance): %lld ms\n", rows,
                static_cast<long long>(totalsMs));
    std::printf("FormatGraidNumbers over 2 columns:            %lld ms\n", static_cast<long long>(formatMs));
    std::printf("totals: %s | %s   balance: %s | %s\n", qPrintable(grid->TextMatrix(grid->Rows() - 2, 4)),
                qPrintable(grid->TextMatrix(grid->Rows() - 2, 5)),
                qPrintable(grid->TextMatrix(grid->Rows() - 1, 4)),
                qPrintable(grid->TextMatrix(grid->Rows() - 1, 5)));
    return 0;
}
