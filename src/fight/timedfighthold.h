#pragma once

#include "fight/gametimer.h"
#include "platform/holdwatch.h"

#include <QString>
#include <functional>
#include <optional>
#include <set>
#include <utility>

class Fight;

// Holds back Timed Fight's surprise while the player must not be surprised:
// the screen locked, the computer asleep, the player away, a full-screen
// program in front, Do Not Disturb, the screen shared, or a pause the player
// asked for. While any holds, the countdown stands still; once none does, a
// fresh countdown starts, as when Timed Fight is switched on. Nothing held,
// the countdown is Timed Fight's own.
class TimedFightHold
{
public:
    explicit TimedFightHold(Fight &fight);

    // source: who tells it (a watch); a hold told by several sources lasts
    // until the last of them says it ended.
    void set(Hold hold, bool holds, const void *source = nullptr);
    bool holds(Hold hold) const;
    // The option "Not during full-screen programs": off, a full-screen program holds nothing.
    void setFullScreenHolds(bool on);
    // The player's pause: Timed Fight waits for ms (milliseconds), then goes on.
    void snooze(int ms);
    GameTimer &snoozeTimer() { return m_snooze; }

    // Whether anything holds Timed Fight back now.
    bool isHeld() const;
    // The hold that the player is told of when several hold.
    std::optional<Hold> shownHold() const;
    // "Timed Fight: on", "Timed Fight: held: screen locked", ... for the
    // menu's status tip and the tray's tooltip.
    QString statusText() const;

    // Called right before a timed fight starts, to look for holds that no
    // signal tells; what it finds it tells through set().
    std::function<void()> checkNow;
    // Called after each change of what holds.
    std::function<void()> onChanged;

private:
    void apply();

    Fight &m_fight;
    std::set<std::pair<Hold, const void *>> m_holds;
    bool m_fullScreenHolds = true;
    GameTimer m_snooze;
};
