// Every window of the program as the shopkeeper meets it, over a small shop written through the
// windows themselves: opened from the menu whole, its texts readable on screen and on paper.
#include "BoundCombo.h"
#include "CoreWindows.h"
#include "DatePicker.h"
#include "FlexGrid.h"
#include "Fonts.h"
#include "JournalWindows.h"
#include "LedgerWindow.h"
#include "MessageBox.h"
#include "PrintGraid.h"
#include "Program.h"
#include "ProgramFolder.h"
#include "RecordingPrinter.h"
#include "ReportWindows.h"
#include "SampleShop.h"
#include "Shutdown.h"
#include "TestDataFile.h"
#include "TestMain.h"
#include "TextFit.h"
#include "WhenShown.h"
#include "Windows.h"
#include "frmBill.h"
#include "frmDay.h"
#include "frmFind.h"
#include "frmFormat.h"
#include "frmZMDI.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

using namespace core;
using testsupport::describe;
using testsupport::Misfit;
using testsupport::printedTextsOverRules;
using testsupport::textsThatDoNotFit;

namespace
{

// The smallest screen the windows are laid out for.
const QRect Screen(0, 0, 1024, 768);

// A missing name ends the whole run through qFatal, not just the current test.
QAction* menuItem(frmZMDI* main, const QString& name)
{
    auto* action = main->findChild<QAction*>(name);
    if (!action)
        qFatal("No menu item %s", qPrintable(name));
    return action;
}

// The controls of a window that lie, wholly or in part, outside the part of it that can be seen.
QStringList controlsOutside(QWidget* window, const QRect& visible)
{
    QStringList outside;
    // Only named, visible children that are not windows of their own are checked. Each is mapped
    // into the window's coordinates, so a control nested in a frame is measured against the
    // window: a button at (10, 700) sized 80 x 100 reaches y 800 and is listed for a 792 x 573
    // area.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || !w->isVisible() || w->isWindow())
            continue;
        const QRect place(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!visible.contains(place))
            outside << QStringLiteral("%1 at (%2, %3) %4 x %5")
                           .arg(w->objectName())
                           .arg(place.x())
                           .arg(place.y())
                           .arg(place.width())
                           .arg(place.height());
    }
    return outside;
}

void addMisfits(QList<Misfit>& all, const QString& view, QWidget* window)
{
    // Each misfit's place is prefixed with the view it was seen in, such as "day 3 SSTab1 page 1:
    // ", so the report tells which state of the window showed it.
    for (Misfit m : textsThatDoNotFit(window)) {
        m.where = view + QStringLiteral(": ") + m.where;
        all << m;
    }
}

// Each page of the window's tab controls in turn.
void everyPage(QWidget* window, const std::function<void(const QString&)>& look)
{
    const QList<QTabWidget*> tabs = window->findChildren<QTabWidget*>();
    // A window without tabs gets one look with an empty page name.
    if (tabs.isEmpty()) {
        look(QString());
        return;
    }
    // Each tab widget is paged through on its own and left on its last page.
    for (QTabWidget* tab : tabs) {
        for (int page = 0; page < tab->count(); ++page) {
            tab->setCurrentIndex(page);
            look(QStringLiteral("%1 page %2").arg(tab->objectName()).arg(page));
        }
    }
}

} // namespace

// Every test runs over the data file written once in initTestCase: init shows the main window
// afresh, and cleanup drops the windows, the database connection and the test printer.
class TestShopWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Each _data function supplies the rows that QTest runs its test of the same name with.
    void menuOpensEveryWindowWhole_data();
    void menuOpensEveryWindowWhole();
    void restoredWindowsStayInTheWorkspace_data();
    void restoredWindowsStayInTheWorkspace();
    void modalWindowsAreWhole_data();
    void modalWindowsAreWhole();

    void journalTextsFit();
    void searchTextsFit();
    void openingBalanceTextsFit();
    void ledgerTextsFit_data();
    void ledgerTextsFit();
    void receiptTextsFit();
    void stockCardAndSmallWindowTextsFit();

    void printedTextsStayInTheirCells_data();
    void printedTextsStayInTheirCells();

private:
    frmZMDI* startMainWindow();
    QWidget* openFromMenu(const QString& item, const QString& window);

    // Holds the test data file for the whole test case, so every test sees the same sample shop.
    std::unique_ptr<testsupport::TestDataFile> m_file;
    // Set by init and cleared by cleanup.
    frmZMDI* m_main = nullptr;
};

void TestShopWindows::initTestCase()
{
    platform::installFonts();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // Ending the program is replaced by a handler that does nothing, so the test process keeps
    // running.
    setEndProgramHandler([](int) {});
    // From here on, message boxes take their answers from the queue; writing the shop must leave
    // none unanswered.
    platform::DialogQueue::enable();
    m_file = std::make_unique<testsupport::TestDataFile>();
    platform::setProgramFolder(m_file->folder());
    // DB takes the file's connection while the shop is written, and is reset once the count is
    // checked.
    DB = m_file->take();
    // Registrations are cleared and redone before the shop is written, as init does before each
    // test.
    clearWindows();
    registerCoreWindows();
    journal::registerWindows();
    reports::registerWindows();
    sampleshop::write();
    QCOMPARE(platform::DialogQueue::unanswered(), 0);
    // Eight opening balances, 22 credit lines and seven cash lines.
    QCOMPARE(DB->openRecordset(QStringLiteral("SELECT count(*) FROM Main")).Fields(0).number(), 37.0);
    DB.reset();
}

void TestShopWindows::init()
{
    // Answers left queued by one test are dropped so they cannot answer another test's boxes.
    platform::DialogQueue::clear();
    clearWindows();
    registerCoreWindows();
    journal::registerWindows();
    reports::registerWindows();
    m_main = startMainWindow();
    QVERIFY(m_main);
}

void TestShopWindows::cleanup()
{
    // The recording printer of printedTextsStayInTheirCells lives only inside that test, so the
    // pointer to it is cleared here before any other test prints.
    setPrinter(nullptr);
    clearWindows();
    DB.reset();
    m_main = nullptr;
}

frmZMDI* TestShopWindows::startMainWindow()
{
    // Null when the main window cannot be shown or never becomes active; init fails the test on
    // it.
    if (!showMainWindow())
        return nullptr;
    auto* main = qobject_cast<frmZMDI*>(instance(frmZMDI::InstanceName).loaded());
    // Leaves any maximised state first, so setGeometry gives the main window exactly the smallest
    // screen.
    main->showNormal();
    main->setGeometry(Screen);
    main->activateWindow();
    if (!QTest::qWaitForWindowActive(main))
        return nullptr;
    // Pending events, such as resizes, are handled before any test measures a window.
    QCoreApplication::processEvents();
    return main;
}

QWidget* TestShopWindows::openFromMenu(const QString& item, const QString& window)
{
    menuItem(m_main, item)->trigger();
    // Events are processed so that the window the action opens exists and is laid out before its
    // instance is read.
    QCoreApplication::processEvents();
    return instance(window).loaded();
}

// --- Whole windows ---

void TestShopWindows::menuOpensEveryWindowWhole_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("designSize"); // the client area in twips / 15
    // The stock card and the ledgers share one design size: 11880 x 8595 twips / 15 = 792 x 573.
    const QSize ledger(792, 573);
    QTest::newRow("opening balances") << "mnuFormat"
                                      << "frmFormat" << QSize(792, 477);
    QTest::newRow("journal") << "mnuDay"
                             << "frmDay" << QSize(1000, 573);
    QTest::newRow("stock card") << "mnuGoods"
                                << "frmGoods" << ledger;
    QTest::newRow("debtors") << "mnuDebtor"
                             << "DebtorsLedger" << ledger;
    QTest::newRow("creditors") << "mnuCriditor"
                               << "CreditorsLedger" << ledger;
    QTest::newRow("sundry debtors") << "mnuSundriesDebtor"
                                    << "SundryDebtorsLedger" << ledger;
    QTest::newRow("sundry creditors") << "mnuSundriesCriditor"
                                      << "SundryCreditorsLedger" << ledger;
    QTest::newRow("receipts") << "mnuBill"
                              << "frmBill" << QSize(792, 398);
    QTest::newRow("search") << "mnuFind"
                            << "frmFind" << QSize(1000, 573);
}

void TestShopWindows::menuOpensEveryWindowWhole()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QSize, designSize);
    QWidget* child = openFromMenu(item, window);
    QVERIFY(child);
    auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    QVERIFY(sub);
    // Opened from the menu, the window sits in a sub-window maximised to fill the workspace
    // viewport exactly.
    QVERIFY(sub->isMaximized());
    const QRect visible = m_main->mdiArea()->viewport()->rect();
    QCOMPARE(child->size(), visible.size());
    // Controls are checked against the child's own rectangle, which here equals the viewport.
    const QStringList outside = controlsOutside(child, QRect(QPoint(0, 0), child->size()));
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u'\n')));

    // Restored, it has its design size.
    sub->showNormal();
    QCoreApplication::processEvents();
    // For the stock card, placeControls gives 11880 x 8595 twips, which must come back as 792 x
    // 573.
    QCOMPARE(child->size(), designSize);
}

// Every child window open, the active one maximised, then restored with its window menu's entry as
// with the Restore button: each stays wholly inside the workspace, on the smallest screen and a larger
// one; and when the main window is made smaller, they are brought back in.
void TestShopWindows::restoredWindowsStayInTheWorkspace_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::newRow("1024 x 768") << Screen;
    QTest::newRow("1600 x 1200") << QRect(0, 0, 1600, 1200);
}

void TestShopWindows::restoredWindowsStayInTheWorkspace()
{
    QFETCH(QRect, screen);
    m_main->setGeometry(screen);
    QCoreApplication::processEvents();
    QMdiArea* area = m_main->mdiArea();
    const QStringList items{"mnuFormat",           "mnuDay",      "mnuGoods",
                            "mnuDebtor",           "mnuCriditor", "mnuSundriesDebtor",
                            "mnuSundriesCriditor", "mnuBill",     "mnuFind"};
    // All nine windows are opened before any is restored, so each restore is checked with the
    // others present.
    for (const QString& item : items)
        menuItem(m_main, item)->trigger();
    QCoreApplication::processEvents();
    QMdiSubWindow* active = area->activeSubWindow();
    QVERIFY(active && active->isMaximized());
    // Lists every visible sub-window not wholly inside the viewport, together with the viewport
    // size, as one text; an empty text means all fit.
    const auto outside = [area] {
        QStringList windows;
        for (QMdiSubWindow* sub : area->subWindowList()) {
            if (sub->isVisible() && !area->viewport()->rect().contains(sub->geometry()))
                windows << QStringLiteral("%1 at (%2, %3) %4 x %5 in %6 x %7")
                               .arg(sub->widget()->objectName())
                               .arg(sub->x())
                               .arg(sub->y())
                               .arg(sub->width())
                               .arg(sub->height())
                               .arg(area->viewport()->width())
                               .arg(area->viewport()->height());
        }
        return windows.join(u'\n');
    };

    // The Restore entry is found by its translated text in the sub-window's system menu, as a user
    // would choose it, rather than by calling showNormal.
    const QList<QAction*> entries = active->systemMenu()->actions();
    const auto restore = std::find_if(entries.cbegin(), entries.cend(), [](const QAction* entry) {
        return entry->text() == QCoreApplication::translate("QMdiSubWindow", "&Restore");
    });
    QVERIFY(restore != entries.cend());
    (*restore)->trigger();
    QCoreApplication::processEvents();
    QVERIFY(!active->isMaximized());
    QCOMPARE(outside(), QString());

    // A smaller main window: whatever would fall outside comes back in, as far as it fits.
    m_main->setGeometry(QRect(screen.topLeft(), screen.size() * 3 / 4));
    QCoreApplication::processEvents();
    // For the smallest screen the main window becomes 768 x 576. Each sub-window must then start
    // at or below the top and end at or before the right edge, and may start left of 0 only when
    // it is wider than the viewport.
    for (QMdiSubWindow* sub : area->subWindowList()) {
        const QRect seen = area->viewport()->rect();
        QVERIFY2(sub->y() >= 0 && sub->geometry().right() <= seen.right() &&
                     (sub->x() >= 0 || sub->width() > seen.width()),
                 qPrintable(outside()));
    }
}

void TestShopWindows::modalWindowsAreWhole_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::newRow("capital balance") << "mnuBalance"
                                     << "frmBalance";
    QTest::newRow("password") << "mnuChangPassWord"
                              << "frmChangPass";
    QTest::newRow("about") << "mnuAbout"
                           << "frmAbout";
}

void TestShopWindows::modalWindowsAreWhole()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    QStringList outside;
    QList<Misfit> misfits;
    bool seen = false;
    // The checks run in the callback while the window is up; their results are kept and verified
    // after the trigger, and the callback closes the window itself.
    testsupport::whenShown(this, window, [&](QWidget* shown) {
        seen = true;
        QVERIFY(Screen.contains(shown->frameGeometry()));
        outside = controlsOutside(shown, shown->rect());
        addMisfits(misfits, window, shown);
        shown->close();
    });
    menuItem(m_main, item)->trigger();
    // Waits in the event loop until the callback has run.
    QTRY_VERIFY(seen);
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u'\n')));
    QVERIFY2(misfits.isEmpty(), qPrintable(describe(misfits)));
}

// --- Texts on screen ---

void TestShopWindows::journalTextsFit()
{
    auto* day =
        qobject_cast<journal::frmDay*>(openFromMenu(QStringLiteral("mnuDay"), QStringLiteral("frmDay")));
    QVERIFY(day);
    QList<Misfit> misfits;
    // Each of the seven sample days is loaded, and every tab page of the journal is checked on it.
    for (int d = 0; d < 7; ++d) {
        day->dtpDay->setValue(sampleshop::FirstDay.addDays(d));
        day->dtpDay_Change();
        everyPage(day, [&](const QString& page) {
            addMisfits(misfits, QStringLiteral("day %1 %2").arg(d).arg(page), day);
        });
    }
    QVERIFY2(misfits.isEmpty(), qPrintable(describe(misfits)));
}

void TestShopWindows::searchTextsFit()
{
    auto* find =
        qobject_cast<journal::frmFind*>(openFromMenu(QStringLiteral("mnuFind"), QStringLiteral("frmFind")));
    QVERIFY(find);
    QList<Misfit> misfits;
    // Both search modes are clicked, and each is checked on every page, labelled with the mode's
    // object name.
    for (QPushButton* mode : {find->optCash, find->optFuture}) {
        mode->click();
        everyPage(find,
                  [&](const QString& page) { addMisfits(misfits, mode->objectName() + u' ' + page, find); });
    }
    QVERIFY2(misfits.isEmpty(), qPrintable(describe(misfits)));
}

void TestShopWindows::openingBalanceTextsFit()
{
    QWidget* format = openFromMenu(QStringLiteral("mnuFormat"), QStringLiteral("frmFormat"));
    QVERIFY(format);
    QList<Misfit> misfits;
    everyPage(format, [&](const QString& page) { addMisfits(misfits, page, format); });
    QVERIFY2(misfits.isEmpty(), qPrintable(describe(misfits)));
}

void TestShopWindows::ledgerTextsFit_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::newRow("debtors") << "mnuDebtor"
                             << "DebtorsLedger";
    QTest::newRow("creditors") << "mnuCriditor"
                               << "CreditorsLedger";
    QTest::newRow("sundry debtors") << "mnuSundriesDebtor"
                                    << "SundryDebtorsLedger";
}

void TestShopWindows::ledgerTextsFit()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    auto* ledger = qobject_cast<reports::LedgerWindow*>(openFromMenu(item, window));
    QVERIFY(ledger);
    QList<Misfit> misfits;
    addMisfits(misfits, QStringLiteral("all"), ledger);
    // One party's statement: every listed line carries its date.
    ledger->optOne->click();
    // Each name in dbcName is selected and its click handler is called, so every party's statement
    // is laid out before its texts are checked.
    for (int i = 0; i < ledger->dbcName->count(); ++i) {
        ledger->dbcName->setCurrentIndex(i);
        ledger->dbcName_Click(0);
        addMisfits(misfits, ledger->dbcName->currentText(), ledger);
    }
    QVERIFY2(misfits.isEmpty(), qPrintable(describe(misfits)));
}

void TestShopWindows::receiptTextsFit()
{
    auto* bill =
        qobject_cast<reports::frmBill*>(openFromMenu(QStringLiteral("mnuBill"), QStringLiteral("frmBill")));
    QVERIFY(bill);
    QList<Misfit> misfits;
    // For sales and then purchases, each receipt row from 1 is selected and opened as a double
    // click would open it, then checked.
    for (QRadioButton* kind : {bill->optSell, bill->optBuy}) {
        kind->click();
        for (int r = 1; r < bill->msfBillNumbers->Rows(); ++r) {
            bill->msfBillNumbers->setRow(r);
            bill->msfBillNumbers_DblClick();
            addMisfits(misfits, kind->objectName() + QStringLiteral(" receipt %1").arg(r), bill);
        }
    }
    QVERIFY2(misfits.isEmpty(), qPrintable(describe(misfits)));
}

void TestShopWindows::stockCardAndSmallWindowTextsFit()
{
    QList<Misfit> misfits;
    addMisfits(misfits, QStringLiteral("frmGoods"),
               openFromMenu(QStringLiteral("mnuGoods"), QStringLiteral("frmGoods")));
    // Windows not on the menu are taken from their instances, shown only to be measured, then
    // hidden again.
    for (const char* name : {"frmSplash", "frmLogin", "frmPageHeader", "frmScreenSaver"}) {
        QWidget* w = instance(QLatin1String(name)).get();
        w->show();
        QCoreApplication::processEvents();
        addMisfits(misfits, QLatin1String(name), w);
        w->hide();
    }
    QVERIFY2(misfits.isEmpty(), qPrintable(describe(misfits)));
}

// --- Texts on paper ---

void TestShopWindows::printedTextsStayInTheirCells_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::newRow("journal") << "mnuDay"
                             << "frmDay";
    QTest::newRow("search") << "mnuFind"
                            << "frmFind";
    QTest::newRow("stock card") << "mnuGoods"
                                << "frmGoods";
    QTest::newRow("debtors") << "mnuDebtor"
                             << "DebtorsLedger";
    QTest::newRow("creditors") << "mnuCriditor"
                               << "CreditorsLedger";
    QTest::newRow("receipts") << "mnuBill"
                              << "frmBill";
}

void TestShopWindows::printedTextsStayInTheirCells()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    // Stands in as the printer so that each print's pages can be inspected; it lives until the
    // checks at the end of this test.
    platform::RecordingPrinter printer;
    setPrinter(&printer);
    QWidget* w = openFromMenu(item, window);
    QVERIFY(w);
    // Every window's print button is found by the shared object name cmdPrint.
    const auto print = [w] { w->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click(); };

    // Each window is printed in the states the screen tests look at: the journal per day and page,
    // the search in both modes, a ledger whole and then per party, and receipts per kind and
    // number. The stock card takes the last branch.
    if (auto* day = qobject_cast<journal::frmDay*>(w)) {
        for (int d = 0; d < 7; ++d) {
            day->dtpDay->setValue(sampleshop::FirstDay.addDays(d));
            day->dtpDay_Change();
            everyPage(day, [&](const QString&) { print(); });
        }
    } else if (auto* find = qobject_cast<journal::frmFind*>(w)) {
        for (QPushButton* mode : {find->optCash, find->optFuture}) {
            mode->click();
            print();
        }
    } else if (auto* ledger = qobject_cast<reports::LedgerWindow*>(w)) {
        print();
        ledger->optOne->click();
        for (int i = 0; i < ledger->dbcName->count(); ++i) {
            ledger->dbcName->setCurrentIndex(i);
            ledger->dbcName_Click(0);
            print();
        }
    } else if (auto* bill = qobject_cast<reports::frmBill*>(w)) {
        for (QRadioButton* kind : {bill->optSell, bill->optBuy}) {
            kind->click();
            for (int r = 1; r < bill->msfBillNumbers->Rows(); ++r) {
                bill->msfBillNumbers->setRow(r);
                bill->msfBillNumbers_DblClick();
                print();
            }
        }
    } else {
        print();
    }
    // At least one page must exist, so an empty recording cannot pass the check of texts over
    // rules.
    QVERIFY(!printer.pages().isEmpty());
    const QList<Misfit> misfits = printedTextsOverRules(printer);
    QVERIFY2(misfits.isEmpty(), qPrintable(describe(misfits)));
}

SURBELAN_TEST_MAIN(TestShopWindows)
#include "TestShopWindows.moc"
