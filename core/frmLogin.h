#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace core
{

// Asks for the program password: at start (leaving ends the program) and as the screen saver's lock
// (its exit button disabled, so only the right password gets past it).
class frmLogin : public QDialog
{
    Q_OBJECT
public:
    static inline const QString InstanceName = QStringLiteral("frmLogin");

    explicit frmLogin(QWidget* parent = nullptr);

    QLabel* lblLabels1 = nullptr; // "lblLabels(1)"
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Esc and closing the window: the exit button, when it is enabled; in the lock nothing.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
};

} // namespace core
