#include "theme/appdir.h"

#include <QCoreApplication>

QString appDirWithSeparator(const QString &dir)
{
    if (dir.endsWith(u'/') || dir.endsWith(u'\\'))
        return dir;
    return dir + u'/';
}

QString programDir()
{
    const QString overridden = qEnvironmentVariable("TRIGOZA_APPDIR");
    return appDirWithSeparator(overridden.isEmpty() ? QCoreApplication::applicationDirPath()
                                                    : overridden);
}
