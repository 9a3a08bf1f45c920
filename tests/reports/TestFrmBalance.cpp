// The capital balance as a window: each figure and the capital, the first purchase prices of the
// goods, the error message of a failing step, and opening it from the menu.
#include "StockFixture.h"
#include "TestMain.h"

#include "Convert.h"
#include "DateFormat.h"
#include "frmBalance.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace stocktest;
using platform::DialogQueue::shown;
using reports::frmBalance;

namespace
{

class BalanceFixture : public DataFileFixture
{
public:
    // Loads the window as the menu does, without its modal loop.
    frmBalance* open()
    {
        start();
        w = core::windowOf<frmBalance>(QStringLiteral("frmBalance"));
        return w;
    }

    // Cash box, owed to the business, owed by it, goods, capital.
    QStringList figures() const
    {
        return {w->txtBox->text(), w->txtComming->text(), w->txtExport->text(), w->txtGoods->text(),
                w->txtBalance->text()};
    }

    frmBalance* w = nullptr;
};

} // namespace

class TestFrmBalance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::DialogQueue::enable(); }

    void capitalOfTheShopHistory();
    void emptyDataFileShowsZeroEverywhere();
    void capitalIsCashPlusGoodsPlusOwedToLessOwedBy();
    void figuresAreToTheCent();
    void firstPurchasePrice_data();
    void firstPurchasePrice();
    void failingStepIsShownAndTheLoadGoesOn_data();
    void failingStepIsShownAndTheLoadGoesOn();
    void menuShowsItModallyAndItUnloads();
};

void TestFrmBalance::capitalOfTheShopHistory()
{
    BalanceFixture balance;
    insertShopHistory(balance.file);
    balance.open();
    QVERIFY(shown().isEmpty());
    // Goods at first purchase prices: tea 45 × 50, sugar 15 × 6, rice 3 × 2.5, salt −2 × 0.
    QCOMPARE(balance.figures(), (QStringList{"1180", "1310", "4340", "2347.5", "497.5"}));
    QCOMPARE(balance.w->lblDate->text(),
             platform::formatDate(QDate::currentDate(), QStringLiteral("dddd d / M ( MMM ) / yyyy م")));
}

void TestFrmBalance::emptyDataFileShowsZeroEverywhere()
{
    BalanceFixture balance;
    balance.open();
    QVERIFY(shown().isEmpty());
    QCOMPARE(balance.figures(), (QStringList{"0", "0", "0", "0", "0"}));
}

void TestFrmBalance::capitalIsCashPlusGoodsPlusOwedToLessOwedBy()
{
    BalanceFixture balance;
    balance.file.insertMain(openingBox(D1, 1000));
    balance.file.insertMain(openingStock(D1, Tea, 1, 250.5));
    balance.file.insertMain(openingDebt(D1, Customer, 300));
    balance.file.insertMain(creditPurchase(D2, QString(""), 1, 400, Supplier));
    balance.open();
    QCOMPARE(balance.figures(), (QStringList{"1000", "300", "400", "250.5", "1150.5"}));
}

// Sums of doubles carry noise in their last digits; every figure shows the cent, and a party whose
// purchases and payments are equal to the cent owes nothing either way.
void TestFrmBalance::figuresAreToTheCent()
{
    BalanceFixture balance;
    // Fourteen amounts in and fourteen out, all whole cents: the box holds 7.60, which the plain
    // difference of the two sums gives as 7.59999999999945.
    qint64 cents = 0;
    for (int i = 1; i <= 14; ++i) {
        const int in = i * 7919 % 100000, out = i * 6007 % 100000;
        // Cash rows that no ledger counts.
        QVariantMap moneyIn = expense(D1, QStringLiteral("وارد"), 0);
        moneyIn.insert(QStringLiteral("Comming"), in / 100.0);
        balance.file.insertMain(moneyIn);
        balance.file.insertMain(expense(D1, QStringLiteral("مصروف"), out / 100.0));
        cents += in - out;
    }
    QCOMPARE(cents, 760);
    // Bought 0.3 and paid 0.1 + 0.2 on account; the other party the reverse.
    balance.file.insertMain(creditSale(D2, QString(""), 1, 0.3, Customer));
    balance.file.insertMain(creditPurchase(D2, QString(""), 1, 0.1, Customer));
    balance.file.insertMain(creditPurchase(D2, QString(""), 1, 0.2, Customer));
    balance.file.insertMain(creditPurchase(D2, QString(""), 1, 0.3, QStringLiteral("Omar")));
    balance.file.insertMain(creditSale(D2, QString(""), 1, 0.1, QStringLiteral("omar")));
    balance.file.insertMain(creditSale(D2, QString(""), 1, 0.2, QStringLiteral("OMAR")));
    // Goods worth 0.1 + 0.2 + 0.45 at the first purchase prices: 0.75.
    balance.file.insertMain(openingStock(D1, Tea, 1, 0.1));
    balance.file.insertMain(openingStock(D1, Sugar, 1, 0.2));
    balance.file.insertMain(openingStock(D1, Rice, 3, 0.15));

    const QString raw = balance.file.db()
                            .openRecordset(QStringLiteral("Select Sum(Comming)-Sum(Export) From Main "
                                                          "Where Cash=True"))
                            .Fields(0)
                            .text();
    QVERIFY2(raw != QStringLiteral("7.6"), qPrintable(raw)); // the noise the box must not show
    balance.open();
    QVERIFY(shown().isEmpty());
    QCOMPARE(balance.figures(), (QStringList{"7.6", "0", "0", "0.75", "8.35"}));
}

void TestFrmBalance::firstPurchasePrice_data()
{
    addPriceChoiceColumns();
    addPriceChoiceRows(Tea);
}

void TestFrmBalance::firstPurchasePrice()
{
    QFETCH(QVariantList, rows);
    QFETCH(double, earliest);
    BalanceFixture balance;
    for (const QVariant& row : rows)
        balance.file.insertMain(row.toMap());
    balance.open();
    QCOMPARE(balance.w->txtGoods->text(), platform::moneyText(earliest * stockOf(rows)));
}

void TestFrmBalance::failingStepIsShownAndTheLoadGoesOn_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("figures");
    QTest::addColumn<int>("messages");
    // Without the goods there is nothing to value, and the unfilled grid's one blank row has no class
    // column to read (a second message); without a total its box stays empty and counts 0.
    QTest::newRow("Goods") << "Goods" << QStringList{"1180", "1310", "4340", "0", "-1850"} << 2;
    QTest::newRow("Qdebtor") << "Qdebtor" << QStringList{"1180", "", "4340", "2347.5", "-812.5"} << 1;
    QTest::newRow("QCriditor") << "QCriditor" << QStringList{"1180", "1310", "", "2347.5", "4837.5"} << 1;
}

void TestFrmBalance::failingStepIsShownAndTheLoadGoesOn()
{
    QFETCH(QString, view);
    QFETCH(QStringList, figures);
    QFETCH(int, messages);
    BalanceFixture balance;
    insertShopHistory(balance.file);
    balance.file.db().execute(QStringLiteral("DROP VIEW ") + view);
    balance.open();

    QCOMPARE(balance.figures(), figures);
    QCOMPARE(shown().size(), messages);
    const platform::DialogQueue::Shown message = shown().first();
    QCOMPARE(message.kind, QStringLiteral("MsgBox"));
    QCOMPARE(message.style, int(platform::vbOKOnly));
    QCOMPARE(message.title, QGuiApplication::applicationDisplayName()); // no title of its own
    // The cause in Arabic, then the engine's code and text as every message gives them.
    const QStringList lines = message.prompt.split(u'\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).contains(QStringLiteral("رفض محرك قاعدة البيانات")));
    QCOMPARE(lines.at(1), QStringLiteral("(SQLCipher 1: no such table: %1)").arg(view));
}

void TestFrmBalance::menuShowsItModallyAndItUnloads()
{
    BalanceFixture balance;
    insertShopHistory(balance.file);
    core::frmZMDI* main = balance.startMainWindow();

    // Read and closed from inside its modal loop, with its own button.
    QStringList seen;
    bool modal = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* w = qobject_cast<frmBalance*>(core::instance(QStringLiteral("frmBalance")).loaded());
        if (!w || !w->isVisible())
            return;
        poll.stop();
        modal = w->isModal() || QApplication::activeModalWidget() == w;
        seen << w->windowTitle() << w->txtBalance->text();
        for (const char* label : {"Label6", "Label1", "Label2", "Label4", "Label3", "Label5"})
            seen << w->findChild<QLabel*>(QLatin1String(label))->text();
        QTest::mouseClick(w->cmdExit, Qt::LeftButton);
    });
    poll.start(10);
    main->findChild<QAction*>(QStringLiteral("mnuBalance"))->trigger();

    QVERIFY(modal);
    QCOMPARE(seen,
             (QStringList{"رأس المال", "497.5", "التاريــــــــــخ", "رصيد الصندوق", "لنــــــــــــــــا",
                          "عليــــــــــــنا", "ثمن البضــائع", "رأس المـــال"}));
    QTRY_VERIFY(core::instance(QStringLiteral("frmBalance")).loaded() == nullptr);
}

SURBELAN_TEST_MAIN(TestFrmBalance)
#include "TestFrmBalance.moc"
