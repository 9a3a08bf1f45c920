// Vantrel: upgrades a data file of the older layout for Surbelan6.
#include "Application.h"
#include "Fonts.h"
#include "Form1.h"

int main(int argc, char* argv[])
{
    platform::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    platform::installFonts();

    Form1 form;
    form.Form_Load();
    form.show();
    return app.exec();
}
