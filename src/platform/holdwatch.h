#pragma once

#include "platform/desktop.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Why a Timed Fight must not surprise the player now.
enum class Hold {
    ScreenLocked, // the screen is locked or the screen saver is on
    Asleep, // the computer is going to sleep
    Away, // no input for AwayAfterMs
    FullScreen, // a full-screen program is in front (a video, a presentation)
    DoNotDisturb, // the desktop's Do Not Disturb is on
    ScreenShared, // the screen is shared or recorded
    Snoozed, // the player asked for a pause
};

// No input for this long (milliseconds) counts as away.
constexpr int AwayAfterMs = 60 * 1000;

// AwayAfterMs, or the threshold that the environment variable
// TRIGOZA_AWAY_AFTER_MS sets (milliseconds), for tests that cannot wait a minute.
inline int awayAfterMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("TRIGOZA_AWAY_AFTER_MS", &ok);
    return ok && ms > 0 ? ms : AwayAfterMs;
}

// Watches one source of the desktop's signs that the player is not to be
// surprised now (the session's lock, sleep, idle time, the window in front,
// Do Not Disturb) and tells each change through onHold. A source that is
// missing (no such bus name, no such extension) means no hold: the watch says
// so once on standard error and stays quiet. Watches wait for signals; where a
// source has none they look only while a hold lasts or at checkNow().
class HoldWatch : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Called with a hold and whether it holds now, on each change only.
    std::function<void(Hold, bool)> onHold;

    // Starts watching; the holds that hold already are told at once.
    virtual void start() = 0;
    // Asked right before a Timed Fight would start, for what no signal tells
    // (on X11, a locker that holds the keyboard): the hold found, if any. A
    // hold reported here is also told through onHold, and its end too.
    virtual std::optional<Hold> checkNow() { return std::nullopt; }

protected:
    void tell(Hold hold, bool holds)
    {
        if (onHold)
            onHold(hold, holds);
    }
};

// The watches for the desktop this program runs on.
std::vector<std::unique_ptr<HoldWatch>> createHoldWatches(DesktopFamily family);
