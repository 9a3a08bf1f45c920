/*
 * Keeps a folder chosen at run time in a static string and gives it back, or the executable's
 * folder when none was chosen, with a separator added at the end.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>

namespace platform
{

namespace
{

QString& chosenFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString withTrailingSeparator(const QString& folder)
{
    // An empty folder comes back empty, and one already ending in "/" or "\" is left as it is:
    // "/a/b" becomes "/a/b/".
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

// An empty folder goes back to the executable's own.
void setProgramFolder(const QString& folder)
{
    chosenFolder() = folder;
}

QString programFolder()
{
    const QString& chosen = chosenFolder();
    return withTrailingSeparator(chosen.isEmpty() ? QCoreApplication::applicationDirPath() : chosen);
}

} // namespace platform
