/*
 * Tests how engine failures reach the user through Database, failureText and causeText. One group
 * checks that execute runs at most one statement: trailing semicolons and comments are allowed,
 * but any second statement is refused before anything runs. Two tests open a second connection
 * that holds an exclusive lock, once released while this connection waits and once held past
 * Database::BusyTimeoutMs. The rest cause real failures (wrong key, full disk, read-only, missing
 * folder) or pass fixed codes, then check the Arabic cause, the engine's text and that no key
 * appears.
 */
#include "ConnectionLease.h"
#include "DataFile.h"
#include "Database.h"
#include "EngineMessages.h"
#include "Errors.h"
#include "Sqlite.h"
#include "TestDataFile.h"

#include <QDate>
#include <QElapsedTimer>
#include <QtTest>
#include <thread>

using platform::Database;
using platform::DbError;
using testsupport::TestDataFile;

namespace
{

int mainRows(Database& db)
{
    // count(*) returns exactly one row, read as a number and truncated to int.
    return int(db.openRecordset(QStringLiteral("SELECT count(*) AS N FROM Main")).Fields(0).number());
}

// What the shopkeeper would read of the failure of `action` on `db`.
template <class Action> DbError failureOf(Action&& action)
{
    try {
        action();
    } catch (const DbError& e) {
        return e;
    }
    return DbError(0, QStringLiteral("no failure"));
}

} // namespace

// The engine refusing something, as the programs meet it: a statement that would run more than it
// says, a file held by another program, a wrong key, a full disk, a read-only file. Each failure
// reads in Arabic first, then the engine's code and text, and never shows the key.
class TestEngineFailures : public QObject
{
    Q_OBJECT
private slots:
    void onlyOneStatementRuns_data();
    void onlyOneStatementRuns();
    void lockReleasedWhileWaitingIsNoFailure();
    void lockHeldBeyondTheWaitSaysTheFileIsInUse();
    void engineFailuresReadInArabic_data();
    void engineFailuresReadInArabic();
    void causeTableCoversTheEngineCodes_data();
    void causeTableCoversTheEngineCodes();
};

void TestEngineFailures::onlyOneStatementRuns_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("runs");
    // Each case counts Main rows afterwards: a refused string must leave only the one row added
    // before it, proving that even its INSERT did not run.
    QTest::newRow("second statement") << "INSERT INTO Main (Name) VALUES ('x'); DELETE FROM Main" << false;
    QTest::newRow("second after blanks") << "INSERT INTO Main (Name) VALUES ('x');\n\t  SELECT 1" << false;
    QTest::newRow("after a comment") << "INSERT INTO Main (Name) VALUES ('x'); /* c */ DELETE FROM Main"
                                     << false;
    // Empty statements, comments and even an unclosed block comment after the first statement
    // count as nothing more to run.
    QTest::newRow("trailing semicolons") << "INSERT INTO Main (Name) VALUES ('x');;  ;" << true;
    QTest::newRow("trailing line comment") << "INSERT INTO Main (Name) VALUES ('x'); -- done" << true;
    QTest::newRow("trailing block comment") << "INSERT INTO Main (Name) VALUES ('x') /* done */" << true;
    QTest::newRow("unclosed block comment") << "INSERT INTO Main (Name) VALUES ('x'); /* done" << true;
    // A semicolon inside quotes does not split the statement.
    QTest::newRow("semicolon inside a text")
        << "INSERT INTO Main (Name) VALUES ('x; DELETE FROM Main')" << true;
}

void TestEngineFailures::onlyOneStatementRuns()
{
    QFETCH(QString, sql);
    QFETCH(bool, runs);
    TestDataFile file;
    file.insertMain({{QStringLiteral("Name"), QStringLiteral("kept")}});
    if (runs) {
        QCOMPARE(file.db().execute(sql), 1);
        QCOMPARE(mainRows(file.db()), 2);
    } else {
        QVERIFY_THROWS_EXCEPTION(DbError, file.db().execute(sql));
        QCOMPARE(mainRows(file.db()), 1);
    }
}

void TestEngineFailures::lockReleasedWhileWaitingIsNoFailure()
{
    TestDataFile file;
    std::unique_ptr<Database> other = Database::open(file.path(), data::defaultKey());
    // The second connection takes an exclusive lock, so the test's own connection has to wait for
    // it.
    other->executeScript(QStringLiteral("BEGIN EXCLUSIVE;"));
    // The other program finishes its work a moment later, while this one waits.
    platform::ConnectionLease lease(*other);
    std::thread release([&lease] {
        // The insert below is expected to block until this COMMIT frees the lock and then succeed.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        lease.take().executeScript(QStringLiteral("COMMIT;"));
    });
    const int changed = file.db().execute(QStringLiteral("INSERT INTO Main (Name) VALUES (?)"), {u"علي"_qs});
    // Joining before the check keeps the thread from outliving the lease and the connection it
    // uses.
    release.join();
    QCOMPARE(changed, 1);
}

void TestEngineFailures::lockHeldBeyondTheWaitSaysTheFileIsInUse()
{
    TestDataFile file;
    std::unique_ptr<Database> other = Database::open(file.path(), data::defaultKey());
    other->executeScript(QStringLiteral("BEGIN EXCLUSIVE;"));
    QElapsedTimer waited;
    waited.start();
    const DbError error =
        failureOf([&] { file.db().execute(QStringLiteral("INSERT INTO Main (Name) VALUES ('x')")); });
    // The failure must come only after roughly the full busy timeout; 100 ms of slack allows for
    // timer granularity.
    QVERIFY(waited.elapsed() >= Database::BusyTimeoutMs - 100);
    QCOMPARE(error.number() & 0xff, SQLITE_BUSY);
    // failureText puts the caller's sentence first, then the Arabic cause, and ends with the
    // engine's code and text in brackets.
    const QString text = platform::failureText(QStringLiteral("لم يتم حفظ العملية"), error);
    // The first sentence says that nothing was saved; it is not said again.
    QVERIFY(text.startsWith(QStringLiteral("لم يتم حفظ العملية\nملف البيانات مستخدم الآن من برنامج آخر")));
    QVERIFY(!text.contains(platform::nothingSavedText()));
    QVERIFY(text.endsWith(QStringLiteral("(SQLCipher 5: database is locked)")));
    // Rolling back frees the lock, and zero rows then confirms the refused insert left nothing
    // behind.
    other->executeScript(QStringLiteral("ROLLBACK;"));
    QCOMPARE(mainRows(file.db()), 0);
}

void TestEngineFailures::engineFailuresReadInArabic_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("cause");
    QTest::newRow("wrong key") << "wrong key" << SQLITE_NOTADB << "مفتاحه في الإعدادات غير صحيح";
    QTest::newRow("full disk") << "full disk" << SQLITE_FULL << "القرص ممتلئ";
    QTest::newRow("read-only file") << "read-only" << SQLITE_READONLY << "الملف للقراءة فقط";
    QTest::newRow("missing file") << "missing" << SQLITE_CANTOPEN << "الملف غير موجود أو المجلد للقراءة فقط";
}

void TestEngineFailures::engineFailuresReadInArabic()
{
    QFETCH(QString, failure);
    QFETCH(int, code);
    QFETCH(QString, cause);
    TestDataFile file;
    // A distinct wrong key lets the checks confirm that neither it nor the real key appears in the
    // text.
    const QByteArray wrongKey("another-key-1234");
    const DbError error = failureOf([&] {
        if (failure == u"wrong key") {
            Database::open(file.path(), wrongKey);
        } else if (failure == u"full disk") {
            // The file may not grow by a single page: as a full disk looks to the engine.
            file.db().executeScript(QStringLiteral("PRAGMA max_page_count = 1;"));
            // 20000 characters need more than the single page allowed, so the insert fails as if
            // the disk were full.
            file.db().execute(QStringLiteral("INSERT INTO Main (Notes) VALUES (?)"), {QString(20000, u'x')});
        } else if (failure == u"read-only") {
            // Writes fail as they do on a file the user may only read.
            file.db().executeScript(QStringLiteral("PRAGMA query_only = 1;"));
            file.db().execute(QStringLiteral("INSERT INTO Main (Name) VALUES ('x')"));
        } else {
            // The missing "none" folder makes the open fail instead of creating a file.
            Database::open(file.folder() + QStringLiteral("none/Surbelan.mdb"), data::defaultKey());
        }
    });
    QCOMPARE(error.number() & 0xff, code);
    // An empty first sentence still yields the cause and the engine's description.
    const QString text = platform::failureText(QString(), error);
    QVERIFY2(text.contains(cause), qPrintable(text));
    QVERIFY(text.contains(error.description()));
    QVERIFY(!text.contains(QString::fromLatin1(wrongKey)));
    QVERIFY(!text.contains(QString::fromLatin1(data::defaultKey())));
}

void TestEngineFailures::causeTableCoversTheEngineCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("cause");
    QTest::newRow("locked") << SQLITE_LOCKED << "مستخدم الآن من برنامج آخر";
    QTest::newRow("file moved or deleted") << SQLITE_READONLY_DBMOVED << "نُقل أو حُذف أثناء عمل البرنامج";
    QTest::newRow("malformed") << SQLITE_CORRUPT << "ملف البيانات تالف";
    // An extended code whose low byte is SQLITE_IOERR, passed in the form the engine reports it.
    QTest::newRow("disk error") << (SQLITE_IOERR | (4 << 8)) << "تعذرت القراءة من القرص";
    // SQLITE_ERROR gets the general text saying the engine refused the operation.
    QTest::newRow("unknown") << SQLITE_ERROR << "رفض محرك قاعدة البيانات العملية";
}

void TestEngineFailures::causeTableCoversTheEngineCodes()
{
    QFETCH(int, code);
    QFETCH(QString, cause);
    QVERIFY(platform::causeText(DbError(code, QStringLiteral("engine text"))).contains(cause));
    // The program's own errors read from their own table.
    QVERIFY(platform::causeText(platform::OverflowError()).contains(QStringLiteral("أكبر مما يمكن حسابه")));
}

QTEST_GUILESS_MAIN(TestEngineFailures)
#include "TestEngineFailures.moc"
