#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace core
{

// Edits the four texts printed at the head of every report page and stores them, scrambled, in
// table PageHeader. Opened only from the password window, by its hidden access code.
class frmPageHeader : public QDialog
{
    Q_OBJECT
public:
    static inline const QString InstanceName = QStringLiteral("frmPageHeader");

    explicit frmPageHeader(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* txtFirstRight = nullptr;
    QLineEdit* txtFirstLeft = nullptr;
    QLineEdit* txtSecondRight = nullptr;
    QLineEdit* txtSecondLeft = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdExit = nullptr;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdExit_Click();
};

} // namespace core
