#include "LockWait.h"

#include "Sqlite.h"

#include <QElapsedTimer>
#include <algorithm>
#include <iterator>

namespace platform::LockWait
{

namespace
{

// The engine's own steps between two tries: short at first, for a lock held a moment.
constexpr int DelaysMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};

// Each thread keeps its own account: a connection's statements wait on the account of the thread that
// owns it at the time, and work aside takes over the account of the action that started it.
struct State {
    int depth = 0; // events being dispatched, nested
    Waited waited;
};
thread_local State state;

void beginAction()
{
    state.waited = Waited();
}

int onBusy(void*, int tries)
{
    if (tries == 0) {
        // Outside any event each statement is an action of its own.
        if (state.depth == 0)
            beginAction();
        ++state.waited.locksMet;
    }
    const qint64 left = WaitMs - state.waited.ms;
    if (left <= 0)
        return 0;
    const int delay = int(std::min<qint64>(DelaysMs[std::min<size_t>(tries, std::size(DelaysMs) - 1)], left));
    QElapsedTimer slept;
    slept.start();
    sqlite3_sleep(delay);
    state.waited.ms += std::max<qint64>(slept.elapsed(), 1);
    return 1;
}

} // namespace

void install(sqlite3* db)
{
    sqlite3_busy_handler(db, &onBusy, nullptr);
}

ActionScope::ActionScope(bool userInput)
{
    if (state.depth++ == 0 || userInput)
        beginAction();
}

ActionScope::~ActionScope()
{
    --state.depth;
}

Waited waited()
{
    return state.waited;
}

Waited actionSoFar()
{
    return state.depth > 0 ? state.waited : Waited();
}

Handover::Handover(const Waited& sofar)
{
    ++state.depth;
    state.waited = sofar;
}

Handover::~Handover()
{
    --state.depth;
}

void takeBack(const Waited& waited)
{
    state.waited = waited;
}

} // namespace platform::LockWait
