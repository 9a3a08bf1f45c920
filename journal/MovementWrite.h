#pragma once

#include "Database.h"

#include <QString>
#include <optional>

namespace journal
{

// Runs one write of the journal's windows on Main through DB. A write the engine refuses shows a
// critical message, failedText over the engine's description, and gives nothing, so the caller keeps
// every field as typed. Otherwise the number of rows changed.
std::optional<int> WriteToMain(const QString& failedText, const QString& sql, const platform::Params& values);

} // namespace journal
