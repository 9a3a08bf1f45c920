/*
 * Table-driven checks of the date helpers. formatDate turns a date and a pattern into text: d and
 * dd give the day, m, mm and MM the month, ddd and dddd the Arabic day name, MMM and MMMM the
 * Arabic month name, yy, yyy, yyyy and YYYY the year, and a lone y the day of the year; other
 * characters are copied. parseStoredDate accepts only the stored form yyyy-MM-dd, optionally
 * followed by a time, and storedDate writes that form back.
 */
#include "DateFormat.h"

#include <QtTest>

using namespace platform;

class TestDateFormat : public QObject
{
    Q_OBJECT

private slots:
    void locale();
    void formatDate_data();
    void formatDate();
    void parseStoredDate_data();
    void parseStoredDate();
};

void TestDateFormat::locale()
{
    // The shared locale groups thousands with commas, uses a point for decimals and ASCII digits,
    // and keeps Arabic day names; dayName(4) is Thursday.
    const QLocale& l = arabicLocale();
    QCOMPARE(l.language(), QLocale::Arabic);
    QCOMPARE(l.toString(1234567.5, 'f', 2), QStringLiteral("1,234,567.50"));
    QCOMPARE(l.dayName(4), QStringLiteral("الخميس"));
}

void TestDateFormat::formatDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    // 7 March 2024 is a Thursday, so ddd and dddd both give that day's Arabic name.
    const QDate thursday(2024, 3, 7);
    QTest::newRow("listing") << thursday << "ddd dd / mm / yyyy"
                             << "الخميس 07 / 03 / 2024";
    QTest::newRow("sql date") << thursday << "MM/dd/yyyy"
                              << "03/07/2024";
    // Upper-case YYYY is read as the four-digit year, while the spaces and the closing Arabic
    // letter pass through as written.
    QTest::newRow("receipt") << thursday << " dd / MM  / YYYY م"
                             << " 07 / 03  / 2024 م";
    QTest::newRow("capital balance") << thursday << "dddd d / M ( MMM ) / yyyy م"
                                     << "الخميس 7 / 3 ( مارس ) / 2024 م";
    QTest::newRow("stock card") << QDate(2023, 12, 31) << "dddd dd / MM (MMMM) / YYYY م"
                                << "الأحد 31 / 12 (ديسمبر) / 2023 م";
    // In the picker's pattern, yyy is the full year and MMM the month name, here January.
    QTest::newRow("picker pattern") << QDate(2024, 1, 5) << "م yyy / ( MMM ) MM / dd ddd"
                                    << "م 2024 / ( يناير ) 01 / 05 الجمعة";
    // Single-letter d and m drop the leading zero; yy keeps the last two digits of the year.
    QTest::newRow("two-digit year") << QDate(2005, 6, 9) << "d/m/yy"
                                    << "9/6/05";
    // A lone y is the day of the year: 2024 is a leap year, so 31 December is day 366.
    QTest::newRow("day of year") << QDate(2024, 12, 31) << "y"
                                 << "366";
    // hh and nn are not date letters here and are copied unchanged, like the tatweel and the
    // brackets.
    QTest::newRow("tatweel and others stay") << thursday << "ــ(dd)ــ hh:nn"
                                             << "ــ(07)ــ hh:nn";
    // An invalid date gives an empty string whatever the pattern.
    QTest::newRow("invalid date") << QDate() << "dd/mm/yyyy"
                                  << "";
}

void TestDateFormat::formatDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(platform::formatDate(date, pattern), expected);
}

void TestDateFormat::parseStoredDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("date") << "2024-03-07" << QDate(2024, 3, 7);
    QTest::newRow("with time") << "2024-03-07 10:15:00" << QDate(2024, 3, 7);
    QTest::newRow("iso time") << "2024-03-07T10:15" << QDate(2024, 3, 7);
    // 2023 has no 29 February, so the text is rejected rather than rolled over to March.
    QTest::newRow("no such day") << "2023-02-29" << QDate();
    QTest::newRow("short month") << "2024-3-07" << QDate();
    // The program's month/day/year literal form is not a stored date.
    QTest::newRow("program literal") << "03/07/2024" << QDate();
    QTest::newRow("trailing junk") << "2024-03-07x" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestDateFormat::parseStoredDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QCOMPARE(platform::parseStoredDate(text), expected);
    // For valid input, storedDate must reproduce the first ten characters, which is the date part
    // without any time.
    if (expected.isValid())
        QCOMPARE(storedDate(expected), text.left(10));
}

QTEST_GUILESS_MAIN(TestDateFormat)
#include "TestDateFormat.moc"
