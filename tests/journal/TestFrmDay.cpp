// The daily journal as a window: its listings and balance rows, its pages, keys, printing and close.
#include "DayFixture.h"
#include "TestMain.h"

#include "DateFormat.h"
#include "KeyPreview.h"
#include "PrintGraid.h"
#include "RecordingPrinter.h"
#include "frmZMDI.h"

#include <QAction>

using namespace daytest;
using journal::frmDay;

namespace
{

// Label of the first balance row of the cash listing, and the name and notes of the opening
// cash-box row built below.
const QString Carried = QStringLiteral("مدور من الصندوق");
// Label of the last balance row of the cash listing.
const QString Current = QStringLiteral("الرصيد الحالي للصندوق");

// Builds an opening cash-box row: Cash 1 puts it on the cash side, LastCase LastBox marks it as an
// opening entry, and the amount goes in through Comming; openingRowsCountButAreNotListed shows
// such a row counted in the balances but never listed.
QVariantMap openingBox(const QDate& day, double amount)
{
    return {{"TheDate", stored(day)}, {"Name", Carried},  {"Notes", Carried}, {"Cash", 1},
            {"LastCase", "LastBox"},  {"Comming", amount}};
}

// Builds a cash movement of type Payment on the given day, with money in on Comming and money out
// on Export; cashRow(Day, Ali, 100, 0) raises the box by 100.
QVariantMap cashRow(const QDate& day, const QString& name, double in, double out)
{
    return {{"TheDate", stored(day)}, {"Cash", 1},     {"Type", Payment},
            {"Name", name},           {"Comming", in}, {"Export", out}};
}

// Sends only text, with Key_unknown, so a character with no Qt key code, such as the Arabic letter
// sent below, reaches the box the same way as digits and Latin letters.
void sendKey(QWidget* target, const QString& text)
{
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text, Qt::NoModifier);
}

} // namespace

// Drives one frmDay window per test through DayFixture, checking what it lists, how its pages and
// keys behave, what it prints and how it closes.
class TestFrmDay : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests, so the message boxes the window raises go through the dialog
    // queue and can be read back from shown() instead of waiting for a user.
    void initTestCase() { platform::DialogQueue::enable(); }

    void menuItemOpensTheJournal();
    void opensOnTheCashPageOfToday();
    void emptyDayShowsZeroBalances();
    void openingRowsCountButAreNotListed();
    void balanceRowsFollowWritesFromElsewhere();
    void pagesSetTheDefaultButtonAndFocus();
    void numberBoxesTakeOnlyNumbers();
    void printsAllRowsAndAnUpwardSelection();
    void closeButtonUnloads();
};

void TestFrmDay::menuItemOpensTheJournal()
{
    DayFixture day;
    // The fixture's database becomes core::DB before the windows are registered, since the journal
    // lists from it as soon as it loads.
    core::DB = day.file.take();
    journal::registerWindows();
    core::frmZMDI main;
    main.show();
    // Triggering mnuDay must leave a loaded frmDay instance that is already visible.
    main.findChild<QAction*>("mnuDay")->trigger();
    QWidget* journal = core::instance(QStringLiteral("frmDay")).loaded();
    QVERIFY(qobject_cast<frmDay*>(journal));
    QVERIFY(journal->isVisible());
}

void TestFrmDay::opensOnTheCashPageOfToday()
{
    DayFixture day;
    core::DB = day.file.take();
    journal::registerWindows();
    auto* w = core::windowOf<frmDay>(QStringLiteral("frmDay"));
    QCOMPARE(w->windowTitle(), QStringLiteral("دفتر اليومية"));
    // A fresh window shows today's date, not the fixture's Day, and starts on the cash page with
    // cmdSaveCash as its default button.
    QCOMPARE(w->dtpDay->Value(), QDate::currentDate());
    QCOMPARE(w->SSTab1->currentIndex(), int(frmDay::CashTab));
    QCOMPARE(w->SSTab1->tabText(0), QStringLiteral("ديـــــــــــــــــن"));
    QCOMPARE(w->SSTab1->tabText(1), QStringLiteral("نقــــــــــــــــــد"));
    QCOMPARE(w->keyPreview->defaultButton(), w->cmdSaveCash);
    // Listed at load: the cash layout with its two balance rows.
    QCOMPARE(w->msfView->Cols(), 13);
    // The caption row plus the two balance rows make 3 even with nothing stored; column 12, the
    // last, is given no width.
    QCOMPARE(w->msfView->Rows(), 3);
    QCOMPARE(w->msfView->ColWidth(12), 0);
    QVERIFY(w->findChild<platform::BoundCombo*>("dbcName(0)")->Text().isEmpty());
}

void TestFrmDay::emptyDayShowsZeroBalances()
{
    DayFixture day;
    day.open();
    // Both balance rows show the journal's day in this short form, unlike the long form of the
    // print title.
    const QString listedDay = platform::formatDate(Day, QStringLiteral("ddd dd / mm / yyyy"));
    QCOMPARE(day.grid()->Rows(), 3);
    QCOMPARE(day.gridRow(1), (QStringList{"", "", listedDay, "", "", "", "", Carried, "", "", "0", ""}));
    QCOMPARE(day.gridRow(2), (QStringList{"", "", listedDay, "", "", "", "", Current, "", "", "0", ""}));

    // The credit page of an empty day lists nothing under its captions.
    day.chooseTab(frmDay::CreditTab);
    // The credit page has no balance rows: one caption row over 12 columns, with the customer
    // caption in column 8.
    QCOMPARE(day.grid()->Rows(), 1);
    QCOMPARE(day.grid()->Cols(), 12);
    QCOMPARE(day.grid()->TextMatrix(0, 8), QStringLiteral("اسم العميل"));
}

void TestFrmDay::openingRowsCountButAreNotListed()
{
    DayFixture day;
    // An opening box of 400, opening stock of 20 Tea pieces and an opening debt of 300 on bill 6,
    // all on the journal's day, plus one cash payment of 150 out.
    day.insert(openingBox(Day, 400));
    day.insert({{"TheDate", stored(Day)},
                {"Class", Tea},
                {"Count", 20},
                {"Price", 5},
                {"LastCase", "LastGoods"},
                {"Notes", QStringLiteral("مخزون سابق")}});
    const qint64 debt = day.insert({{"TheDate", stored(Day)},
                                    {"Name", Ali},
                                    {"Export", 300},
                                    {"BillNum", 6},
                                    {"LastCase", "LastDebt"},
                                    {"Notes", QStringLiteral("رصيد سابق")}});
    day.insert(cashRow(Day, QStringLiteral("سعيد"), 0, 150));
    day.open();

    // The opening cash box counts in the current balance of its day, and is carried to later days.
    QCOMPARE(day.grid()->Rows(), 4);
    // Four rows are caption, carried balance, the payment and current balance; the carried balance
    // is 0 because the 400 is dated this day, and the current balance is 400 - 150 = 250.
    QCOMPARE(day.grid()->TextMatrix(1, 11), QStringLiteral("0"));
    QCOMPARE(day.grid()->TextMatrix(2, 8), QStringLiteral("سعيد"));
    QCOMPARE(day.grid()->TextMatrix(3, 11), QStringLiteral("250"));
    // On the next day the 250 moves into the carried balance.
    day.chooseDay(Day.addDays(1));
    QCOMPARE(day.grid()->TextMatrix(1, 11), QStringLiteral("250"));

    // Opening stock is never listed; an opening debt is, with its receipt and amount.
    day.chooseDay(Day);
    day.chooseTab(frmDay::CreditTab);
    // Only the caption and the opening debt: column 11 holds the row's ID, column 7 the bill
    // number and column 9 the 300 paid out.
    QCOMPARE(day.grid()->Rows(), 2);
    QCOMPARE(day.grid()->TextMatrix(1, 11), QString::number(debt));
    QCOMPARE(day.grid()->TextMatrix(1, 7), QStringLiteral("6"));
    QCOMPARE(day.grid()->TextMatrix(1, 9), QStringLiteral("300"));
    // The customer list never offers the cash box's own statement.
    QCOMPARE(day.combo("dbcName(1)")->items(), (QStringList{QStringLiteral("سعيد"), Ali}));
}

void TestFrmDay::balanceRowsFollowWritesFromElsewhere()
{
    DayFixture day;
    day.insert(cashRow(Day.addDays(-2), Ali, 100, 0));
    day.open();
    // A cash row two days back is carried rather than listed: 100 in gives a carried balance of
    // 100.
    QCOMPARE(day.grid()->TextMatrix(1, 11), QStringLiteral("100"));

    // Another window writes an earlier day's row: the next listing shows it in both balance rows.
    day.insert(cashRow(Day.addDays(-1), Ali, 0, 40));
    // Switching pages relists the cash page, which now reads the new row: 100 - 40 = 60 in both
    // rows, as the day itself has no movement, and CarriedBoxBalance holds the same 60.
    day.chooseTab(frmDay::CreditTab);
    day.chooseTab(frmDay::CashTab);
    QCOMPARE(day.grid()->TextMatrix(1, 11), QStringLiteral("60"));
    QCOMPARE(day.grid()->TextMatrix(2, 11), QStringLiteral("60"));
    QCOMPARE(day.w->CarriedBoxBalance, 60.0);

    // Balances keep every digit and their sign.
    day.insert(cashRow(Day.addDays(-1), Ali, 0, 12345678.25));
    // ViewData relists without a page switch; 60 - 12345678.25 = -12345618.25.
    day.w->ViewData();
    QCOMPARE(day.grid()->TextMatrix(1, 11), QStringLiteral("-12345618.25"));
}

void TestFrmDay::pagesSetTheDefaultButtonAndFocus()
{
    DayFixture day;
    day.open();
    day.chooseTab(frmDay::CreditTab);
    // The credit page makes cmdSave the default and puts focus on its customer combo.
    QCOMPARE(day.w->keyPreview->defaultButton(), day.w->cmdSave);
    QCOMPARE(day.w->focusWidget(), day.combo("dbcName(1)"));

    // Enter in a box of the page runs its save, which here finds the fields missing.
    QLineEdit* notes = day.box("txtNotes(1)");
    notes->setFocus();
    // Return goes to the page's default button cmdSave, whose check shows exactly one message
    // about missing data.
    QTest::keyClick(notes, Qt::Key_Return);
    QCOMPARE(day.shown().size(), 1);
    QCOMPARE(day.shown().at(0).prompt, QStringLiteral("الرجاء إدخال البيانات الناقصة"));

    day.chooseTab(frmDay::CashTab);
    // Going back restores cmdSaveCash and focus on dbcName(0).
    QCOMPARE(day.w->keyPreview->defaultButton(), day.w->cmdSaveCash);
    QCOMPARE(day.w->focusWidget(), day.combo("dbcName(0)"));
}

void TestFrmDay::numberBoxesTakeOnlyNumbers()
{
    DayFixture day;
    day.open();
    day.chooseTab(frmDay::CreditTab);
    // Each of these boxes drops the letters and turns the minus key into the decimal point, so the
    // keys 1, a, a letter, minus, 5 leave 1.5.
    for (const char* name : {"txtComming(1)", "txtBillNum(1)", "txtCount(1)", "txtPrice(1)"}) {
        QLineEdit* box = day.box(name);
        box->setFocus();
        for (const QString& key : QStringList{"1", "a", QStringLiteral("ز"), "-", "5"})
            sendKey(box, key);
        QCOMPARE(box->text(), QStringLiteral("1.5"));
    }
    // The other boxes take every key.
    QLineEdit* notes = day.box("txtNotes(1)");
    notes->setFocus();
    for (const QString& key : QStringList{"a", "-", QStringLiteral("ز")})
        sendKey(notes, key);
    // Notes keep letters and the minus sign as typed.
    QCOMPARE(notes->text(), QStringLiteral("a-ز"));
}

void TestFrmDay::printsAllRowsAndAnUpwardSelection()
{
    DayFixture day;
    day.insert(cashRow(Day, Ali, 100, 0));
    // One movement of 100 in and one of 30 out, so the cash listing has five rows: caption,
    // carried balance, the two movements and current balance.
    day.insert(cashRow(Day, QStringLiteral("سعيد"), 0, 30));
    day.open();
    platform::RecordingPrinter printer;
    // From here print output goes to the recording printer, whose pages can be searched for the
    // printed texts.
    core::setPrinter(&printer);

    day.click(day.w->cmdPrint);
    QVERIFY(!printer.pages().isEmpty());
    const QStringList texts = printer.pages().first().texts();
    // The title joins a prefix, the day's long date and the cash page's caption; core::PrintTitle
    // must hold it and the first page must print it.
    const QString title = QStringLiteral("يومية ") +
                          platform::formatDate(Day, QStringLiteral("dddd dd / MM (MMMM) / yyyy م")) +
                          QStringLiteral(" ـ ") + QStringLiteral("نقــــــــــــــــــد");
    QCOMPARE(core::PrintTitle, title);
    QVERIFY(texts.contains(title));
    QVERIFY(texts.contains(Carried));
    QVERIFY(texts.contains(Current));

    // A selection made from the lower row up prints too, without a title.
    printer.clear();
    // Current row 3 with selection end 2 selects both movement rows from the bottom up; the
    // printout holds the payment's name but not the carried balance row above them.
    day.grid()->setRow(3);
    day.grid()->setRowSel(2);
    day.click(day.w->cmdPrintSel);
    // The global printer is cleared before the local recording printer goes out of scope.
    core::setPrinter(nullptr);
    // Printing a selection leaves PrintTitle empty.
    QCOMPARE(core::PrintTitle, QString());
    QVERIFY(!printer.pages().isEmpty());
    const QStringList selected = printer.pages().first().texts();
    QVERIFY(selected.contains(QStringLiteral("سعيد")));
    QVERIFY(!selected.contains(Carried));
}

void TestFrmDay::closeButtonUnloads()
{
    DayFixture day;
    day.open();
    day.click(day.control<QPushButton>("cmdExi(1)"));
    // QTRY_VERIFY polls while processing events, so the unload may complete after the click
    // returns.
    QTRY_VERIFY(core::instance(QStringLiteral("frmDay")).loaded() == nullptr);
}

SURBELAN_TEST_MAIN(TestFrmDay)
#include "TestFrmDay.moc"
