#pragma once

#include "platform/holdwatch.h"

#include <memory>
#include <vector>

// The hold watches over D-Bus and the desktop's settings that apply to this
// desktop: the session's lock and sleep and the screen savers on every
// desktop; GNOME's, KDE Plasma's and XFCE's own on theirs.
std::vector<std::unique_ptr<HoldWatch>> createFreedesktopHoldWatches(DesktopFamily family);
