#pragma once

#include <QFont>
#include <QString>

namespace platform
{

// The faces the windows name are not on the machine; free faces stand in for them, and the forms'
// default face (MS Sans Serif 8.25 pt) becomes the program's.
void installFonts();

// A font by the name, size in points and weight the windows give.
QFont makeFont(const QString& family, double pointSize, bool bold = false);

} // namespace platform
