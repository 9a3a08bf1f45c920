#pragma once

#include "Database.h"
#include "Recordset.h"

#include <QString>
#include <memory>

// The program-wide state every window shares.
namespace core
{

// The one connection to the data file, opened at start and kept for the whole run.
inline std::unique_ptr<platform::Database> DB;
// Scratch result: a procedure opens it right before reading it; nothing relies on it in between.
inline platform::Recordset RS;
// The program folder, always ending in "/".
inline QString AppPath;
// The stored program password (a salted hash, never the clear text); "" when there is none.
inline QString PassWord;
// The page-header texts in clear.
inline QString HdrRight1;
inline QString HdrLeft1;
inline QString HdrRight2;
inline QString HdrLeft2;

// The settings application of the program, fixed whatever the executable is called.
inline const QString SettingsApp = QStringLiteral("Surbelan6");

// The key of the data file: a setting whose default is the key the initial file is made with.
QByteArray dataFileKey();

} // namespace core
