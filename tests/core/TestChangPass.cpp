/*
 * Tests the password-change window in two ways: most cases open it directly, set PassWord by hand,
 * press its buttons or keys, and read back the queued message boxes through shown() and the stored
 * setting through storedPassword(); the last case starts the whole program several times, changing
 * the password through the menu and logging in through the start-up login. Message boxes never
 * block, because each click that raises one is preceded by queueAnswer. ProgramFixture's init and
 * cleanup bracket every case, so the stored password, PassWord, the registered windows and the
 * queued dialogs start empty. A hidden key sequence typed anywhere in the window opens the
 * page-header editor; its cases watch that editor through whenShown.
 */
#include "Password.h"
#include "ProgramFixture.h"
#include "Scramble.h"
#include "TestMain.h"
#include "frmChangPass.h"
#include "frmLogin.h"
#include "frmPageHeader.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>
#include <functional>
#include <memory>

using namespace core;
using platform::DialogQueue::shown;
using testsupport::storedPassword;
using testsupport::storePassword;

namespace
{

// The expected texts are compared exactly against the prompts and titles the window shows, so any
// change in the window's wording must be copied here.
const QString Caption = QStringLiteral("تغيير كلمة المرور");
const QString AccessCode = QStringLiteral("قنطرة7204318");
// The same text is expected from the login window in the last case, so both windows must keep one
// wording.
const QString WrongPassword = QStringLiteral("كلمة المرور غير صحيحة, حاول مرة أخرى!");
const QString NoNewPassword = QStringLiteral("الرجاء إدخال كلمة المرور الجديدة");
const QString Mismatch = QStringLiteral("تأكيد كلمة المرور مختلف عن كلمة المرور الجديدة \rحاول مرة أخرى");
const QString CannotRemove =
    QStringLiteral("لإلغاء حماية البرنامج بكلمة مرور يرجى التأكد من وجود وصحة كلمة المرور القديمة");
const QString Changed = QStringLiteral("تم تغيير كلمة المرور بنجاح");
const QString Removed = QStringLiteral("تم إلغاء كلمة المرور بنجاح");
const QString FirstSet = QStringLiteral("تم تعيين كلمة المرور بنجاح");

// The style of a message is compared as the whole sum of flags, so every message must carry both
// right-to-left flags along with its icon and button flags.
const int Rtl = platform::vbMsgBoxRight | platform::vbMsgBoxRtlReading;
const int ErrorStyle = platform::vbCritical | platform::vbOKOnly | Rtl;
const int SuccessStyle = platform::vbInformation | platform::vbOKOnly | Rtl;

// The password of the fixtures that have one.
const QString Fixture = QStringLiteral("abc");

// Writes the code the window listens for in place of AccessCode; rows of accessCodeOpensPageHeader
// show that once a code is set, AccessCode no longer opens anything, and an empty code opens
// nothing at all.
void setAccessCode(const QString& code)
{
    platform::SaveSetting(QStringLiteral("Surbelan6"), QStringLiteral("System"), QStringLiteral("AccessCode"),
                          code);
}

// Key by key, as a user types; "\b" stands for Backspace, sent without a text as some platforms do.
void typeKeys(QWidget* target, const QString& keys)
{
    // Unlike typeText in the fixture, the box is not cleared first, and each key is sent on its
    // own, so the window sees the exact sequence, Backspaces included.
    for (const QChar c : keys) {
        // Backspace goes with an empty text, so the window has to recognise it by its key code and
        // not by a character.
        if (c == QLatin1Char('\b'))
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_Backspace, QString(), Qt::NoModifier);
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

// Each slot ending in _data feeds rows to the slot of the same name without the suffix; QtTest
// runs init and cleanup around every row.
class TestChangPass : public QObject
{
    Q_OBJECT

private slots:
    // These three only forward to the fixture; the fixture's handler for the program's end and its
    // dialog queue are set up here, once for the whole run.
    void initTestCase();
    void init();
    void cleanup();

    void loadShowsBoxesForTheStoredState_data();
    void loadShowsBoxesForTheStoredState();
    void refusalKeepsWindowAndStoresNothing_data();
    void refusalKeepsWindowAndStoresNothing();
    void acceptedChangeIsStoredAsHash_data();
    void acceptedChangeIsStoredAsHash();
    void noPasswordNoneWantedDoesNothing();
    void cancelStoresNothing_data();
    void cancelStoresNothing();

    void accessCodeOpensPageHeader_data();
    void accessCodeOpensPageHeader();

    void nextStartAsksForTheStoredPassword();

private:
    // Shows the window without a modal loop, so the case can go on driving it right after the
    // call.
    frmChangPass* openWindow();
    // Unlike the fixture's startMainWindow it does not wait for activation, because a login may
    // still be running modally when this returns.
    frmZMDI* startProgram();
    // The watch belongs to the fixture's watcher object, so it is dropped in cleanup even if it
    // never fired.
    void whenShown(const QString& name, std::function<void(QWidget*)> act)
    {
        m_program.whenShown(name, std::move(act));
    }

    // Hashed once and reused: cases compare the stored setting with this very string, so it must
    // be the same value that was stored.
    QString m_fixtureHash;
    testsupport::ProgramFixture m_program;
};

void TestChangPass::initTestCase()
{
    m_program.initTestCase();
    // Must come after the fixture's initTestCase.
    m_fixtureHash = hashPassword(Fixture);
}

void TestChangPass::init()
{
    m_program.init();
    // Removes any access code left by an earlier case; rows whose setting is null rely on the key
    // being absent.
    QSettings(QStringLiteral("Surbelan6"), QStringLiteral("Surbelan6"))
        .remove(QStringLiteral("System/AccessCode"));
}

void TestChangPass::cleanup()
{
    m_program.cleanup();
}

frmChangPass* TestChangPass::openWindow()
{
    // windowOf loads the named instance; a later loaded() on that name returns null once the
    // window has unloaded itself.
    auto* window = windowOf<frmChangPass>(frmChangPass::InstanceName);
    window->show();
    return window;
}

// A start of the program as far as the main window's first activation (and its login, if any).
frmZMDI* TestChangPass::startProgram()
{
    // Repeats only part of the fixture's init: the settings and the data file are kept, so a start
    // reads the password the previous start stored, while PassWord and the windows begin afresh as
    // at a real start.
    clearWindows();
    registerCoreWindows();
    DB.reset();
    PassWord.clear();
    // A login registered through whenShown runs inside this call, since the login window shows
    // modally.
    if (!showMainWindow())
        return nullptr;
    auto* main = qobject_cast<frmZMDI*>(instance(frmZMDI::InstanceName).loaded());
    main->activateWindow();
    return main;
}

// --- The boxes ---

void TestChangPass::loadShowsBoxesForTheStoredState_data()
{
    QTest::addColumn<bool>("has");
    QTest::newRow("no password") << false;
    QTest::newRow("a password") << true;
}

void TestChangPass::loadShowsBoxesForTheStoredState()
{
    QFETCH(bool, has);
    // The window picks its layout from PassWord, not from the stored setting, which stays empty
    // here.
    PassWord = has ? m_fixtureHash : QString();
    frmChangPass* window = openWindow();
    QCOMPARE(window->windowTitle(), Caption);
    QCOMPARE(window->layoutDirection(), Qt::RightToLeft);

    // isVisibleTo judges each box against the window itself, so the result does not depend on the
    // window being on screen yet.
    QCOMPARE(window->txtOldPassword->isVisibleTo(window), has);
    QCOMPARE(window->lblOldPass->isVisibleTo(window), has);
    QCOMPARE(window->chkProdect->isChecked(), has);
    const QList<QWidget*> newBoxes{window->txtNewPassword, window->txtConfirm, window->lbNewPass,
                                   window->lblConfirm};
    for (QWidget* control : newBoxes)
        QCOMPARE(control->isEnabled(), has);

    // The box opens and closes the new boxes; their texts stay.
    window->txtNewPassword->setText(QStringLiteral("x"));
    // The check box, not the stored state, drives the new boxes: each click flips their enabled
    // state; the second click restores it, and the typed text survives both.
    QTest::mouseClick(window->chkProdect, Qt::LeftButton);
    for (QWidget* control : newBoxes)
        QCOMPARE(control->isEnabled(), !has);
    QTest::mouseClick(window->chkProdect, Qt::LeftButton);
    for (QWidget* control : newBoxes)
        QCOMPARE(control->isEnabled(), has);
    QCOMPARE(window->txtNewPassword->text(), QStringLiteral("x"));
}

void TestChangPass::refusalKeepsWindowAndStoresNothing_data()
{
    QTest::addColumn<bool>("has");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("confirmAfter");

    // Columns: whether a password exists, the check box, the three texts typed, the expected
    // message, the box that gets the focus and the text left in the confirmation box.
    QTest::newRow("change, wrong old password") << true << true << "abd"
                                                << "new"
                                                << "new" << WrongPassword << "txtOldPassword"
                                                << "new";
    // The old password is compared case-sensitively: "ABC" does not match the fixture's "abc".
    QTest::newRow("change, old password in other case") << true << true << "ABC"
                                                        << "new"
                                                        << "new" << WrongPassword << "txtOldPassword"
                                                        << "new";
    QTest::newRow("change, empty new password") << true << true << Fixture << ""
                                                << "new" << NoNewPassword << "txtNewPassword"
                                                << "new";
    // Only a mismatch clears the confirmation box; the other refusals leave it as typed.
    QTest::newRow("change, confirmation differs") << true << true << Fixture << "new"
                                                  << "New" << Mismatch << "txtConfirm"
                                                  << "";
    // With the box unticked the password is being removed, so a wrong or empty old password gives
    // the removal message and not the wrong-password one.
    QTest::newRow("removal, wrong old password") << true << false << "ab"
                                                 << ""
                                                 << "" << CannotRemove << "txtOldPassword"
                                                 << "";
    QTest::newRow("removal, no old password") << true << false << ""
                                              << ""
                                              << "" << CannotRemove << "txtOldPassword"
                                              << "";
    QTest::newRow("first password, empty") << false << true << ""
                                           << ""
                                           << "" << NoNewPassword << "txtNewPassword"
                                           << "";
    // The confirmation differs only by a trailing blank, so blanks are not trimmed before
    // comparing.
    QTest::newRow("first password, confirmation differs") << false << true << ""
                                                          << "سر"
                                                          << "سر " << Mismatch << "txtConfirm"
                                                          << "";
}

void TestChangPass::refusalKeepsWindowAndStoresNothing()
{
    QFETCH(bool, has);
    QFETCH(bool, ticked);
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, confirmAfter);
    const QString before = has ? m_fixtureHash : QString();
    PassWord = before;
    storePassword(before);

    frmChangPass* window = openWindow();
    window->chkProdect->setChecked(ticked);
    window->txtOldPassword->setText(oldText);
    // Puts the cursor inside the old text; the later selectedText check then shows the window
    // selects the whole box, not just focuses it.
    window->txtOldPassword->setCursorPosition(1);
    window->txtNewPassword->setText(newText);
    window->txtConfirm->setText(confirm);
    // The answer is taken by the single error message; without it the message would block the
    // click.
    platform::DialogQueue::queueAnswer(platform::vbOK);
    QTest::mouseClick(window->cmdOK, Qt::LeftButton);

    // Exactly one message: a refusal stops at its first failing check.
    QCOMPARE(shown().size(), 1);
    QCOMPARE(shown().first().prompt, message);
    QCOMPARE(shown().first().title, Caption);
    QCOMPARE(shown().first().style, ErrorStyle);
    QVERIFY(window->isVisible());
    // The focus moves to the box that caused the refusal, named as in the row.
    QCOMPARE(window->focusWidget()->objectName(), focus);
    if (focus == QLatin1String("txtOldPassword"))
        QCOMPARE(window->txtOldPassword->selectedText(), oldText);
    QCOMPARE(window->txtConfirm->text(), confirmAfter);
    QCOMPARE(window->txtNewPassword->text(), newText);
    // Both the setting and PassWord must be untouched, whatever was typed.
    QCOMPARE(storedPassword(), before);
    QCOMPARE(PassWord, before);
}

void TestChangPass::acceptedChangeIsStoredAsHash_data()
{
    // For example "scrambled" stores CodeText of "abc", and typing "abc" as the old password must
    // still be accepted.
    QTest::addColumn<QString>("before"); // "none", "hash", or "scrambled" (the old stored form)
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText"); // "" for a removal
    QTest::addColumn<QString>("message");

    QTest::newRow("first password") << "none" << true << "" << QStringLiteral("كلمة سر") << FirstSet;
    QTest::newRow("change") << "hash" << true << Fixture << "xyz" << Changed;
    QTest::newRow("change kept as typed, blanks too") << "hash" << true << Fixture << " x y " << Changed;
    QTest::newRow("change from the old stored form") << "scrambled" << true << Fixture << "xyz" << Changed;
    QTest::newRow("removal") << "hash" << false << Fixture << "" << Removed;
    QTest::newRow("removal from the old stored form") << "scrambled" << false << Fixture << "" << Removed;
}

void TestChangPass::acceptedChangeIsStoredAsHash()
{
    QFETCH(QString, before);
    QFETCH(bool, ticked);
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, message);
    // The same value goes both into PassWord and into the settings store, as it would after a real
    // start.
    const QString stored = before == QLatin1String("hash")        ? m_fixtureHash
                           : before == QLatin1String("scrambled") ? CodeText(Fixture)
                                                                  : QString();
    PassWord = stored;
    storePassword(stored);

    frmChangPass* window = openWindow();
    window->chkProdect->setChecked(ticked);
    window->txtOldPassword->setText(oldText);
    window->txtNewPassword->setText(newText);
    // The confirmation always matches, so only the old password and the check box decide the
    // outcome.
    window->txtConfirm->setText(newText);
    platform::DialogQueue::queueAnswer(platform::vbOK);
    QTest::mouseClick(window->cmdOK, Qt::LeftButton);

    QCOMPARE(shown().size(), 1);
    QCOMPARE(shown().first().prompt, message);
    QCOMPARE(shown().first().title, Caption);
    QCOMPARE(shown().first().style, SuccessStyle);
    // QTRY waits, because the window may unload only after the event loop runs.
    QTRY_VERIFY(!instance(frmChangPass::InstanceName).loaded());

    // After success PassWord holds the new stored form, so the running program asks for the new
    // password from then on.
    QCOMPARE(PassWord, storedPassword());
    if (newText.isEmpty()) {
        QCOMPARE(storedPassword(), QString());
    } else {
        // Any accepted new password is stored in the pbkdf2-sha256 form, even when the old one was
        // in the scrambled form.
        QVERIFY(storedPassword().startsWith(QStringLiteral("pbkdf2-sha256$")));
        QVERIFY(checkPassword(newText, storedPassword()));
        // The old password no longer matches, and, for the row with blanks, neither does the
        // trimmed text.
        QVERIFY(!checkPassword(Fixture, storedPassword()));
        if (newText != newText.trimmed())
            QVERIFY(!checkPassword(newText.trimmed(), storedPassword()));
    }
}

// No password and the box left unticked, since loadShowsBoxesForTheStoredState shows it starts
// unticked here: OK then shows nothing, keeps the window open and stores nothing, whatever the new
// boxes hold.
void TestChangPass::noPasswordNoneWantedDoesNothing()
{
    frmChangPass* window = openWindow();
    window->txtNewPassword->setText(QStringLiteral("x"));
    window->txtConfirm->setText(QStringLiteral("x"));
    QTest::mouseClick(window->cmdOK, Qt::LeftButton);
    QVERIFY(shown().isEmpty());
    QVERIFY(window->isVisible());
    QCOMPARE(storedPassword(), QString());
    QCOMPARE(PassWord, QString());
}

void TestChangPass::cancelStoresNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel button") << "button";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("closing the window") << "close";
}

// Each of the three ways of leaving must unload the window with no message, though all three boxes
// hold an acceptable change.
void TestChangPass::cancelStoresNothing()
{
    QFETCH(QString, how);
    PassWord = m_fixtureHash;
    storePassword(m_fixtureHash);
    frmChangPass* window = openWindow();
    window->txtOldPassword->setText(Fixture);
    window->txtNewPassword->setText(QStringLiteral("xyz"));
    window->txtConfirm->setText(QStringLiteral("xyz"));
    if (how == QLatin1String("button"))
        QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
    else if (how == QLatin1String("esc"))
        QTest::keyClick(window->txtConfirm, Qt::Key_Escape);
    else
        window->close();

    QTRY_VERIFY(!instance(frmChangPass::InstanceName).loaded());
    QVERIFY(shown().isEmpty());
    QCOMPARE(storedPassword(), m_fixtureHash);
    QCOMPARE(PassWord, m_fixtureHash);
}

// --- The hidden access code ---

void TestChangPass::accessCodeOpensPageHeader_data()
{
    // A null setting is not written at all; an empty one is written, so the two cases differ.
    QTest::addColumn<QString>("setting"); // QString() when the setting is not there
    QTest::addColumn<bool>("has");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys"); // "\b" is Backspace
    QTest::addColumn<int>("opens");
    QTest::addColumn<QString>("boxText");

    const QString none;
    QTest::newRow("in the old-password box")
        << none << true << "txtOldPassword" << AccessCode << 1 << AccessCode;
    QTest::newRow("in the new-password box")
        << none << true << "txtNewPassword" << QStringLiteral("x") + AccessCode + QStringLiteral("y") << 1
        << QStringLiteral("x") + AccessCode + QStringLiteral("y");
    // A key the check box passes on reaches the window as well; it counts once.
    QTest::newRow("on the check box") << none << false << "chkProdect" << AccessCode << 1 << "";
    QTest::newRow("twice in a row") << none << true << "txtOldPassword" << AccessCode + AccessCode << 2
                                    << AccessCode + AccessCode;
    // A wrong key taken back leaves the box holding exactly AccessCode, yet nothing opens: the
    // keys are matched as they are typed, not the box's text.
    QTest::newRow("a wrong key taken back breaks it")
        << none << true << "txtOldPassword" << QStringLiteral("قنطرة72ب\b04318") << 0 << AccessCode;
    // Deleting a right key and typing it again breaks the sequence too, since the Backspace itself
    // counts as a key.
    QTest::newRow("Backspace is a key of the sequence")
        << none << true << "txtOldPassword" << QStringLiteral("قنطرة720\b4318") << 0
        << QStringLiteral("قنطرة724318");
    QTest::newRow("one key short") << none << true << "txtOldPassword" << AccessCode.chopped(1) << 0
                                   << AccessCode.chopped(1);
    QTest::newRow("the code of the setting") << QStringLiteral("باب12") << true << "txtOldPassword"
                                             << QStringLiteral("باب12") << 1 << QStringLiteral("باب12");
    QTest::newRow("the default is not the code of the setting")
        << QStringLiteral("باب12") << true << "txtOldPassword" << AccessCode << 0 << AccessCode;
    QTest::newRow("an empty code opens nothing") << "" << true << "txtOldPassword"
                                                 << "ab" << 0 << "ab";
}

void TestChangPass::accessCodeOpensPageHeader()
{
    QFETCH(QString, setting);
    QFETCH(bool, has);
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(int, opens);
    QFETCH(QString, boxText);
    if (!setting.isNull())
        setAccessCode(setting);
    PassWord = has ? m_fixtureHash : QString();
    // A known header text, so the test can tell that the editor shows the current page header.
    HdrRight1 = QStringLiteral("محل الأمانة");

    frmChangPass* window = openWindow();
    int opened = 0;
    bool modal = false;
    QString shownText;
    // Each opening is counted and closed.
    m_program.whenShown(
        frmPageHeader::InstanceName,
        [&](QWidget* w) {
            auto* editor = static_cast<frmPageHeader*>(w);
            ++opened;
            // Read inside the handler, while the editor's modal loop is running; the editor must
            // be the active modal widget.
            modal = QApplication::activeModalWidget() == editor;
            shownText = editor->txtFirstRight->text();
            QTest::mouseClick(editor->cmdExit, Qt::LeftButton);
        },
        testsupport::Watch::EveryTime);

    auto* target = window->findChild<QWidget*>(box);
    QVERIFY(target);
    typeKeys(target, keys);
    // Lets any pending events run before the openings are counted.
    QCoreApplication::processEvents();

    QCOMPARE(opened, opens);
    if (opens > 0) {
        QVERIFY(modal);
        QCOMPARE(shownText, HdrRight1);
    }
    // Typing the code must not swallow its keys: the box keeps every character typed.
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        QCOMPARE(edit->text(), boxText);
    // The password window stays open under the editor.
    QVERIFY(window->isVisible());
    // The editor opens with no message box, and the password window stays open underneath.
    QVERIFY(shown().isEmpty());
}

// --- The next start ---

// Set, changed and removed through the menu; each following start asks for what is stored then.
void TestChangPass::nextStartAsksForTheStoredPassword()
{
    // Runs the change window from the menu: a one-time watch fills it inside its modal loop,
    // queues the answer to the success message, and submits.
    const auto fromMenu = [this](frmZMDI* main, std::function<void(frmChangPass*)> fill) {
        bool modal = false;
        whenShown(frmChangPass::InstanceName, [&](QWidget* w) {
            auto* window = static_cast<frmChangPass*>(w);
            modal = QApplication::activeModalWidget() == window;
            fill(window);
            platform::DialogQueue::queueAnswer(platform::vbOK);
            // Enter in a box runs the default button.
            if (window->txtNewPassword->isEnabled())
                QTest::keyClick(window->txtNewPassword, Qt::Key_Return);
            else
                QTest::mouseClick(window->cmdOK, Qt::LeftButton);
        });
        // trigger returns only after the modal window has closed, so modal has been set by the
        // time it is checked.
        main->findChild<QAction*>(QStringLiteral("mnuChangPassWord"))->trigger();
        QVERIFY(modal);
        QTRY_VERIFY(!instance(frmChangPass::InstanceName).loaded());
    };
    // Types each password in turn into the start-up login; returns how many logins were shown.
    const auto startWithLogin = [this](const QStringList& attempts, int* logins) {
        // Attempts are typed in order into the same login; each gets a queued answer, used by a
        // wrong-password message, while the right one leaves its answer queued unused.
        whenShown(frmLogin::InstanceName, [attempts, logins](QWidget* w) {
            ++*logins;
            auto* login = static_cast<frmLogin*>(w);
            // With no attempts the loop does nothing, and the rejected login lets the start go on,
            // while the count still shows that a login appeared.
            if (attempts.isEmpty())
                login->done(QDialog::Rejected); // not expected: counted, then out of the way
            for (const QString& attempt : attempts) {
                platform::DialogQueue::queueAnswer(platform::vbOK);
                login->txtPassword->clear();
                typeKeys(login->txtPassword, attempt);
                QTest::mouseClick(login->cmdOK, Qt::LeftButton);
            }
        });
        // Returns the main window; the count of logins comes back through the pointer.
        return startProgram();
    };

    // First start: no password; one is set.
    frmZMDI* main = startProgram();
    QVERIFY(main);
    fromMenu(main, [](frmChangPass* window) {
        QVERIFY(!window->txtOldPassword->isVisibleTo(window));
        QTest::mouseClick(window->chkProdect, Qt::LeftButton);
        typeKeys(window->txtNewPassword, QStringLiteral("سر1"));
        typeKeys(window->txtConfirm, QStringLiteral("سر1"));
    });
    // The password typed in the window is the one the stored form checks against, and PassWord
    // follows the setting.
    QVERIFY(checkPassword(QStringLiteral("سر1"), storedPassword()));
    QCOMPARE(PassWord, storedPassword());

    // Second start asks for it; it is changed.
    int logins = 0;
    main = startWithLogin({QStringLiteral("سر1")}, &logins);
    QVERIFY(main);
    // One login only: the right attempt ends it.
    QTRY_COMPARE(logins, 1);
    QTRY_VERIFY(!instance(frmLogin::InstanceName).loaded());
    fromMenu(main, [](frmChangPass* window) {
        QVERIFY(window->chkProdect->isChecked());
        typeKeys(window->txtOldPassword, QStringLiteral("سر1"));
        typeKeys(window->txtNewPassword, QStringLiteral("سر2"));
        typeKeys(window->txtConfirm, QStringLiteral("سر2"));
    });

    // Third start: the old password is wrong now, the new one right; it is removed.
    platform::DialogQueue::clear();
    logins = 0;
    main = startWithLogin({QStringLiteral("سر1"), QStringLiteral("سر2")}, &logins);
    QVERIFY(main);
    QTRY_COMPARE(logins, 1);
    QTRY_VERIFY(!instance(frmLogin::InstanceName).loaded());
    // The first attempt gives the one wrong-password message, and the second is accepted without
    // another.
    QCOMPARE(shown().size(), 1);
    QCOMPARE(shown().first().prompt, WrongPassword);
    fromMenu(main, [](frmChangPass* window) {
        // Unticking the box while a password exists means removal, which needs only the current
        // password.
        QTest::mouseClick(window->chkProdect, Qt::LeftButton);
        typeKeys(window->txtOldPassword, QStringLiteral("سر2"));
    });
    QCOMPARE(shown().last().prompt, Removed);
    QCOMPARE(storedPassword(), QString());

    // Fourth start: no login.
    logins = 0;
    main = startWithLogin({}, &logins);
    QVERIFY(main);
    // Waits for activation and a short while more, so a login that was going to appear has had
    // time to show before it is counted.
    QVERIFY(QTest::qWaitForWindowActive(main));
    QTest::qWait(50);
    QCOMPARE(logins, 0);
    QVERIFY(!instance(frmLogin::InstanceName).loaded());
    QCOMPARE(PassWord, QString());
    // The program never asked to end during any start; the fixture records each exit code rather
    // than ending.
    QVERIFY(m_program.ends.isEmpty());
}

SURBELAN_TEST_MAIN(TestChangPass)
#include "TestChangPass.moc"
