/*
 * Makes the creditors' ledger. It gives the shared LedgerWindow its Arabic captions, the balance
 * expression Sum(Comming)-Sum(Export) and two comparisons, both <0, and passes on the caller's
 * sundries choice.
 */
#include "frmCriditor.h"

namespace reports
{

namespace
{

const LedgerTwin Creditors = {
    QStringLiteral("دفتر الذمم الوارد"),
    QStringLiteral("كشف حساب دائن"),
    QStringLiteral("إجمالي حسابات الدائنين"),
    QStringLiteral("أسماء الدائنين"),
    QStringLiteral("Sum(Comming)-Sum(Export)"),
    QStringLiteral("<0"),
    // A zero balance is never listed here.
    QStringLiteral("<0"),
    QStringLiteral("كشف حساب الدائن ـ  "),
};

} // namespace

frmCriditor::frmCriditor(bool sundries, QWidget* parent) : LedgerWindow(Creditors, sundries, parent) {}

} // namespace reports
