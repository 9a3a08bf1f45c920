// A listing that shows its first rows at once and the rest from the event loop: what the bound
// controls receive, what a write on the same connection sees, and how the rest is given up.
#include "BoundCombo.h"
#include "DataFile.h"
#include "DataSource.h"
#include "Database.h"
#include "Errors.h"
#include "FlexGrid.h"
#include "Sqlite.h"
#include "TestDataFile.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

using platform::DataSource;
using platform::FlexGrid;
using testsupport::TestDataFile;

namespace
{

constexpr int Rows = 300;
const QString Listing = QStringLiteral("SELECT Name, ID FROM Main ORDER BY ID");

// Rows of Main named n1 .. n300, written in one statement.
void writeRows(platform::Database& db)
{
    db.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                              "INSERT INTO Main (Name) SELECT 'n' || i FROM n"),
               {Rows});
}

// The names column of a grid bound to Listing.
QStringList listedNames(const FlexGrid& grid)
{
    QStringList names;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        names << grid.TextMatrix(r, 1);
    return names;
}

QStringList namesUpTo(int last)
{
    QStringList names;
    for (int i = 1; i <= last; ++i)
        names << QStringLiteral("n%1").arg(i);
    return names;
}

// Counts what a bound control is told, slice by slice.
class SliceCounter : public platform::DataConsumer
{
public:
    int rows = 0, begun = 0, ended = 0, moreBegun = 0, moreEnded = 0;
    void beginData(const QStringList&) override
    {
        ++begun;
        rows = 0;
    }
    void addRow(const platform::Statement&) override { ++rows; }
    void endData() override { ++ended; }
    void beginMoreData() override { ++moreBegun; }
    void endMoreData() override { ++moreEnded; }
};

// A data file of Rows rows, a grid, a list and a counter bound to one data source over Listing.
struct Scene {
    TestDataFile file;
    std::unique_ptr<DataSource> source = std::make_unique<DataSource>();
    FlexGrid grid;
    platform::BoundCombo list;
    SliceCounter counter;

    Scene()
    {
        writeRows(file.db());
        source->setDatabase(&file.db());
        source->setRecordSource(Listing);
        grid.setDataSource(source.get());
        list.setDataSource(source.get(), QStringLiteral("Name"));
        source->bind(&counter);
    }
    // Another program on the same file, which gives up at once when the file is held.
    std::unique_ptr<platform::Database> otherProgram()
    {
        auto other = platform::Database::open(file.path(), data::defaultKey());
        sqlite3_busy_timeout(other->handle(), 0);
        return other;
    }
};

} // namespace

class TestSlicedListing : public QObject
{
    Q_OBJECT

private slots:
    void firstRowsAtOnceTheRestFromTheEventLoop();
    void restListedOnDemandKeepsTheCurrentCell();
    void aWriteListsTheRestAsTheFileWasFirst_data();
    void aWriteListsTheRestAsTheFileWasFirst();
    void anotherProgramWritesOnceTheListingEnds();
    void aNewListingOrTheEndGivesTheRestUp();
    void closingTheConnectionGivesTheRestUp();
    void aFailingSliceEndsTheListingThroughTheGuard();
    void withoutAGuardTheWriteCarriesTheFailure();
};

void TestSlicedListing::firstRowsAtOnceTheRestFromTheEventLoop()
{
    Scene s;
    QSignalSpy refreshed(s.source.get(), &DataSource::refreshed);
    s.source->RefreshInSlices(10);
    QVERIFY(s.source->isListing());
    QCOMPARE(s.source->RecordCount(), 10);
    QCOMPARE(listedNames(s.grid), namesUpTo(10));
    QCOMPARE(s.grid.model()->rowCount(), 10);
    QCOMPARE(s.list.items(), namesUpTo(10));
    QCOMPARE(refreshed.count(), 0);

    QTRY_VERIFY(!s.source->isListing());
    QCOMPARE(s.source->RecordCount(), Rows);
    QCOMPARE(listedNames(s.grid), namesUpTo(Rows));
    // The view knows of every row, and the list holds every name with its text untouched.
    QCOMPARE(s.grid.model()->rowCount(), Rows);
    QCOMPARE(s.list.items(), namesUpTo(Rows));
    QCOMPARE(s.list.Text(), QString());
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(s.counter.rows, Rows);
    QCOMPARE(s.counter.begun, 1);
    QCOMPARE(s.counter.ended, 1);
    QVERIFY(s.counter.moreBegun >= 1);
    QCOMPARE(s.counter.moreEnded, s.counter.moreBegun);

    // A listing that fits its first rows ends at once, as Refresh does.
    s.source->RefreshInSlices(Rows + 1);
    QVERIFY(!s.source->isListing());
    QCOMPARE(refreshed.count(), 2);
}

void TestSlicedListing::restListedOnDemandKeepsTheCurrentCell()
{
    Scene s;
    s.source->RefreshInSlices(10);
    s.grid.setRow(4);
    s.grid.setCol(1);
    s.grid.setRowSel(7);

    s.source->ListRest(50);
    QVERIFY(s.source->isListing());
    QCOMPARE(s.source->RecordCount(), 50);
    QCOMPARE(s.grid.model()->rowCount(), 50);
    s.source->ListRest();
    QVERIFY(!s.source->isListing());
    QCOMPARE(listedNames(s.grid), namesUpTo(Rows));
    QCOMPARE(s.grid.model()->rowCount(), Rows);
    // Rows arriving below leave the current cell and the selection where the user left them.
    QCOMPARE(s.grid.Row(), 4);
    QCOMPARE(s.grid.RowSel(), 7);
    QCOMPARE(s.grid.selectionModel()->currentIndex().row(), 3);
    QCOMPARE(s.grid.selectionModel()->selectedIndexes().size(), 4);
}

void TestSlicedListing::aWriteListsTheRestAsTheFileWasFirst_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("script");
    QTest::newRow("a new row") << "INSERT INTO Main (Name) VALUES ('new')" << false;
    QTest::newRow("a correction of a row not yet listed")
        << "UPDATE Main SET Name = 'changed' WHERE ID = 200" << false;
    QTest::newRow("a deletion of a row not yet listed") << "DELETE FROM Main WHERE ID = 250" << false;
    QTest::newRow("a script") << "DELETE FROM Main WHERE ID > 100;" << true;
}

// Whoever writes through the connection (another window saving, say), the listing first lists the
// rest of the file as it was when it began, and the write then goes through.
void TestSlicedListing::aWriteListsTheRestAsTheFileWasFirst()
{
    QFETCH(QString, write);
    QFETCH(bool, script);
    Scene s;
    s.source->RefreshInSlices(10);
    if (script)
        s.file.db().executeScript(write);
    else
        s.file.db().execute(write);
    QVERIFY(!s.source->isListing());
    QCOMPARE(listedNames(s.grid), namesUpTo(Rows));
    QCOMPARE(s.grid.model()->rowCount(), Rows);

    // The write itself was made, and the next listing shows it.
    s.source->Refresh();
    QVERIFY(listedNames(s.grid) != namesUpTo(Rows));
}

// Meanwhile the listing holds the file's read lock, so another program's write waits for its end.
void TestSlicedListing::anotherProgramWritesOnceTheListingEnds()
{
    Scene s;
    const auto other = s.otherProgram();
    s.source->RefreshInSlices(10);
    QVERIFY_THROWS_EXCEPTION(platform::DbError,
                             other->execute(QStringLiteral("UPDATE Main SET Notes = 'x' WHERE ID = 1")));
    QTRY_VERIFY(!s.source->isListing());
    QCOMPARE(other->execute(QStringLiteral("UPDATE Main SET Notes = 'x' WHERE ID = 1")), 1);
    QCOMPARE(listedNames(s.grid), namesUpTo(Rows));
}

void TestSlicedListing::aNewListingOrTheEndGivesTheRestUp()
{
    Scene s;
    const auto other = s.otherProgram();
    s.source->RefreshInSlices(10);
    s.source->setRecordSource(QStringLiteral("SELECT Name, ID FROM Main WHERE ID <= 3 ORDER BY ID"));
    s.source->Refresh();
    QVERIFY(!s.source->isListing());
    QTest::qWait(50);
    QCOMPARE(listedNames(s.grid), namesUpTo(3));
    QCOMPARE(s.grid.model()->rowCount(), 3);

    // The data source's end gives up its rest and the file's lock with it.
    s.source->setRecordSource(Listing);
    s.source->RefreshInSlices(10);
    s.source.reset();
    QCOMPARE(other->execute(QStringLiteral("UPDATE Main SET Notes = 'x' WHERE ID = 1")), 1);
    QTest::qWait(50);
    QCOMPARE(listedNames(s.grid), namesUpTo(10));
    // With no listing under way, writes go through as ever.
    QCOMPARE(s.file.db().execute(QStringLiteral("UPDATE Main SET Notes = 'y' WHERE ID = 2")), 1);
}

void TestSlicedListing::closingTheConnectionGivesTheRestUp()
{
    Scene s;
    std::unique_ptr<platform::Database> db = s.file.take();
    s.source->setDatabase(db.get());
    s.source->RefreshInSlices(10);
    db.reset();
    QVERIFY(!s.source->isListing());
    QTest::qWait(50);
    QCOMPARE(listedNames(s.grid), namesUpTo(10));
}

// A row that fails half-way ends the listing with the rows before it; the window's guard hears of it.
void TestSlicedListing::aFailingSliceEndsTheListingThroughTheGuard()
{
    Scene s;
    // abs() of the smallest integer overflows: the 150th row cannot be read.
    s.source->setRecordSource(QStringLiteral("SELECT Name, abs(CASE WHEN ID = 150 THEN -9223372036854775807 "
                                             "- 1 ELSE ID END) FROM Main ORDER BY ID"));
    QStringList failures;
    s.source->setSliceGuard([&failures](const std::function<void()>& slice) {
        try {
            slice();
        } catch (const platform::RuntimeError& e) {
            failures << e.description();
        }
    });
    QSignalSpy refreshed(s.source.get(), &DataSource::refreshed);
    s.source->RefreshInSlices(10);
    QTRY_VERIFY(!s.source->isListing());
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().contains(QStringLiteral("overflow")), qPrintable(failures.first()));
    QCOMPARE(listedNames(s.grid), namesUpTo(149));
    QCOMPARE(s.grid.model()->rowCount(), 149);
    QCOMPARE(s.counter.moreEnded, s.counter.moreBegun);
    QCOMPARE(refreshed.count(), 0);
}

void TestSlicedListing::withoutAGuardTheWriteCarriesTheFailure()
{
    Scene s;
    s.source->setRecordSource(QStringLiteral("SELECT Name, abs(CASE WHEN ID = 150 THEN -9223372036854775807 "
                                             "- 1 ELSE ID END) FROM Main ORDER BY ID"));
    s.source->RefreshInSlices(10);
    QVERIFY_THROWS_EXCEPTION(platform::DbError, s.file.db().execute(QStringLiteral("DELETE FROM Main")));
    QCOMPARE(s.file.db().openRecordset(QStringLiteral("SELECT count(*) FROM Main")).Fields(0).number(), Rows);
    QVERIFY(!s.source->isListing());
    QCOMPARE(listedNames(s.grid), namesUpTo(149));
}

SURBELAN_TEST_MAIN(TestSlicedListing)
#include "TestSlicedListing.moc"
