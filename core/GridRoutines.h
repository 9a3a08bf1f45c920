#pragma once

#include "FlexGrid.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

// Layout, totals and styling of the result grids. None keeps state; each works on the grid passed.
namespace core
{

inline const QColor TotalRowGreen = QColor(192, 255, 192); // &HC0FFC0
inline const QColor NearBlack = QColor(1, 0, 0);           // 1
inline const QColor White = QColor(255, 255, 255);         // &HFFFFFF

// Captions, centring and widths of the journal's and the search window's movement grids.
void FormatMoveGraid(platform::FlexGrid* Graid, bool IsCash);
// Height of the grid: its rows, but no lower than the room left in a window of 8775 twips or more.
void FitGraidHeight(QWidget* Frm, platform::FlexGrid* Graid, int ExtraHeight);
// The same for a movement grid in the window it stands in, as FormatMoveGraid fits it: a window that
// changes its height runs it again, so that the grid's height does not wait for the next listing.
void FitMoveGraidHeight(platform::FlexGrid* Graid);
// Caption and width pairs for columns 0 .. Cols − 1, optionally followed by the header row's index.
void SetGraidHeader(platform::FlexGrid* Graid, const QVariantList& HeaderArgs);
// Serial numbers 1 .. n in the last column of the rows below the fixed rows.
void NumberGraidRows(platform::FlexGrid* Graid);
// A totals row of SumCols, optionally numbered rows and a balance row for each pair of SumCols.
// LabelCol −1 means the last column and is changed to it.
void AddTotalRows(platform::FlexGrid* Graid, int& LabelCol, bool WithNumbers, bool WithBalance,
                  const QList<int>& SumCols);
void ColorGraidRow(platform::FlexGrid* Graid, int RowIndex, bool IsTotal);
void ColorTotalRow(platform::FlexGrid* Graid, int RowIndex, const QColor& RowBackColor,
                   const QColor& RowForeColor, bool RowBold);
// Digit grouping of the listed columns of every row below the fixed rows.
void FormatGraidNumbers(platform::FlexGrid* Graid, const QList<int>& NumCols);
// 2 decimals when the text holds ".", else none; grouped with "," when GroupDigits.
QString FormatAmount(const QVariant& Amount, bool GroupDigits);
// Scrolls TopIndex to the top, or as little further as shows RowIndex, and selects RowIndex from
// column 1 to the last.
void SelectGraidRow(platform::FlexGrid* Graid, int TopIndex, int RowIndex);

} // namespace core
