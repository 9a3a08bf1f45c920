/*
 * Lets the user set, change or remove the program password, which is kept both in the settings
 * store and in PassWord. Form_Load reads the access code and fits the boxes to whether a password
 * exists. OK chooses among changing, removing and setting a first password from that and the tick
 * box. Each success stores the value, reports it and closes through unload, which empties the
 * boxes. Key presses on every child control collect in TypedKeys, and once they contain the access
 * code the page-header editor opens modally.
 */
#include "frmChangPass.h"

#include "ErrorModes.h"
#include "MessageBox.h"
#include "Password.h"
#include "Program.h"
#include "Settings.h"
#include "ShowChild.h"
#include "TitleBar.h"
#include "Windows.h"
#include "frmPageHeader.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace core
{

namespace
{

const QString Caption = QStringLiteral("تغيير كلمة المرور");
// This is the access code used when the settings hold none; Form_Load reads it again each time the
// window is built.
const QString DefaultAccessCode = QStringLiteral("قنطرة7204318");

void showMessage(const QString& text, int icon)
{
    // The icon is added to the flags for one OK button, right alignment and right-to-left reading.
    platform::MsgBox(text, icon + platform::vbOKOnly + platform::vbMsgBoxRight + platform::vbMsgBoxRtlReading,
                     Caption);
}

QLineEdit* passwordBox(QWidget* parent, const char* name, char passwordCharacter)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(
        QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(int(passwordCharacter)));
    box->setMinimumWidth(180);
    return box;
}

QLabel* boxLabel(QWidget* parent, const char* name, const QString& caption, QLineEdit* box)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(box);
    return label;
}

} // namespace

frmChangPass::frmChangPass(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(InstanceName);
    setWindowTitle(Caption);
    platform::onlyCloseInTitleBar(*this);
    setLayoutDirection(Qt::RightToLeft);

    chkProdect = new QCheckBox(QStringLiteral("حماية البرنامج بكلمة مرور"), this);
    chkProdect->setObjectName(QStringLiteral("chkProdect"));
    txtOldPassword = passwordBox(this, "txtOldPassword", '*');
    lblOldPass = boxLabel(this, "lblOldPass", QStringLiteral("كلمة المرور القديمة"), txtOldPassword);
    txtNewPassword = passwordBox(this, "txtNewPassword", '#');
    txtNewPassword->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    lbNewPass = boxLabel(this, "lbNewPass", QStringLiteral("كلمة المرور الجديدة"), txtNewPassword);
    txtConfirm = passwordBox(this, "txtConfirm", '#');
    txtConfirm->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    lblConfirm = boxLabel(this, "lblConfirm", QStringLiteral("تأكيد كلمة المرور "), txtConfirm);

    cmdOK = new QPushButton(QStringLiteral("موافق"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("إلغاء الأمر"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    connect(chkProdect, &QCheckBox::toggled, this, &frmChangPass::chkProdect_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmChangPass::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChangPass::cmdCancel_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QGridLayout(this);
    layout->addWidget(chkProdect, 0, 0, 1, 2);
    layout->addWidget(lblOldPass, 1, 0);
    layout->addWidget(txtOldPassword, 1, 1);
    layout->addWidget(lbNewPass, 2, 0);
    layout->addWidget(txtNewPassword, 2, 1);
    layout->addWidget(lblConfirm, 3, 0);
    layout->addWidget(txtConfirm, 3, 1);
    layout->addLayout(buttons, 4, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtOldPassword, txtNewPassword);
    setTabOrder(txtNewPassword, txtConfirm);
    setTabOrder(txtConfirm, chkProdect);
    setTabOrder(chkProdect, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    // Only the controls: a key one of them passes on reaches the window too, and must count once.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);

    // Form_Load comes last because it reads and sets the controls made above.
    Form_Load();
}

void frmChangPass::Form_Load()
{
    m_accessCode = platform::GetSetting(SettingsApp, QStringLiteral("System"), QStringLiteral("AccessCode"),
                                        DefaultAccessCode);
    const bool has = !PassWord.isEmpty();
    txtOldPassword->setVisible(has);
    lblOldPass->setVisible(has);
    chkProdect->setChecked(has);
    // setChecked emits toggled only on a change, and the box starts unticked, so with no password
    // nothing would fire. This direct call sets the boxes' enabled state in either case.
    chkProdect_Click();
}

// The boxes keep their texts while they are closed.
void frmChangPass::chkProdect_Click()
{
    const bool ticked = chkProdect->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(txtNewPassword), static_cast<QWidget*>(txtConfirm),
                             static_cast<QWidget*>(lbNewPass), static_cast<QWidget*>(lblConfirm)})
        control->setEnabled(ticked);
}

void frmChangPass::cmdOK_Click()
{
    // A failing step (no hash could be made) leaves without storing: PassWord and the window stay.
    runStep([this] {
        // With a password, a tick means change and no tick means remove. Without one, a tick means
        // set the first password.
        const bool has = !PassWord.isEmpty();
        if (has && chkProdect->isChecked())
            changePassword();
        else if (has)
            removePassword();
        else if (chkProdect->isChecked())
            setFirstPassword();
        // No password and none wanted: nothing to do, the window stays.
    });
}

void frmChangPass::changePassword()
{
    // Changing needs the old password to match the stored value before the new one is looked at.
    if (!checkPassword(txtOldPassword->text(), PassWord)) {
        refuseOldPassword(QStringLiteral("كلمة المرور غير صحيحة, حاول مرة أخرى!"));
        return;
    }
    if (newPasswordConfirmed())
        storePassword(hashPassword(txtNewPassword->text()), QStringLiteral("تم تغيير كلمة المرور بنجاح"));
}

void frmChangPass::removePassword()
{
    // Removing needs the old password too; the stored value then becomes "", meaning no password.
    if (checkPassword(txtOldPassword->text(), PassWord))
        storePassword(QString(), QStringLiteral("تم إلغاء كلمة المرور بنجاح"));
    else
        refuseOldPassword(
            QStringLiteral("لإلغاء حماية البرنامج بكلمة مرور يرجى التأكد من وجود وصحة كلمة المرور القديمة"));
}

void frmChangPass::setFirstPassword()
{
    if (newPasswordConfirmed())
        storePassword(hashPassword(txtNewPassword->text()), QStringLiteral("تم تعيين كلمة المرور بنجاح"));
}

bool frmChangPass::newPasswordConfirmed()
{
    if (txtNewPassword->text().isEmpty()) {
        showMessage(QStringLiteral("الرجاء إدخال كلمة المرور الجديدة"), platform::vbCritical);
        txtNewPassword->setFocus();
        return false;
    }
    if (txtNewPassword->text() != txtConfirm->text()) {
        // Only the confirmation is cleared, so the user retypes it against the new password, which
        // is kept.
        txtConfirm->clear();
        // QChar(13) breaks the message into two lines.
        showMessage(QStringLiteral("تأكيد كلمة المرور مختلف عن كلمة المرور الجديدة ") + QChar(13) +
                        QStringLiteral("حاول مرة أخرى"),
                    platform::vbCritical);
        txtConfirm->setFocus();
        return false;
    }
    return true;
}

void frmChangPass::refuseOldPassword(const QString& message)
{
    showMessage(message, platform::vbCritical);
    txtOldPassword->setFocus();
    // Moving home and then to the end with selection selects the whole old password, so the next
    // typing replaces it.
    txtOldPassword->home(false);
    txtOldPassword->end(true);
}

// The settings store and PassWord hold the same value: a hash, or "" for no password.
void frmChangPass::storePassword(const QString& stored, const QString& message)
{
    // The settings store is written first; PassWord changes only after the message, and then the
    // window closes as accepted.
    writeStoredPassword(stored);
    showMessage(message, platform::vbInformation);
    PassWord = stored;
    unload(QDialog::Accepted);
}

void frmChangPass::cmdCancel_Click()
{
    unload(QDialog::Rejected);
}

void frmChangPass::reject()
{
    // Going through cancel clears the boxes before the window closes.
    cmdCancel_Click();
}

// The typed passwords go with the window.
void frmChangPass::unload(int result)
{
    txtOldPassword->clear();
    txtNewPassword->clear();
    txtConfirm->clear();
    // done() closes the dialog and ends a modal exec with this result.
    done(result);
}

bool frmChangPass::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QString typed = key->text();
        // A Backspace that carries no text is given character 8, so it still enters the typed
        // sequence.
        if (typed.isEmpty() && key->key() == Qt::Key_Backspace)
            typed = QChar(8);
        if (!typed.isEmpty()) {
            // Form_KeyPress may open a modal editor. The guarded pointer tells whether the control
            // was deleted meanwhile; if it was, the event is eaten instead of being sent on.
            QPointer<QObject> receiver(watched);
            Form_KeyPress(typed);
            // The key goes on to its control, unless the control went while the editor was open.
            return receiver.isNull();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Backspace counts as a key too, so a wrong key taken back still breaks the sequence.
void frmChangPass::Form_KeyPress(const QString& typed)
{
    // With an empty access code the keys are not collected at all.
    if (m_accessCode.isEmpty())
        return;
    const QString keys = TypedKeys + typed;
    // keys holds the kept characters plus the new key, and TypedKeys keeps only as many as the
    // code has. With a code "abcd" and TypedKeys "xabc", typing "d" gives "xabcd", which contains
    // the code.
    TypedKeys = keys.right(m_accessCode.size());
    if (!keys.contains(m_accessCode))
        return;
    // TypedKeys is emptied so the same keys cannot match again with the next key typed.
    TypedKeys.clear();
    // The editor opens only when it is registered, since instance() stops the program on an
    // unknown name.
    if (isRegistered(frmPageHeader::InstanceName))
        ShowModal(instance(frmPageHeader::InstanceName).get());
}

} // namespace core
