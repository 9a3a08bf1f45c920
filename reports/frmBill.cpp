/*
 * Builds the receipts viewer. It lists receipt numbers of one kind in one of three modes and fills
 * a receipt grid on demand. Option, date and name changes rebuild datName and datBillNum through
 * the mode handlers. A double click or Enter calls ViewBill, which loads datView, fills the
 * heading labels and adds a rounded total row. Every listing step runs through m_listing. Printing
 * copies the labels into shared print lines before handing msfView to PrintGraid.
 */
#include "frmBill.h"

#include "BoundCombo.h"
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
#include "SqlFunctions.h"
#include "Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace reports
{

using platform::RuntimeError;

namespace
{

const QString ReceiptFont = QStringLiteral("Simplified Arabic");

// Every list of receipt numbers: the kind's receipts, optionally narrowed by a condition. A receipt's
// customer is one whatever the case of its Latin letters.
const QString BillNumbersOfKind = QStringLiteral(
    "Select distinct BillNum,Name COLLATE NOCASE AS Name From Main Where BillNum <> 0 And BillType=");
// This is appended after the kind and any condition, so each condition given to listBillNumbers
// starts with AND. The list runs by receipt number, then by name.
const QString BillNumbersOrder = QStringLiteral(" Order By BillNum, Name COLLATE arabic");

constexpr int FixedColWidth = 770;
// Column 5 of the receipt grid carries the Total field. The fields Notes, Price, Counts, Class,
// Total and Count fill columns 1 to 6, after the fixed column 0.
constexpr int TotalCol = 5;

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(platform::makeFont(ReceiptFont, 14.25, true));
    return label;
}

QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& caption)
{
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    return option;
}

} // namespace

// Controls are made, placed and connected before Form_Load, so the load's listing steps find every
// grid and source in place.
frmBill::frmBill(QWidget* parent)
    : QWidget(parent), m_listing(QStringLiteral("الوصولات"), QStringLiteral("الطباعة"),
                                 QStringLiteral("اختر نوع وصل آخر أو طريقة عرض أخرى"))
{
    setObjectName(InstanceName);
    setWindowTitle(QStringLiteral("وصل "));
    setLayoutDirection(Qt::RightToLeft);
    makeControls();
    placeControls();
    connectHandlers();
    Form_Load();
}

// ---- Controls ----

void frmBill::makeControls()
{
    m_heading = core::makeHeading(this, QStringLiteral("Label1"), 26.25);

    cmdPrint = new QPushButton(QStringLiteral("طباعة"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdExit = new QPushButton(QStringLiteral("خروج"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));

    Frame2 = new QGroupBox(QStringLiteral("نوع الوصل"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFont(platform::makeFont(ReceiptFont, 12, true));
    optSell = makeOption(Frame2, QStringLiteral("optSell"), QStringLiteral("بيع"));
    optBuy = makeOption(Frame2, QStringLiteral("optBuy"), QStringLiteral("شراء"));
    for (QRadioButton* option : {optSell, optBuy})
        option->setFont(platform::makeFont(ReceiptFont, 14.25, true));
    // This is checked before connectHandlers runs, so no handler fires here; Form_Load lists
    // explicitly instead.
    optSell->setChecked(true);

    Frame1 = new QGroupBox(QStringLiteral("عرض الوصولات "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    OptAll = makeOption(Frame1, QStringLiteral("OptAll"), QStringLiteral("عرض كافة الوصولات"));
    optByDate = makeOption(Frame1, QStringLiteral("optByDate"), QStringLiteral("حسب التاريخ"));
    optByName = makeOption(Frame1, QStringLiteral("optByName"), QStringLiteral("حسب العميل"));
    OptAll->setChecked(true);
    dtpDate = new platform::DatePicker(Frame1);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCustomFormat(QStringLiteral("م yyy / MM / dd ddd"));

    datBillNum = new platform::DataSource(this);
    datBillNum->setObjectName(QStringLiteral("datBillNum"));
    datName = new platform::DataSource(this);
    datName->setObjectName(QStringLiteral("datName"));
    datView = new platform::DataSource(this);
    datView->setObjectName(QStringLiteral("datView"));

    dbcName = new platform::BoundCombo(Frame1);
    dbcName->setObjectName(QStringLiteral("dbcName"));
    // The name box offers datName's Name field, which listNames refills in every mode.
    dbcName->setDataSource(datName, QStringLiteral("Name"));
    msfBillNumbers = new platform::FlexGrid(Frame1);
    msfBillNumbers->setObjectName(QStringLiteral("msfBillNumbers"));
    // Column 1 shows BillNum and column 2 shows Name, which is the order in which Go_To_Row and
    // the double click read them.
    msfBillNumbers->setDataSource(datBillNum);

    m_numberCaption = makeLabel(this, QStringLiteral("Label4"), QStringLiteral("وصل رقم :"));
    m_dateCaption = makeLabel(this, QStringLiteral("Label5"), QStringLiteral("التــاريخ :"));
    m_nameCaption = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("اسم العميل :"));
    lblBillNum = makeLabel(this, QStringLiteral("lblBillNum"), QString());
    lblDate = makeLabel(this, QStringLiteral("lblDate"), QString());
    lblName = makeLabel(this, QStringLiteral("lblName"), QString());

    msfView = new platform::FlexGrid(this);
    msfView->setObjectName(QStringLiteral("msfView"));
    msfView->setDataSource(datView);
}

// Client area 11880 x 5970 twips; the list frame runs down the right side, the receipt to its left.
void frmBill::placeControls()
{
    using platform::setGeometryTwips;
    resize(platform::px(11880), platform::px(5970));
    setGeometryTwips(m_heading, 2880, 60, 6120, 780);
    setGeometryTwips(cmdPrint, 9105, 240, 2655, 495);
    setGeometryTwips(cmdExit, 120, 240, 2655, 495);

    setGeometryTwips(Frame1, 8025, 1440, 3735, 6855);
    setGeometryTwips(OptAll, 1200, 300, 2400, 330);
    setGeometryTwips(optByDate, 2340, 700, 1300, 330);
    setGeometryTwips(dtpDate, 120, 700, 2160, 330);
    setGeometryTwips(optByName, 2340, 1100, 1300, 330);
    setGeometryTwips(dbcName, 120, 1100, 2160, 330);
    setGeometryTwips(msfBillNumbers, 120, 1560, 3495, 5175);

    setGeometryTwips(Frame2, 5040, 1200, 2865, 840);
    setGeometryTwips(optSell, 1560, 360, 1200, 390);
    setGeometryTwips(optBuy, 120, 360, 1200, 390);

    setGeometryTwips(m_numberCaption, 3360, 1560, 1560, 450);
    setGeometryTwips(lblBillNum, 1560, 1560, 1740, 450);
    setGeometryTwips(m_nameCaption, 6300, 2400, 1605, 450);
    setGeometryTwips(lblName, 3600, 2400, 2640, 450);
    setGeometryTwips(m_dateCaption, 2280, 2400, 1260, 450);
    setGeometryTwips(lblDate, 120, 2400, 2100, 450);

    setGeometryTwips(msfView, 120, 3120, 7785, 4875);
}

void frmBill::connectHandlers()
{
    // connectSelected reacts only to an option becoming checked. Switching from sale to purchase
    // therefore runs optBuy_Click once, and not optSell_Click as well.
    connectSelected(optSell, this, &frmBill::optSell_Click);
    connectSelected(optBuy, this, &frmBill::optBuy_Click);
    connectSelected(OptAll, this, &frmBill::OptAll_Click);
    connectSelected(optByDate, this, &frmBill::optByDate_Click);
    connectSelected(optByName, this, &frmBill::optByName_Click);
    connect(dtpDate, &platform::DatePicker::Change, this, &frmBill::dtpDate_Change);
    connect(dbcName, &platform::BoundCombo::Change, this, &frmBill::dbcName_Change);
    connect(msfBillNumbers, &platform::FlexGrid::DblClick, this, &frmBill::msfBillNumbers_DblClick);
    connect(msfBillNumbers, &platform::FlexGrid::KeyDown, this, &frmBill::msfBillNumbers_KeyDown);
    connect(cmdPrint, &QPushButton::clicked, this, &frmBill::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmBill::cmdExit_Click);
}

void frmBill::Form_Load()
{
    // If setting the date raises Change, dtpDate_Change returns at once, because OptAll is the
    // checked mode.
    dtpDate->setValue(QDate::currentDate());
    for (platform::DataSource* source : {datBillNum, datView, datName})
        source->setDatabase(core::DB.get());
    m_listing.list("frmBill Form_Load", [this] {
        // Lists sale receipts through the checked mode, which is OptAll at this point; that fills
        // both the names and the numbers.
        optSell_Click();
        // The grids are always laid out left to right: nothing to turn off here.
        layOutBillNumbers();
    });
}

// ---- The list of receipt numbers ----

QString frmBill::kind() const
{
    // The result is appended as text straight after BillType= in listNames, listBillNumbers and
    // ViewBill; it is never bound as a parameter.
    return optSell->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}

void frmBill::optSell_Click()
{
    // The receipt shown stays; only the list follows the kind.
    ViewBillNumbers();
}

void frmBill::optBuy_Click()
{
    ViewBillNumbers();
}

void frmBill::ViewBillNumbers()
{
    // The three options share Frame1 and one of them starts checked, so exactly one is checked and
    // the final branch stands for optByName.
    if (OptAll->isChecked())
        OptAll_Click();
    else if (optByDate->isChecked())
        optByDate_Click();
    else
        optByName_Click();
}

void frmBill::listNames()
{
    // Lists names of the selected kind that have a numbered receipt, leaving out BillNum 0. It is
    // refilled in every mode, so the name box follows the kind even while disabled.
    datName->setRecordSource(
        core::DistinctListSql(QStringLiteral("Name"), QStringLiteral("BillNum <> 0 And BillType=") + kind()));
    datName->Refresh();
}

void frmBill::listBillNumbers(const QString& condition, const QVariantList& values)
{
    // condition sits between the kind and the order clause, and values bind to its ? marks. For
    // sale receipts of customer X the statement reads … BillType=True AND Name COLLATE NOCASE =?
    // Order By BillNum, Name COLLATE arabic, with X bound.
    datBillNum->setRecordSource(BillNumbersOfKind + kind() + condition + BillNumbersOrder, values);
    datBillNum->Refresh();
    layOutBillNumbers();
}

void frmBill::layOutBillNumbers()
{
    // These are caption and width pairs for columns 0, 1 and 2; the fixed column gets no caption
    // and width 0.
    core::SetGraidHeader(msfBillNumbers, {QString(), 0, QStringLiteral("رقم الوصل"), 1000,
                                          QStringLiteral("اسم العميل"), 2000});
}

void frmBill::OptAll_Click()
{
    m_listing.list("OptAll_Click", [this] {
        listNames();
        listBillNumbers(QString(), {});
        // Both filters are disabled but keep their values for when their mode is selected again.
        dtpDate->setEnabled(false);
        dbcName->setEnabled(false);
    });
}

void frmBill::optByDate_Click()
{
    m_listing.list("optByDate_Click", [this] {
        listNames();
        dtpDate->setEnabled(true);
        dbcName->setEnabled(false);
        // Lists through dtpDate_Change, whose guard passes because toggled fires after optByDate
        // is already checked.
        dtpDate_Change();
    });
}

void frmBill::optByName_Click()
{
    m_listing.list("optByName_Click", [this] {
        listNames();
        dtpDate->setEnabled(false);
        dbcName->setEnabled(true);
        dbcName_Change();
    });
}

void frmBill::dtpDate_Change()
{
    if (!optByDate->isChecked())
        return;
    m_listing.list("dtpDate_Change", [this] {
        listBillNumbers(QStringLiteral(" AND TheDate=") + core::SqlDate(dtpDate->Value()), {});
    });
}

void frmBill::dbcName_Change()
{
    if (!optByName->isChecked())
        return;
    m_listing.list("dbcName_Change", [this] {
        // The name is bound rather than spliced into the text, and it is matched blind to the case
        // of Latin letters, as the list's Name column is.
        listBillNumbers(QStringLiteral(" AND Name COLLATE NOCASE =?"), {dbcName->Text()});
    });
}

void frmBill::Go_To_Row(int32_t BillNum, const QString& CustomerName)
{
    int rows = 0;
    core::runStep([&] { rows = msfBillNumbers->Rows(); });
    // Scans from row 1, past the caption row. The first row matching both number and name is
    // selected, so 12 with "ab" selects the row that reads 12 and "AB".
    for (int row = 1; row < rows; ++row) {
        bool found = false;
        core::runStep([&] {
            found = platform::Val(msfBillNumbers->TextMatrix(row, 1)) == BillNum &&
                    platform::nocaseCompare(msfBillNumbers->TextMatrix(row, 2), CustomerName) == 0;
        });
        if (found) {
            core::SelectGraidRow(msfBillNumbers, row, row);
            return;
        }
    }
}

void frmBill::msfBillNumbers_DblClick()
{
    // An empty list has only its caption row current, whose number reads 0: nothing is shown.
    core::runStep([&] {
        const int row = msfBillNumbers->Row();
        // CLng turns Val's double into the receipt number. Column 2 supplies the customer, because
        // one number can be listed once for each customer.
        ViewBill(platform::CLng(platform::Val(msfBillNumbers->TextMatrix(row, 1))),
                 msfBillNumbers->TextMatrix(row, 2));
    });
}

void frmBill::msfBillNumbers_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift)
{
    Q_UNUSED(Shift);
    // Return and the keypad's Enter both open the receipt; the modifier keys are ignored.
    if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter)
        msfBillNumbers_DblClick();
}

// ---- The receipt ----

void frmBill::ViewBill(int32_t BillNum, const QString& CustomerName)
{
    // This also stops the caption row's number 0, and any negative number, before a statement
    // runs.
    if (BillNum <= 0)
        return;
    m_listing.list("ViewBill", [&] {
        // Both statements below share this tail, so the lines and the heading labels come from the
        // same receipt. Number and customer are bound, and the kind is appended as text.
        const QString ofReceipt = QStringLiteral(" From Main where BillNum=? And BillType =") + kind() +
                                  QStringLiteral(" AND Name COLLATE NOCASE=?");
        // Kept apart from optSell because switching the kind leaves this receipt on screen;
        // cmdPrint_Click names the kind the receipt was loaded with.
        m_shownIsSale = optSell->isChecked();
        // Counts and Total are shown without sign, the signed Count comes last in column 6, and
        // the lines run in ID order.
        datView->setRecordSource(
            QStringLiteral("Select Notes,Price,abs(Count) as Counts,Class,abs(Count*Price) as Total,Count") +
                ofReceipt + QStringLiteral(" Order By ID"),
            {BillNum, CustomerName});
        datView->Refresh();

        core::RS = core::DB->openRecordset(QStringLiteral("Select Name,Thedate") + ofReceipt,
                                           {BillNum, CustomerName});
        if (core::RS.RecordCount() >= 1) {
            lblName->setText(core::RS.Fields(QStringLiteral("Name")).text());
            const QDate day = platform::parseStoredDate(core::RS.Fields(QStringLiteral("TheDate")).text());
            lblDate->setText(platform::formatDate(day, QStringLiteral(" dd / MM  / YYYY م")));
            lblBillNum->setText(QString::number(BillNum));
        } else {
            // No such receipt: the labels must not go on naming the previous one.
            for (QLabel* label : {lblName, lblDate, lblBillNum})
                label->clear();
        }

        core::NumberGraidRows(msfView);
        formatReceipt();

        // The exact sum rounded once, half to even.
        double sum = 0;
        // The rows from FixedRows onward are the receipt's lines; the total row has not been added
        // yet.
        for (int row = msfView->FixedRows(); row < msfView->Rows(); ++row)
            sum += platform::Val(msfView->TextMatrix(row, TotalCol));
        // A whole number, but no 32-bit one: a receipt may pass 2,147,483,647.
        const double total = platform::RoundHalfEven(noiseFree(sum));
        // Seven tab-separated cells fill columns 0 to 6, so the total lands in TotalCol and its
        // caption in column 6.
        msfView->AddItem(QStringList{QString(), QString(), QString(), QString(), QString(),
                                     platform::moneyText(total), QStringLiteral("الإجمالي")}
                             .join(u'\t'));
        core::ColorGraidRow(msfView, msfView->Rows() - 1, true);

        msfView->setLeftCol(msfView->Cols() - 1);
        core::FormatGraidNumbers(msfView, {TotalCol});
    });
}

void frmBill::formatReceipt()
{
    // Columns 1 to 6 follow the statement's field order, after a fixed column of FixedColWidth
    // twips.
    layOutColumns(msfView, FixedColWidth,
                  {{QStringLiteral(" ملاحظات"), 3000},
                   {QStringLiteral("سعر القطعة"), 1500},
                   {QStringLiteral("العــــدد"), 1000},
                   {QStringLiteral("الصنـــف "), 2000},
                   {QStringLiteral("السعر الإجمالي "), 1500},
                   {QStringLiteral("مسلسل "), 920}});
}

// ---- Printing and closing ----

void frmBill::cmdPrint_Click()
{
    if (m_listing.refuses())
        return;
    try {
        // The heading lines are taken from the labels as shown, so a receipt that was not found
        // prints with empty fields.
        core::BillNumLine = QStringLiteral("وصل رقم : ") + lblBillNum->text();
        core::BillDateLine = QStringLiteral("التاريخ : ") + lblDate->text();
        core::BillKindLine = m_shownIsSale ? QStringLiteral("( وصل بيع )") : QStringLiteral("( وصل شراء )");
        core::BillNameLine = QStringLiteral("اسم العميل : ") + lblName->text();
        core::PrintTitle = QString();
        core::PrintGraid(msfView, msfView->Rows() - 1, 1, 1, 9, core::Printer());
    } catch (const RuntimeError& e) {
        // A print error reaches only the error output, and the window stays as it was.
        noteLeftEarly("frmBill cmdPrint_Click", e);
    }
}

void frmBill::cmdExit_Click()
{
    close();
}

} // namespace reports
