#pragma once

#include "platform/holdwatch.h"

#include <memory>
#include <vector>

// The hold watches of a Wayland desktop: the player away, through the
// compositor's idle notifications, where Qt runs as a Wayland client; and on
// sway a full-screen program in front, through sway's IPC socket ($SWAYSOCK,
// which a program under XWayland reaches too). A sway without the socket is
// said once on standard error. GNOME offers no idle protocol: there the
// player away is its idle monitor's, on the session bus.
std::vector<std::unique_ptr<HoldWatch>> createWaylandHoldWatches(DesktopFamily family);
