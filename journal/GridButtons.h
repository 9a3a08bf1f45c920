#pragma once

#include <QString>

class QWidget;

namespace platform
{
class FlexGrid;
}

namespace core
{
class ListingState;
}

// What the print, print-selection and exit buttons do in the two windows that list movements in a
// grid, the daily journal and the search window.
namespace journal
{

enum class PrintedRows { Every, Selected };

// Prints the grid landscape with the page header: every row (a listing still arriving is listed
// to its end first) under the title given, or the rows selected without a title. Refused, with
// the failure shown again, while the window's last listing failed; a print that fails half-way
// leaves early, as the print handlers always did.
void printGrid(const char* procedure, const core::ListingState& listing, platform::FlexGrid* grid,
               PrintedRows rows, const QString& title = QString());

// The exit buttons: the window closes.
void exitWindow(QWidget* window);

} // namespace journal
