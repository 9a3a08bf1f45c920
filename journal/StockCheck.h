#pragma once

#include <QString>

namespace journal
{

// What a stock check does when a line takes more pieces of a class than its stock holds.
enum class ShortStock {
    Ask,    // the journal asks whether to post it anyway
    Refuse, // the search window's corrections refuse it
};

// The stock check of a line that takes GoodCount pieces of the class GoodName out of the stock,
// LastGoodCount pieces being added to the stock before the comparison. True: go on. A check that
// cannot be made (the stock unreadable) lets the line go on.
bool CheckStock(const QString& GoodName, int GoodCount, int LastGoodCount, ShortStock mode);

} // namespace journal
