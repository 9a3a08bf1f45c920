/*
 * Drops and appends table columns by working only from the CREATE TABLE text stored in
 * sqlite_master. parseCreateTable walks that text one character at a time. It skips comments and
 * copies quoted runs whole, so that commas and parentheses inside quotes or nested parentheses
 * never split a definition. definedColumn then names the column of each piece. rebuildTable uses
 * both to choose the kept definitions, creates a temporary table, copies the rows, drops the old
 * table, renames the new one, and replays the saved index and trigger statements and the counter.
 */
#include "TableRebuild.h"

#include "Database.h"
#include "Errors.h"

#include <QRegularExpression>
#include <optional>

namespace upgrader
{

namespace
{

// A bracket closes with ']'; every other quote closes with itself.
QChar closingQuote(QChar open)
{
    return open == u'[' ? QChar(u']') : open;
}

bool isQuote(QChar c)
{
    return c == u'\'' || c == u'"' || c == u'`' || c == u'[';
}

// The end (one past the closing quote) of the quoted run that starts at `start`; a doubled
// quote stays inside. An unclosed run ends with the text.
qsizetype quotedEnd(const QString& sql, qsizetype start)
{
    const QChar close = closingQuote(sql[start]);
    qsizetype i = start + 1;
    while (i < sql.size()) {
        if (sql[i] == close) {
            // A doubled quote is an escape. For 'it''s' the scan skips the pair at 3 and 4 and
            // returns 7. Brackets have no escape, so the first ']' ends them.
            if (close != u']' && i + 1 < sql.size() && sql[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

// The end of a comment starting at `start`, or `start` when none starts there.
qsizetype commentEnd(const QString& sql, qsizetype start)
{
    if (sql.mid(start, 2) == QLatin1String("--")) {
        const qsizetype end = sql.indexOf(u'\n', start);
        // The newline itself is left to be read as ordinary text.
        return end < 0 ? sql.size() : end;
    }
    if (sql.mid(start, 2) == QLatin1String("/*")) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), start + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    return start;
}

// The first word of a definition: up to a blank or a parenthesis.
QString firstWord(const QString& definition)
{
    static const QRegularExpression wordEnd(QStringLiteral("[\\s(]"));
    // 'name TEXT' gives 'name' and 'PRIMARY KEY(a)' gives 'PRIMARY'; a quoted name keeps its
    // quotes.
    return definition.section(wordEnd, 0, 0);
}

bool isTableConstraint(const QString& definition)
{
    static const QStringList words = {QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                      QStringLiteral("UNIQUE"), QStringLiteral("CHECK"),
                                      QStringLiteral("FOREIGN")};
    // A quoted first word always names a column, even one spelled like a keyword, such as "Check".
    if (definition.isEmpty() || isQuote(definition[0]))
        return false;
    return words.contains(firstWord(definition), Qt::CaseInsensitive);
}

} // namespace

QString quotedName(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

TableDefinition parseCreateTable(const QString& sql)
{
    TableDefinition def;
    QStringList parts;
    QString current;
    // depth counts the open parentheses outside quotes and comments; only text inside the outer
    // pair is collected.
    int depth = 0;
    bool closed = false;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (const qsizetype end = commentEnd(sql, i); end != i) {
            // A comment becomes one blank, so the words on either side of it stay apart.
            current += QLatin1Char(' ');
            i = end;
            continue;
        }
        if (isQuote(c)) {
            const qsizetype end = quotedEnd(sql, i);
            // Quoted runs before the opening parenthesis, such as the table name, are dropped.
            // Inside it they are copied whole.
            if (depth > 0)
                current += sql.mid(i, end - i);
            i = end;
            continue;
        }
        ++i;
        // depth++ == 0 holds only for the outer '(', which is not copied.
        if (c == u'(' && depth++ == 0)
            continue;
        // The ')' that brings depth back to 0 ends the list. i is already past it, so the tail
        // starts right after.
        if (c == u')' && --depth == 0) {
            closed = true;
            break;
        }
        // Only commas at depth 1 separate definitions. In 'a NUMERIC(10, 2), b' the inner comma is
        // at depth 2 and stays in the first part.
        if (depth == 1 && c == u',') {
            parts << current.trimmed();
            current.clear();
        } else if (depth > 0) {
            current += c;
        }
    }
    // With no closing parenthesis the result has no columns, which rebuildTable reports as an
    // unreadable layout.
    if (!closed)
        return def;
    parts << current.trimmed();
    for (const QString& part : parts)
        (isTableConstraint(part) ? def.constraints : def.columns) << part;
    def.tail = sql.mid(i).trimmed();
    return def;
}

QString definedColumn(const QString& definition)
{
    if (definition.isEmpty() || isTableConstraint(definition))
        return QString();
    if (isQuote(definition[0])) {
        const QChar close = closingQuote(definition[0]);
        // For '[My Col] TEXT', quotedEnd gives 8, so mid(1, 6) is 'My Col'.
        QString name = definition.mid(1, quotedEnd(definition, 0) - 2);
        if (close != u']')
            name.replace(QString(2, close), QString(close));
        return name;
    }
    return firstWord(definition);
}

void rebuildTable(platform::Database& db, const QString& table, const QStringList& drop,
                  const QStringList& add)
{
    // NOCASE lets the caller's spelling differ in case. From here on, the stored name read back is
    // used.
    platform::Recordset found = db.openRecordset(
        QStringLiteral(
            "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        {table});
    if (found.RecordCount() == 0)
        throw platform::RuntimeError(3078, QStringLiteral("Cannot find the table '%1'.").arg(table));
    const QString name = found.Fields(QStringLiteral("name")).text();
    const TableDefinition old = parseCreateTable(found.Fields(QStringLiteral("sql")).text());
    if (old.columns.isEmpty())
        throw platform::RuntimeError(3011, QStringLiteral("Cannot read the layout of table '%1'.").arg(name));

    QStringList keptDefinitions;
    QStringList keptColumns;
    // missing starts with every requested name and loses each one found, case-insensitively, so
    // the first name the table lacks is reported.
    QStringList missing = drop;
    for (const QString& definition : old.columns) {
        const QString column = definedColumn(definition);
        if (drop.contains(column, Qt::CaseInsensitive)) {
            missing.removeIf([&](const QString& d) { return d.compare(column, Qt::CaseInsensitive) == 0; });
            continue;
        }
        keptDefinitions << definition;
        keptColumns << quotedName(column);
    }
    if (!missing.isEmpty())
        throw platform::RuntimeError(
            3265, QStringLiteral("Item not found in this collection: %1").arg(missing.first()));
    // The new table needs at least one column, kept or added.
    if (keptDefinitions.isEmpty() && add.isEmpty())
        throw platform::RuntimeError(
            3000, QStringLiteral("The last field of table '%1' cannot be deleted.").arg(name));

    // What goes with the old table and has to come back.
    QStringList extras;
    // Read before the DROP, which removes the table's indexes and triggers with it. "sql IS NOT
    // NULL" leaves out the automatic indexes for PRIMARY KEY and UNIQUE, which the new definition
    // makes again.
    platform::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN ('index', 'trigger') "
                       "AND sql IS NOT NULL ORDER BY type, name"),
        {name});
    for (; !rs.isEOF(); rs.MoveNext())
        extras << rs.Fields(0).text();
    std::optional<qint64> counter;
    // sqlite_sequence exists only once some table in the file uses AUTOINCREMENT.
    if (db.tableExists(QStringLiteral("sqlite_sequence"))) {
        rs = db.openRecordset(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {name});
        if (rs.RecordCount() > 0)
            counter = qint64(rs.Fields(0).number());
    }

    // Stored schema text runs as it stands, past the statement translation.
    const QString temp = quotedName(name + QStringLiteral("_rebuild"));
    // The new table keeps the old table constraints and tail; for table T the temporary name is
    // "T_rebuild".
    db.executeScript(
        QStringLiteral("CREATE TABLE %1 (%2) %3")
            .arg(temp, (keptDefinitions + add + old.constraints).join(QLatin1String(", ")), old.tail));
    // With no column left to copy, the rows are kept by their row numbers alone.
    const QString copied =
        keptColumns.isEmpty() ? QStringLiteral("rowid") : keptColumns.join(QLatin1String(", "));
    db.executeScript(
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(temp, copied, quotedName(name)));
    // The old table must be gone before the temporary table can take its name.
    db.executeScript(QStringLiteral("DROP TABLE %1").arg(quotedName(name)));
    db.executeScript(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(temp, quotedName(name)));
    // The saved statements name the table, which exists again under its old name.
    for (const QString& sql : extras)
        db.executeScript(sql);

    // Copying rows with their keys leaves the counter at the highest key; numbers already handed
    // out to deleted rows must not come back.
    const bool autoIncrement =
        keptDefinitions.join(QLatin1Char(' ')).contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    // Both must hold: the old table had a counter row, and a kept definition still says
    // AUTOINCREMENT. For example, with an old seq of 12 and a highest remaining key of 9, this
    // puts back 12.
    if (counter && autoIncrement) {
        db.execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {name});
        db.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {name, *counter});
    }
}

} // namespace upgrader
