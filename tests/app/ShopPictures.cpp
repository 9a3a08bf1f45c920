// Pictures of the program's windows for the README: writes the sample shop into the data file in the
// folder given, opens the windows a shopkeeper looks at most and saves each, captured by its own X
// window, as <name>.xwd in the output folder. Run under an X server with a window manager
// (scripts/screenshot does).
#include "Application.h"
#include "BoundCombo.h"
#include "CoreWindows.h"
#include "DataFile.h"
#include "DatePicker.h"
#include "FlexGrid.h"
#include "Fonts.h"
#include "JournalWindows.h"
#include "LedgerWindow.h"
#include "MessageBox.h"
#include "Program.h"
#include "ProgramFolder.h"
#include "ReportWindows.h"
#include "SampleShop.h"
#include "Windows.h"
#include "frmDay.h"
#include "frmZMDI.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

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
    return failed ? 1 : 0;
}
