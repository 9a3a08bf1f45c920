#include "MoveListing.h"

namespace core
{

QString MoveSelectList(bool IsCash, const QString& DebtsMark)
{
    // The marks are the program's own texts, never typed: they go into the statement as they are.
    return QStringLiteral("iif(Sundries=False,'%1','%2'),Notes,format(thedate,'ddd dd / mm / yyyy'),Price,"
                          "abs(Count) as Counts,Class,BillNum,Name,%3Export,Comming,ID")
        .arg(DebtsMark, SundriesMark, IsCash ? QStringLiteral("Type,") : QString());
}

} // namespace core
