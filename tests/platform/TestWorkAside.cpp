#include "ConnectionLease.h"
#include "DataFile.h"
#include "Database.h"
#include "Errors.h"
#include "Sqlite.h"
#include "TestDataFile.h"
#include "TestMain.h"
#include "WorkAside.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <qpa/qwindowsysteminterface.h>
#include <thread>

using namespace platform;

namespace
{

// What a thread other than this one is told when it runs `use`: "" when it ran.
QString refusalOnAnotherThread(const std::function<void()>& use)
{
    QString refusal;
    std::thread other([&] {
        try {
            use();
        } catch (const DbError& e) {
            refusal = QStringLiteral("%1: %2").arg(e.number()).arg(e.description());
        }
    });
    other.join();
    return refusal;
}

const QString NotOwned = QStringLiteral("21: The connection was used by a thread that does not own it");
const QString Lent = QStringLiteral("21: The connection is lent to work running on another thread");

// A window with a button, a box and an action on F4, shown, that counts the button's clicks and the
// action's runs.
struct Window {
    QWidget widget;
    QPushButton* button = new QPushButton(QStringLiteral("حفظ"), &widget);
    QLineEdit* box = new QLineEdit(&widget);
    QAction* action = new QAction(&widget);
    int clicks = 0;
    int shortcuts = 0;

    Window()
    {
        auto* layout = new QVBoxLayout(&widget);
        layout->addWidget(button);
        layout->addWidget(box);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        action->setShortcut(Qt::Key_F4);
        widget.addAction(action);
        QObject::connect(action, &QAction::triggered, [this] { ++shortcuts; });
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        widget.activateWindow();
        box->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&widget));
    }
};

using Input = std::function<void(Window&)>;

// As the window system gives it: queued, taken by the thread at its next turn.
void clickQueued(Window& w)
{
    QWindow* window = w.widget.windowHandle();
    const QPointF at = w.button->mapTo(&w.widget, w.button->rect().center());
    const QPointF global = window->mapToGlobal(at.toPoint());
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, at, global, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
            Qt::LeftButton, type);
}

void typeQueued(Window& w)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            w.widget.windowHandle(), type, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
}

void shortcutQueued(Window& w)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            w.widget.windowHandle(), type, Qt::Key_F4, Qt::NoModifier);
}

// As QTest gives it: sent at once.
void clickSent(Window& w)
{
    QTest::mouseClick(w.button, Qt::LeftButton);
}

void typeSent(Window& w)
{
    QTest::keyClick(w.box, Qt::Key_A);
}

// The kinds of input, and how each shows that it reached the window. (QTest's keys try a shortcut
// before the key, with an event of its own that is not the window system's: a shortcut is given
// only as the window system gives it.)
void inputKinds()
{
    QTest::addColumn<Input>("give");
    QTest::addColumn<std::function<bool(Window&)>>("acted");
    const std::function<bool(Window&)> clicked = [](Window& w) { return w.clicks > 0; };
    const std::function<bool(Window&)> typed = [](Window& w) { return !w.box->text().isEmpty(); };
    const std::function<bool(Window&)> ran = [](Window& w) { return w.shortcuts > 0; };
    QTest::newRow("click from the window system") << Input(clickQueued) << clicked;
    QTest::newRow("key from the window system") << Input(typeQueued) << typed;
    QTest::newRow("shortcut from the window system") << Input(shortcutQueued) << ran;
    QTest::newRow("click sent") << Input(clickSent) << clicked;
    QTest::newRow("key sent") << Input(typeSent) << typed;
}

// Runs `check` on this thread from the work until it holds, with a bound against a fault.
bool awaitedFromTheWork(QObject* context, const std::function<bool()>& check)
{
    const QDeadlineTimer bound(30000);
    bool held = false;
    while (!held && !bound.hasExpired()) {
        QMetaObject::invokeMethod(
            context, [&] { held = check(); }, Qt::BlockingQueuedConnection);
        if (!held)
            QThread::msleep(5);
    }
    return held;
}

// Whatever the window system still holds reaches the windows, as it does at the next wake of the
// event loop in the programs.
void deliverEverything()
{
    QWindowSystemInterface::sendWindowSystemEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents();
}

} // namespace

class TestWorkAside : public QObject
{
    Q_OBJECT

private slots:
    // A statement on a connection is run by the thread that owns it, whatever the statement.
    void statementFromAThreadThatDoesNotOwnTheConnectionIsRefused_data()
    {
        QTest::addColumn<std::function<void(Database&)>>("use");
        QTest::newRow("execute") << std::function<void(Database&)>(
            [](Database& db) { db.execute(QStringLiteral("INSERT INTO Main (Name) VALUES ('x')")); });
        QTest::newRow("script") << std::function<void(Database&)>(
            [](Database& db) { db.executeScript(QStringLiteral("INSERT INTO Main (Name) VALUES ('x');")); });
        QTest::newRow("prepare") << std::function<void(Database&)>(
            [](Database& db) { db.prepare(QStringLiteral("SELECT 1")); });
        QTest::newRow("recordset") << std::function<void(Database&)>(
            [](Database& db) { db.openRecordset(QStringLiteral("SELECT * FROM Main")); });
    }

    void statementFromAThreadThatDoesNotOwnTheConnectionIsRefused()
    {
        QFETCH(std::function<void(Database&)>, use);
        testsupport::TestDataFile file;
        QCOMPARE(refusalOnAnotherThread([&] { use(file.db()); }), NotOwned);
        QCOMPARE(file.db().openRecordset(QStringLiteral("SELECT count(*) FROM Main")).Fields(0).number(),
                 0.0);

        // Lent, it is refused here and runs on the thread that took it; given back, it runs here.
        {
            ConnectionLease lease(file.db());
            QVERIFY_THROWS_EXCEPTION(DbError, use(file.db()));
            QCOMPARE(refusalOnAnotherThread([&] { use(lease.take()); }), QString());
        }
        use(file.db());
    }

    // A statement prepared here is stepped here: a row fetched elsewhere would be fetched under
    // another thread's statements.
    void statementSteppedOnAnotherThreadIsRefused()
    {
        testsupport::TestDataFile file;
        Statement rows = file.db().prepare(QStringLiteral("SELECT 1"));
        QCOMPARE(refusalOnAnotherThread([&] { rows.step(); }), NotOwned);
        QVERIFY(rows.step());
    }

    void leaseRefusedWhenTheConnectionIsLentAlready()
    {
        testsupport::TestDataFile file;
        {
            ConnectionLease lease(file.db());
            const auto lendAgain = [&] { ConnectionLease again(file.db()); };
            try {
                lendAgain();
                QFAIL("lent twice");
            } catch (const DbError& e) {
                QCOMPARE(e.number(), SQLITE_MISUSE);
                QCOMPARE(e.description(),
                         QStringLiteral("The connection is lent already: it cannot be lent twice"));
            }
            QCOMPARE(refusalOnAnotherThread([&] { file.db().execute(QStringLiteral("SELECT 1")); }), Lent);
            // Nor can the borrower lend it on.
            QCOMPARE(refusalOnAnotherThread([&] {
                         lease.take();
                         lendAgain();
                     }),
                     QStringLiteral("21: The connection is lent already: it cannot be lent twice"));
            try {
                file.db().execute(QStringLiteral("SELECT 1"));
                QFAIL("ran while lent");
            } catch (const DbError& e) {
                QCOMPARE(QStringLiteral("%1: %2").arg(e.number()).arg(e.description()), Lent);
            }
        }
        // Only the thread that owns a connection lends it.
        QCOMPARE(refusalOnAnotherThread([&] { ConnectionLease lease(file.db()); }), NotOwned);
        ConnectionLease lease(file.db());
    }

    // Work run aside on a lent connection: its answer, its failure, and the connection back here.
    void workAsideOnALentConnection()
    {
        testsupport::TestDataFile file;
        {
            ConnectionLease lease(file.db());
            QCOMPARE(WorkAside::result([&] {
                         return lease.take().execute(QStringLiteral("INSERT INTO Main (Name) VALUES ('x')"));
                     }),
                     1);
        }
        try {
            ConnectionLease lease(file.db());
            WorkAside::run([&] { lease.take().execute(QStringLiteral("UPDATE NoSuchTable SET x = 1")); });
            QFAIL("no failure");
        } catch (const DbError& e) {
            QCOMPARE(e.description(), QStringLiteral("no such table: NoSuchTable"));
        }
        QCOMPARE(file.db().execute(QStringLiteral("DELETE FROM Main")), 1);
    }

    // Work started now whose answer is taken later; or stopped, its statement interrupted.
    void pendingWorkIsTakenLaterOrStopped()
    {
        testsupport::TestDataFile file;
        PendingWork<double> count([path = file.path()] {
            return Database::open(path, data::defaultKey())
                ->openRecordset(QStringLiteral("SELECT count(*) FROM Main"))
                .Fields(0)
                .number();
        });
        QCOMPARE(count.take(), 0.0);

        std::atomic<bool> started = false;
        PendingWork<void> endless([&started, path = file.path()](const StopRequest& stop) {
            std::unique_ptr<Database> db = Database::open(path, data::defaultKey());
            const StopRequest::Interrupting interrupting = stop.interrupting(*db);
            started = true;
            db->openRecordset(
                QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
                               "SELECT count(*) FROM n"));
        });
        while (!started)
            std::this_thread::yield();
        QVERIFY(!endless.done());
        endless.stop();
        QVERIFY(endless.done());
        QVERIFY_THROWS_EXCEPTION(DbError, endless.take());
    }

    // Input given while work runs aside is dropped, however it arrives: it never reaches the window
    // once the work is done, against what the work left. Outside work it reaches it.
    void inputDuringAStepDoesNotActAfterIt_data() { inputKinds(); }

    void inputDuringAStepDoesNotActAfterIt()
    {
        QFETCH(Input, give);
        QFETCH(std::function<bool(Window&)>, acted);
        Window window;
        bool actedDuring = true;
        WorkAside::run([&] {
            QMetaObject::invokeMethod(
                &window.widget, [&] { give(window); }, Qt::BlockingQueuedConnection);
            // The screen's turns come round meanwhile.
            QThread::msleep(50);
            QMetaObject::invokeMethod(
                &window.widget, [&] { actedDuring = acted(window); }, Qt::BlockingQueuedConnection);
        });
        deliverEverything();
        QVERIFY(!actedDuring);
        QVERIFY(!acted(window));

        give(window);
        deliverEverything();
        QVERIFY(acted(window));
    }

    // A window opened during the wait (a message) takes its input at once; the one open before
    // still takes none.
    void aWindowOpenedDuringAWaitAnswersAtOnce_data() { inputKinds(); }

    void aWindowOpenedDuringAWaitAnswersAtOnce()
    {
        QFETCH(Input, give);
        QFETCH(std::function<bool(Window&)>, acted);
        Window before;
        std::unique_ptr<Window> opened;
        bool answered = false;
        WorkAside::run([&] {
            QMetaObject::invokeMethod(
                &before.widget,
                [&] {
                    opened = std::make_unique<Window>();
                    give(*opened);
                    give(before);
                },
                Qt::BlockingQueuedConnection);
            answered = awaitedFromTheWork(&before.widget, [&] { return acted(*opened); });
        });
        deliverEverything();
        QVERIFY(answered);
        QVERIFY(!acted(before));
    }

    // A close is never dropped: from the window manager or from the window's own code, it closes
    // the window during the wait as at any time; a window that must not close refuses it itself.
    void aCloseDuringAWaitReachesTheWindow_data()
    {
        QTest::addColumn<std::function<void(QWidget&)>>("close");
        QTest::newRow("from the window manager") << std::function<void(QWidget&)>([](QWidget& w) {
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
                w.windowHandle());
        });
        QTest::newRow("from its own code") << std::function<void(QWidget&)>([](QWidget& w) { w.close(); });
    }

    void aCloseDuringAWaitReachesTheWindow()
    {
        QFETCH(std::function<void(QWidget&)>, close);
        Window window;
        bool closedDuring = false;
        WorkAside::run([&] {
            QMetaObject::invokeMethod(
                &window.widget,
                [&] {
                    close(window.widget);
                    closedDuring = !window.widget.isVisible();
                },
                Qt::BlockingQueuedConnection);
        });
        QVERIFY(closedDuring);
    }

    // A request to quit made while work runs does not end the wait before the work is done.
    void waitOutlastsAQuitRequest()
    {
        bool ended = false;
        WorkAside::run([&] {
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            QThread::msleep(100);
            ended = true;
        });
        QVERIFY(ended);
    }
};

SURBELAN_TEST_MAIN(TestWorkAside)
#include "TestWorkAside.moc"
