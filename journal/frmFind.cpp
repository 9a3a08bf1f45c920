// The search window: its load, the two modes, the pages' default buttons, the edit page's row
// loader, printing and closing.
#include "frmFind.h"

#include "BoundCombo.h"
#include "BusyCursor.h"
#include "Convert.h"
#include "DataSource.h"
#include "DatePicker.h"
#include "EntryFields.h"
#include "FieldRoutines.h"
#include "FlexGrid.h"
#include "GridButtons.h"
#include "GridRoutines.h"
#include "JournalErrors.h"
#include "KeyPreview.h"
#include "MoveListing.h"
#include "Program.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <algorithm>
#include <functional>

namespace journal
{

using platform::RuntimeError;

frmFind::frmFind(QWidget* parent)
    : QWidget(parent), m_listing(QStringLiteral("العمليات"), QStringLiteral("التعديل أو الحذف أو الطباعة"),
                                 QStringLiteral("أعد البحث أو انتقل بين النقد والدين"))
{
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("البحث والتعديل"));
    setLayoutDirection(Qt::RightToLeft);
    makeControls();
    placeControls();
    connectHandlers();
    Form_Load();
}

bool frmFind::isCash() const
{
    return optCash->isChecked();
}

// The mode as the statements write it.
QString frmFind::modeWord() const
{
    return isCash() ? QStringLiteral("True") : QStringLiteral("False");
}

// ---- Loading ----

// Everything a later listing needs (the select lists, the dates, the data sources, the criteria)
// is set before anything can fail, so that a load that fails leaves today's dates and a later mode
// switch or search lists again.
void frmFind::Form_Load()
{
    // The name and class lists, and the first screen of the listing.
    const platform::BusyCursor busy;
    core::SetListIndex(0, {cmbSame, cmbSameClass, cmbSameAdv, cmbOrderCash, cmbOrderFuture});
    // The customer debts' rows are marked with six tatweels.
    FutureColumns = core::MoveSelectList(false, QStringLiteral("ــــــ"));
    CashColumns = core::MoveSelectList(true, QStringLiteral("ــــــ"));
    ViewColumns = CashColumns;
    dtpDay->setValue(QDate::currentDate());
    for (platform::DatePicker* picker : dtp)
        picker->setValue(QDate::currentDate());
    for (platform::DataSource* source : {datClassFind, datView, datClass, datName, datNames})
        source->setDatabase(core::DB.get());
    // The rows after the first screen arrive between the user's events; a slice that fails says so
    // and refuses the window's writes, as a listing does.
    datView->setSliceGuard(
        [this](const std::function<void()>& slice) { m_listing.runLaterPart("listNextSlice", slice); });
    InitialCheckBox();
    m_listing.list("Form_Load", [this] {
        datClassFind->setRecordSource(core::ClassListSql());
        datClassFind->Refresh();
        datClass->setRecordSource(core::ClassListSql());
        datClass->Refresh();
        datName->setRecordSource(core::NameListSql());
        datName->Refresh();
        optCash_Click();
        datNames->setRecordSource(core::NameListSql(QStringLiteral("cash=") + modeWord()));
        datNames->Refresh();
    });
}

// ---- The two modes ----

void frmFind::optCash_Click()
{
    switchMode(true);
}

void frmFind::optFuture_Click()
{
    switchMode(false);
}

// Lists every movement of the mode and turns the pages to it. The criteria, the sort chosen and
// the last search's message stay as they are.
void frmFind::switchMode(bool cash)
{
    // The first screen of the mode's movements at once, the rest while the window answers.
    const platform::BusyCursor busy;
    m_listing.list(cash ? "optCash_Click" : "optFuture_Click", [this, cash] {
        ViewColumns = cash ? CashColumns : FutureColumns;
        datNames->setRecordSource(core::NameListSql(QStringLiteral("cash=") + modeWord()));
        datNames->Refresh();
        if (!cash) {
            datName->setRecordSource(core::NameListSql(QStringLiteral("Type='دفعة' Or Cash=False")));
            datName->Refresh();
        }
        // The class page is for credit movements only; leaving it, the name page takes its place.
        if (cash && SSTab2->currentIndex() == ClassPage)
            SSTab2->setCurrentIndex(NamePage);
        SSTab2->setTabVisible(ClassPage, !cash);
        SSTab2->setTabText(NamePage,
                           cash ? QStringLiteral("بحث حسب البيان") : QStringLiteral("بحث حسب اسم العميل"));
        const QString name = cash ? QStringLiteral("البيان") : QStringLiteral("اسم العميل");
        CheckName->setText(name);
        lblName->setText(name);
        optCommingFind->setText(cash ? QStringLiteral("المبلغ وارد") : QStringLiteral("المبلغ شراء"));
        optExportFind->setText(cash ? QStringLiteral("المبلغ نافذ") : QStringLiteral("المبلغ بيع"));
        framCash->setVisible(cash);
        framFuture->setVisible(!cash);
        cmbOrderCash->setVisible(cash);
        cmbOrderFuture->setVisible(!cash);

        datView->setRecordSource(
            cash ? QStringLiteral("select ") + ViewColumns +
                       QStringLiteral(" from Main where Cash=True order by ID")
                 : QStringLiteral("select ") + ViewColumns +
                       QStringLiteral(" from Main Where Cash=false And LastCase <> 'LastGoods' order by ID"));
        datView->refreshInSlices(FirstListed);
        core::FormatMoveGraid(msfView, cash);
        msfView->setLeftCol(msfView->Cols() - 1);

        cmbTieType->clear();
        cmbTieType->addItems(cash ? QStringList{QStringLiteral("وارد"), QStringLiteral("نافذ")}
                                  : QStringList{QStringLiteral("شراء"), QStringLiteral("بيع")});
        cmbTieType->setCurrentIndex(0);
        core::SetVisible(cash, {cmbType, chkType});
    });
}

// ---- Pages and keys ----

// The page shown makes its own button the default, so that Enter in a box of the page runs it.
void frmFind::SSTab2_Click()
{
    QPushButton* const buttons[] = {cmdFindAdv, cmdFindCoust, cmdFindDate, cmdFindName, cmdFindClass};
    const int page = SSTab2->currentIndex();
    if (page == EditPage)
        keyPreview->setDefaultButton(isCash() ? cmdUpdateCash : cmdUpdate);
    else if (page >= 0 && page < EditPage)
        keyPreview->setDefaultButton(buttons[page]);
}

// ---- The edit page ----

namespace
{

// The day of a listed date, "ddd dd / mm / yyyy"; invalid when the cell holds none.
QDate listedDay(const QString& cell)
{
    static const QRegularExpression day(QStringLiteral("(\\d{1,2}) / (\\d{1,2}) / (\\d{4})$"));
    const QRegularExpressionMatch m = day.match(cell);
    return m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt())
                        : QDate();
}

} // namespace

// Loads the movement of the grid's current row into the frame of the mode, whichever page is shown.
// The row's own date goes into the edit page's picker, so a correction keeps it unless the user
// picks another.
void frmFind::msfView_EnterCell()
{
    try {
        const int row = msfView->Row();
        const core::MoveColumns& c = core::MoveColumnsOf(isCash());
        if (platform::Val(msfView->TextMatrix(row, msfView->Cols() - 1)) <= 0)
            return;
        fields(isCash() ? 0 : 1)->LoadRow(msfView, row);
        const QDate day = listedDay(msfView->TextMatrix(row, c.TheDate));
        if (day.isValid())
            dtpDay->setValue(day);
    } catch (const RuntimeError& e) {
        noteLeftEarly("msfView_EnterCell", e);
    }
}

void frmFind::msfView_Click()
{
    msfView_EnterCell();
}

// After a correction or a deletion: the grid's statement again, the listing or the last search,
// through the row kept and a screen below it before it returns (in parts, the window painting between
// them, when the row is deep), the rest while the window answers.
void frmFind::relist(int throughRow)
{
    m_listing.list("relist", [this, throughRow] {
        datView->refreshInSlices(std::max(throughRow, 0) + FirstListed);
        core::FormatMoveGraid(msfView, isCash());
        msfView->setLeftCol(msfView->Cols() - 1);
    });
}

// ---- Printing and closing ----

void frmFind::cmdPrint_Click()
{
    printGrid("cmdPrint_Click", m_listing, msfView, PrintedRows::Every);
}

void frmFind::cmdPrintSel_Click()
{
    printGrid("cmdPrintSel_Click", m_listing, msfView, PrintedRows::Selected);
}

void frmFind::cmdExit_Click(int Index)
{
    Q_UNUSED(Index);
    exitWindow(this);
}

} // namespace journal
