// Pictures of the program's windows for the README: writes the sample shop into the data file in the
// folder given, opens the windows a shopkeeper looks at most, a message after a save refused while
// another program holds the file, the start-up's progress window and Vantrel with its file dialog,
// and saves each, captured by its own X window, as <name>.xwd in the output folder. Run under an X
// server with a window manager (scripts/screenshot does).
#include "Application.h"
#include "BoundCombo.h"
#include "CoreWindows.h"
#include "DataFile.h"
#include "DatePicker.h"
#include "EntryFields.h"
#include "FieldRoutines.h"
#include "FlexGrid.h"
#include "Fonts.h"
#include "Form1.h"
#include "JournalWindows.h"
#include "LedgerWindow.h"
#include "MessageBox.h"
#include "Program.h"
#include "ProgramFolder.h"
#include "ProgressWindow.h"
#include "ReportWindows.h"
#include "SampleShop.h"
#include "Upgrade.h"
#include "Windows.h"
#include "frmDay.h"
#include "frmZMDI.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace
{

QString outFolder;
bool failed = false;

void capture(QWidget* window, const QString& name)
{
    window->activateWindow();
    window->raise();
    QTest::qWait(1200); // the window manager maps and the window paints
    const QString file = QDir(outFolder).filePath(name + QStringLiteral(".xwd"));
    const int code =
        QProcess::execute(QStringLiteral("xwd"),
                          {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("-frame"),
                           QStringLiteral("-silent"), QStringLiteral("-out"), file});
    std::printf("%s: %s\n", qPrintable(file), code == 0 ? "saved" : "failed");
    failed = failed || code != 0;
}

// Captures the next modal window of the given type once it is up, from inside its loop, then lets
// `done` close it.
template <class Modal> void captureNextModal(const QString& name, std::function<void(Modal*)> done)
{
    auto* watch = new QTimer;
    watch->setInterval(100);
    QObject::connect(watch, &QTimer::timeout, [watch, name, done] {
        auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
        if (!modal)
            return;
        watch->stop();
        watch->deleteLater();
        capture(modal, name);
        done(modal);
    });
    watch->start();
}

// A payment saved while another program holds the data file: after the wait, the message that the
// shopkeeper reads, its button without an icon.
void captureRefusedSave(journal::frmDay* day)
{
    journal::EntryFields* f = day->fields(0);
    day->SSTab1->setCurrentIndex(journal::frmDay::CashTab);
    core::setControlText(f->dbcType, QStringLiteral("دفعة"));
    core::setControlText(f->dbcName, QStringLiteral("أحمد الخطيب"));
    f->optComming->setChecked(true);
    core::setControlText(f->txtComming, QStringLiteral("100"));

    auto other = platform::Database::open(platform::programFolder() + data::DataFileName, data::defaultKey());
    other->executeScript(QStringLiteral("BEGIN EXCLUSIVE;"));
    platform::DialogQueue::disable();
    captureNextModal<QMessageBox>(QStringLiteral("message-file-in-use"),
                                  [](QMessageBox* box) { box->buttons().first()->click(); });
    QTest::mouseClick(day->cmdSaveCash, Qt::LeftButton);
    platform::DialogQueue::enable();
    other->executeScript(QStringLiteral("ROLLBACK;"));
    core::ClearTexts({f->txtComming, f->dbcName});
}

// The window of the first opening of an upgraded file, at its third step.
void captureProgress()
{
    platform::ProgressWindow progress(
        QStringLiteral("تجهيز ملف البيانات"),
        platform::ProgressWindow::numberedSteps(QStringLiteral("ترتيب ملف البيانات للبحث السريع"), 7));
    progress.startStep(2);
    capture(&progress, QStringLiteral("progress"));
}

// Vantrel: its file dialog in Arabic over its window, then the window with the file chosen.
void captureVantrel()
{
    Form1 form;
    form.show();
    const QString file = platform::programFolder() + data::DataFileName;
    form.setOpenDialog(
        [file](QWidget* parent, const QString&) { return Form1::OpenFileDialog(parent, file); });
    captureNextModal<QFileDialog>(QStringLiteral("vantrel-file-dialog"), [](QFileDialog* dialog) {
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
    });
    form.Command1_Click();
    capture(&form, QStringLiteral("vantrel"));

    // The upgrade's progress at its fourth step.
    platform::ProgressWindow progress(QStringLiteral("تحديث قاعدة البيانات"), upgrader::UpgradeSteps(), &form,
                                      platform::ProgressWindow::Steps::Listed);
    progress.startStep(3);
    capture(&progress, QStringLiteral("vantrel-progress"));
}

QWidget* fromMenu(core::frmZMDI* main, const char* item, const char* window)
{
    main->findChild<QAction*>(QLatin1String(item))->trigger();
    QCoreApplication::processEvents();
    return core::instance(QLatin1String(window)).loaded();
}

} // namespace

int main(int argc, char* argv[])
{
    platform::Application app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: shoppictures <folder of Surbelan.mdb> <output folder>\n");
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Surbelan6"));
    platform::installFonts();
    outFolder = QString::fromLocal8Bit(argv[2]);
    platform::setProgramFolder(QString::fromLocal8Bit(argv[1]));

    core::registerCoreWindows();
    journal::registerWindows();
    reports::registerWindows();

    // The shop is written as the shopkeeper would, its questions answered from a queue.
    platform::DialogQueue::enable();
    core::DB = platform::Database::open(platform::programFolder() + data::DataFileName, data::defaultKey());
    sampleshop::write();
    core::DB.reset();
    core::clearWindows();
    core::registerCoreWindows();
    journal::registerWindows();
    reports::registerWindows();

    if (!core::showMainWindow())
        return 1;
    auto* main = qobject_cast<core::frmZMDI*>(core::instance(core::frmZMDI::InstanceName).loaded());
    capture(main, QStringLiteral("main-window"));

    auto* day = qobject_cast<journal::frmDay*>(fromMenu(main, "mnuDay", "frmDay"));
    day->dtpDay->setValue(sampleshop::FirstDay.addDays(6));
    day->dtpDay_Change();
    day->msfView->setFocus();
    capture(main, QStringLiteral("journal-cash"));
    day->SSTab1->setCurrentIndex(journal::frmDay::CreditTab);
    capture(main, QStringLiteral("journal-credit"));
    captureRefusedSave(day);

    auto* ledger = qobject_cast<reports::LedgerWindow*>(fromMenu(main, "mnuDebtor", "DebtorsLedger"));
    capture(main, QStringLiteral("debtors"));
    ledger->dbcName->setCurrentText(QStringLiteral("أحمد الخطيب"));
    ledger->dbcName_Click(0);
    capture(main, QStringLiteral("statement"));

    fromMenu(main, "mnuGoods", "frmGoods");
    capture(main, QStringLiteral("stock-card"));

    // Shown without its modal loop, so it can be captured and closed from here.
    QWidget* balance = core::instance(QStringLiteral("frmBalance")).get();
    balance->show();
    capture(balance, QStringLiteral("capital-balance"));
    balance->close();

    captureProgress();
    captureVantrel();
    return failed ? 1 : 0;
}
