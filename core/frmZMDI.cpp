#include "frmZMDI.h"

#include "ConnectionLease.h"
#include "DataFile.h"
#include "EngineMessages.h"
#include "Errors.h"
#include "MessageBox.h"
#include "Password.h"
#include "Pictures.h"
#include "Program.h"
#include "ProgramFolder.h"
#include "ProgressWindow.h"
#include "Scramble.h"
#include "ShowChild.h"
#include "Shutdown.h"
#include "TotalsCheck.h"
#include "TotalsSchema.h"
#include "Windows.h"
#include "frmAbout.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScopedValueRollback>
#include <algorithm>

namespace core
{

namespace
{

const QString Caption = QStringLiteral("برنامج سربلان 6");
const QString SundryDebtorsCaption = QStringLiteral("دفتر النثريات الصادر ");
const QString SundryCreditorsCaption = QStringLiteral("دفتر النثريات الوارد ");

// The workspace of the main window, with the program's picture in its middle.
class Workspace : public QMdiArea
{
public:
    explicit Workspace(QWidget* parent) : QMdiArea(parent), m_picture(Pictures::mainBackground()) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QMdiArea::paintEvent(event);
        QPainter painter(viewport());
        QRect place(QPoint(0, 0), m_picture.size());
        place.moveCenter(viewport()->rect().center());
        painter.drawPixmap(place.topLeft(), m_picture);
    }

private:
    QPixmap m_picture;
};

// A window of the journal or the reports, when the program has registered it; nullptr otherwise
// (a window whose library is not built yet leaves its menu item doing nothing).
QWidget* registeredWindow(const QString& name)
{
    return isRegistered(name) ? instance(name).get() : nullptr;
}

// The sundries books are the ledger windows of the customer debts under a caption of their own.
void showSundriesLedger(const QString& name, const QString& caption)
{
    if (QWidget* ledger = registeredWindow(name)) {
        ledger->setWindowTitle(caption);
        ShowChild(ledger);
    }
}

void setBook(const QString& ledger, bool sundries)
{
    if (isRegistered(ledger))
        instance(ledger).Sundries = sundries;
}

// A file upgraded by Vantrel lacks the totals the engine keeps of Main and most of the indexes the
// listings rely on, or holds them on fewer columns, and holds the older layout's views: they are made
// at its first opening, which takes a while on a long history, shown step by step. A file that
// cannot take the indexes and views still works, only more slowly; one that cannot take its totals
// cannot be listed, so the opening fails (DbError), with the engine's cause.
void updateIndexesWhenPossible(platform::Database& db)
{
    QList<data::SchemaChange> changes;
    try {
        changes = data::schemaChanges(db);
        if (changes.isEmpty())
            return;
        // It would hold the file while the changes wait for it, and compare what they replace.
        stopTotalsCheck();
        platform::ConnectionLease lease(db);
        platform::ProgressWindow progress(
            QStringLiteral("تجهيز ملف البيانات"),
            platform::ProgressWindow::numberedSteps(QStringLiteral("ترتيب ملف البيانات للبحث السريع"),
                                                    changes.size()));
        progress.run([&] {
            data::updateSchema(lease.take(), changes, [&progress](int step) { progress.startStep(step); });
        });
    } catch (const platform::DbError&) {
        if (std::any_of(changes.cbegin(), changes.cend(),
                        [](const data::SchemaChange& c) { return c.totals; }))
            throw;
    }
}

QString headerText(const platform::Recordset& rs, const QString& field)
{
    const platform::Field value = rs.Fields(field);
    return value.isNull() ? QString() : DeCodeText(value.text());
}

} // namespace

frmZMDI::frmZMDI(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(InstanceName);
    setWindowTitle(Caption);
    setLayoutDirection(Qt::RightToLeft);
    m_area = new Workspace(this);
    m_area->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_area);
    buildMenu();
}

void frmZMDI::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setLayoutDirection(Qt::RightToLeft);

    // Every item but the ending waits for the login, then for the totals to be found right: each opens
    // a window, most of them with data.
    const auto item = [this](QWidget* menu, const char* name, const QString& caption,
                             void (frmZMDI::*click)()) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        if (click == &frmZMDI::mnuEnd_Click)
            connect(action, &QAction::triggered, this, click);
        else
            connect(action, &QAction::triggered, this, [this, click] {
                if (LoginPassed() && totalsChecked())
                    (this->*click)();
            });
        menu->addAction(action);
        return action;
    };
    const auto submenu = [this](QWidget* menu, const char* name, const QString& caption) {
        auto* sub = new QMenu(caption, this);
        sub->setObjectName(QLatin1String(name));
        sub->menuAction()->setObjectName(QLatin1String(name));
        menu->addAction(sub->menuAction());
        return sub;
    };

    QMenu* mnuFile = submenu(bar, "mnuFile", QStringLiteral("مل&ف"));
    item(mnuFile, "mnuFormat", QStringLiteral("&تهيئة"), &frmZMDI::mnuFormat_Click);
    item(mnuFile, "mnuScreenSaver", QStringLiteral("شاشة توقف"), &frmZMDI::mnuScreenSaver_Click)
        ->setShortcut(QKeySequence(Qt::Key_F4));
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnu"));
    item(mnuFile, "mnuEnd", QStringLiteral("إ&نهـــــاء"), &frmZMDI::mnuEnd_Click);

    item(bar, "mnuDay", QStringLiteral("اليو&مية"), &frmZMDI::mnuDay_Click);
    item(bar, "mnuGoods", QStringLiteral("&بطاقة التموين"), &frmZMDI::mnuGoods_Click);
    item(bar, "mnuDebtor", QStringLiteral("دفتر الذمم ال&صادر"), &frmZMDI::mnuDebtor_Click);
    item(bar, "mnuCriditor", QStringLiteral("دفتر الذمم ال&وارد"), &frmZMDI::mnuCriditor_Click);

    QMenu* mnuSundries = submenu(bar, "mnuSundries", QStringLiteral("النثريات"));
    item(mnuSundries, "mnuSundriesDebtor", SundryDebtorsCaption, &frmZMDI::mnuSundriesDebtor_Click);
    item(mnuSundries, "mnuSundriesCriditor", SundryCreditorsCaption, &frmZMDI::mnuSundriesCriditor_Click);

    item(bar, "mnuBalance", QStringLiteral("رأس المال"), &frmZMDI::mnuBalance_Click);
    item(bar, "mnuBill", QStringLiteral("وص&ل"), &frmZMDI::mnuBill_Click);
    item(bar, "mnuFind", QStringLiteral("ب&حــــث"), &frmZMDI::mnuFind_Click);
    item(bar, "mnuChangPassWord", QStringLiteral("ت&غيير كلمة المرور"), &frmZMDI::mnuChangPassWord_Click);

    m_windowMenu = submenu(bar, "mnuWindow", QStringLiteral("إ&طــار"));
    connect(m_windowMenu, &QMenu::aboutToShow, this, &frmZMDI::listWindows);

    item(bar, "mnuAbout", QStringLiteral("حول البرنامج"), &frmZMDI::mnuAbout_Click);
}

// The window list: one entry per open child window, the active one checked; choosing one activates it.
void frmZMDI::listWindows()
{
    m_windowMenu->clear();
    const QList<QMdiSubWindow*> windows = m_area->subWindowList();
    int number = 0;
    for (QMdiSubWindow* sub : windows) {
        if (!sub->isVisible())
            continue;
        ++number;
        QAction* entry =
            m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(number).arg(sub->windowTitle()));
        entry->setCheckable(true);
        entry->setChecked(sub == m_area->activeSubWindow());
        connect(entry, &QAction::triggered, this, [this, sub] { m_area->setActiveSubWindow(sub); });
    }
}

bool frmZMDI::MDIForm_Load()
{
    AppPath = platform::programFolder();

    // The ledgers' books do not depend on the data file.
    setBook(QStringLiteral("DebtorsLedger"), false);
    setBook(QStringLiteral("CreditorsLedger"), false);
    setBook(QStringLiteral("SundryCreditorsLedger"), true);
    setBook(QStringLiteral("SundryDebtorsLedger"), true);

    const QString file = AppPath + data::DataFileName;
    try {
        if (!QFileInfo::exists(file))
            throw platform::RuntimeError(53, QStringLiteral("الملف غير موجود"));
        DB = platform::Database::open(file, dataFileKey());
        updateIndexesWhenPossible(*DB);
        RS = DB->openRecordset(QStringLiteral("SELECT * FROM PageHeader"));
        if (!RS.isEOF()) {
            HdrRight1 = headerText(RS, QStringLiteral("Right1"));
            HdrLeft1 = headerText(RS, QStringLiteral("Left1"));
            HdrRight2 = headerText(RS, QStringLiteral("Right2"));
            HdrLeft2 = headerText(RS, QStringLiteral("Left2"));
        }
        // Started by the splash already, unless the file's layout was just changed.
        startTotalsCheck(file, dataFileKey());
    } catch (const data::SchemaObstacle& obstacle) {
        DB.reset();
        platform::MsgBox(QStringList{QStringLiteral("تعذر فتح ملف البيانات:\n%1").arg(file),
                                     obstacle.arabicText(), platform::technicalText(obstacle)}
                             .join(u'\n'),
                         platform::vbCritical + platform::vbMsgBoxRight + platform::vbMsgBoxRtlReading,
                         Caption);
        return false;
    } catch (const platform::RuntimeError& error) {
        DB.reset();
        platform::MsgBox(platform::failureText(QStringLiteral("تعذر فتح ملف البيانات:\n%1").arg(file), error),
                         platform::vbCritical + platform::vbMsgBoxRight + platform::vbMsgBoxRtlReading,
                         Caption);
        return false;
    }
    return true;
}

bool frmZMDI::event(QEvent* event)
{
    // The login is modal: it is shown once the activation has been delivered, not inside it.
    if (event->type() == QEvent::WindowActivate && !Activated)
        QMetaObject::invokeMethod(this, &frmZMDI::MDIForm_Activate, Qt::QueuedConnection);
    return QMainWindow::event(event);
}

void frmZMDI::MDIForm_Activate()
{
    if (Activated)
        return;
    // Set before the login: it fails closed (leaving it ends the program), so it is never asked twice.
    Activated = true;
    askPassword();
}

bool frmZMDI::LoginPassed()
{
    if (m_loginPassed)
        return true;
    // Asked now, so the first activation, when it comes, need not ask again.
    Activated = true;
    return askPassword();
}

bool frmZMDI::askPassword()
{
    // The login is up already: what asked it decides once it closes.
    if (m_asking)
        return false;
    const QScopedValueRollback<bool> asking(m_asking, true);
    PassWord = readStoredPassword();
    if (PassWord.isEmpty()) {
        m_loginPassed = true;
    } else {
        // Without the login window nothing can be checked, so nothing opens.
        auto* login = qobject_cast<QDialog*>(registeredWindow(QStringLiteral("frmLogin")));
        m_loginPassed = login && login->exec() == QDialog::Accepted;
    }
    return m_loginPassed;
}

void frmZMDI::closeEvent(QCloseEvent* event)
{
    event->accept();
    EndProgram(0);
}

void frmZMDI::mnuFormat_Click()
{
    ShowModeless(registeredWindow(QStringLiteral("frmFormat")));
}

void frmZMDI::mnuScreenSaver_Click()
{
    ShowModal(registeredWindow(QStringLiteral("frmScreenSaver")));
}

void frmZMDI::mnuEnd_Click()
{
    EndProgram(0);
}

void frmZMDI::mnuDay_Click()
{
    ShowChild(registeredWindow(QStringLiteral("frmDay")));
}

void frmZMDI::mnuGoods_Click()
{
    ShowChild(registeredWindow(QStringLiteral("frmGoods")));
}

void frmZMDI::mnuDebtor_Click()
{
    ShowChild(registeredWindow(QStringLiteral("DebtorsLedger")));
}

void frmZMDI::mnuCriditor_Click()
{
    ShowChild(registeredWindow(QStringLiteral("CreditorsLedger")));
}

void frmZMDI::mnuSundriesDebtor_Click()
{
    showSundriesLedger(QStringLiteral("SundryDebtorsLedger"), SundryDebtorsCaption);
}

void frmZMDI::mnuSundriesCriditor_Click()
{
    showSundriesLedger(QStringLiteral("SundryCreditorsLedger"), SundryCreditorsCaption);
}

void frmZMDI::mnuBalance_Click()
{
    ShowModal(registeredWindow(QStringLiteral("frmBalance")));
}

void frmZMDI::mnuBill_Click()
{
    ShowChild(registeredWindow(QStringLiteral("frmBill")));
}

void frmZMDI::mnuFind_Click()
{
    ShowChild(registeredWindow(QStringLiteral("frmFind")));
}

void frmZMDI::mnuChangPassWord_Click()
{
    ShowModal(registeredWindow(QStringLiteral("frmChangPass")));
}

// Modeless: the main window stays usable while it is open.
void frmZMDI::mnuAbout_Click()
{
    ShowAbout();
}

bool showMainWindow()
{
    auto* main = windowOf<frmZMDI>(frmZMDI::InstanceName);
    if (!main->MDIForm_Load()) {
        // Never shown, so it goes without the closing that would end the program a second time.
        delete main;
        EndProgram(1);
        return false;
    }
    main->showMaximized();
    return true;
}

} // namespace core
