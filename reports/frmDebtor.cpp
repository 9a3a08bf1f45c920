/*
 * Makes the debtors' ledger. It uses the same LedgerWindow as the creditors' one, with its own
 * captions, the reversed balance Sum(Export)-Sum(Comming) and the comparisons >0 and >=0.
 */
#include "frmDebtor.h"

namespace reports
{

namespace
{

const LedgerTwin Debtors = {
    QStringLiteral("دفتر  الذمم الصادر"),
    QStringLiteral("كشف حساب مدين"),
    QStringLiteral("إجمالي حسابات المدينين"),
    QStringLiteral("أسماء المدينين"),
    QStringLiteral("Sum(Export)-Sum(Comming)"),
    QStringLiteral(">0"),
    // A zero balance is always listed here.
    QStringLiteral(">=0"),
    QStringLiteral("كشف حساب المدين ـ  "),
};

} // namespace

frmDebtor::frmDebtor(bool sundries, QWidget* parent) : LedgerWindow(Debtors, sundries, parent) {}

} // namespace reports
