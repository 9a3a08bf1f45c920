#pragma once

#include <QMainWindow>

class QMdiArea;
class QMenu;

namespace core
{

// The main window: the parent of every working window, with the program's menu. Its load opens the
// data file and reads the page header; its first activation asks for the program password.
class frmZMDI : public QMainWindow
{
    Q_OBJECT
public:
    static inline const QString InstanceName = QStringLiteral("frmZMDI");

    explicit frmZMDI(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_area; }

    // Takes the program folder, opens the data file and reads the page header. When the file is
    // missing or cannot be used, a message names it and the cause, and the result is false.
    bool MDIForm_Load();
    // The first activation asks for the program password when one is stored; later ones do nothing.
    void MDIForm_Activate();
    // Whether the windows may open: no program password is stored, or it has been typed at the
    // login, which is asked for here when it has not been. Every menu item but the ending goes
    // through it, so a main window that never became active (no window manager, or one that keeps
    // it in the background) opens nothing and shows no data before the login.
    bool LoginPassed();

protected:
    bool event(QEvent* event) override;
    // MDIForm_Unload: closing the main window ends the program at once.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    bool askPassword();
    void listWindows();

    void mnuFormat_Click();
    void mnuScreenSaver_Click();
    void mnuEnd_Click();
    void mnuDay_Click();
    void mnuGoods_Click();
    void mnuDebtor_Click();
    void mnuCriditor_Click();
    void mnuSundriesDebtor_Click();
    void mnuSundriesCriditor_Click();
    void mnuBalance_Click();
    void mnuBill_Click();
    void mnuFind_Click();
    void mnuChangPassWord_Click();
    void mnuAbout_Click();

    QMdiArea* m_area = nullptr;
    QMenu* m_windowMenu = nullptr;
    bool Activated = false;
    bool m_loginPassed = false;
    bool m_asking = false;
};

// Loads the main window and shows it maximized. When its load fails the program is asked to end
// (exit code 1) and the result is false.
bool showMainWindow();

} // namespace core
