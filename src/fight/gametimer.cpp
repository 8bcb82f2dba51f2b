#include "fight/gametimer.h"

GameTimer::GameTimer(bool enabled, int intervalMs, QObject *parent)
    : QObject(parent), m_enabled(enabled), m_interval(intervalMs < 0 ? 0 : intervalMs)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (onTick)
            onTick();
    });
    restart();
}

void GameTimer::setEnabled(bool on)
{
    m_enabled = on;
    restart();
}

void GameTimer::setInterval(int ms)
{
    m_interval = ms < 0 ? 0 : ms;
    if (m_enabled)
        restart();
}

void GameTimer::restart()
{
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}
