#include "SqlDialect.h"

#include <QDate>
#include <vector>

namespace platform
{

namespace
{

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// One pass over the statement, copying it to `out` and rewriting only what stands outside quotes and
// brackets.
class Translator
{
public:
    explicit Translator(const QString& sql) : in(sql), n(sql.size()) { out.reserve(n + 16); }

    QString run()
    {
        while (i < n) {
            const QChar c = in[i];
            if (c == u'\'' || c == u'"')
                copyQuoted(c);
            else if (c == u'[')
                copyUntil(u']');
            else if (c == u'#')
                dateLiteral();
            else if (c == u'(')
                open();
            else if (c == u')')
                close();
            else if (isDigit(c))
                copyWord(); // a number with letters after it (1e5) is no keyword
            else if (isWordChar(c))
                word();
            else
                out += in[i++];
        }
        // What is still open ends with the statement, before its trailing blanks and semicolons.
        qsizetype end = out.size();
        while (end > 0 && (isBlank(out[end - 1]) || out[end - 1] == u';'))
            --end;
        QString tail = out.mid(end);
        out.truncate(end);
        while (!limits.empty()) {
            out += QLatin1String(" LIMIT ") + limits.back().count;
            limits.pop_back();
        }
        return out + tail;
    }

private:
    struct PendingLimit {
        int depth;
        QString count;
    };

    const QString& in;
    const qsizetype n;
    qsizetype i = 0;
    QString out;
    int depth = 0;
    std::vector<PendingLimit> limits;

    void copyQuoted(QChar quote)
    {
        out += in[i++];
        while (i < n) {
            const QChar c = in[i++];
            out += c;
            if (c == quote) {
                if (i < n && in[i] == quote) // doubled quote: still inside
                    out += in[i++];
                else
                    return;
            }
        }
    }

    void copyUntil(QChar closing)
    {
        while (i < n) {
            const QChar c = in[i++];
            out += c;
            if (c == closing)
                return;
        }
    }

    void copyWord()
    {
        while (i < n && isWordChar(in[i]))
            out += in[i++];
    }

    // Reads 1 to maxDigits digits at p; returns their value or -1.
    int digitsAt(qsizetype& p, int minDigits, int maxDigits) const
    {
        int value = 0;
        int count = 0;
        while (p < n && count < maxDigits && isDigit(in[p])) {
            value = value * 10 + (in[p].unicode() - u'0');
            ++p;
            ++count;
        }
        return count >= minDigits ? value : -1;
    }

    // #M/d/yyyy# with one- or two-digit month and day; anything else is copied as it stands.
    void dateLiteral()
    {
        qsizetype p = i + 1;
        const int month = digitsAt(p, 1, 2);
        if (month >= 0 && p < n && in[p] == u'/') {
            ++p;
            const int day = digitsAt(p, 1, 2);
            if (day >= 0 && p < n && in[p] == u'/') {
                ++p;
                const int year = digitsAt(p, 4, 4);
                const QDate date(year, month, day);
                if (year >= 0 && p < n && in[p] == u'#' && date.isValid()) {
                    out += u'\'' + date.toString(Qt::ISODate) + u'\'';
                    i = p + 1;
                    return;
                }
            }
        }
        out += in[i++];
    }

    void open()
    {
        ++depth;
        out += in[i++];
    }

    void close()
    {
        while (!limits.empty() && limits.back().depth == depth) {
            out += QLatin1String(" LIMIT ") + limits.back().count;
            limits.pop_back();
        }
        if (depth > 0)
            --depth;
        out += in[i++];
    }

    qsizetype skipBlanks(qsizetype p) const
    {
        while (p < n && isBlank(in[p]))
            ++p;
        return p;
    }

    // The word starting at p (empty when none).
    QStringView wordAt(qsizetype p) const
    {
        qsizetype e = p;
        while (e < n && isWordChar(in[e]))
            ++e;
        return QStringView(in).mid(p, e - p);
    }

    void word()
    {
        const qsizetype start = i;
        const QStringView w = wordAt(start);
        i += w.size();
        const bool qualified = start > 0 && in[start - 1] == u'.'; // Main.True is a column
        if (!qualified && w.compare(u"True", Qt::CaseInsensitive) == 0) {
            out += u'1';
        } else if (!qualified && w.compare(u"False", Qt::CaseInsensitive) == 0) {
            out += u'0';
        } else if (w.compare(u"SELECT", Qt::CaseInsensitive) == 0) {
            out += w;
            selectTop();
        } else if (w.compare(u"DELETE", Qt::CaseInsensitive) == 0) {
            out += w;
            deleteStar();
        } else {
            out += w;
        }
    }

    // After SELECT [DISTINCT]: "Top n" is dropped and " LIMIT n" owed at the end of this select.
    void selectTop()
    {
        qsizetype p = skipBlanks(i);
        if (p == i)
            return;
        QStringView w = wordAt(p);
        if (w.compare(u"DISTINCT", Qt::CaseInsensitive) == 0) {
            p = skipBlanks(p + w.size());
            w = wordAt(p);
        }
        if (w.compare(u"Top", Qt::CaseInsensitive) != 0)
            return;
        const qsizetype topAt = p;
        p += w.size();
        const qsizetype countAt = skipBlanks(p);
        if (countAt == p)
            return;
        qsizetype e = countAt;
        while (e < n && isDigit(in[e]))
            ++e;
        if (e == countAt || (e < n && isWordChar(in[e])))
            return; // "Top 10 PERCENT" would need more than a LIMIT; "Top x" is a column
        if (e < n && !isBlank(in[e]) && in[e] != u'*')
            return;
        // Copy what came before Top (blanks, DISTINCT) and skip "Top n" with the blanks after it.
        out += QStringView(in).mid(i, topAt - i);
        limits.push_back({depth, in.mid(countAt, e - countAt)});
        i = skipBlanks(e);
        if (i < n && in[i] == u'*' && (out.isEmpty() || !isBlank(out.back())))
            out += u' ';
    }

    // DELETE * FROM -> DELETE FROM.
    void deleteStar()
    {
        const qsizetype p = skipBlanks(i);
        if (p >= n || in[p] != u'*')
            return;
        const qsizetype q = skipBlanks(p + 1);
        if (wordAt(q).compare(u"FROM", Qt::CaseInsensitive) != 0)
            return;
        out += QStringView(in).mid(i, p - i);
        i = q;
    }
};

} // namespace

QString translateSql(const QString& sql)
{
    return Translator(sql).run();
}

} // namespace platform
