#pragma once

#include <QString>

namespace platform {

// The folder of the running program, with exactly one trailing "/". Tests set their own.
QString programFolder();
void setProgramFolder(const QString& folder);
QString withTrailingSeparator(const QString& folder);

} // namespace platform
