#pragma once

#include <QList>
#include <QString>
#include <optional>

class QLineEdit;

namespace journal
{

// The parsed number of a typed text (an empty or non-numeric text gives 0); nothing when the text
// holds a number beyond the range of a double, which no amount, price or receipt number can be.
std::optional<double> typedNumber(const QString& text);

// Before a write reads its number boxes: a box whose number cannot be read takes the focus, a
// message says so and that nothing was saved, and the answer is false.
bool NumbersReadable(const QList<QLineEdit*>& boxes);

} // namespace journal
