#pragma once

#include "Errors.h"

#include <QString>

namespace platform
{

// What the shopkeeper reads of a failure: the Arabic cause and what to do about it, from one table
// of engine codes; the number and the engine's own text follow for a technician. Never the key.
QString causeText(const RuntimeError& error);

// A whole message: what could not be done (`what`, which says whether anything was saved), the cause
// and what to do, then the technical line.
QString failureText(const QString& what, const RuntimeError& error);

// "لم يتم حفظ أي شيء" and its full stop, for messages whose first sentence does not say it.
QString nothingSavedText();

// The technician's line: the number and the description as the engine gave them.
QString technicalText(const RuntimeError& error);

} // namespace platform
