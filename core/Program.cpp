/*
 * Reads the data file's key from the program settings, defaulting to the initial file's key.
 */
#include "Program.h"

#include "DataFile.h"
#include "Settings.h"

namespace core
{

QByteArray dataFileKey()
{
    return platform::GetSetting(SettingsApp, QStringLiteral("Data"), QStringLiteral("Key"),
                                QString::fromLatin1(data::defaultKey()))
        .toUtf8();
}

} // namespace core
