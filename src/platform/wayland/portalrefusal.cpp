#include "platform/wayland/portalrefusal.h"

#include <QDir>
#include <QStandardPaths>

QString portalRefusalCause(const QString &currentDesktop, const QString &picturesFolder)
{
    const bool kde = currentDesktop.split(u':').contains(QStringLiteral("KDE"), Qt::CaseInsensitive);
    if (!kde || picturesFolder.isEmpty() || QDir(picturesFolder).exists())
        return {};
    return QStringLiteral("the KDE desktop keeps its screenshots in your Pictures folder, and %1 does not exist")
        .arg(QDir::toNativeSeparators(picturesFolder));
}

QString systemPortalRefusalCause()
{
    return portalRefusalCause(qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                              QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}
