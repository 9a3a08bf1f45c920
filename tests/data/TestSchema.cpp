/*
 * Checks the rules of the data file that the windows' statements rely on: views, defaults, limits,
 * collations, rounding, and how `data::updateSchema` makes indexes and views and refuses names
 * held by another program's objects. Each test opens a fresh `TestDataFile`, fills `Main` or
 * another table with maps built by `row`, then reads back through `openRecordset`. The statements
 * are passed in the windows' own form (`#mm/dd/yyyy#` dates, `True`/`False`, `Top 1`) and compared
 * against fixed numbers. The helpers in the anonymous namespace read the query plan, an object's
 * stored definition and the schema version, so a test can tell whether a schema step changed
 * anything.
 */
#include "DataFile.h"
#include "Database.h"
#include "Errors.h"
#include "TestDataFile.h"
#include "TotalsComparison.h"
#include "TotalsSchema.h"

#include <QtTest>
#include <string_view>

using testsupport::indexNames;
using testsupport::TestDataFile;

namespace
{

// Builds a row from column-value pairs. `QVariantMap::insert` replaces an existing key, so a
// repeated column keeps its last value.
QVariantMap row(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    QVariantMap map;
    // Keys go through `fromLatin1`, so column names must be plain ASCII. Arabic text belongs only
    // in the values.
    for (const auto& [key, value] : values)
        map.insert(QString::fromLatin1(key), value);
    return map;
}

int count(platform::Database& db, const QString& sql)
{
    // Gives the number of rows the statement returns, for tests that care about the count alone.
    return db.openRecordset(sql).RecordCount();
}

// The engine's plan, its steps joined by " / ".
QString plan(platform::Database& db, const QString& sql, const platform::Params& params)
{
    // Collects the steps in the order the engine returns them, so the order of the steps is part
    // of each expected plan.
    QStringList steps;
    // In the rows of `EXPLAIN QUERY PLAN`, column 3 holds the detail text, such as "SCAN TABLE
    // Main". The params are bound to the statement's own placeholders.
    platform::Recordset rs = db.openRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
    for (; !rs.isEOF(); rs.MoveNext())
        steps << rs.Fields(3).text();
    // Joins the steps into one string. For example, a scan plus a sort becomes "SCAN TABLE
    // NameTotals USING COVERING INDEX NameTotalsByName / USE TEMP B-TREE FOR ORDER BY".
    return steps.join(QStringLiteral(" / "));
}

// The statement that made an index or a view of the file.
QString definitionOf(platform::Database& db, const char* name)
{
    // Matches on the name alone, so a table or trigger of that name would be found too. The text
    // comes back as stored, so any change in form shows up as a difference.
    return db
        .openRecordset(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {QLatin1String(name)})
        .Fields(0)
        .text();
}

// Goes up with every change of the file's layout.
QString schemaVersion(platform::Database& db)
{
    // SQLite raises this number with each change to the schema. Equal values before and after a
    // call therefore prove that the call dropped and made nothing.
    return db.openRecordset(QStringLiteral("PRAGMA schema_version")).Fields(0).text();
}

} // namespace

// The rules of the data file that the windows' statements rely on.
class TestSchema : public QObject
{
    Q_OBJECT
private slots:
    void rowsThatLeaveLastCaseUnsetAreListed();
    void cashBoxSumCountsTheOpeningRowAlone();
    void emptyClassIsNotAClass();
    void goodsHasOneRowPerClassWithItsStock();
    void partyBalancesCoverBothBooks();
    void pageHeaderHoldsOneRowOfEmptyTexts();
    void classNameIsLimitedTo50Characters();
    void namesSortAlphabetically();
    void namesAndClassesGroupBlindToLatinCase();
    void settledPartiesOweNothingToTheCent();
    void missingIndexesAreMadeOnce();
    void olderIndexesAreMadeAgain();
    void olderViewsAreMadeAgain();
    // QtTest runs the test once for each row that its `_data` slot adds, fetching the columns by
    // name.
    void anotherProgramsObjectIsRefusedSayingWhatTheNameServes_data();
    void anotherProgramsObjectIsRefusedSayingWhatTheNameServes();
    void statementsUseTheirIndexes_data();
    void statementsUseTheirIndexes();
};

// An unset `LastCase` must still pass `LastCase <> 'LastGoods'`. A NULL would make that comparison
// NULL and drop the row, so the row's return with empty text and zero `Sundries`/`BillType` shows
// the values an insert leaves in unset columns.
void TestSchema::rowsThatLeaveLastCaseUnsetAreListed()
{
    TestDataFile file;
    file.insertMain(row({{"TheDate", "2024-03-07"}, {"Name", "زيد"}, {"Export", 90.0}, {"Cash", false}}));
    // This goods row is left out both by its `LastCase` and by its date-less, cash-less fields.
    // Only the first row may come back.
    file.insertMain(
        row({{"TheDate", "2024-03-07"}, {"Class", "سكر"}, {"Count", 5}, {"LastCase", "LastGoods"}}));
    platform::Recordset rs =
        file.db().openRecordset(QStringLiteral("Select Name, Sundries, BillType, LastCase From Main Where "
                                               "TheDate =#03/07/2024# And Cash=False And LastCase <> "
                                               "'LastGoods' Order By ID "));
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Fields(QStringLiteral("Name")).text(), QStringLiteral("زيد"));
    QCOMPARE(rs.Fields(QStringLiteral("Sundries")).number(), 0.0);
    QCOMPARE(rs.Fields(QStringLiteral("BillType")).number(), 0.0);
    QCOMPARE(rs.Fields(QStringLiteral("LastCase")).text(), QString());
}

// `Export` is never set on this row. If it read as NULL, `Sum(Export)` and the whole difference
// would be NULL instead of 1250.75.
void TestSchema::cashBoxSumCountsTheOpeningRowAlone()
{
    TestDataFile file;
    // The opening cash-box row sets Comming only.
    file.insertMain(row({{"Comming", 1250.75},
                         {"Name", "مدور من الصندوق"},
                         {"Cash", true},
                         {"LastCase", "LastBox"},
                         {"TheDate", "2024-01-01"},
                         {"Notes", "مدور من الصندوق"}}));
    // The opening date 2024-01-01 falls on or before 01/02/2024, so the single cash row is summed.
    platform::Recordset rs = file.db().openRecordset(
        QStringLiteral("Select cash, (Sum(Comming)-Sum(Export)) as BalanceBox From Main Where Cash=True And "
                       "TheDate<=#01/02/2024# Group By Cash"));
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Fields(QStringLiteral("BalanceBox")).number(), 1250.75);
}

void TestSchema::emptyClassIsNotAClass()
{
    TestDataFile file;
    file.insertMain(
        row({{"Name", "زيد"}, {"Cash", true}, {"Type", "دفعة"}, {"Class", ""}, {"Comming", 10.0}}));
    file.insertMain(row({{"Name", "عمرو"}, {"Class", "سكر"}, {"Count", 2}}));
    // Only the first row sets `Cash`, so one row matches.
    QCOMPARE(count(file.db(), QStringLiteral("Select * From Main Where Cash=True")), 1);
    // The empty class is filtered out by `<> ''`, which leaves one class.
    QCOMPARE(count(file.db(), QStringLiteral("Select Class From Main Where Class <> '' Group By Class")), 1);
}

void TestSchema::goodsHasOneRowPerClassWithItsStock()
{
    TestDataFile file;
    // The sugar class sums to 10 + (-3) = 7 and the rice class to 4. The empty class and the
    // nameless-class row give no `Goods` row, so two rows remain.
    file.insertMain(row({{"Class", "سكر"}, {"Count", 10}, {"LastCase", "LastGoods"}}));
    file.insertMain(row({{"Class", "سكر"}, {"Count", -3}}));
    file.insertMain(row({{"Class", "أرز"}, {"Count", 4}}));
    file.insertMain(row({{"Class", ""}, {"Count", 0}}));
    file.insertMain(row({{"Name", "x"}}));

    platform::Recordset rs = file.db().openRecordset(QStringLiteral("Select * from Goods Order By Class"));
    // Five columns, with `Counts` at index 2 and `Class` at index 3. The windows read them by
    // position, so the layout is fixed.
    QCOMPARE(rs.fieldCount(), 5);
    QCOMPARE(rs.fieldName(2), QStringLiteral("Counts"));
    QCOMPARE(rs.fieldName(3), QStringLiteral("Class"));
    QCOMPARE(rs.RecordCount(), 2);
    // Ordered by `Class`, the class starting with U+0623 comes before the one starting with
    // U+0633.
    QCOMPARE(rs.Fields(3).text(), QStringLiteral("أرز"));
    QCOMPARE(rs.Fields(2).number(), 4.0);
    rs.MoveNext();
    QCOMPARE(rs.Fields(3).text(), QStringLiteral("سكر"));
    QCOMPARE(rs.Fields(2).number(), 7.0);

    // The same stock read by a bound class name, as a window looks up one class.
    rs = file.db().openRecordset(QStringLiteral("select Counts From Goods where Class = ?"),
                                 {QStringLiteral("سكر")});
    QCOMPARE(rs.Fields(QStringLiteral("Counts")).number(), 7.0);
}

void TestSchema::partyBalancesCoverBothBooks()
{
    // Debtors are the 70 of customer dealings plus the separate 5 of sundries: 75 over two rows.
    // The cash goods row, the expense and the settled party add nothing.
    TestDataFile file;
    // Customer debts: زيد owes 70, عمرو is owed 40.
    file.insertMain(row({{"Name", "زيد"}, {"Export", 100.0}}));
    file.insertMain(row({{"Name", "زيد"}, {"Comming", 30.0}, {"Cash", true}, {"Type", "دفعة"}}));
    file.insertMain(row({{"Name", "عمرو"}, {"Comming", 40.0}}));
    // Sundries: the same name owes 5 there, which stays a row of its own.
    file.insertMain(row({{"Name", "زيد"}, {"Export", 5.0}, {"Sundries", true}}));
    // Cash goods rows and expenses never count, even with a name.
    file.insertMain(row({{"Name", "زيد"}, {"Export", 999.0}, {"Cash", true}, {"Type", "صنف"}}));
    file.insertMain(row({{"Name", "كهرباء"}, {"Export", 20.0}, {"Cash", true}, {"Type", "مصروف"}}));
    // A settled party owes nothing either way.
    file.insertMain(row({{"Name", "بكر"}, {"Export", 10.0}}));
    file.insertMain(row({{"Name", "بكر"}, {"Comming", 10.0}}));

    platform::Recordset rs = file.db().openRecordset(QStringLiteral(
        "Select GroupF ,Sum(Total) as DebtorTotal, Count(*) as Parties From Qdebtor Group By GroupF"));
    // Every debtor shares one `GroupF`, so grouping by it yields a single row.
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Fields(QStringLiteral("DebtorTotal")).number(), 75.0);
    QCOMPARE(rs.Fields(QStringLiteral("Parties")).number(), 2.0);

    rs = file.db().openRecordset(
        QStringLiteral("Select GroupF, Sum(Total) as CriditorTotal From QCriditor Group By GroupF"));
    // The only creditor is the party who paid 40 without buying.
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Fields(QStringLiteral("CriditorTotal")).number(), 40.0);
}

void TestSchema::pageHeaderHoldsOneRowOfEmptyTexts()
{
    TestDataFile file;
    // A fresh file already holds exactly one header row, so the report header can be read before
    // anything is saved.
    platform::Recordset rs = file.db().openRecordset(QStringLiteral("SELECT * FROM PageHeader"));
    QCOMPARE(rs.RecordCount(), 1);
    for (const char* field : {"Right1", "Left1", "Right2", "Left2"})
        QCOMPARE(rs.Fields(QString::fromLatin1(field)).text(), QString());
}

void TestSchema::classNameIsLimitedTo50Characters()
{
    TestDataFile file;
    // U+0633 is one UTF-16 unit, so 50 of them make a 50-character name, which is accepted.
    file.insert(QStringLiteral("Class"), row({{"Name", QString(50, QChar(0x0633))}, {"SellPrice", 1.0}}));
    // One character more must make the insert throw `DbError`.
    QVERIFY_THROWS_EXCEPTION(
        platform::DbError, file.insert(QStringLiteral("Class"), row({{"Name", QString(51, QChar(0x0633))}})));
}

void TestSchema::namesSortAlphabetically()
{
    TestDataFile file;
    // The repeated name must fold into one group, leaving four names.
    for (const char* name : {"يوسف", "باسم", "أحمد", "ثامر", "باسم"})
        file.insertMain(row({{"Name", QString::fromUtf8(name)}}));
    // `arabic` is a collation the program's connection provides; SQLite has none by that name.
    // `NOCASE` only groups, and the sort comes from `arabic`.
    platform::Recordset rs = file.db().openRecordset(QStringLiteral(
        "Select Name From main where  Name <> '' Group By Name COLLATE NOCASE Order By Name COLLATE arabic"));
    QStringList names;
    for (; !rs.isEOF(); rs.MoveNext())
        names << rs.Fields(0).text();
    QCOMPARE(names, QStringList({QStringLiteral("أحمد"), QStringLiteral("باسم"), QStringLiteral("ثامر"),
                                 QStringLiteral("يوسف")}));
}

// "Tea" and "tea" are one class, "Ali" and "ali" one party; Arabic text compares as it is.
void TestSchema::namesAndClassesGroupBlindToLatinCase()
{
    // Class stock: "Tea" 10 plus "tea" -3 gives 7, "TEA " keeps 1 because of its trailing blank,
    // and the Arabic class keeps 2. That makes three `Goods` rows.
    TestDataFile file;
    file.insertMain(row({{"Class", "Tea"}, {"Count", 10}}));
    file.insertMain(row({{"Class", "tea"}, {"Count", -3}}));
    file.insertMain(row({{"Class", "TEA "}, {"Count", 1}})); // blanks still part classes
    file.insertMain(row({{"Class", "شاي"}, {"Count", 2}}));
    // Debts: "Ali" 100 minus "ali" 30 gives 70. The two Arabic names differ in their last letter
    // and stay apart with 5 and 7.
    file.insertMain(row({{"Name", "Ali"}, {"Export", 100.0}}));
    file.insertMain(row({{"Name", "ali"}, {"Comming", 30.0}}));
    file.insertMain(row({{"Name", "علي"}, {"Export", 5.0}}));
    file.insertMain(row({{"Name", "على"}, {"Export", 7.0}})); // alef maqsura: another name

    platform::Recordset rs = file.db().openRecordset(QStringLiteral("Select Class, Counts from Goods"));
    QCOMPARE(rs.RecordCount(), 3);
    QMap<QString, double> stock;
    for (; !rs.isEOF(); rs.MoveNext())
        stock.insert(rs.Fields(0).text().toLower(), rs.Fields(1).number());
    QCOMPARE(stock.value(QStringLiteral("tea")), 7.0);
    QCOMPARE(stock.value(QStringLiteral("tea ")), 1.0);

    rs = file.db().openRecordset(QStringLiteral("Select Name, Total From Qdebtor"));
    QMap<QString, double> owed;
    for (; !rs.isEOF(); rs.MoveNext())
        owed.insert(rs.Fields(0).text().toLower(), rs.Fields(1).number());
    // Comparing whole maps also proves there are no other debtor rows.
    QCOMPARE(owed, (QMap<QString, double>{
                       {"ali", 70.0}, {QStringLiteral("علي"), 5.0}, {QStringLiteral("على"), 7.0}}));
}

// A party who bought 0.3 and paid 0.1 + 0.2 owes nothing, either way; balances are at the cent.
void TestSchema::settledPartiesOweNothingToTheCent()
{
    TestDataFile file;
    // In doubles, 0.1 + 0.2 is 0.30000000000000004. An unrounded balance of 0.3 minus that is
    // about -5.6e-17, which would list this party as a creditor; the mirrored party would become a
    // debtor.
    file.insertMain(row({{"Name", "زيد"}, {"Export", 0.3}}));
    file.insertMain(row({{"Name", "زيد"}, {"Comming", 0.1}}));
    file.insertMain(row({{"Name", "زيد"}, {"Comming", 0.2}}));
    file.insertMain(row({{"Name", "عمرو"}, {"Comming", 0.3}}));
    file.insertMain(row({{"Name", "عمرو"}, {"Export", 0.1}}));
    file.insertMain(row({{"Name", "عمرو"}, {"Export", 0.2}}));
    // 10.1 minus 0.1 must come back as exactly 10.0, so the rounding has to apply to the returned
    // `Total` as well as to the filter.
    file.insertMain(row({{"Name", "بكر"}, {"Export", 10.1}}));
    file.insertMain(row({{"Name", "بكر"}, {"Comming", 0.1}}));
    for (const char* view : {"Qdebtor", "QCriditor"}) {
        platform::Recordset rs =
            file.db().openRecordset(QStringLiteral("Select Name, Total From %1").arg(QLatin1String(view)));
        // `string_view` compares the text rather than the pointers. Only the last party remains,
        // and only among debtors.
        QCOMPARE(rs.RecordCount(), view == std::string_view("Qdebtor") ? 1 : 0);
        if (!rs.isEOF())
            QCOMPARE(rs.Fields(1).value(), QVariant(10.0)); // 10.1 - 0.1 is 9.999999999999998
    }
}

void TestSchema::missingIndexesAreMadeOnce()
{
    TestDataFile file;
    // A fresh file already holds every index that `indexSql` lists, including those of the ledger
    // and of the totals.
    const QStringList all = indexNames(file.db());
    QCOMPARE(all.size(), data::indexSql().size());
    QVERIFY(all.contains(QStringLiteral("MainLedger")));
    QVERIFY(all.contains(QStringLiteral("NameTotalsKey")));
    const QString untouched = schemaVersion(file.db());
    // On a complete file the update must make no change, which the unchanged version proves.
    data::updateSchema(file.db());
    QCOMPARE(schemaVersion(file.db()), untouched);

    for (const QString& name : all)
        file.db().executeScript(QStringLiteral("DROP INDEX %1;").arg(name));
    QVERIFY(indexNames(file.db()).isEmpty());
    // After every index is dropped, one update must restore the same list of names.
    data::updateSchema(file.db());
    QCOMPARE(indexNames(file.db()), all);
    const QString made = schemaVersion(file.db());
    // A second update finds nothing missing and leaves the version as it was.
    data::updateSchema(file.db());
    QCOMPARE(schemaVersion(file.db()), made);
}

// A file of the older layout, or of an earlier build, holds the views in another form: per name
// alone, or comparing raw sums.
void TestSchema::olderViewsAreMadeAgain()
{
    TestDataFile file;
    const auto definition = [&file](const char* name) { return definitionOf(file.db(), name); };
    const QString goods = definition("Goods"), debtors = definition("Qdebtor");
    // `Qdebtor` is replaced by the older form that compares raw sums without rounding, and `Goods`
    // is removed entirely.
    file.db().executeScript(QStringLiteral(
        "DROP VIEW Qdebtor; CREATE VIEW Qdebtor AS SELECT 'Debtors' AS GroupF, Sum(Export) - Sum(Comming) "
        "AS Total, Name FROM Main GROUP BY Name HAVING Sum(Export) > Sum(Comming); DROP VIEW Goods;"));

    data::updateSchema(file.db());
    QCOMPARE(definition("Goods"), goods);
    // The update restores both views to the exact stored text of a fresh file.
    QCOMPARE(definition("Qdebtor"), debtors);
    // The restored form rounds to the cent before comparing with zero.
    QVERIFY(debtors.contains(QStringLiteral("round(Sum(Export) - Sum(Comming), 2) > 0")));
    const QString made = schemaVersion(file.db());
    // Once restored, the views are recognised as current, and a second update changes nothing.
    data::updateSchema(file.db());
    QCOMPARE(schemaVersion(file.db()), made);
}

// The older layout's indexes of the same names on one column give way to the schema's.
void TestSchema::olderIndexesAreMadeAgain()
{
    TestDataFile file;
    const auto definition = [&file](const char* name) { return definitionOf(file.db(), name); };
    const QString name = definition("MainName"), cls = definition("MainClass");
    // The same names are put on single-column indexes, as the older layout had them.
    file.db().executeScript(QStringLiteral("DROP INDEX MainName; CREATE INDEX MainName ON Main (Name);"
                                           "DROP INDEX MainClass; CREATE INDEX MainClass ON Main (Class);"));
    // Confirms the older form is really in place, so the restored text below shows a change.
    QCOMPARE(definition("MainName"), QStringLiteral("CREATE INDEX MainName ON Main (Name)"));

    data::updateSchema(file.db());
    QCOMPARE(definition("MainName"), name);
    QCOMPARE(definition("MainClass"), cls);
    // The schema's `MainName` covers more columns than `Name` alone, so the two forms cannot be
    // taken for each other.
    QVERIFY(name.contains(QStringLiteral("Cash, Type")));
}

void TestSchema::anotherProgramsObjectIsRefusedSayingWhatTheNameServes_data()
{
    // `theirs` puts an object under a schema name. `technical` is the expected English
    // description, and `serves` is the phrase the Arabic message must quote.
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<QString>("technical");
    QTest::addColumn<QString>("serves");
    const QString ledgers = QStringLiteral("لفهرس على جدول الحركات تُسرَّع به الدفاتر والقوائم");
    QTest::newRow("a view named like the ledgers' index")
        << "DROP INDEX MainLedger; CREATE VIEW MainLedger AS SELECT 1 AS x;"
        << "Object 'MainLedger' already exists as a view of another program" << ledgers;
    // An index under the schema's name still counts as another program's when it sits on a
    // different table.
    QTest::newRow("an index of another table named like the ledgers' index")
        << "DROP INDEX MainLedger; CREATE TABLE Other (x); CREATE INDEX MainLedger ON Other (x);"
        << "Object 'MainLedger' already exists as an index of another program" << ledgers;
    QTest::newRow("a table named like the stock card's view")
        << "DROP VIEW Goods; CREATE TABLE Goods (Class TEXT);"
        << "Object 'Goods' already exists as a table of another program"
        << QStringLiteral("لعرض تقرأ منه الدفاتر وبطاقة التموين ورأس المال");
    QTest::newRow("an index of another table named like a key of the totals")
        << "DROP INDEX ClassTotalsKey; CREATE TABLE Other (Class TEXT); CREATE INDEX ClassTotalsKey ON Other "
           "(Class);"
        << "Object 'ClassTotalsKey' already exists as an index of another program"
        << QStringLiteral("لمجاميع الحركات");
}

void TestSchema::anotherProgramsObjectIsRefusedSayingWhatTheNameServes()
{
    QFETCH(QString, theirs);
    QFETCH(QString, technical);
    QFETCH(QString, serves);
    TestDataFile file;
    // Runs on a fresh file, so the object named by `theirs` is the only thing out of place.
    file.db().executeScript(theirs);
    try {
        data::updateSchema(file.db());
        // If the update returns, the object was replaced, and that fails the row. Any exception
        // other than `SchemaObstacle` also ends the test as a failure.
        QFAIL("another program's object was dropped");
    } catch (const data::SchemaObstacle& obstacle) {
        QCOMPARE(obstacle.description(), technical);
        // The Arabic text must contain the sentence built from `serves`, so the user learns what
        // the name is needed for.
        QVERIFY2(obstacle.arabicText().contains(QStringLiteral("يحتاج هذا الاسم %1.").arg(serves)),
                 qPrintable(obstacle.arabicText()));
    }
}

// Without statistics (the program never gathers them) the engine plans from the indexes alone: each
// statement the windows run over the whole history reads the index made for it, and the listings of
// half the table read the table in order instead of going through an index.
void TestSchema::statementsUseTheirIndexes_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("expected");
    // A covering index lets the sum be read from `DayTotalsKey` without visiting the table.
    QTest::newRow("cash box up to a day")
        << "Select cash, (Sum(Comming)-Sum(Export)) as BalanceBox From DayTotals Where Cash=True And "
           "TheDate<=#06/14/2019# Group By Cash"
        << QVariantList{}
        << "SEARCH TABLE DayTotals USING COVERING INDEX DayTotalsKey (Cash=? AND TheDate<?)";
    QTest::newRow("cash box") << "Select cash, (Sum(Comming)-Sum(Export)) as BalanceBox From DayTotals Where "
                                 "Cash=True  Group By Cash"
                              << QVariantList{}
                              << "SEARCH TABLE DayTotals USING COVERING INDEX DayTotalsKey (Cash=?)";
    // What the triggers look up at every write.
    QTest::newRow("a day's totals")
        << "UPDATE DayTotals SET Rows = Rows + 1 WHERE Cash IS ? AND TheDate IS ?"
        << QVariantList{1, "2019-06-14"}
        << "SEARCH TABLE DayTotals USING COVERING INDEX DayTotalsKey (Cash=? AND TheDate=?)";
    // A NULL `Type` bound to `IS ?` must still use the four-column key.
    QTest::newRow("a party's totals")
        << "UPDATE NameTotals SET Rows = Rows + 1 WHERE Name IS ? AND Sundries IS ? AND Cash IS ? AND Type "
           "IS ?"
        << QVariantList{"زيد", 0, 1, QVariant()}
        << "SEARCH TABLE NameTotals USING COVERING INDEX NameTotalsKey (Name=? AND Sundries=? AND Cash=? AND "
           "Type=?)";
    QTest::newRow("a class's totals")
        << "UPDATE ClassTotals SET Rows = Rows + 1 WHERE Class IS ?" << QVariantList{"شاي"}
        << "SEARCH TABLE ClassTotals USING COVERING INDEX ClassTotalsKey (Class=?)";
    // `NameTotalsByName` gives the rows grouped without case, but the `arabic` order still needs a
    // temp B-tree.
    QTest::newRow("names of payees")
        << "Select min(Name) as Name From NameTotals Where Name <> '' And (Type <> 'مصروف' OR cash=False) "
           "Group "
           "By Name COLLATE NOCASE Order By Name COLLATE arabic"
        << QVariantList{}
        << "SCAN TABLE NameTotals USING COVERING INDEX NameTotalsByName / USE TEMP B-TREE FOR ORDER BY";
    // No temp B-tree appears in this plan, so the table's own scan order serves `order by ID`.
    QTest::newRow("every credit row") << "select Notes, Name, ID from Main Where Cash=false And LastCase <> "
                                         "'LastGoods' order by ID"
                                      << QVariantList{} << "SCAN TABLE Main";
    QTest::newRow("every cash row") << "select Notes, Name, ID from Main where Cash=True order by ID"
                                    << QVariantList{} << "SCAN TABLE Main";
    QTest::newRow("opening balances of a kind")
        << "SELECT format(thedate,'ddd dd / mm / yyyy'),Name,Comming,ID From Main Where LastCase='LastBox' "
           "Order By ID"
        << QVariantList{} << "SEARCH TABLE Main USING INDEX MainLastCase (LastCase=?)";
    // The index narrows by day and cash, while the order by `ID` is sorted apart.
    QTest::newRow("a day")
        << "Select Notes, Name, ID From Main Where TheDate =#06/14/2019# And Cash=True And "
           "LastCase <> 'LastBox' Order By ID"
        << QVariantList{}
        << "SEARCH TABLE Main USING INDEX MainTheDate (TheDate=? AND Cash=?) / USE TEMP B-TREE FOR ORDER BY";
    QTest::newRow("a sale amount")
        << "select Name, ID from Main where Export =? AND Cash=False  order by name,ID" << QVariantList{250}
        << "SEARCH TABLE Main USING INDEX MainExport (Export=? AND Cash=?) / "
           "USE TEMP B-TREE FOR ORDER BY";
    QTest::newRow("amounts in") << "select Name, ID  from Main where Comming between ? AND ? AND Cash=True   "
                                   "order by name,ID"
                                << QVariantList{200, 300}
                                << "SEARCH TABLE Main USING INDEX MainComming (Comming>? AND Comming<?) / "
                                   "USE TEMP B-TREE FOR ORDER BY";
    QTest::newRow("stock of a class") << "select Sum(Count) as Counts From ClassTotals where Class COLLATE "
                                         "NOCASE = ? And Class <> '' Group By "
                                         "Class COLLATE NOCASE"
                                      << QVariantList{QStringLiteral("شاي")}
                                      << "SEARCH TABLE ClassTotals USING INDEX ClassTotalsByClass (Class=?)";
    // The index returns the class's rows in the order of the first part of `ORDER BY`, and a temp
    // B-tree sorts the rest.
    QTest::newRow("a class's last purchase")
        << "Select Top 1 Price from Main Where Class COLLATE NOCASE = ? AND ((Cash=False And Comming >0) Or "
           "(Cash=True And Export>0)  OR LastCase='LastGoods' )    order by TheDate Desc,ID Desc "
        << QVariantList{QStringLiteral("شاي")}
        << "SEARCH TABLE Main USING COVERING INDEX MainClass (Class=?) / USE TEMP B-TREE FOR RIGHT PART OF "
           "ORDER BY";
    // `Sundries` leads the `MainLedger` key, so both equalities are used, and the covering index
    // avoids the table.
    QTest::newRow("a party's statement")
        << "Select 1 From Main Where Name <> '' And Name COLLATE NOCASE =? And TheDate Between "
           "#01/01/2014# And #12/31/2023#  And (Type='دفعة' Or Cash=False)  AND Sundries= False"
        << QVariantList{QStringLiteral("زيد")}
        << "SEARCH TABLE Main USING COVERING INDEX MainLedger (Sundries=? AND Name=?)";
    // Across all parties only `Sundries` is fixed; `Name` is grouped, so only the first column of
    // the key narrows the search.
    QTest::newRow("parties' balances")
        << "Select round(Sum(Export)-Sum(Comming), 2) as Total, Name,Sum(comming) from Main where  Name<>'' "
           "And "
           "TheDate Between #01/01/2014# And #12/31/2023# And (Type='دفعة' Or Cash=False)  AND Sundries= "
           "False "
           "Group By Name COLLATE NOCASE Having round(Sum(Export)-Sum(Comming), 2)>0 Order By Name COLLATE "
           "arabic"
        << QVariantList{}
        << "SEARCH TABLE Main USING COVERING INDEX MainLedger (Sundries=?) / USE TEMP B-TREE FOR ORDER BY";
    QTest::newRow("parties' balances over every day")
        << "Select round(Sum(Export)-Sum(Comming), 2) as Total, min(Name) as Name,Sum(comming) from "
           "NameTotals "
           "where  Name<>'' And (Type='دفعة' Or Cash=False)  AND Sundries= False Group By Name COLLATE "
           "NOCASE "
           "Having round(Sum(Export)-Sum(Comming), 2)>0 Order By Name COLLATE arabic"
        << QVariantList{}
        << "SCAN TABLE NameTotals USING INDEX NameTotalsByName / USE TEMP B-TREE FOR ORDER BY";
    // The range on `MainBillNum` also serves the descending order, with no sort step, so `Top 1`
    // reads a single entry.
    QTest::newRow("next receipt number")
        << "Select Top 1 BillNum From Main Where BillNum>0 AND BillType=True Order By BillNum Desc"
        << QVariantList{} << "SEARCH TABLE Main USING INDEX MainBillNum (BillNum>?)";
}

void TestSchema::statementsUseTheirIndexes()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    QFETCH(QString, expected);
    // A fresh file holds no statistics, so each row's plan depends only on the schema's indexes.
    TestDataFile file;
    QCOMPARE(plan(file.db(), sql, params), expected);
}

// Runs the tests with a plain core application, since none of them opens a window.
QTEST_GUILESS_MAIN(TestSchema)
#include "TestSchema.moc"
