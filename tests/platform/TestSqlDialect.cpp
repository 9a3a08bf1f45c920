/*
 * Data-driven QtTest cases for platform::translateSql, which turns statements from one SQL dialect
 * into SQLite-style text. Per the expected results, #m/d/yyyy# literals become quoted ISO dates
 * and bare True/False become 1/0. "Top n" after SELECT or SELECT DISTINCT is removed and "LIMIT n"
 * is appended where that query ends, and "DELETE *" loses its star. translates compares each input
 * from translates_data against its expected output. leavesPlainStatementsAlone checks that the
 * inputs from its _data slot come back unchanged, while quoted text, bracketed or qualified names
 * and malformed literals are expected to pass through untouched.
 */
#include "SqlDialect.h"

#include <QtTest>

using platform::translateSql;

// Each test slot has a matching _data slot, and QtTest runs the slot once for every row that slot
// adds.
class TestSqlDialect : public QObject
{
    Q_OBJECT

private slots:
    void translates_data();
    void translates();
    void leavesPlainStatementsAlone_data();
    void leavesPlainStatementsAlone();
};

void TestSqlDialect::translates_data()
{
    // These column names must match the QFETCH names in translates, or the fetch fails at run
    // time.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");

    // Date literals
    QTest::newRow("date two-digit") << "Select * From Main Where TheDate =#03/07/2024# And Cash=True"
                                    << "Select * From Main Where TheDate ='2024-03-07' And Cash=1";
    // One-digit month and day are padded, so #3/7/2024# becomes '2024-03-07', and the literal is
    // read month first, then day.
    QTest::newRow("date one-digit") << "x=#3/7/2024#"
                                    << "x='2024-03-07'";
    QTest::newRow("date between") << "TheDate between #12/31/2023# AND #01/01/2024#"
                                  << "TheDate between '2023-12-31' AND '2024-01-01'";
    QTest::newRow("date in values")
        << "VALUES (False,False,0,1500,'Ali',-3,#05/14/2003#,'','Tea',500,12,True)"
        << "VALUES (0,0,0,1500,'Ali',-3,'2003-05-14','','Tea',500,12,1)";
    // Only real calendar dates are converted, so February 30 is kept as written, as are two-digit
    // years and a literal with no closing #.
    QTest::newRow("date invalid stays") << "x=#02/30/2024#"
                                        << "x=#02/30/2024#";
    QTest::newRow("date two-digit year stays") << "x=#03/07/24#"
                                               << "x=#03/07/24#";
    QTest::newRow("date unclosed stays") << "x=#03/07/2024"
                                         << "x=#03/07/2024";

    // True / False
    QTest::newRow("booleans any case") << "where Cash=TRUE or Sundries=false"
                                       << "where Cash=1 or Sundries=0";
    // A keyword next to punctuation such as a comma or bracket is still replaced, while the quoted
    // Arabic labels beside it are left alone.
    QTest::newRow("boolean before bracket") << "iif(Sundries=False,'ذمم','نثريات')"
                                            << "iif(Sundries=0,'ذمم','نثريات')";
    // Replacement is by whole word only, so True or False inside a longer identifier, in
    // [brackets] or after a table qualifier is kept.
    QTest::newRow("identifiers with True") << "select TrueValue, IsFalse, True_1 from t"
                                           << "select TrueValue, IsFalse, True_1 from t";
    QTest::newRow("bracketed True") << "select [True], [a False] from t"
                                    << "select [True], [a False] from t";
    QTest::newRow("qualified column") << "select t.True from t"
                                      << "select t.True from t";

    // Quoted text is never touched
    QTest::newRow("quoted date") << "Notes='#03/07/2024#' and x=#03/07/2024#"
                                 << "Notes='#03/07/2024#' and x='2024-03-07'";
    QTest::newRow("quoted True") << "Name='True' And Cash=True"
                                 << "Name='True' And Cash=1";
    // A doubled single quote stays inside the string, so the True and the date in it are kept,
    // while b=False after the closing quote becomes 0.
    QTest::newRow("doubled quote") << "Name='it''s True #1/1/2020#' and b=False"
                                   << "Name='it''s True #1/1/2020#' and b=0";
    QTest::newRow("double quotes") << "select \"True\", \"Top 1\" from t where a=True"
                                   << "select \"True\", \"Top 1\" from t where a=1";
    QTest::newRow("quoted select top") << "Notes='SELECT Top 5 x' or Notes='DELETE * FROM'"
                                       << "Notes='SELECT Top 5 x' or Notes='DELETE * FROM'";
    // An unescaped quote in pasted text leaves the rest inside quotes; the engine then refuses it.
    QTest::newRow("stray quote") << "Name='O'Brien' and Cash=True"
                                 << "Name='O'Brien' and Cash=True";

    // Top n
    QTest::newRow("top") << "select Top 1 TheDate from Main Order By TheDate asc"
                         << "select TheDate from Main Order By TheDate asc LIMIT 1";
    QTest::newRow("top distinct") << "SELECT DISTINCT TOP 10 Name FROM Main"
                                  << "SELECT DISTINCT Name FROM Main LIMIT 10";
    // LIMIT is inserted before a trailing semicolon and the whitespace after it survives, and the
    // True in the same statement still becomes 1.
    QTest::newRow("top before semicolon")
        << "Select Top 1 BillNum From Main Where BillNum>0 AND BillType=True "
           "Order By BillNum Desc ;  "
        << "Select BillNum From Main Where BillNum>0 AND BillType=1 "
           "Order By BillNum Desc LIMIT 1 ;  ";
    QTest::newRow("top with quoted tail")
        << "Select Top 1 Price from Main Where Class like 'شاي' Order by ID desc"
        << "Select Price from Main Where Class like 'شاي' Order by ID desc LIMIT 1";
    QTest::newRow("top star") << "select top 3 * from t"
                              << "select * from t LIMIT 3";
    // In a subquery the LIMIT goes before that subquery's closing bracket, not at the end of the
    // whole statement, and c=True outside it is still translated.
    QTest::newRow("top in subquery") << "select a from (select top 2 b from t order by b) x where c=True"
                                     << "select a from (select b from t order by b LIMIT 2) x where c=1";
    // Top with no number after it is read as a column name and kept.
    QTest::newRow("column named top") << "select top from t"
                                      << "select top from t";

    // DELETE *
    QTest::newRow("delete star") << "DELETE * From Main Where ID=17"
                                 << "DELETE From Main Where ID=17";
    // Here "delete  *  from" becomes "delete  from", so the star goes together with one of the two
    // runs of spaces around it.
    QTest::newRow("delete star lower") << "delete  *  from Class"
                                       << "delete  from Class";
}

void TestSqlDialect::translates()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    // The whole returned string is compared, so spacing must match character for character.
    QCOMPARE(translateSql(sql), expected);
}

void TestSqlDialect::leavesPlainStatementsAlone_data()
{
    QTest::addColumn<QString>("sql");
    // Empty input must come back empty.
    QTest::newRow("empty") << "";
    QTest::newRow("insert") << "INSERT INTO Main (Name, Notes) VALUES (?, ?)";
    // A # that does not open a date pattern, as in a#b, is left alone.
    QTest::newRow("hash in comment-like text") << "select a#b from t";
    QTest::newRow("multiplication") << "select abs(Count*Price) as Total from Main";
    QTest::newRow("delete") << "DELETE FROM Main WHERE ID=?";
    // An existing LIMIT with no Top in front of it is neither moved nor doubled.
    QTest::newRow("limit already") << "select x from t limit 5";
    QTest::newRow("arabic") << "SELECT Class  From Main Where Class<> '' Group By Class";
}

void TestSqlDialect::leavesPlainStatementsAlone()
{
    QFETCH(QString, sql);
    // Here the input is its own expected output.
    QCOMPARE(translateSql(sql), sql);
}

QTEST_GUILESS_MAIN(TestSqlDialect)
#include "TestSqlDialect.moc"
