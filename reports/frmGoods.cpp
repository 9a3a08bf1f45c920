/*
 * Builds the stock card window. It makes and places its controls, connects the grid's double click
 * and the two buttons, then loads Goods left-joined to Class into the grid through a DataSource.
 * After the load, each class row gets its latest purchase price and its stock value (price times
 * count), the rows are numbered, captions and widths are set and a totals row of the values is
 * appended. m_listing records how the load went and is asked again before a price edit or a print.
 * A price edit writes Class through the shared core::RS recordset and then reads the stored value
 * back into the cell.
 */
#include "frmGoods.h"

#include "Convert.h"
#include "DataSource.h"
#include "DateFormat.h"
#include "EngineMessages.h"
#include "ErrorModes.h"
#include "FlexGrid.h"
#include "GridRoutines.h"
#include "Heading.h"
#include "LastPrice.h"
#include "MessageBox.h"
#include "PrintGraid.h"
#include "Program.h"
#include "ReportRoutines.h"
#include "Twips.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <cmath>

namespace reports
{

using namespace platform;

namespace
{

// Right-aligned, right-to-left reading flags, added to both message boxes this window raises.
constexpr int Rtl = vbMsgBoxRight | vbMsgBoxRtlReading;
const QString PriceTitle = QStringLiteral("سعر البيع");

// The name a selling price is stored and looked up under: the class without blanks around it.
QString storedName(const QString& className)
{
    // The load trims both sides of its join as well, so a price saved here matches goods whose
    // class text carries stray outer blanks; inner spaces are kept.
    return className.trimmed();
}

// The answer of the price box as a number; false unless the whole answer is one.
bool readPrice(const QString& answer, double& price)
{
    // The C locale with group separators rejected: "12.5" reads as 12.5, while "1,250" fails
    // instead of being read as another number.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    price = c.toDouble(answer.trimmed(), &ok);
    // isfinite turns away an infinite or not-a-number result even when the parse itself reports
    // success.
    return ok && std::isfinite(price);
}

} // namespace

frmGoods::frmGoods(QWidget* parent)
    : QWidget(parent),
      m_listing(QStringLiteral("بطاقة التموين"), QStringLiteral("تعديل سعر البيع أو الطباعة"),
                QStringLiteral("أغلق النافذة ثم افتحها من جديد"))
{
    setObjectName(QStringLiteral("frmGoods"));
    setWindowTitle(QStringLiteral("بطاقة تموين"));
    setLayoutDirection(Qt::RightToLeft);
    // The controls must exist and be placed before the connections below and before Form_Load,
    // which fills msfView.
    makeControls();
    placeControls();
    connect(msfView, &FlexGrid::DblClick, this, &frmGoods::msfView_DblClick);
    connect(cmdPrint, &QPushButton::clicked, this, &frmGoods::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmGoods::cmdExit_Click);
    Form_Load();
}

void frmGoods::makeControls()
{
    Label1 = core::makeHeading(this, QStringLiteral("Label1"), 26.25);

    cmdPrint = new QPushButton(QStringLiteral("طباعة"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdExit = new QPushButton(QStringLiteral("خروج"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));

    datView = new DataSource(this);
    datView->setObjectName(QStringLiteral("datView"));
    msfView = new FlexGrid(this);
    msfView->setObjectName(QStringLiteral("msfView"));
    // Binding the grid to datView lets Form_Load fill it by refreshing the data source;
    // FillLastPrices then reads the grid's cells, not the recordset.
    msfView->setDataSource(datView);
}

void frmGoods::placeControls()
{
    // The client area the card is laid out for; the grid's height follows its rows at load.
    resize(px(11880), px(8595));
    setGeometryTwips(cmdExit, 120, 240, 2655, 615);
    // The print button mirrors the exit button's margin: 11880 - 120 - 2655 = 9105 twips, so each
    // keeps 120 twips from its own side.
    setGeometryTwips(cmdPrint, 11880 - 120 - 2655, 240, 2655, 615);
    setGeometryTwips(Label1, 2895, 120, 6090, 840);
    setGeometryTwips(msfView, 187, 1200, 11505, 7035);
}

// Leaves at the first failing step, keeping what was done before it.
void frmGoods::Form_Load()
{
    m_listing.list("frmGoods Form_Load", [this] {
        datView->setDatabase(core::DB.get());
        // The join compares trimmed names case-insensitively, so goods filed under " Tea" and a
        // Class row named "tea" meet; goods without a Class row still appear, with an empty price.
        // Rows are ordered by class under the collation named arabic.
        datView->setRecordSource(QStringLiteral(
            "Select Class.SellPrice,Goods.* from Goods Left Join Class On "
            "trim(Goods.Class)=trim(Class.Name) COLLATE NOCASE Order By Goods.Class COLLATE arabic"));
        datView->Refresh();
        // Counted before the totals row is appended, so m_classRows marks the last row
        // msfView_DblClick will accept.
        m_classRows = datView->RecordCount();
        // Runs while the grid holds only class rows, so the totals added afterwards sum the values
        // it writes.
        FillLastPrices();
        core::NumberGraidRows(msfView);
        layOutColumns();
        int labelCol = -1;
        // The totals row sums ColValue alone, and that same column is then formatted as numbers.
        core::AddTotalRows(msfView, labelCol, false, false, {ColValue});
        core::FormatGraidNumbers(msfView, {ColValue});
        core::FitGraidHeight(this, msfView, 350);
        msfView->setLayoutDirection(Qt::LeftToRight);
    });
}

void frmGoods::layOutColumns()
{
    // Every column from 1 first gets 2000 twips, so any column past ColSerial keeps that width;
    // column 0 is only set by the table below.
    for (int c = 1; c < msfView->Cols(); ++c)
        msfView->setColWidth(c, 2000);
    msfView->setTextMatrix(0, ColSellPrice, QStringLiteral(" سعر البيع"));
    msfView->setTextMatrix(0, ColValue, QStringLiteral(" السعر الإجمالي"));
    msfView->setTextMatrix(0, ColLastPrice, QStringLiteral("سعر الشراء"));
    msfView->setTextMatrix(0, ColCount, QStringLiteral("العــــدد"));
    msfView->setTextMatrix(0, ColClass, QStringLiteral("الصنـــف "));
    msfView->setTextMatrix(0, ColSerial, QStringLiteral("مسلسل "));
    for (int c = 0; c < msfView->Cols(); ++c)
        msfView->setColAlignment(c, flexAlignCenterCenter);
    // Widths indexed by column: 800 for column 0, 3920 for ColClass, 700 for ColSerial. The loop
    // stops at ColSerial, within the seven entries.
    const int widths[] = {800, 2000, 2000, 2000, 2000, 3920, 700};
    for (int c = 0; c <= ColSerial; ++c)
        msfView->setColWidth(c, widths[c]);
}

// Passes over a failing step and goes on with the next.
void frmGoods::FillLastPrices()
{
    // Row 0 holds the captions. The two steps of each row run separately, so a row whose purchase
    // price cannot be found still gets a value from whatever its price cell already holds.
    for (int r = 1; r < msfView->Rows(); ++r) {
        core::runStep([&] {
            msfView->setTextMatrix(r, ColLastPrice,
                                   PurchasePrice(msfView->TextMatrix(r, ColClass), PurchaseOrder::Latest));
        });
        core::runStep([&] {
            // Val of each cell: a last price of 12 and a count of 120 give 1440, written as money
            // text.
            const double value =
                Val(msfView->TextMatrix(r, ColLastPrice)) * Val(msfView->TextMatrix(r, ColCount));
            msfView->setTextMatrix(r, ColValue, moneyText(value));
        });
    }
}

// Sets the selling price of the class whose price cell was double-clicked.
void frmGoods::msfView_DblClick()
{
    const int row = msfView->Row();
    // The column is taken from the mouse position, while the row is the grid's current row.
    if (msfView->MouseCol() != ColSellPrice)
        return;
    if (m_listing.refuses())
        return;
    if (row < 1 || row > m_classRows)
        return; // only a class's own price cell: not the captions, not the totals row
    const QString className = msfView->TextMatrix(row, ColClass);
    const QString name = storedName(className);
    // A class name made only of blanks is never stored.
    if (name.isEmpty())
        return;

    // The box shows the class name as listed and is prefilled with the cell's current price as
    // formatted text.
    const QString answer = InputBox(QStringLiteral("أدخل سعر البيع للصنف - ") + className, PriceTitle,
                                    core::FormatAmount(msfView->TextMatrix(row, ColSellPrice), false));
    // An empty answer saves nothing and raises no message.
    if (answer.isEmpty())
        return;
    double price = 0;
    if (!readPrice(answer, price)) {
        MsgBox(QStringLiteral("سعر البيع يجب أن يكون رقماً، لم يتم الحفظ"), vbOKOnly | vbExclamation | Rtl,
               PriceTitle);
        return;
    }
    // The cell is refreshed only after a successful store; on failure it keeps its old text.
    if (storeSellPrice(name, price))
        showStoredSellPrice(row, name);
}

// One INSERT for a class without a row in Class, else an UPDATE of its price. A failure says why and
// changes nothing.
bool frmGoods::storeSellPrice(const QString& ClassName, double SellPrice)
{
    try {
        // The table is opened into the shared core::RS, which showStoredSellPrice requeries
        // afterwards, so the store must come first.
        core::RS = Connection().openRecordset(QStringLiteral("select * from Class"));
        core::RS.FindFirst(QStringLiteral("Name"), ClassName);
        // NoMatch after FindFirst chooses between the INSERT and the UPDATE; both pass the values
        // as bound parameters.
        if (core::RS.NoMatch())
            core::DB->execute(QStringLiteral("INSERT INTO Class ( Name,SellPrice) VALUES(?,?)"),
                              {ClassName, SellPrice});
        else
            core::DB->execute(QStringLiteral("UPDATE Class set SellPrice=? Where Name COLLATE NOCASE=?"),
                              {SellPrice, ClassName});
        return true;
    } catch (const RuntimeError& e) {
        MsgBox(failureText(QStringLiteral("لم يتم حفظ سعر البيع"), e), vbOKOnly | vbCritical | Rtl,
               QStringLiteral("خطأ"));
        return false;
    }
}

// The cell shows the price as stored, read back from Class.
void frmGoods::showStoredSellPrice(int Row, const QString& ClassName)
{
    core::runStep([&] {
        // Reloads Class after the write, then searches again from the first row for the class just
        // stored.
        core::RS.Requery();
        core::RS.MoveFirst();
        core::RS.FindFirst(QStringLiteral("Name"), ClassName);
        msfView->setTextMatrix(Row, ColSellPrice,
                               core::RS.NoMatch() ? QStringLiteral("0")
                                                  : core::RS.Fields(QStringLiteral("SellPrice")).text());
    });
}

// Leaves at the first failing step.
void frmGoods::cmdPrint_Click()
{
    if (m_listing.refuses())
        return;
    try {
        // Today's date is written into the shared core::PrintTitle in the given pattern just
        // before the grid is printed.
        core::PrintTitle = QStringLiteral("بطاقة التموين كما في يوم ") +
                           formatDate(QDate::currentDate(), QStringLiteral("dddd dd / MM (MMMM) / YYYY م"));
        core::PrintGraid(msfView, msfView->Rows() - 1, msfView->FixedRows(), 1, 5, core::Printer());
    } catch (const RuntimeError& e) {
        noteLeftEarly("frmGoods cmdPrint_Click", e);
    }
}

void frmGoods::cmdExit_Click()
{
    close();
}

} // namespace reports
