#pragma once

#include <QByteArray>
#include <QString>

namespace core
{

// The totals the data file keeps of its movements (DayTotals, NameTotals, ClassTotals) are compared
// with the movements themselves at every start: another program, or an earlier build, may have left
// them wrong. The comparison reads the whole history, so it runs on a connection of its own in a
// thread of its own from the splash on, while the main window opens; the first window the shopkeeper opens
// waits for it, and a table that differs is made again from the movements before that window reads it.

// Starts the comparison on the data file, as the splash shows; nothing when one for the same file
// is pending (one for another file is stopped first).
void startTotalsCheck(const QString& file, const QByteArray& key);

// Waits for the comparison started last, if it has not ended, and makes again each table that
// differs, in the progress window, with a line on the error output naming it. When the comparison
// could not run on its own connection it runs here on DB. False, after a message saying why, when
// the totals could be neither compared nor made again (another program holding the file): then
// the next call tries again. True at once when no comparison is pending.
bool totalsChecked();

// Stops a comparison that is running, without its answer: before the program ends, or changes the
// file's layout at its opening.
void stopTotalsCheck();

} // namespace core
