// A message opened while the program waits for work running aside: by the event loop's guard (an
// error a timer meets) or by the search window's listing whose rest fails. The user's input to the
// windows open at the wait's start is dropped; the message answers its own button at once.
#include "DataSource.h"
#include "Errors.h"
#include "FindFixture.h"
#include "OtherProgram.h"
#include "TestMain.h"
#include "WorkAside.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace findtest;
using journal::frmFind;

namespace
{

// More movements than the search window's first screen, so that the rest arrives in slices.
constexpr int CashRows = 3 * frmFind::FirstListed;

// Each message box that opens, clicked on its own button as the user would, once.
class Answerer : public QObject
{
public:
    Answerer()
    {
        m_look.setInterval(10);
        connect(&m_look, &QTimer::timeout, this, &Answerer::look);
        m_look.start();
    }

    int opened = 0;
    // Opened while a wait was running.
    int openedDuringAWait = 0;
    // Closed by their own button.
    int closedByTheirButton = 0;
    QStringList texts;

private:
    void look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_last)
            return;
        m_last = box;
        ++opened;
        if (platform::WorkAside::waiting())
            ++openedDuringAWait;
        texts << box->text();
        QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
        if (!box->isVisible()) {
            ++closedByTheirButton;
            return;
        }
        // Left open, it would hold the test for good.
        box->hide();
    }

    QTimer m_look;
    QPointer<QMessageBox> m_last;
};

// Runs aside until `done` holds, as long work does, while the screen thread waits for it; a bound
// keeps a fault from holding the test for good.
void waitAsideUntil(const std::function<bool()>& done)
{
    platform::WorkAside::run([&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
}

} // namespace

class TestMessageDuringAWait : public QObject
{
    Q_OBJECT

private slots:
    // The boxes are the real ones, clicked.
    void initTestCase() { platform::DialogQueue::disable(); }

    void aMessageOfTheGuardClosesWithItsOwnButton();
    void aFailingSliceShowsItsMessageAfterTheWait();
};

// An error that a timer meets during the wait reaches the event loop's guard, whose message opens
// during the wait, over the search window open before it.
void TestMessageDuringAWait::aMessageOfTheGuardClosesWithItsOwnButton()
{
    FindFixture fx;
    fx.openShop();
    Answerer answerer;
    QTimer failing;
    failing.setSingleShot(true);
    connect(&failing, &QTimer::timeout,
            [] { throw platform::RuntimeError(5, QStringLiteral("Invalid call")); });
    // The work ends once the message has come and gone.
    std::atomic<bool> answered = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        if (answerer.opened > 0 && !QApplication::activeModalWidget())
            answered = true;
    });
    watch.start(10);
    failing.start(0);
    waitAsideUntil([&] { return answered.load(); });

    QCOMPARE(answerer.opened, 1);
    QCOMPARE(answerer.openedDuringAWait, 1);
    QCOMPARE(answerer.closedByTheirButton, 1);
    QVERIFY2(answerer.texts.value(0).contains(QStringLiteral("Invalid call")),
             qPrintable(answerer.texts.value(0)));
}

// A slice of the search window's rest that would fail during the wait waits for its end; its
// message then closes with its own button.
void TestMessageDuringAWait::aFailingSliceShowsItsMessageAfterTheWait()
{
    FindFixture fx;
    fx.file.db().execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                       "INSERT INTO Main (TheDate, Cash, Type, Name, Comming) "
                       "SELECT ?, 1, 'دفعة', 'زبون', i FROM n"),
        {CashRows, stored(Day)});
    const QString path = fx.file.path();
    core::DB = fx.file.take();
    journal::registerWindows();
    frmFind* f = core::windowOf<frmFind>(QStringLiteral("frmFind"));
    fx.f = f;
    QVERIFY(f->datView->isListing());
    // The rest fails from its next slice on.
    testsupport::OtherProgram other(path);
    other.takeMainAway();
    f->show();

    Answerer answerer;
    std::atomic<int> turns = 0;
    QTimer turn;
    connect(&turn, &QTimer::timeout, [&] { ++turns; });
    turn.start(platform::DataSource::SliceMs);
    // Several of the slices' turns go by during the wait.
    waitAsideUntil([&] { return turns >= 4 || answerer.opened > 0; });
    QCOMPARE(answerer.openedDuringAWait, 0);

    QTRY_COMPARE(answerer.opened, 1);
    QCOMPARE(answerer.closedByTheirButton, 1);
    QVERIFY2(answerer.texts.value(0).contains(QStringLiteral("no such table: Main")),
             qPrintable(answerer.texts.value(0)));
    QVERIFY(!f->datView->isListing());
}

SURBELAN_TEST_MAIN(TestMessageDuringAWait)
#include "TestMessageDuringAWait.moc"
