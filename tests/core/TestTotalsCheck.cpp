// At every start the totals kept in the data file are compared with the movements, while the main
// window opens; the first window waits for the answer, and a table that differs is made again from
// the movements before that window opens.
#include "DataFile.h"
#include "Errors.h"
#include "ProgramFixture.h"
#include "ProgressWatch.h"
#include "TestMain.h"
#include "TotalsCheck.h"
#include "TotalsComparison.h"
#include "TotalsMismatches.h"
#include "TotalsStamp.h"
#include "frmSplash.h"

#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <sqlcipher/sqlite3.h>

using namespace core;
using platform::DialogQueue::shown;
using testsupport::ProgressWatch;
using testsupport::registerWorkingWindow;
using testsupport::totalsMismatches;

namespace
{

// Movements of two days, two parties and two classes, and the totals then changed by hand: a sum, a
// count of rows, a group taken away and one added, as another program might leave them.
void writeWrongTotals(platform::Database& db)
{
    for (int i = 0; i < 8; ++i)
        testsupport::insertRow(db, QStringLiteral("Main"),
                               {{"TheDate", QDate(2024, 3, 1 + i % 2).toString(Qt::ISODate)},
                                {"Name", i % 3 ? QStringLiteral("Ali") : QStringLiteral("زيد")},
                                {"Cash", i % 2},
                                {"Type", i % 2 ? QVariant(QStringLiteral("دفعة")) : QVariant()},
                                {"Class", i % 4 ? QStringLiteral("شاي") : QStringLiteral("Tea")},
                                {"Count", -i},
                                {"Comming", 0.1 * i},
                                {"Export", 1.05}});
    db.executeScript(QStringLiteral("UPDATE DayTotals SET Comming = Comming + 1000 WHERE Cash = 1;"
                                    "UPDATE NameTotals SET Rows = Rows + 1 WHERE Name = 'Ali';"
                                    "DELETE FROM ClassTotals WHERE Class = 'Tea';"
                                    "INSERT INTO ClassTotals (Class, Rows, Count, CountRows, CountParts) "
                                    "VALUES ('قهوة', 1, 5, 1, 5);"));
}

// Totals made wrong, with the stamp then saying that only the program wrote them since it found them
// right: trusted, they are not compared, so a comparison is seen by what it mends.
void hideDamage(platform::Database& db)
{
    db.executeScript(QStringLiteral("UPDATE DayTotals SET Rows = Rows + 1;"));
    QVERIFY(data::stampChecked(db, data::readStamp(db).now));
}

// The steps of the totals made again from the movements.
const QString Remade = QStringLiteral("إعادة حساب المجاميع من الحركات");

// What may have written the file behind the totals, between two starts or during a run.
enum class Behind {
    AnotherConnection,
    Replace,
    IdReplaced,
    StampRowDeleted,
    StampRowDeletedMeanwhile,
    SchemaChanged,
    Killed,
    SecondCopyMeanwhile,
    TotalsRowAfterTheLook
};

// The comparison's connection, opened aside, made as slow as on a long history: it waits for the
// test's word before its second table, and then each row its statements give takes a while.
class SlowComparison
{
public:
    SlowComparison() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&opened)); }
    ~SlowComparison()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&opened));
        go = true;
    }
    static inline std::atomic<int> begins = 0;
    static inline std::atomic<bool> go = false;
    static inline std::atomic<bool> reading = false;

private:
    static int opened(sqlite3* db, const char**, const void*)
    {
        if (QThread::currentThread() != qApp->thread())
            sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &traced, nullptr);
        return SQLITE_OK;
    }
    static int traced(unsigned type, void*, void* statement, void*)
    {
        if (type == SQLITE_TRACE_STMT &&
            qstrcmp(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)), "BEGIN") == 0 && ++begins == 2) {
            while (!go)
                QThread::msleep(5);
        }
        if (type == SQLITE_TRACE_ROW && begins >= 2) {
            reading = true;
            QThread::msleep(50);
        }
        return 0;
    }
};

// Runs `meanwhile` before a statement of the connection that names `table` runs: at the first one,
// or at every one begun outside a transaction (when another connection can commit).
class BeforeStatement
{
public:
    enum Times { Once, OutsideEveryTransaction };
    BeforeStatement(platform::Database& db, const char* table, std::function<void()> meanwhile,
                    Times times = Once)
        : m_db(db), m_table(table), m_meanwhile(std::move(meanwhile)), m_times(times)
    {
        sqlite3_trace_v2(m_db.handle(), SQLITE_TRACE_STMT, &traced, this);
    }
    ~BeforeStatement() { sqlite3_trace_v2(m_db.handle(), 0, nullptr, nullptr); }
    bool ran = false;

private:
    static int traced(unsigned, void* self, void* statement, void*)
    {
        auto* me = static_cast<BeforeStatement*>(self);
        const bool due = me->m_times == Once ? !me->ran : sqlite3_get_autocommit(me->m_db.handle()) != 0;
        if (due && QByteArray(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))).contains(me->m_table)) {
            me->ran = true;
            me->m_meanwhile();
        }
        return 0;
    }
    platform::Database& m_db;
    QByteArray m_table;
    std::function<void()> m_meanwhile;
    Times m_times;
};

} // namespace

class TestTotalsCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_program.initTestCase(); }
    void init()
    {
        m_program.init();
        registerWorkingWindow(QStringLiteral("frmDay"), QStringLiteral("اليومية"));
    }
    void cleanup() { m_program.cleanup(); }

    void wrongTotalsAreMadeGoodBeforeTheFirstWindow();
    void rightTotalsShowNothing();
    void anotherProgramsTriggerOnMainLetsTheFileOpen();
    void comparisonFromTheSplashGivesWayToALayoutChange();
    void comparisonThatCannotRunAloneRunsOnTheProgramsConnection();
    void totalsThatCannotBeMadeGoodOpenNoWindowUntilTheyAre();
    void fileOnlyTheProgramWroteIsNotCompared();
    void fileWrittenBehindTheTotalsIsCompared_data();
    void fileWrittenBehindTheTotalsIsCompared();
    void cleanEndNotesNoOtherProgramsCommit();
    void comparisonNoLongerNeededGivesWayToASave();
    void fileThatKeepsMovingOpensNoWindow();
    void heldFileCostsOneWait();
    void anotherProgramsObjectInTheWayIsNamed();

private:
    QAction* menuItem(frmZMDI* main, const char* name)
    {
        return main->findChild<QAction*>(QLatin1String(name));
    }

    // The program ended (cleanly: as its event loop ends; else killed) and started again.
    frmZMDI* restart(bool cleanly)
    {
        if (cleanly)
            leaveTotalsChecked();
        stopTotalsCheck();
        clearWindows();
        registerCoreWindows();
        registerWorkingWindow(QStringLiteral("frmDay"), QStringLiteral("اليومية"));
        DB.reset();
        return m_program.startMainWindow();
    }

    // Opens the journal through the menu; the steps of the totals made again meanwhile.
    QStringList openJournal(frmZMDI* main)
    {
        delete instance(QStringLiteral("frmDay")).loaded();
        ProgressWatch watch;
        menuItem(main, "mnuDay")->trigger();
        if (!instance(QStringLiteral("frmDay")).loaded())
            return {QStringLiteral("not opened")};
        return watch.stepsOf(Remade);
    }

    testsupport::ProgramFixture m_program;
};

void TestTotalsCheck::wrongTotalsAreMadeGoodBeforeTheFirstWindow()
{
    writeWrongTotals(m_program.data->db());
    QVERIFY(!totalsMismatches(m_program.data->db()).isEmpty());
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);

    ProgressWatch watch;
    menuItem(main, "mnuDay")->trigger();
    QVERIFY(instance(QStringLiteral("frmDay")).loaded());
    QCOMPARE(totalsMismatches(*DB), QStringList());
    QCOMPARE(watch.stepsOf(Remade),
             (QStringList{QStringLiteral("إعادة حساب المجاميع من الحركات : الخطوة 1 من 3"),
                          QStringLiteral("إعادة حساب المجاميع من الحركات : الخطوة 2 من 3"),
                          QStringLiteral("إعادة حساب المجاميع من الحركات : الخطوة 3 من 3")}));
    QVERIFY(shown().isEmpty());
    QVERIFY(!QApplication::overrideCursor());

    // Found right, the totals are not compared again while only the program writes them.
    DB->executeScript(QStringLiteral("INSERT INTO Main (TheDate, Name, Comming, Cash) VALUES ('2024-03-01', "
                                     "'Ali', 5, 1);"));
    registerWorkingWindow(QStringLiteral("frmFind"), QStringLiteral("بحث"));
    menuItem(main, "mnuFind")->trigger();
    QVERIFY(instance(QStringLiteral("frmFind")).loaded());
    QCOMPARE(watch.stepsOf(Remade).size(), 3);
}

void TestTotalsCheck::rightTotalsShowNothing()
{
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);
    ProgressWatch watch;
    menuItem(main, "mnuDay")->trigger();
    QVERIFY(instance(QStringLiteral("frmDay")).loaded());
    QCoreApplication::processEvents();
    QVERIFY(watch.stepsOf(Remade).isEmpty());
    QVERIFY(shown().isEmpty());
}

// A trigger of another program on Main that names the totals made every start fail ("no such
// trigger") when the program took it for one of its own.
void TestTotalsCheck::anotherProgramsTriggerOnMainLetsTheFileOpen()
{
    m_program.data->db().executeScript(QStringLiteral(
        "CREATE TABLE Audit (What TEXT); CREATE TRIGGER AuditMain AFTER INSERT ON Main BEGIN INSERT "
        "INTO Audit SELECT 'DayTotals and NameTotals'; END;"));
    writeWrongTotals(m_program.data->db());
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);
    menuItem(main, "mnuDay")->trigger();
    QVERIFY(instance(QStringLiteral("frmDay")).loaded());
    QVERIFY(shown().isEmpty());
    QCOMPARE(totalsMismatches(*DB), QStringList());
    DB->executeScript(QStringLiteral("INSERT INTO Main (Name) VALUES ('Ali');"));
    QCOMPARE(DB->openRecordset(QStringLiteral("SELECT count(*) FROM Audit")).Fields(0).number(), 9.0);
}

// The splash begins the comparison; a file whose layout the main window's opening then changes (a
// trigger of the totals missing) is compared again after the change, so the first window finds every
// table right, those made by the change and those mended after it.
void TestTotalsCheck::comparisonFromTheSplashGivesWayToALayoutChange()
{
    writeWrongTotals(m_program.data->db());
    m_program.data->db().executeScript(QStringLiteral("DROP TRIGGER NameTotalsUpdate;"));
    auto* splash = windowOf<frmSplash>(frmSplash::InstanceName);
    splash->show();
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);
    delete splash;

    ProgressWatch watch;
    menuItem(main, "mnuDay")->trigger();
    QVERIFY(instance(QStringLiteral("frmDay")).loaded());
    QCOMPARE(totalsMismatches(*DB), QStringList());
    QVERIFY(data::schemaChanges(*DB).isEmpty());
    QCOMPARE(watch.stepsOf(Remade).size(), 2); // DayTotals and ClassTotals; NameTotals was made anew
}

// A comparison whose own connection fails (here its key is wrong) is not taken as an answer: the
// first window waits while it runs on the program's connection.
void TestTotalsCheck::comparisonThatCannotRunAloneRunsOnTheProgramsConnection()
{
    writeWrongTotals(m_program.data->db());
    DB = platform::Database::open(m_program.data->path(), data::defaultKey());
    startTotalsCheck(m_program.data->path(), QByteArrayLiteral("not the key"));
    QVERIFY(totalsChecked());
    QCOMPARE(totalsMismatches(*DB), QStringList());
    QVERIFY(shown().isEmpty());
    QVERIFY(totalsChecked()); // nothing left to wait for
}

// Another program writing to the file keeps the totals from being made again: the window is not
// opened, a message says why, and the next choice of the menu, the file free, makes them and opens it.
void TestTotalsCheck::totalsThatCannotBeMadeGoodOpenNoWindowUntilTheyAre()
{
    writeWrongTotals(m_program.data->db());
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);
    m_program.data->db().executeScript(QStringLiteral("BEGIN IMMEDIATE;"));

    menuItem(main, "mnuDay")->trigger();
    QVERIFY(!instance(QStringLiteral("frmDay")).loaded());
    QCOMPARE(shown().size(), 1);
    QCOMPARE(shown().first().style & 0x70, int(platform::vbCritical));
    QVERIFY2(shown().first().prompt.startsWith(QStringLiteral("تعذر التحقق من مجاميع ملف البيانات")),
             qPrintable(shown().first().prompt));

    m_program.data->db().executeScript(QStringLiteral("COMMIT;"));
    menuItem(main, "mnuDay")->trigger();
    QVERIFY(instance(QStringLiteral("frmDay")).loaded());
    QCOMPARE(totalsMismatches(*DB), QStringList());
    QCOMPARE(shown().size(), 1);
}

// A file that only the program wrote since it found its totals right opens without reading Main
// (here the stamp vouches for damage, which is therefore not found); the program's own writes and a
// clean ending keep it so.
void TestTotalsCheck::fileOnlyTheProgramWroteIsNotCompared()
{
    writeWrongTotals(m_program.data->db());
    data::refillTotals(m_program.data->db(), {QStringLiteral("DayTotals")});
    hideDamage(m_program.data->db());
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);
    QCOMPARE(openJournal(main), QStringList());
    QVERIFY(!totalsMismatches(*DB).isEmpty());

    DB->executeScript(QStringLiteral("INSERT INTO Main (TheDate, Name, Comming, Cash) VALUES ('2024-03-05', "
                                     "'Ali', 5, 1);"));
    QCOMPARE(openJournal(main), QStringList());
    main = restart(true);
    QVERIFY(main);
    QCOMPARE(openJournal(main), QStringList());
    QVERIFY(shown().isEmpty());
}

void TestTotalsCheck::fileWrittenBehindTheTotalsIsCompared_data()
{
    QTest::addColumn<Behind>("behind");
    QTest::addColumn<int>("tablesMade");
    QTest::newRow("another connection's write") << Behind::AnotherConnection << 1;
    QTest::newRow("REPLACE over a row, no recursive triggers") << Behind::Replace << 3;
    QTest::newRow("UPDATE OR REPLACE of an ID, no recursive triggers") << Behind::IdReplaced << 3;
    QTest::newRow("the stamp's row deleted") << Behind::StampRowDeleted << 1;
    QTest::newRow("the stamp's row deleted during the run") << Behind::StampRowDeletedMeanwhile << 1;
    QTest::newRow("a changed schema") << Behind::SchemaChanged << 1;
    QTest::newRow("a run killed after it wrote") << Behind::Killed << 1;
    QTest::newRow("a second copy writing during the run") << Behind::SecondCopyMeanwhile << 1;
    QTest::newRow("a totals row after the start's look") << Behind::TotalsRowAfterTheLook << 2;
}

// Whatever may have written the totals behind the program's back leads to the comparison before the
// next window shows a figure, which finds the damage the stamp was made to hide, and makes it good.
void TestTotalsCheck::fileWrittenBehindTheTotalsIsCompared()
{
    QFETCH(Behind, behind);
    QFETCH(int, tablesMade);
    platform::Database& other = m_program.data->db();
    writeWrongTotals(other);
    data::refillTotals(other, {QStringLiteral("DayTotals")});
    data::refillTotals(other, {QStringLiteral("NameTotals")});
    data::refillTotals(other, {QStringLiteral("ClassTotals")});
    hideDamage(other);
    const QString movement = QStringLiteral(
        "INSERT INTO Main (TheDate, Name, Comming, Cash) VALUES ('2024-03-09', 'Omar', 2.5, 1);");
    if (behind == Behind::AnotherConnection)
        other.executeScript(movement);
    else if (behind == Behind::Replace) // deletes row 2 without its delete triggers
        other.executeScript(
            QStringLiteral("PRAGMA recursive_triggers = OFF; REPLACE INTO Main (ID, TheDate, "
                           "Name, Export, Cash) VALUES (2, '2024-03-02', 'Ali', 3, 0); PRAGMA "
                           "recursive_triggers = ON;"));
    else if (behind == Behind::IdReplaced) // deletes row 1 without its delete triggers
        other.executeScript(
            QStringLiteral("PRAGMA recursive_triggers = OFF; UPDATE OR REPLACE Main SET ID = 1 "
                           "WHERE ID = 2; PRAGMA recursive_triggers = ON;"));
    else if (behind == Behind::StampRowDeleted)
        other.executeScript(QStringLiteral("DELETE FROM TotalsStamp;"));
    else if (behind == Behind::SchemaChanged)
        other.executeScript(QStringLiteral("CREATE INDEX TheirNotes ON Main (Notes);"));

    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);
    if (behind == Behind::TotalsRowAfterTheLook) {
        // The start's look at the stamp has ended, and vouched.
        QThreadPool::globalInstance()->waitForDone();
        other.executeScript(
            QStringLiteral("UPDATE NameTotals SET Comming = Comming + 500 WHERE Name = 'Ali';"));
    }
    QStringList steps = openJournal(main);
    if (behind == Behind::Killed || behind == Behind::SecondCopyMeanwhile ||
        behind == Behind::StampRowDeletedMeanwhile) {
        QCOMPARE(steps, QStringList()); // vouched for at this start
        if (behind == Behind::Killed) {
            DB->executeScript(movement);
            main = restart(false);
            QVERIFY(main);
        } else if (behind == Behind::SecondCopyMeanwhile) {
            other.executeScript(movement);
        } else {
            other.executeScript(QStringLiteral("DELETE FROM TotalsStamp;"));
        }
        steps = openJournal(main);
    }
    QCOMPARE(steps, platform::ProgressWindow::numberedSteps(Remade, tablesMade));
    QCOMPARE(totalsMismatches(*DB), QStringList());
    QVERIFY(shown().isEmpty());
    // Found right again: the next window opens without comparing.
    QCOMPARE(openJournal(main), QStringList());
    QVERIFY(data::readStamp(*DB).checked);
}

// Another program committing at the clean end, between the program's look at the file and its
// note in the stamp, is either kept out or not vouched for: the next start finds its damage.
void TestTotalsCheck::cleanEndNotesNoOtherProgramsCommit()
{
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);
    QCOMPARE(openJournal(main), QStringList());
    DB->executeScript(QStringLiteral("INSERT INTO Main (TheDate, Name, Comming, Cash) VALUES ('2024-03-05', "
                                     "'Ali', 5, 1);"));
    auto another = platform::Database::open(m_program.data->path(), data::defaultKey());
    sqlite3_busy_timeout(another->handle(), 0);
    bool committed = false;
    {
        const BeforeStatement meanwhile(*DB, "TotalsStamp", [&] {
            try {
                another->executeScript(QStringLiteral("UPDATE DayTotals SET Comming = Comming + 1000;"));
                committed = true;
            } catch (const platform::DbError&) {
                // Kept out: the program holds the file while it looks and notes.
            }
        });
        leaveTotalsChecked();
        QVERIFY(meanwhile.ran);
    }
    main = restart(false);
    QVERIFY(main);
    QCOMPARE(openJournal(main).isEmpty(), !committed);
    QCOMPARE(totalsMismatches(*DB), QStringList());
}

// A comparison under way when a second copy notes the totals right is not wanted any more: it stops
// at once and holds up no save, however long it would have read.
void TestTotalsCheck::comparisonNoLongerNeededGivesWayToASave()
{
    for (int i = 0; i < 150; ++i)
        testsupport::insertRow(m_program.data->db(), QStringLiteral("Main"),
                               {{"TheDate", QStringLiteral("2024-03-01")},
                                {"Name", QStringLiteral("زبون %1").arg(i)},
                                {"Comming", i}});
    const SlowComparison slow;
    SlowComparison::begins = 0;
    SlowComparison::go = false;
    SlowComparison::reading = false;
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);
    QTRY_VERIFY(SlowComparison::begins == 2);
    platform::Database& secondCopy = m_program.data->db();
    QVERIFY(data::stampChecked(secondCopy, data::readStamp(secondCopy).now));
    SlowComparison::go = true;
    QTRY_VERIFY(SlowComparison::reading);

    QVERIFY(totalsChecked());
    DB->executeScript(QStringLiteral("INSERT INTO Main (TheDate, Name, Comming, Cash) VALUES ('2024-03-05', "
                                     "'Ali', 5, 1);"));
    QVERIFY(shown().isEmpty());
    QCOMPARE(totalsMismatches(*DB), QStringList());
}

// Another program that commits between each look at the stamp and the note of a comparison's answer:
// no answer is ever noted, so after a few comparisons the window says why it does not open; the next
// choice, the file quiet, opens it.
void TestTotalsCheck::fileThatKeepsMovingOpensNoWindow()
{
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);
    platform::Database& other = m_program.data->db();
    {
        const BeforeStatement moving(
            *DB, "TotalsStamp",
            [&] { other.executeScript(QStringLiteral("UPDATE TotalsStamp SET Writes = Writes + 1;")); },
            BeforeStatement::OutsideEveryTransaction);
        QCOMPARE(openJournal(main), QStringList{QStringLiteral("not opened")});
        QVERIFY(moving.ran);
    }
    QCOMPARE(shown().size(), 1);
    QVERIFY2(shown().first().prompt.startsWith(
                 QStringLiteral("تعذر التحقق من مجاميع ملف البيانات، لأن برنامجاً آخر يكتب فيه بلا توقف")),
             qPrintable(shown().first().prompt));
    QCOMPARE(openJournal(main), QStringList());
    QCOMPARE(shown().size(), 1);
}

// Another program holding the file: the window's choice waits for it once, and says so, without a
// second wait on the program's connection for the comparison that met the lock on its own; the next
// choice, the file free, compares and opens.
void TestTotalsCheck::heldFileCostsOneWait()
{
    DB = platform::Database::open(m_program.data->path(), data::defaultKey());
    m_program.data->db().executeScript(QStringLiteral("BEGIN EXCLUSIVE;"));
    startTotalsCheck(m_program.data->path(), data::defaultKey());
    bool checked = true;
    platform::LockWait::Waited waited;
    QTimer::singleShot(0, [&] {
        checked = totalsChecked();
        waited = platform::LockWait::waited();
    });
    QTRY_VERIFY_WITH_TIMEOUT(!checked, 3 * platform::LockWait::WaitMs);
    QCOMPARE(waited.locksMet, 1);
    QCOMPARE(shown().size(), 1);
    QVERIFY2(shown().first().prompt.startsWith(QStringLiteral("تعذر التحقق من مجاميع ملف البيانات")),
             qPrintable(shown().first().prompt));

    m_program.data->db().executeScript(QStringLiteral("COMMIT;"));
    QVERIFY(totalsChecked());
    QCOMPARE(shown().size(), 1);
}

// An object of another program holding a name the totals need: the file is not opened, the message
// names the object, and nothing of the file is dropped.
void TestTotalsCheck::anotherProgramsObjectInTheWayIsNamed()
{
    m_program.data->db().executeScript(
        QStringLiteral("DROP VIEW DayTotalsChange; CREATE TABLE DayTotalsChange (What TEXT);"));
    QVERIFY(!m_program.startMainWindow());
    QCOMPARE(shown().size(), 1);
    QVERIFY2(shown().first().prompt.contains(QStringLiteral("DayTotalsChange")),
             qPrintable(shown().first().prompt));
    QVERIFY(shown().first().prompt.contains(QStringLiteral("لم يُحذف شيء")));
    QVERIFY(m_program.data->db().tableExists(QStringLiteral("DayTotalsChange")));
}

SURBELAN_TEST_MAIN(TestTotalsCheck)
#include "TestTotalsCheck.moc"
