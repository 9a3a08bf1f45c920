/*
 * Drives the login window through the program fixture: whenShown installs a handler that runs when
 * a named window appears, and the handler types into that window and presses its keys and buttons
 * while the test waits. m_program.ends lists the program ends that were asked for, shown() lists
 * the message boxes raised (their answers queued through DialogQueue), and PassWord holds the hash
 * accepted at login. The cases cover the startup login, the login the menu asks for when the main
 * window is never activated, refused passwords, the rewrite of an old scrambled password as a
 * hash, and the screen saver with and without its lock.
 */
#include "Password.h"
#include "ProgramFixture.h"
#include "Scramble.h"
#include "TestMain.h"
#include "frmLogin.h"
#include "frmScreenSaver.h"

#include <QAction>
#include <QDialog>
#include <QMdiArea>
#include <QPushButton>

using namespace core;
using platform::DialogQueue::shown;
using testsupport::registerWorkingWindow;
using testsupport::storedPassword;
using testsupport::storePassword;
using testsupport::typeText;

namespace
{

// The prompt every refused password shows; it is compared exactly with the message box entries.
const QString WrongPassword = QStringLiteral("كلمة المرور غير صحيحة, حاول مرة أخرى!");

} // namespace

// Qt calls init and cleanup around every test function, and here they pass straight on to the
// fixture.
class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_program.initTestCase(); }
    void init() { m_program.init(); }
    void cleanup() { m_program.cleanup(); }

    void noStoredPasswordNoLogin();
    void loginAtFirstActivationOnly();
    void menuOpensNothingBeforeTheLogin_data();
    void menuOpensNothingBeforeTheLogin();
    void wrongPasswordKeepsLoginWithTextSelected_data();
    void wrongPasswordKeepsLoginWithTextSelected();
    void leavingStartupLoginEndsProgram_data();
    void leavingStartupLoginEndsProgram();
    void oldScrambledPasswordIsRewrittenAsHash();

    void screenSaverWithoutPasswordClosesOnAnyKey();
    void screenSaverLockNeedsRightPassword();

private:
    testsupport::ProgramFixture m_program;
};

void TestLogin::noStoredPasswordNoLogin()
{
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);
    // The short wait gives a queued login a chance to appear before the check.
    QTest::qWait(50);
    QVERIFY(!instance(frmLogin::InstanceName).loaded());
    QCOMPARE(PassWord, QString());
}

void TestLogin::loginAtFirstActivationOnly()
{
    // The stored value is a hash of the password the handler types, so the login accepts it.
    const QString stored = hashPassword(QStringLiteral("سر"));
    storePassword(stored);
    int logins = 0;
    bool exitEnabled = false;
    m_program.whenShown(frmLogin::InstanceName, [&](QWidget* window) {
        ++logins;
        auto* login = static_cast<frmLogin*>(window);
        // At startup the exit button is enabled, unlike under the screen saver's lock.
        exitEnabled = login->cmdCancel->isEnabled();
        typeText(login->txtPassword, QStringLiteral("سر"));
        QTest::keyClick(login->txtPassword, Qt::Key_Return);
    });

    QVERIFY(showMainWindow());
    auto* main = qobject_cast<frmZMDI*>(instance(frmZMDI::InstanceName).loaded());
    QTRY_COMPARE(logins, 1);
    QVERIFY(exitEnabled);
    QTRY_VERIFY(!instance(frmLogin::InstanceName).loaded());
    // PassWord takes the stored hash once the login accepts.
    QCOMPARE(PassWord, stored);
    // No end of the program was asked for.
    QVERIFY(m_program.ends.isEmpty());

    // Away to another window and back: no second login.
    m_program.whenShown(frmLogin::InstanceName, [&](QWidget* window) {
        ++logins;
        static_cast<frmLogin*>(window)->done(QDialog::Accepted);
    });
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    main->MDIForm_Activate();
    QTest::qWait(50);
    QCOMPARE(logins, 1);
}

void TestLogin::menuOpensNothingBeforeTheLogin_data()
{
    // Each menu action's object name and the instance name of the window it opens.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::newRow("mnuFormat") << "mnuFormat"
                               << "frmFormat";
    QTest::newRow("mnuScreenSaver") << "mnuScreenSaver"
                                    << "frmScreenSaver";
    QTest::newRow("mnuDay") << "mnuDay"
                            << "frmDay";
    QTest::newRow("mnuGoods") << "mnuGoods"
                              << "frmGoods";
    QTest::newRow("mnuDebtor") << "mnuDebtor"
                               << "DebtorsLedger";
    QTest::newRow("mnuCriditor") << "mnuCriditor"
                                 << "CreditorsLedger";
    QTest::newRow("mnuSundriesDebtor") << "mnuSundriesDebtor"
                                       << "SundryDebtorsLedger";
    QTest::newRow("mnuSundriesCriditor") << "mnuSundriesCriditor"
                                         << "SundryCreditorsLedger";
    QTest::newRow("mnuBalance") << "mnuBalance"
                                << "frmBalance";
    QTest::newRow("mnuBill") << "mnuBill"
                             << "frmBill";
    QTest::newRow("mnuFind") << "mnuFind"
                             << "frmFind";
    QTest::newRow("mnuChangPassWord") << "mnuChangPassWord"
                                      << "frmChangPass";
    QTest::newRow("mnuAbout") << "mnuAbout"
                              << "frmAbout";
}

// Without a window manager the main window may never become active, so its first activation never
// asks: the menu asks instead, and opens nothing, and so reads nothing, until the login accepts.
void TestLogin::menuOpensNothingBeforeTheLogin()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    // Stand-ins for every window the menu opens: what counts is whether one is made at all.
    const QStringList windows = {"frmFormat",
                                 "frmScreenSaver",
                                 "frmDay",
                                 "frmGoods",
                                 "DebtorsLedger",
                                 "CreditorsLedger",
                                 "frmBalance",
                                 "frmBill",
                                 "frmFind",
                                 "SundryDebtorsLedger",
                                 "frmAbout",
                                 "frmChangPass",
                                 "SundryCreditorsLedger"};
    // Every window the menu opens is registered, so any window made before the login accepts shows
    // up as loaded.
    for (const QString& name : windows)
        registerWorkingWindow(name);
    storePassword(hashPassword(QStringLiteral("سر")));
    auto* main = windowOf<frmZMDI>(frmZMDI::InstanceName);
    // The main window is loaded but never shown, so no activation asks for the login, and the menu
    // must.
    QVERIFY(main->MDIForm_Load());
    QAction* action = main->findChild<QAction*>(item);
    QVERIFY(action);

    // A wrong password, then the login left.
    int logins = 0;
    m_program.whenShown(frmLogin::InstanceName, [&](QWidget* shownLogin) {
        ++logins;
        auto* login = static_cast<frmLogin*>(shownLogin);
        // The OK answer is queued before the refusal's message box appears. The typed text differs
        // from the stored password by an added mark.
        platform::DialogQueue::queueAnswer(platform::vbOK);
        typeText(login->txtPassword, QStringLiteral("سرّ"));
        QTest::mouseClick(login->cmdOK, Qt::LeftButton);
        // Escape then leaves the login, which ends the program with 0 and opens nothing.
        QTest::keyClick(login->txtPassword, Qt::Key_Escape);
    });
    action->trigger();
    QCOMPARE(logins, 1);
    QCOMPARE(m_program.ends, QList<int>{0});
    for (const QString& name : windows)
        QVERIFY2(!instance(name).loaded(), qPrintable(name));
    QVERIFY(main->mdiArea()->subWindowList().isEmpty());
    QCOMPARE(shown().size(), 1);
    QCOMPARE(shown().first().prompt, WrongPassword);

    // The right password: the window opens (a child window inside the main window, which is not
    // shown, is only made).
    bool opened = false;
    m_program.whenShown(frmLogin::InstanceName, [&](QWidget* shownLogin) {
        ++logins;
        auto* login = static_cast<frmLogin*>(shownLogin);
        typeText(login->txtPassword, QStringLiteral("سر"));
        QTest::keyClick(login->txtPassword, Qt::Key_Return);
    });
    m_program.whenShown(window, [&](QWidget* opening) {
        opened = true;
        // A modal window is closed at once so that the test can go on.
        if (QApplication::activeModalWidget() == opening)
            opening->close();
    });
    action->trigger();
    QTRY_VERIFY(opened || instance(window).loaded());
    QCOMPARE(logins, 2);

    // Asked once: neither an activation that comes late nor the menu asks again.
    main->MDIForm_Activate();
    // mnuAbout opens frmAbout straight away, without asking again.
    main->findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
    QVERIFY(instance(QStringLiteral("frmAbout")).loaded());
    QTest::qWait(50);
    QCOMPARE(logins, 2);
    // The single end is still the one from leaving the first login.
    QCOMPARE(m_program.ends, QList<int>{0});
}

void TestLogin::wrongPasswordKeepsLoginWithTextSelected_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    // Case matters: abC does not match a hash of abc.
    QTest::newRow("wrong password") << hashPassword(QStringLiteral("abc")) << "abC";
    // A value with the hash prefix but nothing usable after it, typed as it stands: the stored
    // text itself is not taken as the password.
    QTest::newRow("stored value that cannot be read") << "pbkdf2-sha256$broken"
                                                      << "pbkdf2-sha256$broken";
    // An old scrambled value whose other piece spells "a".
    QTest::newRow("scrambled number beyond a double") << "37636 " + QString(400, QLatin1Char('9')) + " "
                                                      << "a";
}

void TestLogin::wrongPasswordKeepsLoginWithTextSelected()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    storePassword(stored);
    bool stayed = false;
    bool focused = false;
    QString selected;
    m_program.whenShown(frmLogin::InstanceName, [&](QWidget* window) {
        auto* login = static_cast<frmLogin*>(window);
        platform::DialogQueue::queueAnswer(platform::vbOK);
        typeText(login->txtPassword, typed);
        // Moving the cursor clears any selection, so a full selection afterwards comes from the
        // refusal.
        login->txtPassword->setCursorPosition(1);
        QTest::mouseClick(login->cmdOK, Qt::LeftButton);
        stayed = login->isVisible();
        // The box the focus goes to; the window itself may not have been activated yet.
        focused = login->focusWidget() == login->txtPassword;
        selected = login->txtPassword->selectedText();
        // Escape leaves the login and ends the program, which the test waits for.
        QTest::keyClick(login, Qt::Key_Escape);
    });

    QVERIFY(showMainWindow());
    QTRY_VERIFY(!m_program.ends.isEmpty());
    QVERIFY(stayed);
    QVERIFY(focused);
    QCOMPARE(selected, typed);
    QCOMPARE(shown().size(), 1);
    QCOMPARE(shown().first().prompt, WrongPassword);
    QCOMPARE(shown().first().title, QStringLiteral("تغيير كلمة المرور"));
    // A critical, OK-only box, right-aligned and read right to left.
    QCOMPARE(shown().first().style, platform::vbCritical | platform::vbOKOnly | platform::vbMsgBoxRight |
                                        platform::vbMsgBoxRtlReading);
    // A refused login leaves the stored value as it was.
    QCOMPARE(storedPassword(), stored);
}

void TestLogin::leavingStartupLoginEndsProgram_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "esc";
    QTest::newRow("exit button") << "button";
    QTest::newRow("closing the window") << "close";
}

void TestLogin::leavingStartupLoginEndsProgram()
{
    QFETCH(QString, how);
    storePassword(hashPassword(QStringLiteral("abc")));
    // how picks one of three ways out. Each must end the program with 0 and show no message, even
    // though the right password was typed.
    m_program.whenShown(frmLogin::InstanceName, [how](QWidget* window) {
        auto* login = static_cast<frmLogin*>(window);
        typeText(login->txtPassword, QStringLiteral("abc"));
        if (how == QLatin1String("esc"))
            QTest::keyClick(login->txtPassword, Qt::Key_Escape);
        else if (how == QLatin1String("button"))
            QTest::mouseClick(login->cmdCancel, Qt::LeftButton);
        else
            login->close();
    });

    QVERIFY(showMainWindow());
    QTRY_COMPARE(m_program.ends, QList<int>{0});
    QTRY_VERIFY(!instance(frmLogin::InstanceName).loaded());
    QVERIFY(shown().isEmpty());
}

void TestLogin::oldScrambledPasswordIsRewrittenAsHash()
{
    // CodeText gives the old scrambled form of abc. After a login with abc, the stored value
    // becomes a pbkdf2-sha256 hash that checkPassword accepts, and PassWord follows it.
    storePassword(CodeText(QStringLiteral("abc")));
    m_program.whenShown(frmLogin::InstanceName, [](QWidget* window) {
        auto* login = static_cast<frmLogin*>(window);
        typeText(login->txtPassword, QStringLiteral("abc"));
        QTest::mouseClick(login->cmdOK, Qt::LeftButton);
    });

    QVERIFY(showMainWindow());
    QTRY_VERIFY(storedPassword().startsWith(QStringLiteral("pbkdf2-sha256$")));
    QVERIFY(checkPassword(QStringLiteral("abc"), storedPassword()));
    QCOMPARE(PassWord, storedPassword());
    QTRY_VERIFY(!instance(frmLogin::InstanceName).loaded());
    QVERIFY(m_program.ends.isEmpty());
}

// --- Screen saver ---

void TestLogin::screenSaverWithoutPasswordClosesOnAnyKey()
{
    // frmDay is opened from the menu so that, when F4 is pressed, the focus sits in a box inside a
    // child window.
    registerWorkingWindow(QStringLiteral("frmDay"));
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);
    main->findChild<QAction*>(QStringLiteral("mnuDay"))->trigger();
    QWidget* box =
        instance(QStringLiteral("frmDay")).loaded()->findChild<QLineEdit*>(QStringLiteral("txtBox"));
    QCOMPARE(QApplication::focusWidget(), box);

    bool modal = false;
    bool maximized = false;
    m_program.whenShown(frmScreenSaver::InstanceName, [&](QWidget* saver) {
        // The saver must be the active modal window and be maximized; with no password, any key
        // (here Q) closes it.
        modal = QApplication::activeModalWidget() == saver;
        maximized = saver->windowState() & Qt::WindowMaximized;
        QTest::keyClick(saver, Qt::Key_Q);
    });
    // F4 from inside a child window.
    QTest::keyClick(box, Qt::Key_F4);

    QVERIFY(modal);
    QVERIFY(maximized);
    QTRY_VERIFY(!instance(frmScreenSaver::InstanceName).loaded());
    // No login is asked for when no password is set.
    QVERIFY(!instance(frmLogin::InstanceName).loaded());
}

void TestLogin::screenSaverLockNeedsRightPassword()
{
    frmZMDI* main = m_program.startMainWindow();
    QVERIFY(main);
    // Set after the start, as the password window does.
    PassWord = hashPassword(QStringLiteral("abc"));

    bool exitEnabled = true;
    bool stayedAfterEsc = false;
    bool stayedAfterClose = false;
    bool saverStayedAfterWrong = false;
    // The login handler is installed only once the saver appears, so it handles the login the
    // saver asks for.
    m_program.whenShown(frmScreenSaver::InstanceName, [&](QWidget* saver) {
        m_program.whenShown(frmLogin::InstanceName, [&](QWidget* window) {
            auto* login = static_cast<frmLogin*>(window);
            // Under the lock the exit button is disabled, and neither Escape nor closing dismisses
            // the login. A wrong password keeps both the saver and the login, and the right one
            // lets both go.
            exitEnabled = login->cmdCancel->isEnabled();
            QTest::keyClick(login->txtPassword, Qt::Key_Escape);
            stayedAfterEsc = login->isVisible();
            login->close();
            stayedAfterClose = login->isVisible();
            platform::DialogQueue::queueAnswer(platform::vbOK);
            typeText(login->txtPassword, QStringLiteral("abd"));
            QTest::mouseClick(login->cmdOK, Qt::LeftButton);
            saverStayedAfterWrong = saver->isVisible() && login->isVisible();
            typeText(login->txtPassword, QStringLiteral("abc"));
            QTest::mouseClick(login->cmdOK, Qt::LeftButton);
        });
        // Closing the screen saver itself does not get past the lock either.
        saver->close();
        QTest::keyClick(saver, Qt::Key_Space);
    });
    QTest::keyClick(main, Qt::Key_F4);

    QVERIFY(!exitEnabled);
    QVERIFY(stayedAfterEsc);
    QVERIFY(stayedAfterClose);
    QVERIFY(saverStayedAfterWrong);
    QVERIFY(m_program.ends.isEmpty());
    // Only the wrong password raised a message.
    QCOMPARE(shown().size(), 1);
    QCOMPARE(shown().first().prompt, WrongPassword);
    QTRY_VERIFY(!instance(frmLogin::InstanceName).loaded());
    QTRY_VERIFY(!instance(frmScreenSaver::InstanceName).loaded());

    // The exit button comes back with the next login.
    auto* login = windowOf<frmLogin>(frmLogin::InstanceName);
    QVERIFY(login->cmdCancel->isEnabled());
}

SURBELAN_TEST_MAIN(TestLogin)
#include "TestLogin.moc"
