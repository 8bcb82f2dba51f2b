#pragma once

#include <QTimer>
#include <functional>

// Xlib's own names, without its macros.
typedef struct _XDisplay Display;
typedef union _XEvent XEvent;

// Whether the player is away: no input on the X server for a while. The
// MIT-SCREEN-SAVER extension says how long the server has had no input; a
// single-shot timer is due when that would reach the threshold, and is armed
// again if input came meanwhile. While away, XInput2's raw input on the root
// window tells the return, and is no longer asked for after it. Without either
// extension the player is never taken as away.
class X11IdleWatch
{
public:
    X11IdleWatch(Display *display, int awayAfterMs, std::function<void(bool)> onAway);
    X11IdleWatch(const X11IdleWatch &) = delete;
    X11IdleWatch &operator=(const X11IdleWatch &) = delete;

    void start();
    // Whether the event was the raw input this watch asked for.
    bool handle(XEvent &event);

private:
    bool hasExtensions();
    void look();
    long long idleMs() const;
    void selectRawInput(bool on);

    Display *m_display;
    int m_awayAfterMs;
    std::function<void(bool)> m_onAway;
    QTimer m_timer;
    int m_inputOpcode = -1;
    bool m_on = false;
    bool m_away = false;
};
