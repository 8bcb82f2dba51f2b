#pragma once

#include "platform/clock.h"

#include <QObject>
#include <QTimer>
#include <functional>

// A timer with an enabled flag and an interval in milliseconds:
// - interval 0 never ticks, even when enabled;
// - enabling it, or setting the interval while enabled, restarts the countdown
//   with the current interval; disabling stops it;
// - a held timer never ticks, enabled or not; letting it go restarts the
//   countdown as enabling does.
// Qt's own timers differ (a 0 ms timer fires at once), hence this class.
//
// A timer given a clock keeps to a schedule: tick k is due k intervals after
// the countdown (re)started, however late the earlier ticks ran, so lateness
// does not add up. Without one, each tick is counted from the one before.
class GameTimer : public QObject
{
    Q_OBJECT
public:
    explicit GameTimer(bool enabled = false, int intervalMs = 0, const Clock *schedule = nullptr,
                       QObject *parent = nullptr);

    void setEnabled(bool on);
    void setInterval(int ms);
    // A positive interval below this runs at it; 0 still never ticks.
    void setShortestInterval(int ms) { m_shortest = ms; }
    bool isEnabled() const { return m_enabled; }
    void setHeld(bool held);
    bool isHeld() const { return m_held; }
    int interval() const { return m_interval; }
    // True when the countdown runs, i.e. a tick will come.
    bool isRunning() const { return m_timer.isActive(); }
    // When the next tick is due on the schedule's clock (scheduled timers only).
    double nextDueMs() const { return m_startMs + double(m_ticks + 1) * m_interval; }

    // Runs one tick now, as the countdown's end does, and schedules the next.
    void tick();

    std::function<void()> onTick;

private:
    void restart();
    void scheduleNext();

    QTimer m_timer;
    const Clock *m_clock;
    bool m_enabled;
    bool m_held = false;
    int m_interval;
    int m_shortest = 0;
    double m_startMs = 0;
    qint64 m_ticks = 0;
    quint64 m_restarts = 0;
};
