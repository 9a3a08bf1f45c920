#pragma once

#include "Errors.h"

#include <QString>

class QLabel;
class QWidget;

// Small pieces the report windows share.
namespace reports
{

// Amounts are money: sums of them carry binary noise in the last digits (0.1 + 0.2 is not 0.3).
// Balances and totals are compared and rounded after cutting them to this many decimals; the
// statements do the same with round(…, 6).
constexpr int AmountDecimals = 6;
double noiseFree(double amount);

// The heading "بسم الله الرحمن الرحيم" of a window, centred, dark blue, "Monotype Koufi" bold.
QLabel* makeHeading(QWidget* parent, double pointSize);

// A procedure that leaves at its first run-time error shows the user nothing, as it always did; the
// cause still goes to the program's error output.
void noteLeftEarly(const char* procedure, const platform::RuntimeError& error);

} // namespace reports
