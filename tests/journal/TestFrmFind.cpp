// The search window as a window: opening, the two modes, the criteria and options, the pages'
// default buttons, number keys, the row loader, printing and closing.
#include "FindFixture.h"
#include "TestMain.h"

#include "DatePicker.h"
#include "KeyPreview.h"
#include "PrintGraid.h"
#include "RecordingPrinter.h"
#include "frmZMDI.h"

#include <QAction>
#include <QGroupBox>
#include <QScrollBar>

using namespace findtest;
using journal::frmFind;

namespace
{

// Counts a control as open only when it is enabled and its palette's Base colour is white.
// isClosed below asks for the opposite of both, so a control that is enabled but still painted
// grey fails both checks. That catches a state change that updates only one of the two.
bool isOpen(const QWidget* box)
{
    return box->isEnabled() && box->palette().color(QPalette::Base) == QColor(Qt::white);
}

// Closed means disabled and no longer painted white. The criteria tests check each control with
// both helpers in turn, so a control must switch its enabled state and its colour together.
bool isClosed(const QWidget* box)
{
    return !box->isEnabled() && box->palette().color(QPalette::Base) != QColor(Qt::white);
}

// Sends only the character, with Key_unknown as the key code, so whatever filters the box must
// decide by the typed text. This is how an Arabic letter, which has no Qt key code, reaches the
// number boxes.
void sendKey(QWidget* target, const QString& text)
{
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text, Qt::NoModifier);
}

} // namespace

// Each test builds its own FindFixture and window, so no test depends on rows, ticks or pages left
// behind by another.
class TestFrmFind : public QObject
{
    Q_OBJECT

private slots:
    // Enabled once before the first test, so the message boxes the window raises are recorded and
    // read back through find.shown() rather than left waiting for a user.
    void initTestCase() { platform::DialogQueue::enable(); }

    void menuItemOpensTheSearchWindow();
    void opensInCashModeOnTheEditPage();
    void creditModeListsDebtsButNotOpeningStock();
    void modeSwitchTurnsThePagesToTheMode();
    void criteriaOpenTheirControls_data();
    void criteriaOpenTheirControls();
    void dateOptionsOpenTheirPickers();
    void comparisonOptionsMoveTheAmountBox();
    void pagesSetTheDefaultButton();
    void numberBoxesTakeOnlyNumbers();
    void clickedRowLoadsIntoTheFrameOfTheMode();
    void printsAllRowsAndAnUpwardSelection();
    void exitButtonsUnload_data();
    void exitButtonsUnload();
};

void TestFrmFind::menuItemOpensTheSearchWindow()
{
    FindFixture find;
    // The fixture's file becomes the program's database before the main window is built and its
    // menu action triggered.
    core::DB = find.file.take();
    journal::registerWindows();
    core::frmZMDI main;
    main.show();
    main.findChild<QAction*>("mnuFind")->trigger();
    // The window is looked up by its registered name, so the check proves the menu item created a
    // frmFind and showed it.
    QWidget* window = core::instance(QStringLiteral("frmFind")).loaded();
    QVERIFY(qobject_cast<frmFind*>(window));
    QVERIFY(window->isVisible());
}

void TestFrmFind::opensInCashModeOnTheEditPage()
{
    FindFixture find;
    const Shop shop = find.openShop();
    frmFind* f = find.f;

    QCOMPARE(f->windowTitle(), QStringLiteral("البحث والتعديل"));
    QVERIFY(f->optCash->isChecked());
    QCOMPARE(f->SSTab2->currentIndex(), int(frmFind::EditPage));
    QVERIFY(f->framCash->isVisible());
    QVERIFY(!f->framFuture->isVisible());
    QVERIFY(!f->SSTab2->isTabVisible(frmFind::ClassPage));
    QCOMPARE(f->keyPreview->defaultButton(), f->cmdFindAdv);

    // Every cash movement in the order of entry, the opening cash box included.
    QCOMPARE(find.listedIds(),
             (QList<qint64>{shop.box, shop.payIn, shop.expense, shop.cashSale, shop.payOut}));
    // Cash mode has 13 columns against 12 in credit mode. Column 12 has zero width yet holds the
    // row's ID: the row-loader test reads shop.cashSale back from TextMatrix(4, 12).
    QCOMPARE(find.grid()->Cols(), 13);
    QCOMPARE(find.grid()->ColWidth(12), 0);
    // Row 1 is the opening cash box and row 5 the payment out, whose 200 sits in column 10.
    QCOMPARE(find.grid()->TextMatrix(1, 1), QStringLiteral("ــــــ"));
    QCOMPARE(find.grid()->TextMatrix(5, 1), QStringLiteral("نثريات"));
    QCOMPARE(find.grid()->TextMatrix(5, 10), QStringLiteral("200"));
    // The grid opens scrolled to its horizontal maximum, not to position zero.
    QCOMPARE(find.grid()->horizontalScrollBar()->value(), find.grid()->horizontalScrollBar()->maximum());
    QVERIFY(find.result().isEmpty());

    // Criteria unticked and closed, their lists on their first items; the options as designed.
    for (QCheckBox* box : {f->CheckName, f->chkClassName, f->CheckDate, f->chkBillNum, f->chkTieType,
                           f->chkType, f->chkSundriesF})
        QVERIFY(!box->isChecked());
    // Each widget's object name is the failure message, so a failing check names the control.
    // dtp[3] to dtp[5] belong to the date criterion and stay closed, while dtp[0] to dtp[2] on the
    // date page open at once.
    for (QWidget* w : QList<QWidget*>{f->dbcNameAdv, f->cmbSameAdv, f->txtBillNumF, f->cmbTieType, f->cmbType,
                                      f->cmbSundries, f->dtp[3], f->dtp[4], f->dtp[5]})
        QVERIFY2(isClosed(w), qPrintable(w->objectName()));
    // The day option of the date criterion is disabled while CheckDate is unticked.
    QVERIFY(!f->optDayAdv->isEnabled());
    for (QComboBox* list : {f->cmbSame, f->cmbSameClass, f->cmbSameAdv, f->cmbSameClassAdv})
        QCOMPARE(list->currentText(), QStringLiteral("أي جزء من الحقل"));
    QCOMPARE(f->cmbOrderCash->currentIndex(), 0);
    QCOMPARE(f->cmbOrderFuture->currentIndex(), 0);
    QCOMPARE(f->cmbTieType->currentText(), QStringLiteral("وارد"));
    QCOMPARE(f->cmbType->currentText(), Payment);
    QCOMPARE(f->cmbSundries->currentText(), QStringLiteral("النثريات"));
    QVERIFY(f->optAsc->isChecked());
    // The first comparison option is the default, which is why only the single amount box is
    // enabled and the range boxes are not.
    QVERIFY(f->optCoust[0]->isChecked() && f->optCommingFind->isChecked() && f->optDay->isChecked());
    QVERIFY(f->txtCoust->isEnabled() && !f->txtFrom->isEnabled() && !f->txtTo->isEnabled());
    for (int i = 0; i < 3; ++i)
        QVERIFY(f->dtp[i]->isEnabled());
    // Every picker starts on today's date. The loader test shows a clicked row replaces dtpDay's
    // value with the row's own day.
    QCOMPARE(f->dtpDay->Value(), QDate::currentDate());
    for (platform::DatePicker* picker : f->dtp)
        QCOMPARE(picker->Value(), QDate::currentDate());
    QCOMPARE(f->dtp[0]->customFormat(), QStringLiteral("م yyy / MM / dd ddd"));
    // The names of the mode, sorted.
    QCOMPARE(f->dbcNameFind->items(), (QStringList{QStringLiteral("زبون"), Ali, Omar, Carried, Expense}));
}

void TestFrmFind::creditModeListsDebtsButNotOpeningStock()
{
    FindFixture find;
    const Shop shop = find.openShop(false);
    frmFind* f = find.f;

    QVERIFY(!f->optCash->isChecked());
    // Opening debts are listed, opening stock is not.
    QCOMPARE(find.listedIds(), (QList<qint64>{shop.debt, shop.purchase, shop.sale, shop.saleToAliHasan}));
    // One column fewer than cash mode. Row 3 is shop.sale, the third listed ID, with 5 in column 5
    // and 250 in column 9.
    QCOMPARE(find.grid()->Cols(), 12);
    QCOMPARE(find.grid()->TextMatrix(0, 8), QStringLiteral("اسم العميل"));
    QCOMPARE(find.grid()->TextMatrix(3, 9), QStringLiteral("250"));
    QCOMPARE(find.grid()->TextMatrix(3, 5), QStringLiteral("5"));
    QCOMPARE(f->dbcNameFind->items(), (QStringList{QStringLiteral("سعيد"), Ali, AliHasan, Omar}));

    // And back: the cash listing again.
    find.chooseMode(true);
    QCOMPARE(find.listedIds(),
             (QList<qint64>{shop.box, shop.payIn, shop.expense, shop.cashSale, shop.payOut}));
}

void TestFrmFind::modeSwitchTurnsThePagesToTheMode()
{
    FindFixture find;
    frmFind* f = find.openFind();
    f->chkTieType->setChecked(true);
    f->chkType->setChecked(true);
    f->cmbTieType->setCurrentIndex(1);
    // The label is given text so the check further down can show that a mode switch leaves the
    // last result in place.
    f->lblFindResult->setText(QStringLiteral("x"));

    // The ticks and the entry type chosen above are set first, to show what a mode switch keeps
    // and what it resets.
    find.chooseMode(false);
    QVERIFY(f->framFuture->isVisible());
    QVERIFY(!f->framCash->isVisible());
    QVERIFY(f->SSTab2->isTabVisible(frmFind::ClassPage));
    QCOMPARE(f->SSTab2->tabText(frmFind::NamePage), QStringLiteral("بحث حسب اسم العميل"));
    QCOMPARE(f->CheckName->text(), QStringLiteral("اسم العميل"));
    QCOMPARE(f->lblName->text(), QStringLiteral("اسم العميل"));
    QCOMPARE(f->optCommingFind->text(), QStringLiteral("المبلغ شراء"));
    QCOMPARE(f->optExportFind->text(), QStringLiteral("المبلغ بيع"));
    QVERIFY(!f->cmbOrderFuture->isHidden() && f->cmbOrderCash->isHidden());
    // The entry-type list is filled again and shows its first item; the ticked criterion stays.
    QCOMPARE(f->cmbTieType->count(), 2);
    QCOMPARE(f->cmbTieType->currentText(), QStringLiteral("شراء"));
    QCOMPARE(f->cmbTieType->itemText(1), QStringLiteral("بيع"));
    QVERIFY(f->chkTieType->isChecked());
    // The operation type exists in cash mode only: still ticked, but hidden.
    QVERIFY(f->chkType->isHidden() && f->cmbType->isHidden());
    QVERIFY(f->chkType->isChecked());
    QCOMPARE(find.result(), QStringLiteral("x"));

    // Back to cash mode from the class page, which cash mode does not offer.
    find.choosePage(frmFind::ClassPage);
    find.chooseMode(true);
    QCOMPARE(f->SSTab2->currentIndex(), int(frmFind::NamePage));
    QVERIFY(!f->SSTab2->isTabVisible(frmFind::ClassPage));
    QCOMPARE(f->SSTab2->tabText(frmFind::NamePage), QStringLiteral("بحث حسب البيان"));
    QCOMPARE(f->CheckName->text(), QStringLiteral("البيان"));
    QCOMPARE(f->lblName->text(), QStringLiteral("البيان"));
    QCOMPARE(f->optCommingFind->text(), QStringLiteral("المبلغ وارد"));
    QCOMPARE(f->optExportFind->text(), QStringLiteral("المبلغ نافذ"));
    QCOMPARE(f->cmbTieType->currentText(), QStringLiteral("وارد"));
    QVERIFY(!f->chkType->isHidden() && !f->cmbType->isHidden());
    QVERIFY(f->cmbOrderFuture->isHidden() && !f->cmbOrderCash->isHidden());
}

// Each row pairs a criterion check box's object name with the controls it opens. The date
// criterion is tested on its own because its pickers also depend on the chosen option.
void TestFrmFind::criteriaOpenTheirControls_data()
{
    QTest::addColumn<QString>("check");
    QTest::addColumn<QStringList>("controls");
    QTest::newRow("name") << "CheckName" << QStringList{"dbcNameAdv", "cmbSameAdv"};
    QTest::newRow("class") << "chkClassName" << QStringList{"dbcClassNameAdv", "cmbSameClassAdv"};
    QTest::newRow("receipt") << "chkBillNum" << QStringList{"txtBillNumF"};
    QTest::newRow("entry type") << "chkTieType" << QStringList{"cmbTieType"};
    QTest::newRow("operation type") << "chkType" << QStringList{"cmbType"};
    QTest::newRow("books") << "chkSundriesF" << QStringList{"cmbSundries"};
}

// The first click must tick the box and open every control; the second must close them all again.
void TestFrmFind::criteriaOpenTheirControls()
{
    QFETCH(QString, check);
    QFETCH(QStringList, controls);
    FindFixture find;
    find.openFind();
    // The criteria live on the advanced page, so that page is shown before any click.
    find.choosePage(frmFind::AdvancedPage);
    auto* box = find.control<QCheckBox>(check);
    find.click(box);
    QVERIFY(box->isChecked());
    for (const QString& name : controls)
        QVERIFY2(isOpen(find.control<QWidget>(name)), qPrintable(name));
    find.click(box);
    for (const QString& name : controls)
        QVERIFY2(isClosed(find.control<QWidget>(name)), qPrintable(name));
}

void TestFrmFind::dateOptionsOpenTheirPickers()
{
    FindFixture find;
    frmFind* f = find.openFind();
    find.choosePage(frmFind::AdvancedPage);

    // The date criterion with the one-day option: its picker only.
    find.click(f->CheckDate);
    QVERIFY(f->optDayAdv->isEnabled() && f->optBetweenAdv->isEnabled());
    QVERIFY(f->dtp[3]->isEnabled() && !f->dtp[4]->isEnabled() && !f->dtp[5]->isEnabled());
    // Choosing the period swaps the pickers: the day's picker closes and the two period pickers
    // open.
    find.click(f->optBetweenAdv);
    QVERIFY(!f->dtp[3]->isEnabled() && f->dtp[4]->isEnabled() && f->dtp[5]->isEnabled());
    // Unticked: all three pickers and both options closed; ticked again, the period's pickers.
    find.click(f->CheckDate);
    QVERIFY(!f->optDayAdv->isEnabled() && !f->optBetweenAdv->isEnabled());
    QVERIFY(!f->dtp[3]->isEnabled() && !f->dtp[4]->isEnabled() && !f->dtp[5]->isEnabled());
    // Ticked again, the criterion reopens the period pickers, following the option last chosen
    // rather than the day option.
    find.click(f->CheckDate);
    QVERIFY(!f->dtp[3]->isEnabled() && f->dtp[4]->isEnabled() && f->dtp[5]->isEnabled());

    // The date page: the period's two pickers, or the day's one.
    find.choosePage(frmFind::DatePage);
    // The date page's own options drive dtp[0] to dtp[2], independent of the advanced page's
    // criterion.
    find.click(f->optBetween);
    QVERIFY(!f->dtp[0]->isEnabled() && f->dtp[1]->isEnabled() && f->dtp[2]->isEnabled());
    find.click(f->optDay);
    QVERIFY(f->dtp[0]->isEnabled() && !f->dtp[1]->isEnabled() && !f->dtp[2]->isEnabled());
}

void TestFrmFind::comparisonOptionsMoveTheAmountBox()
{
    FindFixture find;
    frmFind* f = find.openFind();
    find.choosePage(frmFind::AmountPage);

    // A single-value comparison moves the amount box and its search button to the option's row, so
    // both take optCoust[2]'s y.
    find.click(f->optCoust[2]);
    QCOMPARE(f->txtCoust->y(), f->optCoust[2]->y());
    QCOMPARE(f->cmdFindCoust->y(), f->optCoust[2]->y());
    QVERIFY(f->txtCoust->isEnabled() && !f->txtFrom->isEnabled() && !f->txtTo->isEnabled());

    // "Between": the box stays where it was, closed, and the range boxes open.
    find.click(f->optCoust[3]);
    QCOMPARE(f->txtCoust->y(), f->optCoust[2]->y());
    QVERIFY(!f->txtCoust->isEnabled() && f->txtFrom->isEnabled() && f->txtTo->isEnabled());

    // Choosing another single-value option moves the box again, here up to optCoust[1].
    find.click(f->optCoust[1]);
    QCOMPARE(f->txtCoust->y(), f->optCoust[1]->y());
    QVERIFY(f->txtCoust->isEnabled() && !f->txtFrom->isEnabled() && !f->txtTo->isEnabled());
}

void TestFrmFind::pagesSetTheDefaultButton()
{
    FindFixture find;
    const Shop shop = find.openShop();
    frmFind* f = find.f;

    // Before the first change of page, Enter on the edit page still runs the advanced search.
    QLineEdit* notes = find.box("txtNotes(0)");
    notes->setFocus();
    QTest::keyClick(notes, Qt::Key_Return);
    // At opening the default button is cmdFindAdv. Enter therefore lists all five cash rows and
    // reports 5 records, without raising a message box.
    QCOMPARE(find.result(), QStringLiteral("تم العثور على ( 5 ) سجل"));
    QVERIFY(find.shown().isEmpty());

    // These pairs hold in cash mode. The class page and cmdUpdate are credit-mode pairs, checked
    // after the switch below.
    const QList<QPair<int, QPushButton*>> pages{{frmFind::AmountPage, f->cmdFindCoust},
                                                {frmFind::DatePage, f->cmdFindDate},
                                                {frmFind::NamePage, f->cmdFindName},
                                                {frmFind::AdvancedPage, f->cmdFindAdv},
                                                {frmFind::EditPage, f->cmdUpdateCash}};
    for (const auto& [page, button] : pages) {
        find.choosePage(page);
        QCOMPARE(f->keyPreview->defaultButton(), button);
    }
    find.chooseMode(false);
    find.choosePage(frmFind::ClassPage);
    QCOMPARE(f->keyPreview->defaultButton(), f->cmdFindClass);
    find.choosePage(frmFind::EditPage);
    QCOMPARE(f->keyPreview->defaultButton(), f->cmdUpdate);

    // Enter in the amount box searches by amount.
    find.choosePage(frmFind::AmountPage);
    // In credit mode an amount of 100 matches only the purchase.
    find.type(f->txtCoust, QStringLiteral("100"));
    QTest::keyClick(f->txtCoust, Qt::Key_Return);
    QCOMPARE(find.listedIds(), QList<qint64>{shop.purchase});
    find.choosePage(frmFind::EditPage);
    // Enter on the credit edit page with no row loaded runs cmdUpdate, whose field checks stop it
    // with one message.
    QTest::keyClick(find.box("txtNotes(1)"), Qt::Key_Return);
    // The correction's field checks answer: nothing is loaded.
    QCOMPARE(find.shown().size(), 1);
    QCOMPARE(find.shown().at(0).prompt, QStringLiteral("الرجاء إدخال البيانات الناقصة"));
}

void TestFrmFind::numberBoxesTakeOnlyNumbers()
{
    FindFixture find;
    frmFind* f = find.openFind();
    find.choosePage(frmFind::AmountPage);
    // The between option is ticked and each box enabled directly, so keys reach all three boxes
    // whatever their usual state.
    f->optCoust[3]->setChecked(true);
    for (QLineEdit* box : {f->txtCoust, f->txtFrom, f->txtTo}) {
        box->setEnabled(true);
        box->setFocus();
        // Of these five keys the Latin and Arabic letters are dropped and the minus key yields a
        // decimal point. The keys 1, a, Arabic letter, minus and 5 therefore leave "1.5".
        for (const QString& key : QStringList{"1", "a", QStringLiteral("ز"), "-", "5"})
            sendKey(box, key);
        QCOMPARE(box->text(), QStringLiteral("1.5"));
    }
    find.choosePage(frmFind::EditPage);
    // The edit page's amount boxes drop letters too: typing 7, x, 2 leaves "72".
    for (const char* name : {"txtComming(0)", "txtExport(0)"}) {
        QLineEdit* box = find.box(name);
        box->setEnabled(true);
        box->setFocus();
        for (const QString& key : QStringList{"7", "x", "2"})
            sendKey(box, key);
        QCOMPARE(box->text(), QStringLiteral("72"));
    }
    // The receipt-number criterion and the notes take every key.
    find.choosePage(frmFind::AdvancedPage);
    f->chkBillNum->setChecked(true);
    // The receipt number and the notes keep every key unchanged, the minus key included.
    for (QLineEdit* box : {f->txtBillNumF, find.box("txtNotes(0)")}) {
        box->setEnabled(true);
        box->setFocus();
        for (const QString& key : QStringList{"1", "a", "-"})
            sendKey(box, key);
        QCOMPARE(box->text(), QStringLiteral("1a-"));
    }
}

void TestFrmFind::clickedRowLoadsIntoTheFrameOfTheMode()
{
    FindFixture find;
    const Shop shop = find.openShop();
    frmFind* f = find.f;

    // Cash mode: the cash frame, and the row's own day in the edit page's picker.
    find.clickCell(4, 8);
    QCOMPARE(find.grid()->TextMatrix(4, 12), QString::number(shop.cashSale));
    QCOMPARE(find.combo("dbcType")->Text(), GoodsItem);
    QCOMPARE(find.combo("dbcName(0)")->Text(), QStringLiteral("زبون"));
    QCOMPARE(find.combo("dbcClass(0)")->Text(), Sugar);
    QCOMPARE(find.box("txtComming(0)")->text(), QStringLiteral("1000.5"));
    QCOMPARE(find.box("txtCount(0)")->text(), QStringLiteral("3"));
    QCOMPARE(f->dtpDay->Value(), Day);

    // Credit mode, while another page is shown: the credit frame.
    find.chooseMode(false);
    find.choosePage(frmFind::AdvancedPage);
    find.clickCell(3, 8);
    QCOMPARE(find.combo("dbcName(1)")->Text(), Omar);
    // The sale to Omar is money out: the out option is ticked, 250 is in the out box and the in
    // box is empty.
    QVERIFY(find.control<QRadioButton>("optExport(1)")->isChecked());
    QCOMPARE(find.box("txtExport(1)")->text(), QStringLiteral("250"));
    QVERIFY(find.box("txtComming(1)")->text().isEmpty());
    QCOMPARE(find.control<QCheckBox>("chkSundries")->isChecked(), false);
    QCOMPARE(f->dtpDay->Value(), Day);
    // Row 1 is the opening debt, dated ten days before Day, and the picker follows it.
    find.clickCell(1, 8);
    QCOMPARE(f->dtpDay->Value(), Day.addDays(-10));
}

void TestFrmFind::printsAllRowsAndAnUpwardSelection()
{
    FindFixture find;
    find.insertShop();
    frmFind* f = find.openFind();
    platform::RecordingPrinter printer;
    // The recording printer is installed for the whole program, so cmdPrint's output can be
    // inspected. PrintTitle is set first to show that printing empties it.
    core::setPrinter(&printer);
    core::PrintTitle = QStringLiteral("earlier title");

    find.click(f->cmdPrint);
    QCOMPARE(core::PrintTitle, QString());
    QVERIFY(!printer.pages().isEmpty());
    const QStringList texts = printer.pages().first().texts();
    QVERIFY(texts.contains(Carried));
    QVERIFY(texts.contains(Omar));

    printer.clear();
    // Row 5 with RowSel 4 is a selection running upward. Printing the selection must still print
    // rows 4 and 5 only, which leaves out the row holding Carried.
    find.grid()->setRow(5);
    find.grid()->setRowSel(4);
    find.click(f->cmdPrintSel);
    // The printer is a local object, so it is unset once printing is done, before it goes out of
    // scope.
    core::setPrinter(nullptr);
    QVERIFY(!printer.pages().isEmpty());
    const QStringList selected = printer.pages().first().texts();
    QVERIFY(selected.contains(Omar));
    QVERIFY(selected.contains(QStringLiteral("زبون")));
    QVERIFY(!selected.contains(Carried));
}

// Each row gives a cmdExit index with the mode and page on which that button shows. Index 0 needs
// credit mode for the class page; indexes 5 and 6 are the credit and cash frames on the edit page.
void TestFrmFind::exitButtonsUnload_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("cash");
    QTest::addColumn<int>("page");
    QTest::newRow("class page") << 0 << false << int(frmFind::ClassPage);
    QTest::newRow("advanced page") << 1 << true << int(frmFind::AdvancedPage);
    QTest::newRow("amount page") << 2 << true << int(frmFind::AmountPage);
    QTest::newRow("date page") << 3 << true << int(frmFind::DatePage);
    QTest::newRow("name page") << 4 << true << int(frmFind::NamePage);
    QTest::newRow("credit frame") << 5 << false << int(frmFind::EditPage);
    QTest::newRow("cash frame") << 6 << true << int(frmFind::EditPage);
}

void TestFrmFind::exitButtonsUnload()
{
    QFETCH(int, index);
    QFETCH(bool, cash);
    QFETCH(int, page);
    FindFixture find;
    frmFind* f = find.openFind();
    if (!cash)
        find.chooseMode(false);
    find.choosePage(page);
    // The button is looked up by its indexed object name and must be the same object as the
    // window's cmdExit entry.
    QPushButton* exit = find.control<QPushButton>(QStringLiteral("cmdExit(%1)").arg(index));
    QVERIFY(exit->isVisible());
    QCOMPARE(exit, f->cmdExit[index]);
    find.click(exit);
    // QTRY_VERIFY waits for the window to be unloaded, so a deferred unload still passes once the
    // registry no longer holds a loaded frmFind.
    QTRY_VERIFY(core::instance(QStringLiteral("frmFind")).loaded() == nullptr);
}

SURBELAN_TEST_MAIN(TestFrmFind)
#include "TestFrmFind.moc"
