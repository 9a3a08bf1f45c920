// The four ledgers as windows: the all-parties view and one party's statement over a period, the
// books kept apart, the zero-balance box, printing, and the menu that opens them.
#include "LedgerFixture.h"
#include "TestMain.h"

#include "CoreWindows.h"
#include "DateFormat.h"
#include "ProgramFolder.h"
#include "Shutdown.h"
#include "frmZMDI.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace ledgertest;
using reports::LedgerWindow;

namespace
{

// Opening is the earliest date written and Feb6 the latest, so the whole-file period the debtors
// ledger opens on runs from Opening to Feb6.
const QDate Opening(2023, 12, 31);
const QDate Jan10(2024, 1, 10), Jan12(2024, 1, 12), Jan15(2024, 1, 15), Jan20(2024, 1, 20),
    Jan25(2024, 1, 25);
const QDate Feb1(2024, 2, 1), Feb5(2024, 2, 5), Feb6(2024, 2, 6);

// Instance names for the four ledger windows, passed to f.ledger and core::instance: customer
// debts and sundries, each with a debtors side and a creditors side.
const QString Debtors = QStringLiteral("DebtorsLedger");
const QString Creditors = QStringLiteral("CreditorsLedger");
const QString SundryDebtors = QStringLiteral("SundryDebtorsLedger");
const QString SundryCreditors = QStringLiteral("SundryCreditorsLedger");
// Captions of the summary rows: Total ends the all-parties grid and heads the statement's totals
// row, and Balance ends the statement.
const QString Total = QStringLiteral("الاجمالي");
const QString Balance = QStringLiteral("الرصيد");

// Statement grids show each date in this format, so expected cells are built through the same
// formatter.
QString listed(const QDate& day)
{
    return platform::formatDate(day, QStringLiteral("ddd dd / mm / yyyy"));
}

// Customer debts: Ali owes 60 (a sale receipt, a purchase receipt with the same number, a payment),
// the shop owes Omar 300 (an opening debt and a purchase receipt), Zaid paid 0.1 + 0.2 for 0.3.
// Cash sales and expenses never count, even under a name. Sundries: Ali owes 70, the shop owes Sami 45.
void writeBooks(LedgerFixture& f)
{
    // Dated before every other row, so the whole-file period starts on Opening; its 200 plus the 4
    // × 25 purchase receipt on Jan15 makes Omar's 300.
    f.insert(openingDebt(Opening, Omar, 200, 0));
    // Two lines of sale receipt 5 on one day, 2 × 50 and 1 × 30, become one statement row charged
    // 130.
    f.insert(receiptLine(Jan10, Ali, 5, true, 2, 50));
    f.insert(receiptLine(Jan10, Ali, 5, true, 1, 30));
    // Ali's sundries row of 70 appears only in the sundries ledgers, which shows that the two
    // books stay apart.
    f.insert(creditLine(Jan12, Ali, 70, 0, 5, true));
    f.insert(receiptLine(Jan15, Omar, 7, false, 4, 25));
    // Zaid is charged 0.3 and later pays 0.1 and 0.2; in binary floating point these do not sum
    // exactly to 0.3, so the views must show a rounded 0.
    f.insert(creditLine(Jan20, Zaid, 0.3, 0, 0));
    // A purchase with the same receipt number 5 as the sale is credited 20, so Ali's balance is
    // 130 − 20 − 50 = 60.
    f.insert(receiptLine(Jan25, Ali, 5, false, 1, 20));
    f.insert(cashPayment(Feb1, Ali, 50, 0));
    // An expense under Ali's name with Cash set; it must not reach his statement.
    f.insert({{"TheDate", stored(Feb1)},
              {"Name", Ali},
              {"Type", QStringLiteral("مصروف")},
              {"Cash", 1},
              {"Export", 40}});
    // A cash item row with a bill number under another name; it must not make that name a party.
    f.insert({{"TheDate", stored(Feb1)},
              {"Name", QStringLiteral("حسن")},
              {"Type", QStringLiteral("صنف")},
              {"Cash", 1},
              {"Comming", 500},
              {"BillNum", 9},
              {"BillType", 1}});
    f.insert(cashPayment(Feb5, Zaid, 0.1, 0));
    f.insert(cashPayment(Feb6, Zaid, 0.2, 0));
    // Sami is credited 45 in the sundries book and is the only sundry-creditors party.
    f.insert(creditLine(Feb6, Sami, 0, 45, 0, true));
}

// The books written, the windows registered and one ledger open.
LedgerWindow* openOnBooks(LedgerFixture& f, const QString& ledger)
{
    // The rows are written before start so that the windows list them when they first open.
    writeBooks(f);
    f.start();
    return f.ledger(ledger);
}

QStringList names(const LedgerWindow* w)
{
    return w->dbcName->items();
}

} // namespace

class TestLedgers : public QObject
{
    Q_OBJECT

private slots:
    // Right-to-left layout matches the Arabic windows, and the dialog queue is enabled before any
    // window opens so that the messages the windows show are recorded in platform::DialogQueue.
    void initTestCase()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        platform::DialogQueue::enable();
    }

    void opensOnAllPartiesOverTheWholeFile();
    void emptyFileOpensOnToday();
    void allPartiesViewOfEachBook_data();
    void allPartiesViewOfEachBook();
    void periodNarrowsTheBalances();
    void undatedRowCountsInTheNamesNotInThePeriod();
    void statementOfOneParty();
    void statementOverANarrowerPeriod();
    void statementOfTheSundriesBook();
    void sameDayLinesInEntryOrder();
    void zeroBoxAddsZeroBalancesToTheNames();
    void nameWithAQuoteIsFound();
    void printsTheViewShown();
    void closingAndReopeningKeepsTheBook();
    void menuOpensTheInstances();
};

void TestLedgers::opensOnAllPartiesOverTheWholeFile()
{
    LedgerFixture f;
    LedgerWindow* w = openOnBooks(f, Debtors);
    QCOMPARE(w->windowTitle(), QStringLiteral("دفتر  الذمم الصادر"));
    QVERIFY(w->OptAll->isChecked());
    QVERIFY(!w->chkShowZeroCustomers->isChecked());
    QCOMPARE(w->dtpStart->Value(), Opening);
    QCOMPARE(w->dtpEnd->Value(), Feb6);
    QCOMPARE(w->lblDebtors->text(), QStringLiteral("إجمالي حسابات المدينين"));
    // The name box starts on Ali because he is the only listed name; Zaid's zero balance keeps him
    // out of the list.
    QCOMPARE(w->dbcName->Text(), Ali);
    QCOMPARE(w->msfView->TextMatrix(0, 1), QStringLiteral("الرصيد"));
    QCOMPARE(w->msfView->TextMatrix(0, 2), QStringLiteral("اسم العميل "));
    QCOMPARE(w->msfView->TextMatrix(0, 3), QStringLiteral("مسلسل"));
    QCOMPARE(w->msfView->ColWidth(0), 1200);
    QCOMPARE(w->msfView->ColWidth(1), 2000);
    QCOMPARE(w->msfView->ColWidth(2), 4500);
    QCOMPARE(w->msfView->ColWidth(3), 1025);

    // A second ledger from the same fixture reads the same books but uses the creditor wording.
    LedgerWindow* c = f.ledger(Creditors);
    QCOMPARE(c->windowTitle(), QStringLiteral("دفتر الذمم الوارد"));
    QCOMPARE(c->optOne->text(), QStringLiteral("كشف حساب دائن"));
    QCOMPARE(c->Label2->text(), QStringLiteral("أسماء الدائنين"));
    QCOMPARE(c->lblDebtors->text(), QStringLiteral("إجمالي حسابات الدائنين"));
}

void TestLedgers::emptyFileOpensOnToday()
{
    LedgerFixture f;
    f.start();
    LedgerWindow* w = f.ledger(Creditors);
    // With no rows there is no earliest or latest date, so both ends fall back to today.
    QCOMPARE(w->dtpStart->Value(), QDate::currentDate());
    QCOMPARE(w->dtpEnd->Value(), QDate::currentDate());
    QVERIFY(w->OptAll->isChecked());
    QCOMPARE(w->lblDebtors->text(), QStringLiteral("إجمالي حسابات الدائنين"));
    // An empty grid still ends with its total row, showing 0.
    QCOMPARE(f.gridRows(w->msfView), (QList<QStringList>{{"0", "", Total}}));
    QVERIFY(w->dbcName->Text().isEmpty());
}

void TestLedgers::allPartiesViewOfEachBook_data()
{
    QTest::addColumn<QString>("ledger");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QStringList>("names");

    // Zaid's balance is 0 free of the noise of 0.1 + 0.2: listed among the debtors, never the creditors.
    QTest::newRow("debtors") << Debtors
                             << QList<QStringList>{{"0", Zaid, "1"}, {"60", Ali, "2"}, {"60", "", Total}}
                             << QStringList{Ali};
    // Omar's 200 opening debt plus the 4 × 25 receipt gives 300.
    QTest::newRow("creditors") << Creditors << QList<QStringList>{{"300", Omar, "1"}, {"300", "", Total}}
                               << QStringList{Omar};
    // Only Ali's Jan12 sundries row of 70 counts here; his customer-debt receipts do not.
    QTest::newRow("sundry debtors") << SundryDebtors
                                    << QList<QStringList>{{"70", Ali, "1"}, {"70", "", Total}}
                                    << QStringList{Ali};
    QTest::newRow("sundry creditors")
        << SundryCreditors << QList<QStringList>{{"45", Sami, "1"}, {"45", "", Total}} << QStringList{Sami};
}

// Each data row uses a fresh fixture, so no books carry over from one row to the next.
void TestLedgers::allPartiesViewOfEachBook()
{
    QFETCH(QString, ledger);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, names);

    LedgerFixture f;
    LedgerWindow* w = openOnBooks(f, ledger);
    QCOMPARE(f.gridRows(w->msfView), rows);
    // The :: prefix selects the file-level names() helper, which the QFETCH local of the same name
    // hides.
    QCOMPARE(::names(w), names);
}

void TestLedgers::periodNarrowsTheBalances()
{
    LedgerFixture f;
    LedgerWindow* w = openOnBooks(f, Debtors);
    // Ending on Jan31 leaves Ali with 130 charged minus 20 credited on Jan25 = 110, and Zaid with
    // an unpaid 0.3 shown as 0.30, for a total of 110.30.
    f.pickDate(w->dtpEnd, QDate(2024, 1, 31));
    // Zaid's payments fall after the period; the purchase receipt of the 25th is inside it.
    QCOMPARE(f.gridRows(w->msfView),
             (QList<QStringList>{{"0.30", Zaid, "1"}, {"110", Ali, "2"}, {"110.30", "", Total}}));

    LedgerWindow* c = f.ledger(Creditors);
    // Starting on Jan1 leaves only the Jan15 receipt, 4 × 25 = 100.
    f.pickDate(c->dtpStart, QDate(2024, 1, 1));
    // Omar's opening debt is dated before the period and is not carried in.
    QCOMPARE(f.gridRows(c->msfView), (QList<QStringList>{{"100", Omar, "1"}, {"100", "", Total}}));
    // Both days of the period count.
    f.pickDate(c->dtpStart, Jan15);
    f.pickDate(c->dtpEnd, Jan15);
    QCOMPARE(f.gridRows(c->msfView), (QList<QStringList>{{"100", Omar, "1"}, {"100", "", Total}}));
    // Jan20 holds only Zaid's debtor row, so the creditors grid is left with just its zero total
    // row.
    f.pickDate(c->dtpStart, Jan20);
    f.pickDate(c->dtpEnd, Jan20);
    QCOMPARE(f.gridRows(c->msfView), (QList<QStringList>{{"0", "", Total}}));
    // The name list ignores the period.
    QCOMPARE(names(c), QStringList{Omar});
}

// A row without a date (another program wrote it): "TheDate Between" leaves it out of every period,
// also one that holds every dated row, while the name list, which has no period, counts it.
void TestLedgers::undatedRowCountsInTheNamesNotInThePeriod()
{
    LedgerFixture f;
    LedgerWindow* w = openOnBooks(f, Debtors);
    // The grid is kept before the undated row goes in: Zaid's zero balance is shown in the grid
    // but keeps him out of the name list.
    const QList<QStringList> allParties = f.gridRows(w->msfView);
    QVERIFY(allParties.contains(QStringList{"0", Zaid, "1"}));
    QVERIFY(!names(w).contains(Zaid));

    // Having no TheDate field makes this row undated.
    f.insert({{"Name", Zaid}, {"Export", 5.0}, {"Cash", 0}});
    // Picking a date lists the grid again, and the new grid must match the earlier one exactly.
    f.pickDate(w->dtpEnd, Feb6);
    QCOMPARE(f.gridRows(w->msfView), allParties);
    // Two clicks leave the box unchecked but rebuild the name list, where the undated 5 makes
    // Zaid's balance nonzero.
    f.click(w->chkShowZeroCustomers);
    f.click(w->chkShowZeroCustomers);
    QVERIFY(names(w).contains(Zaid));
}

void TestLedgers::statementOfOneParty()
{
    LedgerFixture f;
    LedgerWindow* w = openOnBooks(f, Debtors);
    // Picking a name switches the window to the one-party statement.
    f.pickName(w->dbcName, Ali);
    QVERIFY(w->optOne->isChecked());
    QCOMPARE(w->lblDebtors->text(), QStringLiteral("كشف حساب المدين ـ  ") + Ali);
    // One row per receipt and day, one per line without a receipt; the expense does not count.
    QCOMPARE(f.gridRows(w->msfView), (QList<QStringList>{
                                         {listed(Jan10), "5", "130", "0", "1"},
                                         {listed(Jan25), "5", "0", "20", "2"},
                                         {listed(Feb1), "0", "0", "50", "3"},
                                         {"", "", "130", "70", Total},
                                         {"", "", "60", "0", Balance},
                                     }));
    // Both the debtors and the creditors statements use these captions.
    const QStringList captions{QStringLiteral(" التاريخ"), QStringLiteral("رقم الوصل"),
                               QStringLiteral("علــيه"), QStringLiteral("لـــه "), QStringLiteral("مسلسل ")};
    QCOMPARE(f.gridRow(w->msfView, 0), captions);
    QCOMPARE(w->msfView->ColWidth(0), 450);
    QCOMPARE(w->msfView->ColWidth(1), 1800);
    QCOMPARE(w->msfView->ColWidth(2), 1000);
    QCOMPARE(w->msfView->ColWidth(3), 1500);

    // The creditors' statement has the same columns: charged, then credited.
    LedgerWindow* c = f.ledger(Creditors);
    // Omar is credited his 200 opening debt and the 4 × 25 = 100 of receipt 7, so his 300 balance
    // falls on the credited side.
    f.pickName(c->dbcName, Omar);
    QCOMPARE(c->lblDebtors->text(), QStringLiteral("كشف حساب الدائن ـ  ") + Omar);
    QCOMPARE(f.gridRows(c->msfView), (QList<QStringList>{
                                         {listed(Opening), "0", "0", "200", "1"},
                                         {listed(Jan15), "7", "0", "100", "2"},
                                         {"", "", "0", "300", Total},
                                         {"", "", "0", "300", Balance},
                                     }));
    QCOMPARE(f.gridRow(c->msfView, 0), captions);
}

void TestLedgers::statementOverANarrowerPeriod()
{
    LedgerFixture f;
    LedgerWindow* w = openOnBooks(f, Debtors);
    f.pickName(w->dbcName, Ali);
    // From Jan20 to Jan25 only Ali's purchase receipt remains, credited 20, so his balance shows
    // 20 on the credited side.
    f.pickDate(w->dtpStart, Jan20);
    f.pickDate(w->dtpEnd, Jan25);
    QVERIFY(w->optOne->isChecked());
    QCOMPARE(f.gridRows(w->msfView), (QList<QStringList>{
                                         {listed(Jan25), "5", "0", "20", "1"},
                                         {"", "", "0", "20", Total},
                                         {"", "", "0", "20", Balance},
                                     }));
    // Back to every party over the same period.
    f.click(w->OptAll);
    // Ali's one line in it leaves the shop owing him: he is no debtor over these days.
    QCOMPARE(f.gridRows(w->msfView), (QList<QStringList>{{"0.30", Zaid, "1"}, {"0.30", "", Total}}));
    // The label returns to the all-parties caption.
    QCOMPARE(w->lblDebtors->text(), QStringLiteral("إجمالي حسابات المدينين"));
}

void TestLedgers::statementOfTheSundriesBook()
{
    LedgerFixture f;
    // Ali has rows in both books: each ledger shows only its own.
    LedgerWindow* w = openOnBooks(f, SundryDebtors);
    // Only the Jan12 row of 70 appears; Ali's customer-debt receipts are not listed.
    f.pickName(w->dbcName, Ali);
    QCOMPARE(f.gridRows(w->msfView), (QList<QStringList>{
                                         {listed(Jan12), "5", "70", "0", "1"},
                                         {"", "", "70", "0", Total},
                                         {"", "", "70", "0", Balance},
                                     }));
    // A customer-debts party typed into the sundries ledger has no statement there.
    f.pickName(w->dbcName, Omar);
    // The grid still has its totals and balance rows, both zero.
    QCOMPARE(f.gridRows(w->msfView),
             (QList<QStringList>{{"", "", "0", "0", Total}, {"", "", "0", "0", Balance}}));
}

void TestLedgers::sameDayLinesInEntryOrder()
{
    LedgerFixture f;
    // The rows are entered interleaved: payment 10, receipt 3 for 100, payment 20, receipt 2 for
    // 40, then receipt 3 again for 5.
    f.insert(cashPayment(Jan10, Ali, 10, 0));
    f.insert(receiptLine(Jan10, Ali, 3, true, 1, 100));
    f.insert(cashPayment(Jan10, Ali, 20, 0));
    f.insert(receiptLine(Jan10, Ali, 2, true, 1, 40));
    f.insert(receiptLine(Jan10, Ali, 3, true, 1, 5));
    f.start();
    LedgerWindow* w = f.ledger(Debtors);
    f.pickName(w->dbcName, Ali);
    // The second receipt 3 line joins the first at that receipt's place as one row of 105, so
    // charged is 105 + 40 = 145, credited is 10 + 20 = 30, and the balance is 115.
    QCOMPARE(f.gridRows(w->msfView), (QList<QStringList>{
                                         {listed(Jan10), "0", "0", "10", "1"},
                                         {listed(Jan10), "3", "105", "0", "2"},
                                         {listed(Jan10), "0", "0", "20", "3"},
                                         {listed(Jan10), "2", "40", "0", "4"},
                                         {"", "", "145", "30", Total},
                                         {"", "", "115", "0", Balance},
                                     }));
}

void TestLedgers::zeroBoxAddsZeroBalancesToTheNames()
{
    LedgerFixture f;
    LedgerWindow* w = openOnBooks(f, Debtors);
    // Checking the box lists Zaid's zero balance ahead of Ali.
    f.click(w->chkShowZeroCustomers);
    QCOMPARE(names(w), (QStringList{Zaid, Ali}));
    // It switches to the statement of the first listed name.
    QVERIFY(w->optOne->isChecked());
    QCOMPARE(w->dbcName->Text(), Zaid);
    QCOMPARE(w->lblDebtors->text(), QStringLiteral("كشف حساب المدين ـ  ") + Zaid);
    // Zaid's 0.3 charge and his two payments leave 0 on both sides of the balance row.
    QCOMPARE(f.gridRows(w->msfView).last(), (QStringList{"", "", "0", "0", Balance}));

    // Unchecking drops Zaid, and the statement moves to Ali, who is now the first name.
    f.click(w->chkShowZeroCustomers);
    QCOMPARE(names(w), QStringList{Ali});
    QCOMPARE(w->lblDebtors->text(), QStringLiteral("كشف حساب المدين ـ  ") + Ali);

    LedgerWindow* c = f.ledger(Creditors);
    // The box brings Zaid into the creditors names as well, because a zero balance belongs to
    // neither side.
    f.click(c->chkShowZeroCustomers);
    QCOMPARE(names(c), (QStringList{Zaid, Omar}));
    f.click(c->OptAll);
    // The creditors' all-parties grid still lists only Omar: the box changes the names but not
    // this grid.
    QCOMPARE(f.gridRows(c->msfView), (QList<QStringList>{{"300", Omar, "1"}, {"300", "", Total}}));
}

void TestLedgers::nameWithAQuoteIsFound()
{
    LedgerFixture f;
    // The apostrophe must pass intact through the all-parties listing and through the lookup for
    // the statement.
    const QString quoted = QStringLiteral("O'Brien");
    f.insert(creditLine(Jan10, quoted, 12.5, 0, 4));
    f.start();
    LedgerWindow* w = f.ledger(Debtors);
    QCOMPARE(f.gridRows(w->msfView), (QList<QStringList>{{"12.50", quoted, "1"}, {"12.50", "", Total}}));
    f.pickName(w->dbcName, quoted);
    QCOMPARE(w->lblDebtors->text(), QStringLiteral("كشف حساب المدين ـ  ") + quoted);
    // Row 1 is the first line below the captions: receipt 4, charged 12.50.
    QCOMPARE(f.gridRow(w->msfView, 1), (QStringList{listed(Jan10), "4", "12.50", "0", "1"}));
}

void TestLedgers::printsTheViewShown()
{
    LedgerFixture f;
    LedgerWindow* w = openOnBooks(f, Debtors);
    f.pickName(w->dbcName, Ali);
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    QCOMPARE(f.printer.prints(), 1);
    QCOMPARE(core::PrintTitle, QStringLiteral("كشف حساب المدين ـ  ") + Ali);
    // Five titles, one for each caption of the statement columns.
    QCOMPARE(core::TitlesCount, 5);
    const QStringList texts = f.printer.pages().first().texts();
    QVERIFY(texts.contains(core::PrintTitle));
    // Every row below the captions, the totals and balance rows included.
    QVERIFY(texts.contains(listed(Feb1)));
    QVERIFY(texts.contains(Balance));
    // The page is printed in portrait.
    QCOMPARE(f.printer.pages().first().orientation, int(platform::vbPRORPortrait));
}

void TestLedgers::closingAndReopeningKeepsTheBook()
{
    LedgerFixture f;
    LedgerWindow* w = openOnBooks(f, SundryCreditors);
    // QTRY_VERIFY waits until the instance reports no loaded window after Exit.
    QTest::mouseClick(w->cmdExit, Qt::LeftButton);
    QTRY_VERIFY(!core::instance(SundryCreditors).loaded());
    // The reopened window under the same instance name must again read the sundries book, with
    // Sami listed.
    w = f.ledger(SundryCreditors);
    QVERIFY(w->Sundries);
    QCOMPARE(names(w), QStringList{Sami});
}

void TestLedgers::menuOpensTheInstances()
{
    LedgerFixture f;
    writeBooks(f);
    // Points the program folder at the fixture's file so the main window reads these books, and
    // installs a no-op handler for ending the program.
    platform::setProgramFolder(f.file.folder());
    core::setEndProgramHandler([](int) {});
    core::registerCoreWindows();
    reports::registerWindows();
    QVERIFY(core::showMainWindow());
    auto* main = qobject_cast<core::frmZMDI*>(core::instance(core::frmZMDI::InstanceName).loaded());
    QVERIFY(main);

    // Triggered twice, the sundries window is reused, so there are only two subwindows after the
    // debtors one opens.
    main->findChild<QAction*>(QStringLiteral("mnuSundriesDebtor"))->trigger();
    main->findChild<QAction*>(QStringLiteral("mnuSundriesDebtor"))->trigger();
    main->findChild<QAction*>(QStringLiteral("mnuDebtor"))->trigger();

    auto* sundries = qobject_cast<LedgerWindow*>(core::instance(SundryDebtors).loaded());
    auto* debts = qobject_cast<LedgerWindow*>(core::instance(Debtors).loaded());
    QVERIFY(sundries && debts && sundries != debts);
    QCOMPARE(main->mdiArea()->subWindowList().size(), 2);
    QCOMPARE(sundries->windowTitle(), QStringLiteral("دفتر النثريات الصادر "));
    QCOMPARE(debts->windowTitle(), QStringLiteral("دفتر  الذمم الصادر"));
    // Each shows its own book.
    QCOMPARE(f.gridRows(sundries->msfView).first(), (QStringList{"70", Ali, "1"}));
    // The debtors grid starts with Zaid's zero row, as in the all-parties view.
    QCOMPARE(f.gridRows(debts->msfView).first(), (QStringList{"0", Zaid, "1"}));

    main->findChild<QAction*>(QStringLiteral("mnuSundriesCriditor"))->trigger();
    main->findChild<QAction*>(QStringLiteral("mnuCriditor"))->trigger();
    // Three more windows, the receipts viewer among them, bring the count to five.
    main->findChild<QAction*>(QStringLiteral("mnuBill"))->trigger();
    QCOMPARE(core::instance(SundryCreditors).loaded()->windowTitle(),
             QStringLiteral("دفتر النثريات الوارد "));
    QCOMPARE(core::instance(Creditors).loaded()->windowTitle(), QStringLiteral("دفتر الذمم الوارد"));
    QCOMPARE(core::instance(reports::frmBill::InstanceName).loaded()->windowTitle(), QStringLiteral("وصل "));
    QCOMPARE(main->mdiArea()->subWindowList().size(), 5);

    // Clears the windows and resets the handler and the program folder that were set above.
    core::clearWindows();
    core::setEndProgramHandler({});
    platform::setProgramFolder(QString());
}

SURBELAN_TEST_MAIN(TestLedgers)
#include "TestLedgers.moc"
