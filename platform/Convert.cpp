/*
 * Reads and writes numbers as text without regard to the locale, and rounds doubles half to even
 * into 16- and 32-bit whole numbers, throwing OverflowError when they fall outside. The shortest
 * text that reads back as the same double, cut to 15 significant digits, is what the other writers
 * build on: decimal rounding works on that text, money trims it, and a stored double becomes it,
 * while dates go through storedDate.
 */
#include "Convert.h"

#include "DateFormat.h"
#include "Errors.h"

#include <QDate>
#include <QDateTime>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace platform
{

namespace
{

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

// Reads the number at the start of the text, after spaces, tabs and line breaks, and stops at the
// first character that cannot continue it: "12abc" gives 12, while "abc" and "." give 0. Only
// ASCII digits count.
double Val(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n'))
        ++i;

    // The number is copied out as ASCII so that from_chars (locale-free) can read it.
    std::string buf;
    auto put = [&](QChar c) { buf += char(c.unicode()); };

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    // Decimal exponent of the leading significant digit, to tell overflow from underflow.
    int leadExponent = 0;
    bool seenSignificant = false;
    bool seenDigit = false;
    while (i < n && isAsciiDigit(text[i])) {
        if (text[i] != u'0' || seenSignificant) {
            seenSignificant = true;
            ++leadExponent;
        }
        seenDigit = true;
        put(text[i++]);
    }
    if (i < n && text[i] == u'.') {
        put(text[i++]);
        while (i < n && isAsciiDigit(text[i])) {
            if (!seenSignificant) {
                if (text[i] != u'0')
                    seenSignificant = true;
                else
                    --leadExponent;
            }
            seenDigit = true;
            put(text[i++]);
        }
    }
    if (!seenDigit)
        return 0.0;

    long long exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        bool expNegative = false;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) {
            expNegative = text[j] == u'-';
            ++j;
        }
        if (j < n && isAsciiDigit(text[j])) {
            put(u'e');
            if (expNegative)
                put(u'-');
            while (j < n && isAsciiDigit(text[j])) {
                // Growth stops once past 100000, which keeps the count from overflowing while
                // staying far beyond any double's range.
                if (exponent < 100000)
                    exponent = exponent * 10 + (text[j].unicode() - u'0');
                put(text[j++]);
            }
            if (expNegative)
                exponent = -exponent;
        }
    }
    // A number made only of zeros lands here, so "-0" never gives negative zero.
    if (!seenSignificant)
        return 0.0;
    double value = 0.0;
    const auto ec = std::from_chars(buf.data(), buf.data() + buf.size(), value).ec;
    // For "1e400", 1 + 400 > 0, so it throws; for "1e-400", 1 - 400 is not above 0, so it reads as
    // 0.
    if (ec == std::errc::result_out_of_range) {
        if (leadExponent + exponent > 0)
            throw OverflowError();
        value = 0.0;
    }
    return negative ? -value : value;
}

// A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2 because floor -3 is
// odd. NaN and infinities come back unchanged.
double RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double below = std::floor(value);
    const double diff = value - below;
    if (diff < 0.5)
        return below;
    if (diff > 0.5)
        return below + 1.0;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

int16_t CInt(double value)
{
    const double r = RoundHalfEven(value);
    if (!(r >= -32768.0 && r <= 32767.0)) // NaN fails both comparisons
        throw OverflowError();
    return int16_t(r);
}

int32_t CLng(double value)
{
    const double r = RoundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw OverflowError();
    return int32_t(r);
}

// Rounds half up on the 15-digit text, not the binary value. 1.005 is stored just under 1.005 but
// writes as "1.005", so with 2 decimals the digits become "100", the next digit 5 carries them to
// "101", and the result is "1.01". A carry through nines adds a digit: 9.995 gives "10.00".
QString decimalText(double value, int decimals)
{
    QString text = numberText(value);
    if (text.contains(u'E'))
        text = QString::number(value, 'f', decimals + 1);
    const qsizetype point = text.indexOf(u'.');
    QString digits = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    digits += fraction.left(decimals).leftJustified(decimals, u'0');
    if (fraction.size() > decimals && fraction.at(decimals) >= u'5') {
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits.at(i) == u'9'; --i)
            digits[i] = u'0';
        if (i >= 0)
            digits[i] = QChar(digits.at(i).unicode() + 1);
        else
            digits.prepend(u'1');
    }
    const qsizetype whole = digits.size() - decimals;
    return decimals == 0 ? digits : digits.left(whole) + u'.' + digits.mid(whole);
}

// With two decimals the text always has a point, so trimming zeros stops there: 100 gives
// "100.00", then "100". -0.004 rounds to "0.00", ends as "0" and takes no sign.
QString moneyText(double value)
{
    if (!std::isfinite(value))
        return numberText(value);
    QString text = decimalText(std::fabs(value), 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A sum that is nothing but noise shows 0, never -0.
    return value < 0 && text != u"0" ? u'-' + text : text;
}

QString numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    if (value == 0.0)
        return QStringLiteral("0");

    // Digits and exponent in scientific form: the shortest that reads back the same, or, when that
    // needs more than 15 significant digits, the value rounded to 15.
    char sci[64];
    auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    char digits[32];
    int nd = 0;
    int exp10 = 0;
    bool negative = false;
    auto split = [&](const char* end) {
        nd = 0;
        negative = false;
        const char* p = sci;
        if (*p == '-') {
            negative = true;
            ++p;
        }
        for (; p < end && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9' && nd < int(sizeof digits))
                digits[nd++] = *p;
        exp10 = 0;
        if (p < end && *p == 'e') {
            ++p;
            // from_chars does not accept a leading + for an int, so it is stepped over.
            std::from_chars(*p == '+' ? p + 1 : p, end, exp10);
        }
    };
    split(res.ptr);
    // More than 15 digits: 0.1 + 0.2 is shortest as 30000000000000004, 17 digits. It is written
    // again with 15 significant digits, which leaves "3" once trailing zeros go, and so the text
    // "0.3".
    if (nd > 15) {
        res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 14);
        split(res.ptr);
    }
    while (nd > 1 && digits[nd - 1] == '0')
        --nd;

    QString out;
    out.reserve(24);
    if (negative)
        out += u'-';
    // Plain form runs from 1e-5 up to below 1e15. 123.45 (digits 12345, exponent 2) gives
    // "123.45", and 0.00001 stays plain. 0.000001 gives "1E-06" and 1e15 gives "1E+15".
    if (exp10 >= -5 && exp10 < 15) {
        if (exp10 < 0) {
            out += QLatin1String("0.");
            for (int k = -1; k > exp10; --k)
                out += u'0';
            out += QLatin1String(digits, nd);
        } else {
            const int intDigits = exp10 + 1;
            for (int k = 0; k < intDigits; ++k)
                out += k < nd ? QChar(u'0' + (digits[k] - '0')) : QChar(u'0');
            if (nd > intDigits) {
                out += u'.';
                out += QLatin1String(digits + intDigits, nd - intDigits);
            }
        }
    } else {
        out += QChar(u'0' + (digits[0] - '0'));
        if (nd > 1) {
            out += u'.';
            out += QLatin1String(digits + 1, nd - 1);
        }
        out += u'E';
        out += exp10 < 0 ? u'-' : u'+';
        const QString e = QString::number(std::abs(exp10));
        if (e.size() < 2)
            out += u'0';
        out += e;
    }
    return out;
}

// Null or invalid values give an empty text, booleans give 1 or 0, and a date and time at midnight
// gives only the date.
QString valueText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QDate:
        return storedDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return storedDate(dt.date());
        return storedDate(dt.date()) + u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

} // namespace platform
