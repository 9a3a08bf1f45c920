#pragma once

#include "Database.h"

#include <QStringList>

namespace testsupport
{

// Where the totals the engine keeps (DayTotals, NameTotals, ClassTotals) differ from Main's rows
// grouped and summed afresh: a group missing or left over, a count of rows or of values that
// differs, or a sum that differs at the cent. Empty when every table agrees with Main.
QStringList totalsMismatches(platform::Database& db);

} // namespace testsupport
