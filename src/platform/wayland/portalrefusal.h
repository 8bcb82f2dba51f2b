#pragma once

#include "platform/desktop.h"

#include <QString>

// What a desktop's screenshot portal lacks when it refuses, as far as the game
// can tell: KDE's portal saves every screenshot into the player's Pictures
// folder first, and refuses them all, as if the player had cancelled, when
// there is none. The problem as it stands otherwise.
CaptureProblem explainRefusal(const CaptureProblem &problem, DesktopFamily family, const QString &picturesFolder);

// The same on the desktop this program runs on.
CaptureProblem explainRefusal(const CaptureProblem &problem, DesktopFamily family);
