/*
 * Table-driven checks of the platform conversion helpers. They cover Val's reading of a leading
 * number from text, half-to-even rounding, and the 16-bit and 32-bit range checks of CInt and CLng
 * with OverflowError number 6. They also cover numberText's 15-digit form, valueText for QVariant
 * kinds, and moneyText's rounding to cents. Each _data slot fills rows that its same-named slot
 * fetches and compares.
 */
#include "Convert.h"
#include "Errors.h"

#include <QDate>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace platform;

class TestConvert : public QObject
{
    Q_OBJECT

private slots:
    void val_data();
    void val();
    void valOverflow();
    void roundHalfEven_data();
    void roundHalfEven();
    void cint_data();
    void cint();
    void cintOverflow_data();
    void cintOverflow();
    void clng();
    void numberText_data();
    void numberText();
    void numberTextReadsBack();
    void valueText_data();
    void valueText();
    void moneyText_data();
    void moneyText();
};

void TestConvert::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    // Val skips leading blanks and tabs and reads the longest numeric prefix. Any text with no
    // digits at its start gives 0.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks only") << "   " << 0.0;
    QTest::newRow("plain") << "1500" << 1500.0;
    QTest::newRow("trailing letters") << "12a" << 12.0;
    QTest::newRow("leading blanks") << "  7" << 7.0;
    QTest::newRow("leading tab") << "\t42" << 42.0;
    // The comma ends the number, so "1,500" reads as 1, not 1500.
    QTest::newRow("grouped") << "1,500" << 1.0;
    QTest::newRow("negative decimal") << "-2.5x" << -2.5;
    QTest::newRow("plus sign") << "+3" << 3.0;
    QTest::newRow("dot only") << "." << 0.0;
    QTest::newRow("sign only") << "-" << 0.0;
    QTest::newRow("leading dot") << ".25" << 0.25;
    QTest::newRow("trailing dot") << "5." << 5.0;
    QTest::newRow("second dot stops") << "1.2.3" << 1.2;
    QTest::newRow("exponent") << "1.5e3" << 1500.0;
    QTest::newRow("exponent upper signed") << "25E-1" << 2.5;
    // An exponent mark counts only when digits follow it. Otherwise reading stops before the "e",
    // so "12e" gives 12.
    QTest::newRow("exponent without digits") << "12e" << 12.0;
    QTest::newRow("exponent sign without digits") << "12e+x" << 12.0;
    QTest::newRow("blank inside stops") << "1 2" << 1.0;
    QTest::newRow("letters first") << "abc12" << 0.0;
    // Only ASCII digits are read, so Arabic-Indic digits give 0 like any leading letters.
    QTest::newRow("arabic-indic digits are not read") << "١٢" << 0.0;
    QTest::newRow("negative zero") << "-0" << 0.0;
    // A value too small for a double becomes 0, while one too large throws, as valOverflow checks.
    QTest::newRow("underflow") << "1e-400" << 0.0;
    QTest::newRow("many zeros")
        << "0000000000000000000000000000000000000000000000000000000000000000000000000000"
           "00000000000000000000000000000000000000000000000000000000000000012.5"
        << 12.5;
}

void TestConvert::val()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const double v = Val(text);
    QCOMPARE(v, expected);
    // -0 compares equal to 0, so the sign bit is checked on its own; only rows that expect a
    // negative result may have it set.
    QVERIFY(!std::signbit(v) || expected < 0); // never -0, which would show as "-0"
}

void TestConvert::valOverflow()
{
    QVERIFY_THROWS_EXCEPTION(OverflowError, Val(QStringLiteral("1e400")));
}

void TestConvert::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("3.5") << 3.5 << 4.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("-3.5") << -3.5 << -4.0;
    // Ties go to the even neighbour, so 0.5 gives 0 and 1.5 gives 2; anything off the tie rounds
    // to the nearest whole number.
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("2.4999") << 2.4999 << 2.0;
    QTest::newRow("2.5001") << 2.5001 << 3.0;
    QTest::newRow("-0.4") << -0.4 << 0.0;
    QTest::newRow("whole") << 7.0 << 7.0;
}

void TestConvert::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(RoundHalfEven(value), expected);
}

void TestConvert::cint_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("-3") << -3.0 << -3;
    QTest::newRow("upper edge") << 32767.0 << 32767;
    QTest::newRow("lower edge") << -32768.0 << -32768;
    // CInt rounds half to even before checking the range: -32768.5 becomes -32768, which fits,
    // while 32767.5 becomes 32768, which overflows.
    QTest::newRow("half below lower edge rounds to even") << -32768.5 << -32768;
    QTest::newRow("just above upper edge") << 32767.4 << 32767;
}

void TestConvert::cint()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    // CInt's result is converted to int to match the int column.
    QCOMPARE(int(CInt(value)), expected);
}

void TestConvert::cintOverflow_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("40000") << 40000.0;
    QTest::newRow("rounds over the edge") << 32767.5;
    QTest::newRow("below") << -32769.0;
    // NaN and infinity have no whole value and also raise the overflow.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
}

void TestConvert::cintOverflow()
{
    QFETCH(double, value);
    try {
        CInt(value);
        QFAIL("no error raised");
    } catch (const OverflowError& e) {
        // Overflow carries error number 6, the same number the event loop's message shows as "(6:
        // Overflow)".
        QCOMPARE(e.number(), 6);
    }
}

void TestConvert::clng()
{
    QCOMPARE(CLng(40000.0), 40000);
    QCOMPARE(CLng(2.5), 2);
    QCOMPARE(CLng(-2147483648.0), std::numeric_limits<int32_t>::min());
    QCOMPARE(CLng(2147483647.0), std::numeric_limits<int32_t>::max());
    // 2147483647.5 rounds half to even up to 2147483648, one past the 32-bit maximum.
    QVERIFY_THROWS_EXCEPTION(OverflowError, CLng(2147483647.5));
    QVERIFY_THROWS_EXCEPTION(OverflowError, CLng(std::numeric_limits<double>::quiet_NaN()));
}

void TestConvert::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 1500.0 << "1500";
    QTest::newRow("half") << 2.5 << "2.5";
    // Numbers are written with at most 15 significant digits, so the sum's tail noise
    // (0.30000000000000004) disappears.
    QTest::newRow("sum noise") << 0.1 + 0.2 << "0.3";
    QTest::newRow("money") << 12345678.9 << "12345678.9";
    QTest::newRow("negative") << -3.0 << "-3";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("small fixed") << 0.00001 << "0.00001";
    // 1e-7 and 1e15 switch to an upper-case exponent with a sign and at least two digits. 0.00001
    // and 999999999999999 stay in fixed form.
    QTest::newRow("small exponent") << 1e-7 << "1E-07";
    QTest::newRow("large fixed") << 999999999999999.0 << "999999999999999";
    QTest::newRow("large exponent") << 1e15 << "1E+15";
    QTest::newRow("fifteen digits") << 1.0 / 3.0 << "0.333333333333333";
    // The product is stored just below 267.5, and 15 digits round it back to 267.5.
    QTest::newRow("trailing nines") << 2.675 * 100 << "267.5";
    QTest::newRow("negative fraction") << -0.125 << "-0.125";
    QTest::newRow("ten") << 10.0 << "10";
    QTest::newRow("hundred thousand and a cent") << 100000.01 << "100000.01";
}

void TestConvert::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(platform::numberText(value), expected);
}

// Whatever has a 15-digit form must come back exactly through Val.
void TestConvert::numberTextReadsBack()
{
    // Each value lies in the range written in fixed form, which the loop also asserts before
    // reading back.
    const double values[] = {0.1, 1234.56, -98765.4321, 3.14159265358979, 1e-5, 123456789012345.0, 7.0e-3};
    for (double v : values) {
        const QString text = platform::numberText(v);
        QVERIFY2(!text.contains(u'e') && !text.contains(u'E'), qPrintable(text));
        QCOMPARE(Val(text), v);
    }
}

void TestConvert::valueText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("null") << QVariant() << "";
    QTest::newRow("int64") << QVariant(qint64(1500)) << "1500";
    QTest::newRow("int") << QVariant(-3) << "-3";
    // Booleans are written as 1 and 0, and dates in ISO year-month-day form.
    QTest::newRow("bool true") << QVariant(true) << "1";
    QTest::newRow("bool false") << QVariant(false) << "0";
    QTest::newRow("double whole") << QVariant(1500.0) << "1500";
    QTest::newRow("double") << QVariant(0.1 + 0.2) << "0.3";
    QTest::newRow("text") << QVariant(QStringLiteral("شاي 1.0")) << "شاي 1.0";
    QTest::newRow("empty text") << QVariant(QString()) << "";
    QTest::newRow("date") << QVariant(QDate(2024, 3, 7)) << "2024-03-07";
}

void TestConvert::valueText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(platform::valueText(value), expected);
}

void TestConvert::moneyText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Values are rounded to cents and trailing zeros dropped. Noise far below a cent, on either
    // side, does not move the result.
    QTest::newRow("noise below") << 10324.1499999996 << "10324.15";
    QTest::newRow("noise above") << 1500.0000000001 << "1500";
    QTest::newRow("negative noise") << -4789.1300000004 << "-4789.13";
    QTest::newRow("0.1 + 0.2 - 0.3") << (0.1 + 0.2 - 0.3) << "0";
    // This expression is a tiny negative number. It must come out as "0", never "-0".
    QTest::newRow("negative noise is 0, not -0") << (0.3 - (0.1 + 0.2)) << "0";
    // 2.675 is stored slightly below the tie, yet it still rounds away from zero to 2.68.
    QTest::newRow("half a cent rounds away from zero") << 2.675 << "2.68";
    QTest::newRow("negative half a cent") << -2.675 << "-2.68";
    QTest::newRow("one decimal") << 250.5 << "250.5";
    // The carry from rounding to cents reaches the units, and the zero cents are dropped, giving
    // "10".
    QTest::newRow("carry") << 9.995 << "10";
    QTest::newRow("beyond 32 bits") << 3000000000.0 << "3000000000";
    QTest::newRow("zero") << 0.0 << "0";
}

void TestConvert::moneyText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(platform::moneyText(value), expected);
}

QTEST_GUILESS_MAIN(TestConvert)
#include "TestConvert.moc"
