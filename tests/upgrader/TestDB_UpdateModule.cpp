/*
 * Tests the table-layout helpers (AddField, CreateAutoIdTable, DeleteField and RecreateFields) and
 * the CREATE TABLE splitter against a throwaway database. Each test builds its own Scratch,
 * changes the layout through a helper, and then checks the result with plain SQL: column names,
 * the values stored, and which inserts the engine refuses. Each data-driven test pairs a _data
 * method, which lists the cases, with a method that QFETCHes one case at a time. One test runs
 * three helpers inside a Transaction and expects all of them undone.
 */
#include "DB_UpdateModule.h"
#include "Database.h"
#include "Errors.h"
#include "TableRebuild.h"
#include "TestMain.h"
#include "Transaction.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace DB_UpdateModule;
using platform::Database;

namespace
{

// A scratch file with one table T and a row in it.
struct Scratch {
    // Gives T one row before any helper runs, so each test can see what an added or recreated
    // field holds on a row that already existed.
    Scratch()
    {
        db = Database::create(dir.filePath(QStringLiteral("t.mdb")), QByteArrayLiteral("k"));
        db->executeScript(QStringLiteral("CREATE TABLE T (A TEXT); INSERT INTO T (A) VALUES ('x');"));
    }
    // Returns the first field of the first row, which is enough for the single-value checks:
    // counts, concatenations and one field.
    QVariant value(const QString& sql) { return db->openRecordset(sql).Fields(0).value(); }
    // Declared before db, so it is destroyed after db: the database is closed before the temporary
    // folder and its file are removed.
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

} // namespace

class TestDB_UpdateModule : public QObject
{
    Q_OBJECT
private slots:
    void addFieldByType_data();
    void addFieldByType();
    void addFieldRefusesAnUnknownType();
    void createAutoIdTableCountsFromOne();
    void deleteFieldKeepsTheRest();
    void deleteFieldRefusals_data();
    void deleteFieldRefusals();
    void recreateFieldsKeepsRows();
    void transactionUndoesLayoutChanges();
    void createTableIsSplitIntoItsParts_data();
    void createTableIsSplitIntoItsParts();
};

// Each case gives a type, a size (-1 when none is given), the value the existing row then reads, a
// value that must round-trip unchanged, and one the engine must refuse.
void TestDB_UpdateModule::addFieldByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<QVariant>("onOldRow"); // what the row already there holds
    QTest::addColumn<QVariant>("accepted");
    QTest::addColumn<QVariant>("refused"); // invalid: nothing refused
    // A new Boolean reads 0 on the old row and a new Memo reads the empty string; the other types
    // leave the old row null.
    QTest::newRow("Boolean") << int(dbBoolean) << -1 << QVariant(qint64(0)) << QVariant(1) << QVariant();
    QTest::newRow("Long") << int(dbLong) << -1 << QVariant() << QVariant(qint64(70000)) << QVariant();
    QTest::newRow("Double") << int(dbDouble) << -1 << QVariant() << QVariant(2.5) << QVariant();
    // The three Arabic letters take six bytes in UTF-8 yet are accepted, while six Latin letters
    // are refused, so the size of 5 is counted in characters.
    QTest::newRow("Text 5") << int(dbText) << 5 << QVariant() << QVariant(QStringLiteral("سكر"))
                            << QVariant(QStringLiteral("abcdef"));
    QTest::newRow("Text, empty allowed")
        << int(dbText) << 5 << QVariant() << QVariant(QString("")) << QVariant();
    // With no size given, the limit is 255 characters: 255 x's are accepted and 256 are refused.
    QTest::newRow("Text, default size")
        << int(dbText) << -1 << QVariant() << QVariant(QString(255, u'x')) << QVariant(QString(256, u'x'));
    QTest::newRow("Memo") << int(dbMemo) << -1 << QVariant(QString("")) << QVariant(QString(5000, u'9'))
                          << QVariant();
}

void TestDB_UpdateModule::addFieldByType()
{
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(QVariant, onOldRow);
    QFETCH(QVariant, accepted);
    QFETCH(QVariant, refused);
    Scratch s;
    AddField(*s.db, QStringLiteral("T"), QStringLiteral("F"), type, size);

    // Scratch's row is rowid 1, so the row inserted next is rowid 2, and that is the row read
    // back.
    QCOMPARE(s.value(QStringLiteral("SELECT F FROM T")), onOldRow);
    s.db->execute(QStringLiteral("INSERT INTO T (F) VALUES (?)"), {accepted});
    QCOMPARE(s.value(QStringLiteral("SELECT F FROM T WHERE rowid = 2")), accepted);
    // An invalid refused value means the type has no limit to probe.
    if (refused.isValid())
        QVERIFY_THROWS_EXCEPTION(platform::DbError,
                                 s.db->execute(QStringLiteral("INSERT INTO T (F) VALUES (?)"), {refused}));
}

void TestDB_UpdateModule::addFieldRefusesAnUnknownType()
{
    Scratch s;
    // The helper throws for type number 8, and the column check after it shows that no F column
    // was left half-added.
    QVERIFY_THROWS_EXCEPTION(platform::RuntimeError,
                             AddField(*s.db, QStringLiteral("T"), QStringLiteral("F"), 8, -1));
    QCOMPARE(s.db->columnNames(QStringLiteral("T")), QStringList{QStringLiteral("A")});
}

void TestDB_UpdateModule::createAutoIdTableCountsFromOne()
{
    Scratch s;
    CreateAutoIdTable(*s.db, QStringLiteral("Class"));
    AddField(*s.db, QStringLiteral("Class"), QStringLiteral("Name"), dbText, 50);
    s.db->execute(QStringLiteral("INSERT INTO Class (Name) VALUES (?)"), {QStringLiteral("سكر")});
    // The first key handed out in the new table is 1.
    QCOMPARE(s.db->lastInsertId(), 1);
}

void TestDB_UpdateModule::deleteFieldKeepsTheRest()
{
    Scratch s;
    // The definition packs a quoted name with a comma, a comment holding quotes and commas, an
    // expression default, column and table CHECKs, an index, and an AUTOINCREMENT key with row 3
    // already deleted, all of which the rebuild must carry over.
    s.db->executeScript(QStringLiteral(R"(
        CREATE TABLE M (
            ID INTEGER PRIMARY KEY AUTOINCREMENT,
            "Odd, name" TEXT COLLATE NOCASE, -- a comment (with "quotes", and commas)
            Gone REAL DEFAULT (1 + 2),
            Kept TEXT CHECK (length(Kept) <= 3),
            CHECK (ID > 0)
        );
        CREATE INDEX MKept ON M (Kept);
        INSERT INTO M ("Odd, name", Gone, Kept) VALUES ('a', 1, 'k1'), ('b', 2, 'k2'), ('c', 3, 'k3');
        DELETE FROM M WHERE ID = 3;
    )"));

    // "gone" differs in case from the column Gone, so the field is matched without regard to case.
    DeleteField(*s.db, QStringLiteral("M"), QStringLiteral("gone"));

    QCOMPARE(s.db->columnNames(QStringLiteral("M")),
             (QStringList{QStringLiteral("ID"), QStringLiteral("Odd, name"), QStringLiteral("Kept")}));
    // Rows 1 and 2 keep their IDs and values: 1, a, k1 and 2, b, k2 give "1ak1 2bk2".
    QCOMPARE(s.value(QStringLiteral("SELECT group_concat(ID || \"Odd, name\" || Kept, ' ') FROM M")),
             QVariant(QStringLiteral("1ak1 2bk2")));
    QCOMPARE(
        s.value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'MKept' AND tbl_name = 'M'")),
        QVariant(qint64(1)));
    // The CHECK on Kept survived the rebuild: 'long' has four characters, above the limit of 3.
    QVERIFY_THROWS_EXCEPTION(platform::DbError,
                             s.db->execute(QStringLiteral("INSERT INTO M (Kept) VALUES ('long')")));
    // The key of the deleted row is not handed out again.
    s.db->execute(QStringLiteral("INSERT INTO M (Kept) VALUES ('k4')"));
    // The AUTOINCREMENT counter survived as well: 3 was used before its row was deleted, so the
    // next key is 4.
    QCOMPARE(s.db->lastInsertId(), 4);
    // The scratch table used during the rebuild does not remain.
    QVERIFY(!s.db->tableExists(QStringLiteral("M_rebuild")));
}

void TestDB_UpdateModule::deleteFieldRefusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("number");
    // Each refusal carries its own error number. Deleting A is refused because it is T's only
    // column.
    QTest::newRow("unknown field") << QStringLiteral("Nothing") << 3265;
    QTest::newRow("last field") << QStringLiteral("A") << 3000;
}

void TestDB_UpdateModule::deleteFieldRefusals()
{
    QFETCH(QString, field);
    QFETCH(int, number);
    Scratch s;
    try {
        DeleteField(*s.db, QStringLiteral("T"), field);
        QFAIL("no error");
    } catch (const platform::RuntimeError& e) {
        QCOMPARE(e.number(), number);
    }
    // After either refusal, T still has exactly its one column.
    QCOMPARE(s.db->columnNames(QStringLiteral("T")), QStringList{QStringLiteral("A")});
}

void TestDB_UpdateModule::recreateFieldsKeepsRows()
{
    Scratch s;
    s.db->executeScript(
        QStringLiteral("CREATE TABLE H (R1 TEXT, L1 TEXT); INSERT INTO H VALUES ('r', NULL);"));

    // The list order becomes the column order: H starts as (R1, L1) and ends as (L1, R1).
    RecreateFields(*s.db, QStringLiteral("H"), {QStringLiteral("L1"), QStringLiteral("R1")}, dbMemo);

    QCOMPARE(s.db->columnNames(QStringLiteral("H")),
             (QStringList{QStringLiteral("L1"), QStringLiteral("R1")}));
    // The row survives, but both fields now hold the empty string, the old 'r' and NULL alike.
    QCOMPARE(s.value(QStringLiteral("SELECT count(*) FROM H WHERE L1 = '' AND R1 = ''")),
             QVariant(qint64(1)));
}

void TestDB_UpdateModule::transactionUndoesLayoutChanges()
{
    Scratch s;
    {
        // The block ends without any commit call, and the checks after it expect all three layout
        // changes to be undone.
        platform::Transaction transaction(*s.db);
        AddField(*s.db, QStringLiteral("T"), QStringLiteral("B"), dbBoolean, -1);
        CreateAutoIdTable(*s.db, QStringLiteral("Class"));
        DeleteField(*s.db, QStringLiteral("T"), QStringLiteral("A"));
    }
    QCOMPARE(s.db->columnNames(QStringLiteral("T")), QStringList{QStringLiteral("A")});
    QVERIFY(!s.db->tableExists(QStringLiteral("Class")));
    // Scratch's row and its value come back with column A.
    QCOMPARE(s.value(QStringLiteral("SELECT A FROM T")), QVariant(QStringLiteral("x")));
}

void TestDB_UpdateModule::createTableIsSplitIntoItsParts_data()
{
    // parseCreateTable splits a statement into column definitions, table constraints and whatever
    // follows the closing parenthesis; definedColumn takes the name out of one column definition.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("constraints");
    QTest::addColumn<QString>("tail");
    QTest::newRow("plain") << QStringLiteral("CREATE TABLE T (A, B TEXT)") << QStringList{"A", "B"} << 0
                           << QString();
    // Brackets, backticks and doubled double quotes all quote a name, so the commas and
    // parentheses inside them neither split nor close anything.
    QTest::newRow("quoted names") << QStringLiteral(
                                         "CREATE TABLE \"T (x)\" ([a, b] INT, `c)` TEXT, \"d\"\"e\" REAL)")
                                  << QStringList{"a, b", "c)", "d\"e"} << 0 << QString();
    // A parenthesis and a comma inside a string literal, and nested parentheses, stay within their
    // column.
    QTest::newRow("nested parentheses and texts")
        << QStringLiteral("CREATE TABLE T (A TEXT DEFAULT ('(,'), B NUMERIC(10, 2) CHECK (B IN (1, 2)))")
        << QStringList{"A", "B"} << 0 << QString();
    // The block comment hides B; the line comment runs to the newline and hides D and the unclosed
    // quote, so F is the third column.
    QTest::newRow("comments") << QStringLiteral("CREATE TABLE T (A, /* B, */ C -- D, 'E\n, F)")
                              << QStringList{"A", "C", "F"} << 0 << QString();
    // The three table constraints are counted apart from the columns, and WITHOUT ROWID comes back
    // as the tail.
    QTest::newRow("table constraints")
        << QStringLiteral("CREATE TABLE T (A, B, PRIMARY KEY (A, B), CONSTRAINT c CHECK (A > 0), UNIQUE (B)) "
                          "WITHOUT ROWID")
        << QStringList{"A", "B"} << 3 << QStringLiteral("WITHOUT ROWID");
}

void TestDB_UpdateModule::createTableIsSplitIntoItsParts()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, columns);
    QFETCH(int, constraints);
    QFETCH(QString, tail);
    const upgrader::TableDefinition def = upgrader::parseCreateTable(sql);
    QStringList names;
    for (const QString& column : def.columns)
        names << upgrader::definedColumn(column);
    QCOMPARE(names, columns);
    QCOMPARE(def.constraints.size(), constraints);
    QCOMPARE(def.tail, tail);
}

SURBELAN_TEST_MAIN(TestDB_UpdateModule)
#include "TestDB_UpdateModule.moc"
