/*
 * Keeps the current holds as pairs of a hold and the source that told it. After every real change
 * it tells the fight whether it is held and then calls onChanged. A hold lasts while any source
 * still tells it, and the full-screen hold counts only while its option is on. The constructor
 * ties the fight's callbacks to this state and ties the snooze timer's tick to the end of the
 * player's pause.
 */
#include "fight/timedfighthold.h"

#include "fight/fight.h"

#include <QCoreApplication>
#include <array>

namespace {

// The order in which holds are told when several hold: the first is the one
// the player most likely wonders about.
constexpr std::array ShownOrder{Hold::ScreenLocked, Hold::Asleep, Hold::Away, Hold::Snoozed,
                                Hold::FullScreen, Hold::ScreenShared, Hold::DoNotDisturb};

QString holdText(Hold hold)
{
    switch (hold) {
    case Hold::ScreenLocked:
        return QCoreApplication::translate("TimedFightHold", "held: screen locked");
    case Hold::Asleep:
        return QCoreApplication::translate("TimedFightHold", "held: the computer sleeps");
    case Hold::Away:
        return QCoreApplication::translate("TimedFightHold", "held: you are away");
    case Hold::Snoozed:
        return QCoreApplication::translate("TimedFightHold", "held for an hour");
    case Hold::FullScreen:
        return QCoreApplication::translate("TimedFightHold", "held: a full-screen program");
    case Hold::ScreenShared:
        return QCoreApplication::translate("TimedFightHold", "held: the screen is shared");
    case Hold::DoNotDisturb:
        return QCoreApplication::translate("TimedFightHold", "held: Do Not Disturb");
    }
    return QString();
}

} // namespace

TimedFightHold::TimedFightHold(Fight &fight) : m_fight(fight)
{
    // The pause ends once: the tick disables the timer first, then ends the Snoozed hold that was
    // told with no source.
    m_snooze.onTick = [this] {
        m_snooze.setEnabled(false);
        set(Hold::Snoozed, false);
    };
    // checkNow may call set(), so isHeld() is read only after it has run.
    m_fight.surpriseHeldNow = [this] {
        if (checkNow)
            checkNow();
        return isHeld();
    };
    // A locked screen forbids capture whatever the full-screen option says and whichever hold is
    // shown first.
    m_fight.captureForbidden = [this] { return holds(Hold::ScreenLocked); };
}

void TimedFightHold::set(Hold hold, bool holds, const void *source)
{
    // apply() runs only when the set changes. A second source telling the same hold, or a source
    // ending a hold it never told, changes nothing.
    const bool changed = holds ? m_holds.insert({hold, source}).second : m_holds.erase({hold, source}) > 0;
    if (changed)
        apply();
}

bool TimedFightHold::holds(Hold hold) const
{
    // Entries sort by hold first, so this lands on the first entry of that hold whatever its
    // source.
    const auto found = m_holds.lower_bound({hold, nullptr});
    return found != m_holds.end() && found->first == hold;
}

void TimedFightHold::setFullScreenHolds(bool on)
{
    if (on == m_fullScreenHolds)
        return;
    m_fullScreenHolds = on;
    apply();
}

void TimedFightHold::snooze(int ms)
{
    // Enabling restarts the countdown, so snoozing again while snoozed starts the full ms over.
    // With ms 0 the timer never ticks and the pause does not end by itself.
    m_snooze.setInterval(ms);
    m_snooze.setEnabled(true);
    set(Hold::Snoozed, true);
}

bool TimedFightHold::isHeld() const
{
    return shownHold().has_value();
}

std::optional<Hold> TimedFightHold::shownHold() const
{
    for (const Hold hold : ShownOrder) {
        // With its option off, a full-screen hold is skipped, so it is neither shown nor counted
        // by isHeld().
        if (holds(hold) && (hold != Hold::FullScreen || m_fullScreenHolds))
            return hold;
    }
    return std::nullopt;
}

QString TimedFightHold::statusText() const
{
    // Off wins over any hold.
    if (!m_fight.isTimedFightOn())
        return QCoreApplication::translate("TimedFightHold", "Timed Fight: off");
    if (const std::optional<Hold> hold = shownHold())
        return QCoreApplication::translate("TimedFightHold", "Timed Fight: %1").arg(holdText(*hold));
    return QCoreApplication::translate("TimedFightHold", "Timed Fight: on");
}

void TimedFightHold::apply()
{
    // This runs on every change, even one that leaves isHeld() as it was, such as a second hold
    // being added.
    m_fight.holdTimedFight(isHeld());
    if (onChanged)
        onChanged();
}
