// The totals the engine keeps of Main (DayTotals, NameTotals, ClassTotals): a fresh file has them,
// every write of any connection keeps them equal to Main's own sums, and a file holding them in
// another form gets them made again.
#include "DataFile.h"
#include "Database.h"
#include "Sqlite.h"
#include "SummaryCheck.h"
#include "TestDataFile.h"

#include <QtTest>

using testsupport::summaryMismatches;
using testsupport::TestDataFile;

namespace
{

// A connection of the engine alone, as another program or the sqlcipher tool makes it: nothing of
// the program's registered, and each statement taken as written.
class PlainWriter
{
public:
    explicit PlainWriter(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        const QByteArray key = data::defaultKey();
        sqlite3_key(m_db, key.constData(), int(key.size()));
        run(QStringLiteral("PRAGMA cipher_page_size = 4096"));
    }
    ~PlainWriter() { sqlite3_close_v2(m_db); }

    // The engine's message, empty when the statements ran.
    QString run(const QString& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
            return {};
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        return text;
    }

private:
    sqlite3* m_db = nullptr;
};

QStringList objects(platform::Database& db, const char* type)
{
    QStringList names;
    platform::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? ORDER BY name"), {QLatin1String(type)});
    for (; !rs.isEOF(); rs.MoveNext())
        names << rs.Fields(0).text();
    return names;
}

// A day of a shop: credit and cash rows of two books, opening rows, names and classes in two cases.
const char* const ShopDay = R"(
INSERT INTO Main (TheDate, Name, Comming, Export, Cash, Sundries, Type, Class, Count, LastCase) VALUES
    ('2024-03-06', 'مدور من الصندوق', 1500, 0, 1, 0, NULL, NULL, 0, 'LastBox'),
    ('2024-03-06', NULL, 0, 0, 0, 0, NULL, 'Tea', 40, 'LastGoods'),
    ('2024-03-07', 'Ali', 0, 10.1, 0, 0, NULL, 'Tea', -2, ''),
    ('2024-03-07', 'ali', 0.1, 0, 1, 0, 'دفعة', '', 0, ''),
    ('2024-03-07', 'علي', 0, 7.35, 0, 1, NULL, 'tea', -1, ''),
    ('2024-03-07', 'كهرباء', 0, 20, 1, 0, 'مصروف', '', 0, ''),
    ('2024-03-08', 'زيد', 0.2, 0, 1, 0, 'صنف', 'شاي', -3, '');
)";

} // namespace

class TestTotals : public QObject
{
    Q_OBJECT
private slots:
    void freshFileHasItsTotals();
    void plainConnectionWritesKeepTheTotals_data();
    void plainConnectionWritesKeepTheTotals();
    void totalsInAnotherFormAreMadeAgain_data();
    void totalsInAnotherFormAreMadeAgain();
};

void TestTotals::freshFileHasItsTotals()
{
    TestDataFile file;
    QVERIFY(data::schemaChanges(file.db()).isEmpty());
    for (const char* table : {"DayTotals", "NameTotals", "ClassTotals"})
        QVERIFY2(objects(file.db(), "table").contains(QLatin1String(table)), table);
    QCOMPARE(objects(file.db(), "trigger").size(), 12); // three on Main and one on its view, each
    file.db().executeScript(QString::fromUtf8(ShopDay));
    QCOMPARE(summaryMismatches(file.db()), QStringList());
    QCOMPARE(file.db().openRecordset(QStringLiteral("SELECT count(*) FROM ClassTotals")).Fields(0).number(),
             3.0);
}

// Statement after statement, each checked: inserts, corrections that move a row to another group or
// out of every group, Nulls where the program never writes them, whole groups deleted, and the lot.
void TestTotals::plainConnectionWritesKeepTheTotals_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("rows of a day") << QStringList{QString::fromUtf8(ShopDay)};
    QTest::newRow("many rows in one statement") << QStringList{
        QString::fromUtf8(ShopDay),
        "INSERT INTO Main (TheDate, Name, Comming, Export, Cash, Sundries, Type, Class, Count) "
        "SELECT date(TheDate, '+1 day'), upper(Name), Export, Comming, Cash, 1 - Sundries, Type, "
        "Class, -Count FROM Main"};
    QTest::newRow("Nulls") << QStringList{
        QString::fromUtf8(ShopDay),
        "INSERT INTO Main (TheDate, Name, Comming, Export, Cash, Type, Class, Count) VALUES "
        "(NULL, 'Ali', NULL, NULL, 1, 'دفعة', 'Tea', NULL), (NULL, 'Ali', 5, NULL, 1, 'دفعة', "
        "NULL, 3)",
        "UPDATE Main SET Export = NULL, Comming = NULL WHERE Name = 'Ali'",
        "UPDATE Main SET Comming = 2.5 WHERE Name = 'Ali' AND TheDate IS NULL",
        "UPDATE Main SET Count = NULL WHERE Class = 'Tea'"};
    QTest::newRow("corrections that move rows")
        << QStringList{QString::fromUtf8(ShopDay),
                       "UPDATE Main SET TheDate = '2024-03-09', Cash = 1 - Cash WHERE ID % 2 = 0",
                       "UPDATE Main SET Name = 'ALI', Sundries = 1, Type = 'دفعة' WHERE Name = 'ali'",
                       "UPDATE Main SET Name = '' WHERE Name = 'زيد'",
                       "UPDATE Main SET Class = NULL WHERE Class = 'tea'",
                       "UPDATE Main SET Export = Export + 0.1, Count = Count - 1",
                       "UPDATE Main SET Notes = 'x'"};
    QTest::newRow("deletions") << QStringList{
        QString::fromUtf8(ShopDay), "DELETE FROM Main WHERE Name = 'Ali'",
        "DELETE FROM Main WHERE TheDate = '2024-03-07'", "DELETE FROM Main"};
    QTest::newRow("a transaction rolled back")
        << QStringList{QString::fromUtf8(ShopDay),
                       "BEGIN; DELETE FROM Main WHERE Cash = 1; UPDATE Main SET Name = 'x'; ROLLBACK;"};
}

void TestTotals::plainConnectionWritesKeepTheTotals()
{
    QFETCH(QStringList, statements);
    TestDataFile file;
    PlainWriter writer(file.path());
    for (const QString& sql : statements) {
        QCOMPARE(writer.run(sql), QString());
        QCOMPARE(summaryMismatches(file.db()), QStringList());
    }
}

// A file whose totals lack a trigger (so they went stale), or that holds a trigger of an earlier form
// writing to them, gets them made afresh from Main, with exactly the schema's triggers.
void TestTotals::totalsInAnotherFormAreMadeAgain_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("rebuilt");
    QTest::newRow("a trigger missing") << "DROP TRIGGER NameTotalsUpdate;"
                                       << "NameTotals";
    QTest::newRow("a trigger of an earlier form") << "CREATE TRIGGER DayTotalsEarlier AFTER INSERT ON Main "
                                                     "BEGIN UPDATE DayTotals SET Rows = Rows + 1; END;"
                                                  << "DayTotals";
    QTest::newRow("a table of an earlier form, without triggers")
        << "DROP TRIGGER ClassTotalsInsert; DROP TRIGGER ClassTotalsDelete; DROP TRIGGER ClassTotalsUpdate; "
           "DROP TABLE ClassTotals; CREATE TABLE ClassTotals (Class TEXT, Rows INTEGER, Count INTEGER);"
        << "ClassTotals";
}

void TestTotals::totalsInAnotherFormAreMadeAgain()
{
    QFETCH(QString, change);
    QFETCH(QString, rebuilt);
    TestDataFile file;
    const QStringList triggers = objects(file.db(), "trigger");
    file.db().executeScript(QString::fromUtf8(ShopDay));
    file.db().executeScript(change);
    file.db().executeScript(QStringLiteral("UPDATE Main SET Name = 'Omar', Count = 1 WHERE ID = 3;"));
    file.db().executeScript(QString::fromUtf8(ShopDay));

    const QList<data::SchemaChange> changes = data::schemaChanges(file.db());
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().name, rebuilt);
    QVERIFY(changes.first().summary);
    data::updateIndexesAndViews(file.db());
    QCOMPARE(objects(file.db(), "trigger"), triggers);
    QCOMPARE(summaryMismatches(file.db()), QStringList());
    QVERIFY(data::schemaChanges(file.db()).isEmpty());
}

QTEST_GUILESS_MAIN(TestTotals)
#include "TestTotals.moc"
