/*
 * Holds small helpers that the report windows share. They round sums of money at the shown cent,
 * set a grid's captions, centring and widths from one column list, and log a procedure's early
 * exit to the error output instead of showing it.
 */
#include "ReportRoutines.h"

#include "FlexGrid.h"
#include "Fonts.h"

#include <cmath>

namespace reports
{

double noiseFree(double amount)
{
    const double scale = std::pow(10.0, AmountDecimals);
    // With AmountDecimals 2 the scale is 100, so 0.1 + 0.2 scales to 30.000000000000004, which
    // rounds to 30 and returns as 0.3.
    return std::round(amount * scale) / scale;
}

void layOutColumns(platform::FlexGrid* grid, int fixedWidth, const QList<GridColumn>& columns)
{
    for (int col = 1; col <= columns.size(); ++col)
        grid->setTextMatrix(0, col, columns.at(col - 1).caption);
    for (int col = 0; col < grid->Cols(); ++col)
        grid->setColAlignment(col, platform::flexAlignCenterCenter);
    grid->setColWidth(0, fixedWidth);
    for (int col = 1; col <= columns.size(); ++col) {
        if (columns.at(col - 1).width >= 0)
            grid->setColWidth(col, columns.at(col - 1).width);
    }
}

void noteLeftEarly(const char* procedure, const platform::RuntimeError& error)
{
    qWarning("%s left early: error %d, %s", procedure, error.number(), qPrintable(error.description()));
}

} // namespace reports
