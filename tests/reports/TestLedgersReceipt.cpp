// A double click on a statement line opens its receipt in the receipts viewer.
#include "LedgerFixture.h"
#include "TestMain.h"

using namespace ledgertest;
using reports::frmBill;
using reports::LedgerWindow;

namespace
{

const QDate Jan10(2024, 1, 10), Jan25(2024, 1, 25), Feb1(2024, 2, 1);
const QString Debtors = QStringLiteral("DebtorsLedger");
// Caption of the receipt grid's last row.
const QString TotalCaption = QStringLiteral("الإجمالي");

// Ali's statement: a sale receipt 5 (two lines), a purchase receipt 5, a payment without a receipt.
// Omar has a sale receipt 5 of his own.
void writeAli(LedgerFixture& f)
{
    f.insert(receiptLine(Jan10, Ali, 5, true, 2, 50));
    f.insert(receiptLine(Jan10, Ali, 5, true, 1, 30));
    // Omar's receipt shares number 5 with Ali's sale, and its 900 must never appear in Ali's
    // receipt.
    f.insert(receiptLine(Jan10, Omar, 5, true, 1, 900));
    f.insert(receiptLine(Jan25, Ali, 5, false, 1, 20));
    f.insert(cashPayment(Feb1, Ali, 50, 0));
}

// Picking Ali gives row 1 for the Jan10 sale receipt, row 2 for the Jan25 purchase receipt and row
// 3 for the payment, followed by the totals and balance rows.
LedgerWindow* aliStatement(LedgerFixture& f)
{
    LedgerWindow* w = f.ledger(Debtors);
    f.pickName(w->dbcName, Ali);
    return w;
}

} // namespace

class TestLedgersReceipt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        platform::DialogQueue::enable();
    }

    void receiptLineOpensItsReceipt_data();
    void receiptLineOpensItsReceipt();
    void linesWithoutAReceiptOpenNothing_data();
    void linesWithoutAReceiptOpenNothing();
    void allPartiesViewOpensNothing();
    void receiptOfThePartyShownNotOfTheEditedName();
};

void TestLedgersReceipt::receiptLineOpensItsReceipt_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("sale");
    QTest::addColumn<QList<QStringList>>("lines");

    // Row 1 is the sale: lines of 2 × 50 = 100 and 1 × 30 = 30, totalling 130.
    QTest::newRow("charged: sale") << 1 << true
                                   << QList<QStringList>{{"", "50", "2", QStringLiteral("شاي"), "100", "1"},
                                                         {"", "30", "1", QStringLiteral("شاي"), "30", "2"},
                                                         {"", "", "", "", "130", TotalCaption}};
    // Row 2 is the Jan25 purchase, which also carries number 5.
    QTest::newRow("credited: purchase")
        << 2 << false
        << QList<QStringList>{{"", "20", "1", QStringLiteral("شاي"), "20", "1"},
                              {"", "", "", "", "20", TotalCaption}};
}

void TestLedgersReceipt::receiptLineOpensItsReceipt()
{
    QFETCH(int, row);
    QFETCH(bool, sale);
    QFETCH(QList<QStringList>, lines);

    LedgerFixture f;
    writeAli(f);
    f.start();
    LedgerWindow* w = aliStatement(f);
    // Column 2 holds the receipt number, so both rows point at receipt 5 and only the sale or
    // purchase kind tells them apart.
    QCOMPARE(w->msfView->TextMatrix(row, 2), QStringLiteral("5"));
    f.doubleClickCell(w->msfView, row, 1);

    frmBill* bill = f.loadedBill();
    QVERIFY(bill);
    QVERIFY(bill->isVisible());
    QCOMPARE(bill->optSell->isChecked(), sale);
    QCOMPARE(bill->optBuy->isChecked(), !sale);
    QCOMPARE(bill->lblBillNum->text(), QStringLiteral("5"));
    QCOMPARE(bill->lblName->text(), Ali);
    QCOMPARE(f.gridRows(bill->msfView), lines);
    // The list shows the receipts of the kind with this one selected.
    const int selected = bill->msfBillNumbers->Row();
    QCOMPARE(bill->msfBillNumbers->TextMatrix(selected, 1), QStringLiteral("5"));
    QCOMPARE(bill->msfBillNumbers->TextMatrix(selected, 2), Ali);
}

void TestLedgersReceipt::linesWithoutAReceiptOpenNothing_data()
{
    QTest::addColumn<int>("row");
    // Row 3 is the payment with no receipt; rows 4 and 5 are the totals and balance rows.
    QTest::newRow("payment") << 3;
    QTest::newRow("totals row") << 4;
    QTest::newRow("balance row") << 5;
}

void TestLedgersReceipt::linesWithoutAReceiptOpenNothing()
{
    QFETCH(int, row);
    LedgerFixture f;
    writeAli(f);
    f.start();
    LedgerWindow* w = aliStatement(f);
    // Six rows: the captions, three lines, the totals and the balance.
    QCOMPARE(w->msfView->Rows(), 6);
    f.doubleClickCell(w->msfView, row, 2);
    QVERIFY(!f.loadedBill());
}

void TestLedgersReceipt::allPartiesViewOpensNothing()
{
    LedgerFixture f;
    writeAli(f);
    f.start();
    LedgerWindow* w = f.ledger(Debtors);
    QVERIFY(w->OptAll->isChecked());
    // Row 1 in this view holds a party's balance, not a receipt line.
    f.doubleClickCell(w->msfView, 1, 2);
    QVERIFY(!f.loadedBill());
}

void TestLedgersReceipt::receiptOfThePartyShownNotOfTheEditedName()
{
    LedgerFixture f;
    writeAli(f);
    f.start();
    LedgerWindow* w = aliStatement(f);
    // Typed into the name box but not chosen: the grid still shows Ali's statement.
    core::setControlText(w->dbcName, Omar);
    // The receipt opened is for the party whose statement is on display.
    f.doubleClickCell(w->msfView, 1, 1);
    frmBill* bill = f.loadedBill();
    QVERIFY(bill);
    QCOMPARE(bill->lblName->text(), Ali);
    // Column 5 of the last row holds the receipt total: 130 from Ali's two lines, not Omar's 900.
    QCOMPARE(bill->msfView->TextMatrix(bill->msfView->Rows() - 1, 5), QStringLiteral("130"));
}

SURBELAN_TEST_MAIN(TestLedgersReceipt)
#include "TestLedgersReceipt.moc"
