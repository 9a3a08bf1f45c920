// Vantrel: upgrades a data file of the older layout for Surbelan6.
#include "Form1.h"

#include "Fonts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    platform::installFonts();

    Form1 form;
    form.Form_Load();
    form.show();
    return app.exec();
}
