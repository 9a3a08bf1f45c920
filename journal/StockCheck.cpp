#include "StockCheck.h"

#include "Convert.h"
#include "JournalErrors.h"
#include "MessageBox.h"
#include "Program.h"

namespace journal
{

bool CheckStock(const QString& GoodName, int GoodCount, int LastGoodCount, ShortStock mode)
{
    using namespace platform;
    constexpr int Rtl = vbMsgBoxRight | vbMsgBoxRtlReading;
    try {
        if (!core::DB)
            throw RuntimeError(91, QStringLiteral("Object variable not set"));
        // The class is compared as it is, but for the case of Latin letters: a name holding * or ?
        // never reads another class's stock. Its stock as the Goods query sums it, from the totals
        // the engine keeps per class.
        const Recordset stock = core::DB->openRecordset(
            QStringLiteral(
                "select Sum(Count) as Counts From ClassTotals where Class COLLATE NOCASE = ? And Class <> '' "
                "Group By Class COLLATE NOCASE"),
            {GoodName});
        QString shortage;
        if (stock.RecordCount() < 1) {
            shortage = QStringLiteral("لا توجد أي قطعة من الصنف ( ") + GoodName + QStringLiteral(" )");
        } else {
            const double held = stock.Fields(QStringLiteral("Counts")).number() + LastGoodCount;
            if (held >= GoodCount)
                return true;
            shortage = QStringLiteral("لا توجد بضاعة كافية من الصنف ( ") + GoodName + QStringLiteral(" ) ") +
                       u'\r' + QStringLiteral("يوجد فقط ( ") + numberText(held) + QStringLiteral(" ) قطعة ");
        }
        if (mode == ShortStock::Refuse) {
            MsgBox(shortage, vbOKOnly | vbCritical | Rtl, QStringLiteral("خطأ"));
            return false;
        }
        const QString question = shortage + QStringLiteral("\r\n") +
                                 QStringLiteral("وترحيل هذه العملية سيؤدي الى ظهور كمية المخزون بالسالب !!") +
                                 QStringLiteral("\r\n") +
                                 QStringLiteral(" فهل تريد بالتأكيد ترحيل هذه العملية ؟");
        return MsgBox(question, vbYesNo | vbExclamation | Rtl, QStringLiteral("رصيد الصندوق")) != vbNo;
    } catch (const RuntimeError& e) {
        noteLeftEarly("TestGoods", e);
        return true;
    }
}

} // namespace journal
