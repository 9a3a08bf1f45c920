#pragma once

#include "Errors.h"

#include <QList>
#include <QRadioButton>
#include <QString>

class QWidget;

namespace platform
{
class FlexGrid;
}

// Small pieces the report windows share.
namespace reports
{

// Amounts are money: sums of them carry binary noise in the last digits (0.1 + 0.2 is not 0.3).
// Balances and totals are compared and rounded at the cent, as they are shown; the statements and
// the views Qdebtor and QCriditor do the same with round(…, 2).
constexpr int AmountDecimals = 2;
double noiseFree(double amount);

// Runs an option's handler when the option becomes selected, by the user or from code.
template <class Window> void connectSelected(QRadioButton* option, Window* window, void (Window::*handler)())
{
    QObject::connect(option, &QRadioButton::toggled, window, [window, handler](bool on) {
        if (on)
            (window->*handler)();
    });
}

// One column of a laid-out grid: its caption in row 0 and its width in twips (-1: left as it is).
struct GridColumn {
    QString caption;
    int width;
};
// Captions and widths of columns 1, 2, … in that order, the fixed column's width, and every column
// centred. Throws as the grid does, so the caller's error mode decides.
void layOutColumns(platform::FlexGrid* grid, int fixedWidth, const QList<GridColumn>& columns);

// A procedure that leaves at its first run-time error shows the user nothing, as it always did; the
// cause still goes to the program's error output.
void noteLeftEarly(const char* procedure, const platform::RuntimeError& error);

} // namespace reports
