// The report windows when their listing fails: each says so in one message, however many of its
// lists failed, keeps today's dates, refuses to print what it could not list (and the stock card to
// set a selling price) while it has not listed again, and prints after the user's next step lists.
#include "LedgerFixture.h"
#include "OtherProgram.h"
#include "TestMain.h"
#include "frmGoods.h"

#include <functional>

using namespace ledgertest;
using testsupport::OtherProgram;

namespace
{

struct ReportCase {
    // Opens the window and gives its print button.
    std::function<QPushButton*(LedgerFixture&)> open;
    // The dates the window starts with.
    std::function<QList<QDate>(LedgerFixture&)> dates;
    // The user's next step that lists; it may open the window anew and give its print button.
    std::function<QPushButton*(LedgerFixture&, QPushButton*)> relist;
};

reports::LedgerWindow* debtors()
{
    return qobject_cast<reports::LedgerWindow*>(core::instance(QStringLiteral("DebtorsLedger")).loaded());
}

reports::frmGoods* openStockCard()
{
    auto* card = core::windowOf<reports::frmGoods>(QStringLiteral("frmGoods"));
    LedgerFixture::show(card);
    return card;
}

const QList<ReportCase>& reportCases()
{
    static const QList<ReportCase> cases{
        {[](LedgerFixture& fx) { return fx.ledger(QStringLiteral("DebtorsLedger"))->cmdPrint; },
         [](LedgerFixture&) {
             return QList<QDate>{debtors()->dtpStart->Value(), debtors()->dtpEnd->Value()};
         },
         [](LedgerFixture&, QPushButton* print) {
             LedgerFixture::pickDate(debtors()->dtpStart, QDate(2024, 1, 1));
             return print;
         }},
        {[](LedgerFixture& fx) { return fx.bill()->cmdPrint; },
         [](LedgerFixture& fx) { return QList<QDate>{fx.loadedBill()->dtpDate->Value()}; },
         [](LedgerFixture& fx, QPushButton* print) {
             LedgerFixture::click(fx.loadedBill()->optBuy);
             return print;
         }},
        {[](LedgerFixture&) { return openStockCard()->cmdPrint; },
         [](LedgerFixture&) { return QList<QDate>{}; },
         [](LedgerFixture&, QPushButton* print) {
             // The card lists only when it opens.
             QTest::mouseClick(qobject_cast<reports::frmGoods*>(print->window())->cmdExit, Qt::LeftButton);
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             return openStockCard()->cmdPrint;
         }},
    };
    return cases;
}

} // namespace

class TestReportListingFailures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::DialogQueue::enable(); }

    void failedListingRefusesPrintingUntilTheNextListing_data();
    void failedListingRefusesPrintingUntilTheNextListing();
};

void TestReportListingFailures::failedListingRefusesPrintingUntilTheNextListing_data()
{
    QTest::addColumn<int>("window");
    QTest::newRow("debtors' ledger") << 0;
    QTest::newRow("receipts viewer") << 1;
    QTest::newRow("stock card") << 2;
}

void TestReportListingFailures::failedListingRefusesPrintingUntilTheNextListing()
{
    QFETCH(int, window);
    const ReportCase& c = reportCases().at(window);
    LedgerFixture fx;
    fx.insert(receiptLine(QDate(2024, 3, 7), Ali, 1, true, 2, 50));
    OtherProgram other(fx.file.path());
    other.takeMainAway();
    fx.start();

    QPushButton* print = c.open(fx);

    const QList<platform::DialogQueue::Shown> shown = platform::DialogQueue::shown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.at(0).prompt.startsWith(QStringLiteral("تعذر عرض ")), qPrintable(shown.at(0).prompt));
    QVERIFY2(shown.at(0).prompt.contains(QStringLiteral("no such table: ")), qPrintable(shown.at(0).prompt));
    for (const QDate& day : c.dates(fx))
        QCOMPARE(day, QDate::currentDate());

    other.giveMainBack();
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(platform::DialogQueue::shown().size(), 2);
    QCOMPARE(platform::DialogQueue::shown().at(1).prompt, shown.at(0).prompt);
    QVERIFY(fx.printer.pages().isEmpty());

    print = c.relist(fx, print);
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(platform::DialogQueue::shown().size(), 2);
    QCOMPARE(fx.printer.pages().size(), 1);
}

SURBELAN_TEST_MAIN(TestReportListingFailures)
#include "TestReportListingFailures.moc"
