/*
 * Checks how the program starts. frmZMDI::MDIForm_Load opens the data file into the global DB,
 * reads the scrambled page header into the Hdr globals and sets each ledger book's Sundries flag.
 * It also brings older files up to the current indexes and totals, showing a progress step for
 * each change. A file that cannot be used ends the program with one critical message. The rest
 * covers the splash screen handing over to the main window, the main window's look and menu, and
 * how menu items open, reuse, list and close child windows. The ProgramFixture member supplies a
 * fresh data file, the registry of windows, the record of program ends and the message boxes shown
 * through DialogQueue. Tests that load twice reset DB in between so that the second load opens the
 * file anew.
 */
#include "DataFile.h"
#include "Password.h"
#include "ProgramFixture.h"
#include "ProgressWatch.h"
#include "Scramble.h"
#include "TestMain.h"
#include "TotalsMismatches.h"
#include "frmSplash.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>

using namespace core;
using platform::DialogQueue::shown;
using testsupport::indexDefinitions;
using testsupport::indexNames;
using testsupport::registerWorkingWindow;
using testsupport::TestDataFile;

namespace
{

// The title expected both on the main window and on the error box that ends the program.
const QString MainCaption = QStringLiteral("برنامج سربلان 6");
// The size the working windows of the fixture are made with.
const QSize DesignSize = testsupport::WorkingWindowSize;

// Linear search of the MDI area for the frame that holds the given widget; it returns nullptr when
// the widget sits in no frame of that area.
QMdiSubWindow* subWindowOf(frmZMDI* main, QWidget* window)
{
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
        if (sub->widget() == window)
            return sub;
    }
    return nullptr;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once and init and cleanup around every test function; each of
    // them hands over to the fixture.
    void initTestCase() { m_program.initTestCase(); }
    void init() { m_program.init(); }
    void cleanup() { m_program.cleanup(); }

    void programFolderGetsOneSeparator_data();
    void programFolderGetsOneSeparator();
    void loadReadsPageHeaderAndSetsLedgerBooks();
    void nullHeaderFieldReadsEmpty();
    void loadMakesTheIndexesAFileLacks();
    void lockedFileOpensWithoutItsIndexes();
    void lockedFileWithoutItsTotalsDoesNotOpen();
    void unusableDataFileEndsProgram_data();
    void unusableDataFileEndsProgram();

    void splashFillsThenShowsMainWindow();
    void keyOnSplashSkipsToMainWindow();
    void mainWindowLooksAsDocumented();
    void menuItems_data();
    void menuItems();
    void menuOpensChildWindowsMaximized();
    void sundriesLedgersGetTheirCaptions();
    void formatIsShownAsItIs();
    void balanceBlocksUntilClosed();
    void unregisteredWindowsLeaveMenuIdle();
    void windowListActivatesChildren();
    void endAndCloseEndProgramAtOnce();

private:
    // Gives each test its data file (data), the list of exit codes the program ended with (ends),
    // hooks run when a named window is shown (whenShown) and a started main window
    // (startMainWindow).
    testsupport::ProgramFixture m_program;
};

// --- Start-up ---

void TestStartup::programFolderGetsOneSeparator_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("appPath");
    QTest::newRow("without separator") << "/var/shop"
                                       << "/var/shop/";
    QTest::newRow("with separator") << "/var/shop/"
                                    << "/var/shop/";
    QTest::newRow("root") << "/"
                          << "/";
}

// AppPath must end in exactly one separator: "/var/shop" and "/var/shop/" both give "/var/shop/",
// and "/" stays "/".
void TestStartup::programFolderGetsOneSeparator()
{
    QFETCH(QString, folder);
    QFETCH(QString, appPath);
    platform::setProgramFolder(folder);
    frmZMDI main;
    // The load fails, yet AppPath is already set, so it is worked out before the data file is
    // opened.
    QVERIFY(!main.MDIForm_Load()); // no data file there
    QCOMPARE(AppPath, appPath);
}

void TestStartup::loadReadsPageHeaderAndSetsLedgerBooks()
{
    // The header fields are stored scrambled and the load must unscramble each one; a scrambled
    // empty text reads back as empty.
    m_program.data->db().execute(
        QStringLiteral("UPDATE PageHeader SET Right1 = ?, Left1 = ?, Right2 = ?, Left2 = ?"),
        {CodeText(QStringLiteral("محل الأمانة")), CodeText(QStringLiteral("هاتف 0123")), CodeText(QString()),
         CodeText(QStringLiteral("Tel"))});
    // All four ledgers are registered, and DebtorsLedger is preset to true, so the test proves the
    // load overwrites every flag instead of keeping the earlier value.
    for (const char* ledger :
         {"DebtorsLedger", "CreditorsLedger", "SundryDebtorsLedger", "SundryCreditorsLedger"})
        registerWorkingWindow(QLatin1String(ledger));
    instance(QStringLiteral("DebtorsLedger")).Sundries = true;

    frmZMDI main;
    QVERIFY(main.MDIForm_Load());

    QVERIFY(DB);
    QCOMPARE(HdrRight1, QStringLiteral("محل الأمانة"));
    QCOMPARE(HdrLeft1, QStringLiteral("هاتف 0123"));
    QCOMPARE(HdrRight2, QString());
    QCOMPARE(HdrLeft2, QStringLiteral("Tel"));
    QCOMPARE(instance(QStringLiteral("DebtorsLedger")).Sundries, false);
    QCOMPARE(instance(QStringLiteral("CreditorsLedger")).Sundries, false);
    QCOMPARE(instance(QStringLiteral("SundryDebtorsLedger")).Sundries, true);
    QCOMPARE(instance(QStringLiteral("SundryCreditorsLedger")).Sundries, true);
    // A successful load shows no message box.
    QVERIFY(shown().isEmpty());
}

// A file from elsewhere may hold Null header fields.
void TestStartup::nullHeaderFieldReadsEmpty()
{
    platform::Database& db = m_program.data->db();
    // The table is rebuilt with plain columns so that it accepts Null.
    db.execute(QStringLiteral("DROP TABLE PageHeader"));
    db.execute(QStringLiteral("CREATE TABLE PageHeader (Right1 TEXT, Left1 TEXT, Right2 TEXT, Left2 TEXT)"));
    db.execute(QStringLiteral("INSERT INTO PageHeader VALUES (Null, ?, Null, ?)"),
               {CodeText(QStringLiteral("أ")), CodeText(QStringLiteral("ب"))});
    // A value left over from before must be cleared by a Null field, not kept.
    HdrRight1 = QStringLiteral("old");

    frmZMDI main;
    QVERIFY(main.MDIForm_Load());
    QCOMPARE(HdrRight1, QString());
    QCOMPARE(HdrLeft1, QStringLiteral("أ"));
    QCOMPARE(HdrRight2, QString());
    QCOMPARE(HdrLeft2, QStringLiteral("ب"));
}

namespace
{

// Leaves Main with the indexes Vantrel leaves: the older layout's, MainName and MainClass on one
// column, and MainLedger.
void olderIndexes(platform::Database& db)
{
    // Indexes with no sql text are the ones SQLite makes for constraints and cannot be dropped;
    // MainLedger is kept as well.
    platform::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Main' AND sql IS "
                       "NOT NULL AND name <> 'MainLedger'"));
    for (; !rs.isEOF(); rs.MoveNext())
        db.executeScript(QStringLiteral("DROP INDEX %1;").arg(rs.Fields(0).text()));
    // Four single-column indexes stand in for the older layout, including separate ones on Name
    // and Class.
    db.executeScript(
        QStringLiteral("CREATE INDEX MainTheDate ON Main (TheDate); CREATE INDEX MainName ON Main "
                       "(Name); CREATE INDEX MainClass ON Main (Class); CREATE INDEX MainBillNum ON "
                       "Main (BillNum);"));
}

// Leaves the file without the totals the engine keeps, as Vantrel leaves it: no table, no view, no
// trigger of theirs.
void withoutTotals(platform::Database& db)
{
    // ORDER BY on two comparisons sorts triggers first, views next and tables last, so anything
    // reading a table is dropped before the table itself; the type is upper-cased to form DROP
    // TRIGGER, DROP VIEW or DROP TABLE.
    platform::Recordset rs = db.openRecordset(QStringLiteral(
        "SELECT type, name FROM sqlite_master WHERE instr(name, 'Totals') > 0 AND type <> 'index' ORDER "
        "BY type = 'table', type = 'view'"));
    for (; !rs.isEOF(); rs.MoveNext())
        db.executeScript(
            QStringLiteral("DROP %1 %2;").arg(rs.Fields(0).text().toUpper(), rs.Fields(1).text()));
}

// A few movements of each kind the totals hold.
void writeMovements(platform::Database& db)
{
    // The six rows alternate the case of the name, Cash 0 or 1 and a Null or set Type, cycle over
    // three days and all share one Class, so the totals must group these variations correctly.
    for (int i = 0; i < 6; ++i)
        testsupport::insertRow(db, QStringLiteral("Main"),
                               {{"TheDate", QDate(2024, 3, 1 + i % 3).toString(Qt::ISODate)},
                                {"Name", i % 2 ? QStringLiteral("Ali") : QStringLiteral("ali")},
                                {"Cash", i % 2},
                                {"Type", i % 2 ? QVariant(QStringLiteral("دفعة")) : QVariant()},
                                {"Class", QStringLiteral("شاي")},
                                {"Count", -i},
                                {"Comming", 0.1 * i},
                                {"Export", 1.05}});
}

} // namespace

void TestStartup::loadMakesTheIndexesAFileLacks()
{
    // The current schema's indexes, taken before the downgrade, are what the load must restore.
    const QStringList schema = indexDefinitions(m_program.data->db());
    olderIndexes(m_program.data->db());
    withoutTotals(m_program.data->db());
    writeMovements(m_program.data->db());
    const QStringList older = indexDefinitions(m_program.data->db());
    QVERIFY(older.contains(QStringLiteral("CREATE INDEX MainName ON Main (Name)")));
    QVERIFY(older.size() < schema.size());
    // schemaChanges lists what the next load has to make, counted beforehand so that the progress
    // steps can be checked against it.
    const int changes = int(data::schemaChanges(m_program.data->db()).size());
    // The stamp and three tables of totals, three indexes missing, three in the older form.
    QCOMPARE(changes, 10);

    // The work is shown step by step: the window paints each step before it runs.
    auto watch = std::make_unique<testsupport::ProgressWatch>();
    frmZMDI main;
    QVERIFY(main.MDIForm_Load());
    // The steps are copied at once, since the watch is replaced before the second load.
    const QStringList steps = watch->steps;
    QCOMPARE(indexDefinitions(*DB), schema);
    QCOMPARE(testsupport::totalsMismatches(*DB), QStringList());
    // All six movements share one Class, so ClassTotals has one row whose Rows is 6.
    QCOMPARE(DB->openRecordset(QStringLiteral("SELECT Rows FROM ClassTotals")).Fields(0).number(), 6.0);
    QVERIFY(shown().isEmpty());
    QCOMPARE(steps.size(), changes);
    // The first label numbers the step and names the total, here 1 of 10.
    QCOMPARE(steps.first(), QStringLiteral("ترتيب ملف البيانات للبحث السريع : الخطوة 1 من %1").arg(changes));
    // The wait cursor is gone once the load returns.
    QVERIFY(!QApplication::overrideCursor());

    // The next start has nothing to make and shows nothing.
    watch = std::make_unique<testsupport::ProgressWatch>();
    // Dropping the open database makes the next load open the file anew and look for changes
    // again.
    DB.reset();
    QVERIFY(main.MDIForm_Load());
    // Lets any pending events run, so a progress window shown late would still be recorded.
    QCoreApplication::processEvents();
    QVERIFY(watch->steps.isEmpty());
}

// Another program writing to the file keeps the indexes from being made: the file opens with the
// ones it has, and the next start makes them.
void TestStartup::lockedFileOpensWithoutItsIndexes()
{
    m_program.data->db().execute(QStringLiteral("UPDATE PageHeader SET Right1 = ?"),
                                 {CodeText(QStringLiteral("محل"))});
    const QStringList schema = indexDefinitions(m_program.data->db());
    olderIndexes(m_program.data->db());
    const QStringList older = indexDefinitions(m_program.data->db());
    // The fixture's own connection takes the write lock, so the program's connection cannot change
    // the schema.
    m_program.data->db().executeScript(QStringLiteral("BEGIN IMMEDIATE;"));

    frmZMDI main;
    QVERIFY(main.MDIForm_Load());
    QCOMPARE(HdrRight1, QStringLiteral("محل"));
    // The indexes stay in their older form, yet the header is read and no message is shown.
    QCOMPARE(indexDefinitions(*DB), older);
    QVERIFY(shown().isEmpty());

    // With the lock released, the next load makes the indexes.
    m_program.data->db().executeScript(QStringLiteral("COMMIT;"));
    DB.reset();
    QVERIFY(main.MDIForm_Load());
    QCOMPARE(indexDefinitions(*DB), schema);
}

// Without its totals no window can list the file: when another program's lock keeps them from being
// made, the opening fails with the cause, and the next start, the lock gone, makes them.
void TestStartup::lockedFileWithoutItsTotalsDoesNotOpen()
{
    withoutTotals(m_program.data->db());
    writeMovements(m_program.data->db());
    m_program.data->db().executeScript(QStringLiteral("BEGIN IMMEDIATE;"));

    frmZMDI main;
    // Without totals the load cannot continue: it returns false and leaves DB empty.
    QVERIFY(!main.MDIForm_Load());
    QVERIFY(!DB);
    QCOMPARE(shown().size(), 1);
    // Only the icon part of the style is compared, and it must be the critical one.
    QCOMPARE(shown().first().style & 0x70, int(platform::vbCritical));
    // The message names the path of the file that failed.
    QVERIFY2(shown().first().prompt.contains(m_program.data->path()), qPrintable(shown().first().prompt));

    m_program.data->db().executeScript(QStringLiteral("COMMIT;"));
    // DB stayed empty after the failure, so no reset is needed before loading again.
    QVERIFY(main.MDIForm_Load());
    QCOMPARE(testsupport::totalsMismatches(*DB), QStringList());
}

void TestStartup::unusableDataFileEndsProgram_data()
{
    // An empty content means no file is written at all.
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("cause");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("الملف غير موجود");
    // 8192 bytes of 'x' are not a database, and the cause checked is SQLite's own message for
    // that.
    QTest::newRow("not a data file") << QByteArray(8192, 'x') << "file is encrypted or is not a database";
}

void TestStartup::unusableDataFileEndsProgram()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, cause);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Surbelan.mdb"));
    if (!content.isEmpty()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    // The program looks for its data file in the temporary folder.
    platform::setProgramFolder(folder.path());
    registerWorkingWindow(QStringLiteral("SundryDebtorsLedger"));

    // showMainWindow reports the failure, the main window never loads and the program ends once
    // with code 1.
    QVERIFY(!showMainWindow());

    QCOMPARE(m_program.ends, QList<int>{1});
    QVERIFY(!instance(frmZMDI::InstanceName).loaded());
    QVERIFY(!DB);
    QCOMPARE(shown().size(), 1);
    const auto box = shown().first();
    QCOMPARE(box.title, MainCaption);
    QCOMPARE(box.style & 0x70, int(platform::vbCritical));
    QVERIFY(box.style & platform::vbMsgBoxRtlReading);
    QVERIFY2(box.prompt.contains(file), qPrintable(box.prompt));
    QVERIFY2(box.prompt.contains(cause), qPrintable(box.prompt));
    // The message names the file and the cause but must not hold the data file's key.
    QVERIFY(!box.prompt.contains(QString::fromLatin1(dataFileKey())));
    QCOMPARE(instance(QStringLiteral("SundryDebtorsLedger")).Sundries, true);
}

void TestStartup::splashFillsThenShowsMainWindow()
{
    // The QPointer turns null once the splash deletes itself.
    auto* splash = windowOf<frmSplash>(frmSplash::InstanceName);
    QPointer<QWidget> guard(splash);
    splash->show();
    QCOMPARE(splash->size(), QSize(400, 300));
    QCOMPARE(splash->pgsSplash->minimum(), 0);
    QCOMPARE(splash->pgsSplash->maximum(), 1000);
    // The splash is 400 by 300, its bar runs from 0 to 1000 and its timer fires every 100 ms.
    QCOMPARE(splash->Timer1->interval(), 100);

    // Halfway through, the main window is still not loaded: it comes only after the splash is
    // gone.
    QTRY_COMPARE(splash->pgsSplash->value(), 500);
    QVERIFY(!instance(frmZMDI::InstanceName).loaded());
    QTRY_VERIFY(!guard);
    auto* main = instance(frmZMDI::InstanceName).loaded();
    QVERIFY(main && main->isVisible());
    QVERIFY(m_program.ends.isEmpty());
}

void TestStartup::keyOnSplashSkipsToMainWindow()
{
    auto* splash = windowOf<frmSplash>(frmSplash::InstanceName);
    QPointer<QWidget> guard(splash);
    splash->show();
    // Any key skips the wait: the main window is shown before the call returns and the splash is
    // hidden at once, then deleted.
    QTest::keyClick(splash, Qt::Key_Space);

    auto* main = instance(frmZMDI::InstanceName).loaded();
    QVERIFY(main && main->isVisible());
    QVERIFY(guard.isNull() || !guard->isVisible());
    QTRY_VERIFY(!guard);
    QVERIFY(m_program.ends.isEmpty());
}

void TestStartup::mainWindowLooksAsDocumented()
{
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);
    QCOMPARE(main->windowTitle(), MainCaption);
    QVERIFY(main->windowState() & Qt::WindowMaximized);
    QCOMPARE(main->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(main->menuBar()->layoutDirection(), Qt::RightToLeft);
    // The MDI area is the central widget, so child windows open inside it.
    QCOMPARE(main->centralWidget(), main->mdiArea());
}

void TestStartup::menuItems_data()
{
    QTest::addColumn<QString>("name");
    // An empty parent means the item sits directly on the menu bar.
    QTest::addColumn<QString>("parent"); // "" for the menu bar
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    // An empty key sequence stands for an item with no shortcut; F4 is the only one set.
    const QKeySequence none;
    QTest::newRow("mnuFile") << "mnuFile"
                             << "" << QStringLiteral("مل&ف") << none;
    QTest::newRow("mnuFormat") << "mnuFormat"
                               << "mnuFile" << QStringLiteral("&تهيئة") << none;
    QTest::newRow("mnuScreenSaver") << "mnuScreenSaver"
                                    << "mnuFile" << QStringLiteral("شاشة توقف") << QKeySequence(Qt::Key_F4);
    QTest::newRow("mnuEnd") << "mnuEnd"
                            << "mnuFile" << QStringLiteral("إ&نهـــــاء") << none;
    QTest::newRow("mnuDay") << "mnuDay"
                            << "" << QStringLiteral("اليو&مية") << none;
    QTest::newRow("mnuGoods") << "mnuGoods"
                              << "" << QStringLiteral("&بطاقة التموين") << none;
    QTest::newRow("mnuDebtor") << "mnuDebtor"
                               << "" << QStringLiteral("دفتر الذمم ال&صادر") << none;
    QTest::newRow("mnuCriditor") << "mnuCriditor"
                                 << "" << QStringLiteral("دفتر الذمم ال&وارد") << none;
    QTest::newRow("mnuSundries") << "mnuSundries"
                                 << "" << QStringLiteral("النثريات") << none;
    QTest::newRow("mnuSundriesDebtor") << "mnuSundriesDebtor"
                                       << "mnuSundries" << QStringLiteral("دفتر النثريات الصادر ") << none;
    QTest::newRow("mnuSundriesCriditor") << "mnuSundriesCriditor"
                                         << "mnuSundries" << QStringLiteral("دفتر النثريات الوارد ") << none;
    QTest::newRow("mnuBalance") << "mnuBalance"
                                << "" << QStringLiteral("رأس المال") << none;
    QTest::newRow("mnuBill") << "mnuBill"
                             << "" << QStringLiteral("وص&ل") << none;
    QTest::newRow("mnuFind") << "mnuFind"
                             << "" << QStringLiteral("ب&حــــث") << none;
    QTest::newRow("mnuChangPassWord") << "mnuChangPassWord"
                                      << "" << QStringLiteral("ت&غيير كلمة المرور") << none;
    QTest::newRow("mnuWindow") << "mnuWindow"
                               << "" << QStringLiteral("إ&طــار") << none;
    QTest::newRow("mnuAbout") << "mnuAbout"
                              << "" << QStringLiteral("حول البرنامج") << none;
}

void TestStartup::menuItems()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);

    frmZMDI main;
    auto* action = main.findChild<QAction*>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);
    QWidget* container =
        parent.isEmpty() ? static_cast<QWidget*>(main.menuBar()) : main.findChild<QMenu*>(parent);
    QVERIFY(container);
    QVERIFY(container->actions().contains(action));
}

void TestStartup::menuOpensChildWindowsMaximized()
{
    registerWorkingWindow(QStringLiteral("frmDay"), QStringLiteral("اليومية"));
    registerWorkingWindow(QStringLiteral("frmFind"), QStringLiteral("بحث"));
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);

    main->findChild<QAction*>(QStringLiteral("mnuDay"))->trigger();
    QWidget* day = instance(QStringLiteral("frmDay")).loaded();
    QVERIFY(day);
    QMdiSubWindow* daySub = subWindowOf(main, day);
    QVERIFY(daySub);
    QVERIFY(daySub->isMaximized());
    QCOMPARE(main->mdiArea()->activeSubWindow(), daySub);
    // The new window gets the focus in its txtBox field.
    QCOMPARE(QApplication::focusWidget(), day->findChild<QLineEdit*>(QStringLiteral("txtBox")));

    main->findChild<QAction*>(QStringLiteral("mnuFind"))->trigger();
    QCOMPARE(main->mdiArea()->activeSubWindow()->widget(), instance(QStringLiteral("frmFind")).loaded());

    // Chosen again: the same window, brought forward and maximized again.
    daySub->showNormal();
    // Restored, the window has the size it was made with.
    QCOMPARE(day->size(), DesignSize);
    main->findChild<QAction*>(QStringLiteral("mnuDay"))->trigger();
    // Choosing the item again adds no second frame.
    QCOMPARE(main->mdiArea()->subWindowList().size(), 2);
    QCOMPARE(main->mdiArea()->activeSubWindow(), daySub);
    QVERIFY(daySub->isMaximized());

    // A window that unloads itself takes its frame with it.
    day->close();
    // The frame is removed after the close, not during it, so the count is awaited.
    QTRY_COMPARE(main->mdiArea()->subWindowList().size(), 1);
}

void TestStartup::sundriesLedgersGetTheirCaptions()
{
    // Each window is registered with a ledger caption; the sundries windows take the menu item's
    // text instead, trailing blank included, while DebtorsLedger keeps its own.
    registerWorkingWindow(QStringLiteral("SundryDebtorsLedger"), QStringLiteral("دفتر  الذمم الصادر"));
    registerWorkingWindow(QStringLiteral("DebtorsLedger"), QStringLiteral("دفتر  الذمم الصادر"));
    registerWorkingWindow(QStringLiteral("SundryCreditorsLedger"), QStringLiteral("دفتر الذمم الوارد"));
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);

    main->findChild<QAction*>(QStringLiteral("mnuSundriesDebtor"))->trigger();
    // The second choice reuses the open window, so three frames remain for the three ledgers.
    main->findChild<QAction*>(QStringLiteral("mnuSundriesDebtor"))->trigger();
    main->findChild<QAction*>(QStringLiteral("mnuDebtor"))->trigger();
    main->findChild<QAction*>(QStringLiteral("mnuSundriesCriditor"))->trigger();

    QWidget* sundries = instance(QStringLiteral("SundryDebtorsLedger")).loaded();
    QWidget* debts = instance(QStringLiteral("DebtorsLedger")).loaded();
    QVERIFY(sundries && debts && sundries != debts);
    QCOMPARE(main->mdiArea()->subWindowList().size(), 3);
    QCOMPARE(sundries->windowTitle(), QStringLiteral("دفتر النثريات الصادر "));
    // The frame shows the same caption as its window.
    QCOMPARE(subWindowOf(main, sundries)->windowTitle(), QStringLiteral("دفتر النثريات الصادر "));
    QCOMPARE(debts->windowTitle(), QStringLiteral("دفتر  الذمم الصادر"));
    QCOMPARE(instance(QStringLiteral("SundryCreditorsLedger")).loaded()->windowTitle(),
             QStringLiteral("دفتر النثريات الوارد "));
}

void TestStartup::formatIsShownAsItIs()
{
    registerWorkingWindow(QStringLiteral("frmFormat"), QStringLiteral("تهيئة"));
    registerWorkingWindow(QStringLiteral("frmDay"));
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);

    main->findChild<QAction*>(QStringLiteral("mnuFormat"))->trigger();
    QWidget* format = instance(QStringLiteral("frmFormat")).loaded();
    QMdiSubWindow* sub = subWindowOf(main, format);
    QVERIFY(sub && sub->isVisible());
    // It opens maximized, as designed; restored, it has its design size.
    QVERIFY(sub->isMaximized());
    sub->showNormal();
    QCOMPARE(format->size(), DesignSize);
    // A size chosen by the user, which choosing the item again must keep.
    sub->resize(300, 200);

    main->findChild<QAction*>(QStringLiteral("mnuDay"))->trigger();
    QMdiSubWindow* daySub = main->mdiArea()->activeSubWindow();
    // With the day window restored, the format window's frame is brought to the top of the
    // stacking order, neither maximized again nor resized.
    daySub->showNormal();
    main->findChild<QAction*>(QStringLiteral("mnuFormat"))->trigger();
    QVERIFY(!sub->isMaximized());
    QCOMPARE(sub->size(), QSize(300, 200));
    QCOMPARE(main->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), sub);
}

void TestStartup::balanceBlocksUntilClosed()
{
    // frmBalance is a plain dialog, not a working window, so it is shown modally instead of inside
    // the MDI area.
    registerWindow(QStringLiteral("frmBalance"), [](WindowInstance&) { return new QDialog; });
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);

    bool wasModal = false;
    // The hook runs while the dialog is up; it records whether the dialog is the modal widget,
    // then closes it so that trigger can return.
    m_program.whenShown(QStringLiteral("frmBalance"), [&](QWidget* balance) {
        wasModal = QApplication::activeModalWidget() == balance;
        balance->close();
    });
    main->findChild<QAction*>(QStringLiteral("mnuBalance"))->trigger();
    QVERIFY(wasModal);
    QTRY_VERIFY(!instance(QStringLiteral("frmBalance")).loaded());
}

void TestStartup::unregisteredWindowsLeaveMenuIdle()
{
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);
    // The items that open windows of the journal and the reports, found by name.
    for (const char* name : {"mnuFormat", "mnuDay", "mnuGoods", "mnuDebtor", "mnuCriditor",
                             "mnuSundriesDebtor", "mnuSundriesCriditor", "mnuBalance", "mnuBill", "mnuFind"})
        main->findChild<QAction*>(QLatin1String(name))->trigger();
    // None of these windows is registered, so each item does nothing: no frame, no end, no
    // message.
    QVERIFY(main->mdiArea()->subWindowList().isEmpty());
    QVERIFY(m_program.ends.isEmpty());
    QVERIFY(shown().isEmpty());
}

void TestStartup::windowListActivatesChildren()
{
    registerWorkingWindow(QStringLiteral("frmDay"), QStringLiteral("اليومية"));
    registerWorkingWindow(QStringLiteral("frmGoods"), QStringLiteral("بطاقة التموين"));
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);
    main->findChild<QAction*>(QStringLiteral("mnuDay"))->trigger();
    main->findChild<QAction*>(QStringLiteral("mnuGoods"))->trigger();

    auto* windowMenu = main->findChild<QMenu*>(QStringLiteral("mnuWindow"));
    // Emitting the signal rebuilds the list without opening the menu.
    emit windowMenu->aboutToShow();
    const QList<QAction*> entries = windowMenu->actions();
    QCOMPARE(entries.size(), 2);
    // Entries follow the order the windows were opened in, each with its number as accelerator and
    // the window's caption; the active window, opened last, is checked.
    QCOMPARE(entries.at(0)->text(), QStringLiteral("&1 اليومية"));
    QCOMPARE(entries.at(1)->text(), QStringLiteral("&2 بطاقة التموين"));
    QVERIFY(!entries.at(0)->isChecked());
    QVERIFY(entries.at(1)->isChecked());

    // Choosing an entry activates its window, and the next rebuild moves the check to it.
    entries.at(0)->trigger();
    QCOMPARE(main->mdiArea()->activeSubWindow()->widget(), instance(QStringLiteral("frmDay")).loaded());
    emit windowMenu->aboutToShow();
    QCOMPARE(windowMenu->actions().size(), 2);
    QVERIFY(windowMenu->actions().at(0)->isChecked());
}

void TestStartup::endAndCloseEndProgramAtOnce()
{
    registerWorkingWindow(QStringLiteral("frmDay"));
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);
    main->findChild<QAction*>(QStringLiteral("mnuDay"))->trigger();

    // Ending from the menu ends the program with code 0 at once, with frmDay still open and no
    // question asked.
    main->findChild<QAction*>(QStringLiteral("mnuEnd"))->trigger();
    QCOMPARE(m_program.ends, QList<int>{0});
    // Closing the main window records a second end of 0 and shows no message.
    main->close();
    QCOMPARE(m_program.ends, (QList<int>{0, 0}));
    QVERIFY(shown().isEmpty());
}

SURBELAN_TEST_MAIN(TestStartup)
#include "TestStartup.moc"
