#include "SqlFunctions.h"

#include "Convert.h"
#include "DateFormat.h"
#include "Errors.h"
#include "Sqlite.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace platform
{

namespace
{

// ---- The program's LIKE ---------------------------------------------------------------------------

// Only Latin letters have case; everything else compares as it is.
char32_t foldLatin(char32_t c)
{
    if (c < 0x80)
        return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    if (c < 0x250)
        return QChar::toLower(c);
    return c;
}

char32_t upperLatin(char32_t c)
{
    if (c < 0x80)
        return (c >= U'a' && c <= U'z') ? c - 32 : c;
    if (c < 0x250)
        return QChar::toUpper(c);
    return c;
}

struct Token {
    enum Kind : unsigned char { Star, Any, Digit, Char, Set } kind;
    bool negate = false;
    char32_t ch = 0;    // Char: folded
    unsigned first = 0; // Set: its ranges
    unsigned count = 0;
};

struct LikePattern {
    bool valid = true; // an unclosed [ matches nothing
    std::vector<Token> tokens;
    std::vector<std::pair<char32_t, char32_t>> ranges;

    bool inSet(const Token& t, char32_t c) const
    {
        const char32_t variants[3] = {c, foldLatin(c), upperLatin(c)};
        for (unsigned k = t.first; k < t.first + t.count; ++k)
            for (char32_t v : variants)
                if (v >= ranges[k].first && v <= ranges[k].second)
                    return true;
        return false;
    }

    bool matches(const Token& t, char32_t c) const
    {
        switch (t.kind) {
        case Token::Any:
            return true;
        case Token::Digit:
            return QChar::isDigit(c);
        case Token::Char:
            return foldLatin(c) == t.ch;
        case Token::Set:
            return inSet(t, c) != t.negate;
        case Token::Star:
            break;
        }
        return false;
    }
};

// Code points out of the engine's UTF-8 or Qt's UTF-16, without converting the whole text first.
struct Utf16Text {
    const char16_t* s;
    qsizetype n;
    char32_t next(qsizetype& p) const
    {
        const char16_t c = s[p++];
        if (QChar::isHighSurrogate(c) && p < n && QChar::isLowSurrogate(s[p]))
            return QChar::surrogateToUcs4(c, s[p++]);
        return c;
    }
};

struct Utf8Text {
    const unsigned char* s;
    qsizetype n;
    char32_t next(qsizetype& p) const
    {
        const unsigned char c = s[p++];
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra == 0 || p + extra > n)
            return c;
        char32_t cp = c & (0x3F >> extra);
        for (int k = 0; k < extra; ++k) {
            if ((s[p + k] & 0xC0) != 0x80)
                return c; // malformed: the byte stands for itself
            cp = (cp << 6) | (s[p + k] & 0x3F);
        }
        p += extra;
        return cp;
    }
};

template <class Text> LikePattern compileLike(const Text& pattern)
{
    LikePattern result;
    qsizetype p = 0;
    while (p < pattern.n) {
        const char32_t c = pattern.next(p);
        Token t{Token::Char};
        if (c == U'*') {
            if (!result.tokens.empty() && result.tokens.back().kind == Token::Star)
                continue;
            t.kind = Token::Star;
        } else if (c == U'?') {
            t.kind = Token::Any;
        } else if (c == U'#') {
            t.kind = Token::Digit;
        } else if (c == U'[') {
            // The class runs to the next ]; inside it * ? # stand for themselves.
            std::vector<char32_t> members;
            bool closed = false;
            while (p < pattern.n) {
                const char32_t m = pattern.next(p);
                if (m == U']') {
                    closed = true;
                    break;
                }
                members.push_back(m);
            }
            if (!closed) {
                result.valid = false;
                return result;
            }
            if (members.empty())
                continue; // [] stands for nothing
            t.kind = Token::Set;
            size_t k = 0;
            if (members[0] == U'!') {
                t.negate = true;
                k = 1;
            }
            t.first = unsigned(result.ranges.size());
            for (; k < members.size(); ++k) {
                if (k + 2 < members.size() && members[k + 1] == U'-') {
                    result.ranges.emplace_back(members[k], members[k + 2]); // a reversed range is empty
                    k += 2;
                } else {
                    result.ranges.emplace_back(members[k], members[k]);
                }
            }
            t.count = unsigned(result.ranges.size()) - t.first;
        } else {
            t.ch = foldLatin(c);
        }
        result.tokens.push_back(t);
    }
    return result;
}

// Greedy, going back only to the last star on a mismatch: text × pattern steps at most.
template <class Text> bool matchLike(const LikePattern& pattern, const Text& text)
{
    if (!pattern.valid)
        return false;
    const std::vector<Token>& tokens = pattern.tokens;
    const size_t m = tokens.size();
    size_t pi = 0;
    qsizetype ti = 0;
    size_t starToken = size_t(-1);
    qsizetype starText = 0;
    while (true) {
        if (pi < m && tokens[pi].kind == Token::Star) {
            starToken = pi++;
            starText = ti;
            continue;
        }
        if (ti >= text.n)
            break;
        qsizetype after = ti;
        const char32_t c = text.next(after);
        if (pi < m && pattern.matches(tokens[pi], c)) {
            ++pi;
            ti = after;
            continue;
        }
        if (starToken == size_t(-1))
            return false;
        // Let the last star take one more character and try again from there.
        text.next(starText);
        ti = starText;
        pi = starToken + 1;
    }
    while (pi < m && tokens[pi].kind == Token::Star)
        ++pi;
    return pi == m;
}

void destroyPattern(void* p)
{
    delete static_cast<LikePattern*>(p);
}

// A float cell reads as the grid shows it (1500, not 1500.0).
bool valueAsUtf8(sqlite3_value* v, QByteArray& scratch, Utf8Text& out)
{
    if (sqlite3_value_type(v) == SQLITE_FLOAT) {
        scratch = numberText(sqlite3_value_double(v)).toUtf8();
        out = {reinterpret_cast<const unsigned char*>(scratch.constData()), scratch.size()};
        return true;
    }
    const unsigned char* s = sqlite3_value_text(v);
    if (!s)
        return false;
    out = {s, sqlite3_value_bytes(v)};
    return true;
}

void likeFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QByteArray patternScratch;
    QByteArray textScratch;
    Utf8Text text{nullptr, 0};
    if (!valueAsUtf8(argv[1], textScratch, text)) {
        sqlite3_result_null(ctx);
        return;
    }
    // The compiled pattern is kept with the statement while the pattern argument stays the same.
    auto* cached = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    if (cached) {
        sqlite3_result_int(ctx, matchLike(*cached, text) ? 1 : 0);
        return;
    }
    Utf8Text patternText{nullptr, 0};
    if (!valueAsUtf8(argv[0], patternScratch, patternText)) {
        sqlite3_result_null(ctx);
        return;
    }
    auto* compiled = new LikePattern(compileLike(patternText));
    sqlite3_result_int(ctx, matchLike(*compiled, text) ? 1 : 0);
    sqlite3_set_auxdata(ctx, 0, compiled, destroyPattern); // may free it at once: not used after
}

// ---- iif, format --------------------------------------------------------------------------------

bool isTrue(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v) != 0;
    case SQLITE_FLOAT:
        return sqlite3_value_double(v) != 0.0;
    case SQLITE_TEXT: {
        const QString text =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v))
                .trimmed();
        if (text.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double d = text.toDouble(&ok);
        return ok && d != 0.0;
    }
    default: // Null, blobs
        return false;
    }
}

void iifFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_value(ctx, argv[isTrue(argv[0]) ? 1 : 2]);
}

QString valueString(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_FLOAT:
        return numberText(sqlite3_value_double(v));
    case SQLITE_NULL:
        return QString();
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                 sqlite3_value_bytes(v));
    }
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// The last stored date a statement formatted with its pattern, and the text it gave.
struct LastFormatted {
    QByteArray stored;
    QByteArray text;
};

void destroyLastFormatted(void* p)
{
    delete static_cast<LastFormatted*>(p);
}

void formatFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A listing's rows mostly share their day with the row before: that day's text is kept with the
    // statement while the pattern stays the same.
    const bool stored = sqlite3_value_type(argv[0]) == SQLITE_TEXT;
    const QByteArrayView storedText =
        stored ? QByteArrayView(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0])) : QByteArrayView();
    auto* last = static_cast<LastFormatted*>(sqlite3_get_auxdata(ctx, 1));
    if (stored && last && last->stored == storedText) {
        sqlite3_result_text(ctx, last->text.constData(), int(last->text.size()), SQLITE_TRANSIENT);
        return;
    }
    const QString value = valueString(argv[0]);
    const QDate date = stored ? parseStoredDate(value) : QDate();
    const QString pattern = valueString(argv[1]);
    if (!date.isValid() || pattern.isEmpty()) {
        resultText(ctx, value);
        return;
    }
    const QByteArray text = formatDate(date, pattern).toUtf8();
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    if (last) {
        last->stored = storedText.toByteArray();
        last->text = text;
    } else {
        // May free it at once when the pattern is not a constant: not used after.
        sqlite3_set_auxdata(ctx, 1, new LastFormatted{storedText.toByteArray(), text}, destroyLastFormatted);
    }
}

// ---- The collation ------------------------------------------------------------------------------

QCollator makeArabicCollator()
{
    QCollator collator{QLocale(QLocale::Arabic)};
    // Case is the last thing a collator weighs: without it, "Tea" and "tea" sort as the same word.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

const QCollator& arabicCollator()
{
    static const QCollator collator = makeArabicCollator();
    // The collator sets itself up on first use; do that once here rather than inside a compare
    // running on some other thread.
    static const bool warmed = (collator.compare(QStringView(u"\u0627"), QStringView(u"\u0628")), true);
    (void)warmed;
    return collator;
}

int arabicCollation16(void*, int bytes1, const void* s1, int bytes2, const void* s2)
{
    return arabicCompare(QStringView(static_cast<const char16_t*>(s1), bytes1 / 2),
                         QStringView(static_cast<const char16_t*>(s2), bytes2 / 2));
}

// UTF-16 of a UTF-8 text, on the stack for the names and classes this program holds.
class Utf16Buffer
{
public:
    Utf16Buffer(const void* utf8, int bytes)
    {
        const auto* s = static_cast<const unsigned char*>(utf8);
        if (bytes > Capacity) { // never more code units than bytes, so shorter texts always fit
            m_heap = QString::fromUtf8(static_cast<const char*>(utf8), bytes);
            m_view = m_heap;
            return;
        }
        const Utf8Text text{s, bytes};
        qsizetype p = 0;
        while (p < bytes) {
            const unsigned char c = s[p];
            if (c < 0x80) { // Latin digits and blanks
                m_stack[m_size++] = c;
                ++p;
            } else if ((c & 0xE0) == 0xC0 && p + 1 < bytes && (s[p + 1] & 0xC0) == 0x80) { // Arabic
                m_stack[m_size++] = char16_t(((c & 0x1F) << 6) | (s[p + 1] & 0x3F));
                p += 2;
            } else {
                const char32_t cp = text.next(p);
                if (QChar::requiresSurrogates(cp)) {
                    m_stack[m_size++] = QChar::highSurrogate(cp);
                    m_stack[m_size++] = QChar::lowSurrogate(cp);
                } else {
                    m_stack[m_size++] = char16_t(cp);
                }
            }
        }
        m_view = QStringView(m_stack, m_size);
    }
    QStringView view() const { return m_view; }

private:
    static constexpr qsizetype Capacity = 256;
    char16_t m_stack[Capacity];
    qsizetype m_size = 0;
    QString m_heap;
    QStringView m_view;
};

// The engine keeps its texts in UTF-8: comparing there spares it a converted copy of both sides per
// comparison.
int arabicCollation8(void*, int bytes1, const void* s1, int bytes2, const void* s2)
{
    if (bytes1 == bytes2 && (bytes1 == 0 || std::memcmp(s1, s2, size_t(bytes1)) == 0))
        return 0;
    if (bytes1 == 0 || bytes2 == 0)
        return bytes1 == 0 ? -1 : 1; // "Name <> ''" on every row of a listing: decided before converting
    const Utf16Buffer a(s1, bytes1);
    const Utf16Buffer b(s2, bytes2);
    return arabicCompare(a.view(), b.view());
}

void check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK)
        throw DbError(rc, QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace

bool likeMatch(QStringView pattern, QStringView text)
{
    const LikePattern compiled = compileLike(Utf16Text{pattern.utf16(), pattern.size()});
    return matchLike(compiled, Utf16Text{text.utf16(), text.size()});
}

int nocaseCompare(QStringView a, QStringView b)
{
    const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = fold(a.utf16()[i]);
        const char16_t y = fold(b.utf16()[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

int arabicCompare(QStringView a, QStringView b)
{
    // Most comparisons in a sort or a grouping are of equal names. Two empty texts are equal without
    // memcmp, which must not get the null pointer an empty text may hold.
    if (a.size() == b.size() && (a.isEmpty() || std::memcmp(a.data(), b.data(), size_t(a.size()) * 2) == 0))
        return 0;
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() ? -1 : 1; // an empty text comes first
    const int r = arabicCollator().compare(a, b);
    if (r != 0)
        return r < 0 ? -1 : 1;
    // Texts the collator finds alike (other forms of a letter, say) still differ here unless NOCASE
    // finds them equal, so that this order never parts what the statements group together.
    return nocaseCompare(a, b);
}

void registerSqlFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    check(db,
          sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr));
    check(db,
          sqlite3_create_function_v2(db, "iif", 3, flags, nullptr, iifFunction, nullptr, nullptr, nullptr));
    check(db, sqlite3_create_function_v2(db, "format", 2, flags, nullptr, formatFunction, nullptr, nullptr,
                                         nullptr));
    arabicCollator();
    // Both encodings: the engine takes the one that matches the data file's.
    check(db, sqlite3_create_collation_v2(db, "arabic", SQLITE_UTF8, nullptr, arabicCollation8, nullptr));
    check(db, sqlite3_create_collation_v2(db, "arabic", SQLITE_UTF16_ALIGNED, nullptr, arabicCollation16,
                                          nullptr));
}

} // namespace platform
