#include "Corrections.h"

#include "BoundCombo.h"
#include "Convert.h"
#include "DatePicker.h"
#include "EntryFields.h"
#include "FieldRoutines.h"
#include "Flash.h"
#include "FlexGrid.h"
#include "GridRoutines.h"
#include "JournalErrors.h"
#include "ListingState.h"
#include "MessageBox.h"
#include "MovementWrite.h"
#include "Program.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

namespace journal
{

using namespace platform;

namespace
{

constexpr int Question = vbYesNo | vbQuestion | vbMsgBoxRight | vbMsgBoxRtlReading;

} // namespace

CorrectionStyle CorrectionStyle::journal()
{
    return CorrectionStyle{true, 1, QStringLiteral(","), ShortStock::Ask};
}

CorrectionStyle CorrectionStyle::search()
{
    return CorrectionStyle{false, 0, QStringLiteral(", "), ShortStock::Refuse};
}

// What the checks of a correction need of the row as it is stored.
struct Corrections::StoredRow {
    // The row's signed count when the correction keeps its class, else 0.
    int keptCount = 0;
    // Its outgoing amount, which returns to the cash box with the correction.
    double exported = 0;
};

Corrections::Corrections(CorrectionSite site, QObject* parent) : QObject(parent), m_site(std::move(site)) {}

// The ID in the last column of the grid's current row; 0 on rows that are no movement.
qint64 Corrections::currentKey() const
{
    const FlexGrid* grid = m_site.grid;
    return qint64(Val(grid->TextMatrix(grid->Row(), grid->Cols() - 1)));
}

bool Corrections::holdsMovements(bool cash) const
{
    const FlexGrid* grid = m_site.grid;
    return grid->Rows() > grid->FixedRows() + (cash ? m_site.style.cashListingExtraRows : 0);
}

bool Corrections::refused() const
{
    return m_site.listing && m_site.listing->refuses();
}

// Another listed movement than the one the fields were loaded from is current (after a deletion,
// a search or a relisting): it says so before any question, and nothing is written.
bool Corrections::otherRowSelected(const EntryFields& f, qint64 key) const
{
    if (key <= 0 || !holdsMovements(f.isCash()) || key == f.LoadedId())
        return false;
    SelectTheRowAgain();
    return true;
}

Corrections::StoredRow Corrections::storedRow(qint64 key, const QString& cls) const
{
    StoredRow row;
    if (key <= 0)
        return row;
    if (!core::DB)
        throw RuntimeError(91, QStringLiteral("Object variable not set"));
    // The class is compared as the stock is summed, blind to the case of Latin letters.
    const Recordset stored = core::DB->openRecordset(
        QStringLiteral(
            "SELECT iif(Class COLLATE NOCASE = ?, Count, 0) AS KeptCount, Export FROM Main WHERE ID = ?"),
        {cls, key});
    if (stored.RecordCount() > 0) {
        row.keptCount = stored.Fields(QStringLiteral("KeptCount")).value().toInt();
        row.exported = stored.Fields(QStringLiteral("Export")).value().toDouble();
    }
    return row;
}

// The row gives its own pieces of the class back before the comparison, so a correction that takes
// no more than the row already took never makes a shortage.
bool Corrections::stockAllows(const EntryFields& f, int takes, int keptCount) const
{
    const int givenBack = -keptCount;
    if (takes <= givenBack)
        return true;
    return CheckStock(f.dbcClass->Text(), takes, givenBack, m_site.style.shortStock);
}

// A correction rewrites a listed movement (the one its fields were loaded from, checked before);
// the user is asked first.
bool Corrections::mayRewrite(const EntryFields& f, qint64 key) const
{
    if (key <= 0 || !holdsMovements(f.isCash()))
        return false;
    return MsgBox(QStringLiteral("هل تريد بالتأكيد تعديل البيانات الحالية ؟ "), Question) == vbYes;
}

// ---- Corrections ----

void Corrections::cmdUpdate_Click()
{
    const FlexGrid* grid = m_site.grid;
    EntryFields& f = *m_site.credit;
    if (refused())
        return;
    try {
        if (m_site.style.creditStopsOnCaptionRow && grid->Row() < grid->FixedRows())
            return;
        if (!f.NumbersReadable() || f.BothAmountsFilled() || f.MissingLineData())
            return;
        const bool sale = f.optExport->isChecked();
        int16_t count = 0;
        if (!f.signedCount(sale, &count))
            return;
        const qint64 key = currentKey();
        if (otherRowSelected(f, key))
            return;
        if (sale && !stockAllows(f, -count, storedRow(key, f.dbcClass->Text()).keptCount))
            return;
        if (!mayRewrite(f, key))
            return;
        // An opening debt keeps its receipt kind; any other line is a sale receipt exactly when it
        // is a sale.
        update(QStringLiteral("Update Main Set Sundries=?") + m_site.style.cashSeparator +
                   QStringLiteral("cash=false,Comming=? ,Export=?, Name= ?,Count=?, TheDate=") +
                   core::SqlDate(m_site.date->Value()) +
                   QStringLiteral(", Notes=?,Class=?,Price=?,BillNum=?,"
                                  "BillType=iif(LastCase='LastDebt',BillType,?) Where Id=?"),
               {f.chkSundries->isChecked(), Val(f.txtComming->text()), Val(f.txtExport->text()),
                f.dbcName->Text(), int(count), f.txtNotes->text(), f.dbcClass->Text(),
                Val(f.txtPrice->text()), Val(f.txtBillNum->text()), sale, key});
    } catch (const RuntimeError& e) {
        noteLeftEarly("cmdUpdate_Click", e);
    }
}

void Corrections::cmdUpdateCash_Click()
{
    const FlexGrid* grid = m_site.grid;
    EntryFields& f = *m_site.cash;
    if (refused())
        return;
    try {
        if (grid->Row() < grid->FixedRows())
            return;
        if (!f.NumbersReadable() || f.MissingLineData())
            return;
        // Goods sold for cash take pieces out of the stock.
        const bool incoming = f.optComming->isChecked();
        int16_t count = 0;
        if (!f.signedCount(incoming, &count))
            return;
        const qint64 key = currentKey();
        if (otherRowSelected(f, key))
            return;
        const StoredRow stored = storedRow(key, f.dbcClass->Text());
        if (!incoming &&
            core::CheckCashBoxBalance(m_site.date->Value(), Val(f.txtExport->text()), stored.exported))
            return;
        if (f.BothAmountsFilled())
            return;
        if (incoming && f.typeText() == QStringLiteral("صنف") && !stockAllows(f, -count, stored.keptCount))
            return;
        if (!mayRewrite(f, key))
            return;
        update(QStringLiteral("Update Main Set Sundries=?") + m_site.style.cashSeparator +
                   QStringLiteral("cash=True,Comming=? ,Export=?, Name= ?,BillNum=?,BillType=?,Count=?, "
                                  "Price=?, TheDate=") +
                   core::SqlDate(m_site.date->Value()) +
                   QStringLiteral(", Notes=?,Type=?, Class=?  Where Id=?"),
               {f.chkSundries->isChecked(), Val(f.txtComming->text()), Val(f.txtExport->text()),
                f.dbcName->Text(), Val(f.txtBillNum->text()), incoming, int(count), Val(f.txtPrice->text()),
                f.txtNotes->text(), f.typeText(), f.dbcClass->Text(), key});
    } catch (const RuntimeError& e) {
        noteLeftEarly("cmdUpdateCash_Click", e);
    }
}

void Corrections::update(const QString& sql, const QVariantList& values)
{
    const int topRow = m_site.grid->TopRow();
    const int row = m_site.grid->Row();
    const std::optional<int> changed = WriteToMain(QStringLiteral("لم يتم تعديل العملية"), sql, values);
    if (changed)
        finish(*changed, topRow, row);
}

// ---- Deletions ----

void Corrections::cmdDelete_Click()
{
    if (refused())
        return;
    try {
        remove(false);
    } catch (const RuntimeError& e) {
        noteLeftEarly("cmdDelete_Click", e);
    }
}

void Corrections::cmdDeleteCash_Click()
{
    if (refused())
        return;
    try {
        remove(true);
    } catch (const RuntimeError& e) {
        noteLeftEarly("cmdDeleteCash_Click", e);
    }
}

// A deletion looks at no field: the grid's current row is the one the user sees selected.
void Corrections::remove(bool cash)
{
    const qint64 key = currentKey();
    if (key <= 0 || !holdsMovements(cash))
        return;
    if (MsgBox(QStringLiteral("هل تريد بالتأكيد حذف البيانات الحالية ؟ "), Question) != vbYes)
        return;
    const int topRow = m_site.grid->TopRow();
    const int row = m_site.grid->Row();
    const std::optional<int> changed = WriteToMain(QStringLiteral("لم يتم حذف العملية"),
                                                   QStringLiteral("DELETE * From Main Where ID=?"), {key});
    if (changed)
        finish(*changed, topRow, row - 1);
}

// The grid shows its statement again; the flash acknowledges a row changed, and the kept place is
// current again.
void Corrections::finish(int changed, int topRow, int row)
{
    m_site.relist(std::max(topRow, row));
    if (changed > 0)
        core::ShowFlash();
    core::SelectGraidRow(m_site.grid, topRow, row);
}

} // namespace journal
