#pragma once

#include <QString>
#include <QStringView>

struct sqlite3;

namespace platform {

// Registers on a connection what the statements call: format(date, pattern), iif(c, a, b),
// like(pattern, text) with the program's wildcards, and the collation `arabic`.
void registerSqlFunctions(sqlite3* db);

// The program's LIKE: * any run, ? one character, # one digit, [abc] [a-c] one of, [!a] none of.
// Latin letters compare case-blind; an unclosed [ matches nothing. Time grows with text × pattern,
// never exponentially.
bool likeMatch(QStringView pattern, QStringView text);

// Names and classes: alphabetical in Arabic, then by code point so only equal texts compare equal.
int arabicCompare(QStringView a, QStringView b);

} // namespace platform
