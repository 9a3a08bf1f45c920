#include "Application.h"
#include "CoreWindows.h"
#include "Fonts.h"
#include "JournalWindows.h"
#include "ReportWindows.h"
#include "Windows.h"
#include "frmSplash.h"

#include <QProxyStyle>

namespace
{

// Access keys work without their underline; drawn, it splits an Arabic word into letters that no
// longer join ("وص&ل"). Windows shows them only once Alt is pressed.
class ArabicAccessKeyStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_UnderlineShortcut)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    platform::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Surbelan6"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setStyle(new ArabicAccessKeyStyle);
    // The program ends only through its own ways out (the menu, the main window, the login).
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installFontSubstitutions();

    core::registerCoreWindows();
    // The windows of the journal and the reports, which the main menu opens by name, register here.
    journal::registerWindows();
    reports::registerWindows();

    core::instance(core::frmSplash::InstanceName).get()->show();
    return QApplication::exec();
}
