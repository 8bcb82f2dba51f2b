#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// A timer with an enabled flag and an interval in milliseconds:
// - interval 0 never ticks, even when enabled;
// - enabling it, or setting the interval while enabled, restarts the countdown
//   with the current interval; disabling stops it.
// Qt's own timers differ (a 0 ms timer fires at once), hence this class.
class GameTimer : public QObject
{
    Q_OBJECT
public:
    explicit GameTimer(bool enabled = false, int intervalMs = 0, QObject *parent = nullptr);

    void setEnabled(bool on);
    void setInterval(int ms);
    bool isEnabled() const { return m_enabled; }
    int interval() const { return m_interval; }
    // True when the countdown runs, i.e. a tick will come.
    bool isRunning() const { return m_timer.isActive(); }

    std::function<void()> onTick;

private:
    void restart();

    QTimer m_timer;
    bool m_enabled;
    int m_interval;
};
