// Saving lines in the daily journal: the rows written, the checks and their questions, and what the
// page keeps for the next line.
#include "DayFixture.h"
#include "TestMain.h"

#include "DateFormat.h"
#include "EngineMessages.h"
#include "LockWait.h"
#include "OtherProgram.h"

using namespace daytest;
using journal::frmDay;
using platform::DialogQueue::queueAnswer;

namespace
{

// Saves journal lines through the same fixture, then checks the rows written to the Main table,
// the grid listing, the questions shown and the fields kept for the next line. Helpers add a stock
// purchase three days before Day and fill a credit line in a fixed order, so a test can open the
// credit page over a known stock of tea. A test answers a question by queuing vbYes or vbNo before
// clicking save. shown() then holds each message's prompt, title and style bits. Receipt holds the
// opening words of the stock question.
const QString Receipt = QStringLiteral("لا توجد بضاعة كافية من الصنف ( ");

// A credit purchase of count pieces at 10 each, dated three days before Day, which gives the class
// that stock when the page later counts it; Comming is 10 × count, so 50 for a count of 5.
QVariantMap stockRow(const QString& cls, int count)
{
    return {{"TheDate", stored(Day.addDays(-3))},
            {"Class", cls},
            {"Count", count},
            {"Price", 10},
            {"Cash", 0},
            {"Name", QStringLiteral("مورد")},
            {"Comming", 10 * count},
            {"BillNum", 0}};
}

// Opens the credit page over a stock of tea, on the sale side when sale is true.
void openCreditPage(DayFixture& day, int teaStock, bool sale)
{
    // The stock row is inserted before open(), so the page reads it from the start.
    day.insert(stockRow(Tea, teaStock));
    day.open();
    day.chooseTab(frmDay::CreditTab);
    if (sale)
        day.click("optExport(1)");
}

// Fills the credit page with one line: customer, receipt, class, count and unit price.
void fillCreditLine(DayFixture& day, const QString& name, const QString& bill, const QString& cls,
                    const QString& count, const QString& price)
{
    // The price is typed after the class, so a typed price stands over any selling price the class
    // brings with it.
    day.type(day.combo("dbcName(1)"), name);
    day.type(day.box("txtBillNum(1)"), bill);
    day.type(day.combo("dbcClass(1)"), cls);
    day.type(day.box("txtCount(1)"), count);
    day.type(day.box("txtPrice(1)"), price);
}

} // namespace

// The _data slots give their same-named tests one row per case.
class TestFrmDaySave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::DialogQueue::enable(); }

    void creditPurchaseAndSaleOnOneReceipt();
    void saleBeyondStockAsks_data();
    void saleBeyondStockAsks();
    void classIsComparedAsTyped();
    void cashPaymentInAndExpenseBeyondTheBox();
    void cashGoodsSoldAsksForStockAndKeepsTheReceipt();
    void sundriesQuestionForADebtLine();
    void latinLettersCompareBlindToCase();
    void countsRoundHalfToEven_data();
    void countsRoundHalfToEven();
    void countOutsideSixteenBitsWritesNothing();
    void numberBeyondADoubleWritesNothing_data();
    void numberBeyondADoubleWritesNothing();
    void receiptNumbers();
    void missingFieldsStopTheSave();
    void quotesAreSavedAsTyped();
    void failedWriteKeepsTheFields();
    void saveAgainstALockWaitsOnce();
};

// A purchase of 5 × 100 = 500 and then a sale of 3 × 150 = 450, both on receipt 12.
void TestFrmDaySave::creditPurchaseAndSaleOnOneReceipt()
{
    DayFixture day;
    day.open();
    day.chooseTab(frmDay::CreditTab);

    fillCreditLine(day, Ali, "12", Tea, "5", "100");
    QCOMPARE(day.box("txtComming(1)")->text(), QStringLiteral("500"));
    day.click("cmdSave");

    QList<QVariantMap> rows = day.mainRows();
    QCOMPARE(rows.size(), 1);
    const QVariantMap purchase = rows.at(0);
    QCOMPARE(purchase["Comming"].toDouble(), 500.0);
    QCOMPARE(purchase["Export"].toDouble(), 0.0);
    QCOMPARE(purchase["Count"].toInt(), 5);
    // A purchase is written with BillType 0, a zero Export and a positive Count.
    QCOMPARE(purchase["BillType"].toInt(), 0);
    QCOMPARE(purchase["Cash"].toInt(), 0);
    QCOMPARE(purchase["Sundries"].toInt(), 0);
    QCOMPARE(purchase["TheDate"].toString(), stored(Day));
    QCOMPARE(purchase["Name"].toString(), Ali);
    QCOMPARE(purchase["Class"].toString(), Tea);
    QCOMPARE(purchase["BillNum"].toInt(), 12);
    QCOMPARE(purchase["Price"].toDouble(), 100.0);
    QCOMPARE(purchase["Notes"].toString(), QString());
    // Credit lines leave Type null; only cash lines write one.
    QVERIFY(purchase["Type"].isNull());

    // The grid lists the line last and selects it.
    QCOMPARE(day.grid()->Rows(), 2);
    // The grid shows the date in this long format, and the expected row compares against it.
    const QString listedDay = platform::formatDate(Day, QStringLiteral("ddd dd / mm / yyyy"));
    QCOMPARE(day.gridRow(1), (QStringList{QStringLiteral("ذمم"), "", listedDay, "100", "5", Tea, "12", Ali,
                                          "0", "500", purchase["ID"].toString()}));
    QCOMPARE(day.grid()->Row(), 1);
    QVERIFY(day.flashShown());

    // The customer and the receipt stay for the next line of the same receipt.
    QCOMPARE(day.combo("dbcName(1)")->Text(), Ali);
    QCOMPARE(day.box("txtBillNum(1)")->text(), QStringLiteral("12"));
    for (const char* emptied : {"txtComming(1)", "txtExport(1)", "txtCount(1)", "txtPrice(1)", "txtNotes(1)"})
        QVERIFY2(day.box(emptied)->text().isEmpty(), emptied);
    QVERIFY(day.combo("dbcClass(1)")->Text().isEmpty());

    // The sale side turns the receipt button on, while the customer and the receipt 12 from the
    // purchase stay.
    day.click("optExport(1)");
    QVERIFY(day.control<QPushButton>("cmdNewBill(1)")->isEnabled());
    day.type(day.combo("dbcClass(1)"), Tea);
    day.type(day.box("txtCount(1)"), "3");
    day.type(day.box("txtPrice(1)"), "150");
    QCOMPARE(day.box("txtExport(1)")->text(), QStringLiteral("450"));
    day.click("cmdSave");

    rows = day.mainRows();
    QCOMPARE(rows.size(), 2);
    const QVariantMap sale = rows.at(1);
    QCOMPARE(sale["Export"].toDouble(), 450.0);
    QCOMPARE(sale["Comming"].toDouble(), 0.0);
    // A sale is written with a negative Count of -3 and BillType 1, yet the grid's column 5 shows
    // 3.
    QCOMPARE(sale["Count"].toInt(), -3);
    QCOMPARE(sale["BillType"].toInt(), 1);
    QCOMPARE(sale["Cash"].toInt(), 0);
    QCOMPARE(sale["Name"].toString(), Ali);
    QCOMPARE(sale["BillNum"].toInt(), 12);
    QCOMPARE(day.grid()->Rows(), 3);
    QCOMPARE(day.grid()->Row(), 2);
    QCOMPARE(day.grid()->TextMatrix(2, 5), QStringLiteral("3"));
    QCOMPARE(day.grid()->TextMatrix(2, 9), QStringLiteral("450"));
    // Five pieces in stock: the sale of three asks nothing.
    QVERIFY(day.shown().isEmpty());
}

void TestFrmDaySave::saleBeyondStockAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("No writes nothing") << int(platform::vbNo) << false;
    QTest::newRow("Yes writes the line") << int(platform::vbYes) << true;
}

void TestFrmDaySave::saleBeyondStockAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, written);
    DayFixture day;
    // Only 2 pieces are in stock, so a sale of 5 must ask before it is written.
    openCreditPage(day, 2, true);
    fillCreditLine(day, Ali, "3", Tea, "5", "20");

    // The answer is queued before the click, so the question returns it at once.
    queueAnswer(answer);
    day.click("cmdSave");

    QCOMPARE(day.shown().size(), 1);
    const auto question = day.shown().at(0);
    // The prompt puts the class and the stock count of 2 inside Receipt's wording.
    QCOMPARE(question.prompt,
             Receipt + Tea + QStringLiteral(" ) ") + u'\r' + QStringLiteral("يوجد فقط ( 2 ) قطعة ") +
                 QStringLiteral("\r\nوترحيل هذه العملية سيؤدي الى ظهور كمية المخزون بالسالب !!") +
                 QStringLiteral("\r\n فهل تريد بالتأكيد ترحيل هذه العملية ؟"));
    QCOMPARE(question.title, QStringLiteral("رصيد الصندوق"));
    // Masking with 0x7F keeps only the button and icon flags, so this compares the Yes/No buttons
    // and the exclamation icon.
    QCOMPARE(question.style & 0x7F, int(platform::vbYesNo | platform::vbExclamation));

    // The stock row is always there; the sale is added only after Yes.
    QCOMPARE(day.mainCount(), written ? 2 : 1);
    if (written) {
        QCOMPARE(day.mainRows().last()["Count"].toInt(), -5);
        QVERIFY(day.box("txtCount(1)")->text().isEmpty());
    } else {
        // Nothing written and nothing lost.
        QCOMPARE(day.box("txtCount(1)")->text(), QStringLiteral("5"));
        // Both the count 5 and the amount 5 × 20 = 100 remain for another try.
        QCOMPARE(day.box("txtExport(1)")->text(), QStringLiteral("100"));
        QVERIFY(!day.flashShown());
    }
}

void TestFrmDaySave::classIsComparedAsTyped()
{
    // A class name holding a wildcard is a class of its own, without stock.
    DayFixture day;
    // Tea has 50 pieces, yet a class whose name holds a wildcard finds none of them.
    openCreditPage(day, 50, true);
    const QString starred = QStringLiteral("ش*");
    fillCreditLine(day, Ali, "3", starred, "1", "20");

    queueAnswer(platform::vbYes);
    day.click("cmdSave");

    QCOMPARE(day.shown().size(), 1);
    // The prompt is the one for a class with no stock at all, not the short-stock prompt that
    // Receipt opens.
    QVERIFY(day.shown().at(0).prompt.startsWith(QStringLiteral("لا توجد أي قطعة من الصنف ( ") + starred +
                                                QStringLiteral(" )\r\n")));
    QCOMPARE(day.mainRows().last()["Class"].toString(), starred);
}

void TestFrmDaySave::cashPaymentInAndExpenseBeyondTheBox()
{
    DayFixture day;
    const QString carriedText = QStringLiteral("مدور من الصندوق");
    // This row's Comming of 500, dated ten days back, is the opening balance for the cash page.
    day.insert({{"TheDate", stored(Day.addDays(-10))},
                {"Name", carriedText},
                {"Notes", carriedText},
                {"Cash", 1},
                {"LastCase", "LastBox"},
                {"Comming", 500}});
    day.open();
    QCOMPARE(day.w->SSTab1->currentIndex(), int(frmDay::CashTab));
    // Three rows: the header, the carried balance and the current balance, with 500 in both
    // balance rows.
    QCOMPARE(day.grid()->Rows(), 3);
    QCOMPARE(day.grid()->TextMatrix(1, 11), QStringLiteral("500"));
    QCOMPARE(day.grid()->TextMatrix(2, 11), QStringLiteral("500"));

    // A payment in.
    day.put(day.combo("dbcType"), Payment);
    day.type(day.combo("dbcName(0)"), Ali);
    day.type(day.box("txtComming(0)"), "1000");
    day.click("cmdSaveCash");
    QCOMPARE(day.mainCount(), 2);
    const QVariantMap payment = day.mainRows().last();
    QCOMPARE(payment["Cash"].toInt(), 1);
    QCOMPARE(payment["Type"].toString(), Payment);
    QCOMPARE(payment["Comming"].toDouble(), 1000.0);
    // An incoming payment is written with BillType 1, a receipt of 0 and empty goods fields.
    QCOMPARE(payment["BillType"].toInt(), 1);
    QCOMPARE(payment["BillNum"].toInt(), 0);
    QCOMPARE(payment["Count"].toInt(), 0);
    QCOMPARE(payment["Price"].toDouble(), 0.0);
    QCOMPARE(payment["Class"].toString(), QString(""));
    QCOMPARE(payment["TheDate"].toString(), stored(Day));
    QCOMPARE(day.grid()->Rows(), 4);
    QCOMPARE(day.grid()->TextMatrix(1, 11), QStringLiteral("500"));
    QCOMPARE(day.grid()->TextMatrix(2, 8), Ali);
    QCOMPARE(day.grid()->TextMatrix(3, 8), QStringLiteral("الرصيد الحالي للصندوق"));
    // The current balance is 500 + 1000 = 1500.
    QCOMPARE(day.grid()->TextMatrix(3, 11), QStringLiteral("1500"));
    QCOMPARE(day.grid()->Row(), 2);
    // A payment empties the statement box for the next line.
    QVERIFY(day.combo("dbcName(0)")->Text().isEmpty());

    // An expense beyond what the box holds asks first.
    day.dismissFlash();
    day.put(day.combo("dbcType"), Expense);
    QCOMPARE(day.combo("dbcName(0)")->Text(), Expense);
    day.click("optExport(0)");
    day.type(day.box("txtExport(0)"), "2000");
    queueAnswer(platform::vbNo);
    day.click("cmdSaveCash");
    QCOMPARE(day.shown().size(), 1);
    // The 2000 asked for is more than the 1500 held, so the question names that 1500.
    QVERIFY(day.shown().at(0).prompt.contains(QStringLiteral(" المبلغ المتبقي هو ( 1500 ) ")));
    QCOMPARE(day.mainCount(), 2);
    // After No, nothing is written and the 2000 stays in the box.
    QCOMPARE(day.box("txtExport(0)")->text(), QStringLiteral("2000"));
    QCOMPARE(day.grid()->Rows(), 4);
    QVERIFY(!day.flashShown());

    queueAnswer(platform::vbYes);
    day.click("cmdSaveCash");
    QCOMPARE(day.mainCount(), 3);
    const QVariantMap expense = day.mainRows().last();
    QCOMPARE(expense["Export"].toDouble(), 2000.0);
    QCOMPARE(expense["Name"].toString(), Expense);
    QCOMPARE(expense["BillType"].toInt(), 0);
    // After Yes, the balance becomes 1500 − 2000 = −500, and the new expense line is selected as
    // row 3.
    QCOMPARE(day.grid()->Rows(), 5);
    QCOMPARE(day.grid()->TextMatrix(3, 10), QStringLiteral("2000"));
    QCOMPARE(day.grid()->TextMatrix(4, 11), QStringLiteral("-500"));
    QCOMPARE(day.grid()->Row(), 3);
    // Unlike a payment, an expense keeps its statement text for the next line.
    QCOMPARE(day.combo("dbcName(0)")->Text(), Expense);

    // The next day carries the balance; the opening day never lists its opening row.
    day.chooseDay(Day.addDays(1));
    // The day after lists −500 as both the carried and the current balance.
    QCOMPARE(day.grid()->Rows(), 3);
    QCOMPARE(day.grid()->TextMatrix(1, 11), QStringLiteral("-500"));
    QCOMPARE(day.grid()->TextMatrix(2, 11), QStringLiteral("-500"));
    day.chooseDay(Day.addDays(-10));
    QCOMPARE(day.grid()->Rows(), 3);
    // On the opening day the carried balance is 0, and the 500 shows only as the current balance.
    QCOMPARE(day.grid()->TextMatrix(1, 11), QStringLiteral("0"));
    QCOMPARE(day.grid()->TextMatrix(2, 11), QStringLiteral("500"));
}

void TestFrmDaySave::cashGoodsSoldAsksForStockAndKeepsTheReceipt()
{
    DayFixture day;
    // No stock row is inserted, so selling any tea asks the no-stock question.
    day.open();
    day.put(day.combo("dbcType"), GoodsItem);
    day.type(day.combo("dbcName(0)"), QStringLiteral("بيع نقدي"));
    day.type(day.box("txtBillNum(0)"), "4");
    day.type(day.combo("dbcClass(0)"), Tea);
    day.type(day.box("txtCount(0)"), "2");
    day.type(day.box("txtPrice(0)"), "30");
    QCOMPARE(day.box("txtComming(0)")->text(), QStringLiteral("60"));

    queueAnswer(platform::vbNo);
    day.click("cmdSaveCash");
    QCOMPARE(day.shown().size(), 1);
    QVERIFY(day.shown().at(0).prompt.startsWith(QStringLiteral("لا توجد أي قطعة من الصنف ( ") + Tea));
    // The answer No writes nothing.
    QCOMPARE(day.mainCount(), 0);

    queueAnswer(platform::vbYes);
    day.click("cmdSaveCash");
    QCOMPARE(day.mainCount(), 1);
    const QVariantMap sold = day.mainRows().last();
    // A cash goods line with incoming money is written as a sale: Count −2, BillType 1, and the
    // typed receipt 4.
    QCOMPARE(sold["Count"].toInt(), -2);
    QCOMPARE(sold["Class"].toString(), Tea);
    QCOMPARE(sold["BillNum"].toInt(), 4);
    QCOMPARE(sold["BillType"].toInt(), 1);
    QCOMPARE(sold["Type"].toString(), GoodsItem);
    // A goods item keeps its receipt number; the statement box is emptied by the listing.
    QCOMPARE(day.box("txtBillNum(0)")->text(), QStringLiteral("4"));
    QVERIFY(day.box("txtBillNum(0)")->isEnabled());
    QVERIFY(day.combo("dbcName(0)")->Text().isEmpty());
    QVERIFY(day.box("txtCount(0)")->text().isEmpty());
}

void TestFrmDaySave::sundriesQuestionForADebtLine()
{
    DayFixture day;
    // A sundries row for the same name, dated the day before, is what raises the question for this
    // line.
    day.insert({{"TheDate", stored(Day.addDays(-1))}, {"Name", Ali}, {"Sundries", 1}, {"Comming", 50}});
    day.open();
    day.chooseTab(frmDay::CreditTab);
    fillCreditLine(day, Ali, "9", Tea, "1", "10");

    queueAnswer(platform::vbNo);
    day.click("cmdSave");
    QCOMPARE(day.shown().size(), 1);
    QCOMPARE(day.shown().at(0).prompt,
             QStringLiteral("إن العميل ") + Ali +
                 QStringLiteral(" له عمليات نثريات من قبل\r\nفهل تريد بالتأكيد ترحيل "
                                "هذه العملية الى حساب الذمم ؟"));
    QCOMPARE(day.shown().at(0).title, QString());
    // After No, only the old sundries row exists, and the amount 1 × 10 = 10 stays.
    QCOMPARE(day.mainCount(), 1);
    QCOMPARE(day.box("txtComming(1)")->text(), QStringLiteral("10"));

    // A sundries line asks nothing.
    day.click("chkSundries");
    // With chkSundries checked, the save goes through without a second question, so shown() still
    // holds only the first one.
    day.click("cmdSave");
    QCOMPARE(day.shown().size(), 1);
    QCOMPARE(day.mainCount(), 2);
    QCOMPARE(day.mainRows().last()["Sundries"].toInt(), 1);
    // Column 1 of the newly listed row carries the sundries label.
    QCOMPARE(day.grid()->TextMatrix(1, 1), QStringLiteral("نثريات"));
}

// A sale of "tea" draws on the stock of "Tea", and a debt line for "ali" is asked about the
// sundries rows of "Ali".
void TestFrmDaySave::latinLettersCompareBlindToCase()
{
    DayFixture day;
    day.insert(stockRow(QStringLiteral("Tea"), 5));
    day.insert({{"TheDate", stored(Day.addDays(-1))}, {"Name", "Ali"}, {"Sundries", 1}, {"Comming", 50}});
    // The helper adds 0 pieces of the lower-case class, so the only stock is the 5 pieces of
    // "Tea".
    openCreditPage(day, 0, true);
    fillCreditLine(day, QStringLiteral("ali"), "3", QStringLiteral("tea"), "4", "20");

    queueAnswer(platform::vbYes);
    day.click("cmdSave");
    // The single prompt is the sundries question: a sale of 4 from the 5 pieces of "Tea" raises no
    // stock question.
    QCOMPARE(day.shown().size(), 1);
    QCOMPARE(day.shown().at(0).prompt, QStringLiteral("إن العميل ali له عمليات نثريات من قبل\r\nفهل تريد "
                                                      "بالتأكيد ترحيل هذه العملية الى حساب الذمم ؟"));
    // The class is written exactly as typed, in lower case.
    QCOMPARE(day.mainRows().last()["Class"].toString(), QStringLiteral("tea"));
    QCOMPARE(day.mainRows().last()["Count"].toInt(), -4);
}

// Halves round to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4; a sale writes the same
// values negated.
void TestFrmDaySave::countsRoundHalfToEven_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("sale");
    QTest::addColumn<int>("written");
    QTest::newRow("purchase 2.5") << "2.5" << false << 2;
    QTest::newRow("purchase 3.5") << "3.5" << false << 4;
    QTest::newRow("sale 2.5") << "2.5" << true << -2;
    QTest::newRow("sale 3.5") << "3.5" << true << -4;
}

void TestFrmDaySave::countsRoundHalfToEven()
{
    QFETCH(QString, typed);
    QFETCH(bool, sale);
    QFETCH(int, written);
    DayFixture day;
    // With 100 pieces in stock, no question interrupts the save.
    openCreditPage(day, 100, sale);
    fillCreditLine(day, Ali, "1", Tea, typed, "10");
    day.click("cmdSave");
    QCOMPARE(day.mainRows().last()["Count"].toInt(), written);
}

void TestFrmDaySave::countOutsideSixteenBitsWritesNothing()
{
    DayFixture day;
    openCreditPage(day, 5, true);
    // 40000 is beyond the 16-bit range of −32768 to 32767.
    fillCreditLine(day, Ali, "1", Tea, "40000", "1");
    day.click("cmdSave");

    // Said before the stock question, which is never asked.
    QCOMPARE(day.shown().size(), 1);
    QVERIFY(day.shown().at(0).prompt.contains(QStringLiteral("-32768")));
    QVERIFY(day.shown().at(0).prompt.contains(QStringLiteral("32767")));
    // The 0x70 mask keeps only the icon bits, and the message uses the critical icon.
    QCOMPARE(day.shown().at(0).style & 0x70, int(platform::vbCritical));
    // The focus goes back to the count box, and its 40000 is kept so it can be corrected.
    QCOMPARE(day.w->focusWidget(), day.box("txtCount(1)"));
    QCOMPARE(day.mainCount(), 1);
    QCOMPARE(day.box("txtCount(1)")->text(), QStringLiteral("40000"));
    QVERIFY(!day.flashShown());
}

void TestFrmDaySave::numberBeyondADoubleWritesNothing_data()
{
    // The count row's message names the 32767 limit, while the other three boxes share one
    // message.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("said");
    QTest::newRow("amount") << "txtExport(1)"
                            << "أكبر مما يمكن حسابه";
    QTest::newRow("unit price") << "txtPrice(1)"
                                << "أكبر مما يمكن حسابه";
    QTest::newRow("receipt number") << "txtBillNum(1)"
                                    << "أكبر مما يمكن حسابه";
    QTest::newRow("count") << "txtCount(1)"
                           << "32767";
}

// A box holding a number beyond the range of a double is named before any check or question, and
// nothing is written.
void TestFrmDaySave::numberBeyondADoubleWritesNothing()
{
    QFETCH(QString, box);
    QFETCH(QString, said);
    DayFixture day;
    openCreditPage(day, 5, true);
    fillCreditLine(day, Ali, "1", Tea, "2", "10");
    // The notes box takes the focus so that putting 400 nines changes no other box; the check on
    // the focus then shows that the save moved it to the faulty box.
    day.box("txtNotes(1)")->setFocus();
    day.put(day.box(box), QString(400, u'9'));

    day.click("cmdSave");

    QCOMPARE(day.shown().size(), 1);
    QVERIFY(day.shown().at(0).prompt.contains(said));
    QCOMPARE(day.shown().at(0).style & 0x70, int(platform::vbCritical));
    QCOMPARE(day.w->focusWidget(), day.box(box));
    QCOMPARE(day.mainCount(), 1);
    QVERIFY(!day.flashShown());
}

void TestFrmDaySave::receiptNumbers()
{
    DayFixture day;
    day.open();
    day.chooseTab(frmDay::CreditTab);
    day.type(day.combo("dbcName(1)"), Ali);
    day.click("optExport(1)");
    // With an empty file, the new-receipt button gives receipt 1 and empties the customer box.
    day.click("cmdNewBill(1)");
    // The first receipt of an empty file, and the customer box emptied for the new receipt.
    QCOMPARE(day.box("txtBillNum(1)")->text(), QStringLiteral("1"));
    QVERIFY(day.combo("dbcName(1)")->Text().isEmpty());

    // A typed receipt is read up to its first non-digit.
    day.click("optComming(1)");
    fillCreditLine(day, Ali, "", Tea, "1", "10");
    // put writes the text directly, so the letter reaches the box as well; the save then reads 12
    // from "12a".
    day.put(day.box("txtBillNum(1)"), "12a");
    day.click("cmdSave");
    QCOMPARE(day.mainRows().last()["BillNum"].toInt(), 12);
}

void TestFrmDaySave::missingFieldsStopTheSave()
{
    DayFixture day;
    day.open();

    // The cash page wants a type first.
    day.type(day.box("txtComming(0)"), "5");
    day.click("cmdSaveCash");
    QCOMPARE(day.shown().size(), 1);
    // This check runs before any other on the cash page.
    QCOMPARE(day.shown().at(0).prompt, QStringLiteral("الرجاء إختيار نوع العملية "));
    QCOMPARE(day.shown().at(0).title, QStringLiteral("نقص بيانات"));
    QCOMPARE(day.w->focusWidget(), day.combo("dbcType"));

    // The credit page checks its boxes in order: here the class is the first empty one.
    day.chooseTab(frmDay::CreditTab);
    fillCreditLine(day, Ali, "3", "", "2", "10");
    day.click("cmdSave");
    // The first message is still in shown(), so this save's message is the second entry.
    QCOMPARE(day.shown().size(), 2);
    QCOMPARE(day.shown().at(1).prompt, QStringLiteral("الرجاء إدخال البيانات الناقصة"));
    QCOMPARE(day.w->focusWidget(), day.combo("dbcClass(1)"));
    // Neither page wrote a row.
    QCOMPARE(day.mainCount(), 0);
}

void TestFrmDaySave::quotesAreSavedAsTyped()
{
    DayFixture day;
    day.open();
    day.chooseTab(frmDay::CreditTab);
    // Apostrophes in the name, the class and the notes must reach the row unchanged.
    fillCreditLine(day, QStringLiteral("O'Brien"), "2", QStringLiteral("Men's"), "1", "10");
    day.type(day.box("txtNotes(1)"), QStringLiteral("it's paid"));
    day.click("cmdSave");

    QCOMPARE(day.mainCount(), 1);
    const QVariantMap row = day.mainRows().last();
    QCOMPARE(row["Name"].toString(), QStringLiteral("O'Brien"));
    QCOMPARE(row["Class"].toString(), QStringLiteral("Men's"));
    QCOMPARE(row["Notes"].toString(), QStringLiteral("it's paid"));
    QCOMPARE(day.grid()->TextMatrix(1, 8), QStringLiteral("O'Brien"));
}

void TestFrmDaySave::failedWriteKeepsTheFields()
{
    DayFixture day;
    day.open();
    // The trigger aborts every insert into Main with its own message, so the write fails after all
    // the checks have passed.
    core::DB->execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON Main BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    day.chooseTab(frmDay::CreditTab);
    fillCreditLine(day, Ali, "2", Tea, "3", "10");
    day.click("cmdSave");

    QCOMPARE(day.shown().size(), 1);
    // What was not done, then why: that nothing was saved is said once.
    QVERIFY(
        day.shown().at(0).prompt.startsWith(QStringLiteral("لم يتم حفظ العملية\nالقيمة المدخلة غير مقبولة")));
    // The message does not also contain nothingSavedText, which would repeat that nothing was
    // saved.
    QVERIFY(!day.shown().at(0).prompt.contains(platform::nothingSavedText()));
    QVERIFY(day.shown().at(0).prompt.contains(QStringLiteral("the disk is full")));
    QCOMPARE(day.shown().at(0).style & 0x70, int(platform::vbCritical));
    QVERIFY(!day.flashShown());
    // The fields keep the line, including the amount 3 × 10 = 30.
    QCOMPARE(day.box("txtComming(1)")->text(), QStringLiteral("30"));
    QCOMPARE(day.box("txtCount(1)")->text(), QStringLiteral("3"));
    QCOMPARE(day.combo("dbcClass(1)")->Text(), Tea);
    QCOMPARE(day.combo("dbcName(1)")->Text(), Ali);
}

// Another program holds the file past the wait: the sale's stock check, its other reads and its
// INSERT each meet the lock, yet the shopkeeper waits once, about 5 s in all, for the one message.
void TestFrmDaySave::saveAgainstALockWaitsOnce()
{
    DayFixture day;
    openCreditPage(day, 10, true);
    fillCreditLine(day, Ali, "2", Tea, "3", "10");
    // A second connection to the same file holds the lock until release().
    testsupport::OtherProgram other(day.file.path());
    other.lock();
    day.click("cmdSave");
    // The wait is read right after the click and before the lock is released.
    const platform::LockWait::Waited waited = platform::LockWait::waited();
    other.release();

    QCOMPARE(day.shown().size(), 1);
    QVERIFY2(day.shown().at(0).prompt.startsWith(
                 QStringLiteral("لم يتم حفظ العملية\nملف البيانات مستخدم الآن من برنامج آخر")),
             qPrintable(day.shown().at(0).prompt));
    // Two or more reads meet the lock, yet the total wait stays within 100 ms below or 200 ms
    // above a single BusyTimeoutMs, so the save waited once rather than once per lock.
    QVERIFY2(waited.locksMet >= 2, qPrintable(QString::number(waited.locksMet)));
    QVERIFY2(waited.ms >= platform::Database::BusyTimeoutMs - 100 &&
                 waited.ms <= platform::Database::BusyTimeoutMs + 200,
             qPrintable(QString::number(waited.ms)));
    // Only the stock row exists, and no flash was shown.
    QCOMPARE(day.mainCount(), 1);
    QVERIFY(!day.flashShown());
}

SURBELAN_TEST_MAIN(TestFrmDaySave)
#include "TestFrmDaySave.moc"
