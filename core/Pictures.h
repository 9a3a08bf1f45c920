#pragma once

#include <QPixmap>

// The program's own pictures, drawn in code at the sizes the windows are laid out for.
namespace core::Pictures
{

QPixmap splash();         // 400 × 300
QPixmap mainBackground(); // 800 × 600
QPixmap screenSaver();    // 800 × 600

} // namespace core::Pictures
