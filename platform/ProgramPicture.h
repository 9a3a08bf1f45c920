#pragma once

#include <QIcon>

class QColor;
class QPainter;
class QPointF;
class QRectF;

// What the programs' pictures are drawn from, and the picture both programs show as their window
// icon (in a window's title bar, the task bar, a maximised child window's corner).
namespace platform::ProgramPicture
{

// An eight-pointed star outlined in the colour.
void drawStar(QPainter& p, const QPointF& centre, double radius, const QColor& colour);
// A ledger opened flat, filling the box.
void drawLedger(QPainter& p, const QRectF& box);

// The ledger under a star, at the sizes window systems ask for.
QIcon windowIcon();

} // namespace platform::ProgramPicture
