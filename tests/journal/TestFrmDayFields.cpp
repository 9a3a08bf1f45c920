// The journal's entry fields while the user fills them, and a listed row loaded into them.
#include "DayFixture.h"
#include "TestMain.h"

using namespace daytest;
using journal::frmDay;

namespace
{

// Drives the journal page's entry fields through a DayFixture, which opens the form over a test
// file, types or puts text into named controls and clicks buttons and grid cells. Each test builds
// its own fixture and inserts any rows or classes before open(), so the page reads them when it
// opens. Controls are named with their page index: 0 for the cash page and 1 for the credit page.
// isOpen and isClosed judge a box by both its enabled flag and whether its base colour is white,
// so an enabled grey box counts as neither. DialogQueue is enabled once, before any test runs.
bool isOpen(const QWidget* box)
{
    return box->isEnabled() && box->palette().color(QPalette::Base) == QColor(Qt::white);
}

// Both conditions must hold, so a box that is disabled but still white is not closed, and an
// enabled grey one is not open either.
bool isClosed(const QWidget* box)
{
    return !box->isEnabled() && box->palette().color(QPalette::Base) != QColor(Qt::white);
}

} // namespace

// Each slot builds a fresh fixture, so no test sees the fields or rows another test left behind.
class TestFrmDayFields : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so every dialog the form raises in this class goes through
    // the queue.
    void initTestCase() { platform::DialogQueue::enable(); }

    void operationTypeOpensAndClosesTheGoodsFields();
    void typedTypeActsOnceItNamesAnItem();
    void amountFollowsCountTimesPrice();
    void amountSideMovesTheAmountOver();
    void classBringsItsSellingPrice();
    void sellPriceButtonCopiesIntoTheUnitPrice();
    void numbersBeyondADoubleLeaveTheAmount_data();
    void numbersBeyondADoubleLeaveTheAmount();
    void loadingACashGoodsRow();
    void loadingACashPayment();
    void loadingACreditSale();
    void balanceRowsLoadNothing();
};

void TestFrmDayFields::operationTypeOpensAndClosesTheGoodsFields()
{
    DayFixture day;
    day.open();
    // Before any type: the count closed, the other goods boxes open but grey.
    QVERIFY(isClosed(day.box("txtCount(0)")));
    QVERIFY(day.box("txtPrice(0)")->isEnabled());
    // The grey price box is checked with !isOpen and not with isClosed, because it is enabled and
    // so neither helper holds for it.
    QVERIFY(!isOpen(day.box("txtPrice(0)")));
    QVERIFY(!day.control<QPushButton>("cmdNewBill(0)")->isEnabled());

    // put sets the type directly rather than through keys, and the goods boxes open as the type
    // changes.
    day.put(day.combo("dbcType"), GoodsItem);
    // QVERIFY2 reports the failing control's name, because four controls share one check.
    for (const char* name : {"txtCount(0)", "txtPrice(0)", "txtBillNum(0)", "dbcClass(0)"})
        QVERIFY2(isOpen(day.control<QWidget>(name)), name);
    QVERIFY(day.box("txtSellPrice(0)")->isEnabled());
    QVERIFY(day.control<QPushButton>("cmdMoveSellPrice(0)")->isEnabled());
    QVERIFY(day.control<QPushButton>("cmdNewBill(0)")->isEnabled());
    // Count, receipt and statement are filled here so that the switch to Expense can be shown to
    // clear them.
    day.type(day.box("txtCount(0)"), "4");
    day.type(day.box("txtBillNum(0)"), "8");
    day.type(day.combo("dbcName(0)"), Ali);

    // Expense writes its own text into the statement combo, and it closes and empties each goods
    // box filled above.
    day.put(day.combo("dbcType"), Expense);
    QCOMPARE(day.combo("dbcName(0)")->Text(), Expense);
    for (const char* name : {"txtCount(0)", "txtPrice(0)", "txtBillNum(0)", "dbcClass(0)"}) {
        QVERIFY2(isClosed(day.control<QWidget>(name)), name);
        // The list mixes line edits with the class combo, so the text is read through
        // core::controlText rather than through text().
        QVERIFY2(core::controlText(day.control<QWidget>(name)).isEmpty(), name);
    }
    QVERIFY(!day.control<QPushButton>("cmdMoveSellPrice(0)")->isEnabled());
    QVERIFY(!day.control<QPushButton>("cmdNewBill(0)")->isEnabled());

    // A goods item after a payment: open and empty, the statement box emptied.
    day.put(day.combo("dbcType"), Payment);
    day.type(day.combo("dbcName(0)"), Ali);
    // The statement typed under Payment is dropped here, whereas Expense writes its own text into
    // the same combo.
    day.put(day.combo("dbcType"), GoodsItem);
    QVERIFY(isOpen(day.box("txtCount(0)")));
    QVERIFY(day.box("txtCount(0)")->text().isEmpty());
    QVERIFY(day.combo("dbcName(0)")->Text().isEmpty());
}

void TestFrmDayFields::typedTypeActsOnceItNamesAnItem()
{
    DayFixture day;
    day.open();
    // Only the two typed pieces together make the Expense text, so after the first piece the
    // statement stays empty and the price box stays enabled.
    day.type(day.combo("dbcType"), QStringLiteral("مصرو"));
    QVERIFY(day.combo("dbcName(0)")->Text().isEmpty());
    QVERIFY(day.box("txtPrice(0)")->isEnabled());
    // The last letter completes the name, and the page then acts as if Expense had been chosen: it
    // fills the statement and closes the price box.
    day.type(day.combo("dbcType"), QStringLiteral("ف"));
    QCOMPARE(day.combo("dbcName(0)")->Text(), Expense);
    QVERIFY(isClosed(day.box("txtPrice(0)")));
}

// The amount in txtComming is count × price, worked out again as each key is typed.
void TestFrmDayFields::amountFollowsCountTimesPrice()
{
    DayFixture day;
    day.open();
    day.put(day.combo("dbcType"), GoodsItem);
    day.type(day.box("txtPrice(0)"), "2.5");
    day.type(day.box("txtCount(0)"), "3");
    // 2.5 × 3 = 7.5, shown with its decimal.
    QCOMPARE(day.box("txtComming(0)")->text(), QStringLiteral("7.5"));
    // The unit price's old text is selected on entry, so typing replaces it.
    day.type(day.box("txtPrice(0)"), "4");
    QCOMPARE(day.box("txtPrice(0)")->text(), QStringLiteral("4"));
    // The new price gives 4 × 3 = 12, shown without a decimal point.
    QCOMPARE(day.box("txtComming(0)")->text(), QStringLiteral("12"));

    // Written from code while another box has the focus, the count changes no amount.
    day.box("txtNotes(0)")->setFocus();
    day.put(day.box("txtCount(0)"), "10");
    QCOMPARE(day.box("txtComming(0)")->text(), QStringLiteral("12"));
}

// Choosing the sale side moves whatever sits in the incoming box across to the outgoing box, then
// empties and closes the incoming box.
void TestFrmDayFields::amountSideMovesTheAmountOver()
{
    DayFixture day;
    day.open();
    // The credit page uses index 1, so every control checked here ends in (1).
    day.chooseTab(frmDay::CreditTab);
    day.type(day.box("txtComming(1)"), "100");
    day.click("optExport(1)");
    QCOMPARE(day.box("txtExport(1)")->text(), QStringLiteral("100"));
    QVERIFY(isOpen(day.box("txtExport(1)")));
    QVERIFY(day.box("txtComming(1)")->text().isEmpty());
    QVERIFY(isClosed(day.box("txtComming(1)")));
    // On the credit page the new-receipt button is enabled on the sale side.
    QVERIFY(day.control<QPushButton>("cmdNewBill(1)")->isEnabled());

    // On the cash page money in takes the receipt, whatever the type.
    day.chooseTab(frmDay::CashTab);
    // Under Payment the receipt button stays off while the outgoing side is chosen, and it turns
    // on only when the incoming side is picked.
    day.put(day.combo("dbcType"), Payment);
    QVERIFY(!day.control<QPushButton>("cmdNewBill(0)")->isEnabled());
    day.click("optExport(0)");
    QVERIFY(!day.control<QPushButton>("cmdNewBill(0)")->isEnabled());
    day.click("optComming(0)");
    QVERIFY(day.control<QPushButton>("cmdNewBill(0)")->isEnabled());
}

void TestFrmDayFields::classBringsItsSellingPrice()
{
    DayFixture day;
    // The class and its selling price are inserted before open(), so the class list on the credit
    // page includes Tea.
    day.insertClass(Tea, 12);
    day.open();
    day.chooseTab(frmDay::CreditTab);
    day.type(day.box("txtCount(1)"), "3");
    day.type(day.box("txtPrice(1)"), "7");
    // Letter by letter: the prices stay until the text names a class.
    day.type(day.combo("dbcClass(1)"), Tea.left(2));
    QCOMPARE(day.box("txtPrice(1)")->text(), QStringLiteral("7"));
    QVERIFY(day.box("txtSellPrice(1)")->text().isEmpty());
    day.type(day.combo("dbcClass(1)"), Tea.mid(2));
    // Once the whole name is typed, the class's 12 fills both the selling price and the unit
    // price, and the amount becomes 3 × 12 = 36 in place of 3 × 7 = 21.
    QCOMPARE(day.box("txtSellPrice(1)")->text(), QStringLiteral("12"));
    QCOMPARE(day.box("txtPrice(1)")->text(), QStringLiteral("12"));
    QCOMPARE(day.box("txtComming(1)")->text(), QStringLiteral("36"));
    // The journal's credit page never opens its selling-price arrow.
    QVERIFY(!day.control<QPushButton>("cmdMoveSellPrice(1)")->isEnabled());

    // A class without a selling price leaves both boxes as they are.
    day.put(day.combo("dbcClass(1)"), QStringLiteral("سكر"));
    QCOMPARE(day.box("txtSellPrice(1)")->text(), QStringLiteral("12"));
    QCOMPARE(day.box("txtPrice(1)")->text(), QStringLiteral("12"));
}

void TestFrmDayFields::sellPriceButtonCopiesIntoTheUnitPrice()
{
    DayFixture day;
    // A selling price of 12.5 shows whether the copied value keeps its decimal.
    day.insertClass(Tea, 12.5);
    day.open();
    day.put(day.combo("dbcType"), GoodsItem);
    day.type(day.box("txtCount(0)"), "2");
    // Notes takes the focus, so the class and the price 99 are put without a recalculation; the 99
    // stands until the arrow is clicked.
    day.box("txtNotes(0)")->setFocus();
    day.put(day.combo("dbcClass(0)"), Tea);
    day.put(day.box("txtPrice(0)"), "99");

    // The arrow copies 12.5 over the 99 and works out the amount again: 2 × 12.5 = 25.
    day.click("cmdMoveSellPrice(0)");
    QCOMPARE(day.box("txtPrice(0)")->text(), QStringLiteral("12.5"));
    QCOMPARE(day.box("txtComming(0)")->text(), QStringLiteral("25"));

    // When the selling price is empty, the arrow writes 0 into the unit price.
    day.put(day.box("txtSellPrice(0)"), "");
    day.click("cmdMoveSellPrice(0)");
    QCOMPARE(day.box("txtPrice(0)")->text(), QStringLiteral("0"));
}

// Three rows: a 400-digit count, a 400-digit price, and a price of 1 followed by 307 zeros. A
// double can hold that last price, but its product with the count 300, about 3e309, is beyond a
// double's range.
void TestFrmDayFields::numbersBeyondADoubleLeaveTheAmount_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    const QString beyond(400, u'9');
    QTest::newRow("count") << "txtCount(0)" << beyond;
    QTest::newRow("unit price") << "txtPrice(0)" << beyond;
    QTest::newRow("product beyond a double") << "txtPrice(0)" << QStringLiteral("1") + QString(307, u'0');
}

// A count or unit price that cannot be read, or whose product no double holds, leaves the amount
// as it was; the arrow does not copy a selling price that cannot be read.
void TestFrmDayFields::numbersBeyondADoubleLeaveTheAmount()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    DayFixture day;
    day.open();
    day.put(day.combo("dbcType"), GoodsItem);
    day.type(day.box("txtPrice(0)"), "2");
    day.type(day.box("txtCount(0)"), "300");
    // This is the baseline amount that each case must leave alone: 2 × 300 = 600.
    QCOMPARE(day.box("txtComming(0)")->text(), QStringLiteral("600"));

    // Pasted: the number filter sees keys only.
    day.box(box)->setFocus();
    day.put(day.box(box), text);
    QCOMPARE(day.box(box)->text(), text);
    QCOMPARE(day.box("txtComming(0)")->text(), QStringLiteral("600"));

    // 1e999 overflows a double, so the arrow leaves the price and the amount as they are.
    day.put(day.box("txtSellPrice(0)"), QStringLiteral("1e999"));
    day.click("cmdMoveSellPrice(0)");
    // The focus lands on the unit price box, and no message is shown.
    QCOMPARE(day.w->focusWidget(), day.box("txtPrice(0)"));
    QCOMPARE(day.box("txtComming(0)")->text(), QStringLiteral("600"));
    QVERIFY(day.shown().isEmpty());
}

void TestFrmDayFields::loadingACashGoodsRow()
{
    DayFixture day;
    day.insertClass(Tea, 12);
    // The row is stored with Count -2, and the page loads it as 2.
    const qint64 id = day.insert({{"TheDate", stored(Day)},
                                  {"Cash", 1},
                                  {"Type", GoodsItem},
                                  {"Name", Ali},
                                  {"Class", Tea},
                                  {"Count", -2},
                                  {"Price", 30},
                                  {"Comming", 60},
                                  {"BillNum", 4},
                                  {"BillType", 1},
                                  {"Notes", "مقدم"},
                                  {"Sundries", 1}});
    day.open();
    // Payment closes the goods boxes first, so the load must open them again by itself.
    day.put(day.combo("dbcType"), Payment);
    QVERIFY(isClosed(day.box("txtCount(0)")));

    // On the cash page, grid row 2 is the inserted line, between the carried balance and the
    // current balance rows.
    day.clickCell(2, 11);
    QCOMPARE(day.combo("dbcType")->Text(), GoodsItem);
    QVERIFY(isOpen(day.box("txtCount(0)")));
    QCOMPARE(day.box("txtBillNum(0)")->text(), QStringLiteral("4"));
    QCOMPARE(day.combo("dbcName(0)")->Text(), Ali);
    QCOMPARE(day.box("txtCount(0)")->text(), QStringLiteral("2"));
    QCOMPARE(day.combo("dbcClass(0)")->Text(), Tea);
    // The row's own price, while the selling price shows the class's.
    QCOMPARE(day.box("txtPrice(0)")->text(), QStringLiteral("30"));
    QCOMPARE(day.box("txtSellPrice(0)")->text(), QStringLiteral("12"));
    QCOMPARE(day.box("txtNotes(0)")->text(), QStringLiteral("مقدم"));
    QCOMPARE(day.box("txtComming(0)")->text(), QStringLiteral("60"));
    QVERIFY(day.control<QRadioButton>("optComming(0)")->isChecked());
    QVERIFY(day.box("txtExport(0)")->text().isEmpty());
    QVERIFY(isClosed(day.box("txtExport(0)")));
    // The row's Sundries value of 1 checks the cash page's sundries box.
    QVERIFY(day.control<QCheckBox>("chkSundriesCash")->isChecked());
    QVERIFY(day.control<QPushButton>("cmdNewBill(0)")->isEnabled());
    // LoadedId holds the ID that insert returned, which links the fields to the row they came
    // from.
    QCOMPARE(day.w->fields(0)->LoadedId(), id);
}

void TestFrmDayFields::loadingACashPayment()
{
    DayFixture day;
    day.insert({{"TheDate", stored(Day)}, {"Cash", 1}, {"Type", Payment}, {"Name", Ali}, {"Export", 70}});
    day.open();
    // A goods type and an incoming 5 are set first, so the load must both close the goods boxes
    // and clear that 5.
    day.put(day.combo("dbcType"), GoodsItem);
    day.type(day.box("txtComming(0)"), "5");

    day.clickCell(2, 11);
    QCOMPARE(day.combo("dbcType")->Text(), Payment);
    // Closed by the type, then given the row's zeros.
    QVERIFY(isClosed(day.box("txtCount(0)")));
    QCOMPARE(day.box("txtCount(0)")->text(), QStringLiteral("0"));
    QCOMPARE(day.box("txtPrice(0)")->text(), QStringLiteral("0"));
    QCOMPARE(day.combo("dbcName(0)")->Text(), Ali);
    // The row's Export value of 70 picks the outgoing side, which empties and closes the incoming
    // box that held 5.
    QVERIFY(day.control<QRadioButton>("optExport(0)")->isChecked());
    QCOMPARE(day.box("txtExport(0)")->text(), QStringLiteral("70"));
    QVERIFY(day.box("txtComming(0)")->text().isEmpty());
    QVERIFY(isClosed(day.box("txtComming(0)")));
    // The row has no Sundries value, so the box is unchecked.
    QVERIFY(!day.control<QCheckBox>("chkSundriesCash")->isChecked());
    QVERIFY(!day.control<QPushButton>("cmdNewBill(0)")->isEnabled());
}

void TestFrmDayFields::loadingACreditSale()
{
    DayFixture day;
    // A credit row has no Type; Count -3 together with Export 450 describes a sale of three pieces
    // at 150.
    day.insert({{"TheDate", stored(Day)},
                {"Cash", 0},
                {"Name", Ali},
                {"Class", Tea},
                {"Count", -3},
                {"Price", 150},
                {"Export", 450},
                {"BillNum", 12},
                {"BillType", 1}});
    day.open();
    day.chooseTab(frmDay::CreditTab);
    // The credit grid lists this row first; its stored count of -3 loads as 3.
    day.clickCell(1, 9);
    QVERIFY(day.control<QRadioButton>("optExport(1)")->isChecked());
    QCOMPARE(day.box("txtExport(1)")->text(), QStringLiteral("450"));
    QVERIFY(day.box("txtComming(1)")->text().isEmpty());
    QVERIFY(isClosed(day.box("txtComming(1)")));
    QCOMPARE(day.box("txtCount(1)")->text(), QStringLiteral("3"));
    QCOMPARE(day.box("txtPrice(1)")->text(), QStringLiteral("150"));
    QCOMPARE(day.box("txtBillNum(1)")->text(), QStringLiteral("12"));
    QCOMPARE(day.combo("dbcName(1)")->Text(), Ali);
    QCOMPARE(day.combo("dbcClass(1)")->Text(), Tea);
    QVERIFY(day.control<QPushButton>("cmdNewBill(1)")->isEnabled());
}

void TestFrmDayFields::balanceRowsLoadNothing()
{
    DayFixture day;
    // This single cash line puts carried-balance and current-balance rows around it, as grid rows
    // 1 and 3.
    day.insert({{"TheDate", stored(Day)}, {"Cash", 1}, {"Type", Payment}, {"Name", Ali}, {"Comming", 70}});
    day.open();
    day.put(day.combo("dbcType"), Payment);
    day.type(day.combo("dbcName(0)"), QStringLiteral("سعيد"));
    day.type(day.box("txtComming(0)"), "15");

    // Clicking either balance row keeps the typed statement and amount, and LoadedId stays 0.
    for (int row : {1, 3}) {
        day.clickCell(row, 11);
        QCOMPARE(day.combo("dbcName(0)")->Text(), QStringLiteral("سعيد"));
        QCOMPARE(day.box("txtComming(0)")->text(), QStringLiteral("15"));
        QCOMPARE(day.w->fields(0)->LoadedId(), 0);
    }
}

SURBELAN_TEST_MAIN(TestFrmDayFields)
#include "TestFrmDayFields.moc"
