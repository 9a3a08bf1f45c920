// The search window's options: the criteria of the advanced page with the controls each one opens,
// the date options, the amount comparisons and the sort direction.
#include "frmFind.h"

#include "BoundCombo.h"
#include "DatePicker.h"
#include "FieldRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace journal
{

// Every criterion starts unticked with its controls closed; the lists show their first item even
// while closed.
void frmFind::InitialCheckBox()
{
    chkType_Click();
    chkTieType_Click();
    chkBillNum_Click();
    chkSundriesF_Click();
    CheckName_Click();
    chkClassName_Click();
    CheckDate_Click();
    core::SetListIndex(0, {cmbType, cmbTieType, cmbSundries, cmbSameClassAdv, cmbSameAdv});
}

// ---- Criteria ----

void frmFind::CheckName_Click()
{
    core::SetEnabled(CheckName->isChecked(), {dbcNameAdv, cmbSameAdv});
}

void frmFind::chkClassName_Click()
{
    core::SetEnabled(chkClassName->isChecked(), {dbcClassNameAdv, cmbSameClassAdv});
}

void frmFind::chkBillNum_Click()
{
    core::SetEnabled(chkBillNum->isChecked(), {txtBillNumF});
}

void frmFind::chkTieType_Click()
{
    core::SetEnabled(chkTieType->isChecked(), {cmbTieType});
}

void frmFind::chkType_Click()
{
    core::SetEnabled(chkType->isChecked(), {cmbType});
}

void frmFind::chkSundriesF_Click()
{
    core::SetEnabled(chkSundriesF->isChecked(), {cmbSundries});
}

// Ticked, the date criterion opens its two options and the pickers of the one selected.
void frmFind::CheckDate_Click()
{
    const bool ticked = CheckDate->isChecked();
    core::SetEnabled(ticked, {optDayAdv, optBetweenAdv});
    if (!ticked)
        core::SetEnabled(false, {dtp[3], dtp[4], dtp[5]});
    else if (optDayAdv->isChecked())
        optDayAdv_Click();
    else
        optBetweenAdv_Click();
}

// ---- Date options: one day, or a period ----

namespace
{

// Opens the picker of the day or the two of the period; Enabled only, their colours stay.
void openDayOrPeriod(bool oneDay, platform::DatePicker* day, platform::DatePicker* from,
                     platform::DatePicker* to)
{
    day->setEnabled(oneDay);
    from->setEnabled(!oneDay);
    to->setEnabled(!oneDay);
}

} // namespace

void frmFind::optDay_Click()
{
    openDayOrPeriod(true, dtp[0], dtp[1], dtp[2]);
}

void frmFind::optBetween_Click()
{
    openDayOrPeriod(false, dtp[0], dtp[1], dtp[2]);
}

void frmFind::optDayAdv_Click()
{
    openDayOrPeriod(true, dtp[3], dtp[4], dtp[5]);
}

void frmFind::optBetweenAdv_Click()
{
    openDayOrPeriod(false, dtp[3], dtp[4], dtp[5]);
}

// ---- Amount comparisons ----

// =, > and < take the amount box, which moves with its button beside the chosen option; "between"
// takes the two range boxes instead.
void frmFind::optCoust_Click(int Index)
{
    const bool range = Index == 3;
    if (!range) {
        txtCoust->move(txtCoust->x(), optCoust[Index]->y());
        cmdFindCoust->move(cmdFindCoust->x(), optCoust[Index]->y());
    }
    txtCoust->setEnabled(!range);
    txtFrom->setEnabled(range);
    txtTo->setEnabled(range);
}

// ---- Sort direction: the rows are sorted again by the key shown ----

void frmFind::optAsc_Click()
{
    cmbOrderCash->isHidden() ? cmbOrderFuture_Click() : cmbOrderCash_Click();
}

void frmFind::optDesc_Click()
{
    cmbOrderCash->isHidden() ? cmbOrderFuture_Click() : cmbOrderCash_Click();
}

} // namespace journal
