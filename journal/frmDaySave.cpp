// Saving a line of the daily journal: the checks in their order, the INSERT, and the page made
// ready for the next line of the same receipt.
#include "frmDay.h"

#include "BoundCombo.h"
#include "Convert.h"
#include "DataSource.h"
#include "DatePicker.h"
#include "EntryFields.h"
#include "ErrorModes.h"
#include "FieldRoutines.h"
#include "Flash.h"
#include "FlexGrid.h"
#include "GridRoutines.h"
#include "JournalErrors.h"
#include "MessageBox.h"
#include "MovementWrite.h"
#include "Program.h"
#include "StockCheck.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace journal
{

using namespace platform;

namespace
{

constexpr int Rtl = vbMsgBoxRight | vbMsgBoxRtlReading;
const QString GoodsItem = QStringLiteral("صنف");

// The line's fields that the next line of the same receipt does not keep.
QList<QWidget*> lineFields(const EntryFields& f)
{
    return {f.txtComming, f.txtExport, f.dbcClass, f.txtCount, f.txtPrice, f.txtNotes};
}

} // namespace

void frmDay::cmdSave_Click()
{
    EntryFields& f = *fields(1);
    if (m_listing.refuses())
        return;
    try {
        if (!f.NumbersReadable() || f.MissingLineData() || f.BothAmountsFilled())
            return;
        const bool sale = f.optExport->isChecked();
        int16_t count = 0;
        if (!f.signedCount(sale, &count))
            return;
        if (sale && !TestGoods(f.dbcClass->Text(), -count, 0))
            return;
        if (Sundries_Customer(1))
            return;

        const bool written = insertLine(
            QStringLiteral(
                "INSERT INTO Main (Sundries,Cash,Comming,Export,Name,Count,TheDate,Notes,Class,Price,"
                "BillNum,BillType)VALUES (?,False,?,?,?,?,") +
                core::SqlDate(dtpDay->Value()) + QStringLiteral(",?,?,?,?,?)"),
            {f.chkSundries->isChecked(), Val(f.txtComming->text()), Val(f.txtExport->text()),
             f.dbcName->Text(), int(count), f.txtNotes->text(), f.dbcClass->Text(), Val(f.txtPrice->text()),
             Val(f.txtBillNum->text()), sale});
        if (!written)
            return;
        showSavedLine(1);
        core::ClearTexts(lineFields(f));
    } catch (const RuntimeError& e) {
        noteLeftEarly("cmdSave_Click", e);
    }
}

void frmDay::cmdSaveCash_Click()
{
    EntryFields& f = *fields(0);
    if (m_listing.refuses())
        return;
    try {
        if (!f.NumbersReadable() || f.MissingLineData())
            return;
        const QString type = f.typeText();
        const bool goods = type == GoodsItem;
        // Goods sold for cash take pieces out of the stock.
        const bool incoming = f.optComming->isChecked();
        int16_t count = 0;
        if (!f.signedCount(incoming, &count))
            return;
        if (!incoming && core::CheckCashBoxBalance(dtpDay->Value(), Val(f.txtExport->text()), 0))
            return;
        if (f.BothAmountsFilled())
            return;
        if (incoming && goods && !TestGoods(f.dbcClass->Text(), -count, 0))
            return;
        if (Sundries_Customer(0))
            return;

        const bool written = insertLine(
            QStringLiteral(
                "INSERT INTO Main (Sundries,Cash,Comming,Export,Name,BillNum,BillType,Price,Count,TheDate,"
                "Notes,Class,Type)VALUES (?,True,?,?,?,?,?,?,?,") +
                core::SqlDate(dtpDay->Value()) + QStringLiteral(",?,?,?)"),
            {f.chkSundries->isChecked(), Val(f.txtComming->text()), Val(f.txtExport->text()),
             f.dbcName->Text(), Val(f.txtBillNum->text()), incoming, Val(f.txtPrice->text()), int(count),
             f.txtNotes->text(), goods ? f.dbcClass->Text() : QString(), type});
        if (!written)
            return;
        // The new row stands just above the current-balance row.
        showSavedLine(2);
        core::ClearTexts(lineFields(f));
    } catch (const RuntimeError& e) {
        noteLeftEarly("cmdSaveCash_Click", e);
    }
}

// A write that fails says why and keeps every field as typed, so nothing is lost.
bool frmDay::insertLine(const QString& sql, const QVariantList& values)
{
    return WriteToMain(QStringLiteral("لم يتم حفظ العملية"), sql, values).has_value();
}

// Lists the day again with the saved line selected, rowsFromEnd rows from the grid's end.
void frmDay::showSavedLine(int rowsFromEnd)
{
    // The listing runs the name list again itself on the credit page and, for a payment or a goods
    // item, on the cash page; running it twice in a row would only double the wait. A name list that
    // was never given a statement has nothing to run again.
    const QString type = fields(0)->typeText();
    const bool listingRefreshesNames =
        SSTab1->currentIndex() == CreditTab || type == QStringLiteral("دفعة") || type == GoodsItem;
    const bool namesToRelist = !listingRefreshesNames && !datName->recordSource().isEmpty();
    const auto relistNames = [this, namesToRelist] {
        if (namesToRelist)
            datName->Refresh();
    };
    m_listing.listEach("showSavedLine", {relistNames, [this] { ViewData(); }});
    core::ShowFlash();
    const int rows = msfView->Rows();
    core::SelectGraidRow(msfView, rows > 14 ? rows - 1 : 1, rows - rowsFromEnd);
}

void frmDay::cmdNewBill_Click(int Index)
{
    EntryFields& f = *fields(Index);
    core::runStep([&] { f.txtBillNum->setText(numberText(core::NextBillNum())); });
    core::runStep([&] { f.dbcName->setText(QString()); });
}

bool frmDay::TestGoods(const QString& GoodName, int GoodCount, int LastGoodCount)
{
    return CheckStock(GoodName, GoodCount, LastGoodCount, ShortStock::Ask);
}

bool frmDay::Sundries_Customer(int Index)
{
    // Only a line for the customer debts asks.
    const bool debts = SSTab1->currentIndex() == CashTab ? !fields(0)->chkSundries->isChecked()
                                                         : !fields(1)->chkSundries->isChecked();
    if (!debts)
        return false;
    const QString name = fields(Index)->dbcName->Text();
    if (!core::RecordExists(QStringLiteral("Main"), QStringLiteral("Sundries=True AND Name COLLATE NOCASE=?"),
                            {name}))
        return false;
    const QString question = QStringLiteral("إن العميل ") + name +
                             QStringLiteral(" له عمليات نثريات من قبل") + QStringLiteral("\r\n") +
                             QStringLiteral("فهل تريد بالتأكيد ترحيل هذه العملية الى حساب الذمم ؟");
    return MsgBox(question, vbYesNo | vbExclamation | Rtl, QString()) == vbNo;
}

} // namespace journal
