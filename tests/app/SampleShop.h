#pragma once

#include <QDate>

namespace sampleshop
{

// The first day of the sample shop's week: a Monday, so the week holds every day name with a
// two-digit day (the Wednesday among them).
inline const QDate FirstDay(2024, 12, 9);

// Writes a small shop into the data file open in core::DB through the windows the shopkeeper uses,
// as the shopkeeper fills them in: the opening balances (cash box, stock of four classes, the
// parties' previous balances), the selling prices on the stock card, then a week of credit sales
// and purchases on receipts, payments, expenses and a line in the sundries book. Questions are
// answered as the shopkeeper would (message boxes must be answered from the queue). The windows are
// closed again.
void write();

} // namespace sampleshop
