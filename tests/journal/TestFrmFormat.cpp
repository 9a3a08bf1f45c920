// The opening-balances window: its pages and listings, the fields while the user fills them and a
// listed row loaded into them.
#include "FormatFixture.h"
#include "TestMain.h"

#include "KeyPreview.h"
#include "frmZMDI.h"

#include <QAction>
#include <QMdiSubWindow>

using namespace formattest;

// Each private slot is a QtTest case run in declaration order, and each `_data` slot supplies the
// table rows for the case of the same name without the suffix.
class TestFrmFormat : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once before the first case, so the dialog queue is on for every case below
    // that reads messages through `shown()`.
    void initTestCase() { platform::DialogQueue::enable(); }

    void menuOpensItMaximizedThenLeavesItAsItIs();
    void opensOnTheDebtsPage();
    void listsOfferRowsWithoutNameOrClass();
    void pagesListTheirKind_data();
    void pagesListTheirKind();
    void enterRunsThePagesSave();
    void numberBoxesTakeOnlyNumbers_data();
    void numberBoxesTakeOnlyNumbers();
    void switchingTheSideMovesTheAmount();
    void totalIsCountTimesPrice();
    void loadingADebtRow();
    void loadingGoodsAndBoxRows();
    void exitUnloadsAndTheNextOpeningIsFresh();
};

void TestFrmFormat::menuOpensItMaximizedThenLeavesItAsItIs()
{
    FormatFixture fx;
    // The fixture's file must become the program's database before the windows are registered and
    // before the menu opens one.
    core::DB = fx.file.take();
    journal::registerWindows();
    core::frmZMDI main;
    main.show();
    // Triggering the menu action is what loads and shows the window; the lookup below finds that
    // loaded instance by name.
    main.findChild<QAction*>("mnuFormat")->trigger();
    auto* w = qobject_cast<frmFormat*>(core::instance(QStringLiteral("frmFormat")).loaded());
    QVERIFY(w);
    QVERIFY(w->isVisible());
    // It opens maximized; chosen again after the user restored it, it stays as it is. (This main
    // window is not the program's registered one: the window shows as a window of its own.)
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    // Inside an MDI sub-window the maximized state belongs to the sub-window frame, so the checks
    // go to whichever widget actually carries it.
    QWidget* frame = sub ? static_cast<QWidget*>(sub) : w;
    QVERIFY(frame->isMaximized());
    frame->showNormal();
    // Once restored, the window falls back to its own size of 792 by 477.
    QCOMPARE(w->size(), QSize(792, 477));
    main.findChild<QAction*>("mnuFormat")->trigger();
    // The second trigger must not maximize again what the user restored.
    QVERIFY(!frame->isMaximized());
}

void TestFrmFormat::opensOnTheDebtsPage()
{
    FormatFixture fx;
    // One opening debt with no sundries flag gives the grid a first row, listed with the caption
    // `ذمم`, and gives the name list an entry.
    fx.insert(openingDebt(Ali, 500, 0));
    frmFormat* w = fx.openFormat();

    QCOMPARE(w->windowTitle(), QStringLiteral("تهيئة"));
    QCOMPARE(w->SSTab1->currentIndex(), int(frmFormat::DebtsTab));
    QCOMPARE(w->SSTab1->tabText(0), QStringLiteral("دفتر الذمم الوارد والصادر"));
    QCOMPARE(w->SSTab1->tabText(1), QStringLiteral("بطاقة تموين"));
    QCOMPARE(w->SSTab1->tabText(2), QStringLiteral("الصندوق"));
    // All three date pickers start one day before the date the case runs on, so the expected value
    // is computed at run time.
    const QDate yesterday = QDate::currentDate().addDays(-1);
    QCOMPARE(w->dtpDate->Value(), yesterday);
    QCOMPARE(w->dtpDateGoods->Value(), yesterday);
    QCOMPARE(w->dtpDateBox->Value(), yesterday);
    // The owed-to side starts chosen: its box is open and the owed-by box closed.
    QVERIFY(w->optComming->isChecked());
    QVERIFY(isOpen(w->txtComming));
    QVERIFY(isClosed(w->txtExport));
    QVERIFY(!w->chkSundries->isChecked());
    // On the debts page, Enter presses `cmdSaveMadeen`.
    QCOMPARE(w->keyPreview->defaultButton(), w->cmdSaveMadeen);
    QCOMPARE(fx.gridRow(1).first(), QStringLiteral("ذمم"));
    // The name list holds the parties of credit rows, opening debts and payments.
    QVERIFY(fx.combo("dbcName")->items().contains(Ali));
}

// The name and class lists come from the totals, and still offer a blank entry for the rows that have
// no name or class (Null) and one for those where it is empty, first, as grouping Main lists them.
void TestFrmFormat::listsOfferRowsWithoutNameOrClass()
{
    FormatFixture fx;
    const QString omar = QStringLiteral("عمر");
    fx.insert(openingDebt(omar, 500, 0));
    // The stock row carries no name, the box row no class, and the payment an empty class; the
    // expected lists below therefore show one blank name and two blank classes.
    fx.insert(openingStock(Tea, 5, 2.5)); // no name
    fx.insert(openingBox(Day, 1500));     // no class
    fx.insert({{"TheDate", stored(Day)}, {"Name", Ali}, {"Cash", 1}, {"Type", Payment}, {"Class", ""}});
    // A cash expense's statement is no party.
    fx.insert({{"TheDate", stored(Day)}, {"Name", "كهرباء"}, {"Cash", 1}, {"Type", "مصروف"}, {"Export", 9}});
    fx.openFormat();
    // Ali comes from the payment and omar from the opening debt, while the cash expense's `كهرباء`
    // is left out.
    QCOMPARE(fx.combo("dbcName")->items(), QStringList({"", Ali, omar}));
    QCOMPARE(fx.combo("dbcClass")->items(), QStringList({"", "", Tea}));
}

void TestFrmFormat::pagesListTheirKind_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QString>("defaultButton");

    // Each row gives the page, its captions, its column widths, the listing of its one opening row
    // and the page's Enter button; the size of the widths list also fixes the expected column
    // count, since `Cols()` is compared to it.
    QTest::newRow("debts") << int(frmFormat::DebtsTab) << QStringList{"ذمم/نثريات", "التاريخ ", "رقم الوصل ",
                                                                      "علــيه",     "لـــه",    "اسم العميل "}
                           << QList<int>{500, 1000, 2650, 1500, 1500, 1500, 3000, 0}
                           << QStringList{"نثريات", listed(Day), "0", "0", "300", Ali} << "cmdSaveMadeen";
    // The stock row was inserted with a count of -5 and a price of 2.5; it is listed with count 5
    // and total 12.5.
    QTest::newRow("goods") << int(frmFormat::GoodsTab)
                           << QStringList{"التاريخ ", "الإجمالي ", "سعر القطعة", "العدد", "الصنف"}
                           << QList<int>{1500, 2500, 1500, 1500, 1500, 3150, 0}
                           << QStringList{listed(Day), "12.5", "2.5", "5", Tea} << "cmdSaveGoods";
    // The cash box lists the opening box row under the `Carried` statement with its amount of
    // 1500.
    QTest::newRow("cash box") << int(frmFormat::BoxTab) << QStringList{"التاريخ", "البيان", "المبلغ"}
                              << QList<int>{1500, 4000, 3650, 2500, 0}
                              << QStringList{listed(Day), Carried, "1500"} << "cmdSaveBox";
}

void TestFrmFormat::pagesListTheirKind()
{
    QFETCH(int, tab);
    QFETCH(QStringList, header);
    QFETCH(QList<int>, widths);
    QFETCH(QStringList, row);
    QFETCH(QString, defaultButton);

    FormatFixture fx;
    // One row of each opening kind, a credit line and a cash payment: each page lists its own kind.
    fx.insert(openingDebt(Ali, 300, 0, true));
    fx.insert(openingStock(Tea, -5, 2.5));
    fx.insert(openingBox(Day, 1500));
    // The credit line and the cash payment belong to no page, so each listing holds only its
    // caption row and one row.
    fx.insert({{"TheDate", stored(Day)}, {"Name", Ali}, {"Comming", 40}, {"Class", Tea}, {"Count", 4}});
    fx.insert({{"TheDate", stored(Day)}, {"Name", Ali}, {"Cash", 1}, {"Type", Payment}, {"Comming", 9}});
    frmFormat* w = fx.openFormat();
    // The kept text of another page is not lost, but the cash box's amount is emptied by its listing.
    fx.type(w->txtBalance, "77");
    fx.type(w->txtComming, "55");
    // The debts page is left before the chosen one is shown, so that going to the debts tab also
    // counts as coming back to it.
    fx.chooseTab(frmFormat::GoodsTab);
    fx.chooseTab(tab);

    QCOMPARE(fx.grid()->Rows(), 2);
    QCOMPARE(fx.grid()->Cols(), widths.size());
    // The ID column's caption is read from the grid itself and added to the expected captions.
    header << fx.grid()->TextMatrix(0, fx.grid()->Cols() - 1); // the ID column keeps its field name
    QCOMPARE(fx.gridRow(0), header);
    for (int c = 0; c < widths.size(); ++c) {
        QCOMPARE(fx.grid()->ColWidth(c), widths.at(c));
        // Every column, including the ID column, is centred.
        QCOMPARE(fx.grid()->ColAlignment(c), int(platform::flexAlignCenterCenter));
    }
    const QList<QVariantMap> all = fx.mainRows();
    // `mainRows()` is taken in insertion order here, so the row at index `tab` is the one this
    // page lists.
    row << all.at(tab)["ID"].toString();
    QCOMPARE(fx.gridRow(1), row);
    QCOMPARE(w->keyPreview->defaultButton()->objectName(), defaultButton);
    QCOMPARE(w->txtComming->text(), QStringLiteral("55"));
    // Only the cash box's listing empties `txtBalance`; from the other pages the typed 77
    // survives.
    QCOMPARE(w->txtBalance->text(), tab == frmFormat::BoxTab ? QString() : QStringLiteral("77"));
}

void TestFrmFormat::enterRunsThePagesSave()
{
    FormatFixture fx;
    frmFormat* w = fx.openFormat();
    fx.type(w->dbcName, Ali);
    fx.type(w->txtComming, "250");
    // Return in the amount box runs the debts page's save, which writes one `LastDebt` row.
    QTest::keyClick(w->txtComming, Qt::Key_Return);
    QCOMPARE(fx.rowsOf("LastDebt").size(), 1);

    fx.chooseTab(frmFormat::BoxTab);
    fx.type(w->txtBalance, "90");
    // After the page change, Return runs the box save: one `LastBox` row is added and no second
    // debt is written.
    QTest::keyClick(w->txtBalance, Qt::Key_Return);
    QCOMPARE(fx.rowsOf("LastBox").size(), 1);
    QCOMPARE(fx.rowsOf("LastDebt").size(), 1);
}

void TestFrmFormat::numberBoxesTakeOnlyNumbers_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Letters are dropped from number boxes, and the kept text is the one given here; the name and
    // class lists take any text as typed.
    QTest::newRow("cash-box amount") << int(frmFormat::BoxTab) << "txtBalance"
                                     << "1a5ز"
                                     << "15.";
    QTest::newRow("count") << int(frmFormat::GoodsTab) << "txtCount"
                           << "x3"
                           << "3";
    QTest::newRow("receipt") << int(frmFormat::DebtsTab) << "txtBillNum"
                             << "7b"
                             << "7";
    QTest::newRow("name") << int(frmFormat::DebtsTab) << "dbcName"
                          << "ab1"
                          << "ab1";
    QTest::newRow("class") << int(frmFormat::GoodsTab) << "dbcClass"
                           << "شاي"
                           << "شاي";
}

void TestFrmFormat::numberBoxesTakeOnlyNumbers()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    FormatFixture fx;
    fx.openFormat(tab);
    // `controlText` is used so that one comparison serves both the line edits and the name and
    // class lists.
    QWidget* target = fx.control<QWidget>(name);
    fx.type(target, typed);
    QCOMPARE(core::controlText(target), kept);
}

void TestFrmFormat::switchingTheSideMovesTheAmount()
{
    FormatFixture fx;
    frmFormat* w = fx.openFormat();
    fx.type(w->txtComming, "250");
    // Choosing the owed-by side carries 250 into its box, then empties and closes the owed-to box.
    fx.click(w->optExport);
    QCOMPARE(w->txtExport->text(), QStringLiteral("250"));
    QVERIFY(isOpen(w->txtExport));
    QVERIFY(w->txtComming->text().isEmpty());
    QVERIFY(isClosed(w->txtComming));

    // Choosing back returns the amount the same way.
    fx.click(w->optComming);
    QCOMPARE(w->txtComming->text(), QStringLiteral("250"));
    QVERIFY(isOpen(w->txtComming));
    QVERIFY(isClosed(w->txtExport));
}

void TestFrmFormat::totalIsCountTimesPrice()
{
    FormatFixture fx;
    frmFormat* w = fx.openFormat(frmFormat::GoodsTab);
    fx.type(w->txtCount, "3");
    fx.type(w->txtPrice, "2.5");
    // 3 × 2.5 = 7.5.
    QCOMPARE(w->txtTotal->text(), QStringLiteral("7.5"));
    w->txtCount->clear();
    // With the count cleared, the total reads "0" rather than empty.
    QCOMPARE(w->txtTotal->text(), QStringLiteral("0"));

    // A count or price beyond the range of a double leaves the total as it was.
    fx.put(w->txtCount, "4");
    // The total first becomes 4 × 2.5 = 10; a count of 400 nines lies outside the double range and
    // leaves that 10 in place.
    fx.put(w->txtCount, QString(400, u'9'));
    QCOMPARE(w->txtTotal->text(), QStringLiteral("10"));
    fx.put(w->txtCount, "4");
    // A price of 1 followed by 400 zeros is out of range too, and the total still reads 10;
    // neither case shows a message.
    fx.put(w->txtPrice, QStringLiteral("1") + QString(400, u'0'));
    QCOMPARE(w->txtTotal->text(), QStringLiteral("10"));
    QVERIFY(fx.shown().isEmpty());
}

void TestFrmFormat::loadingADebtRow()
{
    FormatFixture fx;
    const QDate owedDay = Day.addDays(-40);
    // Owed-by amount 300 with sundries set, dated 40 days before Day and given receipt 14.
    QVariantMap owedBy = openingDebt(Ali, 0, 300, true);
    owedBy["TheDate"] = stored(owedDay);
    owedBy["BillNum"] = 14;
    fx.insert(owedBy);
    // A row whose amounts are both 0, with Tea as its name.
    fx.insert(openingDebt(Tea, 0, 0));
    // An owed-to amount of 80 on the `Expense` name.
    fx.insert(openingDebt(Expense, 80, 0));
    frmFormat* w = fx.openFormat();

    // Row 1 chooses the owed-by side, opens its box with 300 and closes the owed-to box.
    fx.clickCell(1);
    QVERIFY(w->optExport->isChecked());
    QCOMPARE(w->txtExport->text(), QStringLiteral("300"));
    QVERIFY(isOpen(w->txtExport));
    QVERIFY(w->txtComming->text().isEmpty());
    QVERIFY(isClosed(w->txtComming));
    QCOMPARE(w->dbcName->Text(), Ali);
    QCOMPARE(w->txtBillNum->text(), QStringLiteral("14"));
    QVERIFY(w->chkSundries->isChecked());
    QCOMPARE(w->dtpDate->Value(), owedDay);

    // Both amounts 0: the "owed by" side, as with the side already chosen.
    fx.clickCell(2);
    QVERIFY(w->optExport->isChecked());
    QCOMPARE(w->txtExport->text(), QStringLiteral("0"));
    QVERIFY(w->txtComming->text().isEmpty());
    QVERIFY(!w->chkSundries->isChecked());
    // This row has no date of its own set, so it loads the Day that `openingDebt` stores.
    QCOMPARE(w->dtpDate->Value(), Day);

    // An owed-to amount switches the side back and closes the owed-by box.
    fx.clickCell(3);
    QVERIFY(w->optComming->isChecked());
    QCOMPARE(w->txtComming->text(), QStringLiteral("80"));
    QVERIFY(w->txtExport->text().isEmpty());
    QVERIFY(isClosed(w->txtExport));

    // Clicking the current cell again puts the row back over the edits.
    w->txtComming->setText(QStringLiteral("999"));
    w->dbcName->setText(QStringLiteral("x"));
    fx.clickCell(3);
    QCOMPARE(w->txtComming->text(), QStringLiteral("80"));
    QCOMPARE(w->dbcName->Text(), Expense);
}

void TestFrmFormat::loadingGoodsAndBoxRows()
{
    FormatFixture fx;
    // The count is stored as -4 and loads as 4; the total is then 4 × 2.5 = 10.
    QVariantMap stock = openingStock(Tea, -4, 2.5);
    stock["TheDate"] = stored(Day.addDays(-2));
    fx.insert(stock);
    // An opening box of 640, dated nine days before Day.
    fx.insert(openingBox(Day.addDays(-9), 640));
    frmFormat* w = fx.openFormat();

    fx.chooseTab(frmFormat::GoodsTab);
    fx.clickCell(1);
    QCOMPARE(w->dbcClass->Text(), Tea);
    QCOMPARE(w->txtCount->text(), QStringLiteral("4"));
    QCOMPARE(w->txtPrice->text(), QStringLiteral("2.5"));
    QCOMPARE(w->txtTotal->text(), QStringLiteral("10"));
    QCOMPARE(w->dtpDateGoods->Value(), Day.addDays(-2));

    fx.chooseTab(frmFormat::BoxTab);
    fx.clickCell(1);
    QCOMPARE(w->txtBalance->text(), QStringLiteral("640"));
    QCOMPARE(w->dtpDateBox->Value(), Day.addDays(-9));
    // The other pages' fields are left as they were.
    QCOMPARE(w->dbcClass->Text(), Tea);
    // The name is still empty because no debt row was loaded in this case.
    QVERIFY(w->dbcName->Text().isEmpty());
}

void TestFrmFormat::exitUnloadsAndTheNextOpeningIsFresh()
{
    FormatFixture fx;
    frmFormat* w = fx.openFormat();
    // The guarded pointer turns null once the window is destroyed.
    QPointer<frmFormat> first(w);
    fx.type(w->txtComming, "5");
    fx.click(w->optExport);
    fx.chooseTab(frmFormat::GoodsTab);
    fx.click(QStringLiteral("cmdExit(1)"));
    // Retrying keeps processing events, so a destruction that happens after the click returns is
    // still seen.
    QTRY_VERIFY(first.isNull());

    // The window made by this lookup must start over: debts tab, owed-to side, and an empty
    // owed-by box.
    w = core::windowOf<frmFormat>(QStringLiteral("frmFormat"));
    QCOMPARE(w->SSTab1->currentIndex(), int(frmFormat::DebtsTab));
    QVERIFY(w->optComming->isChecked());
    QVERIFY(w->txtExport->text().isEmpty());
}
SURBELAN_TEST_MAIN(TestFrmFormat)
#include "TestFrmFormat.moc"
