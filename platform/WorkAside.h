#pragma once

#include "LockWait.h"

#include <QFuture>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

template <class T> class QFutureWatcher;

namespace platform
{

class Database;

// Long work on the data file that the shopkeeper watches (a statement of several seconds) runs on
// a thread of Qt's pool, in one way: here. The thread that started it waits for its answer with its
// windows painting and its timers running (WorkAside::waitUntil); the work touches no window and
// reports its steps without waiting for the screen (ProgressWindow::startStep). A connection the
// work needs is lent to it (ConnectionLease); a connection it opens itself is its own.
namespace WorkAside
{

// Waits on this thread until done() holds, running its events: windows paint, timers and calls
// posted here run. What the user clicks or types meanwhile in the windows open at its start is
// dropped (InputDropped), so it never acts after the wait; a window opened during it (a message)
// answers at once. A request to quit the program does not end the wait. Whatever makes done() hold
// must post an event to this thread or wake it (the end of work aside does).
void waitUntil(const std::function<bool()>& done);
// Whether the screen thread is inside waitUntil: what could wait for later (the rest of a listing)
// does, rather than run under the code that waits.
bool waiting();

// Runs the events waiting on this thread once, as a wait does, without waiting for more: windows
// paint, timers and posted calls run, the user's input is dropped. Between the parts of long work
// that runs on this thread.
void runWaitingEvents();

// Runs the work aside while this thread waits for it; returns what it returns, throws what it
// throws. Its waits for another program's lock count towards the action that started it (LockWait).
void run(const std::function<void()>& work);
template <class Work> auto result(Work&& work);

} // namespace WorkAside

// Asked by work running aside between its statements: whether its answer is still wanted.
class StopRequest
{
public:
    bool requested() const;

    // While it lasts, a stop also ends the statement running on the work's own connection, which
    // then throws DbError (SQLITE_INTERRUPT): a long statement need not be waited for.
    class Interrupting
    {
    public:
        ~Interrupting();
        Interrupting(const Interrupting&) = delete;
        Interrupting& operator=(const Interrupting&) = delete;

    private:
        friend class StopRequest;
        explicit Interrupting(Database& db) : m_db(db) {}
        Database& m_db;
    };
    [[nodiscard]] Interrupting interrupting(Database& db) const;

    struct State;
    explicit StopRequest(std::shared_ptr<State> state) : m_state(std::move(state)) {}

private:
    std::shared_ptr<State> m_state;
};

namespace detail
{

// One run of work aside, whatever it returns.
class AsideRun
{
public:
    AsideRun(std::function<void(const StopRequest&)> work, bool onTheActionsAccount);
    ~AsideRun();
    AsideRun(const AsideRun&) = delete;
    AsideRun& operator=(const AsideRun&) = delete;

    bool done() const;
    // Waits for the end (WorkAside::waitUntil) and throws what the work threw.
    void wait();
    // Asks the work to stop and waits for its end, without what it threw.
    void stop();
    // Asks the work to stop and returns at once: its running statement, if interrupting, ends at
    // the engine's next look.
    void requestStop();

private:
    std::shared_ptr<StopRequest::State> m_stop;
    std::exception_ptr m_failure;
    LockWait::Waited m_waited;
    const bool m_onTheActionsAccount;
    QFuture<void> m_future;
    std::unique_ptr<QFutureWatcher<void>> m_watcher;
};

[[noreturn]] void stoppedBeforeItsEnd();

template <class Work> auto callWith(Work& work, const StopRequest& stop)
{
    if constexpr (std::is_invocable_v<Work&, const StopRequest&>)
        return work(stop);
    else
        return work();
}

} // namespace detail

// Work started aside now whose answer is taken later on the same thread, say a comparison begun at
// the splash that the first window waits for. It is an action of its own as to lock waits. The work
// is called as work() or work(const StopRequest&). When the answer is not wanted any more, stop():
// going out of scope stops it too.
template <class Result> class PendingWork
{
public:
    template <class Work> explicit PendingWork(Work work) : m_value(std::make_shared<std::optional<Value>>())
    {
        m_run = std::make_unique<detail::AsideRun>(
            [value = m_value, work = std::move(work)](const StopRequest& stop) mutable {
                if constexpr (std::is_void_v<Result>) {
                    detail::callWith(work, stop);
                    value->emplace();
                } else {
                    value->emplace(detail::callWith(work, stop));
                }
            },
            false);
    }

    // Whether the work has ended, without waiting.
    bool done() const { return m_run->done(); }
    // Waits for the end (WorkAside::waitUntil); returns what the work returned, throws what it threw.
    // Once; after a stop it throws DbError (SQLITE_INTERRUPT).
    Result take()
    {
        m_run->wait();
        if (!*m_value)
            detail::stoppedBeforeItsEnd();
        if constexpr (!std::is_void_v<Result>)
            return std::move(**m_value);
    }
    void stop() { m_run->stop(); }
    // Asks the work to stop without waiting for it; going out of scope still waits for its end.
    void requestStop() { m_run->requestStop(); }

private:
    struct Nothing {
    };
    using Value = std::conditional_t<std::is_void_v<Result>, Nothing, Result>;
    std::shared_ptr<std::optional<Value>> m_value;
    std::unique_ptr<detail::AsideRun> m_run;
};

template <class Work> auto WorkAside::result(Work&& work)
{
    using Result = std::invoke_result_t<Work&>;
    if constexpr (std::is_void_v<Result>) {
        run(work);
    } else {
        std::optional<Result> value;
        run([&] { value.emplace(work()); });
        return std::move(*value);
    }
}

} // namespace platform
