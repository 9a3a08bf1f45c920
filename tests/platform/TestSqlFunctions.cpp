/*
 * Tests the SQL functions and the collation that platform::registerSqlFunctions installs on a
 * SQLite connection, together with the likeMatch, arabicCompare and nocaseCompare helpers behind
 * them. openMemory gives each test its own in-memory database with those functions registered,
 * owned by a unique_ptr whose deleter closes it. exec runs setup statements and fails the test on
 * error, while rows and value run a query and flatten its results to text for QCOMPARE. The cases
 * cover a LIKE that uses *, ?, # and [..] in place of % and _, iif, format of ISO dates with
 * Arabic day and month names, and an arabic collation that sorts in Arabic alphabetical order
 * while folding only A-Z case.
 */
#include "SqlFunctions.h"
#include "Sqlite.h"

#include <QStringList>
#include <QtTest>
#include <memory>

using platform::arabicCompare;
using platform::likeMatch;

namespace
{

// Deleter for Db, so the connection is closed whenever the owning pointer leaves scope, including
// on an early return after a failed check.
struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

// Each call opens a separate database, so tests share no tables. The functions are registered
// before the handle is returned, so every statement run through it can use LIKE, iif, format and
// the arabic collation.
Db openMemory()
{
    sqlite3* raw = nullptr;
    // qFatal ends the whole test run, since no test here can go on without a connection.
    if (sqlite3_open(":memory:", &raw) != SQLITE_OK)
        qFatal("cannot open an in-memory database");
    platform::registerSqlFunctions(raw);
    return Db(raw);
}

// Runs one or more statements with no result callback and reports only whether they succeeded.
void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied into a QString before sqlite3_free releases the buffer SQLite
        // allocated for it.
        const QString message = QString::fromUtf8(error);
        sqlite3_free(error);
        QFAIL(qPrintable(message));
    }
}

// Every row's columns joined by "|", one entry per row; Null shows as "<null>".
QStringList rows(sqlite3* db, const QString& sql, const QVariantList& params = {})
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // A prepare error comes back as a single "<error: ...>" row instead of failing, so a
    // comparison against the expected rows shows the SQLite message.
    if (sqlite3_prepare_v2(db, utf8.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return {QStringLiteral("<error: %1>").arg(QString::fromUtf8(sqlite3_errmsg(db)))};
    // Every parameter is bound as text at its 1-based position, and SQLITE_TRANSIENT makes SQLite
    // copy the bytes because text is destroyed at the end of each loop turn.
    for (int i = 0; i < params.size(); ++i) {
        const QByteArray text = params[i].toString().toUtf8();
        sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    QStringList result;
    // Stepping stops at the first result other than SQLITE_ROW, so an error partway through shows
    // up as fewer rows, not as a failure.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList cols;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            // Non-NULL columns are read through sqlite3_column_text, so numbers appear as SQLite
            // renders them as text, for example 1 for a true comparison or 2.5 for a real.
            if (sqlite3_column_type(stmt, c) == SQLITE_NULL)
                cols << QStringLiteral("<null>");
            else
                cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
        }
        result << cols.join(u'|');
    }
    // Finalizing runs however stepping ended. The prepare-failure path returned earlier, before
    // any statement existed.
    sqlite3_finalize(stmt);
    return result;
}

// Expects exactly one row and otherwise returns "<n rows>", for example "<0 rows>" for an empty
// result, so a wrong row count shows up in the failure message.
QString value(sqlite3* db, const QString& sql, const QVariantList& params = {})
{
    const QStringList r = rows(db, sql, params);
    return r.size() == 1 ? r.first() : QStringLiteral("<%1 rows>").arg(r.size());
}

} // namespace

class TestSqlFunctions : public QObject
{
    Q_OBJECT

private slots:
    void likeMatch_data();
    void likeMatch();
    void likePathologicalPattern();
    void likeOperator_data();
    void likeOperator();
    void likeOverColumnWithReusedPattern();
    void iif_data();
    void iif();
    void format_data();
    void format();
    void arabicCompareOrdersAndSeparates();
    void collationInOrderAndGroupBy_data();
    void collationInOrderAndGroupBy();
    void emptyTextComesFirst_data();
    void emptyTextComesFirst();
};

// Cases for likeMatch(pattern, text), which must match the whole text: * takes any run including
// none, ? exactly one character, # one digit, and [..] one character from a set or range, with !
// negating the set.
void TestSqlFunctions::likeMatch_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");

    QTest::newRow("exact") << "شاي"
                           << "شاي" << true;
    QTest::newRow("exact differs") << "شاي"
                                   << "شاي أخضر" << false;
    QTest::newRow("star any part") << "*ام*"
                                   << "أحمد سامي" << true;
    QTest::newRow("star start") << "أحمد*"
                                << "أحمد سامي" << true;
    QTest::newRow("star start misses") << "سامي*"
                                       << "أحمد سامي" << false;
    QTest::newRow("star empty run") << "a*b"
                                    << "ab" << true;
    QTest::newRow("star alone on empty") << "*"
                                         << "" << true;
    // An empty pattern matches only empty text, while * alone also matches empty text.
    QTest::newRow("empty pattern on text") << ""
                                           << "a" << false;
    QTest::newRow("empty on empty") << ""
                                    << "" << true;
    QTest::newRow("stars backtrack") << "*a*b*c"
                                     << "xxaxxbxxbcxc" << true;
    // The last literal must meet the end of the text, so abab_ contains ab twice but ends in _,
    // and *ab fails.
    QTest::newRow("star needs last char") << "*ab"
                                          << "abab_" << false;
    QTest::newRow("question one char") << "a?c"
                                       << "abc" << true;
    QTest::newRow("question not zero chars") << "a?c"
                                             << "ac" << false;
    QTest::newRow("question arabic") << "?لي"
                                     << "علي" << true;
    // # accepts a digit only, as the "a#" row against "ab" shows.
    QTest::newRow("hash digit") << "رقم ##"
                                << "رقم 42" << true;
    QTest::newRow("hash not letter") << "a#"
                                     << "ab" << false;
    QTest::newRow("set") << "[abc]x"
                         << "bx" << true;
    QTest::newRow("set misses") << "[abc]x"
                                << "dx" << false;
    QTest::newRow("range") << "[a-c]1"
                           << "b1" << true;
    QTest::newRow("range misses") << "[a-c]1"
                                  << "d1" << false;
    // Sets and ranges ignore case, so [a-c] accepts B and [!a] rejects A.
    QTest::newRow("range case-blind") << "[a-c]"
                                      << "B" << true;
    QTest::newRow("negated") << "[!a]z"
                             << "bz" << true;
    QTest::newRow("negated misses") << "[!a]z"
                                    << "az" << false;
    QTest::newRow("negated case-blind") << "[!a]"
                                        << "A" << false;
    QTest::newRow("negated range") << "[!0-9]"
                                   << "5" << false;
    // Inside brackets *, ? and # stand for themselves, which is how they are matched literally.
    // [[] matches a single [, and a ] outside any set is a plain character.
    QTest::newRow("literal star in set") << "a[*]"
                                         << "a*" << true;
    QTest::newRow("literal star in set not any") << "a[*]"
                                                 << "ab" << false;
    QTest::newRow("literal question and hash") << "[?][#]"
                                               << "?#" << true;
    QTest::newRow("literal bracket") << "[[]x]"
                                     << "[x]" << true;
    // A dash at the end of a set is a literal dash, not the start of a range.
    QTest::newRow("dash at end of set") << "[a-]"
                                        << "-" << true;
    // A [ with no closing ] makes the pattern fail even against identical text.
    QTest::newRow("unclosed bracket") << "ab[c"
                                      << "ab[c" << false;
    QTest::newRow("unclosed bracket after star") << "*["
                                                 << "[" << false;
    QTest::newRow("case-blind latin") << "TEA*"
                                      << "tea green" << true;
    // Case folding here reaches beyond ASCII, unlike nocaseCompare below, so É* matches école.
    QTest::newRow("case-blind accented") << "É*"
                                         << "école" << true;
    // Arabic letter forms are not folded, so plain alef and alef with hamza stay different
    // characters.
    QTest::newRow("arabic letter forms differ") << "احمد"
                                                << "أحمد" << false;
    // ? must take one whole character even when it is stored as a surrogate pair of two QChars, as
    // with this character outside the Basic Multilingual Plane.
    QTest::newRow("beyond bmp one char") << "a?b"
                                         << QString::fromUtf8("a\xF0\x9F\x98\x80"
                                                              "b")
                                         << true;
}

void TestSqlFunctions::likeMatch()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(platform::likeMatch(pattern, text), matches);
}

// Guards against runaway backtracking: with five stars and a final b that never occurs, a matcher
// that retried every split of 100000 characters would not finish.
void TestSqlFunctions::likePathologicalPattern()
{
    const QString text(100000, u'a');
    QVERIFY(!platform::likeMatch(u"*a*a*a*a*a*b", text));
    // The all-a variant must still match, so long inputs are matched, not simply rejected.
    QVERIFY(platform::likeMatch(u"*a*a*a*a*a*a", text));

    auto db = openMemory();
    // The same pattern through the SQL LIKE operator must also return, giving the text 0 for no
    // match.
    QCOMPARE(value(db.get(), "SELECT ? LIKE '*a*a*a*a*a*b'", {text}), QStringLiteral("0"));
}

void TestSqlFunctions::likeOperator_data()
{
    // The registered LIKE replaces SQLite's own, so % and _ are plain characters, NOT LIKE negates
    // the result, and a NULL on either side gives NULL.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("case-blind star") << "SELECT 'abc' LIKE 'A*'"
                                     << "1";
    QTest::newRow("percent is no wildcard") << "SELECT 'abc' LIKE 'a%'"
                                            << "0";
    QTest::newRow("underscore is no wildcard") << "SELECT 'abc' LIKE 'a_c'"
                                               << "0";
    QTest::newRow("question") << "SELECT 'abc' LIKE 'a?c'"
                              << "1";
    QTest::newRow("hash") << "SELECT 'x7' LIKE 'x#'"
                          << "1";
    QTest::newRow("not like") << "SELECT 'abc' NOT LIKE 'b*'"
                              << "1";
    QTest::newRow("null text") << "SELECT NULL LIKE '*'"
                               << "<null>";
    QTest::newRow("null pattern") << "SELECT 'a' LIKE NULL"
                                  << "<null>";
    // A number is matched by its text form, and 1500.0 matching the pattern 1500 shows the real is
    // rendered without a trailing .0 before matching.
    QTest::newRow("number as grid shows it") << "SELECT 1500.0 LIKE '1500'"
                                             << "1";
    QTest::newRow("arabic") << "SELECT 'شاي أخضر' LIKE 'شاي*'"
                            << "1";
}

void TestSqlFunctions::likeOperator()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    // A fresh database per row keeps the rows independent.
    auto db = openMemory();
    QCOMPARE(value(db.get(), sql), expected);
}

// The compiled pattern is kept between rows; a pattern that changes per row must not reuse it.
void TestSqlFunctions::likeOverColumnWithReusedPattern()
{
    auto db = openMemory();
    exec(db.get(), "CREATE TABLE t (ID INTEGER PRIMARY KEY, Name TEXT, Pattern TEXT)");
    exec(db.get(), "INSERT INTO t (Name, Pattern) VALUES ('Ali', 'a*'), ('Sami', 's?mi'), ('Tea', 'x*'),"
                   " ('علي', '*ي'), (NULL, '*')");
    // The bound pattern *[iي] is the same for every row: Tea fails it, and the NULL name gives
    // NULL and is filtered out.
    QCOMPARE(rows(db.get(), "SELECT Name FROM t WHERE Name LIKE ? ORDER BY ID", {QStringLiteral("*[iي]")}),
             QStringList({"Ali", "Sami", "علي"}));
    // Here each row brings its own pattern, so a compiled pattern kept from an earlier row would
    // give wrong answers. Ali matches a* through case folding, Tea fails x*, and NULL against *
    // still does not match.
    QCOMPARE(rows(db.get(), "SELECT Name FROM t WHERE Name LIKE Pattern ORDER BY ID"),
             QStringList({"Ali", "Sami", "علي"}));
}

// iif(cond, a, b) picks a or b by the truth of cond: NULL, 0, '0' and '' count as false, while
// non-zero numbers and '1' count as true.
void TestSqlFunctions::iif_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("true") << "SELECT iif(1=1,'yes','no')"
                          << "yes";
    QTest::newRow("false") << "SELECT iif(0,'yes','no')"
                           << "no";
    QTest::newRow("null is false") << "SELECT iif(NULL,'yes','no')"
                                   << "no";
    QTest::newRow("non-zero number") << "SELECT iif(-2.5,'yes','no')"
                                     << "yes";
    QTest::newRow("numeric text") << "SELECT iif('1','yes','no')"
                                  << "yes";
    QTest::newRow("zero text") << "SELECT iif('0','yes','no')"
                               << "no";
    QTest::newRow("empty text") << "SELECT iif('','yes','no')"
                                << "no";
    // The chosen argument keeps its SQLite type: iif(1, 2.5, 'x') gives real 2.5 and iif(0, 2.5,
    // 3) gives integer 3, joined as real/integer.
    QTest::newRow("keeps type") << "SELECT typeof(iif(1, 2.5, 'x')) || '/' || typeof(iif(0, 2.5, 3))"
                                << "real/integer";
    QTest::newRow("null result") << "SELECT iif(1, NULL, 'x')"
                                 << "<null>";
    QTest::newRow("sundries label") << "SELECT iif(0=0,'ذمم','نثريات')"
                                    << "ذمم";
}

void TestSqlFunctions::iif()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    auto db = openMemory();
    QCOMPARE(value(db.get(), sql), expected);
}

// format(value, pattern) renders an ISO date text through a day/month/year pattern. mm and MM both
// give the month, and ddd and dddd give the Arabic weekday name, 2024-03-07 being a Thursday.
void TestSqlFunctions::format_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("listing date")
        << "SELECT format(thedate,'ddd dd / mm / yyyy') FROM (SELECT '2024-03-07' AS thedate)"
        << "الخميس 07 / 03 / 2024";
    // A time after the date is ignored, and only the date part is formatted.
    QTest::newRow("with time part") << "SELECT format('2024-01-05 08:30:00','dd/MM/yyyy')"
                                    << "05/01/2024";
    QTest::newRow("full names") << "SELECT format('2023-12-31','dddd (MMMM)')"
                                << "الأحد (ديسمبر)";
    QTest::newRow("null") << "SELECT format(NULL,'dd')"
                          << "<null>";
    // Text that is not a date, and numbers, come back as they were, while NULL stays NULL.
    QTest::newRow("not a date") << "SELECT format('abc','dd/mm/yyyy')"
                                << "abc";
    QTest::newRow("number") << "SELECT format(2.5,'dd')"
                            << "2.5";
    // Each row's own day, whether it repeats the row before or not.
    QTest::newRow("rows of a listing")
        << "SELECT group_concat(f, ',') FROM (SELECT format(d,'ddd dd/mm') AS f FROM (SELECT 1 AS n, "
           "'2024-03-07' AS d UNION ALL SELECT 2, '2024-03-07' UNION ALL SELECT 3, '2024-03-08' UNION ALL "
           "SELECT 4, NULL UNION ALL SELECT 5, '2024-03-07' UNION ALL SELECT 6, 'abc' UNION ALL SELECT 7, "
           "'2024-03-07') ORDER BY n)"
        << "الخميس 07/03,الخميس 07/03,الجمعة 08/03,الخميس 07/03,abc,الخميس 07/03";
    // Two calls with different patterns in one row must not share state, so 2023-12-31 gives
    // 31-2023 twice. In the listing row above, the NULL from row 4 leaves no entry, because
    // group_concat skips NULL.
    QTest::newRow("two patterns in a row")
        << "SELECT group_concat(f, ',') FROM (SELECT format(d,'dd') || '-' || format(d,'yyyy') AS f FROM "
           "(SELECT 1 AS n, '2024-03-07' AS d UNION ALL SELECT 2, '2023-12-31' UNION ALL SELECT 3, "
           "'2023-12-31') ORDER BY n)"
        << "07-2024,31-2023,31-2023";
}

void TestSqlFunctions::format()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    auto db = openMemory();
    QCOMPARE(value(db.get(), sql), expected);
}

// Only the sign of arabicCompare is checked, like a three-way compare, plus exact sign reversal
// when the arguments are swapped.
void TestSqlFunctions::arabicCompareOrdersAndSeparates()
{
    // Alphabetical in Arabic, not by code point: alef with hamza (U+0623) sorts among the alefs,
    // before beh (U+0628), though its code point is lower than plain alef's.
    QVERIFY(arabicCompare(u"أحمد", u"بكر") < 0);
    QVERIFY(arabicCompare(u"بكر", u"تامر") < 0);
    QVERIFY(arabicCompare(u"تامر", u"بكر") > 0);
    // Empty text sorts before any letter.
    QVERIFY(arabicCompare(u"", u"ا") < 0);
    QCOMPARE(arabicCompare(u"سامي", u"سامي"), 0);
    // Texts the collator may treat as alike still differ, in a stable direction.
    const int ab = arabicCompare(u"علي", u"علي\u0640");
    QVERIFY(ab != 0);
    QCOMPARE(arabicCompare(u"علي\u0640", u"علي"), -ab);
    // Latin letters compare blind to case, as NOCASE does: the Arabic order never parts what the
    // statements group together, and never holds two texts equal that NOCASE tells apart.
    QCOMPARE(arabicCompare(u"Tea", u"tea"), 0);
    QCOMPARE(arabicCompare(u"شاي Tea", u"شاي TEA"), 0);
    QVERIFY(arabicCompare(u"tea", u"Teb") < 0);
    QVERIFY(arabicCompare(u"Teb", u"tea") > 0);
    QVERIFY(arabicCompare(u"\u00e9", u"\u00c9") != 0); // NOCASE folds A-Z only
    // nocaseCompare folds only ASCII letters, as the NOCASE comparison does, and a proper prefix
    // such as ali sorts before alia.
    QCOMPARE(platform::nocaseCompare(u"ALI", u"ali"), 0);
    QVERIFY(platform::nocaseCompare(u"\u00e9", u"\u00c9") != 0);
    QVERIFY(platform::nocaseCompare(u"ali", u"alia") < 0);
}

// The collation is registered for both text encodings a data file may have.
void TestSqlFunctions::collationInOrderAndGroupBy_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::newRow("utf-8") << "UTF-8";
    QTest::newRow("utf-16") << "UTF-16";
}

void TestSqlFunctions::collationInOrderAndGroupBy()
{
    QFETCH(QString, encoding);
    auto db = openMemory();
    exec(db.get(), qPrintable(QStringLiteral("PRAGMA encoding = '%1'").arg(encoding)));
    // Only six characters are compared because SQLite reports UTF-16 with a byte-order suffix such
    // as UTF-16le.
    QCOMPARE(value(db.get(), "PRAGMA encoding").left(6), encoding.left(6));
    exec(db.get(), "CREATE TABLE Main (ID INTEGER PRIMARY KEY, Name TEXT)");
    exec(db.get(), "INSERT INTO Main (Name) VALUES ('تامر'), ('بكر'), ('أحمد'), ('بكر'), ('ياسر'), ('احمد'),"
                   " ('Zed'), ('zed')");
    // ID breaks ties, so equal names come back in insertion order.
    const QStringList ordered = rows(db.get(), "SELECT Name FROM Main ORDER BY Name COLLATE arabic, ID");
    QCOMPARE(ordered.size(), 8);
    // Both alef spellings sort before beh, yet they stay distinct from each other.
    QVERIFY(ordered.indexOf("أحمد") < ordered.indexOf("بكر"));
    QVERIFY(ordered.indexOf("احمد") < ordered.indexOf("بكر"));
    QVERIFY(ordered.indexOf("بكر") < ordered.indexOf("تامر"));
    QVERIFY(ordered.indexOf("تامر") < ordered.indexOf("ياسر"));

    // Grouping uses arabicCompare equality. The 8 names form 6 groups, with the repeated بكر and
    // the Zed/zed pair counting 2 each.
    const QStringList grouped =
        rows(db.get(),
             "SELECT Name, count(*) FROM Main GROUP BY Name COLLATE arabic ORDER BY Name COLLATE arabic");
    // Alike-looking Arabic names stay apart; Latin ones differing in case are one.
    QCOMPARE(grouped.size(), 6);
    QVERIFY(grouped.contains("بكر|2"));
    QVERIFY(grouped.contains("أحمد|1"));
    QVERIFY(grouped.contains("احمد|1"));
    // Which spelling represents the Zed group is not fixed, so either is accepted.
    QVERIFY(grouped.contains("Zed|2") || grouped.contains("zed|2"));

    // An equality with COLLATE arabic on its right side also compares through the collation.
    QCOMPARE(value(db.get(), "SELECT count(*) FROM Main WHERE Name = 'بكر' COLLATE arabic"),
             QStringLiteral("2"));
}

void TestSqlFunctions::emptyTextComesFirst_data()
{
    // Reuses the same two encoding rows.
    collationInOrderAndGroupBy_data();
}

// What "Name <> ''" and "Name > ''" rest on, in both encodings.
void TestSqlFunctions::emptyTextComesFirst()
{
    QFETCH(QString, encoding);
    auto db = openMemory();
    exec(db.get(), qPrintable(QStringLiteral("PRAGMA encoding = '%1'").arg(encoding)));
    // The collation is declared on the column, so the WHERE and ORDER BY on Name use it without a
    // COLLATE clause in each query.
    exec(db.get(), "CREATE TABLE Main (ID INTEGER PRIMARY KEY, Name TEXT COLLATE arabic)");
    exec(db.get(), "INSERT INTO Main (Name) VALUES ('بكر'), (''), (NULL), ('A'), (''), ('أحمد')");
    // Expected order: both empty strings first, then the Arabic names, then Latin A after them,
    // with NULL removed by the WHERE.
    QCOMPARE(rows(db.get(), "SELECT Name FROM Main WHERE Name IS NOT NULL ORDER BY Name, ID"),
             QStringList({"", "", "أحمد", "بكر", "A"}));
    // Of the five non-NULL names two are empty, so both <> '' and > '' count 3, and NULL is
    // counted by neither.
    QCOMPARE(value(db.get(), "SELECT count(*) FROM Main WHERE Name <> ''"), QStringLiteral("3"));
    QCOMPARE(value(db.get(), "SELECT count(*) FROM Main WHERE Name > ''"), QStringLiteral("3"));
    // Both empty strings compare equal to '', giving 2.
    QCOMPARE(value(db.get(), "SELECT count(*) FROM Main WHERE Name = ''"), QStringLiteral("2"));
}

QTEST_GUILESS_MAIN(TestSqlFunctions)
#include "TestSqlFunctions.moc"
