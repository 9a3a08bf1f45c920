#pragma once

#include <QString>

namespace core
{

// The grid columns of a movement listing: the journal's day and the search window's list, one row
// of Main per grid row. Both windows select the same fields in the same order (MoveSelectList), so
// the grid's layout (FormatMoveGraid), the entry fields' row loader, the journal's balance rows and
// the search window's sort keys read them by these names. Column 0 is the grid's fixed column; the
// row's ID is always the last.
struct MoveColumns {
    int Sundries = 1; // the book's mark
    int Notes = 2;
    int TheDate = 3; // "ddd dd / mm / yyyy"
    int Price = 4;
    int Counts = 5; // abs(Count)
    int Class = 6;
    int BillNum = 7;
    int Name = 8;
    int Type = -1; // cash listings only
    int Export = 0;
    int Comming = 0;
    int ID = 0;
};

inline constexpr MoveColumns CashMoveColumns{.Type = 9, .Export = 10, .Comming = 11, .ID = 12};
inline constexpr MoveColumns CreditMoveColumns{.Export = 9, .Comming = 10, .ID = 11};

inline const MoveColumns& MoveColumnsOf(bool IsCash)
{
    return IsCash ? CashMoveColumns : CreditMoveColumns;
}

// The mark of a sundries row in the Sundries column.
inline const QString SundriesMark = QStringLiteral("نثريات");

// The select list of a movement listing, in the order of the columns above: the Sundries column
// shows SundriesMark on sundries rows and DebtsMark on the others.
QString MoveSelectList(bool IsCash, const QString& DebtsMark);

} // namespace core
