// The totals the engine keeps of Main (DayTotals, NameTotals, ClassTotals): a fresh file has them,
// every write of any connection leaves them equal to Main's own sums at the cent, whatever was
// written before, a difference left by a write the triggers do not see is found and made good, and
// a file holding them in another form gets them made again, leaving other programs' objects alone.
#include "DataFile.h"
#include "Database.h"
#include "Errors.h"
#include "LockWait.h"
#include "Sqlite.h"
#include "TestDataFile.h"
#include "TotalsComparison.h"
#include "TotalsMismatches.h"
#include "TotalsSchema.h"
#include "TotalsTables.h"

#include <QtTest>

using testsupport::TestDataFile;
using testsupport::totalsMismatches;

namespace
{

// A connection of the engine alone, as another program or the sqlcipher tool makes it: nothing of
// the program's registered, and each statement taken as written.
class PlainWriter
{
public:
    // Without PRAGMA recursive_triggers, as a program that does not know the file.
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

// The cash box carried at 500.05 and two payments of a day, in the groups of a day, a party and a class.
const char* const CashDay = R"(
INSERT INTO Main (TheDate, Name, Comming, Export, Cash, Sundries, Type, Class, Count, LastCase) VALUES
    ('2024-03-01', 'مدور من الصندوق', 500.05, 0, 1, 0, NULL, NULL, 0, 'LastBox'),
    ('2024-03-07', 'Ali', 12.34, 0, 1, 0, 'دفعة', NULL, 0, ''),
    ('2024-03-07', 'Ali', 0.07, 0, 1, 0, 'دفعة', NULL, 0, ''),
    ('2024-03-07', 'Ali', 0, 3.21, 0, 0, NULL, 'Tea', 4, '');
)";

// A slip of the finger: a huge payment and a huge sale beside the amounts of CashDay.
QString hugeRows(const QString& amount)
{
    return QStringLiteral(
               "INSERT INTO Main (TheDate, Name, Comming, Export, Cash, Sundries, Type, Class, Count) "
               "VALUES ('2024-03-07', 'Ali', %1, 0, 1, 0, 'دفعة', NULL, 0), ('2024-03-07', 'Ali', "
               "0, %1, 0, 0, NULL, 'Tea', %1)")
        .arg(amount);
}

// What the comparison at start finds, table by table: nothing after any write the triggers see.
QStringList differences(platform::Database& db)
{
    QStringList found;
    for (const QString& table : data::totalsTableNames()) {
        if (const QString how = data::totalsDifference(db, table); !how.isEmpty())
            found << how;
    }
    return found;
}

// A day of 5e13 in a few hundred amounts, each held as parts (below 1e11) or, with `loose`, not.
QString daysOfHugeAmounts(bool loose)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                          "INSERT INTO Main (TheDate, Comming, Cash) SELECT '2024-03-07', %1, 1 FROM n;")
        .arg(QLatin1String(loose ? "1e11" : "99999999999.5"));
}

// Statements and whether they replace rows (which only a connection with recursive_triggers sees).
void addWrites()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("replaces");
    QTest::newRow("rows of a day") << QStringList{QString::fromUtf8(ShopDay)} << false;
    QTest::newRow("many rows in one statement")
        << QStringList{QString::fromUtf8(ShopDay), "INSERT INTO Main (TheDate, Name, Comming, Export, Cash, "
                                                   "Sundries, Type, Class, Count) "
                                                   "SELECT date(TheDate, '+1 day'), upper(Name), Export, "
                                                   "Comming, Cash, 1 - Sundries, Type, "
                                                   "Class, -Count FROM Main"}
        << false;
    QTest::newRow("Nulls and back")
        << QStringList{QString::fromUtf8(ShopDay),
                       "INSERT INTO Main (TheDate, Name, Comming, Export, Cash, Type, Class, Count) VALUES "
                       "(NULL, 'Ali', NULL, NULL, 1, 'دفعة', 'Tea', NULL), (NULL, 'Ali', 5, NULL, 1, 'دفعة', "
                       "NULL, 3)",
                       "UPDATE Main SET Export = NULL, Comming = NULL WHERE Name = 'Ali'",
                       "UPDATE Main SET Comming = 2.5 WHERE Name = 'Ali' AND TheDate IS NULL",
                       "UPDATE Main SET Count = NULL WHERE Class = 'Tea'",
                       "UPDATE Main SET Export = 1.1, Comming = 0.3, Count = 2 WHERE Name = 'Ali'"}
        << false;
    QTest::newRow("corrections that move rows and back")
        << QStringList{QString::fromUtf8(ShopDay),
                       "UPDATE Main SET TheDate = '2024-03-09', Cash = 1 - Cash WHERE ID % 2 = 0",
                       "UPDATE Main SET Name = 'ALI', Sundries = 1, Type = 'دفعة' WHERE Name = 'ali'",
                       "UPDATE Main SET Name = '' WHERE Name = 'زيد'",
                       "UPDATE Main SET Class = NULL WHERE Class = 'tea'",
                       "UPDATE Main SET Export = Export + 0.1, Count = Count - 1",
                       "UPDATE Main SET TheDate = '2024-03-07', Cash = 1 - Cash WHERE TheDate = '2024-03-09'",
                       "UPDATE Main SET Notes = 'x'"}
        << false;
    QTest::newRow("deletions") << QStringList{QString::fromUtf8(ShopDay),
                                              "DELETE FROM Main WHERE Name = 'Ali'",
                                              "DELETE FROM Main WHERE TheDate = '2024-03-07'",
                                              "DELETE FROM Main"}
                               << false;
    QTest::newRow("a transaction rolled back")
        << QStringList{QString::fromUtf8(ShopDay),
                       "BEGIN; DELETE FROM Main WHERE Cash = 1; UPDATE Main SET Name = 'x'; ROLLBACK;"}
        << false;
    for (const char* amount : {"1e14", "1e15", "1e16", "1e17"}) {
        const QString huge = QLatin1String(amount);
        QTest::addRow("%s corrected to 100", amount)
            << QStringList{QString::fromUtf8(CashDay), hugeRows(huge),
                           QStringLiteral("UPDATE Main SET Comming = 100 WHERE Comming = %1").arg(huge),
                           QStringLiteral("UPDATE Main SET Export = 100, Count = 1 WHERE Export = %1")
                               .arg(huge)}
            << false;
        QTest::addRow("%s deleted", amount)
            << QStringList{QString::fromUtf8(CashDay), hugeRows(huge),
                           QStringLiteral("DELETE FROM Main WHERE Comming = %1 OR Export = %1").arg(huge)}
            << false;
    }
    QTest::newRow("a value stored as '1e400', then deleted")
        << QStringList{QString::fromUtf8(CashDay), "UPDATE Main SET Comming = '1e400' WHERE Comming = 0.07",
                       "DELETE FROM Main WHERE Comming > 1e308"}
        << false;
    QTest::newRow("REPLACE INTO over an existing ID")
        << QStringList{QString::fromUtf8(ShopDay),
                       "REPLACE INTO Main (ID, TheDate, Name, Comming, Cash, Type, Class, Count) VALUES "
                       "(3, '2024-03-09', 'Omar', 5, 1, 'دفعة', 'rice', 2)"}
        << true;
    QTest::newRow("INSERT OR REPLACE over an existing ID")
        << QStringList{QString::fromUtf8(ShopDay),
                       "INSERT OR REPLACE INTO Main (ID, TheDate, Name, Export, Class, Count) VALUES "
                       "(5, '2024-03-07', 'علي', 2.5, 'tea', 1)"}
        << true;
    QTest::newRow("UPDATE OR REPLACE onto an existing ID")
        << QStringList{QString::fromUtf8(ShopDay), "UPDATE OR REPLACE Main SET ID = 2 WHERE ID = 4"} << true;
}

} // namespace

class TestTotals : public QObject
{
    Q_OBJECT
private slots:
    void freshFileHasItsTotals();
    void programWritesKeepTheTotalsExact_data() { addWrites(); }
    void programWritesKeepTheTotalsExact();
    void otherProgramsWritesKeepTheTotalsExact_data() { addWrites(); }
    void otherProgramsWritesKeepTheTotalsExact();
    void differencesAreFoundAndMadeGood_data();
    void differencesAreFoundAndMadeGood();
    void totalsInAnotherFormAreMadeAgain_data();
    void totalsInAnotherFormAreMadeAgain();
    void otherProgramsObjectsAreLeftAlone();
    void anEarlierBuildsTotalsAreBroughtToForm();
    void handDamageSparesOtherProgramsObjects_data();
    void handDamageSparesOtherProgramsObjects();
    void sumsHeldAsPartsAreComparedExactly_data();
    void sumsHeldAsPartsAreComparedExactly();
    void firstDifferenceIsFirstInKeyOrder();
    void aWriteBetweenTwoTablesLeavesNoMark();
    void aStampNotedAlreadyIsNotWrittenAgain();
    void amountsBeyondPartsAreSummedFromMain();
    void sumBeyondWholePartsIsRefused();
    void retiredObjectsAreDropped();
    void dataFileIsMadeWholeOrNotAtAll();
};

void TestTotals::freshFileHasItsTotals()
{
    TestDataFile file;
    QVERIFY(data::schemaChanges(file.db()).isEmpty());
    QCOMPARE(data::totalsTableNames(), (QStringList{"DayTotals", "NameTotals", "ClassTotals"}));
    for (const QString& table : data::totalsTableNames())
        QVERIFY2(objects(file.db(), "table").contains(table), qPrintable(table));
    // Each: three on Main, one on its view, three counting its writes in the stamp; and the stamp's
    // own on Main.
    QCOMPARE(objects(file.db(), "trigger").size(), 22);
    file.db().executeScript(QString::fromUtf8(ShopDay));
    QCOMPARE(totalsMismatches(file.db()), QStringList());
    QCOMPARE(file.db().openRecordset(QStringLiteral("SELECT count(*) FROM ClassTotals")).Fields(0).number(),
             3.0);
}

// Through the program's own connection: every statement, REPLACE included, leaves every group equal to
// Main's own sums at the cent, however huge an amount was before it.
void TestTotals::programWritesKeepTheTotalsExact()
{
    QFETCH(QStringList, statements);
    TestDataFile file;
    for (const QString& sql : statements) {
        file.db().executeScript(sql);
        QCOMPARE(totalsMismatches(file.db()), QStringList());
        QCOMPARE(differences(file.db()), QStringList());
    }
}

void TestTotals::otherProgramsWritesKeepTheTotalsExact()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, replaces);
    if (replaces)
        QSKIP("REPLACE without recursive_triggers: found at start-up (differencesAreFoundAndMadeGood)");
    TestDataFile file;
    PlainWriter writer(file.path());
    for (const QString& sql : statements) {
        QCOMPARE(writer.run(sql), QString());
        QCOMPARE(totalsMismatches(file.db()), QStringList());
        QCOMPARE(differences(file.db()), QStringList());
    }
}

// What the triggers cannot see (a total changed by hand, REPLACE on a connection without
// recursive_triggers) is found table by table, and making the table again from Main mends it.
void TestTotals::differencesAreFoundAndMadeGood_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("differing");
    // Seen in the sums the windows read, not only in the parts that every later sum comes from.
    QTest::addColumn<bool>("inTheSums");
    QTest::newRow("a sum") << "UPDATE DayTotals SET Comming = Comming + 0.01 WHERE Cash = 1 AND TheDate = "
                              "'2024-03-07'"
                           << QStringList{"DayTotals"} << true;
    QTest::newRow("a count of rows") << "UPDATE NameTotals SET Rows = Rows + 1 WHERE Name = 'Ali'"
                                     << QStringList{"NameTotals"} << true;
    QTest::newRow("a count made a fraction")
        << "UPDATE ClassTotals SET Rows = Rows + 0.25 WHERE Class = 'شاي'" << QStringList{"ClassTotals"}
        << false;
    QTest::newRow("a count of values")
        << "UPDATE DayTotals SET ExportRows = 0 WHERE Cash = 0" << QStringList{"DayTotals"} << true;
    QTest::newRow("a group added")
        << "INSERT INTO ClassTotals (Class, Rows, Count, CountRows, CountParts) VALUES ('قهوة', 1, 5, 1, 5)"
        << QStringList{"ClassTotals"} << true;
    QTest::newRow("the parts behind a sum") << "UPDATE NameTotals SET CommingParts = CommingParts + 1 WHERE "
                                               "Name = 'زيد'"
                                            << QStringList{"NameTotals"} << false;
    QTest::newRow("a group taken for summed from Main")
        << "UPDATE DayTotals SET Loose = 1 WHERE Cash = 0" << QStringList{"DayTotals"} << false;
    // The windows read names blind to case, the triggers keep each spelling apart: a group whose name
    // changed case would be written beside at the party's next save.
    QTest::newRow("a name's case") << "UPDATE NameTotals SET Name = upper(Name) WHERE Name = 'Ali'"
                                   << QStringList{"NameTotals"} << true;
    QTest::newRow("a class's case") << "UPDATE ClassTotals SET Class = lower(Class) WHERE Class = 'Tea'"
                                    << QStringList{"ClassTotals"} << true;
    QTest::newRow("a group deleted") << "DELETE FROM NameTotals WHERE Name = 'زيد'"
                                     << QStringList{"NameTotals"} << true;
    QTest::newRow("a group held twice")
        << "INSERT INTO ClassTotals SELECT * FROM ClassTotals WHERE Class = 'Tea'"
        << QStringList{"ClassTotals"} << true;
    QTest::newRow("a sum made Null") << "UPDATE ClassTotals SET Count = NULL WHERE Class = 'شاي'"
                                     << QStringList{"ClassTotals"} << true;
    // Within the last digits of a sum that large: only its parts tell.
    QTest::newRow("4 more on a day of 5e13")
        << daysOfHugeAmounts(false) +
               "UPDATE DayTotals SET Comming = Comming + 4 WHERE Cash = 1 AND TheDate = '2024-03-07'"
        << QStringList{"DayTotals"} << false;
    QTest::newRow("REPLACE without recursive_triggers")
        << "REPLACE INTO Main (ID, TheDate, Name, Comming, Cash, Type, Class, Count) VALUES (3, "
           "'2024-03-09', "
           "'Omar', 5, 1, 'دفعة', 'rice', 2)"
        << QStringList{"DayTotals", "NameTotals", "ClassTotals"} << true;
}

void TestTotals::differencesAreFoundAndMadeGood()
{
    QFETCH(QString, change);
    QFETCH(QStringList, differing);
    QFETCH(bool, inTheSums);
    TestDataFile file;
    file.db().executeScript(QString::fromUtf8(ShopDay));
    PlainWriter writer(file.path());
    QCOMPARE(writer.run(change), QString());
    QCOMPARE(!totalsMismatches(file.db()).isEmpty(), inTheSums);

    for (const QString& table : data::totalsTableNames()) {
        const QString difference = data::totalsDifference(file.db(), table);
        QCOMPARE(!difference.isEmpty(), differing.contains(table));
        QVERIFY2(difference.isEmpty() || difference.startsWith(table + u':'), qPrintable(difference));
        if (!difference.isEmpty())
            data::refillTotals(file.db(), {table});
    }
    QCOMPARE(totalsMismatches(file.db()), QStringList());
    for (const QString& table : data::totalsTableNames())
        QCOMPARE(data::totalsDifference(file.db(), table), QString());
}

// A file whose totals lack a trigger (so they went stale), or hold one of the schema's objects in an
// earlier form, gets them made afresh from Main, with exactly the schema's triggers.
void TestTotals::totalsInAnotherFormAreMadeAgain_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("rebuilt");
    QTest::newRow("a trigger missing") << "DROP TRIGGER NameTotalsUpdate;"
                                       << "NameTotals";
    QTest::newRow("a trigger of an earlier form")
        << "DROP TRIGGER DayTotalsInsert; CREATE TRIGGER DayTotalsInsert AFTER INSERT ON Main BEGIN UPDATE "
           "DayTotals SET Rows = Rows + 1; END;"
        << "DayTotals";
    QTest::newRow("a table of an earlier form, without triggers")
        << "DROP TRIGGER ClassTotalsInsert; DROP TRIGGER ClassTotalsDelete; DROP TRIGGER ClassTotalsUpdate; "
           "DROP TABLE ClassTotals; CREATE TABLE ClassTotals (Class TEXT, Rows INTEGER, Count INTEGER);"
        << "ClassTotals";
    QTest::newRow("an index of its own dropped") << "DROP INDEX NameTotalsByName;"
                                                 << "NameTotals";
}

void TestTotals::totalsInAnotherFormAreMadeAgain()
{
    QFETCH(QString, change);
    QFETCH(QString, rebuilt);
    TestDataFile file;
    const QStringList triggers = objects(file.db(), "trigger");
    const QStringList indexes = testsupport::indexDefinitions(file.db());
    file.db().executeScript(QString::fromUtf8(ShopDay));
    file.db().executeScript(change);
    file.db().executeScript(QStringLiteral("UPDATE Main SET Name = 'Omar', Count = 1 WHERE ID = 3;"));
    file.db().executeScript(QString::fromUtf8(ShopDay));

    const QList<data::SchemaChange> changes = data::schemaChanges(file.db());
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().name, rebuilt);
    QVERIFY(changes.first().totals);
    data::updateSchema(file.db());
    QCOMPARE(objects(file.db(), "trigger"), triggers);
    QCOMPARE(testsupport::indexDefinitions(file.db()), indexes);
    QCOMPARE(totalsMismatches(file.db()), QStringList());
    QVERIFY(data::schemaChanges(file.db()).isEmpty());
}

// Another program's trigger on Main that mentions the totals, its own table and an index named like
// the schema's objects are none of the program's business: the file opens with nothing to change,
// their writes go on, and the totals stay right beside them.
void TestTotals::otherProgramsObjectsAreLeftAlone()
{
    TestDataFile file;
    const char* const theirs = R"(
CREATE TABLE Audit (What TEXT);
CREATE TRIGGER AuditMain AFTER INSERT ON Main BEGIN INSERT INTO Audit SELECT 'DayTotals and NameTotals'; END;
CREATE TRIGGER AuditClass AFTER DELETE ON Main BEGIN INSERT INTO Audit SELECT 'ClassTotals'; END;
CREATE TRIGGER DayTotalsAudit AFTER UPDATE ON Main BEGIN INSERT INTO Audit SELECT 'DayTotals'; END;
CREATE INDEX NameTotalsAudit ON NameTotals (Rows);
)";
    file.db().executeScript(QString::fromUtf8(theirs));
    const QStringList triggers = objects(file.db(), "trigger");
    QVERIFY(data::schemaChanges(file.db()).isEmpty());

    file.db().executeScript(QString::fromUtf8(ShopDay));
    file.db().executeScript(
        QStringLiteral("UPDATE Main SET Comming = 1 WHERE ID = 2; DELETE FROM Main WHERE ID = 3;"));
    QCOMPARE(totalsMismatches(file.db()), QStringList());
    QCOMPARE(file.db().openRecordset(QStringLiteral("SELECT count(*) FROM Audit")).Fields(0).number(), 9.0);

    // Made again for a trigger of its own gone missing, a table of totals leaves them in place.
    file.db().executeScript(QStringLiteral("DROP TRIGGER ClassTotalsDelete;"));
    data::updateSchema(file.db());
    QCOMPARE(objects(file.db(), "trigger").size(), triggers.size());
    QVERIFY(objects(file.db(), "index").contains(QStringLiteral("NameTotalsAudit")));
    QCOMPARE(totalsMismatches(file.db()), QStringList());
}

// A file of the build before: no stamp, and ClassTotals kept by computing each group again, with
// another program's index on it. Brought to form in place, it keeps that index and its rows agree.
void TestTotals::anEarlierBuildsTotalsAreBroughtToForm()
{
    TestDataFile file;
    QStringList drops;
    for (const QString& name : objects(file.db(), "trigger")) {
        if (name.startsWith(QLatin1String("ClassTotals")) || name.endsWith(QLatin1String("ed")))
            drops << QStringLiteral("DROP TRIGGER %1;").arg(name);
    }
    file.db().executeScript(drops.join(u' ') + QStringLiteral(R"(
DROP VIEW ClassTotalsChange; DROP TABLE ClassTotals; DROP TABLE TotalsStamp;
CREATE TABLE ClassTotals (Class TEXT, Rows INTEGER NOT NULL, Count INTEGER, CountRows INTEGER NOT NULL);
CREATE INDEX ClassTotalsKey ON ClassTotals (Class);
CREATE INDEX ClassTotalsByClass ON ClassTotals (Class COLLATE NOCASE);
CREATE INDEX TheirClassIndex ON ClassTotals (Rows);
CREATE VIEW ClassTotalsChange AS SELECT Class FROM ClassTotals WHERE 0;
CREATE TRIGGER ClassTotalsApply INSTEAD OF INSERT ON ClassTotalsChange WHEN new.Class <> '' BEGIN
    DELETE FROM ClassTotals WHERE Class IS new.Class;
    INSERT INTO ClassTotals (Class, Rows, Count, CountRows)
    SELECT new.Class, Rows, Count, CountRows
    FROM (SELECT count(*) AS Rows, Sum(Count) AS Count, count(Count) AS CountRows
          FROM Main WHERE Class = new.Class COLLATE NOCASE AND Class IS new.Class)
    WHERE Rows > 0;
END;
CREATE TRIGGER ClassTotalsInsert AFTER INSERT ON Main BEGIN
    INSERT INTO ClassTotalsChange VALUES (new.Class);
END;
CREATE TRIGGER ClassTotalsDelete AFTER DELETE ON Main BEGIN
    INSERT INTO ClassTotalsChange VALUES (old.Class);
END;
CREATE TRIGGER ClassTotalsUpdate AFTER UPDATE OF Class, Count ON Main BEGIN
    INSERT INTO ClassTotalsChange VALUES (new.Class);
    INSERT INTO ClassTotalsChange SELECT old.Class WHERE old.Class IS NOT new.Class;
END;
)"));
    file.db().executeScript(QString::fromUtf8(ShopDay));
    QCOMPARE(totalsMismatches(file.db()), QStringList());

    QStringList changed;
    for (const data::SchemaChange& change : data::schemaChanges(file.db()))
        changed << change.name;
    QCOMPARE(changed, (QStringList{"TotalsStamp", "DayTotals", "NameTotals", "ClassTotals"}));
    data::updateSchema(file.db());
    QVERIFY(data::schemaChanges(file.db()).isEmpty());
    QVERIFY(objects(file.db(), "index").contains(QStringLiteral("TheirClassIndex")));
    QCOMPARE(file.db().columnNames(QStringLiteral("ClassTotals")).mid(4),
             (QStringList{"CountParts", "Loose"}));
    QCOMPARE(totalsMismatches(file.db()), QStringList());
    for (const QString& table : data::totalsTableNames())
        QCOMPARE(data::totalsDifference(file.db(), table), QString());
    file.db().executeScript(QStringLiteral("UPDATE Main SET Count = Count - 5 WHERE Class = 'Tea';"));
    QCOMPARE(totalsMismatches(file.db()), QStringList());
}

// Made again where it was damaged, never by dropping a table: what another program put on the
// totals stays. An object of another program holding a name the totals need stops the change
// before anything is dropped or written, naming that object.
void TestTotals::handDamageSparesOtherProgramsObjects_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("theirs");   // an object of another program that must stay
    QTest::addColumn<QString>("obstacle"); // the name that stands in the way; empty: none
    QTest::newRow("an index dropped beside another program's index")
        << "CREATE INDEX MyDayIndex ON DayTotals (Rows); DROP INDEX DayTotalsKey;"
        << "MyDayIndex" << QString();
    QTest::newRow("a trigger dropped beside another program's trigger on the totals")
        << "CREATE TABLE Audit (What TEXT); CREATE TRIGGER MyClassAudit AFTER UPDATE ON ClassTotals BEGIN "
           "INSERT INTO Audit VALUES ('x'); END; DROP TRIGGER ClassTotalsApply;"
        << "MyClassAudit" << QString();
    QTest::newRow("a view of an earlier form beside another program's index")
        << "CREATE INDEX MyNameIndex ON NameTotals (Rows); DROP VIEW NameTotalsChange; CREATE VIEW "
           "NameTotalsChange AS SELECT Name, Sundries, Cash, Type FROM NameTotals WHERE 0;"
        << "MyNameIndex" << QString();
    QTest::newRow("a table of another program named like a view")
        << "DROP VIEW DayTotalsChange; CREATE TABLE DayTotalsChange (What TEXT);"
        << "DayTotalsChange"
        << "DayTotalsChange";
    QTest::newRow("an index of another program's table named like ours")
        << "DROP INDEX ClassTotalsKey; CREATE TABLE Other (Class TEXT); CREATE INDEX ClassTotalsKey ON Other "
           "(Class);"
        << "Other"
        << "ClassTotalsKey";
    QTest::newRow("a view of another program named like the stamp")
        << "DROP TABLE TotalsStamp; CREATE VIEW TotalsStamp AS SELECT 1 AS Writes;"
        << "TotalsStamp"
        << "TotalsStamp";
    QTest::newRow("a view of another program named like a view of the windows")
        << "DROP VIEW Goods; CREATE TABLE Goods (Class TEXT);"
        << "Goods"
        << "Goods";
}

void TestTotals::handDamageSparesOtherProgramsObjects()
{
    QFETCH(QString, damage);
    QFETCH(QString, theirs);
    QFETCH(QString, obstacle);
    TestDataFile file;
    file.db().executeScript(QString::fromUtf8(ShopDay));
    file.db().executeScript(damage);
    const QString everything = QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name");
    const auto dump = [&] {
        QStringList all;
        for (platform::Recordset rs = file.db().openRecordset(everything); !rs.isEOF(); rs.MoveNext())
            all << rs.Fields(0).text() + u' ' + rs.Fields(1).text();
        return all;
    };
    if (!obstacle.isEmpty()) {
        const QStringList before = dump();
        try {
            data::updateSchema(file.db());
            QFAIL("the change went ahead");
        } catch (const data::SchemaObstacle& error) {
            QCOMPARE(error.name(), obstacle);
            QVERIFY(error.arabicText().contains(obstacle));
        }
        QCOMPARE(dump(), before);
        return;
    }
    data::updateSchema(file.db());
    QVERIFY(data::schemaChanges(file.db()).isEmpty());
    QVERIFY2(dump().join(u'\n').contains(u' ' + theirs), qPrintable(theirs));
    file.db().executeScript(QStringLiteral("UPDATE Main SET Comming = 2.25, Class = 'Tea' WHERE ID = 4;"));
    QCOMPARE(totalsMismatches(file.db()), QStringList());
}

// A sum held as parts is exactly its parts as the triggers write it, however large: any change differs.
// A group holding a value that parts cannot hold is summed by Sum() over Main, in an order of its own,
// so it is compared at the cent, at any size.
void TestTotals::sumsHeldAsPartsAreComparedExactly_data()
{
    QTest::addColumn<QString>("amounts");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("found");
    const QString sameDay = QStringLiteral(" WHERE Cash = 1 AND TheDate = '2024-03-07'");
    const QString fifthDecimal = QStringLiteral(
        "INSERT INTO Main (TheDate, Name, Comming, Cash, Type) VALUES ('2024-03-07', 'Ali', 0.00001, 1, "
        "'دفعة');");
    QTest::newRow("a third of a cent, held as parts")
        << QString() << "UPDATE DayTotals SET Comming = Comming + 0.003" + sameDay << true;
    QTest::newRow("a third of a cent, a fifth decimal")
        << fifthDecimal << "UPDATE DayTotals SET Comming = Comming + 0.003" + sameDay << false;
    QTest::newRow("a cent, a fifth decimal")
        << fifthDecimal << "UPDATE DayTotals SET Comming = Comming + 0.01" + sameDay << true;
    QTest::newRow("a cent of a name, a fifth decimal")
        << fifthDecimal << "UPDATE NameTotals SET Comming = Comming + 0.01 WHERE Name = 'Ali' AND Cash = 1"
        << true;
    QTest::newRow("a cent on a day of 5e13 not held as parts")
        << daysOfHugeAmounts(true) << "UPDATE DayTotals SET Comming = Comming + 0.01" + sameDay << true;
    QTest::newRow("a day of 5e13 not held as parts, unchanged")
        << daysOfHugeAmounts(true) << QString() << false;
}

void TestTotals::sumsHeldAsPartsAreComparedExactly()
{
    QFETCH(QString, amounts);
    QFETCH(QString, change);
    QFETCH(bool, found);
    TestDataFile file;
    file.db().executeScript(QString::fromUtf8(CashDay) + amounts);
    QCOMPARE(differences(file.db()), QStringList());
    PlainWriter writer(file.path());
    QCOMPARE(writer.run(change), QString());
    const QStringList differing = differences(file.db());
    QCOMPARE(!differing.isEmpty(), found);
    QVERIFY2(differing.isEmpty() || differing.first().contains(QStringLiteral(": Comming is ")),
             qPrintable(differing.join(u'\n')));
}

void TestTotals::firstDifferenceIsFirstInKeyOrder()
{
    TestDataFile file;
    file.db().executeScript(QString::fromUtf8(ShopDay));
    PlainWriter writer(file.path());
    QCOMPARE(writer.run(QStringLiteral("UPDATE DayTotals SET Rows = Rows + 1 WHERE TheDate > '2024-03-06'; "
                                       "UPDATE NameTotals SET Name = 'ALI' WHERE Name = 'Ali';")),
             QString());
    for (int run = 0; run < 3; ++run) {
        QCOMPARE(
            data::totalsDifference(file.db(), QStringLiteral("DayTotals")),
            QStringLiteral("DayTotals: 3 of 5 groups differ from Main; the first, TheDate = '2024-03-07', "
                           "Cash = 0: Rows is 3, Main gives 2"));
    }
    // Kept apart from 'Ali', 'ALI' holds rows that Main has under no such spelling.
    QCOMPARE(
        data::totalsDifference(file.db(), QStringLiteral("NameTotals")),
        QStringLiteral("NameTotals: 2 of 6 groups differ from Main; the first, Name = 'ALI', Sundries = 0, "
                       "Cash = 0, Type = Null: no such rows in Main"));
}

// Each table is compared in a read of its own, so that another program's write never waits for the
// whole comparison; one that comes between two tables leaves the comparison at no mark, which then
// notes nothing checked.
void TestTotals::aWriteBetweenTwoTablesLeavesNoMark()
{
    TestDataFile file;
    file.db().executeScript(QString::fromUtf8(ShopDay));
    const data::TotalsComparison quiet = data::compareTotals(file.db());
    QCOMPARE(quiet.mark, data::readStamp(file.db()).now);
    QVERIFY(data::stampChecked(file.db(), quiet.mark));

    PlainWriter writer(file.path());
    int tables = 0;
    const data::TotalsComparison written = data::compareTotals(file.db(), [&] {
        if (++tables == 2)
            writer.run(QStringLiteral("INSERT INTO Main (TheDate, Name, Comming, Cash) VALUES ('2024-03-09', "
                                      "'Omar', 1, 1);"));
        return false;
    });
    QCOMPARE(tables, 3);
    QVERIFY(written.differences.isEmpty());
    QCOMPARE(written.mark.writes, -1);
    QVERIFY(!data::stampChecked(file.db(), written.mark));
    QVERIFY(!data::readStamp(file.db()).checked);
}

// A stamp noted already at the mark is not written again: another program about to write (holding the
// write lock) costs the program's clean end no wait.
void TestTotals::aStampNotedAlreadyIsNotWrittenAgain()
{
    TestDataFile file;
    file.db().executeScript(QString::fromUtf8(ShopDay));
    const data::TotalsMark mark = data::readStamp(file.db()).now;
    QVERIFY(data::stampChecked(file.db(), mark));
    std::unique_ptr<platform::Database> other = platform::Database::open(file.path(), data::defaultKey());
    other->executeScript(QStringLiteral("BEGIN IMMEDIATE;"));
    const platform::LockWait::ActionScope action(true);
    bool noted = false;
    try {
        noted = data::stampChecked(file.db(), mark);
    } catch (const platform::DbError& e) {
        qWarning("%s", qPrintable(e.description()));
    }
    other->executeScript(QStringLiteral("ROLLBACK;"));
    QVERIFY(noted);
    QCOMPARE(platform::LockWait::waited().locksMet, 0);
}

// A value that cannot be held as parts (too large, more than four decimals, not a number) makes its
// group be summed from Main at each write, until it goes; the other groups keep adding and taking away.
void TestTotals::amountsBeyondPartsAreSummedFromMain()
{
    TestDataFile file;
    file.db().executeScript(QString::fromUtf8(CashDay));
    const auto loose = [&](const char* table) {
        return file.db()
            .openRecordset(QStringLiteral("SELECT Sum(Loose) FROM %1").arg(QLatin1String(table)))
            .Fields(0)
            .number();
    };
    QCOMPARE(loose("DayTotals"), 0.0);
    file.db().executeScript(
        QStringLiteral("INSERT INTO Main (TheDate, Name, Comming, Cash, Type) VALUES ('2024-03-07', 'Ali', "
                       "0.00001, 1, 'دفعة'), "
                       "('2024-03-07', 'Ali', 2e11, 1, 'دفعة'), ('2024-03-08', 'Omar', 'ten', 1, 'دفعة');"
                       "INSERT INTO Main (TheDate, Class, Count) VALUES ('2024-03-08', 'Tea', 2.5);"));
    QCOMPARE(loose("DayTotals"), 3.0);
    QCOMPARE(loose("NameTotals"), 3.0);
    QCOMPARE(loose("ClassTotals"), 1.0);
    QCOMPARE(totalsMismatches(file.db()), QStringList());
    file.db().executeScript(QStringLiteral("INSERT INTO Main (TheDate, Name, Comming, Cash, Type) VALUES "
                                           "('2024-03-07', 'Ali', 0.05, 1, 'دفعة');"));
    QCOMPARE(totalsMismatches(file.db()), QStringList());
    file.db().executeScript(
        QStringLiteral("DELETE FROM Main WHERE Comming IN (0.00001, 2e11, 'ten') OR Count = 2.5;"));
    for (const char* table : {"DayTotals", "NameTotals", "ClassTotals"})
        QCOMPARE(loose(table), 0.0);
    QCOMPARE(totalsMismatches(file.db()), QStringList());
    QCOMPARE(
        file.db()
            .openRecordset(QStringLiteral("SELECT Comming, CommingParts FROM DayTotals WHERE Cash = 1 AND "
                                          "TheDate = '2024-03-07'"))
            .Fields(1)
            .number(),
        124600.0);
}

// A group whose parts would pass what the engine holds in a whole number: the write is refused,
// whoever makes it, rather than kept inexact; nothing of it is written.
void TestTotals::sumBeyondWholePartsIsRefused()
{
    TestDataFile file;
    file.db().executeScript(QString::fromUtf8(CashDay));
    const QString many = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9300) INSERT INTO Main "
        "(TheDate, Name, Comming, Cash, Type) SELECT '2024-03-07', 'Ali', 99999999999.9999, 1, 'دفعة' FROM "
        "n");
    try {
        file.db().execute(many);
        QFAIL("the write went ahead");
    } catch (const platform::DbError& error) {
        QCOMPARE(error.number(), SQLITE_CONSTRAINT_CHECK);
        QVERIFY2(error.description().contains(QStringLiteral("TotalsHeldExactly")),
                 qPrintable(error.description()));
    }
    QCOMPARE(file.db().openRecordset(QStringLiteral("SELECT count(*) FROM Main")).Fields(0).number(), 4.0);
    PlainWriter writer(file.path());
    QVERIFY(writer.run(many).contains(QStringLiteral("TotalsHeldExactly")));
    QCOMPARE(totalsMismatches(file.db()), QStringList());
}

void TestTotals::retiredObjectsAreDropped()
{
    TestDataFile file;
    file.db().executeScript(QStringLiteral("CREATE INDEX MainCashBox ON Main (Cash, TheDate);"));
    const QList<data::SchemaChange> changes = data::schemaChanges(file.db());
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().name, QStringLiteral("MainCashBox"));
    data::updateSchema(file.db());
    QVERIFY(!objects(file.db(), "index").contains(QStringLiteral("MainCashBox")));
    QVERIFY(data::schemaChanges(file.db()).isEmpty());
}

// The initial file appears whole or not at all: a file that cannot be made leaves nothing behind, not
// even its unfinished copy, and an unfinished copy left by a stopped run is no obstacle.
void TestTotals::dataFileIsMadeWholeOrNotAtAll()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Surbelan.mdb"));
    QFile leftOver(path + QStringLiteral(".making"));
    QVERIFY(leftOver.open(QIODevice::WriteOnly));
    leftOver.write("half a file");
    leftOver.close();
    data::createDataFile(path, data::defaultKey());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Surbelan.mdb")});
    auto db = platform::Database::open(path, data::defaultKey());
    QVERIFY(data::schemaChanges(*db).isEmpty());

    const QString nowhere = folder.filePath(QStringLiteral("missing/Surbelan.mdb"));
    QVERIFY_THROWS_EXCEPTION(platform::DbError, data::createDataFile(nowhere, data::defaultKey()));
    QVERIFY(!QFileInfo::exists(nowhere));
}

QTEST_GUILESS_MAIN(TestTotals)
#include "TestTotals.moc"
