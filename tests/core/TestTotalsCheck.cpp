// At every start the totals kept in the data file are compared with the movements, while the main
// window opens; the first window waits for the answer, and a table that differs is made again from
// the movements before that window opens.
#include "DataFile.h"
#include "ProgramFixture.h"
#include "ProgressWatch.h"
#include "SummaryCheck.h"
#include "TestMain.h"
#include "TotalsCheck.h"
#include "frmSplash.h"

using namespace core;
using platform::DialogQueue::shown;
using testsupport::ProgressWatch;
using testsupport::registerWorkingWindow;
using testsupport::summaryMismatches;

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
                                    "INSERT INTO ClassTotals VALUES ('قهوة', 1, 5, 1);"));
}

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

private:
    QAction* menuItem(frmZMDI* main, const char* name)
    {
        return main->findChild<QAction*>(QLatin1String(name));
    }

    testsupport::ProgramFixture m_program;
};

void TestTotalsCheck::wrongTotalsAreMadeGoodBeforeTheFirstWindow()
{
    writeWrongTotals(m_program.data->db());
    QVERIFY(!summaryMismatches(m_program.data->db()).isEmpty());
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);

    ProgressWatch watch;
    menuItem(main, "mnuDay")->trigger();
    QVERIFY(instance(QStringLiteral("frmDay")).loaded());
    QCOMPARE(summaryMismatches(*DB), QStringList());
    QCOMPARE(watch.steps, (QStringList{QStringLiteral("إعادة حساب المجاميع من الحركات : الخطوة 1 من 3"),
                                       QStringLiteral("إعادة حساب المجاميع من الحركات : الخطوة 2 من 3"),
                                       QStringLiteral("إعادة حساب المجاميع من الحركات : الخطوة 3 من 3")}));
    QVERIFY(shown().isEmpty());
    QVERIFY(!QApplication::overrideCursor());

    // Compared once a start: the next window does not wait or make anything.
    m_program.data->db().executeScript(QStringLiteral("UPDATE DayTotals SET Rows = 7;"));
    registerWorkingWindow(QStringLiteral("frmFind"), QStringLiteral("بحث"));
    menuItem(main, "mnuFind")->trigger();
    QVERIFY(instance(QStringLiteral("frmFind")).loaded());
    QCOMPARE(watch.steps.size(), 3);
}

void TestTotalsCheck::rightTotalsShowNothing()
{
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);
    ProgressWatch watch;
    menuItem(main, "mnuDay")->trigger();
    QVERIFY(instance(QStringLiteral("frmDay")).loaded());
    QCoreApplication::processEvents();
    QVERIFY(watch.steps.isEmpty());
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
    QCOMPARE(summaryMismatches(*DB), QStringList());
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
    QCOMPARE(summaryMismatches(*DB), QStringList());
    QVERIFY(data::schemaChanges(*DB).isEmpty());
    QCOMPARE(watch.steps.size(), 2); // DayTotals and ClassTotals; NameTotals was made anew
}

// A comparison whose own connection fails (here its key is wrong) is not taken as an answer: the
// first window waits while it runs on the program's connection.
void TestTotalsCheck::comparisonThatCannotRunAloneRunsOnTheProgramsConnection()
{
    writeWrongTotals(m_program.data->db());
    DB = platform::Database::open(m_program.data->path(), data::defaultKey());
    startTotalsCheck(m_program.data->path(), QByteArrayLiteral("not the key"));
    QVERIFY(totalsChecked());
    QCOMPARE(summaryMismatches(*DB), QStringList());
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
    QCOMPARE(summaryMismatches(*DB), QStringList());
    QCOMPARE(shown().size(), 1);
}

SURBELAN_TEST_MAIN(TestTotalsCheck)
#include "TestTotalsCheck.moc"
