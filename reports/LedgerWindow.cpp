#include "LedgerWindow.h"

#include "BoundCombo.h"
#include "BusyCursor.h"
#include "Convert.h"
#include "DataSource.h"
#include "DateFormat.h"
#include "DatePicker.h"
#include "ErrorModes.h"
#include "FieldRoutines.h"
#include "FlexGrid.h"
#include "Fonts.h"
#include "GridRoutines.h"
#include "Heading.h"
#include "PrintGraid.h"
#include "Program.h"
#include "ReportRoutines.h"
#include "ShowChild.h"
#include "Twips.h"
#include "Windows.h"
#include "frmBill.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace reports
{

using platform::RuntimeError;

namespace
{

const QString PickerFormat = QStringLiteral("م yyy / ( MMM ) MM / dd ddd");
const QString Counted = QStringLiteral(" And (Type='دفعة' Or Cash=False)  AND Sundries= ");
// A party's Σ Export − Σ Comming without the noise of the sums.
const QString Owed = QStringLiteral("round(Sum(Export)-Sum(Comming), %1)").arg(AmountDecimals);
// Parties are grouped and matched blind to the case of Latin letters, each shown as the first of its
// spellings in the order of code points, and listed in the Arabic order.
const QString ByParty = QStringLiteral(" Group By Name COLLATE NOCASE Having ");
const QString ByName = QStringLiteral(" Order By Name COLLATE arabic");

// Statement columns.
constexpr int BillNumCol = 2;
constexpr int ChargedCol = 3;
constexpr int CreditedCol = 4;

// The statement's one half: the receipt lines summed per receipt and day, or the lines without one.
QString statementPart(const QString& fields, const QString& period, const QString& flag, const QString& tail)
{
    return QStringLiteral("Select format(thedate,'ddd dd / mm / yyyy') as MyDate,BillNum,") + fields +
           QStringLiteral("  From Main Where Name <> '' And Name COLLATE NOCASE =? And TheDate Between ") +
           period + QStringLiteral("  And (Type='دفعة' Or Cash=False)  AND Sundries= ") + flag + tail;
}

// Whether every row of Main is dated from Start to End, both days included (an empty Main is not).
bool periodHoldsEveryRow(const QDate& Start, const QDate& End)
{
    return core::DB
               ->openRecordset(
                   QStringLiteral("Select 1 Where (Select min(TheDate) From Main) >= ? And (Select "
                                  "max(TheDate) From Main) <= ? And Not Exists (Select 1 From "
                                  "Main Where TheDate Is Null)"),
                   {Start.toString(Qt::ISODate), End.toString(Qt::ISODate)})
               .RecordCount() > 0;
}

// Selects an option whose handler has just run, without running it a second time.
void selectRan(QRadioButton* option)
{
    const QSignalBlocker quiet(option);
    option->setChecked(true);
}

} // namespace

LedgerWindow::LedgerWindow(const LedgerTwin& twin, bool sundries, QWidget* parent)
    : QWidget(parent), Sundries(sundries), m_twin(twin),
      m_listing(QStringLiteral("الحسابات"), QStringLiteral("الطباعة"),
                QStringLiteral("غيّر الفترة أو اختر عرضاً آخر"))
{
    setWindowTitle(twin.caption);
    setLayoutDirection(Qt::RightToLeft);
    makeControls();
    placeControls();
    connectHandlers();
    Form_Load();
}

// ---- Controls ----

void LedgerWindow::makeControls()
{
    const QFont titleFont = platform::makeFont(QStringLiteral("Monotype Koufi"), 15.75, true);
    m_heading = core::makeHeading(this, QStringLiteral("Label1"));

    chkShowZeroCustomers = new QCheckBox(QStringLiteral("عرض العملاء الذين رصيدهم صفر"), this);
    chkShowZeroCustomers->setObjectName(QStringLiteral("chkShowZeroCustomers"));

    Frame1 = new QGroupBox(QStringLiteral("عرض"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    optOne = new QRadioButton(m_twin.optOneCaption, Frame1);
    optOne->setObjectName(QStringLiteral("optOne"));
    OptAll = new QRadioButton(m_twin.optAllCaption, Frame1);
    OptAll->setObjectName(QStringLiteral("OptAll"));
    OptAll->setChecked(true);
    m_periodFrom = new QLabel(QStringLiteral("خلال الفترة من"), Frame1);
    m_periodFrom->setObjectName(QStringLiteral("Label3"));
    m_periodTo = new QLabel(QStringLiteral("إلى"), Frame1);
    m_periodTo->setObjectName(QStringLiteral("Label4"));
    dtpStart = new platform::DatePicker(Frame1);
    dtpStart->setObjectName(QStringLiteral("dtpStart"));
    dtpEnd = new platform::DatePicker(Frame1);
    dtpEnd->setObjectName(QStringLiteral("dtpEnd"));
    for (platform::DatePicker* picker : {dtpStart, dtpEnd}) {
        picker->setCustomFormat(PickerFormat);
        picker->setValue(QDate::currentDate());
    }

    cmdPrint = new QPushButton(QStringLiteral("طباعة"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdExit = new QPushButton(QStringLiteral("خروج"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));

    Label2 = new QLabel(m_twin.namesCaption, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(titleFont);
    Label2->setAlignment(Qt::AlignCenter);

    datName = new platform::DataSource(this);
    datName->setObjectName(QStringLiteral("datName"));
    datView = new platform::DataSource(this);
    datView->setObjectName(QStringLiteral("datView"));

    dbcName = new platform::BoundCombo(this);
    dbcName->setObjectName(QStringLiteral("dbcName"));
    dbcName->setDataSource(datName, QStringLiteral("name"));
    dbcName->setTextFollowsFirstRow(true);

    lblDebtors = new QLabel(this);
    lblDebtors->setObjectName(QStringLiteral("lblDebtors"));
    lblDebtors->setFont(titleFont);
    lblDebtors->setAlignment(Qt::AlignCenter);
    QPalette colours = lblDebtors->palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 192));
    lblDebtors->setPalette(colours);

    msfView = new platform::FlexGrid(this);
    msfView->setObjectName(QStringLiteral("msfView"));
    msfView->setDataSource(datView);
}

// Client area 11880 x 8595 twips: the view frame across the top, the names down the right side and
// the grid to their left.
void LedgerWindow::placeControls()
{
    using platform::setGeometryTwips;
    resize(platform::px(11880), platform::px(8595));
    setGeometryTwips(m_heading, 2760, 0, 5400, 600);
    setGeometryTwips(chkShowZeroCustomers, 8280, 120, 3480, 360);

    setGeometryTwips(Frame1, 2760, 600, 9060, 1080);
    setGeometryTwips(OptAll, 5880, 240, 3060, 330);
    setGeometryTwips(optOne, 2700, 240, 3060, 330);
    setGeometryTwips(m_periodFrom, 7500, 660, 1440, 330);
    setGeometryTwips(dtpStart, 4080, 660, 3360, 330);
    setGeometryTwips(m_periodTo, 3540, 660, 480, 330);
    setGeometryTwips(dtpEnd, 120, 660, 3360, 330);

    setGeometryTwips(cmdPrint, 60, 600, 2655, 495);
    setGeometryTwips(cmdExit, 60, 1185, 2655, 495);

    // A list box of the name list's height would leave one line of text and a blank: the list drops
    // down from its one line instead.
    setGeometryTwips(Label2, 9165, 1800, 2655, 450);
    setGeometryTwips(dbcName, 9165, 2300, 2655, 360);
    setGeometryTwips(lblDebtors, 210, 1800, 8835, 450);
    setGeometryTwips(msfView, 210, 2300, 8835, 5835);
}

void LedgerWindow::connectHandlers()
{
    connect(chkShowZeroCustomers, &QCheckBox::toggled, this, &LedgerWindow::chkShowZeroCustomers_Click);
    connect(dbcName, &platform::BoundCombo::Click, this, [this] { dbcName_Click(0); });
    connectSelected(OptAll, this, &LedgerWindow::OptAll_Click);
    connectSelected(optOne, this, &LedgerWindow::optOne_Click);
    connect(dtpStart, &platform::DatePicker::Change, this, &LedgerWindow::dtpStart_Change);
    connect(dtpEnd, &platform::DatePicker::Change, this, &LedgerWindow::dtpEnd_Change);
    connect(msfView, &platform::FlexGrid::DblClick, this, &LedgerWindow::msfView_DblClick);
    connect(cmdPrint, &QPushButton::clicked, this, &LedgerWindow::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &LedgerWindow::cmdExit_Click);
}

QString LedgerWindow::flag() const
{
    return Sundries ? QStringLiteral("True") : QStringLiteral("False");
}

// Opens on the all-parties view over the whole history of the file.
void LedgerWindow::Form_Load()
{
    // The first listing sums every party's movements over the whole history.
    const platform::BusyCursor busy;
    m_listing.list("Ledger Form_Load", [this] {
        datView->setDatabase(core::DB.get());
        datName->setDatabase(core::DB.get());
        chkShowZeroCustomers_Click();

        core::RS =
            core::DB->openRecordset(QStringLiteral("select Top 1 TheDate from Main Order By TheDate asc"));
        if (core::RS.RecordCount() >= 1) {
            dtpStart->setValue(platform::parseStoredDate(core::RS.Fields(QStringLiteral("TheDate")).text()));
            core::RS = core::DB->openRecordset(
                QStringLiteral("select Top 1 TheDate from Main Order By TheDate desc"));
            dtpEnd->setValue(platform::parseStoredDate(core::RS.Fields(QStringLiteral("TheDate")).text()));
        } else {
            // An empty file: the period is today.
            dtpStart->setValue(QDate::currentDate());
            dtpEnd->setValue(QDate::currentDate());
        }

        OptAll_Click();
        selectRan(OptAll);
        // The grid is always laid out left to right: nothing to turn off here.
    });
}

// ---- Names and views ----

void LedgerWindow::chkShowZeroCustomers_Click()
{
    // Every date counts: the totals the engine keeps per party give the same as Main's rows.
    QString names = QStringLiteral("Select min(Name) as Name from NameTotals where  Name<>''") + Counted +
                    flag() + ByParty + Owed + m_twin.namesHaving + u' ';
    if (chkShowZeroCustomers->isChecked())
        names += QStringLiteral(" OR ") + Owed + QStringLiteral("=0 ");
    datName->setRecordSource(names + ByName);
    // Then the statement of the name the list shows now: its first, or none.
    m_listing.listEach("chkShowZeroCustomers_Click",
                       {[this] { datName->Refresh(); }, [this] { dbcName_Click(0); }});
}

void LedgerWindow::dbcName_Click(int Area)
{
    Q_UNUSED(Area); // any part of the list
    optOne_Click();
    selectRan(optOne);
}

void LedgerWindow::OptAll_Click()
{
    m_listing.list("OptAll_Click", [this] {
        // A period that holds every dated row, and no row is undated, counts every row: the totals
        // the engine keeps per party give the same balances without reading the history.
        const QString rows = periodHoldsEveryRow(dtpStart->Value(), dtpEnd->Value())
                                 ? QStringLiteral("NameTotals where  Name<>''")
                                 : QStringLiteral("Main where  Name<>'' And TheDate Between ") +
                                       core::SqlDate(dtpStart->Value()) + QStringLiteral(" And ") +
                                       core::SqlDate(dtpEnd->Value());
        datView->setRecordSource(
            QStringLiteral("Select round(") + m_twin.balance +
            QStringLiteral(", %1) as Total, min(Name) as Name,Sum(comming) from ").arg(AmountDecimals) +
            rows + Counted + flag() + ByParty + Owed + m_twin.allHaving + ByName);
        datView->Refresh();
        int labelCol = -1;
        core::AddTotalRows(msfView, labelCol, true, false, {1});
        core::FormatGraidNumbers(msfView, {1});
        lblDebtors->setText(m_twin.optAllCaption);
        FormatAllDebt(msfView);
    });
}

void LedgerWindow::optOne_Click()
{
    m_listing.list("optOne_Click", [this] {
        const QString name = dbcName->Text();
        const QString period =
            core::SqlDate(dtpStart->Value()) + QStringLiteral(" And ") + core::SqlDate(dtpEnd->Value());
        // Lines of one day follow each other in the order they were entered.
        datView->setRecordSource(
            statementPart(
                QStringLiteral("sum(Export),sum(Comming),0 as Num,thedate,Min(ID) as FirstID"), period,
                flag(),
                QStringLiteral(" AND BillNum<>0 Group By BillNum,Name COLLATE NOCASE,TheDate  UNION ALL ")) +
                statementPart(QStringLiteral("Export,Comming,0 as Num,thedate,ID"), period, flag(),
                              QStringLiteral("  AND BillNum=0 Order By thedate,FirstID")),
            {name, name});
        datView->Refresh();
        m_statementName = name;
        // The trailing date and entry fields are there only for the ordering.
        msfView->setCols(msfView->Cols() - 2);
        int labelCol = -1;
        core::AddTotalRows(msfView, labelCol, true, true, {ChargedCol, CreditedCol});
        core::FormatGraidNumbers(msfView, {ChargedCol, CreditedCol});
        lblDebtors->setText(m_twin.statementTitle + name);
        FormatOneDebt(msfView);
    });
}

void LedgerWindow::periodChanged()
{
    if (OptAll->isChecked())
        OptAll_Click();
    else
        optOne_Click();
}

void LedgerWindow::dtpStart_Change()
{
    periodChanged();
}

void LedgerWindow::dtpEnd_Change()
{
    periodChanged();
}

// ---- Opening a receipt, printing, closing ----

void LedgerWindow::msfView_DblClick()
{
    const int row = msfView->Row();
    double billNum = 0;
    core::runStep(
        [&] { billNum = optOne->isChecked() ? platform::Val(msfView->TextMatrix(row, BillNumCol)) : 0; });
    // Lines without a receipt, the totals rows and the all-parties view open nothing.
    if (billNum <= 0)
        return;

    frmBill* bill = nullptr;
    core::runStep([&] {
        bill = core::windowOf<frmBill>(frmBill::InstanceName);
        core::ShowChild(bill);
    });
    if (!bill)
        return;
    // Selecting the other kind lists that kind's receipts (its option's handler).
    core::runStep([&] {
        if (platform::Val(msfView->TextMatrix(row, ChargedCol)) > 0)
            bill->optSell->setChecked(true);
        else
            bill->optBuy->setChecked(true);
    });
    int32_t number = 0;
    core::runStep([&] { number = platform::CLng(billNum); });
    core::runStep([&] { bill->Go_To_Row(number, m_statementName); });
    core::runStep([&] { bill->ViewBill(number, m_statementName); });
}

void LedgerWindow::cmdPrint_Click()
{
    if (m_listing.refuses())
        return;
    try {
        core::PrintTitle = lblDebtors->text();
        core::PrintGraid(msfView, msfView->Rows() - 1, msfView->FixedRows(), 1, 5, core::Printer());
    } catch (const RuntimeError& e) {
        noteLeftEarly("Ledger cmdPrint_Click", e);
    }
}

void LedgerWindow::cmdExit_Click()
{
    close();
}

// ---- Grid layouts ----

void FormatAllDebt(platform::FlexGrid* GraidaName)
{
    try {
        layOutColumns(GraidaName, 1200,
                      {{QStringLiteral("الرصيد"), 2000},
                       {QStringLiteral("اسم العميل "), 4500},
                       {QStringLiteral("مسلسل"), 1025}});
    } catch (const RuntimeError& e) {
        noteLeftEarly("FormatAllDebt", e);
    }
}

void FormatOneDebt(platform::FlexGrid* GraidName)
{
    try {
        // The serial column keeps the width the listing gave it.
        layOutColumns(GraidName, 450,
                      {{QStringLiteral(" التاريخ"), 1800},
                       {QStringLiteral("رقم الوصل"), 1000},
                       {QStringLiteral("علــيه"), 1500},
                       {QStringLiteral("لـــه "), 1500},
                       {QStringLiteral("مسلسل "), -1}});
    } catch (const RuntimeError& e) {
        noteLeftEarly("FormatOneDebt", e);
    }
}

} // namespace reports
