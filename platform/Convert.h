#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

namespace platform
{

// The number a text begins with: leading blanks skipped, reading stops at the first character that
// cannot continue the number; 0 when there is none. "1,500" gives 1, "-2.5x" gives -2.5.
double Val(const QString& text);

// To the nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// Whole-number conversions; a value outside the type's range throws OverflowError.
int16_t CInt(double value);
int32_t CLng(double value);

// What a grid cell or a box shows of a value: integers as integers; floating values as the shortest
// text that reads back the same (at most 15 significant digits, "." as the point, no exponent in the
// money range, no trailing ".0"); texts and dates as stored; Null as "".
QString valueText(const QVariant& value);
QString numberText(double value);

// A non-negative value with exactly `decimals` decimals, rounded half away from zero on its shown
// decimal form (numberText), so 2.675 gives 2.68 though the double holds 2.67499...
QString decimalText(double value, int decimals);
// Money as text: rounded to the cent as decimalText does, without trailing zeros and without digit
// grouping: 10324.1499999996 gives 10324.15, 1500.0000000001 gives 1500, 5.55e-17 gives 0. Every
// sum or amount of money that a window shows goes through here.
QString moneyText(double value);

} // namespace platform
