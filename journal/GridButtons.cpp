/*
 * Carries out the print and exit buttons that the two movement windows share: printGrid checks
 * that the grid can be listed and that the last listing worked before it prints, and exitWindow
 * closes the window.
 */
#include "GridButtons.h"

#include "FlexGrid.h"
#include "JournalErrors.h"
#include "ListingState.h"
#include "PrintGraid.h"

#include <QWidget>

namespace journal
{

void printGrid(const char* procedure, const core::ListingState& listing, platform::FlexGrid* grid,
               PrintedRows rows, const QString& title)
{
    // Only a full print asks the grid to list every row, and it stops when that fails; a selection
    // print skips this step.
    if (rows == PrintedRows::Every && !grid->listEveryRow())
        return;
    if (listing.refuses())
        return;
    try {
        // The title is set for a full print and cleared for a selection, so a title from an
        // earlier print is never reused.
        core::PrintTitle = rows == PrintedRows::Every ? title : QString();
        if (rows == PrintedRows::Every)
            core::PrintGraid(grid, grid->Rows() - 1, grid->FixedRows(), 2, 5, core::Printer());
        else
            core::PrintSelectedRows(grid, 2, 5);
    } catch (const platform::RuntimeError& e) {
        noteLeftEarly(procedure, e);
    }
}

void exitWindow(QWidget* window)
{
    window->close();
}

} // namespace journal
