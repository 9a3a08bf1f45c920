#pragma once

#include <QString>

namespace platform {

// The per-user settings store, addressed by application, section and key. Files live under the
// user's configuration folder ($XDG_CONFIG_HOME), one per application.
QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);

} // namespace platform
