// The totals the engine keeps of Main stay equal to Main's own sums whatever the shopkeeper writes
// through the windows, and a file upgraded by Vantrel gets them, right, when Surbelan6 first opens it.
#include "../journal/FindFixture.h"
#include "../journal/FormatFixture.h"
#include "../upgrader/OldDataFile.h"
#include "ProgressWatch.h"

#include "Convert.h"
#include "CoreWindows.h"
#include "DataFile.h"
#include "ProgramFolder.h"
#include "TotalsMismatches.h"
#include "Upgrade.h"
#include "frmZMDI.h"

#include <QLabel>
#include <QRandomGenerator>

using namespace formattest;
using journal::frmDay;
using testsupport::totalsMismatches;

namespace
{

// Latin names and classes in two cases, which the totals keep apart and the statements group.
const QStringList Names = {QStringLiteral("Ali"), QStringLiteral("ali"), Ali, QStringLiteral("زيد")};
const QStringList Classes = {QStringLiteral("Tea"), QStringLiteral("tea"), Tea, QStringLiteral("أرز")};
const QStringList Types = {Payment, GoodsItem, Expense};

// The rows of a grid that stand for a movement: those whose hidden last column holds an ID.
QList<int> movementRows(const platform::FlexGrid* grid)
{
    QList<int> rows;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
        if (platform::Val(grid->TextMatrix(r, grid->Cols() - 1)) > 0)
            rows << r;
    }
    return rows;
}

// The journal and the opening-balances window open together over one file, written at random (the
// same draws every run) as a shopkeeper fills them in; every question takes its default answer, Yes.
class RandomShop : public FormatFixture
{
public:
    enum Kind {
        CreditLine,
        CashLine,
        Correction,
        Deletion,
        OtherDay,
        OpeningSave,
        OpeningChange,
        OpeningDeletion
    };
    static constexpr int Kinds = OpeningDeletion + 1;

    void openBoth()
    {
        open();
        f = core::windowOf<frmFormat>(QStringLiteral("frmFormat"));
        f->show();
    }

    void write(Kind kind)
    {
        switch (kind) {
        case CreditLine:
            return creditLine();
        case CashLine:
            return cashLine();
        case Correction:
        case Deletion:
            return changeJournalRow(kind == Deletion);
        case OtherDay:
            return chooseDay(Day.addDays(m_rng.bounded(3) - 1));
        case OpeningSave:
            return openingSave();
        case OpeningChange:
        case OpeningDeletion:
            return changeOpeningRow(kind == OpeningDeletion);
        }
    }

    Kind draw() { return Kind(m_rng.bounded(Kinds)); }

private:
    const QString& pick(const QStringList& list) { return list.at(m_rng.bounded(int(list.size()))); }
    QString amount() { return QString::number(m_rng.bounded(1, 200000) / 100.0, 'f', 2); }
    QString count() { return QString::number(m_rng.bounded(1, 9)); }
    void side(journal::EntryFields& e) { click(m_rng.bounded(2) ? e.optExport : e.optComming); }
    // Pieces at a unit price, and the amount they come to.
    void goods(journal::EntryFields& e)
    {
        const QString pieces = count(), price = amount();
        put(e.dbcClass, pick(Classes));
        put(e.txtCount, pieces);
        put(e.txtPrice, price);
        put(e.amountBox(), QString::number(pieces.toInt() * price.toDouble(), 'f', 2));
    }

    void creditLine()
    {
        w->SSTab1->setCurrentIndex(frmDay::CreditTab);
        journal::EntryFields& e = *w->fields(1);
        side(e);
        put(e.dbcName, pick(Names));
        put(e.txtBillNum, count());
        goods(e);
        if (m_rng.bounded(3) == 0)
            click(e.chkSundries);
        click(w->cmdSave);
    }

    void cashLine()
    {
        w->SSTab1->setCurrentIndex(frmDay::CashTab);
        journal::EntryFields& e = *w->fields(0);
        const QString type = pick(Types);
        put(e.dbcType, type);
        side(e);
        if (type != Expense)
            put(e.dbcName, pick(Names));
        if (type == GoodsItem)
            goods(e);
        else
            put(e.amountBox(), amount());
        if (m_rng.bounded(4) == 0)
            click(e.chkSundries);
        click(w->cmdSaveCash);
    }

    // Loads a listed row of either page, then corrects its amount (and maybe its name) or deletes it.
    void changeJournalRow(bool remove)
    {
        const bool cash = m_rng.bounded(2);
        w->SSTab1->setCurrentIndex(cash ? frmDay::CashTab : frmDay::CreditTab);
        const QList<int> rows = movementRows(w->msfView);
        if (rows.isEmpty())
            return;
        clickCell(rows.at(m_rng.bounded(int(rows.size()))), 2, w->msfView);
        if (remove)
            return click(cash ? w->cmdDeleteCash : w->cmdDelete);
        journal::EntryFields& e = *w->fields(cash ? 0 : 1);
        put(e.amountBox(), amount());
        if (m_rng.bounded(2))
            put(e.dbcName, pick(Names));
        click(cash ? w->cmdUpdateCash : w->cmdUpdate);
    }

    void openingSave()
    {
        const int tab = m_rng.bounded(3);
        f->SSTab1->setCurrentIndex(tab);
        if (tab == frmFormat::DebtsTab) {
            put(f->dbcName, pick(Names));
            click(m_rng.bounded(2) ? f->optExport : f->optComming);
            put(f->txtComming->isEnabled() ? f->txtComming : f->txtExport, amount());
            click(f->cmdSaveMadeen);
        } else if (tab == frmFormat::GoodsTab) {
            put(f->dbcClass, pick(Classes));
            put(f->txtCount, count());
            put(f->txtPrice, amount());
            click(f->cmdSaveGoods);
        } else {
            put(f->txtBalance, amount());
            click(f->cmdSaveBox);
        }
    }

    void changeOpeningRow(bool remove)
    {
        const int tab = m_rng.bounded(3);
        f->SSTab1->setCurrentIndex(tab);
        const QList<int> rows = movementRows(f->msfView);
        if (rows.isEmpty())
            return;
        clickCell(rows.at(m_rng.bounded(int(rows.size()))), 1, f->msfView);
        QPushButton* const deletes[] = {f->cmdDeleteDebt, f->cmdDeleteGoods, f->cmdDeleteBox};
        QPushButton* const changes[] = {f->cmdUpdateDebt, f->cmdUpdateGoods, f->cmdUpdateBox};
        if (remove)
            return click(deletes[tab]);
        if (tab == frmFormat::DebtsTab)
            put(f->txtComming->isEnabled() ? f->txtComming : f->txtExport, amount());
        else if (tab == frmFormat::GoodsTab)
            put(f->txtCount, count());
        else
            put(f->txtBalance, amount());
        click(changes[tab]);
    }

    QRandomGenerator m_rng{20240307};
};

} // namespace

class TestTotalsThroughWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { platform::DialogQueue::enable(); }

    void windowWritesKeepTheTotals();
    void hugeAmountCorrectedOrDeleted_data();
    void hugeAmountCorrectedOrDeleted();
    void upgradedFileGetsItsTotalsAtStartUp();
};

void TestTotalsThroughWindows::windowWritesKeepTheTotals()
{
    RandomShop shop;
    shop.openBoth();
    int changed[RandomShop::Kinds] = {};
    for (int i = 0; i < 80; ++i) {
        const RandomShop::Kind kind = shop.draw();
        const QList<QVariantMap> before = shop.mainRows();
        shop.write(kind);
        shop.dismissFlash();
        if (shop.mainRows() != before)
            ++changed[kind];
        const QStringList mismatches = totalsMismatches(*core::DB);
        QVERIFY2(mismatches.isEmpty(),
                 qPrintable(QStringLiteral("after write %1 (kind %2): ").arg(i).arg(kind) +
                            mismatches.join(u'\n')));
    }
    // Every kind of write reached the file at least once, so the totals followed each of them.
    for (int kind = 0; kind < RandomShop::Kinds; ++kind) {
        if (kind != RandomShop::OtherDay)
            QVERIFY2(changed[kind] > 0, qPrintable(QStringLiteral("kind %1 never wrote").arg(kind)));
    }
}

// A slip of the finger: a huge payment typed beside the cash box carried at 500.05 and two payments
// of 12.34 and 0.07, saved, then corrected to 100 or deleted, through each window that writes
// movements. The cash box (and every other total) comes back to the cent.
void TestTotalsThroughWindows::hugeAmountCorrectedOrDeleted_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("deleted");
    for (const char* window : {"journal", "search", "opening balances"}) {
        for (const char* amount :
             {"100000000000000", "1000000000000000", "10000000000000000", "100000000000000000"}) {
            QTest::addRow("%s, %s, corrected", window, amount) << window << amount << false;
            QTest::addRow("%s, %s, deleted", window, amount) << window << amount << true;
        }
    }
}

void TestTotalsThroughWindows::hugeAmountCorrectedOrDeleted()
{
    QFETCH(QString, window);
    QFETCH(QString, amount);
    QFETCH(bool, deleted);
    // The cash box carried from the day before at 500.05, and the day's two payments.
    const auto writeDay = [](daytest::DayFixture& fixture) {
        for (const auto& [day, paid] : {std::pair{Day.addDays(-1), 500.05}, {Day, 12.34}, {Day, 0.07}})
            fixture.insert(
                {{"TheDate", stored(day)}, {"Cash", 1}, {"Type", Payment}, {"Name", Ali}, {"Comming", paid}});
    };
    // Where the huge row is listed in a grid whose hidden last column holds the IDs.
    const auto rowOf = [](const platform::FlexGrid* grid, qint64 id) {
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
            if (qint64(platform::Val(grid->TextMatrix(r, grid->Cols() - 1))) == id)
                return r;
        }
        return -1;
    };
    const auto hugeRow = [&amount] {
        return qint64(
            core::DB
                ->openRecordset(QStringLiteral("SELECT ID FROM Main WHERE Comming = ?"), {amount.toDouble()})
                .Fields(0)
                .number());
    };
    const double cashBox = deleted ? 512.46 : 612.46;
    // Each window's fixture holds the file: checked before it goes.
    const auto checkTotals = [&cashBox] {
        QCOMPARE(core::DB->openRecordset(QStringLiteral("SELECT count(*) FROM Main WHERE Comming > 1000"))
                     .Fields(0)
                     .number(),
                 0.0);
        QCOMPARE(totalsMismatches(*core::DB), QStringList());
        QCOMPARE(core::DB
                     ->openRecordset(QStringLiteral(
                         "SELECT round(Sum(Comming) - Sum(Export), 2) FROM DayTotals WHERE Cash = 1"))
                     .Fields(0)
                     .number(),
                 cashBox);
        QVERIFY(platform::DialogQueue::shown().size() <= 2); // the questions, no failure
    };
    const QString cashBoxText = deleted ? QStringLiteral("512.46") : QStringLiteral("612.46");

    if (window == QLatin1String("journal")) {
        daytest::DayFixture day;
        writeDay(day);
        day.open();
        journal::EntryFields& e = *day.w->fields(0);
        day.put(e.dbcType, Payment);
        day.click(e.optComming);
        day.put(e.dbcName, Ali);
        day.put(e.amountBox(), amount);
        day.click(day.w->cmdSaveCash);
        day.dismissFlash();
        day.clickCell(rowOf(day.w->msfView, hugeRow()), 2);
        if (deleted) {
            day.click(day.w->cmdDeleteCash);
        } else {
            day.put(e.amountBox(), QStringLiteral("100"));
            day.click(day.w->cmdUpdateCash);
        }
        day.dismissFlash();
        // The current balance, on the last row, and the next day's carried balance, on the first.
        QCOMPARE(day.grid()->TextMatrix(day.grid()->Rows() - 1, 11), cashBoxText);
        day.chooseDay(Day.addDays(1));
        QCOMPARE(day.grid()->TextMatrix(1, 11), cashBoxText);
        checkTotals();
    } else if (window == QLatin1String("search")) {
        findtest::FindFixture find;
        writeDay(find);
        find.insert({{"TheDate", stored(Day)},
                     {"Cash", 1},
                     {"Type", Payment},
                     {"Name", Ali},
                     {"Comming", amount.toDouble()}});
        find.openFind();
        find.clickCell(rowOf(find.f->msfView, hugeRow()), 8);
        if (deleted) {
            find.click(find.f->cmdDeleteCash);
        } else {
            find.put(find.f->fields(0)->amountBox(), QStringLiteral("100"));
            find.click(find.f->cmdUpdateCash);
        }
        find.dismissFlash();
        checkTotals();
    } else {
        FormatFixture opening;
        writeDay(opening);
        opening.openFormat(frmFormat::BoxTab);
        opening.f->dtpDateBox->setValue(Day);
        opening.put(opening.f->txtBalance, amount);
        opening.click(opening.f->cmdSaveBox);
        opening.dismissFlash();
        opening.clickCell(rowOf(opening.f->msfView, hugeRow()), 1);
        if (deleted) {
            opening.click(opening.f->cmdDeleteBox);
        } else {
            opening.put(opening.f->txtBalance, QStringLiteral("100"));
            opening.click(opening.f->cmdUpdateBox);
        }
        opening.dismissFlash();
        checkTotals();
    }
}

// Vantrel leaves a file without the totals; Surbelan6's first opening makes and fills them, step by
// step in its progress window, and writes after that keep them.
void TestTotalsThroughWindows::upgradedFileGetsItsTotalsAtStartUp()
{
    testsupport::OldDataFile old;
    for (int i = 0; i < 12; ++i)
        old.insert(QStringLiteral("Main"), {{"TheDate", QDate(2024, 3, 1 + i % 4).toString(Qt::ISODate)},
                                            {"Name", Names.at(i % Names.size())},
                                            {"Class", Classes.at(i % Classes.size())},
                                            {"Count", i % 3 - 1},
                                            {"Cash", i % 2},
                                            {"Type", i % 2 ? QVariant(Payment) : QVariant()},
                                            {"Comming", 0.1 * i},
                                            {"Export", i % 3 ? 1.05 : 0.0}});
    QCOMPARE(upgrader::UpgradeDataFile(old.path(), data::defaultKey()).outcome,
             upgrader::UpgradeOutcome::Upgraded);
    const int changes = int(data::schemaChanges(*old.open()).size());
    QVERIFY(changes >= 3);

    platform::DialogQueue::clear();
    core::registerCoreWindows();
    platform::setProgramFolder(old.folder());
    testsupport::ProgressWatch watch;
    core::frmZMDI main;
    QVERIFY(main.MDIForm_Load());
    QCOMPARE(watch.steps.size(), changes);
    QVERIFY(platform::DialogQueue::shown().isEmpty());
    QCOMPARE(totalsMismatches(*core::DB), QStringList());
    QCOMPARE(core::DB->openRecordset(QStringLiteral("SELECT sum(Rows) FROM DayTotals")).Fields(0).number(),
             12.0);

    core::DB->execute(QStringLiteral("UPDATE Main SET Name = 'ALI', Export = Export + 1 WHERE ID % 2 = 0"));
    core::DB->execute(QStringLiteral("DELETE FROM Main WHERE ID = 3"));
    QCOMPARE(totalsMismatches(*core::DB), QStringList());
    core::DB.reset();
    core::clearWindows();
    platform::setProgramFolder(QString());
}

QTEST_MAIN(TestTotalsThroughWindows)
#include "TestTotalsThroughWindows.moc"
