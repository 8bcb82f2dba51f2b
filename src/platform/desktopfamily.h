#pragma once

#include "platform/desktop.h"

#include <QByteArray>

// The family of the desktop named by XDG_CURRENT_DESKTOP (a colon-separated
// list such as "ubuntu:GNOME" or "KDE").
DesktopFamily desktopFamilyFrom(const QByteArray &currentDesktop);
// The family of the desktop this program runs on.
DesktopFamily currentDesktopFamily();
