#pragma once

#include <QByteArray>
#include <QString>

namespace core
{

// The totals the data file keeps of its movements (DayTotals, NameTotals, ClassTotals) are trusted
// only as far as the file vouches for them: its stamp (TotalsStamp.h) tells whether anything wrote
// them since the program last found them equal to the movements, under the same schema. When it may
// have (another program, a killed run, a changed layout), they are compared with the movements on a
// connection of their own in a thread of their own, from the splash on; the first window waits for
// the answer, and a table that differs is made again from the movements before that window reads it.
// During the run, another connection's commit (PRAGMA data_version) leads to the same.

// Starts looking at the data file's totals, as the splash shows; nothing new when a look at the same
// file is pending (one at another file is stopped first). Nothing is trusted until it answers.
void startTotalsCheck(const QString& file, const QByteArray& key);

// Whether a window may read the totals. At once when nothing but this program has written them since
// they were found right; else waits for the comparison (started now when none is pending) and makes
// again each table that differs, in the progress window, with a line on the error output naming it.
// A comparison that could not run on its own connection runs here on DB, unless another program held
// the file: that wait is not made twice. False, after a message saying why, when the totals could be
// neither compared nor made again: then the next call tries again.
bool totalsChecked();

// Before the program ends: notes in the file that its totals are right, when they were found so and
// no other connection has written since, so that the next start need not compare them.
void leaveTotalsChecked();

// Stops a comparison that is running, without its answer: before the program ends, or changes the
// file's layout at its opening.
void stopTotalsCheck();

} // namespace core
