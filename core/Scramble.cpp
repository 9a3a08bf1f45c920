#include "Scramble.h"

#include "Convert.h"
#include "Errors.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <cmath>

namespace core
{

namespace
{

// Windows-1256 from 0x80 to 0xFF, as Unicode; below 0x80 the code page is ASCII.
constexpr std::array<char16_t, 128> Cp1256High = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0679, 0x2039, 0x0152, 0x0686, 0x0698, 0x0688, // 0x88
    0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA, // 0x98
    0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // 0xA0
    0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // 0xA8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F, // 0xB8
    0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, // 0xC0
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F, // 0xC8
    0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7, // 0xD0
    0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643, // 0xD8
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7, // 0xE0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF, // 0xE8
    0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7, // 0xF0
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2, // 0xF8
};

constexpr char32_t LastCodePoint = 0x10FFFF;

// The code-page code of a Unicode code point, or -1 when the code page lacks it.
int cp1256Code(char32_t point)
{
    if (point < 0x80)
        return int(point);
    static const QHash<char32_t, int> codes = [] {
        QHash<char32_t, int> table;
        for (int i = 0; i < int(Cp1256High.size()); ++i)
            table.insert(Cp1256High[i], 0x80 + i);
        return table;
    }();
    return codes.value(point, -1);
}

QString fromCodePoint(char32_t point)
{
    if (point <= 0xFFFF)
        return QString(QChar(char16_t(point)));
    return QString::fromUcs4(&point, 1);
}

// The code point at position i and how many UTF-16 units it takes. A lone surrogate counts as a point
// of its own, so a malformed text still comes back unchanged.
char32_t codePointAt(const QString& text, qsizetype i, int* units)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    *units = 1;
    return c.unicode();
}

QString numberOf(char32_t point)
{
    const int code = cp1256Code(point);
    const qint64 root = code >= 0      ? 2 * qint64(code)
                        : point >= 256 ? 2 * qint64(point)
                                       : 2 * qint64(point) + 1;
    return QString::number(root * root) + QLatin1Char(' ');
}

} // namespace

QString CodeChar(const QString& c)
{
    if (c.isEmpty())
        return QString();
    int units = 0;
    return numberOf(codePointAt(c, 0, &units));
}

QString CodeText(const QString& text)
{
    QString result;
    for (qsizetype i = 0; i < text.size();) {
        int units = 0;
        result += numberOf(codePointAt(text, i, &units));
        i += units;
    }
    return result;
}

QString DeCodeChar(qint64 n)
{
    if (n < 0)
        return QString();
    const double root = std::sqrt(double(n));
    const qint64 whole = qint64(std::llround(root));
    if (whole * whole == n && whole % 2 == 1 && whole < 512)
        return fromCodePoint(char32_t((whole - 1) / 2));

    const double code = platform::RoundHalfEven(root / 2);
    if (code < 0x80)
        return QString(QChar(char16_t(code)));
    if (code < 0x100)
        return QString(QChar(Cp1256High[std::size_t(code) - 0x80]));
    if (code <= LastCodePoint)
        return fromCodePoint(char32_t(code));
    return QString();
}

std::optional<QString> tryDeCodeText(const QString& text)
{
    QString result;
    const QStringList pieces = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& piece : pieces) {
        double n = 0;
        try {
            n = platform::Val(piece);
        } catch (const platform::OverflowError&) {
            return std::nullopt;
        }
        // Beyond the last code point's number nothing can come out; this also keeps the cast in range.
        if (n >= 0 && n <= 4.0 * LastCodePoint * LastCodePoint + 1)
            result += DeCodeChar(qint64(n));
    }
    return result;
}

QString DeCodeText(const QString& text)
{
    return tryDeCodeText(text).value_or(QString());
}

} // namespace core
