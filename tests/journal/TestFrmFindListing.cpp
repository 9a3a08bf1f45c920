// The search window over more movements than its first screen: the first rows at once, the rest
// while the window answers, whatever needs every row listing the rest first, and writes, here or in
// another program, never waiting for the rest.
#include "FindFixture.h"
#include "TestMain.h"

#include "DataFile.h"
#include "DataSource.h"
#include "Errors.h"
#include "MoveListing.h"
#include "PrintGraid.h"
#include "RecordingPrinter.h"
#include "Sqlite.h"

using namespace findtest;
using journal::frmFind;
using platform::DialogQueue::queueAnswer;

namespace
{

// More cash movements than the first screen lists, with amounts in no order and notes n1, n2, ...
constexpr int CashRows = 3 * frmFind::FirstListed;
constexpr int CreditRows = 5;

const core::MoveColumns& Cash = core::CashMoveColumns;

class ListingFixture : public FindFixture
{
public:
    ListingFixture()
    {
        file.db().execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO Main (TheDate, Cash, Type, Name, Comming, Notes) "
                           "SELECT ?, 1, 'دفعة', 'زبون ' || (i % 7), (i * 7919) % 1000 + 1, 'n' || i FROM n"),
            {CashRows, stored(Day)});
        for (int i = 0; i < CreditRows; ++i)
            file.insertMain(creditRow(Day, Omar, Tea, 1 + i, 10));
    }

    // The window as the menu makes it, before any turn of the event loop lists more.
    frmFind* made()
    {
        core::DB = file.take();
        journal::registerWindows();
        f = core::windowOf<frmFind>(QStringLiteral("frmFind"));
        f->resize(1100, 760);
        return f;
    }
    QList<qint64> idsOfMain(const QString& where) const
    {
        QList<qint64> ids;
        for (platform::Recordset rs = core::DB->openRecordset(
                 QStringLiteral("SELECT ID FROM Main WHERE %1 ORDER BY ID").arg(where));
             !rs.isEOF(); rs.MoveNext())
            ids << qint64(rs.Fields(0).number());
        return ids;
    }
    QList<qint64> cashIds() const { return idsOfMain(QStringLiteral("Cash = 1")); }
    bool listing() const { return f->datView->isListing(); }

    // The rows the grid held when the program's connection first wrote a movement (-1 before).
    int rowsAtFirstWrite = -1;
    void watchWrites()
    {
        sqlite3_update_hook(
            core::DB->handle(),
            [](void* fixture, int, const char*, const char* table, sqlite3_int64) {
                auto* self = static_cast<ListingFixture*>(fixture);
                if (self->rowsAtFirstWrite < 0 && qstrcmp(table, "Main") == 0)
                    self->rowsAtFirstWrite = self->grid()->Rows() - 1;
            },
            this);
    }
    ~ListingFixture() override
    {
        if (core::DB)
            sqlite3_update_hook(core::DB->handle(), nullptr, nullptr);
    }
};

} // namespace

class TestFrmFindListing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::DialogQueue::enable(); }

    void opensOnItsFirstRowsAndListsTheRest();
    void whatNeedsEveryRowListsTheRestFirst_data();
    void whatNeedsEveryRowListsTheRestFirst();
    void aSaveInTheJournalDoesNotWaitForTheRest();
    void aCorrectionListsThroughItsRowAtOnce();
    void aCorrectionInASearchShowsItsRowOnce();
    void theRowKeptIsInViewAfterTheRelist_data();
    void theRowKeptIsInViewAfterTheRelist();
    void anotherProgramWritesWhileTheRestArrives();
    void anotherListingOrClosingGivesTheRestUp();
};

void TestFrmFindListing::opensOnItsFirstRowsAndListsTheRest()
{
    ListingFixture find;
    frmFind* f = find.made();
    const QList<qint64> all = find.cashIds();
    QVERIFY(find.listing());
    QCOMPARE(find.listedIds(), all.mid(0, frmFind::FirstListed));
    // Laid out and on its first row already.
    QCOMPARE(find.grid()->ColWidth(Cash.ID), 0);
    QCOMPARE(find.grid()->TextMatrix(0, Cash.Comming), QStringLiteral("الوارد"));
    QCOMPARE(find.grid()->Row(), 1);

    f->show();
    QTRY_VERIFY(!find.listing());
    QCOMPARE(find.listedIds(), all);
    QCOMPARE(find.grid()->model()->rowCount(), CashRows);
    QCOMPARE(find.grid()->Row(), 1);
    QCOMPARE(find.shown().size(), 0);
}

void TestFrmFindListing::whatNeedsEveryRowListsTheRestFirst_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("sorting") << "sort";
    QTest::newRow("printing every row") << "print";
    QTest::newRow("Ctrl+End") << "last";
    QTest::newRow("Ctrl+Shift+End") << "select";
}

// Before any more rows arrive, the user sorts, prints every row or goes to the last one: each acts on
// every cash movement, as when the whole listing was shown at once.
void TestFrmFindListing::whatNeedsEveryRowListsTheRestFirst()
{
    QFETCH(QString, action);
    ListingFixture find;
    frmFind* f = find.made();
    QVERIFY(find.listing());
    platform::FlexGrid* grid = find.grid();

    if (action == "sort") {
        find.pick(f->cmbOrderCash, 0); // by money in, ascending
        QList<double> amounts;
        for (const QString& text : find.column(Cash.Comming))
            amounts << text.toDouble();
        QCOMPARE(amounts.size(), CashRows);
        QVERIFY(std::is_sorted(amounts.begin(), amounts.end()));
        QCOMPARE(grid->RowSel(), CashRows);
    } else if (action == "print") {
        platform::RecordingPrinter printer;
        core::setPrinter(&printer);
        find.click(f->cmdPrint);
        core::setPrinter(nullptr);
        QStringList printed;
        for (const platform::RecordedPage& page : printer.pages())
            printed += page.texts();
        QVERIFY(printed.contains(QStringLiteral("n1")));
        QVERIFY(printed.contains(QStringLiteral("n%1").arg(CashRows)));
    } else {
        const Qt::KeyboardModifiers keys =
            action == "select" ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_End, keys);
        QCOMPARE(action == "select" ? grid->RowSel() : grid->Row(), CashRows);
        QCOMPARE(grid->TextMatrix(CashRows, Cash.Notes), QStringLiteral("n%1").arg(CashRows));
    }
    QVERIFY(!find.listing());
    QCOMPARE(find.shown().size(), 0);
}

// The journal saves a line while the search window still lists: the line is saved at once, before
// the rest is listed, and shows once in the rest when its place comes.
void TestFrmFindListing::aSaveInTheJournalDoesNotWaitForTheRest()
{
    ListingFixture find;
    find.made();
    find.watchWrites();
    auto* day = core::windowOf<journal::frmDay>(QStringLiteral("frmDay"));
    journal::EntryFields& cash = *day->fields(0);
    cash.dbcType->setText(Payment);
    cash.optComming->setChecked(true);
    cash.dbcName->setText(Ali);
    cash.txtComming->setText(QStringLiteral("50"));
    day->cmdSaveCash_Click();

    QCOMPARE(find.cashIds().size(), CashRows + 1);
    QCOMPARE(find.rowsAtFirstWrite, frmFind::FirstListed);
    QTRY_VERIFY(!find.listing());
    QCOMPARE(find.listedIds(), find.cashIds());
    QCOMPARE(find.shown().size(), 0);
}

// A correction of a listed row writes before the rest is listed, then lists again, at once through
// the row and a screen below it, and the row is current again; the rest follows, the corrected row
// once.
void TestFrmFindListing::aCorrectionListsThroughItsRowAtOnce()
{
    ListingFixture find;
    frmFind* f = find.made();
    find.watchWrites();
    const int row = frmFind::FirstListed - 10;
    const qint64 id = find.cashIds().at(row - 1);
    find.choosePage(frmFind::EditPage);
    find.grid()->setRow(row);
    f->msfView_EnterCell();
    find.put(find.box("txtNotes(0)"), QStringLiteral("مصحح"));
    queueAnswer(platform::vbYes);
    f->cmdUpdateCash->click();

    QCOMPARE(find.mainRow(id)["Notes"].toString(), QStringLiteral("مصحح"));
    QCOMPARE(find.rowsAtFirstWrite, frmFind::FirstListed);
    QVERIFY(find.listing());
    QCOMPARE(find.grid()->Rows() - 1, row + frmFind::FirstListed);
    QCOMPARE(find.grid()->Row(), row);
    QCOMPARE(find.grid()->TextMatrix(row, Cash.Notes), QStringLiteral("مصحح"));
    QTRY_VERIFY(!find.listing());
    QCOMPARE(find.listedIds(), find.cashIds());
    QCOMPARE(find.column(Cash.Notes).count(QStringLiteral("مصحح")), 1);
}

// A search's result listed again after a correction arrives in its own order, by name: the row
// whose name the correction moved past the first screen comes once, in its new place.
void TestFrmFindListing::aCorrectionInASearchShowsItsRowOnce()
{
    ListingFixture find;
    frmFind* f = find.made();
    f->show();
    QTRY_VERIFY(!find.listing());
    find.searchName(QString());
    QCOMPARE(find.listedIds().size(), CashRows);
    const int row = 10;
    const qint64 id = find.listedIds().at(row - 1);
    find.choosePage(frmFind::EditPage);
    find.grid()->setRow(row);
    f->msfView_EnterCell();
    const QString last = QStringLiteral("يييي");
    find.put(find.combo("dbcName(0)"), last);
    queueAnswer(platform::vbYes);
    f->cmdUpdateCash->click();

    QCOMPARE(find.mainRow(id)["Name"].toString(), last);
    QVERIFY(find.listing());
    QVERIFY(!find.listedIds().contains(id));
    QVERIFY(find.grid()->listEveryRow());
    const QList<qint64> listed = find.listedIds();
    QCOMPARE(listed.size(), CashRows);
    QCOMPARE(listed.count(id), 1);
    QCOMPARE(listed.last(), id);
    QCOMPARE(QSet<qint64>(listed.begin(), listed.end()).size(), CashRows);
}

void TestFrmFindListing::theRowKeptIsInViewAfterTheRelist_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("deleted");
    // The grid's top row when the user saves; 0 when the row was just scrolled into view.
    QTest::addColumn<int>("topRow");
    QTest::newRow("correction near the top") << 3 << false << 0;
    QTest::newRow("correction at the end of the first screen") << frmFind::FirstListed << false << 0;
    QTest::newRow("correction in a later slice") << frmFind::FirstListed + 150 << false << 0;
    QTest::newRow("correction of the last row") << CashRows << false << 0;
    QTest::newRow("deletion in a later slice") << 2 * frmFind::FirstListed + 7 << true << 0;
    QTest::newRow("deletion of the last row") << CashRows << true << 0;
    // The fields still hold the row, but the user scrolled the grid away from it before saving.
    QTest::newRow("correction of the last row, scrolled up since")
        << CashRows << false << frmFind::FirstListed;
    QTest::newRow("correction near the top, scrolled down since") << 3 << false << 2 * frmFind::FirstListed;
    QTest::newRow("deletion of the row at the top of the screen")
        << frmFind::FirstListed + 50 << true << frmFind::FirstListed + 50;
}

// Wherever the row corrected or deleted stood, the row made current after the relist is on the
// screen, and stays there while the rest of the listing arrives.
void TestFrmFindListing::theRowKeptIsInViewAfterTheRelist()
{
    QFETCH(int, row);
    QFETCH(bool, deleted);
    QFETCH(int, topRow);
    ListingFixture find;
    frmFind* f = find.made();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QTRY_VERIFY(!find.listing());
    platform::FlexGrid* grid = find.grid();
    const auto inView = [grid](int r) {
        const int y = grid->rowViewportPosition(r - grid->FixedRows());
        return y >= 0 && y + grid->rowHeight(r - grid->FixedRows()) <= grid->viewport()->height();
    };
    find.choosePage(frmFind::EditPage);
    grid->setFocus();
    grid->setRow(row);
    grid->scrollTo(grid->model()->index(row - 1, 0));
    QVERIFY(inView(row));
    f->msfView_EnterCell();
    if (topRow > 0)
        grid->setTopRow(topRow);
    queueAnswer(platform::vbYes);
    if (deleted) {
        f->cmdDeleteCash->click();
        --row;
    } else {
        find.put(find.box("txtNotes(0)"), QStringLiteral("مصحح"));
        f->cmdUpdateCash->click();
        QCOMPARE(grid->TextMatrix(row, Cash.Notes), QStringLiteral("مصحح"));
    }
    QCOMPARE(grid->Row(), row);
    QVERIFY2(inView(row), qPrintable(QStringLiteral("top row %1").arg(grid->TopRow())));
    QTRY_VERIFY(!find.listing());
    QCOMPARE(grid->Row(), row);
    QVERIFY2(inView(row), qPrintable(QStringLiteral("top row %1").arg(grid->TopRow())));
}

// Another program writes the file while the rest of the listing arrives: its write goes through at
// once, with no wait for a lock, and its new row shows at its place.
void TestFrmFindListing::anotherProgramWritesWhileTheRestArrives()
{
    ListingFixture find;
    frmFind* f = find.made();
    QVERIFY(find.listing());
    auto other = platform::Database::open(core::DB->path(), data::defaultKey());
    sqlite3_busy_timeout(other->handle(), 0);
    QCOMPARE(other->execute(QStringLiteral("UPDATE Main SET Notes = 'x' WHERE ID = ?"),
                            {find.cashIds().at(CashRows - 1)}),
             1);
    testsupport::insertRow(*other, QStringLiteral("Main"),
                           {{"TheDate", stored(Day)}, {"Cash", 1}, {"Type", Payment}, {"Notes", "y"}});
    QVERIFY(find.listing());
    f->show();
    QTRY_VERIFY(!find.listing());
    QCOMPARE(find.listedIds(), find.cashIds());
    QCOMPARE(find.column(Cash.Notes).mid(CashRows - 1), (QStringList{"x", "y"}));
}

void TestFrmFindListing::anotherListingOrClosingGivesTheRestUp()
{
    ListingFixture find;
    frmFind* f = find.made();
    f->optFuture->setChecked(true);
    QVERIFY(!find.listing());
    QTest::qWait(50);
    QCOMPARE(find.listedIds(), find.idsOfMain(QStringLiteral("Cash = 0")));

    // Back in cash mode, closing the window gives up the rest: nothing more is read for it.
    f->optCash->setChecked(true);
    QVERIFY(find.listing());
    const QPointer<frmFind> window(f);
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    QTest::qWait(50);
    QVERIFY(sqlite3_next_stmt(core::DB->handle(), nullptr) == nullptr);
}

SURBELAN_TEST_MAIN(TestFrmFindListing)
#include "TestFrmFindListing.moc"
