#include "CoreWindows.h"
#include "DataFile.h"
#include "MessageBox.h"
#include "Password.h"
#include "Program.h"
#include "ProgramFolder.h"
#include "ProgressWindow.h"
#include "Scramble.h"
#include "Settings.h"
#include "Shutdown.h"
#include "SummaryCheck.h"
#include "TestDataFile.h"
#include "WhenShown.h"
#include "Windows.h"
#include "frmLogin.h"
#include "frmScreenSaver.h"
#include "frmSplash.h"
#include "frmZMDI.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

using namespace core;
using platform::DialogQueue::shown;
using testsupport::indexDefinitions;
using testsupport::TestDataFile;

namespace
{

const QString MainCaption = QStringLiteral("برنامج سربلان 6");
const QString WrongPassword = QStringLiteral("كلمة المرور غير صحيحة, حاول مرة أخرى!");

// Through the settings store itself, so the place the program reads is checked too.
void storePassword(const QString& stored)
{
    platform::SaveSetting(QStringLiteral("Surbelan6"), QStringLiteral("System"), QStringLiteral("3VEzeded"),
                          stored);
}

QString storedPassword()
{
    return platform::GetSetting(QStringLiteral("Surbelan6"), QStringLiteral("System"),
                                QStringLiteral("3VEzeded"));
}

// A working window of another library, as the menu finds it by name: one box that takes the focus.
const QSize DesignSize(792, 477);

QWidget* makeWorkingWindow(const QString& title)
{
    auto* window = new QWidget;
    window->setWindowTitle(title);
    window->resize(DesignSize);
    auto* box = new QLineEdit(window);
    box->setObjectName(QStringLiteral("txtBox"));
    return window;
}

void registerWorkingWindow(const QString& name, const QString& title = QStringLiteral("نافذة"))
{
    registerWindow(name, [title](WindowInstance&) { return makeWorkingWindow(title); });
}

QMdiSubWindow* subWindowOf(frmZMDI* main, QWidget* window)
{
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
        if (sub->widget() == window)
            return sub;
    }
    return nullptr;
}

void typeText(QLineEdit* box, const QString& text)
{
    box->clear();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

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

    void noStoredPasswordNoLogin();
    void loginAtFirstActivationOnly();
    void wrongPasswordKeepsLoginWithTextSelected_data();
    void wrongPasswordKeepsLoginWithTextSelected();
    void leavingStartupLoginEndsProgram_data();
    void leavingStartupLoginEndsProgram();
    void oldScrambledPasswordIsRewrittenAsHash();

    void screenSaverWithoutPasswordClosesOnAnyKey();
    void screenSaverLockNeedsRightPassword();

private:
    frmZMDI* startMainWindow();
    // Runs act on the registered window once it is shown, from inside its modal loop.
    void whenShown(const QString& name, std::function<void(QWidget*)> act);

    std::unique_ptr<TestDataFile> m_data;
    std::unique_ptr<QObject> m_watchers;
    QList<int> m_ends;
};

void TestStartup::initTestCase()
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    setEndProgramHandler([this](int code) { m_ends.append(code); });
    platform::DialogQueue::enable();
}

void TestStartup::init()
{
    platform::DialogQueue::clear();
    m_ends.clear();
    m_watchers = std::make_unique<QObject>();
    clearWindows();
    registerCoreWindows();
    DB.reset();
    PassWord.clear();
    HdrRight1.clear();
    HdrLeft1.clear();
    HdrRight2.clear();
    HdrLeft2.clear();
    storePassword(QString());
    m_data = std::make_unique<TestDataFile>();
    platform::setProgramFolder(m_data->folder());
}

void TestStartup::cleanup()
{
    m_watchers.reset();
    clearWindows();
    DB.reset();
    m_data.reset();
    platform::setProgramFolder(QString());
}

frmZMDI* TestStartup::startMainWindow()
{
    if (!showMainWindow())
        return nullptr;
    auto* main = qobject_cast<frmZMDI*>(instance(frmZMDI::InstanceName).loaded());
    main->activateWindow();
    if (!QTest::qWaitForWindowActive(main))
        return nullptr;
    QCoreApplication::processEvents();
    return main;
}

void TestStartup::whenShown(const QString& name, std::function<void(QWidget*)> act)
{
    testsupport::whenShown(m_watchers.get(), name, std::move(act));
}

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

void TestStartup::programFolderGetsOneSeparator()
{
    QFETCH(QString, folder);
    QFETCH(QString, appPath);
    platform::setProgramFolder(folder);
    frmZMDI main;
    QVERIFY(!main.MDIForm_Load()); // no data file there
    QCOMPARE(AppPath, appPath);
}

void TestStartup::loadReadsPageHeaderAndSetsLedgerBooks()
{
    m_data->db().execute(QStringLiteral("UPDATE PageHeader SET Right1 = ?, Left1 = ?, Right2 = ?, Left2 = ?"),
                         {CodeText(QStringLiteral("محل الأمانة")), CodeText(QStringLiteral("هاتف 0123")),
                          CodeText(QString()), CodeText(QStringLiteral("Tel"))});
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
    QVERIFY(shown().isEmpty());
}

// A file from elsewhere may hold Null header fields.
void TestStartup::nullHeaderFieldReadsEmpty()
{
    platform::Database& db = m_data->db();
    db.execute(QStringLiteral("DROP TABLE PageHeader"));
    db.execute(QStringLiteral("CREATE TABLE PageHeader (Right1 TEXT, Left1 TEXT, Right2 TEXT, Left2 TEXT)"));
    db.execute(QStringLiteral("INSERT INTO PageHeader VALUES (Null, ?, Null, ?)"),
               {CodeText(QStringLiteral("أ")), CodeText(QStringLiteral("ب"))});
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
    platform::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Main' AND sql IS "
                       "NOT NULL AND name <> 'MainLedger'"));
    for (; !rs.isEOF(); rs.MoveNext())
        db.executeScript(QStringLiteral("DROP INDEX %1;").arg(rs.Fields(0).text()));
    db.executeScript(
        QStringLiteral("CREATE INDEX MainTheDate ON Main (TheDate); CREATE INDEX MainName ON Main "
                       "(Name); CREATE INDEX MainClass ON Main (Class); CREATE INDEX MainBillNum ON "
                       "Main (BillNum);"));
}

// Leaves the file without the totals the engine keeps, as Vantrel leaves it: no table, no view, no
// trigger of theirs.
void withoutTotals(platform::Database& db)
{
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
    const QStringList schema = indexDefinitions(m_data->db());
    olderIndexes(m_data->db());
    withoutTotals(m_data->db());
    writeMovements(m_data->db());
    const QStringList older = indexDefinitions(m_data->db());
    QVERIFY(older.contains(QStringLiteral("CREATE INDEX MainName ON Main (Name)")));
    QVERIFY(older.size() < schema.size());
    const int changes = int(data::schemaChanges(m_data->db()).size());
    QCOMPARE(changes, 7); // three tables of totals, two indexes missing, two in the older form

    // The work is shown step by step: the window paints each step before it runs.
    QStringList steps;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&steps] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<ProgressWindow*>(w);
            if (progress && progress->isVisible() && !steps.contains(progress->lblStep->text()))
                steps << progress->lblStep->text();
        }
    });
    watch.start(0);
    frmZMDI main;
    QVERIFY(main.MDIForm_Load());
    watch.stop();
    QCOMPARE(indexDefinitions(*DB), schema);
    QCOMPARE(testsupport::summaryMismatches(*DB), QStringList());
    QCOMPARE(DB->openRecordset(QStringLiteral("SELECT Rows FROM ClassTotals")).Fields(0).number(), 6.0);
    QVERIFY(shown().isEmpty());
    QCOMPARE(steps.size(), changes);
    QCOMPARE(steps.first(), QStringLiteral("ترتيب ملف البيانات للبحث السريع : الخطوة 1 من %1").arg(changes));
    QVERIFY(!QApplication::overrideCursor());

    // The next start has nothing to make and shows nothing.
    steps.clear();
    DB.reset();
    watch.start(0);
    QVERIFY(main.MDIForm_Load());
    QCoreApplication::processEvents();
    QVERIFY(steps.isEmpty());
}

// Another program writing to the file keeps the indexes from being made: the file opens with the
// ones it has, and the next start makes them.
void TestStartup::lockedFileOpensWithoutItsIndexes()
{
    m_data->db().execute(QStringLiteral("UPDATE PageHeader SET Right1 = ?"),
                         {CodeText(QStringLiteral("محل"))});
    const QStringList schema = indexDefinitions(m_data->db());
    olderIndexes(m_data->db());
    const QStringList older = indexDefinitions(m_data->db());
    m_data->db().executeScript(QStringLiteral("BEGIN IMMEDIATE;"));

    frmZMDI main;
    QVERIFY(main.MDIForm_Load());
    QCOMPARE(HdrRight1, QStringLiteral("محل"));
    QCOMPARE(indexDefinitions(*DB), older);
    QVERIFY(shown().isEmpty());

    m_data->db().executeScript(QStringLiteral("COMMIT;"));
    DB.reset();
    QVERIFY(main.MDIForm_Load());
    QCOMPARE(indexDefinitions(*DB), schema);
}

// Without its totals no window can list the file: when another program's lock keeps them from being
// made, the opening fails with the cause, and the next start, the lock gone, makes them.
void TestStartup::lockedFileWithoutItsTotalsDoesNotOpen()
{
    withoutTotals(m_data->db());
    writeMovements(m_data->db());
    m_data->db().executeScript(QStringLiteral("BEGIN IMMEDIATE;"));

    frmZMDI main;
    QVERIFY(!main.MDIForm_Load());
    QVERIFY(!DB);
    QCOMPARE(shown().size(), 1);
    QCOMPARE(shown().first().style & 0x70, int(platform::vbCritical));
    QVERIFY2(shown().first().prompt.contains(m_data->path()), qPrintable(shown().first().prompt));

    m_data->db().executeScript(QStringLiteral("COMMIT;"));
    QVERIFY(main.MDIForm_Load());
    QCOMPARE(testsupport::summaryMismatches(*DB), QStringList());
}

void TestStartup::unusableDataFileEndsProgram_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("cause");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("الملف غير موجود");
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
    platform::setProgramFolder(folder.path());
    registerWorkingWindow(QStringLiteral("SundryDebtorsLedger"));

    QVERIFY(!showMainWindow());

    QCOMPARE(m_ends, QList<int>{1});
    QVERIFY(!instance(frmZMDI::InstanceName).loaded());
    QVERIFY(!DB);
    QCOMPARE(shown().size(), 1);
    const auto box = shown().first();
    QCOMPARE(box.title, MainCaption);
    QCOMPARE(box.style & 0x70, int(platform::vbCritical));
    QVERIFY(box.style & platform::vbMsgBoxRtlReading);
    QVERIFY2(box.prompt.contains(file), qPrintable(box.prompt));
    QVERIFY2(box.prompt.contains(cause), qPrintable(box.prompt));
    QVERIFY(!box.prompt.contains(QString::fromLatin1(dataFileKey())));
    QCOMPARE(instance(QStringLiteral("SundryDebtorsLedger")).Sundries, true);
}

void TestStartup::splashFillsThenShowsMainWindow()
{
    auto* splash = windowOf<frmSplash>(frmSplash::InstanceName);
    QPointer<QWidget> guard(splash);
    splash->show();
    QCOMPARE(splash->size(), QSize(400, 300));
    QCOMPARE(splash->pgsSplash->minimum(), 0);
    QCOMPARE(splash->pgsSplash->maximum(), 1000);
    QCOMPARE(splash->Timer1->interval(), 100);

    QTRY_COMPARE(splash->pgsSplash->value(), 500);
    QVERIFY(!instance(frmZMDI::InstanceName).loaded());
    QTRY_VERIFY(!guard);
    auto* main = instance(frmZMDI::InstanceName).loaded();
    QVERIFY(main && main->isVisible());
    QVERIFY(m_ends.isEmpty());
}

void TestStartup::keyOnSplashSkipsToMainWindow()
{
    auto* splash = windowOf<frmSplash>(frmSplash::InstanceName);
    QPointer<QWidget> guard(splash);
    splash->show();
    QTest::keyClick(splash, Qt::Key_Space);

    auto* main = instance(frmZMDI::InstanceName).loaded();
    QVERIFY(main && main->isVisible());
    QVERIFY(guard.isNull() || !guard->isVisible());
    QTRY_VERIFY(!guard);
    QVERIFY(m_ends.isEmpty());
}

void TestStartup::mainWindowLooksAsDocumented()
{
    frmZMDI* main = startMainWindow();
    QVERIFY(main);
    QCOMPARE(main->windowTitle(), MainCaption);
    QVERIFY(main->windowState() & Qt::WindowMaximized);
    QCOMPARE(main->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(main->menuBar()->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(main->centralWidget(), main->mdiArea());
}

void TestStartup::menuItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent"); // "" for the menu bar
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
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
    frmZMDI* main = startMainWindow();
    QVERIFY(main);

    main->findChild<QAction*>(QStringLiteral("mnuDay"))->trigger();
    QWidget* day = instance(QStringLiteral("frmDay")).loaded();
    QVERIFY(day);
    QMdiSubWindow* daySub = subWindowOf(main, day);
    QVERIFY(daySub);
    QVERIFY(daySub->isMaximized());
    QCOMPARE(main->mdiArea()->activeSubWindow(), daySub);
    QCOMPARE(QApplication::focusWidget(), day->findChild<QLineEdit*>(QStringLiteral("txtBox")));

    main->findChild<QAction*>(QStringLiteral("mnuFind"))->trigger();
    QCOMPARE(main->mdiArea()->activeSubWindow()->widget(), instance(QStringLiteral("frmFind")).loaded());

    // Chosen again: the same window, brought forward and maximized again.
    daySub->showNormal();
    QCOMPARE(day->size(), DesignSize);
    main->findChild<QAction*>(QStringLiteral("mnuDay"))->trigger();
    QCOMPARE(main->mdiArea()->subWindowList().size(), 2);
    QCOMPARE(main->mdiArea()->activeSubWindow(), daySub);
    QVERIFY(daySub->isMaximized());

    // A window that unloads itself takes its frame with it.
    day->close();
    QTRY_COMPARE(main->mdiArea()->subWindowList().size(), 1);
}

void TestStartup::sundriesLedgersGetTheirCaptions()
{
    registerWorkingWindow(QStringLiteral("SundryDebtorsLedger"), QStringLiteral("دفتر  الذمم الصادر"));
    registerWorkingWindow(QStringLiteral("DebtorsLedger"), QStringLiteral("دفتر  الذمم الصادر"));
    registerWorkingWindow(QStringLiteral("SundryCreditorsLedger"), QStringLiteral("دفتر الذمم الوارد"));
    frmZMDI* main = startMainWindow();
    QVERIFY(main);

    main->findChild<QAction*>(QStringLiteral("mnuSundriesDebtor"))->trigger();
    main->findChild<QAction*>(QStringLiteral("mnuSundriesDebtor"))->trigger();
    main->findChild<QAction*>(QStringLiteral("mnuDebtor"))->trigger();
    main->findChild<QAction*>(QStringLiteral("mnuSundriesCriditor"))->trigger();

    QWidget* sundries = instance(QStringLiteral("SundryDebtorsLedger")).loaded();
    QWidget* debts = instance(QStringLiteral("DebtorsLedger")).loaded();
    QVERIFY(sundries && debts && sundries != debts);
    QCOMPARE(main->mdiArea()->subWindowList().size(), 3);
    QCOMPARE(sundries->windowTitle(), QStringLiteral("دفتر النثريات الصادر "));
    QCOMPARE(subWindowOf(main, sundries)->windowTitle(), QStringLiteral("دفتر النثريات الصادر "));
    QCOMPARE(debts->windowTitle(), QStringLiteral("دفتر  الذمم الصادر"));
    QCOMPARE(instance(QStringLiteral("SundryCreditorsLedger")).loaded()->windowTitle(),
             QStringLiteral("دفتر النثريات الوارد "));
}

void TestStartup::formatIsShownAsItIs()
{
    registerWorkingWindow(QStringLiteral("frmFormat"), QStringLiteral("تهيئة"));
    registerWorkingWindow(QStringLiteral("frmDay"));
    frmZMDI* main = startMainWindow();
    QVERIFY(main);

    main->findChild<QAction*>(QStringLiteral("mnuFormat"))->trigger();
    QWidget* format = instance(QStringLiteral("frmFormat")).loaded();
    QMdiSubWindow* sub = subWindowOf(main, format);
    QVERIFY(sub && sub->isVisible());
    // It opens maximized, as designed; restored, it has its design size.
    QVERIFY(sub->isMaximized());
    sub->showNormal();
    QCOMPARE(format->size(), DesignSize);
    sub->resize(300, 200);

    main->findChild<QAction*>(QStringLiteral("mnuDay"))->trigger();
    QMdiSubWindow* daySub = main->mdiArea()->activeSubWindow();
    daySub->showNormal();
    main->findChild<QAction*>(QStringLiteral("mnuFormat"))->trigger();
    QVERIFY(!sub->isMaximized());
    QCOMPARE(sub->size(), QSize(300, 200));
    QCOMPARE(main->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), sub);
}

void TestStartup::balanceBlocksUntilClosed()
{
    registerWindow(QStringLiteral("frmBalance"), [](WindowInstance&) { return new QDialog; });
    frmZMDI* main = startMainWindow();
    QVERIFY(main);

    bool wasModal = false;
    whenShown(QStringLiteral("frmBalance"), [&](QWidget* balance) {
        wasModal = QApplication::activeModalWidget() == balance;
        balance->close();
    });
    main->findChild<QAction*>(QStringLiteral("mnuBalance"))->trigger();
    QVERIFY(wasModal);
    QTRY_VERIFY(!instance(QStringLiteral("frmBalance")).loaded());
}

void TestStartup::unregisteredWindowsLeaveMenuIdle()
{
    frmZMDI* main = startMainWindow();
    QVERIFY(main);
    // The items that open windows of the journal and the reports, found by name.
    for (const char* name : {"mnuFormat", "mnuDay", "mnuGoods", "mnuDebtor", "mnuCriditor",
                             "mnuSundriesDebtor", "mnuSundriesCriditor", "mnuBalance", "mnuBill", "mnuFind"})
        main->findChild<QAction*>(QLatin1String(name))->trigger();
    QVERIFY(main->mdiArea()->subWindowList().isEmpty());
    QVERIFY(m_ends.isEmpty());
    QVERIFY(shown().isEmpty());
}

void TestStartup::windowListActivatesChildren()
{
    registerWorkingWindow(QStringLiteral("frmDay"), QStringLiteral("اليومية"));
    registerWorkingWindow(QStringLiteral("frmGoods"), QStringLiteral("بطاقة التموين"));
    frmZMDI* main = startMainWindow();
    QVERIFY(main);
    main->findChild<QAction*>(QStringLiteral("mnuDay"))->trigger();
    main->findChild<QAction*>(QStringLiteral("mnuGoods"))->trigger();

    auto* windowMenu = main->findChild<QMenu*>(QStringLiteral("mnuWindow"));
    emit windowMenu->aboutToShow();
    const QList<QAction*> entries = windowMenu->actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0)->text(), QStringLiteral("&1 اليومية"));
    QCOMPARE(entries.at(1)->text(), QStringLiteral("&2 بطاقة التموين"));
    QVERIFY(!entries.at(0)->isChecked());
    QVERIFY(entries.at(1)->isChecked());

    entries.at(0)->trigger();
    QCOMPARE(main->mdiArea()->activeSubWindow()->widget(), instance(QStringLiteral("frmDay")).loaded());
    emit windowMenu->aboutToShow();
    QCOMPARE(windowMenu->actions().size(), 2);
    QVERIFY(windowMenu->actions().at(0)->isChecked());
}

void TestStartup::endAndCloseEndProgramAtOnce()
{
    registerWorkingWindow(QStringLiteral("frmDay"));
    frmZMDI* main = startMainWindow();
    QVERIFY(main);
    main->findChild<QAction*>(QStringLiteral("mnuDay"))->trigger();

    main->findChild<QAction*>(QStringLiteral("mnuEnd"))->trigger();
    QCOMPARE(m_ends, QList<int>{0});
    main->close();
    QCOMPARE(m_ends, (QList<int>{0, 0}));
    QVERIFY(shown().isEmpty());
}

// --- Login ---

void TestStartup::noStoredPasswordNoLogin()
{
    frmZMDI* main = startMainWindow();
    QVERIFY(main);
    QTest::qWait(50);
    QVERIFY(!instance(frmLogin::InstanceName).loaded());
    QCOMPARE(PassWord, QString());
}

void TestStartup::loginAtFirstActivationOnly()
{
    const QString stored = hashPassword(QStringLiteral("سر"));
    storePassword(stored);
    int logins = 0;
    bool exitEnabled = false;
    whenShown(frmLogin::InstanceName, [&](QWidget* window) {
        ++logins;
        auto* login = static_cast<frmLogin*>(window);
        exitEnabled = login->cmdCancel->isEnabled();
        typeText(login->txtPassword, QStringLiteral("سر"));
        QTest::keyClick(login->txtPassword, Qt::Key_Return);
    });

    QVERIFY(showMainWindow());
    auto* main = qobject_cast<frmZMDI*>(instance(frmZMDI::InstanceName).loaded());
    QTRY_COMPARE(logins, 1);
    QVERIFY(exitEnabled);
    QTRY_VERIFY(!instance(frmLogin::InstanceName).loaded());
    QCOMPARE(PassWord, stored);
    QVERIFY(m_ends.isEmpty());

    // Away to another window and back: no second login.
    whenShown(frmLogin::InstanceName, [&](QWidget* window) {
        ++logins;
        static_cast<frmLogin*>(window)->done(QDialog::Accepted);
    });
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    main->MDIForm_Activate();
    QTest::qWait(50);
    QCOMPARE(logins, 1);
}

void TestStartup::wrongPasswordKeepsLoginWithTextSelected_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::newRow("wrong password") << hashPassword(QStringLiteral("abc")) << "abC";
    QTest::newRow("stored value that cannot be read") << "pbkdf2-sha256$broken"
                                                      << "pbkdf2-sha256$broken";
}

void TestStartup::wrongPasswordKeepsLoginWithTextSelected()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    storePassword(stored);
    bool stayed = false;
    bool focused = false;
    QString selected;
    whenShown(frmLogin::InstanceName, [&](QWidget* window) {
        auto* login = static_cast<frmLogin*>(window);
        platform::DialogQueue::queueAnswer(platform::vbOK);
        typeText(login->txtPassword, typed);
        login->txtPassword->setCursorPosition(1);
        QTest::mouseClick(login->cmdOK, Qt::LeftButton);
        stayed = login->isVisible();
        // The box the focus goes to; the window itself may not have been activated yet.
        focused = login->focusWidget() == login->txtPassword;
        selected = login->txtPassword->selectedText();
        QTest::keyClick(login, Qt::Key_Escape);
    });

    QVERIFY(showMainWindow());
    QTRY_VERIFY(!m_ends.isEmpty());
    QVERIFY(stayed);
    QVERIFY(focused);
    QCOMPARE(selected, typed);
    QCOMPARE(shown().size(), 1);
    QCOMPARE(shown().first().prompt, WrongPassword);
    QCOMPARE(shown().first().title, QStringLiteral("تغيير كلمة المرور"));
    QCOMPARE(shown().first().style, platform::vbCritical | platform::vbOKOnly | platform::vbMsgBoxRight |
                                        platform::vbMsgBoxRtlReading);
    QCOMPARE(storedPassword(), stored);
}

void TestStartup::leavingStartupLoginEndsProgram_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "esc";
    QTest::newRow("exit button") << "button";
    QTest::newRow("closing the window") << "close";
}

void TestStartup::leavingStartupLoginEndsProgram()
{
    QFETCH(QString, how);
    storePassword(hashPassword(QStringLiteral("abc")));
    whenShown(frmLogin::InstanceName, [how](QWidget* window) {
        auto* login = static_cast<frmLogin*>(window);
        typeText(login->txtPassword, QStringLiteral("abc"));
        if (how == QLatin1String("esc"))
            QTest::keyClick(login->txtPassword, Qt::Key_Escape);
        else if (how == QLatin1String("button"))
            QTest::mouseClick(login->cmdCancel, Qt::LeftButton);
        else
            login->close();
    });

    QVERIFY(showMainWindow());
    QTRY_COMPARE(m_ends, QList<int>{0});
    QTRY_VERIFY(!instance(frmLogin::InstanceName).loaded());
    QVERIFY(shown().isEmpty());
}

void TestStartup::oldScrambledPasswordIsRewrittenAsHash()
{
    storePassword(CodeText(QStringLiteral("abc")));
    whenShown(frmLogin::InstanceName, [](QWidget* window) {
        auto* login = static_cast<frmLogin*>(window);
        typeText(login->txtPassword, QStringLiteral("abc"));
        QTest::mouseClick(login->cmdOK, Qt::LeftButton);
    });

    QVERIFY(showMainWindow());
    QTRY_VERIFY(storedPassword().startsWith(QStringLiteral("pbkdf2-sha256$")));
    QVERIFY(checkPassword(QStringLiteral("abc"), storedPassword()));
    QCOMPARE(PassWord, storedPassword());
    QTRY_VERIFY(!instance(frmLogin::InstanceName).loaded());
    QVERIFY(m_ends.isEmpty());
}

// --- Screen saver ---

void TestStartup::screenSaverWithoutPasswordClosesOnAnyKey()
{
    registerWorkingWindow(QStringLiteral("frmDay"));
    frmZMDI* main = startMainWindow();
    QVERIFY(main);
    main->findChild<QAction*>(QStringLiteral("mnuDay"))->trigger();
    QWidget* box =
        instance(QStringLiteral("frmDay")).loaded()->findChild<QLineEdit*>(QStringLiteral("txtBox"));
    QCOMPARE(QApplication::focusWidget(), box);

    bool modal = false;
    bool maximized = false;
    whenShown(frmScreenSaver::InstanceName, [&](QWidget* saver) {
        modal = QApplication::activeModalWidget() == saver;
        maximized = saver->windowState() & Qt::WindowMaximized;
        QTest::keyClick(saver, Qt::Key_Q);
    });
    // F4 from inside a child window.
    QTest::keyClick(box, Qt::Key_F4);

    QVERIFY(modal);
    QVERIFY(maximized);
    QTRY_VERIFY(!instance(frmScreenSaver::InstanceName).loaded());
    QVERIFY(!instance(frmLogin::InstanceName).loaded());
}

void TestStartup::screenSaverLockNeedsRightPassword()
{
    frmZMDI* main = startMainWindow();
    QVERIFY(main);
    // Set after the start, as the password window does.
    PassWord = hashPassword(QStringLiteral("abc"));

    bool exitEnabled = true;
    bool stayedAfterEsc = false;
    bool stayedAfterClose = false;
    bool saverStayedAfterWrong = false;
    whenShown(frmScreenSaver::InstanceName, [&](QWidget* saver) {
        whenShown(frmLogin::InstanceName, [&](QWidget* window) {
            auto* login = static_cast<frmLogin*>(window);
            exitEnabled = login->cmdCancel->isEnabled();
            QTest::keyClick(login->txtPassword, Qt::Key_Escape);
            stayedAfterEsc = login->isVisible();
            login->close();
            stayedAfterClose = login->isVisible();
            platform::DialogQueue::queueAnswer(platform::vbOK);
            typeText(login->txtPassword, QStringLiteral("abd"));
            QTest::mouseClick(login->cmdOK, Qt::LeftButton);
            saverStayedAfterWrong = saver->isVisible() && login->isVisible();
            typeText(login->txtPassword, QStringLiteral("abc"));
            QTest::mouseClick(login->cmdOK, Qt::LeftButton);
        });
        // Closing the screen saver itself does not get past the lock either.
        saver->close();
        QTest::keyClick(saver, Qt::Key_Space);
    });
    QTest::keyClick(main, Qt::Key_F4);

    QVERIFY(!exitEnabled);
    QVERIFY(stayedAfterEsc);
    QVERIFY(stayedAfterClose);
    QVERIFY(saverStayedAfterWrong);
    QVERIFY(m_ends.isEmpty());
    QCOMPARE(shown().size(), 1);
    QCOMPARE(shown().first().prompt, WrongPassword);
    QTRY_VERIFY(!instance(frmLogin::InstanceName).loaded());
    QTRY_VERIFY(!instance(frmScreenSaver::InstanceName).loaded());

    // The exit button comes back with the next login.
    auto* login = windowOf<frmLogin>(frmLogin::InstanceName);
    QVERIFY(login->cmdCancel->isEnabled());
}

QTEST_MAIN(TestStartup)
#include "TestStartup.moc"
