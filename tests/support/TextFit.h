#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace platform
{
class RecordingPrinter;
}

namespace testsupport
{

// A text that its control, grid cell or printed cell does not hold, with the room it had, in pixels
// (on screen) or twips (on paper).
struct Misfit {
    QString where; // object name, or grid and cell
    QString text;
    double needed = 0;
    double room = 0;
};

QString describe(const QList<Misfit>& misfits);

// The texts the shown controls of a window cannot show whole, measured with each control's font:
// labels, buttons, option and check boxes, frame captions, tabs, the dates of the date pickers (every
// day name with a two-digit day and every month name) and, in the grids, the caption row and every
// cell holding a listed date.
QList<Misfit> textsThatDoNotFit(QWidget* window);

// The cell texts of the recorded pages that run over a rule of their table, measured in the font
// each was printed with.
QList<Misfit> printedTextsOverRules(const platform::RecordingPrinter& printer);

} // namespace testsupport
