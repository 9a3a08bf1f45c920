#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// The file holds the password hash and the data file's key: its owner alone may read it. It is made
// so (or mended, when an older build left it open to others) before the value is written, as
// QSettings rewrites it through a new file that takes the old one's permissions.
void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value)
{
    QSettings settings(app, app);
    const QString file = settings.fileName();
    constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
    if (QFileInfo::exists(file))
        QFile::setPermissions(file, OwnerOnly);
    else if (QDir().mkpath(QFileInfo(file).path()))
        QFile(file).open(QIODevice::WriteOnly, OwnerOnly);
    settings.setValue(settingKey(section, key), value);
    // Written at once: the program may end without a clean shut-down.
    settings.sync();
    // Once more, should the file not have been there to be made so first.
    QFile::setPermissions(file, OwnerOnly);
}

} // namespace platform
