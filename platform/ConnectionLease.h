#pragma once

#include <thread>

namespace platform
{

class Database;

// Lends a connection to work that runs on another thread (WorkAside) and takes it back when it
// goes out of scope, also when the work threw. Meanwhile the lender runs no statement on it: one
// started from a paint or a timer is refused (DbError) and leaves the work alone; its other
// connections work as before.
//
//     ConnectionLease lease(*DB);                       // on the thread that owns DB
//     progress.run([&] { write(lease.take()); });     // on the work's thread
class ConnectionLease
{
public:
    // Refused with DbError (SQLITE_MISUSE) when the connection is lent already or this thread does
    // not own it: the work is not started.
    explicit ConnectionLease(Database& db);
    ~ConnectionLease();
    ConnectionLease(const ConnectionLease&) = delete;
    ConnectionLease& operator=(const ConnectionLease&) = delete;

    // On the borrowing thread: it owns the connection until the lease ends.
    Database& take();

private:
    Database& m_db;
    std::thread::id m_lender;
};

} // namespace platform
