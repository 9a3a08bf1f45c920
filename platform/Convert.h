#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

namespace platform {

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

} // namespace platform
