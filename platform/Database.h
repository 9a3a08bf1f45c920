#pragma once

#include "LockWait.h"
#include "Recordset.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <memory>
#include <thread>

struct sqlite3;
struct sqlite3_stmt;

namespace platform
{

// Values bound to the `?` of a statement, in order. bool binds as 1/0, QDate as yyyy-MM-dd text,
// a null QVariant as Null.
using Params = QVariantList;

class Database;

// One prepared statement, stepped row by row: for a result read once in order (a slice of a grid's
// rows, the groups of a comparison, a single value) or too big to buffer; a result the windows move
// about in goes through Recordset.
class Statement
{
public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    ~Statement();

    int columnCount() const;
    QString columnName(int i) const;
    // Moves to the next row; false when there is none.
    bool step();
    // Runs again from its start with other values bound (as many as before).
    void bindAgain(const Params& params);
    QVariant value(int i) const;
    // The cell text of the current row's column i (see valueText).
    QString text(int i) const;
    // The same text in UTF-8, valid until the next step: the engine's own bytes for texts and
    // integers, and a floating value's text made in `room`.
    QByteArrayView cellUtf8(int i, QByteArray& room) const;
    // Whether column i of the current row holds a text.
    bool isText(int i) const;

private:
    friend class Database;
    Statement(Database& db, sqlite3_stmt* stmt);
    Database* m_db;
    sqlite3_stmt* m_stmt;
};

// The encrypted data file. Every statement goes through translateSql, so the windows write their
// statements in the program's own dialect with `?` for every value that comes from outside.
// Every failure throws DbError carrying the engine's code and message.
//
// A connection has one owner at a time: the thread that opened it, or the one that borrowed it
// (ConnectionLease). A statement started on any other thread is refused (DbError, SQLITE_MISUSE).
class Database
{
public:
    // Opens an existing file; a wrong key is found here, before anything else is done.
    static std::unique_ptr<Database> open(const QString& path, const QByteArray& key);
    // Makes a new, empty file (the build's data-file tool and test fixtures).
    static std::unique_ptr<Database> create(const QString& path, const QByteArray& key);

    // How long one action waits, in all its statements, for a lock that another program holds before
    // they fail (LockWait).
    static constexpr int BusyTimeoutMs = LockWait::WaitMs;

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    QString path() const { return m_path; }

    // Runs one statement; text after it other than blanks and comments is refused, so nothing runs.
    // Returns the number of rows it changed.
    int execute(const QString& sql, const Params& params = {});
    // Runs several statements given as one text, without parameters (schema scripts).
    void executeScript(const QString& sql);
    Recordset openRecordset(const QString& sql, const Params& params = {});
    Statement prepare(const QString& sql, const Params& params = {});

    // Lent to work running on another thread (ConnectionLease): its owner runs nothing on it meanwhile.
    bool isLent() const { return m_lent; }

    qint64 lastInsertId() const;
    bool tableExists(const QString& name);
    QStringList columnNames(const QString& table);

    sqlite3* handle() const { return m_db; }

private:
    Database(sqlite3* db, const QString& path);
    static std::unique_ptr<Database> openWithFlags(const QString& path, const QByteArray& key, int flags);
    [[noreturn]] void fail() const;
    void checkOwner() const;
    friend class Statement;
    friend class ConnectionLease;

    sqlite3* m_db;
    QString m_path;
    std::atomic<std::thread::id> m_owner; // no thread while lent and not yet taken
    std::atomic<bool> m_lent = false;
};

} // namespace platform
