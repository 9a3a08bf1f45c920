/*
 * Asks for the program password and checks the typed text against PassWord. On a match it replaces
 * a stored value that needsRehash flags with a fresh hash, empties the box, accepts, and unloads
 * the screen saver when it is loaded. On a mismatch it reports the error and selects the text. The
 * exit button ends the program, and Esc or a close request acts as that button only while it is
 * enabled.
 */
#include "frmLogin.h"

#include "MessageBox.h"
#include "Password.h"
#include "Program.h"
#include "Shutdown.h"
#include "Windows.h"
#include "frmScreenSaver.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace core
{

frmLogin::frmLogin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(InstanceName);
    setWindowTitle(QStringLiteral("الدخول إلى البرنامج"));
    setLayoutDirection(Qt::RightToLeft);

    lblLabels1 = new QLabel(QStringLiteral("كلمة المرور"), this);
    lblLabels1->setObjectName(QStringLiteral("lblLabels(1)"));

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    // 42 is the code of '*', the character shown for each one typed.
    txtPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    txtPassword->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    txtPassword->setMinimumWidth(180);
    lblLabels1->setBuddy(txtPassword);

    cmdOK = new QPushButton(QStringLiteral("موافق"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("خروج"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblLabels1, 0, 0);
    layout->addWidget(txtPassword, 0, 1);
    layout->addLayout(buttons, 1, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Form_Activate
void frmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The focus is set after the base show, on every showing, so the box is ready for typing.
    txtPassword->setFocus();
}

void frmLogin::cmdOK_Click()
{
    if (!checkPassword(txtPassword->text(), PassWord)) {
        platform::MsgBox(QStringLiteral("كلمة المرور غير صحيحة, حاول مرة أخرى!"),
                         platform::vbCritical + platform::vbOKOnly + platform::vbMsgBoxRight +
                             platform::vbMsgBoxRtlReading,
                         QStringLiteral("تغيير كلمة المرور"));
        txtPassword->setFocus();
        // Selects the whole text, so the next attempt replaces it.
        txtPassword->home(false);
        txtPassword->end(true);
        return;
    }
    // An old scrambled value gives way to a hash now that the clear text is at hand.
    if (needsRehash(PassWord)) {
        PassWord = hashPassword(txtPassword->text());
        // The new hash is saved at once, so later starts check against it.
        writeStoredPassword(PassWord);
    }
    // The box is emptied before accepting, so the typed password does not stay in the window.
    txtPassword->clear();
    accept();
    // The lock is looked up only when it is registered, since instance() stops the program on an
    // unknown name, and is unloaded only when it is loaded.
    if (auto* lock = qobject_cast<frmScreenSaver*>(isRegistered(frmScreenSaver::InstanceName)
                                                       ? instance(frmScreenSaver::InstanceName).loaded()
                                                       : nullptr))
        lock->unload();
}

// Ends the program at once; the window goes too, so a test that only records the ending goes on.
void frmLogin::cmdCancel_Click()
{
    EndProgram(0);
    done(QDialog::Rejected);
}

void frmLogin::reject()
{
    // With the button disabled, as in the lock, Esc and a close request leave the dialog open.
    if (cmdCancel->isEnabled())
        cmdCancel_Click();
}

} // namespace core
