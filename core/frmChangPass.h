#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core
{

// Sets, changes or removes the program password. It also watches the keys typed on it for the
// hidden access code, which opens the page-header editor.
class frmChangPass : public QDialog
{
    Q_OBJECT
public:
    static inline const QString InstanceName = QStringLiteral("frmChangPass");

    explicit frmChangPass(QWidget* parent = nullptr);

    QCheckBox* chkProdect = nullptr;
    QLabel* lblOldPass = nullptr;
    QLineEdit* txtOldPassword = nullptr;
    QLabel* lbNewPass = nullptr;
    QLineEdit* txtNewPassword = nullptr;
    QLabel* lblConfirm = nullptr;
    QLineEdit* txtConfirm = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Esc and the title bar's close button: as the cancel button.
    void reject() override;

protected:
    // The key preview: sees every key typed on the window before the control it goes to.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void chkProdect_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void Form_KeyPress(const QString& typed);

    void changePassword();
    void removePassword();
    void setFirstPassword();
    // False, with a message and the focus on the box to mend, when the new password is empty or
    // its confirmation differs.
    bool newPasswordConfirmed();
    void refuseOldPassword(const QString& message);
    void storePassword(const QString& stored, const QString& message);
    void unload(int result);

    QString m_accessCode;
    // The last characters typed, as many as the access code has.
    QString TypedKeys;
};

} // namespace core
