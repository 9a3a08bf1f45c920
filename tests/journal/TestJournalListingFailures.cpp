// The journal's windows when their listing fails: each says so in one message, keeps the dates it
// starts with, refuses its writes with that message while it has not listed again (even once the
// file is fine), and writes again after the user's next step lists.
#include "FindFixture.h"
#include "OtherProgram.h"
#include "TestMain.h"
#include "frmFormat.h"

#include <functional>

using namespace findtest;
using journal::frmDay;
using journal::frmFind;
using journal::frmFormat;
using platform::DialogQueue::queueAnswer;
using testsupport::OtherProgram;

namespace
{

// The journal's fixture driving whichever window of the journal a test opens.
class WindowFixture : public DayFixture
{
public:
    template <class W> W* show(const QString& name)
    {
        core::DB = file.take();
        journal::registerWindows();
        W* opened = core::windowOf<W>(name);
        window = opened;
        view = opened->msfView;
        opened->resize(1100, 760);
        opened->show();
        opened->activateWindow();
        if (!QTest::qWaitForWindowActive(opened))
            qWarning("%s did not become the active window", qPrintable(name));
        return opened;
    }
    template <class W> W* as() const { return qobject_cast<W*>(window); }

    QWidget* form() const override { return window; }
    platform::FlexGrid* grid() const override { return view; }

    QWidget* window = nullptr;
    platform::FlexGrid* view = nullptr;
};

// What tells one window's case from another's.
struct WindowCase {
    std::function<void(WindowFixture&)> open;
    // The dates the window starts with, and the day each must show.
    std::function<QList<QDate>(WindowFixture&)> dates;
    QDate startDay;
    // A write as far as the window's guard: fills nothing the guard needs.
    std::function<void(WindowFixture&)> attempt;
    // The user's next step that lists.
    std::function<void(WindowFixture&)> relist;
    // The whole write, and what it does to the number of rows of Main.
    std::function<void(WindowFixture&)> write;
    int rowsAdded;
};

void savePayment(WindowFixture& fx)
{
    fx.put(fx.combo("dbcType"), Payment);
    fx.put(fx.box("txtComming(0)"), QStringLiteral("50"));
    fx.put(fx.combo("dbcName(0)"), Ali);
    fx.click("cmdSaveCash");
}

void saveOpeningDebt(WindowFixture& fx)
{
    fx.put(fx.combo("dbcName"), Ali);
    fx.put(fx.box("txtComming"), QStringLiteral("100"));
    fx.click("cmdSaveMadeen");
}

const QList<WindowCase>& windowCases()
{
    static const QList<WindowCase> cases{
        {[](WindowFixture& fx) { fx.w = fx.show<frmDay>(QStringLiteral("frmDay")); },
         [](WindowFixture& fx) { return QList<QDate>{fx.w->dtpDay->Value()}; }, QDate::currentDate(),
         savePayment, [](WindowFixture& fx) { fx.chooseDay(Day); }, savePayment, 1},
        {[](WindowFixture& fx) {
             fx.show<frmFind>(QStringLiteral("frmFind"))->SSTab2->setCurrentIndex(frmFind::EditPage);
         },
         [](WindowFixture& fx) {
             QList<QDate> dates{fx.as<frmFind>()->dtpDay->Value()};
             for (const platform::DatePicker* picker : fx.as<frmFind>()->dtp)
                 dates << picker->Value();
             return dates;
         },
         QDate::currentDate(), [](WindowFixture& fx) { fx.click("cmdDeleteCash"); },
         [](WindowFixture& fx) {
             fx.click("optFuture");
             fx.click("optCash");
         },
         [](WindowFixture& fx) {
             fx.clickCell(1);
             queueAnswer(platform::vbYes);
             fx.click("cmdDeleteCash");
         },
         -1},
        {[](WindowFixture& fx) { fx.show<frmFormat>(QStringLiteral("frmFormat")); },
         [](WindowFixture& fx) {
             const frmFormat* f = fx.as<frmFormat>();
             return QList<QDate>{f->dtpDate->Value(), f->dtpDateGoods->Value(), f->dtpDateBox->Value()};
         },
         QDate::currentDate().addDays(-1), saveOpeningDebt,
         [](WindowFixture& fx) {
             fx.as<frmFormat>()->SSTab1->setCurrentIndex(frmFormat::BoxTab);
             fx.as<frmFormat>()->SSTab1->setCurrentIndex(frmFormat::DebtsTab);
         },
         saveOpeningDebt, 1},
    };
    return cases;
}

} // namespace

class TestJournalListingFailures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::DialogQueue::enable(); }

    void failedListingRefusesWritesUntilTheNextListing_data();
    void failedListingRefusesWritesUntilTheNextListing();
    void journalOpenedWhileTheFileIsLockedWritesOnTheChosenDay();
    void failedSearchSaysSoAndShowsTheGrid();
};

void TestJournalListingFailures::failedListingRefusesWritesUntilTheNextListing_data()
{
    QTest::addColumn<int>("window");
    QTest::newRow("journal") << 0;
    QTest::newRow("search window") << 1;
    QTest::newRow("opening balances") << 2;
}

void TestJournalListingFailures::failedListingRefusesWritesUntilTheNextListing()
{
    QFETCH(int, window);
    const WindowCase& c = windowCases().at(window);
    WindowFixture fx;
    fx.insert({{"TheDate", stored(Day)}, {"Cash", 1}, {"Type", Payment}, {"Name", Ali}, {"Comming", 70}});
    OtherProgram other(fx.file.path());
    other.takeMainAway();

    c.open(fx);

    QCOMPARE(fx.shown().size(), 1);
    const platform::DialogQueue::Shown failure = fx.shown().at(0);
    QVERIFY2(failure.prompt.startsWith(QStringLiteral("تعذر عرض ")), qPrintable(failure.prompt));
    QVERIFY(failure.prompt.contains(QStringLiteral("حتى يتم العرض من جديد")));
    QVERIFY(failure.prompt.contains(QStringLiteral("no such table: ")));
    QCOMPARE(failure.style & 0x70, int(platform::vbCritical));
    for (const QDate& day : c.dates(fx))
        QCOMPARE(day, c.startDay);

    // The file is fine again, but the window has not listed it since.
    other.giveMainBack();
    const int before = fx.mainCount();
    c.attempt(fx);
    QCOMPARE(fx.shown().size(), 2);
    QCOMPARE(fx.shown().at(1).prompt, failure.prompt);
    QCOMPARE(fx.mainCount(), before);
    QVERIFY(!fx.flashShown());

    c.relist(fx);
    QCOMPARE(fx.shown().size(), 2);
    c.write(fx);
    QCOMPARE(fx.mainCount(), before + c.rowsAdded);
    QVERIFY(fx.flashShown());
}

// The journal opened while another program holds the file: after the wait it says the file is in
// use, its day is today (not the picker's first date), and a save written once the user chose a day
// goes on that day.
void TestJournalListingFailures::journalOpenedWhileTheFileIsLockedWritesOnTheChosenDay()
{
    WindowFixture fx;
    OtherProgram other(fx.file.path());
    other.lock();
    fx.w = fx.show<frmDay>(QStringLiteral("frmDay"));
    QCOMPARE(fx.shown().size(), 1);
    QVERIFY(fx.shown().at(0).prompt.contains(QStringLiteral("مستخدم الآن من برنامج آخر")));
    QCOMPARE(fx.w->dtpDay->Value(), QDate::currentDate());

    other.release();
    savePayment(fx);
    QCOMPARE(fx.shown().size(), 2);
    QCOMPARE(fx.mainCount(), 0);

    fx.chooseDay(Day);
    savePayment(fx);
    const QList<QVariantMap> rows = fx.mainRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0)["TheDate"].toString(), stored(Day));
    QCOMPARE(fx.gridRow(2).at(7), Ali);
}

void TestJournalListingFailures::failedSearchSaysSoAndShowsTheGrid()
{
    FindFixture find;
    find.openShop();
    OtherProgram other(find.file.path());
    other.takeMainAway();

    find.searchName(Ali);
    QCOMPARE(find.shown().size(), 1);
    QVERIFY(find.shown().at(0).prompt.startsWith(QStringLiteral("تعذر عرض العمليات")));
    QCOMPARE(find.result(), QStringLiteral("تعذر عرض نتيجة البحث"));
    QVERIFY(find.grid()->isVisible());

    other.giveMainBack();
    find.choosePage(frmFind::EditPage);
    find.click(find.f->cmdDeleteCash);
    QCOMPARE(find.shown().size(), 2);
    QCOMPARE(find.shown().at(1).prompt, find.shown().at(0).prompt);

    find.searchName(Ali);
    QCOMPARE(find.shown().size(), 2);
    QCOMPARE(find.result(), QStringLiteral("تم العثور على ( 1 ) سجل"));
    QVERIFY(find.grid()->isVisible());
}

SURBELAN_TEST_MAIN(TestJournalListingFailures)
#include "TestJournalListingFailures.moc"
