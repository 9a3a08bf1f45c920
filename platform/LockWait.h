#pragma once

#include <QtGlobal>

struct sqlite3;

namespace platform
{

// Waiting for a lock that another program holds on the data file (a second copy of the program, a
// backup tool). The shopkeeper waits for it once per action, about WaitMs in all, however many
// statements the action runs.
//
// An action is one event the program takes from the event loop at its top level (a click, a key, a
// timer, a posted call) with everything it does before it returns there; input the user gives
// inside it, to a modal window it opened, begins another. The application object marks both
// (ActionScope). A statement run outside any event, as a test or a tool runs it, waits WaitMs on
// its own.
namespace LockWait
{

inline constexpr int WaitMs = 5000;

// The connection's busy handler: waits while the action has wait left, then lets the statement fail
// with the engine's "database is locked".
void install(sqlite3* db);

// Marks one event's dispatch. The outermost one on a thread begins an action, as does the user's
// input at any depth.
class ActionScope
{
public:
    explicit ActionScope(bool userInput);
    ~ActionScope();
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;
};

// What the current action (or the last one) waited: how many times a statement met a lock, and
// for how long in all.
struct Waited {
    int locksMet = 0;
    qint64 ms = 0;
};
Waited waited();

// Work that an action hands to another thread (WorkAside) waits on the action's account: that
// thread takes over what the action waited so far (actionSoFar(): nothing when the work is started
// outside any event, and is then an action of its own), and the action takes back what it waited.
Waited actionSoFar();
class Handover
{
public:
    explicit Handover(const Waited& sofar);
    ~Handover();
    Handover(const Handover&) = delete;
    Handover& operator=(const Handover&) = delete;
};
void takeBack(const Waited& waited);

} // namespace LockWait

} // namespace platform
