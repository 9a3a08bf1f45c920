#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform
{

// Long work on the data file that the shopkeeper watches (a statement of several seconds): it runs
// on a thread of its own while this one waits for it with its windows painting and its timers
// running, but takes no user input (held until the work is done), so nothing the user does can
// reach a window half-way. What the work returns is returned, what it throws is thrown here.
//
// The work must not touch a window; it may call ProgressWindow::startStep. Meanwhile this thread
// runs no statement (one started from a paint or a timer is refused with a DbError): the work's
// connection is in use on the other thread. Its waits for another program's lock count towards the
// action that started it (LockWait).
namespace WorkAside
{

void run(const std::function<void()>& work);

template <class Work> auto result(Work&& work)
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

// Throws DbError on a thread that waits for work aside.
void refuseStatementsHere();

} // namespace WorkAside

} // namespace platform
