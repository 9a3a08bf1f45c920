#include "frmFormat.h"

#include "BoundCombo.h"
#include "Convert.h"
#include "DataSource.h"
#include "DateFormat.h"
#include "DatePicker.h"
#include "FieldRoutines.h"
#include "FlexGrid.h"
#include "GridRoutines.h"
#include "JournalErrors.h"
#include "KeyPreview.h"
#include "MoveListing.h"
#include "Program.h"
#include "Twips.h"
#include "TypedNumbers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <cmath>

namespace journal
{

using platform::RuntimeError;

namespace
{

// Each page's listing and the grid columns of its fields (column 0 is the grid's fixed column; the
// row's ID is the last), which the row loader reads.
enum DebtsColumn { DebtSundries = 1, DebtDate, DebtBillNum, DebtExport, DebtComming, DebtName, DebtId };
enum GoodsColumn { GoodsDate = 1, GoodsTotal, GoodsPrice, GoodsCounts, GoodsClass, GoodsId };
enum BoxColumn { BoxDate = 1, BoxName, BoxComming, BoxId };

const QString DebtsListing =
    QStringLiteral("SELECT iif(Sundries=False,'ذمم','نثريات'),format(thedate,'ddd dd / mm / yyyy'),BillNum,"
                   "Export,Comming,Name ,ID From Main Where LastCase='LastDebt' Order By ID");
const QString GoodsListing =
    QStringLiteral("SELECT format(thedate,'ddd dd / mm / yyyy'),abs(Count*Price) as Total,Price,abs(Count) "
                   "as Counts,Class,ID From Main Where LastCase='LastGoods' Order By ID");
const QString BoxListing =
    QStringLiteral("SELECT format(thedate,'ddd dd / mm / yyyy'),Name,Comming,ID From Main "
                   "Where LastCase='LastBox' Order By ID");

} // namespace

// A grid column of a listing: the caption written into the header row (none for the fixed column
// and the ID column) and the width in twips.
struct frmFormat::Column {
    const char16_t* caption;
    int width;
};

frmFormat::frmFormat(QWidget* parent)
    : QWidget(parent),
      m_listing(QStringLiteral("الأرصدة السابقة"), QStringLiteral("الحفظ أو التعديل أو الحذف"),
                QStringLiteral("انتقل إلى صفحة أخرى ثم عد إلى هذه الصفحة"))
{
    setObjectName(QStringLiteral("frmFormat"));
    setWindowTitle(QStringLiteral("تهيئة"));
    setLayoutDirection(Qt::RightToLeft);
    resize(platform::px(11880), platform::px(7155));

    makeControls();
    setTabOrder();
    connectHandlers();
    Form_Load();
}

// ---- Loading and the page ----

// The dates and the data sources are set before anything can fail, so that a load that fails
// leaves the dates the pages start with and a later page click lists again.
void frmFormat::Form_Load()
{
    const QDate yesterday = QDate::currentDate().addDays(-1);
    for (platform::DatePicker* picker : {dtpDate, dtpDateBox, dtpDateGoods})
        picker->setValue(yesterday);
    for (platform::DataSource* source : {datClass, datName, datView})
        source->setDatabase(core::DB.get());
    // Every class and every party of the credit rows, opening debts and payments, from the totals;
    // the blank entries of rows without one stay on offer, as grouping Main lists them.
    datClass->setRecordSource(core::ClassListSql(core::BlankEntries::Listed));
    datName->setRecordSource(
        core::NameListSql(QStringLiteral("Cash=false OR Type='دفعة'"), core::BlankEntries::Listed));
    m_listing.list("Form_Load", [this] {
        datClass->Refresh();
        datName->Refresh();
        ViewData();
        msfView->setLeftCol(msfView->Cols() - 1);
    });
}

void frmFormat::SSTab1_Click()
{
    ViewData();
    QPushButton* const saves[] = {cmdSaveMadeen, cmdSaveGoods, cmdSaveBox};
    keyPreview->setDefaultButton(saves[SSTab1->currentIndex()]);
}

// ---- Listing ----

void frmFormat::ViewData()
{
    m_listing.list("ViewData", [this] {
        switch (SSTab1->currentIndex()) {
        case DebtsTab:
            datView->setRecordSource(DebtsListing);
            datView->Refresh();
            FormatDebt();
            break;
        case GoodsTab:
            datView->setRecordSource(GoodsListing);
            datView->Refresh();
            FormatGoods();
            break;
        case BoxTab:
            datView->setRecordSource(BoxListing);
            datView->Refresh();
            txtBalance->clear();
            m_loadedId[BoxTab] = 0;
            Formatbox();
            break;
        default:
            break;
        }
    });
}

void frmFormat::layOutGrid(const QList<Column>& columns)
{
    for (qsizetype c = columns.size() - 1; c >= 1; --c) {
        if (columns.at(c).caption)
            msfView->setTextMatrix(0, int(c), QString::fromUtf16(columns.at(c).caption));
    }
    for (int c = 0; c < msfView->Cols(); ++c)
        msfView->setColAlignment(c, platform::flexAlignCenterCenter);
    for (qsizetype c = 0; c < columns.size(); ++c)
        msfView->setColWidth(int(c), columns.at(c).width);
    core::FitGraidHeight(this, msfView, 350);
}

void frmFormat::FormatDebt()
{
    layOutGrid({{nullptr, 500},
                {u"ذمم/نثريات", 1000},
                {u"التاريخ ", 2650},
                {u"رقم الوصل ", 1500},
                {u"علــيه", 1500},
                {u"لـــه", 1500},
                {u"اسم العميل ", 3000},
                {nullptr, 0}});
}

void frmFormat::FormatGoods()
{
    layOutGrid({{nullptr, 1500},
                {u"التاريخ ", 2500},
                {u"الإجمالي ", 1500},
                {u"سعر القطعة", 1500},
                {u"العدد", 1500},
                {u"الصنف", 3150},
                {nullptr, 0}});
}

void frmFormat::Formatbox()
{
    layOutGrid({{nullptr, 1500}, {u"التاريخ", 4000}, {u"البيان", 3650}, {u"المبلغ", 2500}, {nullptr, 0}});
}

// ---- Loading a listed row ----

void frmFormat::msfView_EnterCell()
{
    const int page = SSTab1->currentIndex();
    try {
        const int row = msfView->Row();
        const qint64 id = selectedKey();
        // The caption row of an empty listing has no ID: there is nothing to load.
        if (id <= 0)
            return;
        const QScopedValueRollback loading(m_loading, true);
        m_loadedId[page] = 0;
        if (!core::DB)
            throw RuntimeError(91, QStringLiteral("Object variable not set"));
        const platform::Recordset stored =
            core::DB->openRecordset(QStringLiteral("select thedate from Main where ID =?"), {id});
        const auto cell = [&](int col) { return msfView->TextMatrix(row, col); };
        // The date comes from the row itself, not from the grid's date text.
        const auto storedDay = [&] {
            return platform::parseStoredDate(stored.Fields(QStringLiteral("TheDate")).text());
        };
        switch (page) {
        case DebtsTab: {
            chkSundries->setChecked(cell(DebtSundries) == core::SundriesMark);
            dbcName->setText(cell(DebtName));
            txtComming->setText(cell(DebtComming));
            txtExport->setText(cell(DebtExport));
            txtBillNum->setText(cell(DebtBillNum));
            dtpDate->setValue(storedDay());
            // The side rule runs even when the option is chosen already, so the other box closes.
            QRadioButton* side = platform::Val(txtComming->text()) > 0 ? optComming : optExport;
            if (side->isChecked())
                openAmountSide(side == optComming);
            else
                side->setChecked(true);
            break;
        }
        case GoodsTab:
            dbcClass->setText(cell(GoodsClass));
            txtCount->setText(cell(GoodsCounts));
            txtPrice->setText(cell(GoodsPrice));
            txtTotal->setText(cell(GoodsTotal));
            dtpDateGoods->setValue(storedDay());
            break;
        case BoxTab:
            txtBalance->setText(cell(BoxComming));
            dtpDateBox->setValue(storedDay());
            break;
        default:
            return;
        }
        m_loadedId[page] = id;
    } catch (const RuntimeError& e) {
        noteLeftEarly("msfView_EnterCell", e);
    }
}

// The ID in the hidden last column of the grid's current row; 0 when the listing is empty.
qint64 frmFormat::selectedKey() const
{
    if (msfView->Rows() <= msfView->FixedRows())
        return 0;
    return qint64(platform::Val(msfView->TextMatrix(msfView->Row(), msfView->Cols() - 1)));
}

void frmFormat::msfView_Click()
{
    // Clicking the current cell again reloads the row over any edits.
    msfView_EnterCell();
}

// ---- Amount side of an opening debt ----

void frmFormat::openAmountSide(bool comming)
{
    QLineEdit* open = comming ? txtComming : txtExport;
    QLineEdit* closed = comming ? txtExport : txtComming;
    core::SetEnabled(true, {open});
    core::SetEnabled(false, {closed});
    // An amount typed on the other side moves over; a loaded row brings its own amounts.
    if (!m_loading)
        open->setText(closed->text());
    closed->clear();
}

void frmFormat::optComming_Click()
{
    openAmountSide(true);
}

void frmFormat::optExport_Click()
{
    openAmountSide(false);
}

// ---- Goods total ----

// A price or count beyond any number, or a product beyond a double, leaves the total as it was.
void frmFormat::writeTotal()
{
    const std::optional<double> price = typedNumber(txtPrice->text());
    const std::optional<double> count = typedNumber(txtCount->text());
    if (price && count && std::isfinite(*price * *count))
        txtTotal->setText(platform::moneyText(*price * *count));
}

void frmFormat::txtCount_Change()
{
    writeTotal();
}

void frmFormat::txtPrice_Change()
{
    writeTotal();
}

void frmFormat::cmdExit_Click(int Index)
{
    Q_UNUSED(Index);
    close();
}

} // namespace journal
