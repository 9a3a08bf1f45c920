// The search window's five searches and the sorting of a result. Every text the user types or
// picks reaches the statement as a bound value: its wildcards stay wildcards, and a quote in it is
// only a character, so nothing typed can change what a statement does.
#include "frmFind.h"

#include "BoundCombo.h"
#include "Convert.h"
#include "DataSource.h"
#include "DatePicker.h"
#include "FieldRoutines.h"
#include "FlexGrid.h"
#include "GridRoutines.h"
#include "JournalErrors.h"
#include "MessageBox.h"
#include "MoveListing.h"
#include "TypedNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace journal
{

using platform::Params;
using platform::RuntimeError;

namespace
{

// The LIKE pattern of a text and the choice of its match list: anywhere in the field, at its
// start, or the whole field.
QString MatchPattern(const QString& text, const QComboBox* matchList)
{
    switch (matchList->currentIndex()) {
    case 0:
        return u'*' + text + u'*';
    case 1:
        return text + u'*';
    default:
        return text;
    }
}

// One day, or a period with both ends included.
QString DateCondition(bool oneDay, const platform::DatePicker* day, const platform::DatePicker* from,
                      const platform::DatePicker* to)
{
    if (oneDay)
        return QStringLiteral("= ") + core::SqlDate(day->Value());
    return QStringLiteral("between ") + core::SqlDate(from->Value()) + QStringLiteral(" AND ") +
           core::SqlDate(to->Value());
}

const QString NothingFound = QStringLiteral("لا يوجد أي سجل يحقق الشروط المطلوبة");

// The number a search compares with. A typed number beyond any amount is Null, which equals no
// amount and lies in no range, so the search finds nothing; unreadable then names the box.
QVariant searchedNumber(QLineEdit* box, QLineEdit** unreadable)
{
    const std::optional<double> number = typedNumber(box->text());
    if (number)
        return *number;
    if (!*unreadable)
        *unreadable = box;
    return QVariant();
}

// After a search that found nothing because its number could not be read.
void sayNumberUnreadable(QLineEdit* box)
{
    using namespace platform;
    MsgBox(QStringLiteral("الرقم المكتوب للبحث أكبر مما يمكن حسابه، فلم يتم العثور على أي سجل.\nصحح الرقم "
                          "ثم أعد البحث."),
           vbOKOnly | vbExclamation | vbMsgBoxRight | vbMsgBoxRtlReading, QStringLiteral("بحث"));
    box->setFocus();
}

} // namespace

// Lists the result of a statement with its count in the result label; the advanced search's cash
// results come sorted by the key and direction chosen on its page. A search that fails says so, and
// the label says the result could not be shown; the grid is hidden only while the search runs.
void frmFind::runSearch(const char* procedure, const QString& sql, const Params& params, bool sortsCashResult)
{
    msfView->setVisible(false);
    const bool listed = m_listing.list(procedure, [&] {
        datView->setRecordSource(sql, params);
        datView->Refresh();
        core::FormatMoveGraid(msfView, isCash());
        msfView->setLeftCol(msfView->Cols() - 1);
        const int found = datView->RecordCount();
        lblFindResult->setText(found >= 1 ? QStringLiteral("تم العثور على ( ") + QString::number(found) +
                                                QStringLiteral(" ) سجل")
                                          : NothingFound);
        if (sortsCashResult && isCash())
            cmbOrderCash_Click();
    });
    if (!listed)
        lblFindResult->setText(QStringLiteral("تعذر عرض نتيجة البحث"));
    msfView->setVisible(true);
}

// Equal names, classes and days list in the order the movements were entered.
void frmFind::cmdFindClass_Click()
{
    runSearch("cmdFindClass_Click",
              QStringLiteral("select ") + ViewColumns +
                  QStringLiteral(" from Main where Class like ?  AND cash=") + modeWord() +
                  QStringLiteral(" order by name COLLATE arabic,ID"),
              {MatchPattern(dbcClassName->Text(), cmbSameClass)}, false);
}

// The pattern is matched over the names the totals hold for the mode (and the empty name, which they
// leave out); only the rows of the names it matches are read, by the name index, not every movement.
void frmFind::cmdFindName_Click()
{
    const QString pattern = MatchPattern(dbcNameFind->Text(), cmbSame);
    runSearch("cmdFindName_Click",
              QStringLiteral("select ") + ViewColumns +
                  QStringLiteral(" from Main where name COLLATE NOCASE IN (select Name from NameTotals where "
                                 "Name like ? AND Cash=") +
                  modeWord() + QStringLiteral(" UNION ALL select '') AND name like ? AND cash=") +
                  modeWord() + QStringLiteral(" order by name COLLATE arabic,ID"),
              {pattern, pattern}, false);
}

// An empty or non-numeric amount counts as 0; one beyond any number finds nothing.
void frmFind::cmdFindCoust_Click()
{
    int chosen = 0;
    while (chosen < 3 && !optCoust[chosen]->isChecked())
        ++chosen;
    QString comparison;
    Params amounts;
    QLineEdit* unreadable = nullptr;
    if (chosen == 3) {
        comparison = QStringLiteral("between ? AND ?");
        amounts = {searchedNumber(txtFrom, &unreadable), searchedNumber(txtTo, &unreadable)};
    } else {
        comparison =
            QStringList{QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<")}.at(chosen) + u'?';
        amounts = {searchedNumber(txtCoust, &unreadable)};
    }
    const QString sql =
        optCommingFind->isChecked()
            ? QStringLiteral("select ") + ViewColumns + QStringLiteral("  from Main where Comming ") +
                  comparison + QStringLiteral(" AND Cash=") + modeWord() +
                  QStringLiteral("   order by name COLLATE arabic,ID")
            : QStringLiteral("select ") + ViewColumns + QStringLiteral(" from Main where Export ") +
                  comparison + QStringLiteral(" AND Cash=") + modeWord() +
                  QStringLiteral("  order by name COLLATE arabic,ID");
    runSearch("cmdFindCoust_Click", sql, amounts, false);
    if (unreadable)
        sayNumberUnreadable(unreadable);
}

void frmFind::cmdFindDate_Click()
{
    runSearch("cmdFindDate_Click",
              QStringLiteral("select ") + ViewColumns + QStringLiteral(" from Main where thedate ") +
                  DateCondition(optDay->isChecked(), dtp[0], dtp[1], dtp[2]) + QStringLiteral(" and Cash=") +
                  modeWord() + QStringLiteral(" order by thedate,ID"),
              {}, false);
}

// Every ticked criterion adds its condition; the mode always counts, and the operation type only
// in cash mode.
void frmFind::cmdFindAdv_Click()
{
    QString where;
    Params values;
    QLineEdit* unreadable = nullptr;
    if (CheckName->isChecked()) {
        where = QStringLiteral(" AND name like ?");
        values << MatchPattern(dbcNameAdv->Text(), cmbSameAdv);
    }
    if (chkClassName->isChecked()) {
        where += QStringLiteral(" AND Class like ?");
        values << MatchPattern(dbcClassNameAdv->Text(), cmbSameClassAdv);
    }
    if (CheckDate->isChecked())
        where +=
            QStringLiteral(" And thedate ") + DateCondition(optDayAdv->isChecked(), dtp[3], dtp[4], dtp[5]);
    if (chkBillNum->isChecked()) {
        where += QStringLiteral(" AND BillNum=?");
        values << searchedNumber(txtBillNumF, &unreadable);
    }
    if (chkTieType->isChecked())
        where += QStringLiteral(" AND ") +
                 (cmbTieType->currentIndex() == 0 ? QStringLiteral("Comming>0") : QStringLiteral("Export>0"));
    if (chkType->isChecked() && isCash()) {
        where += QStringLiteral(" AND Type=?");
        values << cmbType->currentText().trimmed();
    }
    if (chkSundriesF->isChecked())
        where += QStringLiteral(" And Sundries = ") +
                 (cmbSundries->currentIndex() == 0 ? QStringLiteral("True") : QStringLiteral("False"));
    where += QStringLiteral(" And Cash=") + modeWord();
    // The first condition's "AND" becomes "Where".
    where = QStringLiteral(" Where ") + where.trimmed().mid(3);
    runSearch("cmdFindAdv_Click",
              QStringLiteral("select ") + ViewColumns + QStringLiteral(" from Main ") + where +
                  QStringLiteral(" order by ID"),
              values, true);
    if (unreadable)
        sayNumberUnreadable(unreadable);
}

// ---- Sorting the rows on the screen ----

void frmFind::cmbOrderCash_Click()
{
    const core::MoveColumns& c = core::CashMoveColumns;
    // Money in, money out, statement.
    sortBy("cmbOrderCash_Click", cmbOrderCash, {c.Comming, c.Export, c.Name});
}

void frmFind::cmbOrderFuture_Click()
{
    const core::MoveColumns& c = core::CreditMoveColumns;
    // Purchase, sale, customer, class.
    sortBy("cmbOrderFuture_Click", cmbOrderFuture, {c.Comming, c.Export, c.Name, c.Class});
}

// Sorts every listed row by the key column of the list's item, up or down as chosen, then selects
// the key column from the first row to the last. A refresh brings back the statement's order.
void frmFind::sortBy(const char* procedure, const QComboBox* keys, const QList<int>& keyColumns)
{
    if (!msfView->listEveryRow())
        return;
    try {
        const int item = keys->currentIndex();
        // With no item shown the current column stays the key.
        msfView->setCol(item >= 0 ? keyColumns.at(item) : msfView->Col());
        // The current cell alone is selected, so the sort takes every row.
        msfView->setRowSel(msfView->Row());
        msfView->setSort(optAsc->isChecked() ? platform::flexSortGenericAscending
                                             : platform::flexSortGenericDescending);
        msfView->setRow(1);
        msfView->setRowSel(msfView->Rows() - 1);
    } catch (const RuntimeError& e) {
        noteLeftEarly(procedure, e);
    }
}

} // namespace journal
