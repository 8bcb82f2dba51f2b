#pragma once

#include <QString>

// What a desktop's screenshot portal lacks when it refuses a screenshot, as far
// as the game can tell: KDE's portal saves every screenshot into the player's
// Pictures folder and refuses all of them when there is none. currentDesktop
// is XDG_CURRENT_DESKTOP, picturesFolder the player's Pictures folder. Empty
// when no cause is known.
QString portalRefusalCause(const QString &currentDesktop, const QString &picturesFolder);

// The same for the desktop this program runs on.
QString systemPortalRefusalCause();
