#pragma once

namespace platform
{

class Database;

// One transaction on a connection: begun when made, rolled back when left without commit(), so an
// error anywhere inside leaves the file as it was.
class Transaction
{
public:
    // Immediate takes the write lock at once, so what is read inside cannot change before the write.
    enum Kind { Deferred, Immediate };
    explicit Transaction(Database& db, Kind kind = Deferred);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Database& m_db;
    bool m_open = true;
};

} // namespace platform
