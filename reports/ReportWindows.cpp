/*
 * Registers a factory for each report window by name. The four ledger names share two factories,
 * and the book a ledger shows comes from the Sundries flag of the instance being created.
 */
#include "ReportWindows.h"

#include "Windows.h"
#include "frmBalance.h"
#include "frmBill.h"
#include "frmCriditor.h"
#include "frmDebtor.h"
#include "frmGoods.h"

namespace reports
{

void registerWindows()
{
    // The name registered here is the one the frmBill constructor also sets as its object name.
    core::registerWindow(frmBill::InstanceName, [](core::WindowInstance&) { return new frmBill; });
    // The four ledgers: two books of each twin, the book kept by the instance across reloads.
    const auto debtor = [](core::WindowInstance& ledger) { return new frmDebtor(ledger.Sundries); };
    const auto creditor = [](core::WindowInstance& ledger) { return new frmCriditor(ledger.Sundries); };
    core::registerWindow(QStringLiteral("DebtorsLedger"), debtor);
    core::registerWindow(QStringLiteral("SundryDebtorsLedger"), debtor);
    core::registerWindow(QStringLiteral("CreditorsLedger"), creditor);
    core::registerWindow(QStringLiteral("SundryCreditorsLedger"), creditor);
    core::registerWindow(QStringLiteral("frmGoods"), [](core::WindowInstance&) { return new frmGoods; });
    core::registerWindow(QStringLiteral("frmBalance"), [](core::WindowInstance&) { return new frmBalance; });
}

} // namespace reports
