// Correcting and deleting listed movements in the daily journal: the questions, the rows written,
// the row made current afterwards and the rows that name no movement.
#include "DayFixture.h"
#include "TestMain.h"

#include "Convert.h"

using namespace daytest;
using journal::frmDay;
using platform::DialogQueue::queueAnswer;

namespace
{

// Extra customer and class names used beside Ali and Tea.
const QString Omar = QStringLiteral("عمر");
const QString Sugar = QStringLiteral("سكر");
// The two confirmation prompts are compared whole, trailing space included.
const QString ChangeQuestion = QStringLiteral("هل تريد بالتأكيد تعديل البيانات الحالية ؟ ");
const QString DeleteQuestion = QStringLiteral("هل تريد بالتأكيد حذف البيانات الحالية ؟ ");

// A credit line of the journal's day: a purchase, or a sale when sale is true.
QVariantMap creditRow(const QString& name, const QString& cls, int count, bool sale = false)
{
    // Credit rows always carry bill 3 and price 10; a sale makes the count negative and puts the
    // amount on Export, so creditRow(Ali, Tea, 5, true) gives Count -5, BillType 1 and Export 50,
    // while a purchase of 2 gives Count 2 and Comming 20.
    return {{"TheDate", stored(Day)},
            {"Cash", 0},
            {"Name", name},
            {"BillNum", 3},
            {"BillType", sale ? 1 : 0},
            {"Class", cls},
            {"Count", sale ? -count : count},
            {"Price", 10},
            {sale ? "Export" : "Comming", 10 * count}};
}

// Pieces of a class bought before the journal's day.
QVariantMap stockRow(const QString& cls, int count)
{
    // Dated three days before the journal's day, so the pieces count as stock without being listed
    // on that day.
    QVariantMap row = creditRow(QStringLiteral("مورد"), cls, count);
    row["TheDate"] = stored(Day.addDays(-3));
    return row;
}

// A cash line of the journal's day.
QVariantMap cashRow(const QString& type, const QString& name, const char* side, double amount)
{
    // side names the column that takes the amount, Comming for money in or Export for money out.
    return {{"TheDate", stored(Day)}, {"Cash", 1}, {"Type", type}, {"Name", name}, {side, amount}};
}

// Opens the credit page and loads one of its rows into the credit fields.
void loadCreditRow(DayFixture& day, int row)
{
    // Rows count the caption row as 0, so the first credit movement is row 1; a click in column 10
    // loads it into the fields.
    day.open();
    day.chooseTab(frmDay::CreditTab);
    day.clickCell(row, 10);
}

// Finds a row by ID among mainRows(), or gives an empty map, which the deletion tests read as the
// row being gone.
QVariantMap rowWithId(const QList<QVariantMap>& rows, qint64 id)
{
    for (const QVariantMap& row : rows)
        if (row["ID"].toLongLong() == id)
            return row;
    return {};
}

} // namespace

// Each test stores its rows, loads one into a page's fields by clicking it, presses correct or
// delete with queued answers, then checks the dialogs shown, the Main rows and the listing.
class TestFrmDayCorrect : public QObject
{
    Q_OBJECT

private slots:
    // As in TestFrmDay, message boxes are routed through the dialog queue.
    void initTestCase() { platform::DialogQueue::enable(); }

    void creditCorrectionRewritesTheLoadedRow_data();
    void creditCorrectionRewritesTheLoadedRow();
    void creditCorrectionWritesTheReceiptKind_data();
    void creditCorrectionWritesTheReceiptKind();
    void cashCorrectionTakingMoneyOutAsksAboutTheBox_data();
    void cashCorrectionTakingMoneyOutAsksAboutTheBox();
    void stockCheckGivesTheRowsOwnPiecesBack_data();
    void stockCheckGivesTheRowsOwnPiecesBack();
    void deletionSelectsTheRowAbove_data();
    void deletionSelectsTheRowAbove();
    void topRowIsKept();
    void rowsWithoutKeyEndSilently_data();
    void rowsWithoutKeyEndSilently();
    void fieldChecksComeBeforeTheRowKey();
    void onlyTheLoadedRowIsRewritten();
    void typedQuotesChangeOnlyTheirRow();
    void countOutsideSixteenBitsIsSaidBeforeAnyQuestion();
    void refusedWriteKeepsTheFields();
    void rowGoneMeanwhileRelistsWithoutFlash();
};

void TestFrmDayCorrect::creditCorrectionRewritesTheLoadedRow_data()
{
    QTest::addColumn<int>("answer");
    // Both answers to the change question are run.
    QTest::newRow("Yes") << int(platform::vbYes);
    QTest::newRow("No") << int(platform::vbNo);
}

void TestFrmDayCorrect::creditCorrectionRewritesTheLoadedRow()
{
    QFETCH(int, answer);
    const bool yes = answer == platform::vbYes;
    DayFixture day;
    const qint64 first = day.insert(creditRow(Ali, Tea, 2));
    const qint64 second = day.insert(creditRow(Omar, Tea, 3));
    // Row 2 of the credit page is the second movement, Omar's purchase of 3.
    loadCreditRow(day, 2);
    QCOMPARE(day.combo("dbcName(1)")->Text(), Omar);

    const QString sami = QStringLiteral("سامي");
    day.put(day.combo("dbcName(1)"), sami);
    // Typing a count of 4 recomputes the amount from the row's price of 10, giving 40.
    day.type(day.box("txtCount(1)"), "4");
    QCOMPARE(day.box("txtComming(1)")->text(), QStringLiteral("40"));
    day.type(day.box("txtNotes(1)"), QStringLiteral("مصحح"));
    day.click("chkSundries");

    // The queued answer goes to the single change question cmdUpdate raises.
    queueAnswer(answer);
    day.click("cmdUpdate");

    QCOMPARE(day.shown().size(), 1);
    QCOMPARE(day.shown().at(0).prompt, ChangeQuestion);
    QCOMPARE(day.shown().at(0).title, QGuiApplication::applicationDisplayName()); // no title of its own
    QCOMPARE(day.shown().at(0).style & 0x3FF, int(platform::vbYesNo | platform::vbQuestion));

    // The first row must be untouched whatever the answer; only the loaded row may change.
    const QList<QVariantMap> rows = day.mainRows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rowWithId(rows, first)["Name"].toString(), Ali);
    const QVariantMap corrected = rowWithId(rows, second);
    if (yes) {
        // Yes rewrites the typed fields, keeps Cash, date, bill number and bill type from the row,
        // flashes, and leaves the corrected row current at row 2.
        QCOMPARE(corrected["Name"].toString(), sami);
        QCOMPARE(corrected["Count"].toInt(), 4);
        QCOMPARE(corrected["Comming"].toDouble(), 40.0);
        QCOMPARE(corrected["Export"].toDouble(), 0.0);
        QCOMPARE(corrected["Notes"].toString(), QStringLiteral("مصحح"));
        QCOMPARE(corrected["Sundries"].toInt(), 1);
        QCOMPARE(corrected["Cash"].toInt(), 0);
        QCOMPARE(corrected["TheDate"].toString(), stored(Day));
        QCOMPARE(corrected["BillNum"].toInt(), 3);
        QCOMPARE(corrected["BillType"].toInt(), 0);
        QVERIFY(day.flashShown());
        QCOMPARE(day.grid()->TextMatrix(2, 8), sami);
        QCOMPARE(day.grid()->Row(), 2);
    } else {
        // No writes nothing and shows no flash.
        QCOMPARE(corrected["Name"].toString(), Omar);
        QCOMPARE(corrected["Count"].toInt(), 3);
        QVERIFY(!day.flashShown());
        // Nothing typed is lost.
        QCOMPARE(day.combo("dbcName(1)")->Text(), sami);
        QCOMPARE(day.box("txtCount(1)")->text(), QStringLiteral("4"));
    }
}

void TestFrmDayCorrect::creditCorrectionWritesTheReceiptKind_data()
{
    QTest::addColumn<QString>("lastCase");
    QTest::addColumn<int>("billType");
    // An empty LastCase is an ordinary purchase; choosing the sale side makes it a sale receipt,
    // BillType 1.
    QTest::newRow("a purchase corrected into a sale is a sale receipt") << "" << 1;
    // An opening debt written as a sale keeps BillType 0 and its LastCase.
    QTest::newRow("an opening debt keeps its own kind") << "LastDebt" << 0;
}

void TestFrmDayCorrect::creditCorrectionWritesTheReceiptKind()
{
    QFETCH(QString, lastCase);
    QFETCH(int, billType);
    DayFixture day;
    // Ten pieces bought three days before, so selling the row's 2 pieces passes the stock check.
    day.insert(stockRow(Tea, 10));
    QVariantMap purchase = creditRow(Ali, Tea, 2);
    purchase["LastCase"] = lastCase;
    const qint64 id = day.insert(purchase);
    loadCreditRow(day, 1);
    // optExport moves the amount to the sale side: 2 pieces at 10 give 20.
    day.click("optExport(1)");
    QCOMPARE(day.box("txtExport(1)")->text(), QStringLiteral("20"));

    queueAnswer(platform::vbYes);
    day.click("cmdUpdate");

    const QVariantMap row = rowWithId(day.mainRows(), id);
    QCOMPARE(row["Export"].toDouble(), 20.0);
    QCOMPARE(row["Comming"].toDouble(), 0.0);
    // The sale is written with count -2 and Comming cleared.
    QCOMPARE(row["Count"].toInt(), -2);
    QCOMPARE(row["BillType"].toInt(), billType);
    QCOMPARE(row["LastCase"].toString(), lastCase);
}

void TestFrmDayCorrect::cashCorrectionTakingMoneyOutAsksAboutTheBox_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("boxQuestion");
    QTest::addColumn<double>("written");
    // 20 left in the box up to the day; the row's 80 goes back in first.
    QTest::newRow("within what the row gives back") << "90" << QList<int>{platform::vbYes} << false << 90.0;
    // 150 exceeds 100: the box question comes first, and No ends it with the row still at 80.
    QTest::newRow("beyond, No") << "150" << QList<int>{platform::vbNo} << true << 80.0;
    // Yes to the box question goes on to the change question, whose Yes writes 150.
    QTest::newRow("beyond, Yes") << "150" << QList<int>{platform::vbYes, platform::vbYes} << true << 150.0;
}

void TestFrmDayCorrect::cashCorrectionTakingMoneyOutAsksAboutTheBox()
{
    QFETCH(QString, amount);
    QFETCH(QList<int>, answers);
    QFETCH(bool, boxQuestion);
    QFETCH(double, written);
    DayFixture day;
    // An opening cash box of 100, dated five days earlier so it is carried into the day's balance.
    day.insert({{"TheDate", stored(Day.addDays(-5))},
                {"Cash", 1},
                {"Name", QStringLiteral("مدور من الصندوق")},
                {"LastCase", "LastBox"},
                {"Comming", 100}});
    // An expense of 80 on the day, with Type and Name both set to Expense.
    const qint64 id = day.insert(cashRow(Expense, Expense, "Export", 80));
    day.open();
    // Row 2 is the first cash movement, under the carried balance.
    day.clickCell(2, 10);
    QCOMPARE(day.box("txtExport(0)")->text(), QStringLiteral("80"));
    day.type(day.box("txtExport(0)"), amount);

    for (int answer : answers)
        queueAnswer(answer);
    day.click("cmdUpdateCash");

    // One dialog per queued answer.
    QCOMPARE(day.shown().size(), answers.size());
    if (boxQuestion) {
        // The box question names the 20 left and has its own title.
        QVERIFY(day.shown().at(0).prompt.contains(QStringLiteral(" المبلغ المتبقي هو ( 20 ) ")));
        QCOMPARE(day.shown().at(0).title, QStringLiteral("رصيد الصندوق"));
    }
    // The last dialog is the change question exactly when the last answer is Yes; in the No case
    // the box question is the only one.
    QCOMPARE(day.shown().last().prompt == ChangeQuestion, answers.last() == platform::vbYes);

    // The correction keeps Cash, Type and Name and writes BillType 0 and an empty Class.
    const QVariantMap row = rowWithId(day.mainRows(), id);
    QCOMPARE(row["Export"].toDouble(), written);
    QCOMPARE(row["Cash"].toInt(), 1);
    QCOMPARE(row["Type"].toString(), Expense);
    QCOMPARE(row["Name"].toString(), Expense);
    QCOMPARE(row["BillType"].toInt(), 0);
    QCOMPARE(row["Class"].toString(), QString(""));
    // When a new amount was written, row 2 stays current and the current balance becomes 100 - 90
    // = 10 or 100 - 150 = -50.
    if (written != 80.0) {
        QCOMPARE(day.grid()->Row(), 2);
        // The current-balance row follows the correction.
        QCOMPARE(day.grid()->TextMatrix(3, 11), platform::numberText(100 - written));
    }
}

void TestFrmDayCorrect::stockCheckGivesTheRowsOwnPiecesBack_data()
{
    QTest::addColumn<bool>("cash");
    QTest::addColumn<int>("bought");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("stockQuestion");
    // Both expected messages name the class; the shortage message also carries the 5 pieces the
    // check finds available.
    const QString shortOf =
        QStringLiteral("لا توجد بضاعة كافية من الصنف ( ") + Tea + QStringLiteral(" ) \rيوجد فقط ( 5 ) قطعة ");
    const QString noneOf = QStringLiteral("لا توجد أي قطعة من الصنف ( ") + Sugar + QStringLiteral(" )");
    // Five bought, five sold: the stock stands at 0.
    QTest::newRow("credit sale unchanged") << false << 5 << "5" << Tea << "";
    // Bought 5, sold 5: the check gives the row's own 5 back, so 5 are available and 6 is one
    // short.
    QTest::newRow("credit sale of one more") << false << 5 << "6" << Tea << shortOf;
    // Sugar was never bought, so no piece of it is available.
    QTest::newRow("credit sale of another class") << false << 5 << "5" << Sugar << noneOf;
    QTest::newRow("cash sale unchanged") << true << 5 << "5" << Tea << "";
    QTest::newRow("cash sale of one more") << true << 5 << "6" << Tea << shortOf;
    // A sale once posted over a shortage: a change of its notes still asks nothing.
    QTest::newRow("credit sale unchanged below zero") << false << 3 << "5" << Tea << "";
}

void TestFrmDayCorrect::stockCheckGivesTheRowsOwnPiecesBack()
{
    QFETCH(bool, cash);
    QFETCH(int, bought);
    QFETCH(QString, count);
    QFETCH(QString, cls);
    QFETCH(QString, stockQuestion);
    DayFixture day;
    day.insert(stockRow(Tea, bought));
    // The cash sale is a goods row of 50 in, given the same class, count -5 and price 10 as the
    // credit sale.
    QVariantMap sale = cash ? cashRow(GoodsItem, Ali, "Comming", 50) : creditRow(Ali, Tea, 5, true);
    sale["Class"] = Tea;
    sale["Count"] = -5;
    sale["Price"] = 10;
    const qint64 id = day.insert(sale);
    day.open();
    if (!cash)
        day.chooseTab(frmDay::CreditTab);
    // The sale lies at row 2 on the cash page, under the carried balance, and at row 1 on the
    // credit page.
    day.clickCell(cash ? 2 : 1, cash ? 11 : 9);
    // Field names end in (0) on the cash page and (1) on the credit page.
    const QString i = cash ? "0" : "1";
    day.type(day.box("txtNotes(" + i + ")"), QStringLiteral("ملاحظة"));
    day.type(day.box("txtCount(" + i + ")"), count);
    day.put(day.combo("dbcClass(" + i + ")"), cls);

    // With no stock question expected, Yes answers the change question; otherwise No answers the
    // stock question and nothing is written.
    queueAnswer(stockQuestion.isEmpty() ? platform::vbYes : platform::vbNo);
    day.click(cash ? "cmdUpdateCash" : "cmdUpdate");

    // Exactly one dialog either way: the stock question or the change question, never both.
    QCOMPARE(day.shown().size(), 1);
    const QVariantMap row = rowWithId(day.mainRows(), id);
    if (stockQuestion.isEmpty()) {
        QCOMPARE(day.shown().at(0).prompt, ChangeQuestion);
        QCOMPARE(row["Notes"].toString(), QStringLiteral("ملاحظة"));
    } else {
        // The stock message is followed by a line break and further text in the same prompt.
        QVERIFY2(day.shown().at(0).prompt.startsWith(stockQuestion + QStringLiteral("\r\n")),
                 qPrintable(day.shown().at(0).prompt));
        QVERIFY(row["Notes"].toString().isEmpty());
    }
    // The count stays -5: the unchanged 5 is written back as a sale, or nothing is written.
    QCOMPARE(row["Count"].toInt(), -5);
}

void TestFrmDayCorrect::deletionSelectsTheRowAbove_data()
{
    QTest::addColumn<bool>("cash");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("currentAfter");
    // Credit movements sit at rows 1 to 3 under the caption; cash movements at rows 2 to 4,
    // between the carried and current balance rows.
    QTest::newRow("No keeps the row") << false << 2 << int(platform::vbNo) << 2;
    QTest::newRow("a middle row") << false << 2 << int(platform::vbYes) << 1;
    // Deleting row 1 makes the caption row, 0, current.
    QTest::newRow("the first row makes the caption row current") << false << 1 << int(platform::vbYes) << 0;
    QTest::newRow("the first cash movement makes the carried balance current")
        << true << 2 << int(platform::vbYes) << 1;
}

void TestFrmDayCorrect::deletionSelectsTheRowAbove()
{
    QFETCH(bool, cash);
    QFETCH(int, row);
    QFETCH(int, answer);
    QFETCH(int, currentAfter);
    const bool yes = answer == platform::vbYes;
    DayFixture day;
    QList<qint64> ids;
    // ids follows insertion order, which is also the listing order here.
    for (const QString& name : {Ali, Omar, Sugar})
        ids << day.insert(cash ? cashRow(Payment, name, "Comming", 10) : creditRow(name, Tea, 1));
    day.open();
    if (!cash)
        day.chooseTab(frmDay::CreditTab);
    day.clickCell(row, cash ? 11 : 10);
    // Grid row to ID: credit movements start at row 1, cash movements at row 2.
    const qint64 chosen = ids.at(cash ? row - 2 : row - 1);

    queueAnswer(answer);
    day.click(cash ? "cmdDeleteCash" : "cmdDelete");

    QCOMPARE(day.shown().size(), 1);
    QCOMPARE(day.shown().at(0).prompt, DeleteQuestion);
    QCOMPARE(day.shown().at(0).style & 0x3FF, int(platform::vbYesNo | platform::vbQuestion));
    QCOMPARE(day.mainCount(), yes ? 2 : 3);
    QCOMPARE(rowWithId(day.mainRows(), chosen).isEmpty(), yes);
    QCOMPARE(day.flashShown(), yes);
    // The credit page lists caption plus 3 rows, the cash page adds the two balance rows for 6; a
    // Yes removes one.
    QCOMPARE(day.grid()->Rows(), (cash ? 6 : 4) - (yes ? 1 : 0));
    QCOMPARE(day.grid()->Row(), currentAfter);
}

void TestFrmDayCorrect::topRowIsKept()
{
    DayFixture day;
    // Forty purchases of Tea, the nth named Ali plus n with count n, so the list scrolls.
    for (int n = 1; n <= 40; ++n)
        day.insert(creditRow(Ali + QString::number(n), Tea, n));
    day.open();
    day.chooseTab(frmDay::CreditTab);
    // With the list scrolled to top row 8, loading row 12 must not scroll it.
    day.grid()->setTopRow(8);
    QCOMPARE(day.grid()->TopRow(), 8);
    day.clickCell(12, 10);
    QCOMPARE(day.grid()->TopRow(), 8);

    day.type(day.box("txtNotes(1)"), QStringLiteral("x"));
    queueAnswer(platform::vbYes);
    day.click("cmdUpdate");
    // Column 2 shows the notes just written; the view keeps its top row and current row.
    QCOMPARE(day.grid()->TextMatrix(12, 2), QStringLiteral("x"));
    QCOMPARE(day.grid()->TopRow(), 8);
    QCOMPARE(day.grid()->Row(), 12);

    queueAnswer(platform::vbYes);
    day.click("cmdDelete");
    QCOMPARE(day.mainCount(), 39);
    QCOMPARE(day.grid()->TopRow(), 8);
    // After the delete the row above, 11, is current and the list has not scrolled.
    QCOMPARE(day.grid()->Row(), 11);
}

void TestFrmDayCorrect::rowsWithoutKeyEndSilently_data()
{
    QTest::addColumn<bool>("cash");
    QTest::addColumn<int>("row");
    // With one cash movement the cash page lists caption 0, carried balance 1, the movement 2 and
    // current balance 3.
    QTest::newRow("carried balance") << true << 1;
    QTest::newRow("current balance") << true << 3;
    QTest::newRow("cash caption row") << true << 0;
    QTest::newRow("credit caption row") << false << 0;
}

void TestFrmDayCorrect::rowsWithoutKeyEndSilently()
{
    QFETCH(bool, cash);
    QFETCH(int, row);
    DayFixture day;
    day.insert(cash ? cashRow(Payment, Ali, "Comming", 10) : creditRow(Ali, Tea, 1));
    day.open();
    if (!cash)
        day.chooseTab(frmDay::CreditTab);
    const int movementCol = cash ? 11 : 10;
    // The movement is loaded first, so the fields are full when the current row moves to a row
    // with no movement.
    day.clickCell(cash ? 2 : 1, movementCol);
    const QList<QVariantMap> before = day.mainRows();
    // The fields keep the movement; only the current row moves.
    if (row > 0)
        day.clickCell(row, movementCol);
    else
        day.grid()->setRow(0);

    // Neither button asks, writes or flashes on such a row.
    day.click(cash ? "cmdUpdateCash" : "cmdUpdate");
    day.click(cash ? "cmdDeleteCash" : "cmdDelete");

    QVERIFY(day.shown().isEmpty());
    QCOMPARE(day.mainRows(), before);
    QVERIFY(!day.flashShown());
}

void TestFrmDayCorrect::fieldChecksComeBeforeTheRowKey()
{
    DayFixture day;
    day.open();
    // On an empty day the carried balance row is clicked, so nothing is loaded and the operation
    // type is empty.
    day.clickCell(1, 11);
    // The missing-type message comes first and focus goes to dbcType, before any check of which
    // row is current.
    day.click("cmdUpdateCash");
    QCOMPARE(day.shown().size(), 1);
    QCOMPARE(day.shown().at(0).prompt, QStringLiteral("الرجاء إختيار نوع العملية "));
    QCOMPARE(day.w->focusWidget(), day.combo("dbcType"));
}

void TestFrmDayCorrect::onlyTheLoadedRowIsRewritten()
{
    DayFixture day;
    day.insert(creditRow(Ali, Tea, 1));
    day.insert(creditRow(Omar, Tea, 2));
    loadCreditRow(day, 1);
    // The current row moves from code, as a relisting moves it, without loading the other row.
    day.grid()->setRow(2);
    const QList<QVariantMap> before = day.mainRows();
    day.put(day.combo("dbcName(1)"), QStringLiteral("سامي"));

    // Ali's row is loaded but row 2 is current, so cmdUpdate refuses with one exclamation message
    // instead of asking.
    day.click("cmdUpdate");

    // It says why nothing was written, before any question, and keeps the edited fields.
    QCOMPARE(day.shown().size(), 1);
    QVERIFY(day.shown().at(0).prompt.contains(QStringLiteral("اختر الصف المطلوب في الجدول مرة أخرى")));
    QCOMPARE(day.shown().at(0).style & 0x70, int(platform::vbExclamation));
    QCOMPARE(day.mainRows(), before);
    QCOMPARE(day.combo("dbcName(1)")->Text(), QStringLiteral("سامي"));
    // The count box still holds Ali's count of 1, so moving the row loaded nothing.
    QCOMPARE(day.box("txtCount(1)")->text(), QStringLiteral("1"));
}

void TestFrmDayCorrect::typedQuotesChangeOnlyTheirRow()
{
    DayFixture day;
    const qint64 first = day.insert(creditRow(Ali, Tea, 1));
    const qint64 second = day.insert(creditRow(Omar, Tea, 2));
    loadCreditRow(day, 2);
    // Quotes in the typed text must be stored as typed and reach only the loaded row.
    const QString breakOut = QStringLiteral("x' OR 'a'='a");
    // The combo is emptied first so the typed text is the whole name.
    day.put(day.combo("dbcName(1)"), QString());
    day.type(day.combo("dbcName(1)"), breakOut);
    day.type(day.box("txtNotes(1)"), QStringLiteral("it's"));
    day.put(day.combo("dbcClass(1)"), QStringLiteral("Men's"));

    queueAnswer(platform::vbYes);
    day.click("cmdUpdate");

    const QList<QVariantMap> rows = day.mainRows();
    QCOMPARE(rows.size(), 2);
    // Ali's row keeps its name, its empty notes and its class.
    QCOMPARE(rowWithId(rows, first)["Name"].toString(), Ali);
    QCOMPARE(rowWithId(rows, first)["Notes"].toString(), QString());
    QCOMPARE(rowWithId(rows, first)["Class"].toString(), Tea);
    QCOMPARE(rowWithId(rows, second)["Name"].toString(), breakOut);
    QCOMPARE(rowWithId(rows, second)["Notes"].toString(), QStringLiteral("it's"));
    QCOMPARE(rowWithId(rows, second)["Class"].toString(), QStringLiteral("Men's"));
    QVERIFY(day.flashShown());
}

void TestFrmDayCorrect::countOutsideSixteenBitsIsSaidBeforeAnyQuestion()
{
    DayFixture day;
    const qint64 id = day.insert(creditRow(Ali, Tea, 1));
    loadCreditRow(day, 1);
    // 40000 is above 32767, the number the message must name.
    day.type(day.box("txtCount(1)"), "40000");

    // No answer is queued: the critical message comes before any change question, focus returns to
    // the count box and the row keeps count 1.
    day.click("cmdUpdate");

    QCOMPARE(day.shown().size(), 1);
    QVERIFY(day.shown().at(0).prompt.contains(QStringLiteral("32767")));
    QCOMPARE(day.shown().at(0).style & 0x70, int(platform::vbCritical));
    QCOMPARE(day.w->focusWidget(), day.box("txtCount(1)"));
    QCOMPARE(rowWithId(day.mainRows(), id)["Count"].toInt(), 1);
}

void TestFrmDayCorrect::refusedWriteKeepsTheFields()
{
    DayFixture day;
    const qint64 id = day.insert(creditRow(Ali, Tea, 1));
    day.open();
    // The trigger makes every update of Main fail with the given message, after the listing has
    // already been made.
    core::DB->execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON Main BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    day.chooseTab(frmDay::CreditTab);
    day.clickCell(1, 10);
    day.type(day.box("txtCount(1)"), "7");

    queueAnswer(platform::vbYes);
    day.click("cmdUpdate");

    // Two dialogs: the change question answered Yes, then a critical message carrying the
    // database's error text.
    QCOMPARE(day.shown().size(), 2);
    QVERIFY(day.shown().at(1).prompt.contains(QStringLiteral("the disk is full")));
    QCOMPARE(day.shown().at(1).style & 0x70, int(platform::vbCritical));
    QVERIFY(!day.flashShown());
    QCOMPARE(rowWithId(day.mainRows(), id)["Count"].toInt(), 1);
    // The failed write keeps the typed count and its computed amount, 7 at 10 giving 70.
    QCOMPARE(day.box("txtCount(1)")->text(), QStringLiteral("7"));
    QCOMPARE(day.box("txtComming(1)")->text(), QStringLiteral("70"));
}

void TestFrmDayCorrect::rowGoneMeanwhileRelistsWithoutFlash()
{
    DayFixture day;
    const qint64 gone = day.insert(creditRow(Ali, Tea, 1));
    day.insert(creditRow(Omar, Tea, 2));
    loadCreditRow(day, 1);
    // Another window deletes the row while the journal still lists it.
    core::DB->execute(QStringLiteral("DELETE FROM Main WHERE ID = ?"), {gone});

    queueAnswer(platform::vbYes);
    // The update finds no row to rewrite: after the change question it relists, leaving caption
    // plus Omar's row, and shows no flash.
    day.click("cmdUpdate");
    QCOMPARE(day.shown().size(), 1);
    QCOMPARE(day.mainCount(), 1);
    QCOMPARE(day.grid()->Rows(), 2);
    QVERIFY(!day.flashShown());

    // Deleting a row that is gone already does the same.
    day.chooseDay(Day);
    // chooseDay relists; then every row is deleted while Omar's row is loaded.
    day.clickCell(1, 10);
    core::DB->execute(QStringLiteral("DELETE FROM Main"));
    queueAnswer(platform::vbYes);
    day.click("cmdDelete");
    // The 2 counts the earlier change question plus the delete question; the listing drops to the
    // caption row alone.
    QCOMPARE(day.shown().size(), 2);
    QCOMPARE(day.grid()->Rows(), 1);
    QVERIFY(!day.flashShown());
}

SURBELAN_TEST_MAIN(TestFrmDayCorrect)
#include "TestFrmDayCorrect.moc"
