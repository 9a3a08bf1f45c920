#include "Application.h"
#include "CoreWindows.h"
#include "Fonts.h"
#include "JournalWindows.h"
#include "ReportWindows.h"
#include "Windows.h"
#include "frmSplash.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    platform::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Surbelan6"));
    // The program ends only through its own ways out (the menu, the main window, the login).
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installFonts();

    core::registerCoreWindows();
    // The windows of the journal and the reports, which the main menu opens by name, register here.
    journal::registerWindows();
    reports::registerWindows();

    core::instance(core::frmSplash::InstanceName).get()->show();
    return QApplication::exec();
}
