/*
 * Maps the colon-separated XDG_CURRENT_DESKTOP list to a family, taking the first entry that names
 * GNOME or KDE.
 */
#include "platform/desktopfamily.h"

#include <QList>

DesktopFamily desktopFamilyFrom(const QByteArray &currentDesktop)
{
    // Entries are trimmed and upper-cased, so "ubuntu:GNOME" gives Gnome at its second entry;
    // "XFCE" or an empty value gives Other.
    for (const QByteArray &name : currentDesktop.split(':')) {
        const QByteArray upper = name.trimmed().toUpper();
        if (upper == "GNOME" || upper == "GNOME-CLASSIC")
            return DesktopFamily::Gnome;
        if (upper == "KDE")
            return DesktopFamily::Kde;
    }
    return DesktopFamily::Other;
}

DesktopFamily currentDesktopFamily()
{
    return desktopFamilyFrom(qgetenv("XDG_CURRENT_DESKTOP"));
}
