#include "WorkAside.h"

#include "Errors.h"
#include "LockWait.h"
#include "Sqlite.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QScopedValueRollback>
#include <atomic>
#include <exception>
#include <thread>

namespace platform::WorkAside
{

namespace
{

thread_local bool waitingHere = false;

} // namespace

void run(const std::function<void()>& work)
{
    QAbstractEventDispatcher* const events = QAbstractEventDispatcher::instance();
    std::atomic<bool> done = false;
    std::exception_ptr failure;
    LockWait::Waited waited = LockWait::actionSoFar();
    std::thread worker([&] {
        {
            const LockWait::Handover handover(waited);
            try {
                work();
            } catch (...) {
                // Carried over to the waiting thread and thrown there.
                failure = std::current_exception();
            }
            waited = LockWait::waited();
        }
        done = true;
        events->wakeUp();
    });
    {
        // Not an event loop of its own: a request to quit the program, made meanwhile, ends loops,
        // while this wait must last until the work is done.
        const QScopedValueRollback<bool> refusing(waitingHere, true);
        while (!done)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                            QEventLoop::WaitForMoreEvents);
    }
    worker.join();
    LockWait::takeBack(waited);
    if (failure)
        std::rethrow_exception(failure);
}

void refuseStatementsHere()
{
    if (waitingHere)
        throw DbError(SQLITE_MISUSE,
                      QStringLiteral("A statement was started while long work on the data file was running"));
}

} // namespace platform::WorkAside
