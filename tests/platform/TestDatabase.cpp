/*
 * Exercises platform::Database, Recordset and DataSource against a fresh encrypted data file that
 * TestDataFile builds for each test slot. The tests open the file with a wrong key and with a
 * missing path, and check that the bytes on disk are not a plain SQLite file. They round-trip
 * bound parameters and run statements written in the program's own dialect (Top, True, #date#
 * literals, DELETE *). They also check that engine refusals surface as DbError, and they cover
 * cursor navigation, null reads, FindFirst and Requery. RecordingConsumer stands in for a bound
 * control so the tests can see what DataSource::Refresh delivers and when.
 */
#include "DataFile.h"
#include "DataSource.h"
#include "Database.h"
#include "Errors.h"
#include "TestDataFile.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using platform::Database;
using platform::DbError;
using testsupport::TestDataFile;

namespace
{

// Records what a bound control would receive.
class RecordingConsumer : public platform::DataConsumer
{
public:
    // Column names from the latest beginData call; rows holds one entry per addRow, with the cells
    // joined by '|', for example "a|250".
    QStringList fields;
    QStringList rows;
    // Call counts, so a test can tell how many fills reached the consumer; a refused statement
    // must leave begun unchanged.
    int begun = 0;
    int ended = 0;
    void beginData(const QStringList& names) override
    {
        ++begun;
        fields = names;
        // Clearing here makes rows show only the latest fill, not rows gathered across several
        // Refresh calls.
        rows.clear();
    }
    void addRow(const platform::Statement& row) override
    {
        QStringList cells;
        // Reads every column as text in order, so a row with Name "a" and Comming 250 becomes
        // "a|250".
        for (int i = 0; i < row.columnCount(); ++i)
            cells << row.text(i);
        rows << cells.join(QLatin1Char('|'));
    }
    void endData() override { ++ended; }
    // Paging callbacks are ignored; only full fills are recorded.
    void beginMoreData() override {}
    void endMoreData() override {}
};

} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT
private slots:
    void wrongKeyFailsAtOpenWithoutShowingTheKey();
    void missingFileFails();
    void fileIsEncrypted();
    void boundValuesAreStoredAsGiven();
    void statementsUseTheProgramsDialect();
    void refusedStatementRaisesEngineError();
    void parameterCountMustMatch();
    void recordsetNavigation();
    void readingNullAsTextOrNumberRaises();
    void findFirstAndRequery();
    void dataSourceRefillsBoundControls();
    void dataSourceKeepsControlsWhenStatementIsRefused();
};

// The engine code is masked to its low byte because extended result codes keep the primary code
// there. The message must name the failure yet contain neither the wrong key nor the real one.
void TestDatabase::wrongKeyFailsAtOpenWithoutShowingTheKey()
{
    TestDataFile file;
    const QByteArray wrongKey("not-the-key-9876");
    try {
        Database::open(file.path(), wrongKey);
        QFAIL("a wrong key opened the file");
    } catch (const DbError& e) {
        QCOMPARE(e.number() & 0xff, 26); // SQLITE_NOTADB
        QVERIFY(e.description().contains(QStringLiteral("not a database")));
        QVERIFY(!e.description().contains(QString::fromLatin1(wrongKey)));
        QVERIFY(!e.description().contains(QString::fromLatin1(data::defaultKey())));
    }
}

void TestDatabase::missingFileFails()
{
    QTemporaryDir dir;
    // Opening must fail rather than create the file; the check after it proves no empty database
    // is left behind.
    QVERIFY_THROWS_EXCEPTION(DbError,
                             Database::open(dir.filePath(QStringLiteral("none.mdb")), data::defaultKey()));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.mdb"))));
}

void TestDatabase::fileIsEncrypted()
{
    TestDataFile file;
    QFile raw(file.path());
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // A plain SQLite file starts with a readable header string; an encrypted file shows none of
    // it, and its size stays a whole number of 4096-byte pages.
    const QByteArray head = raw.read(16);
    QVERIFY(!head.startsWith("SQLite format 3"));
    QCOMPARE(raw.size() % 4096, 0);
}

void TestDatabase::boundValuesAreStoredAsGiven()
{
    TestDataFile file;
    Database& db = file.db();
    // Arabic text with an apostrophe: bound as a parameter it needs no quoting and must come back
    // unchanged.
    const QString name = QStringLiteral("محل أبو علي's");
    // Each QVariant kind lands as the engine stores it: true reads back as "1", the QDate as
    // "2024-03-07", and the empty QVariant as NULL.
    const int changed = db.execute(
        QStringLiteral("INSERT INTO Main (Name, Cash, TheDate, Comming, Notes) VALUES (?, ?, ?, ?, ?)"),
        {name, true, QDate(2024, 3, 7), 1500.5, QVariant()});
    QCOMPARE(changed, 1);
    platform::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT Name, Cash, TheDate, Comming, Notes FROM Main WHERE Name = ?"), {name});
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Fields(QStringLiteral("Name")).text(), name);
    QCOMPARE(rs.Fields(QStringLiteral("Cash")).text(), QStringLiteral("1"));
    QCOMPARE(rs.Fields(QStringLiteral("TheDate")).text(), QStringLiteral("2024-03-07"));
    QCOMPARE(rs.Fields(QStringLiteral("Comming")).number(), 1500.5);
    QVERIFY(rs.Fields(QStringLiteral("Notes")).isNull());

    QCOMPARE(
        db.execute(QStringLiteral("UPDATE Main SET Notes = ? WHERE Name = ?"), {QStringLiteral("x"), name}),
        1);
    // The injection-shaped text is compared as a literal name, so it matches no row and deletes
    // nothing.
    QCOMPARE(db.execute(QStringLiteral("DELETE FROM Main WHERE Name = ?"), {QStringLiteral("x' OR 'a'='a")}),
             0);
}

void TestDatabase::statementsUseTheProgramsDialect()
{
    TestDataFile file;
    Database& db = file.db();
    // Two rows: only the first has Cash=1 and the 7 March date; the second has BillNum 9 and the
    // later date.
    testsupport::insertRow(db, QStringLiteral("Main"),
                           {{QStringLiteral("TheDate"), QStringLiteral("2024-03-07")},
                            {QStringLiteral("Cash"), 1},
                            {QStringLiteral("BillNum"), 3},
                            {QStringLiteral("BillType"), 1}});
    testsupport::insertRow(db, QStringLiteral("Main"),
                           {{QStringLiteral("TheDate"), QStringLiteral("2024-03-08")},
                            {QStringLiteral("BillNum"), 9},
                            {QStringLiteral("BillType"), 1}});
    // Top 1, BillType=True and Order By Desc must be translated for the engine, so the highest
    // BillNum, 9, comes back alone. Fields then finds it by the lower-case name "billnum".
    platform::Recordset rs = db.openRecordset(QStringLiteral(
        "Select Top 1 BillNum From Main Where BillNum>0 AND BillType=True Order By BillNum Desc"));
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Fields(QStringLiteral("billnum")).number(), 9.0);

    // #03/07/2024# is month/day/year, which matches the stored 2024-03-07 of the first row only.
    rs = db.openRecordset(QStringLiteral("Select ID From Main Where Cash=True And TheDate=#03/07/2024#"));
    QCOMPARE(rs.RecordCount(), 1);
    // DELETE * and the unpadded #3/7/2024# are accepted too; only the 8 March row is later, so
    // exactly one row goes.
    QCOMPARE(db.execute(QStringLiteral("DELETE * FROM Main WHERE TheDate > #3/7/2024#")), 1);
}

void TestDatabase::refusedStatementRaisesEngineError()
{
    TestDataFile file;
    try {
        // The unescaped apostrophe ends the text early, so the engine rejects the statement with
        // its generic error code and a syntax message.
        file.db().execute(QStringLiteral("INSERT INTO Main (Name) VALUES ('it's')"));
        QFAIL("the engine took an invalid statement");
    } catch (const DbError& e) {
        QCOMPARE(e.number(), 1); // SQLITE_ERROR
        QVERIFY(e.description().contains(QStringLiteral("syntax error")));
    }
    // A failure while preparing a SELECT surfaces the same way as one from execute.
    QVERIFY_THROWS_EXCEPTION(DbError, file.db().openRecordset(QStringLiteral("SELECT * FROM NoSuchTable")));
}

void TestDatabase::parameterCountMustMatch()
{
    TestDataFile file;
    // One placeholder given zero or two values is refused, not filled with NULL or trimmed.
    QVERIFY_THROWS_EXCEPTION(DbError, file.db().execute(QStringLiteral("UPDATE Main SET Name = ?"), {}));
    QVERIFY_THROWS_EXCEPTION(DbError, file.db().execute(QStringLiteral("UPDATE Main SET Name = ?"), {1, 2}));
}

void TestDatabase::recordsetNavigation()
{
    TestDataFile file;
    // IDs grow with insertion order, so ORDER BY ID yields a, b, c.
    for (const char* name : {"a", "b", "c"})
        file.insertMain({{QStringLiteral("Name"), QString::fromLatin1(name)}});
    platform::Recordset rs = file.db().openRecordset(QStringLiteral("SELECT Name FROM Main ORDER BY ID"));
    QCOMPARE(rs.RecordCount(), 3);
    QCOMPARE(rs.Fields(0).text(), QStringLiteral("a"));
    rs.MoveNext();
    // Field names match regardless of case.
    QCOMPARE(rs.Fields(QStringLiteral("NAME")).text(), QStringLiteral("b"));
    rs.MoveLast();
    QCOMPARE(rs.Fields(0).text(), QStringLiteral("c"));
    // Moving past the last row sets EOF; reading a field there raises RuntimeError instead of
    // returning the previous row.
    rs.MoveNext();
    QVERIFY(rs.isEOF());
    QVERIFY_THROWS_EXCEPTION(platform::RuntimeError, rs.Fields(0));
    rs.MoveFirst();
    QCOMPARE(rs.Fields(0).text(), QStringLiteral("a"));
    QVERIFY_THROWS_EXCEPTION(platform::RuntimeError, rs.Fields(QStringLiteral("NoSuchField")));

    // WHERE 0 yields no rows, and an empty recordset starts at EOF.
    platform::Recordset empty = file.db().openRecordset(QStringLiteral("SELECT Name FROM Main WHERE 0"));
    QCOMPARE(empty.RecordCount(), 0);
    QVERIFY(empty.isEOF());
}

void TestDatabase::readingNullAsTextOrNumberRaises()
{
    TestDataFile file;
    // A fresh file has no Main rows, so the aggregates give one row whose difference of sums is
    // NULL.
    platform::Recordset rs = file.db().openRecordset(
        QStringLiteral("Select cash, (Sum(Comming)-Sum(Export)) as BalanceBox From Main Where Cash=True"));
    QCOMPARE(rs.RecordCount(), 1);
    QVERIFY(rs.Fields(QStringLiteral("BalanceBox")).isNull());
    // Null must be tested with isNull first; text() and number() raise NullValueError rather than
    // giving an empty string or 0.
    QVERIFY_THROWS_EXCEPTION(platform::NullValueError, rs.Fields(QStringLiteral("BalanceBox")).text());
    QVERIFY_THROWS_EXCEPTION(platform::NullValueError, rs.Fields(QStringLiteral("BalanceBox")).number());
}

void TestDatabase::findFirstAndRequery()
{
    TestDataFile file;
    file.insert(QStringLiteral("Class"),
                {{QStringLiteral("Name"), QStringLiteral("سكر")}, {QStringLiteral("SellPrice"), 12.5}});
    file.insert(QStringLiteral("Class"),
                {{QStringLiteral("Name"), QStringLiteral("أرز")}, {QStringLiteral("SellPrice"), 7}});
    platform::Recordset rs = file.db().openRecordset(QStringLiteral("select * from Class"));
    // FindFirst moves to the first row whose Name equals the value and clears NoMatch; a miss sets
    // NoMatch.
    rs.FindFirst(QStringLiteral("Name"), QStringLiteral("أرز"));
    QVERIFY(!rs.NoMatch());
    // A stored whole number 7 reads back as "7", with no decimal part.
    QCOMPARE(rs.Fields(QStringLiteral("SellPrice")).text(), QStringLiteral("7"));
    rs.FindFirst(QStringLiteral("Name"), QStringLiteral("شاي"));
    QVERIFY(rs.NoMatch());

    file.db().execute(QStringLiteral("UPDATE Class SET SellPrice = ? WHERE Name = ?"),
                      {9.25, QStringLiteral("أرز")});
    // Requery reruns the recordset's query, so after it the found row carries the updated price
    // 9.25.
    rs.Requery();
    rs.FindFirst(QStringLiteral("Name"), QStringLiteral("أرز"));
    QCOMPARE(rs.Fields(QStringLiteral("SellPrice")).text(), QStringLiteral("9.25"));
}

void TestDatabase::dataSourceRefillsBoundControls()
{
    TestDataFile file;
    platform::DataSource source;
    RecordingConsumer consumer;
    source.bind(&consumer);
    source.setRecordSource(QStringLiteral("SELECT Name, Comming FROM Main WHERE Cash = ? ORDER BY ID"),
                           {true});
    // Refresh before setDatabase has no connection to run on and raises RuntimeError.
    QVERIFY_THROWS_EXCEPTION(platform::RuntimeError, source.Refresh());

    source.setDatabase(&file.db());
    // With no matching rows, the consumer still receives the column names through beginData.
    source.Refresh();
    QCOMPARE(consumer.fields, QStringList({QStringLiteral("Name"), QStringLiteral("Comming")}));
    QCOMPARE(source.RecordCount(), 0);

    file.insertMain({{QStringLiteral("Name"), QStringLiteral("دفعة زيد")},
                     {QStringLiteral("Cash"), 1},
                     {QStringLiteral("Comming"), 250.0}});
    // This row has no Cash, so only the first row matches Cash = ? bound to true, and its 250.0
    // reads as "250".
    file.insertMain({{QStringLiteral("Name"), QStringLiteral("آجل")}, {QStringLiteral("Comming"), 5.0}});
    source.Refresh();
    QCOMPARE(source.RecordCount(), 1);
    QCOMPARE(consumer.rows, QStringList(QStringLiteral("دفعة زيد|250")));
    // Each of the two successful refreshes ran beginData and endData once; the failed Refresh
    // before setDatabase reached no consumer.
    QCOMPARE(consumer.begun, 2);
    QCOMPARE(consumer.ended, 2);
    QCOMPARE(source.Recordset().RecordCount(), 1);
}

void TestDatabase::dataSourceKeepsControlsWhenStatementIsRefused()
{
    TestDataFile file;
    file.insertMain({{QStringLiteral("Name"), QStringLiteral("a")}});
    platform::DataSource source;
    source.setDatabase(&file.db());
    RecordingConsumer consumer;
    source.bind(&consumer);
    source.setRecordSource(QStringLiteral("SELECT Name FROM Main"));
    source.Refresh();
    source.setRecordSource(QStringLiteral("SELECT Name FROM Main WHERE Name = 'it's'"));
    // A refused statement must not disturb the consumer: rows from the earlier fill stay and
    // beginData is not called again.
    QVERIFY_THROWS_EXCEPTION(DbError, source.Refresh());
    QCOMPARE(consumer.rows, QStringList(QStringLiteral("a")));
    QCOMPARE(consumer.begun, 1);
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "TestDatabase.moc"
