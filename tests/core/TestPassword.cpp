/*
 * Checks password storage. hashPassword makes a salted string that starts with "pbkdf2-sha256$"
 * and the current PasswordIterations, followed by a salt and a hash. checkPassword accepts both
 * that form and older values made with CodeText, and needsRehash flags any stored value that is
 * not a hash at the current iteration count. Malformed stored values must match no input, not even
 * their own text.
 */
#include "Password.h"
#include "Scramble.h"

#include <QTest>

using namespace core;

class TestPassword : public QObject
{
    Q_OBJECT

private slots:
    void hashIsSaltedAndChecks();
    void oldScrambledValueIsAccepted_data();
    void oldScrambledValueIsAccepted();
    void unreadableStoredValueMatchesNothing_data();
    void unreadableStoredValueMatchesNothing();
    void fewerIterationsAreRehashed();
};

void TestPassword::hashIsSaltedAndChecks()
{
    const QString clear = QStringLiteral("سر 123");
    const QString first = hashPassword(clear);
    const QString second = hashPassword(clear);

    // The prefix carries the current iteration count, and the clear text never appears in the
    // hash.
    QVERIFY(first.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(PasswordIterations)));
    QVERIFY(!first.contains(clear));
    QVERIFY2(first != second, "each hash gets its own salt");
    QVERIFY(checkPassword(clear, first));
    QVERIFY(checkPassword(clear, second));
    QVERIFY(!checkPassword(QStringLiteral("سر 12"), first));
    // A trailing blank is refused, so the typed text is not trimmed before checking.
    QVERIFY(!checkPassword(clear + QLatin1Char(' '), first));
    QVERIFY(!checkPassword(QString(), first));
    // A hash just made at the current iteration count needs no rehash.
    QVERIFY(!needsRehash(first));
}

void TestPassword::oldScrambledValueIsAccepted_data()
{
    QTest::addColumn<QString>("clear");
    QTest::addColumn<QString>("wrong");
    // The comparison is exact: case and blanks count.
    QTest::newRow("latin, other case") << "Abc"
                                       << "abc";
    QTest::newRow("arabic, blank added") << QStringLiteral("كلمة") << QStringLiteral("كلمة ");
}

void TestPassword::oldScrambledValueIsAccepted()
{
    QFETCH(QString, clear);
    QFETCH(QString, wrong);
    // The older CodeText form still checks exactly, but it is always flagged for rehash.
    const QString stored = CodeText(clear);
    QVERIFY(checkPassword(clear, stored));
    QVERIFY(!checkPassword(wrong, stored));
    QVERIFY(needsRehash(stored));
}

void TestPassword::unreadableStoredValueMatchesNothing_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    // Each row breaks the hash form in one way: fields missing, a count that is not a number, bad
    // base64, a hash of the wrong size, or an iteration count too large.
    QTest::newRow("hash without its parts") << "pbkdf2-sha256$600000"
                                            << "";
    QTest::newRow("iterations not a number") << "pbkdf2-sha256$x$c2FsdA==$aGFzaA=="
                                             << "";
    QTest::newRow("bad base64") << "pbkdf2-sha256$1000$@@@$aGFzaA=="
                                << "";
    QTest::newRow("hash of the wrong length") << "pbkdf2-sha256$1000$c2FsdA==$aGFzaA=="
                                              << "";
    QTest::newRow("iterations beyond reason") << "pbkdf2-sha256$2000000000$c2FsdA==$aGFzaA=="
                                              << "";
    // Old scrambled values whose other pieces spell "a".
    QTest::newRow("scrambled, 400 digits") << "37636 " + QString(400, QLatin1Char('7')) + " "
                                           << "a";
    QTest::newRow("scrambled, exponent") << "1e999 37636 "
                                         << "a";
}

void TestPassword::unreadableStoredValueMatchesNothing()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QVERIFY(!checkPassword(typed, stored));
    // Typing the stored value itself must fail, and an empty password against an empty stored
    // value must fail too.
    QVERIFY(!checkPassword(stored, stored));
    QVERIFY(!checkPassword(QString(), QString()));
}

void TestPassword::fewerIterationsAreRehashed()
{
    // A hash of "abc" made with 1000 iterations and a fixed salt, as an older build would store it.
    const QString older = QStringLiteral("pbkdf2-sha256$1000$c2FsdHNhbHRzYWx0c2FsdA==$%1")
                              .arg(QStringLiteral("j0yYGP8bCzkC/1gcaDhBGkSLdpO+UzMu5+eN4tVxoHQ="));
    // A hash with a lower iteration count still checks, but needsRehash flags it.
    QVERIFY(checkPassword(QStringLiteral("abc"), older));
    QVERIFY(!checkPassword(QStringLiteral("abd"), older));
    QVERIFY(needsRehash(older));
}

// No QApplication is created, since these tests use no widgets or events.
QTEST_APPLESS_MAIN(TestPassword)
#include "TestPassword.moc"
