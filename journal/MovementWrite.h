#pragma once

#include "Database.h"

#include <QString>
#include <cstdint>
#include <optional>

class QLineEdit;

namespace journal
{

// Runs one write of the journal's windows on Main through DB. A write the engine refuses shows a
// critical message, failedText over the engine's description, and gives nothing, so the caller keeps
// every field as typed. Otherwise the number of rows changed.
std::optional<int> WriteToMain(const QString& failedText, const QString& sql, const platform::Params& values);

// The count typed in the box (negated for a sale) as the 16-bit whole number the stock keeps. A count
// outside that range is refused before anything is asked or written: a message names the limits and
// the box takes the focus.
bool TypedCount(QLineEdit* box, bool negative, int16_t* count);

// A correction writes only the row its fields were loaded from. When another listed row is current,
// this says so and asks for the row to be selected again; the caller writes nothing and keeps the
// fields as they are.
void SelectTheRowAgain();

} // namespace journal
