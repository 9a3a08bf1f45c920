// The receipts viewer as a window: its kinds and list modes, a receipt's lines and total, finding a
// listed receipt, and printing with the receipt's header lines.
#include "LedgerFixture.h"
#include "TestMain.h"

#include "DateFormat.h"

using namespace ledgertest;
using reports::frmBill;

namespace
{

// Both dates lie in the past. Listing by date starts on today's date, which matches no line
// written here, so that list starts empty.
const QDate Mar1(2024, 3, 1), Mar2(2024, 3, 2);
// The caption in the last column of the viewer's totals row, which follows the receipt's lines.
const QString TotalCaption = QStringLiteral("الإجمالي");
const QString Tea = QStringLiteral("شاي");

// Sale receipt 3 twice (Ali, Omar), a purchase receipt 3 of Ali, and sale receipt 4 of Zaid whose
// lines add up to 2.5 only up to binary noise.
void writeReceipts(LedgerFixture& f)
{
    // The arguments are day, customer, receipt number, sale (true) or purchase, count, unit price
    // and an optional note. The expected rows of receiptLinesAndTotal show each of these lines
    // under Tea, with the note in the first column.
    f.insert(receiptLine(Mar1, Ali, 3, true, 1, 0.5, QStringLiteral("أول")));
    f.insert(receiptLine(Mar1, Ali, 3, true, 1, 0.5));
    f.insert(receiptLine(Mar2, Omar, 3, true, 1, 1.5));
    f.insert(receiptLine(Mar2, Omar, 3, true, 1, 1.5));
    // Purchase receipt 3 of Ali: four at 25, a line total of 100. It has the same number and
    // customer as a sale receipt and is listed only while optBuy is checked.
    f.insert(receiptLine(Mar2, Ali, 3, false, 4, 25));
    // In doubles, 0.1 + 0.2 gives 0.30000000000000004, and adding 2.2 lands just above 2.5. A
    // total rounded from the double sum would therefore differ from one rounded from the exact
    // 2.5.
    f.insert(receiptLine(Mar2, Zaid, 4, true, 1, 0.1));
    f.insert(receiptLine(Mar2, Zaid, 4, true, 1, 0.2));
    f.insert(receiptLine(Mar2, Zaid, 4, true, 1, 2.2));
    // Not a receipt: no number.
    f.insert(receiptLine(Mar2, Zaid, 0, true, 1, 7));
}

// Each listed receipt as number and customer. The expected values show that the caption row and
// the zero-width column 0 are not among them.
QList<QStringList> listed(const frmBill* w)
{
    return LedgerFixture::gridRows(w->msfBillNumbers);
}

// The list row of a receipt, or -1.
int listRow(const frmBill* w, const QString& number, const QString& name)
{
    // Starts at row 1, below the captions. Both cells must equal the given text exactly, case
    // included.
    for (int r = 1; r < w->msfBillNumbers->Rows(); ++r) {
        if (w->msfBillNumbers->TextMatrix(r, 1) == number && w->msfBillNumbers->TextMatrix(r, 2) == name)
            return r;
    }
    // Callers check for a row above 0 before clicking it.
    return -1;
}

// The text that lblDate and the printed date line are both compared with.
QString shownDate(const QDate& day)
{
    return platform::formatDate(day, QStringLiteral(" dd / MM  / YYYY م"));
}

} // namespace

class TestFrmBill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set once, before any window of the tests is built, together with the dialog queue that
        // the other report tests also enable.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        platform::DialogQueue::enable();
    }

    void opensOnAllSaleReceipts();
    void kindChangesOnlyTheList();
    void listsByDate();
    void listsByCustomer();
    void receiptLinesAndTotal_data();
    void receiptLinesAndTotal();
    void enterOnTheListShowsTheReceipt();
    void emptyListOpensNothing();
    void receiptThatMatchesNothingClearsTheLabels();
    void goToRowFindsOnlyListedReceipts();
    void receiptBeyond32BitsUnderOneCustomerWhateverTheCase();
    void printsWithTheKindTheReceiptWasLoadedWith();
    void customerWithAQuote();
};

void TestFrmBill::opensOnAllSaleReceipts()
{
    LedgerFixture f;
    writeReceipts(f);
    f.start();
    frmBill* w = f.bill();
    QCOMPARE(w->windowTitle(), QStringLiteral("وصل "));
    QVERIFY(w->optSell->isChecked());
    QVERIFY(w->OptAll->isChecked());
    QCOMPARE(w->dtpDate->Value(), QDate::currentDate());
    QVERIFY(!w->dtpDate->isEnabled());
    QVERIFY(!w->dbcName->isEnabled());
    // Nothing is loaded at opening, so all three labels of the viewer start blank.
    QVERIFY(w->lblBillNum->text().isEmpty() && w->lblDate->text().isEmpty() && w->lblName->text().isEmpty());
    // A number issued to two customers is listed once for each.
    QCOMPARE(listed(w), (QList<QStringList>{{"3", Ali}, {"3", Omar}, {"4", Zaid}}));
    // Column 0 is left out of these captions, and its width is 0.
    QCOMPARE(f.gridRow(w->msfBillNumbers, 0), (QStringList{"رقم الوصل", "اسم العميل"}));
    QCOMPARE(w->msfBillNumbers->ColWidth(0), 0);
    QCOMPARE(w->msfBillNumbers->ColWidth(1), 1000);
    QCOMPARE(w->msfBillNumbers->ColWidth(2), 2000);
}

void TestFrmBill::kindChangesOnlyTheList()
{
    LedgerFixture f;
    writeReceipts(f);
    f.start();
    frmBill* w = f.bill();
    f.doubleClickCell(w->msfBillNumbers, listRow(w, "3", Ali), 1);
    QCOMPARE(w->lblName->text(), Ali);

    f.click(w->optBuy);
    QCOMPARE(listed(w), (QList<QStringList>{{"3", Ali}}));
    // The receipt shown stays.
    QCOMPARE(w->lblBillNum->text(), QStringLiteral("3"));
    // Four rows: the captions, the two lines of Ali's sale receipt 3, and the totals row.
    QCOMPARE(w->msfView->Rows(), 4);
    f.click(w->optSell);
    QCOMPARE(listed(w).size(), 3);
}

void TestFrmBill::listsByDate()
{
    LedgerFixture f;
    writeReceipts(f);
    f.start();
    frmBill* w = f.bill();
    // At once the receipts of the date shown: today has none.
    f.click(w->optByDate);
    QVERIFY(w->dtpDate->isEnabled());
    QVERIFY(!w->dbcName->isEnabled());
    // The date shown is today, and no receipt carries it.
    QCOMPARE(listed(w), QList<QStringList>{});
    f.pickDate(w->dtpDate, Mar2);
    // On Mar2 only Omar's and Zaid's sale receipts were issued. Ali's sale receipt 3 is dated
    // Mar1.
    QCOMPARE(listed(w), (QList<QStringList>{{"3", Omar}, {"4", Zaid}}));
    f.click(w->optBuy);
    QCOMPARE(listed(w), (QList<QStringList>{{"3", Ali}}));
    f.pickDate(w->dtpDate, Mar1);
    // Ali's only purchase receipt is dated Mar2.
    QCOMPARE(listed(w), QList<QStringList>{});
    // Back to all of the kind.
    f.click(w->OptAll);
    QVERIFY(!w->dtpDate->isEnabled());
    // All mode keeps the kind chosen, so only the one purchase receipt is listed.
    QCOMPARE(listed(w), (QList<QStringList>{{"3", Ali}}));
}

void TestFrmBill::listsByCustomer()
{
    LedgerFixture f;
    writeReceipts(f);
    f.start();
    frmBill* w = f.bill();
    f.click(w->optByName);
    QVERIFY(w->dbcName->isEnabled());
    QVERIFY(!w->dtpDate->isEnabled());
    // The names of the kind's receipts, the list of an empty name empty.
    QCOMPARE(w->dbcName->items(), (QStringList{Zaid, Ali, Omar}));
    // No name is chosen yet, so nothing is listed.
    QCOMPARE(listed(w), QList<QStringList>{});
    f.pickName(w->dbcName, Omar);
    QCOMPARE(listed(w), (QList<QStringList>{{"3", Omar}}));
    // Every change of the text lists again, typed or picked.
    core::setControlText(w->dbcName, Zaid);
    QCOMPARE(listed(w), (QList<QStringList>{{"4", Zaid}}));
    f.click(w->optBuy);
    // Switching kind rebuilds the names from the purchase receipts. Zaid, the name still in the
    // box, has none, so the list is empty.
    QCOMPARE(w->dbcName->items(), QStringList{Ali});
    QCOMPARE(listed(w), QList<QStringList>{});
}

void TestFrmBill::receiptLinesAndTotal_data()
{
    QTest::addColumn<bool>("sale");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QList<QStringList>>("rows");

    // The exact sum rounded once to a whole number, half to even.
    QTest::newRow("halves add up to 1") << true << "3" << Ali << Mar1
                                        << QList<QStringList>{{"أول", "0.5", "1", Tea, "0.50", "1"},
                                                              {"", "0.5", "1", Tea, "0.50", "2"},
                                                              {"", "", "", "", "1", TotalCaption}};
    // Two exact halves of 3. No rounding is needed.
    QTest::newRow("1.5 and 1.5 make 3") << true << "3" << Omar << Mar2
                                        << QList<QStringList>{{"", "1.5", "1", Tea, "1.50", "1"},
                                                              {"", "1.5", "1", Tea, "1.50", "2"},
                                                              {"", "", "", "", "3", TotalCaption}};
    // The exact sum is 2.5, which rounds half to even down to 2. Rounding the noisy double sum,
    // which lies just above 2.5, would give 3.
    QTest::newRow("2.5 up to noise goes to 2") << true << "4" << Zaid << Mar2
                                               << QList<QStringList>{{"", "0.1", "1", Tea, "0.10", "1"},
                                                                     {"", "0.2", "1", Tea, "0.20", "2"},
                                                                     {"", "2.2", "1", Tea, "2.20", "3"},
                                                                     {"", "", "", "", "2", TotalCaption}};
    // The same number and customer as the first, of the other kind.
    QTest::newRow("purchase") << false << "3" << Ali << Mar2
                              << QList<QStringList>{{"", "25", "4", Tea, "100", "1"},
                                                    {"", "", "", "", "100", TotalCaption}};
}

void TestFrmBill::receiptLinesAndTotal()
{
    QFETCH(bool, sale);
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(QDate, day);
    QFETCH(QList<QStringList>, rows);

    LedgerFixture f;
    writeReceipts(f);
    f.start();
    frmBill* w = f.bill();
    if (!sale)
        f.click(w->optBuy);
    const int row = listRow(w, number, name);
    QVERIFY(row > 0);
    // A double click on the customer column opens the receipt just as one on the number column
    // does.
    f.doubleClickCell(w->msfBillNumbers, row, 2);

    QCOMPARE(w->lblBillNum->text(), number);
    QCOMPARE(w->lblName->text(), name);
    QCOMPARE(w->lblDate->text(), shownDate(day));
    QCOMPARE(f.gridRows(w->msfView), rows);
    // The six captions of columns 1 to 6. Column 0, 770 wide, has none.
    QCOMPARE(f.gridRow(w->msfView, 0),
             (QStringList{" ملاحظات", "سعر القطعة", "العــــدد", "الصنـــف ", "السعر الإجمالي ", "مسلسل "}));
    // Seven widths for columns 0 to 6. Column 0 is included here even though its caption is not
    // compared.
    const QList<int> widths{770, 3000, 1500, 1000, 2000, 1500, 920};
    for (int c = 0; c < widths.size(); ++c)
        QCOMPARE(w->msfView->ColWidth(c), widths.at(c));
}

void TestFrmBill::enterOnTheListShowsTheReceipt()
{
    LedgerFixture f;
    writeReceipts(f);
    f.start();
    frmBill* w = f.bill();
    const int row = listRow(w, "4", Zaid);
    QTest::mouseClick(w->msfBillNumbers->viewport(), Qt::LeftButton, {},
                      f.cellRect(w->msfBillNumbers, row, 1).center());
    QCOMPARE(w->msfBillNumbers->Row(), row);
    QTest::keyClick(w->msfBillNumbers, Qt::Key_Return);
    QCOMPARE(w->lblName->text(), Zaid);
    // Column 5 of the last row holds the total: 0.1 + 0.2 + 2.2 shown as 2.
    QCOMPARE(w->msfView->TextMatrix(w->msfView->Rows() - 1, 5), QStringLiteral("2"));
}

void TestFrmBill::emptyListOpensNothing()
{
    LedgerFixture f;
    writeReceipts(f);
    f.start();
    frmBill* w = f.bill();
    f.click(w->optByDate);
    // Only the caption row is left, since today has no receipt.
    QCOMPARE(w->msfBillNumbers->Rows(), 1);
    QTest::mouseDClick(w->msfBillNumbers->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(w->msfBillNumbers, Qt::Key_Return);
    QVERIFY(w->lblBillNum->text().isEmpty());
    // An empty record source shows that no receipt query was run by either the double click or the
    // Return.
    QCOMPARE(w->datView->recordSource(), QString());
}

void TestFrmBill::receiptThatMatchesNothingClearsTheLabels()
{
    LedgerFixture f;
    writeReceipts(f);
    f.start();
    frmBill* w = f.bill();
    w->ViewBill(3, Ali);
    QCOMPARE(w->lblBillNum->text(), QStringLiteral("3"));
    // Ali has no sale receipt 4.
    w->ViewBill(4, Ali);
    QVERIFY(w->lblBillNum->text().isEmpty());
    QVERIFY(w->lblName->text().isEmpty());
    QVERIFY(w->lblDate->text().isEmpty());
    // The grid keeps its totals row, with 0 and the caption.
    QCOMPARE(f.gridRows(w->msfView), (QList<QStringList>{{"", "", "", "", "0", TotalCaption}}));
    // A number not above 0 shows nothing new.
    w->ViewBill(3, Ali);
    w->ViewBill(0, Ali);
    // A number not above 0 leaves the labels of receipt 3 as they were.
    QCOMPARE(w->lblBillNum->text(), QStringLiteral("3"));
}

void TestFrmBill::goToRowFindsOnlyListedReceipts()
{
    LedgerFixture f;
    writeReceipts(f);
    f.start();
    frmBill* w = f.bill();
    w->Go_To_Row(3, Omar);
    const int row = listRow(w, "3", Omar);
    QCOMPARE(w->msfBillNumbers->Row(), row);
    // The selection runs from the number to the customer column, so the whole listed receipt is
    // marked.
    QCOMPARE(w->msfBillNumbers->ColSel(), 2);

    // The name must match exactly; a list of another customer does not hold the receipt.
    f.click(w->optByName);
    f.pickName(w->dbcName, Zaid);
    const int before = w->msfBillNumbers->Row();
    w->Go_To_Row(3, Omar);
    // The list holds only Zaid's receipt, so the row does not move.
    QCOMPARE(w->msfBillNumbers->Row(), before);
    // ViewBill does not depend on the list: Omar's receipt opens although it is not listed.
    w->ViewBill(3, Omar);
    QCOMPARE(w->lblName->text(), Omar);
}

// A receipt's lines written as "Sami" and as "sami" are one receipt of one customer, and its total
// of three thousand million shows in full.
void TestFrmBill::receiptBeyond32BitsUnderOneCustomerWhateverTheCase()
{
    LedgerFixture f;
    // Each line is 1,500,000,000. Their sum of 3,000,000,000 is above 2,147,483,647, the largest
    // signed 32-bit integer.
    f.insert(receiptLine(Mar1, QStringLiteral("Sami"), 5, true, 1, 1500000000.0));
    f.insert(receiptLine(Mar1, QStringLiteral("sami"), 5, true, 1, 1500000000.0));
    f.start();
    frmBill* w = f.bill();
    QCOMPARE(listed(w).size(), 1);
    QCOMPARE(listed(w).at(0).at(0), QStringLiteral("5"));
    // The customer is given in a third casing, and the receipt is still found at row 1.
    w->Go_To_Row(5, QStringLiteral("SAMI"));
    QCOMPARE(w->msfBillNumbers->Row(), 1);

    f.doubleClickCell(w->msfBillNumbers, 1, 2);
    const QString each = QStringLiteral("1,500,000,000");
    // Unit prices show without grouping, while line totals and the receipt total are grouped by
    // thousands.
    QCOMPARE(f.gridRows(w->msfView), (QList<QStringList>{{"", "1500000000", "1", Tea, each, "1"},
                                                         {"", "1500000000", "1", Tea, each, "2"},
                                                         {"", "", "", "", "3,000,000,000", TotalCaption}}));
    QCOMPARE(w->lblBillNum->text(), QStringLiteral("5"));
}

void TestFrmBill::printsWithTheKindTheReceiptWasLoadedWith()
{
    LedgerFixture f;
    writeReceipts(f);
    f.start();
    frmBill* w = f.bill();
    w->ViewBill(3, Omar);
    // Choosing the other kind afterwards lists purchase receipts; the receipt on paper is still a sale.
    f.click(w->optBuy);
    // Printing sets the core header globals that are checked below, and it sends one print to the
    // fixture's recording printer.
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);

    QCOMPARE(core::BillNumLine, QStringLiteral("وصل رقم : 3"));
    QCOMPARE(core::BillDateLine, QStringLiteral("التاريخ : ") + shownDate(Mar2));
    QCOMPARE(core::BillKindLine, QStringLiteral("( وصل بيع )"));
    QCOMPARE(core::BillNameLine, QStringLiteral("اسم العميل : ") + Omar);
    QCOMPARE(core::PrintTitle, QString());
    // The header takes nine title lines, and PrintTitle is left empty.
    QCOMPARE(core::TitlesCount, 9);
    QCOMPARE(f.printer.prints(), 1);
    const QStringList texts = f.printer.pages().first().texts();
    for (const QString& line : {core::BillNumLine, core::BillKindLine, core::BillNameLine, TotalCaption})
        QVERIFY2(texts.contains(line), qPrintable(line));

    // optBuy is still checked, so this load takes Ali's purchase receipt 3, and the kind line
    // follows it.
    w->ViewBill(3, Ali);
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    QCOMPARE(core::BillKindLine, QStringLiteral("( وصل شراء )"));
}

void TestFrmBill::customerWithAQuote()
{
    LedgerFixture f;
    const QString quoted = QStringLiteral("O'Brien");
    f.insert(receiptLine(Mar1, quoted, 6, true, 2, 10));
    f.start();
    frmBill* w = f.bill();
    f.click(w->optByName);
    f.pickName(w->dbcName, quoted);
    QCOMPARE(listed(w), (QList<QStringList>{{"6", quoted}}));
    f.doubleClickCell(w->msfBillNumbers, 1, 1);
    QCOMPARE(w->lblName->text(), quoted);
    // Two at 10 give a total of 20. This shows the name with its quote reached both the list query
    // and the receipt query.
    QCOMPARE(w->msfView->TextMatrix(w->msfView->Rows() - 1, 5), QStringLiteral("20"));
}

SURBELAN_TEST_MAIN(TestFrmBill)
#include "TestFrmBill.moc"
