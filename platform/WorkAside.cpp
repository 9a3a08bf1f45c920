#include "WorkAside.h"

#include "Database.h"
#include "Errors.h"
#include "Sqlite.h"
#include "UserInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>

namespace platform
{

struct StopRequest::State {
    std::atomic<bool> requested = false;
};

bool StopRequest::requested() const
{
    return m_state->requested;
}

namespace
{

// How many of the engine's instructions run between two looks at a stop.
constexpr int InstructionsBetweenLooks = 1000;

int endWhenStopped(void* state)
{
    return static_cast<const StopRequest::State*>(state)->requested ? 1 : 0;
}

} // namespace

// The engine's interrupt would be lost when it came between two statements: its progress handler
// looks at every statement, from its start.
StopRequest::Interrupting StopRequest::interrupting(Database& db) const
{
    sqlite3_progress_handler(db.handle(), InstructionsBetweenLooks, &endWhenStopped, m_state.get());
    return Interrupting(db);
}

StopRequest::Interrupting::~Interrupting()
{
    sqlite3_progress_handler(m_db.handle(), 0, nullptr, nullptr);
}

namespace
{

// The waits running now on this thread, one inside another.
thread_local int openWaits = 0;

} // namespace

namespace WorkAside
{

void waitUntil(const std::function<bool()>& done)
{
    const InputDropped dropped;
    ++openWaits;
    const auto closed = qScopeGuard([] { --openWaits; });
    // Not an event loop of its own: a request to quit the program, made meanwhile, ends loops,
    // while this wait must last until done.
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool waiting()
{
    return openWaits > 0;
}

void runWaitingEvents()
{
    const InputDropped dropped;
    QCoreApplication::processEvents();
}

void run(const std::function<void()>& work)
{
    detail::AsideRun aside([&work](const StopRequest&) { work(); }, true);
    aside.wait();
}

} // namespace WorkAside

namespace detail
{

void stoppedBeforeItsEnd()
{
    throw DbError(SQLITE_INTERRUPT, QStringLiteral("The work was stopped before its end"));
}

AsideRun::AsideRun(std::function<void(const StopRequest&)> work, bool onTheActionsAccount)
    : m_stop(std::make_shared<StopRequest::State>()), m_onTheActionsAccount(onTheActionsAccount),
      m_watcher(std::make_unique<QFutureWatcher<void>>())
{
    const LockWait::Waited sofar = onTheActionsAccount ? LockWait::actionSoFar() : LockWait::Waited();
    m_future = QtConcurrent::run([this, sofar, work = std::move(work)] {
        const LockWait::Handover handover(sofar);
        if (m_stop->requested)
            return;
        try {
            work(StopRequest(m_stop));
        } catch (...) {
            // Carried over to the waiting thread and thrown there.
            m_failure = std::current_exception();
        }
        m_waited = LockWait::waited();
    });
    // Its end is told to this thread with an event, which ends a wait.
    m_watcher->setFuture(m_future);
}

AsideRun::~AsideRun()
{
    stop();
}

bool AsideRun::done() const
{
    return m_future.isFinished();
}

void AsideRun::wait()
{
    WorkAside::waitUntil([this] { return m_watcher->isFinished(); });
    if (m_onTheActionsAccount)
        LockWait::takeBack(m_waited);
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

void AsideRun::requestStop()
{
    m_stop->requested = true;
}

void AsideRun::stop()
{
    requestStop();
    // Blocks: a stop comes when the answer is of no use, the program ending, say.
    m_future.waitForFinished();
    m_failure = nullptr;
}

} // namespace detail

} // namespace platform
