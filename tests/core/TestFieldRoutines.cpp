/*
 * Runs the shared field routines through Qt Test: key filtering for number boxes, SQL date
 * literals, the next bill number, the cash-box balance question, the missing-data check, and
 * helpers that read, set, clear, select, enable, show and index widgets. It also covers a
 * parameterised existence check and the SQL behind the distinct and blank-entry lists. Each case
 * starts with the dialog queue cleared and enabled, so prompts are recorded in shown() and
 * answered from queueAnswer. Cases that need data fill a TestDataFile through insertMain, then
 * move its database into the global DB with take() before calling the routine. The list cases
 * query the file's db() directly and compare against a plain grouping query. cleanup drops DB, the
 * file and the queue so no case sees another's state.
 */
#include "BoundCombo.h"
#include "Errors.h"
#include "FieldRoutines.h"
#include "MessageBox.h"
#include "Program.h"
#include "SqlDialect.h"
#include "Sqlite.h"
#include "TestDataFile.h"
#include "TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace core;
using platform::DialogQueue::Shown;
using testsupport::TestDataFile;

namespace
{

// Title the cash-balance prompt must carry, compared exactly.
const QString CashQuestionTitle = QStringLiteral("رصيد الصندوق");

// Builds the full prompt CheckCashBoxBalance is expected to show, with the balance text placed
// between the brackets; the \r and \r\n breaks are part of the compared text and must stay as they
// are.
QString cashQuestion(const QString& balance)
{
    return QStringLiteral("لا يوجد رصيد كافي في الصندوق \r المبلغ المتبقي هو ( ") + balance +
           QStringLiteral(" ) \r\nوترحيل هذه العملية سيؤدي الى ظهور رصيد الصندوق بالسالب !!\r\n"
                          " فهل تريد بالتأكيد ترحيل هذه العملية ؟");
}

// Reads one field of every row the SQL returns as text, in the recordset's order; an empty result
// gives an empty list. The list-plan cases pass field 3, the detail column of EXPLAIN QUERY PLAN
// rows.
QStringList column(platform::Database& db, const QString& sql, int field = 0)
{
    QStringList values;
    for (platform::Recordset rs = db.openRecordset(sql); !rs.isEOF(); rs.MoveNext())
        values << rs.Fields(field).text();
    return values;
}

// One cash-box movement on a day: Cash 1 makes it count toward the box, Comming is money in and
// Export money out, and Name and Type are filled as on an ordinary row.
QVariantMap cashRow(const QString& day, double in, double out)
{
    return {{"TheDate", day}, {"Cash", 1}, {"Comming", in}, {"Export", out}, {"Name", "x"}, {"Type", "دفعة"}};
}

} // namespace

class TestFieldRoutines : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void onlyNumbers_data();
    void onlyNumbers();
    void sqlDate_data();
    void sqlDate();
    void nextBillNum();
    void checkCashBoxBalance_data();
    void checkCashBoxBalance();
    void checkCashBoxBalanceWithoutBalance();
    void checkCashBoxBalanceAtTheCent();
    void missingData();
    void missingDataStopsEvenWhenTheFocusCannotMove();
    void controlTextRunsChangeHandlersAtOnce();
    void clearTextsStopsAtTheFirstError();
    void selectText();
    void setEnabledColours();
    void setVisibleAndListIndex();
    void recordExists();
    void distinctListIsTheGroupedList_data();
    void distinctListIsTheGroupedList();
    void distinctListSeeksInTheIndex();
    void blankEntriesAreTheGroupedOnes_data();
    void blankEntriesAreTheGroupedOnes();
    void blankEntriesSeekInTheIndexes();
    void withoutDataFile();

private:
    // The data file of the case, made on first use: most cases need none.
    TestDataFile& file()
    {
        if (!m_file)
            m_file = std::make_unique<TestDataFile>();
        return *m_file;
    }
    // Owned by the case and reset in cleanup, so every case starts without a file.
    std::unique_ptr<TestDataFile> m_file;
};

void TestFieldRoutines::init()
{
    // Clearing before enabling means no prompt or queued answer left by an earlier case reaches
    // this one.
    platform::DialogQueue::clear();
    platform::DialogQueue::enable();
}

void TestFieldRoutines::cleanup()
{
    // The global database goes first, then the file it came from.
    DB.reset();
    m_file.reset();
    platform::DialogQueue::disable();
    platform::DialogQueue::clear();
}

void TestFieldRoutines::onlyNumbers_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    // Each ASCII digit is its own row, named by the digit, and must come back unchanged; every key
    // below the backspace row except the Arabic letter comes back as 0.
    for (char d = '0'; d <= '9'; ++d)
        QTest::newRow(QByteArray(1, d)) << int(d) << int(d);
    QTest::newRow("point") << int('.') << int('.');
    QTest::newRow("backspace") << 8 << 8;
    QTest::newRow("zain is the point") << int(u'ز') << int('.');
    QTest::newRow("minus") << int('-') << 0;
    QTest::newRow("plus") << int('+') << 0;
    QTest::newRow("comma") << int(',') << 0;
    QTest::newRow("latin letter") << int('a') << 0;
    QTest::newRow("arabic letter") << int(u'ا') << 0;
    QTest::newRow("arabic-indic digit") << int(u'٣') << 0;
    QTest::newRow("blank") << int(' ') << 0;
    QTest::newRow("enter") << 13 << 0;
}

void TestFieldRoutines::onlyNumbers()
{
    QFETCH(int, key);
    QFETCH(int, expected);
    QCOMPARE(OnlyNumbers(key), expected);
}

void TestFieldRoutines::sqlDate_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("expected");
    // SqlDate writes month/day/year between hash marks, month and day padded to two digits: 7
    // March 2024 gives #03/07/2024#.
    QTest::newRow("year end") << QDate(2023, 12, 31) << "#12/31/2023#";
    QTest::newRow("padded") << QDate(2024, 3, 7) << "#03/07/2024#";
}

void TestFieldRoutines::sqlDate()
{
    QFETCH(QDate, day);
    QFETCH(QString, expected);
    QCOMPARE(SqlDate(day), expected);
}

void TestFieldRoutines::nextBillNum()
{
    DB = file().take();
    // With no rows in Main the next number is 1.
    QCOMPARE(NextBillNum(), 1.0);

    // Bills of type 1 are inserted out of order; the type-0 bill 40 must be ignored, so the result
    // is the largest type-1 number plus one, 7 + 1 = 8.
    for (int bill : {1, 7, 2})
        testsupport::insertRow(*DB, "Main", {{"BillNum", bill}, {"BillType", 1}, {"Name", "a"}});
    testsupport::insertRow(*DB, "Main", {{"BillNum", 40}, {"BillType", 0}, {"Name", "b"}});
    QCOMPARE(NextBillNum(), 8.0);
    QCOMPARE(RS.Fields("BillNum").number(), 7.0); // the query's result stays in RS
}

void TestFieldRoutines::checkCashBoxBalance_data()
{
    QTest::addColumn<double>("out");
    QTest::addColumn<double>("in");
    // A question is expected only when out minus in exceeds the balance of 100: 150 − 60 = 90 asks
    // nothing, 100 − 0 equals the balance and asks nothing, 150 − 0 is short by 50 and asks.
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("money returning covers it") << 150.0 << 60.0 << 0 << false;
    QTest::newRow("exactly the balance") << 100.0 << 0.0 << 0 << false;
    // A No answer makes the routine return true, a Yes answer false.
    QTest::newRow("short, No cancels") << 150.0 << 0.0 << int(platform::vbNo) << true;
    QTest::newRow("short, Yes goes on") << 150.0 << 0.0 << int(platform::vbYes) << false;
}

void TestFieldRoutines::checkCashBoxBalance()
{
    QFETCH(double, out);
    QFETCH(double, in);
    QFETCH(int, answer);
    QFETCH(bool, cancelled);
    // Balance 100 at the end of 10 March: the opening box, movements up to the day, none after it.
    file().insertMain({{"TheDate", "2024-03-01"}, {"Cash", 1}, {"Comming", 80}, {"LastCase", "LastBox"}});
    file().insertMain(cashRow("2024-03-05", 50, 0));
    file().insertMain(cashRow("2024-03-10", 0, 30));
    // Neither of these two rows may count: 1000 comes the day after the checked date and 700 has
    // Cash 0. With 80 + 50 − 30 the balance is the 100 the prompt shows.
    file().insertMain(cashRow("2024-03-11", 1000, 0));
    file().insertMain({{"TheDate", "2024-03-09"}, {"Cash", 0}, {"Comming", 700}, {"Name", "credit"}});
    DB = file().take();
    // An answer is queued only where a question is expected; shown() must then hold exactly that
    // one prompt.
    if (answer)
        platform::DialogQueue::queueAnswer(answer);

    QCOMPARE(CheckCashBoxBalance(QDate(2024, 3, 10), out, in), cancelled);

    const QList<Shown> shown = platform::DialogQueue::shown();
    QCOMPARE(shown.size(), answer ? 1 : 0);
    if (answer) {
        QCOMPARE(shown.at(0).prompt, cashQuestion("100"));
        QCOMPARE(shown.at(0).title, CashQuestionTitle);
        // The style is compared as the whole number the routine passes.
        QCOMPARE(shown.at(0).style, 1572916);
    }
}

void TestFieldRoutines::checkCashBoxBalanceWithoutBalance()
{
    // A sum that cannot be read counts as 0, and the text shows the plain number.
    file().insertMain(
        {{"TheDate", "2024-03-01"}, {"Cash", 1}, {"Comming", QVariant()}, {"Export", QVariant()}});
    // Both sums of the only cash row are null, so the balance is 0 and any payment out asks.
    DB = file().take();
    platform::DialogQueue::queueAnswer(platform::vbYes);
    // The prompt shows "0", not a decimal form.
    QCOMPARE(CheckCashBoxBalance(QDate(2024, 3, 10), 0.5, 0), false);
    QCOMPARE(platform::DialogQueue::shown().at(0).prompt, cashQuestion("0"));

    // Added through the open DB, the one the routine reads; the balance becomes 12.25 and paying
    // 20 out of it asks, and No cancels.
    testsupport::insertRow(*DB, "Main", cashRow("2024-03-02", 12.25, 0));
    platform::DialogQueue::queueAnswer(platform::vbNo);
    QCOMPARE(CheckCashBoxBalance(QDate(2024, 3, 10), 20, 0), true);
    // shown() keeps every prompt of the case, so the second question is at index 1.
    QCOMPARE(platform::DialogQueue::shown().at(1).prompt, cashQuestion("12.25"));
}

// 1 in and 0.9 out leave 0.09999999999999998 in a sum of doubles: the box holds 0.1, as the message
// would say, and paying 0.1 out of it asks nothing.
void TestFieldRoutines::checkCashBoxBalanceAtTheCent()
{
    file().insertMain(cashRow("2024-03-01", 1, 0));
    file().insertMain(cashRow("2024-03-02", 0, 0.9));
    DB = file().take();
    QCOMPARE(CheckCashBoxBalance(QDate(2024, 3, 10), 0.1, 0), false);
    QVERIFY(platform::DialogQueue::shown().isEmpty());
    platform::DialogQueue::queueAnswer(platform::vbNo);
    // 0.11 is above the box's 0.1, so the question comes, with the balance written as 0.1.
    QCOMPARE(CheckCashBoxBalance(QDate(2024, 3, 10), 0.11, 0), true);
    QCOMPARE(platform::DialogQueue::shown().at(0).prompt, cashQuestion("0.1"));
}

void TestFieldRoutines::missingData()
{
    QWidget form;
    auto* name = new QLineEdit("زبون", &form);
    auto* amount = new QLineEdit(&form);
    auto* kind = new QLineEdit(&form);
    form.show();
    // Waiting for the window to be active lets setFocus and focusWidget reflect real focus.
    QVERIFY(QTest::qWaitForWindowActive(&form));

    amount->setText("5");
    // Only the first 2 controls are looked at, so the empty third one is not reported.
    QCOMPARE(MissingData(2, {name, amount, kind}), false); // the class box is not checked
    QVERIFY(platform::DialogQueue::shown().isEmpty());

    amount->setText(" "); // a blank counts as filled
    QCOMPARE(MissingData(2, {name, amount, kind}), false);

    amount->clear();
    kind->setFocus();
    // The amount box is empty: the result is true, focus leaves the kind box for the first empty
    // control, and exactly one prompt is recorded.
    QCOMPARE(MissingData(2, {name, amount, kind}), true);
    QCOMPARE(QApplication::focusWidget(), amount);
    const QList<Shown> shown = platform::DialogQueue::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).prompt, QString("الرجاء إدخال البيانات الناقصة"));
    QCOMPARE(shown.at(0).title, QString("نقص بيانات"));
    QCOMPARE(shown.at(0).style, 1572912);

    // A control without a text ends the check: nothing counts as missing.
    auto* label = new QLabel(&form);
    QCOMPARE(MissingData(2, {label, amount}), false);
}

void TestFieldRoutines::missingDataStopsEvenWhenTheFocusCannotMove()
{
    QWidget form;
    auto* hidden = new QLineEdit(&form);
    auto* disabled = new QLineEdit(&form);
    disabled->setEnabled(false);
    hidden->hide();
    form.show();
    // An empty control that cannot take focus, hidden or disabled, is still reported as missing.
    QCOMPARE(MissingData(1, {hidden}), true);
    QCOMPARE(MissingData(1, {disabled}), true);
}

void TestFieldRoutines::controlTextRunsChangeHandlersAtOnce()
{
    QWidget form;
    auto* edit = new QLineEdit(&form);
    auto* combo = new QComboBox(&form);
    combo->setEditable(true);
    auto* list = new QComboBox(&form);
    list->addItems({"دفعة", "صنف"});
    auto* bound = new platform::BoundCombo(&form);
    auto* notes = new QPlainTextEdit(&form);

    // Each spy counts one kind of change notification, to prove setControlText raises it once and
    // at once, not later.
    QSignalSpy editChanged(edit, &QLineEdit::textChanged);
    QSignalSpy comboChanged(combo, &QComboBox::currentTextChanged);
    QSignalSpy boundChanged(bound, &platform::BoundCombo::Change);
    setControlText(edit, "1");
    setControlText(combo, "2");
    // The list is not editable, so the text picks one of its own entries.
    setControlText(list, "صنف");
    setControlText(bound, "أحمد");
    setControlText(notes, "ملاحظة");
    QCOMPARE(editChanged.size(), 1);
    QCOMPARE(comboChanged.size(), 1);
    QCOMPARE(boundChanged.size(), 1);
    QCOMPARE(controlText(edit), QString("1"));
    QCOMPARE(controlText(combo), QString("2"));
    QCOMPARE(controlText(list), QString("صنف"));
    QCOMPARE(controlText(bound), QString("أحمد"));
    QCOMPARE(controlText(notes), QString("ملاحظة"));

    // A fixed list takes only its own entries.
    QVERIFY_THROWS_EXCEPTION(platform::RuntimeError, setControlText(list, "مصروف"));
    // A QLabel has no text the routine reads, so controlText throws.
    QVERIFY_THROWS_EXCEPTION(platform::RuntimeError, controlText(new QLabel(&form)));
}

void TestFieldRoutines::clearTextsStopsAtTheFirstError()
{
    QWidget form;
    auto* first = new QLineEdit("1", &form);
    auto* combo = new QComboBox(&form);
    combo->setEditable(true);
    combo->setEditText("2");
    auto* label = new QLabel("3", &form);
    auto* after = new QLineEdit("4", &form);
    // The edit and the editable combo are emptied in order; the label cannot be cleared, the loop
    // stops there and the edit after it keeps its text. No exception leaves ClearTexts, or the
    // case would fail here.
    ClearTexts({first, combo, label, after});
    QCOMPARE(first->text(), QString());
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(label->text(), QString("3"));
    QCOMPARE(after->text(), QString("4"));
}

void TestFieldRoutines::selectText()
{
    QWidget form;
    auto* edit = new QLineEdit("12345", &form);
    auto* combo = new QComboBox(&form);
    combo->setEditable(true);
    combo->setEditText("أحمد علي");
    edit->setCursorPosition(2);
    // The cursor sits at 2, yet SelectText selects the whole text.
    SelectText(edit);
    SelectText(combo);
    SelectText(new QLabel(&form)); // nothing to select: passes quietly
    QCOMPARE(edit->selectedText(), QString("12345"));
    // An editable combo's selection lives in its line edit.
    QCOMPARE(combo->lineEdit()->selectedText(), QString("أحمد علي"));
}

void TestFieldRoutines::setEnabledColours()
{
    QWidget form;
    auto* edit = new QLineEdit(&form);
    auto* combo = new QComboBox(&form);
    auto* check = new QCheckBox(&form);
    // Saved to prove SetEnabled leaves a check box's colours untouched.
    const QPalette checkPalette = check->palette();
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);

    SetEnabled(false, {edit, check, combo});
    QVERIFY(!edit->isEnabled() && !check->isEnabled() && !combo->isEnabled());
    // Disabled edits and combos take the application's Button colour as their disabled Base;
    // re-enabled, their active Base is white.
    QCOMPARE(edit->palette().color(QPalette::Disabled, QPalette::Base), buttonFace);
    QCOMPARE(combo->palette().color(QPalette::Disabled, QPalette::Base), buttonFace);
    QCOMPARE(check->palette(), checkPalette);

    SetEnabled(true, {edit, check, combo});
    QVERIFY(edit->isEnabled() && check->isEnabled() && combo->isEnabled());
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
    QCOMPARE(combo->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
    QCOMPARE(check->palette(), checkPalette);
}

void TestFieldRoutines::setVisibleAndListIndex()
{
    QWidget form;
    auto* a = new QComboBox(&form);
    a->addItems({"x", "y", "z"});
    auto* shortList = new QComboBox(&form);
    shortList->addItems({"x"});
    auto* b = new QComboBox(&form);
    b->addItems({"x", "y", "z"});
    // Shown so that isVisible reflects what SetVisible does.
    form.show();

    SetListIndex(2, {a, shortList, b}); // the short list refuses; the next still takes it
    QCOMPARE(a->currentIndex(), 2);
    // Index 2 is out of range for a one-item list; it keeps index 0 and SetListIndex goes on to
    // the next control.
    QCOMPARE(shortList->currentIndex(), 0);
    QCOMPARE(b->currentIndex(), 2);
    // -1 leaves the list with no current entry.
    SetListIndex(-1, {a});
    QCOMPARE(a->currentIndex(), -1);

    SetVisible(false, {a, b});
    QVERIFY(!a->isVisible() && !b->isVisible() && shortList->isVisible());
    SetVisible(true, {a});
    QVERIFY(a->isVisible());
}

void TestFieldRoutines::recordExists()
{
    // The quote in this name checks that values fill the ? marks as data rather than as SQL text.
    file().insertMain({{"Name", "O'Brien"}, {"Sundries", 1}});
    file().insertMain({{"Name", "سعيد"}, {"Sundries", 0}});
    DB = file().take();
    const QString condition = "Name=? And Sundries=True";
    QCOMPARE(RecordExists("Main", condition, {"O'Brien"}), true);
    // The name exists but Sundries is 0, so the condition fails.
    QCOMPARE(RecordExists("Main", condition, {"سعيد"}), false);
    // Quotes and Or 1=1 in the value match no name and widen nothing.
    QCOMPARE(RecordExists("Main", condition, {"' Or 1=1 Or Name='"}), false);
    // A missing table answers false instead of throwing.
    QCOMPARE(RecordExists("NoSuchTable", condition, {"O'Brien"}), false);
    // A condition that carries a second statement answers no, and the statement never runs.
    QCOMPARE(RecordExists("Main", "1=1; DELETE FROM Main", {}), false);
    // Still two rows: the DELETE after the semicolon never ran.
    QCOMPARE(DB->openRecordset("SELECT count(*) FROM Main").Fields(0).number(), 2.0);
}

void TestFieldRoutines::distinctListIsTheGroupedList_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QStringList>("expected");
    const QString alef = QStringLiteral("أحمد"), plainAlef = QStringLiteral("احمد");
    const QString beh = QStringLiteral("بكر"), teh = QStringLiteral("تامر");
    const QString power = QStringLiteral("كهرباء"), quote = QStringLiteral("O'Brien");
    // Every non-empty name once, in the arabic collation order: the repeated name appears once,
    // and the two names that differ only in their first letter stay two entries.
    QTest::newRow("every name") << "Name" << QString()
                                << QStringList{alef, plainAlef, beh, teh, power, quote};
    // Only the cash expense row is left out by this condition.
    QTest::newRow("payees") << "Name"
                            << "Type<>'مصروف' Or Cash=False" << QStringList{alef, plainAlef, beh, teh, quote};
    // Three rows have cash set, but the one with an empty name is dropped.
    QTest::newRow("cash statements") << "Name"
                                     << "cash=True" << QStringList{beh, power};
    // BillNum 3 and 4 of type 1 match; the bill 4 of type 0 does not.
    QTest::newRow("sale receipts") << "Name"
                                   << "BillNum <> 0 And BillType=True" << QStringList{alef, teh};
    // No row is both sundries and cash, so the list is empty.
    QTest::newRow("none meets it") << "Name"
                                   << "Sundries=True And Cash=True" << QStringList{};
    // Each class once, without the empty and the missing class.
    QTest::newRow("classes") << "Class" << QString()
                             << QStringList{QStringLiteral("رز"), QStringLiteral("سكر"),
                                            QStringLiteral("شاي")};
}

// The same values in the same order as the grouping the list stands for, with the empty and the
// missing values, alike-looking names and texts holding a quote among the rows.
void TestFieldRoutines::distinctListIsTheGroupedList()
{
    QFETCH(QString, field);
    QFETCH(QString, condition);
    QFETCH(QStringList, expected);
    const QList<QVariantMap> rows = {
        {{"Name", "تامر"}, {"Class", "شاي"}, {"BillNum", 3}, {"BillType", 1}},
        {{"Name", "بكر"}, {"Cash", 1}, {"Type", "دفعة"}, {"Class", ""}},
        {{"Name", "كهرباء"}, {"Cash", 1}, {"Type", "مصروف"}},
        {{"Name", "أحمد"}, {"Class", "سكر"}, {"BillNum", 4}, {"BillType", 1}},
        {{"Name", "احمد"}, {"Class", "رز"}, {"BillNum", 4}, {"BillType", 0}},
        {{"Name", "تامر"}, {"Class", "سكر"}},
        {{"Name", "O'Brien"}, {"Sundries", 1}},
        {{"Name", ""}, {"Class", "شاي"}, {"Cash", 1}, {"Type", "صنف"}},
        {{"Class", "شاي"}, {"LastCase", "LastGoods"}},
    };
    for (const QVariantMap& row : rows)
        file().insertMain(row);
    platform::Database& db = file().db();

    // The condition goes inside parentheses after the non-empty test, so an Or in it cannot escape
    // the And.
    const QString also = condition.isEmpty() ? QString() : QStringLiteral(" And (%1)").arg(condition);
    // The reference query: <> '' drops empty values and also nulls, since a comparison with NULL
    // is never true; grouping is case-blind and ordering uses the arabic collation.
    const QStringList grouped = column(
        db, QStringLiteral(
                "Select %1 From Main Where %1 <> ''%2 Group By %1 COLLATE NOCASE Order By %1 COLLATE arabic")
                .arg(field, also));
    // The expected lists are first checked against the plain grouping, then DistinctListSql must
    // return the same values in the same order.
    QCOMPARE(grouped, expected);
    QCOMPARE(column(db, DistinctListSql(field, condition)), expected);
}

// One seek per value in the index led by the field, never a pass over every row.
void TestFieldRoutines::distinctListSeeksInTheIndex()
{
    struct List {
        const char* field;
        const char* condition;
        const char* index;
    };
    for (const List& list :
         {List{"Name", "Type<>'مصروف' Or Cash=False", "MainName"}, List{"Class", "", "MainClass"}}) {
        // Column 3 of each EXPLAIN QUERY PLAN row is its detail text.
        const QStringList steps =
            column(file().db(),
                   QStringLiteral("EXPLAIN QUERY PLAN ") +
                       DistinctListSql(QLatin1String(list.field), QString::fromUtf8(list.condition)),
                   3);
        const QString seek = QStringLiteral("SEARCH TABLE Main USING COVERING INDEX %1 (%2>?)")
                                 .arg(QLatin1String(list.index), QLatin1String(list.field));
        // The plan must seek in the field's covering index in exactly two steps and never scan
        // Main.
        QVERIFY2(steps.count(seek) == 2, qPrintable(steps.join(" / ")));
        QVERIFY2(!steps.join(" / ").contains("SCAN TABLE Main"), qPrintable(steps.join(" / ")));
    }

    // The plan reads alike for a seek and for a walk to the end of the index: the steps the engine
    // takes tell them apart. Three names of 1,000 rows each cost a few steps per name.
    platform::Database& db = file().db();
    // 3000 rows whose names cycle through 'name 0', 'name 1' and 'name 2', 1000 each, all with
    // Cash 0.
    db.executeScript(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       "3000) INSERT INTO Main (Name, Cash) SELECT 'name ' || (i % 3), 0 FROM n;"));
    // Prepared straight on the raw sqlite handle after translateSql, so the step counter of this
    // one statement can be read.
    const QByteArray sql = platform::translateSql(DistinctListSql(QStringLiteral("Name"))).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db.handle(), sql.constData(), int(sql.size()), &stmt, nullptr), SQLITE_OK);
    int names = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        ++names;
    // SQLITE_STMTSTATUS_VM_STEP counts the virtual-machine steps the statement ran; walking 3000
    // index entries would take far more than the 500 allowed below.
    const int steps = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 0);
    sqlite3_finalize(stmt);
    QCOMPARE(names, 3);
    QVERIFY2(steps < 500, qPrintable(QString::number(steps)));
}

void TestFieldRoutines::blankEntriesAreTheGroupedOnes_data()
{
    QTest::addColumn<QList<QVariantMap>>("blankRows");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("classes");
    // Stands for a NULL value in the listed results, so a null and an empty string are told apart.
    const QString none = QStringLiteral("<Null>");
    const QString ahmad = QStringLiteral("أحمد"), bakr = QStringLiteral("بكر");
    const QString rice = QStringLiteral("رز"), tea = QStringLiteral("شاي");
    // An opening stock row has no name, an opening cash-box row no class.
    const QVariantMap stock{{"Class", tea}, {"LastCase", "LastGoods"}};
    const QVariantMap box{{"Name", "مدور من الصندوق"}, {"Cash", 1}, {"LastCase", "LastBox"}};
    QTest::newRow("no blank") << QList<QVariantMap>{} << QStringList{ahmad, bakr} << QStringList{rice, tea};
    // The stock row has no name and the box row no class; each null appears once, before every
    // name or class.
    QTest::newRow("missing") << QList<QVariantMap>{stock, box} << QStringList{none, ahmad, bakr}
                             << QStringList{none, rice, tea};
    // An empty string sorts before the names and classes.
    QTest::newRow("empty") << QList<QVariantMap>{{{"Name", ""}, {"Class", ""}}}
                           << QStringList{"", ahmad, bakr} << QStringList{"", rice, tea};
    // Null first, then the empty string, then the values.
    QTest::newRow("both") << QList<QVariantMap>{stock, box, {{"Name", ""}, {"Class", ""}}}
                          << QStringList{none, "", ahmad, bakr} << QStringList{none, "", rice, tea};
    // An expense's empty statement is not a party's name.
    QTest::newRow("outside the condition")
        << QList<QVariantMap>{{{"Name", ""}, {"Cash", 1}, {"Type", "مصروف"}, {"Class", rice}}}
        << QStringList{ahmad, bakr} << QStringList{rice, tea};
}

// The opening balances' lists: every value of the field that the rows meeting the condition hold,
// the missing and the empty one included, as grouping Main lists them, in the same order.
void TestFieldRoutines::blankEntriesAreTheGroupedOnes()
{
    QFETCH(QList<QVariantMap>, blankRows);
    QFETCH(QStringList, names);
    QFETCH(QStringList, classes);
    // Base rows: a non-cash party, a cash payment, and a cash expense whose name the payees
    // condition leaves out while its class still counts among the classes.
    QList<QVariantMap> rows = {
        {{"Name", "بكر"}, {"Class", "شاي"}, {"Cash", 0}},
        {{"Name", "أحمد"}, {"Cash", 1}, {"Type", "دفعة"}, {"Class", "رز"}},
        {{"Name", "كهرباء"}, {"Cash", 1}, {"Type", "مصروف"}, {"Class", "رز"}},
    };
    rows += blankRows;
    for (const QVariantMap& row : rows)
        file().insertMain(row);
    platform::Database& db = file().db();
    // Like column(), but a null field becomes "<Null>".
    const auto listed = [&db](const QString& sql) {
        QStringList values;
        for (platform::Recordset rs = db.openRecordset(sql); !rs.isEOF(); rs.MoveNext())
            values << (rs.Fields(0).isNull() ? QStringLiteral("<Null>") : rs.Fields(0).text());
        return values;
    };
    const QString payees = QStringLiteral("Cash=false OR Type='دفعة'");
    // The reference grouping of payees' names, with null and empty names kept.
    QCOMPARE(
        listed(QStringLiteral("Select Name From main Where %1 Group By Name COLLATE NOCASE Order By Name "
                              "COLLATE arabic")
                   .arg(payees)),
        names);
    // NameListSql with blank entries listed must give the same values in the same order.
    QCOMPARE(listed(NameListSql(payees, BlankEntries::Listed)), names);
    // Classes are grouped over all of Main, with no condition.
    QCOMPARE(listed(QStringLiteral("Select Class From Main Group By Class COLLATE NOCASE Order By Class "
                                   "COLLATE arabic")),
             classes);
    QCOMPARE(listed(ClassListSql(BlankEntries::Listed)), classes);
}

// Whether a blank entry is due is one seek in the name or class index, never a pass over Main.
void TestFieldRoutines::blankEntriesSeekInTheIndexes()
{
    for (const auto& [sql, index] :
         {std::pair{NameListSql(QStringLiteral("Cash=false OR Type='دفعة'"), BlankEntries::Listed),
                    QStringLiteral("MainName")},
          std::pair{ClassListSql(BlankEntries::Listed), QStringLiteral("MainClass")}}) {
        const QStringList steps = column(file().db(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql, 3);
        // Matched as a prefix through filter, since the detail text goes on after the index name;
        // exactly two such steps are expected.
        const QString seek = QStringLiteral("SEARCH TABLE Main USING COVERING INDEX %1").arg(index);
        QVERIFY2(steps.filter(seek).size() == 2, qPrintable(steps.join(" / ")));
        QVERIFY2(!steps.join(" / ").contains("SCAN TABLE Main"), qPrintable(steps.join(" / ")));
    }
}

void TestFieldRoutines::withoutDataFile()
{
    // With no database the routines answer with defaults: no bill number, no record, and a cash
    // balance of 0.
    DB.reset();
    QCOMPARE(NextBillNum(), 0.0);
    QCOMPARE(RecordExists("Main", "Name=?", {"x"}), false);
    platform::DialogQueue::queueAnswer(platform::vbNo);
    // Paying 1 from a balance of 0 asks, and No cancels; paying 0 asks nothing.
    QCOMPARE(CheckCashBoxBalance(QDate(2024, 1, 1), 1, 0), true);
    QCOMPARE(platform::DialogQueue::shown().at(0).prompt, cashQuestion("0"));
    QCOMPARE(CheckCashBoxBalance(QDate(2024, 1, 1), 0, 0), false);
}

SURBELAN_TEST_MAIN(TestFieldRoutines)
#include "TestFieldRoutines.moc"
