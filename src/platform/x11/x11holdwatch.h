#pragma once

#include "platform/holdwatch.h"

#include <memory>

// The holds that an X server shows, on a connection of their own:
// - FullScreen: the active window (_NET_ACTIVE_WINDOW) is in the full-screen
//   state, unless it is one of this program's own (its _NET_WM_PID is ours:
//   the battlefield itself is full screen);
// - Away: no input for AwayAfterMs; the environment variable
//   TRIGOZA_AWAY_AFTER_MS (milliseconds) sets another threshold, for the tests
//   that cannot wait a minute;
// - ScreenLocked, at checkNow(): another program holds the keyboard, as a
//   screen locker that tells no bus does; looked at again each second until it
//   lets go.
// Null when Qt does not run on an X server or the server cannot be reached.
std::unique_ptr<HoldWatch> createX11HoldWatch();
