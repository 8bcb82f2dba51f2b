#pragma once

#include <QDateTime>
#include <QElapsedTimer>

// A monotonic clock with sub-millisecond resolution.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual double nowMs() const = 0;
    // The wall clock, for the record of when something happened.
    virtual QDateTime utcNow() const { return QDateTime::currentDateTimeUtc(); }
};

class SteadyClock final : public Clock
{
public:
    SteadyClock() { m_timer.start(); }
    double nowMs() const override { return m_timer.nsecsElapsed() / 1e6; }

private:
    QElapsedTimer m_timer;
};
