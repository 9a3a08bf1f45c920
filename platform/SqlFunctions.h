#pragma once

#include <QString>
#include <QStringView>

struct sqlite3;

namespace platform
{

// Registers on a connection what the statements call: format(date, pattern), iif(c, a, b),
// like(pattern, text) with the program's wildcards, and the collation `arabic`.
void registerSqlFunctions(sqlite3* db);

// The program's LIKE: * any run, ? one character, # one digit, [abc] [a-c] one of, [!a] none of.
// Latin letters compare case-blind; an unclosed [ matches nothing. Time grows with text × pattern,
// never exponentially.
bool likeMatch(QStringView pattern, QStringView text);

// Texts as the engine's built-in collation NOCASE compares them: the Latin letters A-Z blind to case,
// every other character as it is.
int nocaseCompare(QStringView a, QStringView b);

// Names and classes (the collation `arabic`): alphabetical in Arabic, Latin letters blind to case,
// then as nocaseCompare, so that texts compare equal exactly when NOCASE finds them equal and a
// list grouped with NOCASE sorts without ties.
int arabicCompare(QStringView a, QStringView b);

} // namespace platform
