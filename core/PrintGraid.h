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
// page-header entries (5, or 9 for a receipt).
void PrintGraid(platform::FlexGrid* Graid, double Rows, double FirstRow, int Orientation, int TitlesCountArg,
                platform::PrintTarget& Target);

} // namespace core
