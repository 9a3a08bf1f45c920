// A listing that shows its first rows at once and the rest in slices, each a statement of its own:
// what the bound controls receive, that no statement stays open between slices (so no write waits
// for the rest), how a slice resumes after the last row listed, and how the rest is given up.
#include "BoundCombo.h"
#include "ConnectionLease.h"
#include "DataFile.h"
#include "DataSource.h"
#include "Database.h"
#include "Errors.h"
#include "FlexGrid.h"
#include "Sqlite.h"
#include "TestDataFile.h"
#include "TestMain.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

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
    std::unique_ptr<platform::Database> otherProgram() const
    {
        auto other = platform::Database::open(file.path(), data::defaultKey());
        sqlite3_busy_timeout(other->handle(), 0);
        return other;
    }
};

// No statement of the connection is open: nothing holds the file's read lock.
bool noStatementOpen(platform::Database& db)
{
    return sqlite3_next_stmt(db.handle(), nullptr) == nullptr;
}

// A guard that keeps the failures a window would show.
DataSource::SliceGuard keepingFailures(QStringList& failures)
{
    return [&failures](const std::function<void()>& slice) {
        try {
            slice();
        } catch (const platform::RuntimeError& e) {
            failures << e.description();
        }
    };
}

// Every row's cells, joined, of a data source's statement run at once.
QStringList wholeResult(platform::Database& db, const QString& sql)
{
    QStringList rows;
    for (platform::Statement st = db.prepare(sql); st.step();) {
        QStringList cells;
        for (int i = 0; i < st.columnCount(); ++i)
            cells << st.text(i);
        rows << cells.join(u'|');
    }
    return rows;
}

QStringList gridRows(const FlexGrid& grid)
{
    QStringList rows;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

// abs() of the smallest integer overflows: the 150th row cannot be read.
const QString FailingAt150 = QStringLiteral(
    "SELECT Name, abs(CASE WHEN ID = 150 THEN -9223372036854775807 - 1 ELSE ID END) FROM Main ORDER BY ID");

} // namespace

class TestSlicedListing : public QObject
{
    Q_OBJECT

private slots:
    void firstRowsAtOnceTheRestFromTheEventLoop();
    void theGridAsksForMoreAsItShowsItsLastRow();
    void everyRowOnDemandKeepsTheCurrentCell();
    void sortingAndCtrlEndTakeEveryRow_data();
    void sortingAndCtrlEndTakeEveryRow();
    void noStatementStaysOpenBetweenSlices();
    void aWriteDoesNotWaitForTheRest_data();
    void aWriteDoesNotWaitForTheRest();
    void anotherProgramWritesWhileTheRestArrives();
    void aRowWhoseKeysMoveOnIsNotListedTwice();
    void anOrderNoIndexServesIsSortedOnce();
    void aWriterThatWaitsNeverFailsDuringAListing();
    void rowsSortedOnceShowWhatTheFileHoldsWhenListed();
    void eachSliceResumesAfterTheLastKey_data();
    void eachSliceResumesAfterTheLastKey();
    void aResumedListingSeeksByItsKey_data();
    void aResumedListingSeeksByItsKey();
    void whatCannotResumeIsListedWhole_data();
    void whatCannotResumeIsListedWhole();
    void aNewListingOrTheEndGivesTheRestUp();
    void aFailingSliceEndsTheListingThroughTheGuard();
    void theRestWaitsWhileTheConnectionIsLent();
    void withoutAGuardTheCallerCarriesTheFailure();
};

void TestSlicedListing::firstRowsAtOnceTheRestFromTheEventLoop()
{
    Scene s;
    QSignalSpy refreshed(s.source.get(), &DataSource::refreshed);
    s.source->refreshInSlices(10);
    QVERIFY(s.source->isListing());
    QCOMPARE(s.source->RecordCount(), 10);
    QCOMPARE(listedNames(s.grid), namesUpTo(10));
    QCOMPARE(s.grid.model()->rowCount(), 10);
    // The grid holds the statement's fields only, not the keys a slice resumes after.
    QCOMPARE(s.grid.Cols(), 3);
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
    s.source->refreshInSlices(Rows + 1);
    QVERIFY(!s.source->isListing());
    QCOMPARE(refreshed.count(), 2);
}

// A view that shows the last row listed asks its model for more; the model takes the next slice.
void TestSlicedListing::theGridAsksForMoreAsItShowsItsLastRow()
{
    Scene s;
    s.source->refreshInSlices(10);
    // Scrolled to its last column, the grid needs no more rows.
    s.grid.resize(200, 400);
    s.grid.setColWidth(1, 3000);
    s.grid.setColWidth(2, 3000);
    s.grid.setLeftCol(2);
    QVERIFY(s.grid.horizontalScrollBar()->value() > 0);
    QVERIFY(s.source->isListing());

    QAbstractItemModel* model = s.grid.model();
    QVERIFY(model->canFetchMore(QModelIndex()));
    model->fetchMore(QModelIndex());
    QVERIFY(!s.source->isListing());
    QCOMPARE(listedNames(s.grid), namesUpTo(Rows));
    QVERIFY(!model->canFetchMore(QModelIndex()));
}

void TestSlicedListing::everyRowOnDemandKeepsTheCurrentCell()
{
    Scene s;
    s.source->refreshInSlices(10);
    s.grid.setRow(4);
    s.grid.setCol(1);
    s.grid.setRowSel(7);

    QVERIFY(s.grid.listEveryRow());
    QVERIFY(!s.source->isListing());
    QCOMPARE(listedNames(s.grid), namesUpTo(Rows));
    QCOMPARE(s.grid.model()->rowCount(), Rows);
    // Rows arriving below leave the current cell and the selection where the user left them.
    QCOMPARE(s.grid.Row(), 4);
    QCOMPARE(s.grid.RowSel(), 7);
    QCOMPARE(s.grid.selectionModel()->currentIndex().row(), 3);
    QCOMPARE(s.grid.selectionModel()->selectedIndexes().size(), 4);
    // Once every row is there, asking again lists nothing more.
    QVERIFY(s.grid.listEveryRow());
    QCOMPARE(s.grid.model()->rowCount(), Rows);
}

void TestSlicedListing::sortingAndCtrlEndTakeEveryRow_data()
{
    QTest::addColumn<bool>("sort");
    QTest::newRow("sorting") << true;
    QTest::newRow("Ctrl+End") << false;
}

// The grid's own actions that need every row list the rest first.
void TestSlicedListing::sortingAndCtrlEndTakeEveryRow()
{
    QFETCH(bool, sort);
    Scene s;
    s.source->refreshInSlices(10);
    if (sort) {
        s.grid.setSort(platform::flexSortGenericDescending);
        QCOMPARE(s.grid.TextMatrix(Rows, 2), QStringLiteral("1"));
    } else {
        QTest::keyClick(&s.grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(s.grid.Row(), Rows);
    }
    QVERIFY(!s.source->isListing());
    QCOMPARE(s.grid.Rows(), Rows + 1);
}

void TestSlicedListing::noStatementStaysOpenBetweenSlices()
{
    Scene s;
    s.source->refreshInSlices(10);
    QVERIFY(noStatementOpen(s.file.db()));
    s.source->listNextSlice();
    QVERIFY(noStatementOpen(s.file.db()));
    s.source->setRecordSource(FailingAt150);
    s.source->setSliceGuard([](const std::function<void()>& slice) {
        try {
            slice();
        } catch (const platform::RuntimeError&) {
        }
    });
    s.source->refreshInSlices(10);
    QVERIFY(!s.source->listEveryRow());
    QVERIFY(noStatementOpen(s.file.db()));
}

void TestSlicedListing::aWriteDoesNotWaitForTheRest_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("script");
    QTest::addColumn<QStringList>("listed");
    QStringList added = namesUpTo(Rows);
    added << QStringLiteral("new");
    QStringList changed = namesUpTo(Rows);
    changed[199] = QStringLiteral("changed");
    QStringList deleted = namesUpTo(Rows);
    deleted.removeAt(249);
    QTest::newRow("a new row") << "INSERT INTO Main (Name) VALUES ('new')" << false << added;
    QTest::newRow("a correction of a row not yet listed")
        << "UPDATE Main SET Name = 'changed' WHERE ID = 200" << false << changed;
    QTest::newRow("a deletion of a row not yet listed")
        << "DELETE FROM Main WHERE ID = 250" << false << deleted;
    QTest::newRow("a script") << "DELETE FROM Main WHERE ID > 100;" << true << namesUpTo(100);
}

// Whoever writes through the connection (another window saving, say), the write goes through at
// once, before the rest is listed; the rest then shows the file as it is, each row once.
void TestSlicedListing::aWriteDoesNotWaitForTheRest()
{
    QFETCH(QString, write);
    QFETCH(bool, script);
    QFETCH(QStringList, listed);
    Scene s;
    s.source->refreshInSlices(10);
    if (script)
        s.file.db().executeScript(write);
    else
        s.file.db().execute(write);
    QVERIFY(s.source->isListing());
    QCOMPARE(s.source->RecordCount(), 10);

    QTRY_VERIFY(!s.source->isListing());
    QCOMPARE(listedNames(s.grid), listed);
    QCOMPARE(s.grid.model()->rowCount(), listed.size());
}

// Another program's write never waits for the rest of a listing: it goes through at once, with no
// wait for a lock, and its row shows when its place comes.
void TestSlicedListing::anotherProgramWritesWhileTheRestArrives()
{
    Scene s;
    const auto other = s.otherProgram();
    s.source->refreshInSlices(10);
    QCOMPARE(other->execute(QStringLiteral("UPDATE Main SET Name = 'x' WHERE ID = 100")), 1);
    QCOMPARE(other->execute(QStringLiteral("INSERT INTO Main (Name) VALUES ('y')")), 1);
    QVERIFY(s.source->isListing());
    QTRY_VERIFY(!s.source->isListing());
    QStringList listed = namesUpTo(Rows);
    listed[99] = QStringLiteral("x");
    listed << QStringLiteral("y");
    QCOMPARE(listedNames(s.grid), listed);
}

// Listed by name, a row another program renames past the last name listed comes to the slice's
// statement again: it is not listed a second time.
void TestSlicedListing::aRowWhoseKeysMoveOnIsNotListedTwice()
{
    Scene s;
    const auto other = s.otherProgram();
    s.source->setRecordSource(QStringLiteral("SELECT Name, ID FROM Main ORDER BY Name, ID"));
    s.source->refreshInSlices(10);
    const QString firstListed = s.grid.TextMatrix(1, 1);
    QCOMPARE(other->execute(QStringLiteral("UPDATE Main SET Name = 'zz' WHERE Name = ?"), {firstListed}), 1);
    QVERIFY(s.grid.listEveryRow());
    QCOMPARE(s.source->RecordCount(), Rows);
    QCOMPARE(s.grid.model()->rowCount(), Rows);
    QVERIFY(!listedNames(s.grid).contains(QStringLiteral("zz")));
}

// Rows of Main named in an order of their own: "اسم <k>", k from 0 to 996 in no order, noted n<i>.
void writeNamedRows(platform::Database& db, int count)
{
    db.execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                       "INSERT INTO Main (Name, Notes) SELECT 'اسم ' || ((i * 7919) % 997), 'n' || i FROM n"),
        {count});
}

const QString ByName = QStringLiteral("SELECT Name, Notes, ID FROM Main WHERE Notes <> 'gone' "
                                      "ORDER BY Name COLLATE arabic, ID");

// No index serves the program's collation: the rest is sorted once, and every slice lists its rows
// by their places in that order, however long the whole sort takes against the slice's clock.
void TestSlicedListing::anOrderNoIndexServesIsSortedOnce()
{
    constexpr int Count = 3000, First = 50, PerSlice = 100;
    TestDataFile file;
    writeNamedRows(file.db(), Count);
    DataSource source;
    source.setDatabase(&file.db());
    source.setRecordSource(ByName);
    // A clock of a millisecond: one sort of the rest takes longer.
    source.setSliceSize(PerSlice, 1);
    FlexGrid grid;
    grid.setDataSource(&source);
    SliceCounter counter;
    source.bind(&counter);
    source.refreshInSlices(First);
    while (source.isListing())
        source.listNextSlice();
    QVERIFY2(counter.moreBegun <= (Count - First) / PerSlice + 2,
             qPrintable(QString::number(counter.moreBegun)));
    QCOMPARE(gridRows(grid), wholeResult(file.db(), ByName));
}

// Another program writes every few milliseconds, waiting for the file at most 200 ms as an ordinary
// program does, while a long listing arrives and while the rest is asked for at once: none of its
// writes fails.
void TestSlicedListing::aWriterThatWaitsNeverFailsDuringAListing()
{
    constexpr int Count = 250000;
    TestDataFile file;
    writeNamedRows(file.db(), Count);
    DataSource source;
    source.setDatabase(&file.db());
    source.setRecordSource(QStringLiteral("SELECT Name, Notes, ID FROM Main ORDER BY ID"));
    FlexGrid grid;
    grid.setDataSource(&source);

    std::atomic<bool> done = false;
    std::atomic<int> written = 0;
    QStringList failures;
    std::thread writer([&] {
        auto other = platform::Database::open(file.path(), data::defaultKey());
        sqlite3_busy_timeout(other->handle(), 200);
        // Writes often, without waiting for the disk.
        other->executeScript(QStringLiteral("PRAGMA synchronous = OFF;"));
        while (!done) {
            try {
                other->execute(QStringLiteral("UPDATE Main SET Notes = ? WHERE ID = 1"), {written.load()});
                ++written;
            } catch (const platform::DbError& e) {
                failures << e.description();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    QTRY_VERIFY(written > 0);
    source.refreshInSlices(100);
    QTest::qWait(20);
    const int before = written;
    const bool listed = grid.listEveryRow();
    const int during = written - before;
    done = true;
    writer.join();
    QVERIFY(listed);
    QCOMPARE(source.RecordCount(), Count);
    QVERIFY(during > 0);
    QCOMPARE(failures, QStringList());
}

// The order is the one sorted, but each row shows what the file holds when its slice comes: one
// changed since shows its new values, one that no longer meets the condition or was deleted is not
// listed.
void TestSlicedListing::rowsSortedOnceShowWhatTheFileHoldsWhenListed()
{
    TestDataFile file;
    writeNamedRows(file.db(), 400);
    DataSource source;
    source.setDatabase(&file.db());
    source.setRecordSource(ByName);
    source.setSliceSize(50, 0);
    FlexGrid grid;
    grid.setDataSource(&source);
    const QStringList whole = wholeResult(file.db(), ByName);
    source.refreshInSlices(10);
    source.listNextSlice();
    QCOMPARE(source.RecordCount(), 60);
    const auto idOf = [&whole](int at) { return whole.at(at).section(u'|', 2).toLongLong(); };
    auto other = platform::Database::open(file.path(), data::defaultKey());
    other->execute(QStringLiteral("UPDATE Main SET Notes = 'changed', Name = 'ي' WHERE ID = ?"), {idOf(100)});
    other->execute(QStringLiteral("UPDATE Main SET Notes = 'gone' WHERE ID = ?"), {idOf(200)});
    other->execute(QStringLiteral("DELETE FROM Main WHERE ID = ?"), {idOf(300)});
    QVERIFY(grid.listEveryRow());
    QStringList expected = whole;
    expected[100] = QStringLiteral("ي|changed|%1").arg(idOf(100));
    expected.removeAt(300);
    expected.removeAt(200);
    QCOMPARE(gridRows(grid), expected);
}

void TestSlicedListing::eachSliceResumesAfterTheLastKey_data()
{
    QTest::addColumn<QString>("order");
    QTest::newRow("by ID") << "ID";
    QTest::newRow("by name in the program's collation") << "Name COLLATE arabic, ID";
    QTest::newRow("by date") << "TheDate, ID";
    QTest::newRow("by date, latest first") << "TheDate DESC, ID";
    QTest::newRow("by two keys with Null") << "Notes, Name COLLATE arabic desc, ID";
    QTest::newRow("by an amount") << "Comming, ID";
}

// Wherever the first part ends, among equal keys, Nulls or before the last row, the rest lists the
// rows after it as the whole statement orders them.
void TestSlicedListing::eachSliceResumesAfterTheLastKey()
{
    QFETCH(QString, order);
    TestDataFile file;
    const QStringList names = {QStringLiteral("علي"), QStringLiteral("Ali"), QStringLiteral("ali"), QString(),
                               QStringLiteral("عمر"), QStringLiteral("أحمد")};
    for (int i = 0; i < 17; ++i) {
        QVariantMap row{{"TheDate", QStringLiteral("2024-01-0%1").arg(1 + i % 3)},
                        {"Comming", (i * 7) % 4 * 0.5}};
        if (!names.at(i % names.size()).isNull())
            row.insert("Name", names.at(i % names.size()));
        if (i % 4 != 0)
            row.insert("Notes", QStringLiteral("n%1").arg(i % 2));
        file.insertMain(row);
    }
    file.db().execute(QStringLiteral("UPDATE Main SET Name = NULL WHERE Name = ''"));
    file.db().execute(QStringLiteral("UPDATE Main SET Notes = NULL WHERE Notes = ''"));
    const QString sql =
        QStringLiteral("SELECT Name, Notes, TheDate, Comming, ID FROM Main WHERE ID > ? ORDER BY ") + order;
    const QStringList whole = wholeResult(file.db(), QString(sql).replace(u'?', u'0'));
    QCOMPARE(whole.size(), 17);

    DataSource source;
    source.setDatabase(&file.db());
    source.setRecordSource(sql, {0});
    FlexGrid grid;
    grid.setDataSource(&source);
    for (int first = 1; first <= 17; ++first) {
        source.refreshInSlices(first);
        QCOMPARE(source.RecordCount(), first);
        QVERIFY(grid.listEveryRow());
        QVERIFY2(gridRows(grid) == whole, qPrintable(QStringLiteral("first part of %1").arg(first)));
    }
}

void TestSlicedListing::aResumedListingSeeksByItsKey_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("last");
    QTest::addColumn<QString>("seek");
    QTest::newRow("the mode's listing, by ID")
        << "select Name, ID from Main Where Cash=false And LastCase <> 'LastGoods' order by ID"
        << QVariantList{qint64(1000)} << "INTEGER PRIMARY KEY (rowid>?)";
    QTest::newRow("by date, then ID")
        << "select Name, ID from Main where Cash=True order by thedate,ID"
        << QVariantList{QStringLiteral("2020-05-01"), qint64(1000)} << "INDEX MainTheDate (TheDate>?)";
}

// A slice resumes by a seek on its first key, never a scan from the first row of all.
void TestSlicedListing::aResumedListingSeeksByItsKey()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, last);
    QFETCH(QString, seek);
    TestDataFile file;
    const std::optional<platform::SliceStatement> slices = platform::SliceStatement::of(sql);
    QVERIFY(slices);
    platform::Params params;
    const QString resumed = slices->after(last, 500, params);
    QStringList plan;
    for (platform::Statement st = file.db().prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + resumed, params);
         st.step();)
        plan << st.text(3);
    QVERIFY2(plan.join(u' ').contains(seek), qPrintable(plan.join(u'\n')));
}

void TestSlicedListing::whatCannotResumeIsListedWhole_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("no order") << "SELECT Name, ID FROM Main";
    QTest::newRow("not ending with ID") << "SELECT Name, ID FROM Main ORDER BY Name";
    QTest::newRow("grouped") << "SELECT Name, max(ID) AS ID FROM Main GROUP BY Name ORDER BY Name, ID";
    QTest::newRow("compound") << "SELECT Name, ID FROM Main UNION ALL SELECT 'x', 0 ORDER BY ID";
    QTest::newRow("limited") << "SELECT Name, ID FROM Main ORDER BY ID LIMIT 200";
}

void TestSlicedListing::whatCannotResumeIsListedWhole()
{
    QFETCH(QString, sql);
    Scene s;
    s.source->setRecordSource(sql);
    s.source->refreshInSlices(10);
    QVERIFY(!s.source->isListing());
    QCOMPARE(s.source->RecordCount(), wholeResult(s.file.db(), sql).size());
    QVERIFY(s.source->RecordCount() > 10);
}

void TestSlicedListing::aNewListingOrTheEndGivesTheRestUp()
{
    Scene s;
    s.source->refreshInSlices(10);
    s.source->setRecordSource(QStringLiteral("SELECT Name, ID FROM Main WHERE ID <= 3 ORDER BY ID"));
    s.source->Refresh();
    QVERIFY(!s.source->isListing());
    QTest::qWait(50);
    QCOMPARE(listedNames(s.grid), namesUpTo(3));
    QCOMPARE(s.grid.model()->rowCount(), 3);

    // The data source's end gives up its rest.
    s.source->setRecordSource(Listing);
    s.source->refreshInSlices(10);
    s.source.reset();
    QTest::qWait(50);
    QCOMPARE(listedNames(s.grid), namesUpTo(10));
    QVERIFY(s.grid.listEveryRow());
}

// A row that fails half-way ends the listing with the rows before it; the window's guard hears of it.
void TestSlicedListing::aFailingSliceEndsTheListingThroughTheGuard()
{
    Scene s;
    s.source->setRecordSource(FailingAt150);
    QStringList failures;
    s.source->setSliceGuard(keepingFailures(failures));
    QSignalSpy refreshed(s.source.get(), &DataSource::refreshed);
    s.source->refreshInSlices(10);
    QTRY_VERIFY(!s.source->isListing());
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().contains(QStringLiteral("overflow")), qPrintable(failures.first()));
    QCOMPARE(listedNames(s.grid), namesUpTo(149));
    QCOMPARE(s.grid.model()->rowCount(), 149);
    QCOMPARE(s.counter.moreEnded, s.counter.moreBegun);
    QCOMPARE(refreshed.count(), 0);

    // Asked for every row, the grid says they are not all there.
    s.source->refreshInSlices(10);
    QVERIFY(!s.grid.listEveryRow());
    QCOMPARE(failures.size(), 2);
    QCOMPARE(listedNames(s.grid), namesUpTo(149));
}

// Work aside that borrows the connection (the totals made again, say) while the rest arrives: the
// slices wait for it instead of failing, and the rest arrives once the connection is back.
void TestSlicedListing::theRestWaitsWhileTheConnectionIsLent()
{
    Scene s;
    QStringList failures;
    s.source->setSliceGuard(keepingFailures(failures));
    s.source->refreshInSlices(10);
    {
        platform::ConnectionLease lease(s.file.db());
        QTest::qWait(3 * DataSource::SliceMs);
        QVERIFY(s.source->isListing());
        QCOMPARE(s.source->RecordCount(), 10);
    }
    QTRY_VERIFY(!s.source->isListing());
    QCOMPARE(failures, QStringList());
    QCOMPARE(listedNames(s.grid), namesUpTo(Rows));
}

void TestSlicedListing::withoutAGuardTheCallerCarriesTheFailure()
{
    Scene s;
    s.source->setRecordSource(FailingAt150);
    s.source->refreshInSlices(10);
    QVERIFY_THROWS_EXCEPTION(platform::DbError, s.grid.listEveryRow());
    QVERIFY(!s.source->isListing());
    QCOMPARE(listedNames(s.grid), namesUpTo(149));
}

SURBELAN_TEST_MAIN(TestSlicedListing)
#include "TestSlicedListing.moc"
