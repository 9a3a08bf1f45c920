#pragma once

namespace platform
{
class Database;
}

namespace upgrader
{

// One transaction on a connection: begun when made, rolled back when left without commit(), so an
// error anywhere inside leaves the file as it was.
class Transaction
{
public:
    explicit Transaction(platform::Database& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    platform::Database& m_db;
    bool m_open = true;
};

} // namespace upgrader
