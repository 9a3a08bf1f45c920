/*
 * Reads the price of a class's chosen purchase row through the program's shared connection, which
 * must be open or error 91 is thrown.
 */
#include "LastPrice.h"

#include "Errors.h"
#include "Program.h"

namespace reports
{

platform::Database& Connection()
{
    if (!core::DB)
        throw platform::RuntimeError(91, QStringLiteral("Object variable not set"));
    return *core::DB;
}

QString PurchasePrice(const QString& ClassName, PurchaseOrder Order)
{
    // Both orders break ties on a day by ID descending, so the highest ID of that day comes first.
    const QString order = Order == PurchaseOrder::Latest ? QStringLiteral("TheDate Desc,ID Desc")
                                                         : QStringLiteral("TheDate,ID Desc");
    // The result is left in the shared core::RS.
    core::RS = Connection().openRecordset(
        QStringLiteral(
            "Select Top 1 Price from Main Where Class COLLATE NOCASE = ? AND ((Cash=False And Comming >0) Or "
            "(Cash=True And Export>0)  OR LastCase='LastGoods' )    order by ") +
            order + QStringLiteral(" "),
        {ClassName});
    // No matching row gives the text "0".
    return core::RS.RecordCount() > 0 ? core::RS.Fields(QStringLiteral("Price")).text() : QStringLiteral("0");
}

} // namespace reports
