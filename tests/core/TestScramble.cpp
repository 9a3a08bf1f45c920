/*
 * Checks the text scrambling used for stored texts. CodeText turns each character into a decimal
 * number followed by one blank, and CodeChar does the same for the first character only.
 * DeCodeText reads such a string back, splitting on runs of blanks, taking each piece's square
 * root, halving it and rounding to the nearest code with ties going to the even one. Above the
 * code page, as the presentation-form row shows, the halved root is the Unicode code itself.
 * tryDeCodeText reports an unreadable string as no value, which DeCodeText turns into an empty
 * text.
 */
#include "Scramble.h"

#include <QTest>

using namespace core;

class TestScramble : public QObject
{
    Q_OBJECT

private slots:
    void codeText_data();
    void codeText();
    void decodeForgivesBlanks_data();
    void decodeForgivesBlanks();
    void roundTripKeepsEveryText_data();
    void roundTripKeepsEveryText();
    void deCodeChar_data();
    void deCodeChar();
    void numberBeyondADoubleReadsEmpty_data();
    void numberBeyondADoubleReadsEmpty();
};

// Each piece is the square of twice the character's code: 'a' is 97, doubled 194, squared 37636.
// Arabic letters use their code-page code, so alef's 199 gives 398 squared, 158404.
void TestScramble::codeText_data()
{
    QTest::addColumn<QString>("clear");
    QTest::addColumn<QString>("scrambled");
    QTest::newRow("latin") << "abc"
                           << "37636 38416 39204 ";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("alef, code 199") << QStringLiteral("ا") << "158404 ";
    QTest::newRow("arabic word") << QStringLiteral("محل") << "206116 168100 202500 ";
    QTest::newRow("blank and digit") << "a 1"
                                     << "37636 4096 9604 ";
    // Characters of the code page's upper half that are not Arabic letters keep their code.
    QTest::newRow("euro 0x80, e-acute 0xE9") << QStringLiteral("€é") << "65536 217156 ";
    QTest::newRow("tatweel 0xDC") << QStringLiteral("ـ") << "193600 ";
}

void TestScramble::codeText()
{
    QFETCH(QString, clear);
    QFETCH(QString, scrambled);
    QCOMPARE(CodeText(clear), scrambled);
    QCOMPARE(DeCodeText(scrambled), clear);
    // CodeChar codes only the first character, so its result is the first piece of the full text
    // up to and including its blank. An empty text has no first piece, so it is skipped.
    if (!clear.isEmpty())
        QCOMPARE(CodeChar(clear), scrambled.left(scrambled.indexOf(QLatin1Char(' ')) + 1));
}

void TestScramble::decodeForgivesBlanks_data()
{
    QTest::addColumn<QString>("scrambled");
    // Decoding must not depend on the single trailing blank CodeText writes: leading, trailing and
    // repeated blanks all yield the same three letters.
    QTest::newRow("no trailing blank") << "37636 38416 39204";
    QTest::newRow("blanks at both ends") << "   37636 38416 39204    ";
    QTest::newRow("blanks between") << "37636   38416  39204 ";
}

void TestScramble::decodeForgivesBlanks()
{
    QFETCH(QString, scrambled);
    QCOMPARE(DeCodeText(scrambled), QStringLiteral("abc"));
}

void TestScramble::roundTripKeepsEveryText_data()
{
    // Texts the code page cannot hold, from any Unicode plane and including a lone surrogate and a
    // nul, must still come back unchanged.
    QTest::addColumn<QString>("clear");
    QTest::newRow("latin-1 letter the code page lacks") << QStringLiteral("Àÿ¿");
    QTest::newRow("c1 control") << QString(QChar(0x85));
    QTest::newRow("persian and presentation forms") << QStringLiteral("گ ﻻ");
    QTest::newRow("outside the basic plane") << QStringLiteral("x😀y");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("a");
    QTest::newRow("nul") << QString(QChar(0));
    QTest::newRow("header text") << QStringLiteral("محل   الأمانة - هاتف 0123");
}

void TestScramble::roundTripKeepsEveryText()
{
    QFETCH(QString, clear);
    const QString scrambled = CodeText(clear);
    // Every non-empty text codes to pieces that each end in a blank.
    QVERIFY(scrambled.endsWith(QLatin1Char(' ')));
    QCOMPARE(DeCodeText(scrambled), clear);
}

void TestScramble::deCodeChar_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("character");
    QTest::newRow("code 0") << qint64(0) << QString(QChar(0));
    QTest::newRow("exact") << qint64(37636) << "a";
    // Numbers between the squares go to the nearest code, a half to the even one.
    QTest::newRow("near a") << qint64(37700) << "a";
    // For 37700 the root is about 194.16 and its half about 97.08, which rounds to 97, 'a'. For 25
    // the root is 5 and its half 2.5, which rounds to the even 2.
    QTest::newRow("half way 2.5 -> 2") << qint64(25) << QString(QChar(2));
    // 260100 is 510 squared, so code 255, the last of the code page.
    QTest::newRow("highest code") << qint64(260100) << QStringLiteral("ے");
    // A negative number has no root and reads as no character, as does a number whose code passes
    // the last Unicode code point.
    QTest::newRow("negative") << qint64(-4) << "";
    QTest::newRow("beyond the last code point") << qint64(5000000000000) << "";
    QTest::newRow("arabic presentation form") << qint64(2 * 0xFEFB) * (2 * 0xFEFB) << QStringLiteral("ﻻ");
}

void TestScramble::deCodeChar()
{
    QFETCH(qint64, number);
    QFETCH(QString, character);
    QCOMPARE(DeCodeChar(number), character);
}

// A stored text someone tampered with: one piece beyond a double's range makes the whole text
// unreadable (a header line reads "", a password matches nothing), never an error.
void TestScramble::numberBeyondADoubleReadsEmpty_data()
{
    QTest::addColumn<QString>("scrambled");
    QTest::newRow("400 digits") << "37636 " + QString(400, QLatin1Char('9')) + " 39204 ";
    QTest::newRow("exponent") << "37636 1e999 ";
    QTest::newRow("only piece") << "-1e400";
}

void TestScramble::numberBeyondADoubleReadsEmpty()
{
    QFETCH(QString, scrambled);
    // tryDeCodeText gives no value at all, and DeCodeText turns that into an empty text rather
    // than failing.
    QCOMPARE(tryDeCodeText(scrambled), std::nullopt);
    QCOMPARE(DeCodeText(scrambled), QString());
    // A huge number a double still holds is only a piece that stands for no character.
    QCOMPARE(tryDeCodeText(QStringLiteral("37636 1e300 ")), std::optional<QString>(QStringLiteral("a")));
}

// These tests create no widgets, so they run without an application object.
QTEST_APPLESS_MAIN(TestScramble)
#include "TestScramble.moc"
