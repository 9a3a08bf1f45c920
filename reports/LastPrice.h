#pragma once

#include "Database.h"

#include <QString>

// What the stock card and the capital balance read from the data file alike.
namespace reports
{

// The program's connection; RuntimeError 91 when the data file is not open, so a window without
// one fails in its own error mode instead of crashing.
platform::Database& Connection();

// Which purchase row of a class gives its price. Among rows of one day the one entered last wins
// either way.
enum class PurchaseOrder {
    Latest,   // the stock card: the last purchase
    Earliest, // the capital balance: the first purchase
};

// The Price, as a cell shows it, of the class's purchase row chosen by the order: credit purchases,
// cash purchases and opening stock count; "0" when the class has none. The class is matched exactly.
// Replaces RS. Throws platform::RuntimeError when the engine fails or the chosen price is Null.
QString PurchasePrice(const QString& ClassName, PurchaseOrder Order);

} // namespace reports
