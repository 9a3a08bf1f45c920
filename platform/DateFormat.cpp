/*
 * Turns dates into display text and into or out of their stored yyyy-MM-dd form. formatDate walks
 * a pattern once, copying every character that is not d, m or y and turning each run of those
 * letters into a number or a locale name. The names come from one Names table built on first use.
 * storedDate and parseStoredDate are the write and read pair: an invalid date becomes an empty
 * string, and malformed text becomes an invalid QDate.
 */
#include "DateFormat.h"

#include <QTime>

namespace platform
{

const QLocale& arabicLocale()
{
    // The Emirates variant has Arabic names with ASCII digits, "," grouping and "." as the point.
    static const QLocale locale(QLocale::Arabic, QLocale::UnitedArabEmirates);
    return locale;
}

namespace
{

// Looked up once: listings format a date on every row.
struct Names {
    // Indexed from 1, as QDate numbers weekdays (1 = Monday) and months, so element 0 of each
    // array stays empty.
    QString shortDay[8], longDay[8], shortMonth[13], longMonth[13];
    Names()
    {
        const QLocale& locale = arabicLocale();
        for (int d = 1; d <= 7; ++d) {
            shortDay[d] = locale.dayName(d, QLocale::ShortFormat);
            longDay[d] = locale.dayName(d, QLocale::LongFormat);
        }
        for (int m = 1; m <= 12; ++m) {
            shortMonth[m] = locale.monthName(m, QLocale::ShortFormat);
            longMonth[m] = locale.monthName(m, QLocale::LongFormat);
        }
    }
};

const Names& names()
{
    // A function-local static is built on the first call, and C++ makes that first construction
    // safe across threads.
    static const Names instance;
    return instance;
}

void appendTwoDigits(QString& out, int n)
{
    if (n < 10)
        out += u'0';
    out += QString::number(n);
}

} // namespace

QString formatDate(const QDate& date, const QString& pattern)
{
    if (!date.isValid())
        return QString();
    const Names& nm = names();
    QString out;
    out.reserve(pattern.size() + 16);
    const qsizetype n = pattern.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = pattern[i];
        // Only ASCII letters are folded here, so a non-ASCII character is always copied as it is.
        const char16_t lower = c.unicode() < 0x80 ? QChar::toLower(c.unicode()) : c.unicode();
        if (lower != u'd' && lower != u'm' && lower != u'y') {
            out += c;
            ++i;
            continue;
        }
        // A run of the same letter (either case) is one token; runs longer than four are taken four
        // at a time.
        qsizetype run = 1;
        while (i + run < n && run < 4 && QChar::toLower(pattern[i + run].unicode()) == lower)
            ++run;
        i += run;
        // Tracing "d-m-yy" on 5 March 2024 gives "5-3-24", and a lone "y" gives the day of the
        // year, 65 (31 + 29 + 5). "yyyyy" is taken as yyyy then y, giving "202465".
        switch (lower) {
        case u'd':
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                appendTwoDigits(out, date.day());
            else
                out += run == 3 ? nm.shortDay[date.dayOfWeek()] : nm.longDay[date.dayOfWeek()];
            break;
        case u'm':
            if (run == 1)
                out += QString::number(date.month());
            else if (run == 2)
                appendTwoDigits(out, date.month());
            else
                out += run == 3 ? nm.shortMonth[date.month()] : nm.longMonth[date.month()];
            break;
        case u'y':
            if (run == 1)
                out += QString::number(date.dayOfYear());
            else if (run == 2)
                appendTwoDigits(out, date.year() % 100);
            else
                out += QString::number(date.year()).rightJustified(4, u'0');
            break;
        }
    }
    return out;
}

QString storedDate(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return date.toString(Qt::ISODate);
}

QDate parseStoredDate(const QString& text)
{
    // The shape is checked by position: "2024-03-05" passes, while "2024-3-5" fails because its
    // dashes are not at positions 4 and 7.
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return QDate();
    for (int k : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[k] < u'0' || text[k] > u'9')
            return QDate();
    if (text.size() > 10) {
        // A time part may follow the date, after a blank or a "T".
        if (text[10] != u' ' && text[10] != u'T')
            return QDate();
        // Anything after the tenth character must be a valid ISO time. "2024-03-05 " with nothing
        // after the blank fails, because an empty time is invalid.
        if (!QTime::fromString(QStringView(text).mid(11).toString(), Qt::ISODate).isValid())
            return QDate();
    }
    const auto num = [&](int from, int len) { return QStringView(text).mid(from, len).toInt(); };
    // Text can have the right shape and still be refused. 2023-02-30 passes the digit checks, but
    // the QDate constructor returns an invalid date for it.
    return QDate(num(0, 4), num(5, 2), num(8, 2));
}

} // namespace platform
