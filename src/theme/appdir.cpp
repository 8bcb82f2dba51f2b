/*
 * Builds the program's folder paths, each ending in one separator, and the version text from the
 * three version macros.
 */
#include "theme/appdir.h"

#include <QCoreApplication>
#include <QStandardPaths>

QString appDirWithSeparator(const QString &dir)
{
    // A root such as "/" or "C:\" is returned as it is; an empty text gets "/" appended and so
    // becomes "/".
    if (dir.endsWith(u'/') || dir.endsWith(u'\\'))
        return dir;
    return dir + u'/';
}

QString programDir()
{
    // A variable set to empty text counts as unset, so the executable's folder is used then.
    const QString overridden = qEnvironmentVariable("TRIGOZA_APPDIR");
    return appDirWithSeparator(overridden.isEmpty() ? QCoreApplication::applicationDirPath()
                                                    : overridden);
}

QString playerDataDir()
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Empty comes back only when the system has no data home; otherwise "Trigoza" is added below
    // it.
    return dataHome.isEmpty() ? QString() : appDirWithSeparator(dataHome + QStringLiteral("/Trigoza"));
}

QString programVersion()
{
    return QStringLiteral("%1.%2.%3").arg(TRIGOZA_VERSION_MAJOR).arg(TRIGOZA_VERSION_MINOR).arg(TRIGOZA_VERSION_PATCH);
}
