#pragma once

#include "FlexGrid.h"

#include <QString>

namespace platform
{
class PrintTarget;
}

// Printing of a result grid with the page header, page by page.
namespace core
{

// Set by each window just before it prints ("" for no title).
inline QString PrintTitle;
// The number of page-header entries of the last print: 5, or 9 with the receipt lines.
inline int TitlesCount = 5;
// The receipt lines, set by the receipts viewer before it prints.
inline QString BillNumLine;
inline QString BillDateLine;
inline QString BillKindLine;
inline QString BillNameLine;

// Where the windows print: the system's default printer, or a PDF file when the machine has none.
platform::PrintTarget& Printer();
// Tests print on a target of their own; nullptr goes back to the system printer.
void setPrinter(platform::PrintTarget* target);

// Prints Rows grid rows from FirstRow, Orientation 1 portrait or 2 landscape, with TitlesCountArg
// page-header entries (5, or 9 for a receipt). Rows of 0 or fewer print nothing. A table wider than
// the page is narrowed to fit it. When the print fails (no printer, a page too small for one row) a
// critical message says why; pages already sent to a printer stay printed, an unfinished file is
// removed. When the pages went to a file, an information message names it.
void PrintGraid(platform::FlexGrid* Graid, double Rows, double FirstRow, int Orientation, int TitlesCountArg,
                platform::PrintTarget& Target);

// Prints the grid's selected rows on Printer(). The selection runs from Row to RowSel in either
// direction, so one made upwards prints the same rows as one made downwards; the windows call this
// rather than passing RowSel - Row + 1 rows from Row, which is not above 0 for an upward selection.
void PrintSelectedRows(platform::FlexGrid* Graid, int Orientation, int TitlesCountArg);

} // namespace core
