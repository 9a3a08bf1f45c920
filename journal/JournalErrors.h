#pragma once

#include "Errors.h"

#include <QtGlobal>

namespace journal
{

// A procedure that leaves at its first run-time error shows the user nothing, as it always did;
// the cause still goes to the program's error output.
inline void noteLeftEarly(const char* procedure, const platform::RuntimeError& error)
{
    qWarning("%s left early: error %d, %s", procedure, error.number(), qPrintable(error.description()));
}

} // namespace journal
