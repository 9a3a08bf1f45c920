#include "Database.h"

#include "Convert.h"
#include "Errors.h"
#include "SqlDialect.h"
#include "SqlFunctions.h"
#include "Sqlite.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cctype>

namespace platform
{

namespace
{

DbError engineError(sqlite3* db)
{
    return DbError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

void bindValue(sqlite3* db, sqlite3_stmt* stmt, int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, value.toDouble());
            break;
        case QMetaType::QDate: {
            const QByteArray text = value.toDate().toString(Qt::ISODate).toUtf8();
            rc = sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray blob = value.toByteArray();
            rc = sqlite3_bind_blob(stmt, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        throw engineError(db);
}

// Every `?` of the statement gets its value, or the statement is refused.
void bindAll(sqlite3* db, sqlite3_stmt* stmt, const Params& params)
{
    if (params.size() != sqlite3_bind_parameter_count(stmt))
        throw DbError(SQLITE_RANGE, QStringLiteral("The statement takes %1 values, %2 were given")
                                        .arg(sqlite3_bind_parameter_count(stmt))
                                        .arg(params.size()));
    for (int i = 0; i < params.size(); ++i)
        bindValue(db, stmt, i + 1, params.at(i));
}

// Whether what follows a statement holds only blanks, semicolons and comments.
bool onlyBlanksAndComments(const char* text, const char* end)
{
    while (text < end) {
        if (*text == ';' || std::isspace(static_cast<unsigned char>(*text))) {
            ++text;
        } else if (end - text >= 2 && text[0] == '-' && text[1] == '-') {
            while (text < end && *text != '\n')
                ++text;
        } else if (end - text >= 2 && text[0] == '/' && text[1] == '*') {
            const char* close = std::search(text + 2, end, "*/", "*/" + 2);
            text = close == end ? end : close + 2;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

// --- Statement ---

Statement::Statement(Database& db, sqlite3_stmt* stmt) : m_db(&db), m_stmt(stmt) {}

Statement::Statement(Statement&& other) noexcept : m_db(other.m_db), m_stmt(other.m_stmt)
{
    other.m_stmt = nullptr;
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

bool Statement::step()
{
    m_db->checkOwner();
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw engineError(m_db->handle());
}

void Statement::bindAgain(const Params& params)
{
    m_db->checkOwner();
    sqlite3_reset(m_stmt);
    bindAll(m_db->handle(), m_stmt, params);
}

QVariant Statement::value(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)),
                                          sqlite3_column_bytes(m_stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, i)),
                                   sqlite3_column_bytes(m_stmt, i)));
    default:
        return QVariant();
    }
}

QString Statement::text(int i) const
{
    return valueText(value(i));
}

QByteArrayView Statement::cellUtf8(int i, QByteArray& room) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return QByteArrayView();
    case SQLITE_FLOAT:
        room = numberText(sqlite3_column_double(m_stmt, i)).toUtf8();
        return room;
    default: {
        // Integers and texts: the engine's own text is already what a cell shows.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
        return QByteArrayView(text, sqlite3_column_bytes(m_stmt, i));
    }
    }
}

bool Statement::isText(int i) const
{
    return sqlite3_column_type(m_stmt, i) == SQLITE_TEXT;
}

// --- Database ---

Database::Database(sqlite3* db, const QString& path)
    : m_db(db), m_path(path), m_owner(std::this_thread::get_id())
{
}

Database::~Database()
{
    sqlite3_close_v2(m_db);
}

std::unique_ptr<Database> Database::open(const QString& path, const QByteArray& key)
{
    return openWithFlags(path, key, SQLITE_OPEN_READWRITE);
}

std::unique_ptr<Database> Database::create(const QString& path, const QByteArray& key)
{
    return openWithFlags(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

std::unique_ptr<Database> Database::openWithFlags(const QString& path, const QByteArray& key, int flags)
{
    sqlite3* handle = nullptr;
    // A connection has one owner at a time (checkOwner), so the engine's own locking is not needed.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        DbError error = handle ? engineError(handle) : DbError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close_v2(handle);
        throw error;
    }
    std::unique_ptr<Database> db(new Database(handle, path));
    // Another program reading the file (a second copy, a backup tool) holds its lock only for a
    // moment: wait for it rather than fail at once, once per action.
    LockWait::install(handle);
    // What the statements call: the functions and the collation `arabic` (nothing in the file does).
    registerSqlFunctions(handle);
    if (sqlite3_key(handle, key.constData(), int(key.size())) != SQLITE_OK)
        db->fail();
    db->executeScript(QStringLiteral("PRAGMA cipher_page_size = 4096;"));
    // Every page read from the file is decrypted: the engine's default cache of 2 MB would decrypt
    // the same index pages again at every listing. 256 MB holds the hot part of a long history.
    db->executeScript(QStringLiteral("PRAGMA cache_size = -262144;"));
    // REPLACE over an existing row deletes it through the delete triggers, which keep the totals in
    // the file; without this the engine deletes it in silence.
    db->executeScript(QStringLiteral("PRAGMA recursive_triggers = ON;"));
    // A wrong key shows only when the file is first read: prove it now, before anything else.
    db->executeScript(QStringLiteral("SELECT count(*) FROM sqlite_master;"));
    return db;
}

void Database::fail() const
{
    throw engineError(m_db);
}

void Database::checkOwner() const
{
    if (m_owner.load() == std::this_thread::get_id())
        return;
    throw DbError(SQLITE_MISUSE,
                  m_lent ? QStringLiteral("The connection is lent to work running on another thread")
                         : QStringLiteral("The connection was used by a thread that does not own it"));
}

Statement Database::prepare(const QString& sql, const Params& params)
{
    checkOwner();
    const QByteArray text = translateSql(sql).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, &tail) != SQLITE_OK)
        fail();
    Statement statement(*this, stmt);
    // A second statement would otherwise be dropped in silence, and the first one reported as done.
    if (!onlyBlanksAndComments(tail, text.constData() + text.size()))
        throw DbError(SQLITE_ERROR, QStringLiteral("Only one statement can be run at a time; refused: %1")
                                        .arg(QString::fromUtf8(tail).trimmed().left(80)));
    bindAll(m_db, stmt, params);
    return statement;
}

int Database::execute(const QString& sql, const Params& params)
{
    Statement statement = prepare(sql, params);
    while (statement.step()) {
    }
    return sqlite3_changes(m_db);
}

void Database::executeScript(const QString& sql)
{
    checkOwner();
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const DbError error(sqlite3_extended_errcode(m_db), QString::fromUtf8(message));
        sqlite3_free(message);
        throw error;
    }
}

Recordset Database::openRecordset(const QString& sql, const Params& params)
{
    Recordset rs(this, sql, params);
    rs.load();
    return rs;
}

qint64 Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

bool Database::tableExists(const QString& name)
{
    Recordset rs = openRecordset(
        QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE"),
        {name});
    return rs.RecordCount() > 0;
}

QStringList Database::columnNames(const QString& table)
{
    // A pragma takes no bound values: the table name goes in as a quoted identifier.
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    QStringList names;
    Statement statement = prepare(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted));
    while (statement.step())
        names << statement.value(1).toString();
    return names;
}

} // namespace platform
