#include "Settings.h"

#include <QSettings>

namespace platform
{

namespace
{

QString settingKey(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}

} // namespace

// Organisation and application are both the program's name, so each program keeps one file:
// $XDG_CONFIG_HOME/<app>/<app>.conf.
QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    const QSettings settings(app, app);
    const QString name = settingKey(section, key);
    return settings.contains(name) ? settings.value(name).toString() : defaultValue;
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value)
{
    QSettings settings(app, app);
    settings.setValue(settingKey(section, key), value);
    // Written at once: the program may end without a clean shut-down.
    settings.sync();
}

} // namespace platform
