#include "WorkAside.h"

#include "Errors.h"
#include "LockWait.h"
#include "Sqlite.h"

#include <QEventLoop>
#include <QScopedValueRollback>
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
    QEventLoop loop;
    std::exception_ptr failure;
    LockWait::Waited waited = LockWait::waited();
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
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    {
        const QScopedValueRollback<bool> refusing(waitingHere, true);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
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
