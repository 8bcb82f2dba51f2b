/*
 * Drives a precise QTimer that ticks every interval while enabled and not held. Without a clock it
 * repeats on its own; with one it is single-shot, and each tick schedules the next from
 * nextDueMs() against the clock. m_restarts lets tick see that onTick restarted the timer.
 */
#include "fight/gametimer.h"

#include <cmath>

GameTimer::GameTimer(bool enabled, int intervalMs, const Clock *schedule, QObject *parent)
    : QObject(parent), m_clock(schedule), m_enabled(enabled), m_interval(intervalMs < 0 ? 0 : intervalMs)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(m_clock != nullptr);
    connect(&m_timer, &QTimer::timeout, this, &GameTimer::tick);
    restart();
}

void GameTimer::setEnabled(bool on)
{
    m_enabled = on;
    restart();
}

void GameTimer::setInterval(int ms)
{
    // Zero or less stops the timer; other intervals are raised to at least m_shortest.
    m_interval = ms <= 0 ? 0 : qMax(ms, m_shortest);
    if (m_enabled && !m_held)
        restart();
}

void GameTimer::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    restart();
}

void GameTimer::tick()
{
    ++m_ticks;
    const quint64 restarts = m_restarts;
    if (onTick)
        onTick();
    // A tick that restarted or stopped its own timer has set it up already.
    if (m_clock && restarts == m_restarts && m_enabled && !m_held && m_interval > 0)
        scheduleNext();
}

void GameTimer::restart()
{
    ++m_restarts;
    m_ticks = 0;
    if (!m_enabled || m_held || m_interval <= 0) {
        m_timer.stop();
        return;
    }
    if (!m_clock) {
        m_timer.start(m_interval);
        return;
    }
    m_startMs = m_clock->nowMs();
    scheduleNext();
}

void GameTimer::scheduleNext()
{
    const double wait = nextDueMs() - m_clock->nowMs();
    // An overdue tick fires at once.
    m_timer.start(wait > 0 ? int(std::lround(wait)) : 0);
}
