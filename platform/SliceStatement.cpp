/*
 * Cuts a resumable SELECT into parts and rebuilds slice statements from them. clausesOf walks the
 * text once, skipping quoted names and texts, bracketed names and comments, and records the words
 * and commas outside parentheses and every `?`. of() finds FROM, WHERE and ORDER BY among those
 * words and splits the text at their positions into columns, source, condition and order keys.
 * after, idsAfter, atIds and keysAfter join these parts with a condition from afterCondition,
 * which appends its values to params in the same order as its `?` marks.
 */
#include "SliceStatement.h"

#include <QRegularExpression>

namespace platform
{

namespace
{

bool isWordChar(QChar c)
{
    // `$` counts as part of a word, so a name like `a$b` stays one word.
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// What stands outside quotes, brackets, comments and parentheses: the statement's own clauses.
struct Clauses {
    struct Word {
        qsizetype at;
        QString lower;
    };
    QList<Word> words;
    QList<qsizetype> commas;
    QList<qsizetype> values; // every `?`, at any depth
};

// The end of the quoted text that starts at i; a doubled quote stays inside it.
qsizetype afterQuoted(const QString& sql, qsizetype i, QChar close)
{
    // For `'`, `"` and a backquote, a doubled closing character is taken as part of the text, so
    // in `'it''s'` the pair is stepped over. A `]` always closes. An unclosed text runs to the
    // end, and i becomes n.
    const qsizetype n = sql.size();
    for (qsizetype j = i + 1; j < n; ++j) {
        if (sql[j] != close)
            continue;
        if (close != u']' && j + 1 < n && sql[j + 1] == close) {
            ++j;
            continue;
        }
        return j + 1;
    }
    return n;
}

Clauses clausesOf(const QString& sql)
{
    Clauses c;
    const qsizetype n = sql.size();
    // The depth keeps words in subqueries and function calls out of the clauses. An unmatched `)`
    // makes it negative, and later words then count as nested.
    int depth = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar ch = sql[i];
        if (ch == u'\'' || ch == u'"' || ch == u'`') {
            i = afterQuoted(sql, i, ch);
        } else if (ch == u'[') {
            i = afterQuoted(sql, i, u']');
        } else if (ch == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // A line comment ends after its newline; one on the last line runs to the end.
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? n : end + 1;
        } else if (ch == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (isWordChar(ch)) {
            qsizetype j = i;
            while (j < n && isWordChar(sql[j]))
                ++j;
            // Only words at depth 0 are kept, lowercased, for comparing against keywords.
            if (depth == 0)
                c.words.append({i, sql.mid(i, j - i).toLower()});
            i = j;
        } else {
            if (ch == u'(')
                ++depth;
            else if (ch == u')')
                --depth;
            else if (ch == u'?')
                c.values << i;
            else if (ch == u',' && depth == 0)
                c.commas << i;
            ++i;
        }
    }
    return c;
}

bool isIdColumn(const QString& expression)
{
    // Matches a bare `ID` or a qualified `t.id`, in any case and with surrounding spaces.
    const QString e = expression.trimmed().toLower();
    return e == u"id" || e.endsWith(u".id");
}

} // namespace

std::optional<SliceStatement> SliceStatement::of(const QString& sql)
{
    const Clauses c = clausesOf(sql);
    // The statement's first word outside parentheses must be SELECT.
    if (c.words.isEmpty() || c.words.first().lower != u"select")
        return std::nullopt;
    qsizetype from = -1, where = -1, order = -1, by = -1;
    for (qsizetype w = 0; w < c.words.size(); ++w) {
        const QString& word = c.words.at(w).lower;
        const qsizetype at = c.words.at(w).at;
        // The word alone decides, wherever it stands at depth 0.
        if (word == u"group" || word == u"having" || word == u"limit" || word == u"union" ||
            word == u"intersect" || word == u"except" || word == u"top" || word == u"distinct")
            return std::nullopt;
        // Only the first FROM counts. WHERE counts only after FROM and before ORDER, and ORDER
        // counts only when BY follows it.
        if (word == u"from" && from < 0)
            from = at;
        else if (word == u"where" && from >= 0 && where < 0 && order < 0)
            where = at;
        else if (word == u"order" && from >= 0 && order < 0 && w + 1 < c.words.size() &&
                 c.words.at(w + 1).lower == u"by") {
            order = at;
            by = c.words.at(w + 1).at + 2;
        }
    }
    if (from < 0 || order < 0)
        return std::nullopt;
    for (const qsizetype value : c.values) {
        // A `?` anywhere after ORDER's position rejects the statement, even one inside parentheses
        // there.
        if (value > order)
            return std::nullopt;
    }

    SliceStatement s;
    // The columns are the text before FROM, SELECT included.
    s.m_columns = sql.left(from).trimmed();
    s.m_from = sql.mid(from, (where >= 0 ? where : order) - from).trimmed();
    // The 5 skips the word WHERE.
    if (where >= 0)
        s.m_where = sql.mid(where + 5, order - where - 5).trimmed();
    QString orderBy = sql.mid(order);
    // Trailing semicolons and spaces are stripped, so a LIMIT appended later follows the last key
    // directly.
    while (orderBy.endsWith(u';') || (!orderBy.isEmpty() && orderBy.back().isSpace()))
        orderBy.chop(1);
    s.m_orderBy = orderBy;

    static const QRegularExpression direction(QStringLiteral("^(.*\\S)\\s+(asc|desc)$"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
    // Keys are parted at the commas past BY. The last key ends at the end of the stripped ORDER
    // BY, order + orderBy.size() in sql. For example, "order by name collate arabic desc, ID"
    // gives "name collate arabic" descending, then "ID".
    qsizetype start = by;
    QList<qsizetype> ends;
    for (const qsizetype comma : c.commas) {
        if (comma > by)
            ends << comma;
    }
    ends << order + orderBy.size();
    for (const qsizetype end : std::as_const(ends)) {
        Key key;
        key.expression = sql.mid(start, end - start).trimmed();
        const QRegularExpressionMatch m = direction.match(key.expression);
        if (m.hasMatch()) {
            key.expression = m.captured(1);
            key.descending = m.captured(2).compare(u"desc", Qt::CaseInsensitive) == 0;
        }
        // An empty key, such as one after a trailing comma, rejects the statement.
        if (key.expression.isEmpty())
            return std::nullopt;
        s.m_keys << key;
        start = end + 1;
    }
    // The last key tells the rows apart, and the engine keeps its own order for it.
    if (!isIdColumn(s.m_keys.last().expression) || s.m_keys.last().descending)
        return std::nullopt;
    return s;
}

QString SliceStatement::keyList() const
{
    QString text;
    // Each key gets a leading ", " so that the list can follow the columns directly; keysAfter
    // drops the first one with mid(2).
    for (const Key& key : m_keys)
        text += QStringLiteral(", ") + key.expression;
    return text;
}

QString SliceStatement::whereClause(const QVariantList& last, Params& params) const
{
    QStringList conditions;
    if (!m_where.isEmpty())
        conditions << u'(' + m_where + u')';
    if (!last.isEmpty())
        conditions << u'(' + afterCondition(last, params) + u')';
    // The statement's own condition stands first in the text, so its `?` marks come before those
    // of afterCondition, whose values are appended after what params already holds.
    return conditions.isEmpty() ? QString()
                                : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

QString SliceStatement::after(const QVariantList& last, int limit, Params& params) const
{
    QString text = m_columns + keyList() + u' ' + m_from + whereClause(last, params) + u' ' + m_orderBy;
    // A limit of 0 or less adds no LIMIT, which selects every row left.
    if (limit > 0)
        text += QStringLiteral(" LIMIT ") + QString::number(limit);
    return text;
}

QString SliceStatement::idsAfter(const QVariantList& last, Params& params) const
{
    // Only the last key, the ID, is selected, under the statement's own order.
    return QStringLiteral("SELECT ") + m_keys.last().expression + u' ' + m_from + whereClause(last, params) +
           u' ' + m_orderBy;
}

std::optional<QList<KeyOrder::Key>> SliceStatement::keyOrder() const
{
    // Only a plain name matches, with an optional COLLATE. A qualified name such as `t.name`, or
    // an expression, gives nothing. The loop leaves out the last key, the ID.
    static const QRegularExpression column(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\s+collate\\s+(\\w+))?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QList<KeyOrder::Key> keys;
    for (qsizetype i = 0; i + 1 < m_keys.size(); ++i) {
        const QRegularExpressionMatch m = column.match(m_keys.at(i).expression);
        if (!m.hasMatch())
            return std::nullopt;
        KeyOrder::Key key;
        key.descending = m_keys.at(i).descending;
        const QString collation = m.captured(2).toLower();
        // Without a collation, or with binary, the key keeps KeyOrder::Key's own collation; any
        // other collation gives nothing.
        if (collation == u"arabic")
            key.collation = KeyOrder::Collation::Arabic;
        else if (collation == u"nocase")
            key.collation = KeyOrder::Collation::NoCase;
        else if (!collation.isEmpty() && collation != u"binary")
            return std::nullopt;
        keys << key;
    }
    return keys;
}

QString SliceStatement::keysAfter(const QVariantList& last, Params& params) const
{
    // No ORDER BY: KeyOrder orders these rows itself.
    return QStringLiteral("SELECT ") + keyList().mid(2) + u' ' + m_from + whereClause(last, params);
}

// The IDs' places come first in the join, and the rows in the order of their places.
QString SliceStatement::atIds(std::span<const qint64> ids, Params& params) const
{
    // For ids {7, 9}, places becomes "(0,?),(1,?)" with params [7, 9] ahead of the statement's own
    // values. The IDs' `?` marks stand in the WITH clause, before the statement's condition.
    Params values;
    values.reserve(qsizetype(ids.size()) + params.size());
    QString places;
    for (size_t i = 0; i < ids.size(); ++i) {
        places += QStringLiteral("%1(%2,?)").arg(i == 0 ? QString() : QStringLiteral(",")).arg(i);
        values << ids[i];
    }
    params = values + params;
    // m_from starts with its FROM.
    QString text = QStringLiteral("WITH ListedOrder(ListedAt, ListedId) AS (VALUES ") + places +
                   QStringLiteral(") ") + m_columns + keyList() +
                   QStringLiteral(" FROM ListedOrder CROSS JOIN ") + m_from.mid(4).trimmed() +
                   QStringLiteral(" WHERE ") + m_keys.last().expression + QStringLiteral(" = ListedId");
    if (!m_where.isEmpty())
        text += QStringLiteral(" AND (") + m_where + u')';
    return text + QStringLiteral(" ORDER BY ListedAt");
}

// k1 after v1, or k1 equal to v1 and the keys after it after theirs; Null comes first in ascending
// order and last in descending, as the engine orders it. Written from the first key, so that the
// values come in the order of their `?`.
QString SliceStatement::afterCondition(const QVariantList& last, Params& params) const
{
    QString text;
    int open = 0;
    // The engine seeks by a bound on the first key alone, not by the OR that follows: an index on
    // it then starts at the last row listed instead of the first row of all.
    const Key& first = m_keys.first();
    // With keys name, ID and last ["b", 5], the condition is "name >= ? AND (name > ? OR (name = ?
    // AND (ID > ?)))" with params b, b, b, 5. The leading bound is left out for one key, a
    // descending first key, or a Null first value.
    if (keyCount() > 1 && !first.descending && !last.value(0).isNull()) {
        text = first.expression + QStringLiteral(" >= ? AND (");
        params << last.value(0);
        ++open;
    }
    for (int i = 0; i < keyCount(); ++i) {
        const Key& key = m_keys.at(i);
        const QVariant value = last.value(i);
        const bool null = value.isNull();
        QString after;
        // A Null last value in ascending order leaves every non-Null value after it. In descending
        // order Nulls come last, so nothing is after it, and the condition is "0". A value in
        // descending order has every smaller value and every Null after it.
        if (null)
            after = key.descending ? QStringLiteral("0") : key.expression + QStringLiteral(" IS NOT NULL");
        else
            after = key.descending ? QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(key.expression)
                                   : key.expression + QStringLiteral(" > ?");
        if (!null)
            params << value;
        if (i == keyCount() - 1) {
            text += after;
            break;
        }
        text +=
            after + QStringLiteral(" OR (") +
            (null ? key.expression + QStringLiteral(" IS NULL") : key.expression + QStringLiteral(" = ?")) +
            QStringLiteral(" AND (");
        if (!null)
            params << value;
        // Counts the "OR (" and "AND (" just opened, which are closed together at the end.
        open += 2;
    }
    return text + QString(open, u')');
}

} // namespace platform
