// Saving, correcting and deleting opening balances: one row of Main per write, the page listed
// again and a row selected.
#include "frmFormat.h"

#include "BoundCombo.h"
#include "Convert.h"
#include "DataSource.h"
#include "DatePicker.h"
#include "FieldRoutines.h"
#include "Flash.h"
#include "FlexGrid.h"
#include "GridRoutines.h"
#include "JournalErrors.h"
#include "MessageBox.h"
#include "MovementWrite.h"
#include "Program.h"
#include "TypedNumbers.h"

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
const QString SaveFailed = QStringLiteral("لم يتم حفظ العملية");
const QString AskToChange = QStringLiteral("هل تريد بالتأكيد تعديل البيانات الحالية ؟ ");

bool askYes(const QString& question)
{
    return MsgBox(question, vbYesNo | vbQuestion | Rtl) == vbYes;
}

} // namespace

// ---- Saves ----

void frmFormat::cmdSaveBox_Click()
{
    if (m_listing.refuses() || !NumbersReadable({txtBalance}))
        return;
    try {
        const std::optional<int> written =
            WriteToMain(SaveFailed,
                        QStringLiteral("INSERT INTO Main (Comming,Name,Cash,LastCase,TheDate,Notes)VALUES "
                                       "(?,'مدور من الصندوق',True,'LastBox',") +
                            core::SqlDate(dtpDateBox->Value()) + QStringLiteral(",'مدور من الصندوق')"),
                        {Val(txtBalance->text())});
        if (!written)
            return;
        m_listing.list("cmdSaveBox_Click", [this] { datView->Refresh(); });
        core::ShowFlash();
        Formatbox();
        selectNewRow();
        clearPage(BoxTab);
    } catch (const RuntimeError& e) {
        noteLeftEarly("cmdSaveBox_Click", e);
    }
}

void frmFormat::cmdSaveGoods_Click()
{
    if (m_listing.refuses() || !NumbersReadable({txtPrice}))
        return;
    try {
        int16_t count = 0;
        if (!openingCount(&count))
            return;
        const std::optional<int> written =
            WriteToMain(SaveFailed,
                        QStringLiteral("INSERT INTO Main (Class,Count,Price,LastCase,TheDate,Notes) VALUES "
                                       "(?,?,?,'LastGoods',") +
                            core::SqlDate(dtpDateGoods->Value()) + QStringLiteral(" ,'مخزون سابق')"),
                        {dbcClass->Text(), int(count), Val(txtPrice->text())});
        if (!written)
            return;
        core::ShowFlash();
        ViewData();
        selectNewRow();
        clearPage(GoodsTab);
    } catch (const RuntimeError& e) {
        noteLeftEarly("cmdSaveGoods_Click", e);
    }
}

void frmFormat::cmdSaveMadeen_Click()
{
    if (m_listing.refuses())
        return;
    try {
        if (debtFieldsRefused())
            return;
        const std::optional<int> written = WriteToMain(
            SaveFailed,
            QStringLiteral(
                "INSERT INTO Main (Sundries,Name,Comming,Export,BillNum,TheDate,LastCase,Cash,Notes)"
                "VALUES (?,?,?,?,?,") +
                core::SqlDate(dtpDate->Value()) + QStringLiteral(",'LastDebt',False,'رصيد سابق' )"),
            {chkSundries->isChecked(), dbcName->Text(), Val(txtComming->text()), Val(txtExport->text()),
             Val(txtBillNum->text())});
        if (!written)
            return;
        // A new name joins the list.
        m_listing.listEach("cmdSaveMadeen_Click", {[this] { datName->Refresh(); }, [this] { ViewData(); }});
        core::ShowFlash();
        selectNewRow();
        clearPage(DebtsTab);
    } catch (const RuntimeError& e) {
        noteLeftEarly("cmdSaveMadeen_Click", e);
    }
}

// The rows are listed by ID, so the last listed row is the one just saved. A long listing shows it
// at the top.
void frmFormat::selectNewRow()
{
    const int rows = msfView->Rows();
    core::SelectGraidRow(msfView, rows > 17 ? rows - 1 : 1, rows - 1);
}

// ---- Checks ----

// The name and the amount of the chosen side must be there, and only one amount.
bool frmFormat::debtFieldsRefused()
{
    if (!NumbersReadable({txtComming, txtExport, txtBillNum}))
        return true;
    if (core::MissingData(2, {dbcName, optComming->isChecked() ? txtComming : txtExport}))
        return true;
    if (Val(txtComming->text()) > 0 && Val(txtExport->text()) > 0) {
        MsgBox(QStringLiteral("لايمكن أن تحتوي خانتي الوارد والصادر على قيم في نفس الوقت"),
               vbOKOnly | vbCritical | Rtl, QStringLiteral("خطأ"));
        return true;
    }
    return false;
}

// The typed count as the 16-bit whole number the stock keeps; a count outside says so.
bool frmFormat::openingCount(int16_t* count)
{
    return TypedCount(txtCount, false, count);
}

// ---- Corrections ----

void frmFormat::cmdUpdateDebt_Click()
{
    if (m_listing.refuses())
        return;
    try {
        // The field checks come first, even with no row selected.
        if (debtFieldsRefused())
            return;
        const qint64 key = loadedRowKey(DebtsTab);
        if (key <= 0 || !askYes(AskToChange))
            return;
        rewrite(
            DebtsTab,
            QStringLiteral("UPDATE Main SET Sundries=?,Name=?,Comming=? ,Export=?, BillNum=? , TheDate=") +
                core::SqlDate(dtpDate->Value()) + QStringLiteral("  where ID=?"),
            {chkSundries->isChecked(), dbcName->Text(), Val(txtComming->text()), Val(txtExport->text()),
             Val(txtBillNum->text()), key});
    } catch (const RuntimeError& e) {
        noteLeftEarly("cmdUpdateDebt_Click", e);
    }
}

void frmFormat::cmdUpdateGoods_Click()
{
    if (m_listing.refuses() || !NumbersReadable({txtPrice}))
        return;
    try {
        const qint64 key = loadedRowKey(GoodsTab);
        if (key <= 0)
            return;
        int16_t count = 0;
        if (!openingCount(&count) || !askYes(AskToChange))
            return;
        rewrite(GoodsTab,
                QStringLiteral("UPDATE Main Set Class=?,Count=?,Price=?,TheDate=") +
                    core::SqlDate(dtpDateGoods->Value()) + QStringLiteral(" where ID=?"),
                {dbcClass->Text(), int(count), Val(txtPrice->text()), key});
    } catch (const RuntimeError& e) {
        noteLeftEarly("cmdUpdateGoods_Click", e);
    }
}

void frmFormat::cmdUpdateBox_Click()
{
    if (m_listing.refuses() || !NumbersReadable({txtBalance}))
        return;
    try {
        const qint64 key = loadedRowKey(BoxTab);
        if (key <= 0 || !askYes(AskToChange))
            return;
        rewrite(BoxTab,
                QStringLiteral("UPDATE Main SET Comming=?,TheDate=") + core::SqlDate(dtpDateBox->Value()) +
                    QStringLiteral(" where ID=?"),
                {Val(txtBalance->text()), key});
    } catch (const RuntimeError& e) {
        noteLeftEarly("cmdUpdateBox_Click", e);
    }
}

// The ID of the grid's current row when that row is the one the page's fields were loaded from,
// else 0; when another listed row is current, the user is asked to select the row again.
qint64 frmFormat::loadedRowKey(int page) const
{
    const qint64 key = selectedKey();
    if (key <= 0)
        return 0;
    if (key != m_loadedId[page]) {
        SelectTheRowAgain();
        return 0;
    }
    return key;
}

// Runs a correction and shows the grid again at the row and scroll position it had.
void frmFormat::rewrite(int page, const QString& sql, const Params& values)
{
    const int topRow = msfView->TopRow();
    const int row = msfView->Row();
    const std::optional<int> changed = WriteToMain(QStringLiteral("لم يتم تعديل العملية"), sql, values);
    if (!changed)
        return;
    ViewData();
    // A row deleted meanwhile was not changed: its fields stay for the user to save again.
    if (*changed > 0)
        core::ShowFlash();
    core::SelectGraidRow(msfView, topRow, row);
    if (*changed > 0)
        clearPage(page);
}

// What a save or a correction empties; the dates, the sundries box and the option stay for the
// next row.
void frmFormat::clearPage(int page)
{
    switch (page) {
    case DebtsTab:
        core::ClearTexts({dbcName, txtComming, txtExport, txtBillNum});
        break;
    case GoodsTab:
        core::ClearTexts({dbcClass, txtCount, txtPrice});
        break;
    case BoxTab:
        txtBalance->clear();
        break;
    default:
        return;
    }
    m_loadedId[page] = 0;
}

// ---- Deletes ----

void frmFormat::cmdDeleteDebt_Click()
{
    try {
        deleteSelectedRow();
    } catch (const RuntimeError& e) {
        noteLeftEarly("cmdDeleteDebt_Click", e);
    }
}

void frmFormat::cmdDeleteGoods_Click()
{
    try {
        deleteSelectedRow();
    } catch (const RuntimeError& e) {
        noteLeftEarly("cmdDeleteGoods_Click", e);
    }
}

void frmFormat::cmdDeleteBox_Click()
{
    try {
        deleteSelectedRow();
    } catch (const RuntimeError& e) {
        noteLeftEarly("cmdDeleteBox_Click", e);
    }
}

// Deletes the grid's current row, whatever the fields hold, and selects the row above it.
void frmFormat::deleteSelectedRow()
{
    if (m_listing.refuses())
        return;
    const qint64 key = selectedKey();
    if (key <= 0 || !askYes(QStringLiteral("هل تريد بالتأكيد حذف البيانات الحالية ؟ ")))
        return;
    const int topRow = msfView->TopRow();
    const int row = msfView->Row();
    const std::optional<int> changed = WriteToMain(QStringLiteral("لم يتم حذف العملية"),
                                                   QStringLiteral("DELETE * From Main where ID=?"), {key});
    if (!changed)
        return;
    ViewData();
    if (*changed > 0)
        core::ShowFlash();
    core::SelectGraidRow(msfView, topRow, row - 1);
}

} // namespace journal
