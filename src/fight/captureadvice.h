#pragma once

#include "platform/desktop.h"

#include <QString>

// What the player is told after a fight whose desktop could not be pictured:
// what happened, and what to do about it on this desktop.
QString captureProblemText(const CaptureProblem &problem, DesktopFamily family);

// The box that comes before the first capture on a desktop that asks the
// player: why the game needs a picture of the desktop.
QString screenshotPermissionExplanation();

// Offered after a refusal that the desktop keeps: whether to ask again now.
QString askAgainQuestion();
