#include "platform/x11/x11idlewatch.h"

#include <QTextStream>
#include <utility>

// Xlib's macros clash with Qt's names: it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/scrnsaver.h>

X11IdleWatch::X11IdleWatch(Display *display, int awayAfterMs, std::function<void(bool)> onAway)
    : m_display(display), m_awayAfterMs(awayAfterMs), m_onAway(std::move(onAway))
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { look(); });
}

void X11IdleWatch::start()
{
    m_on = hasExtensions();
    if (m_on)
        look();
}

bool X11IdleWatch::hasExtensions()
{
    int eventBase = 0, errorBase = 0;
    if (!XScreenSaverQueryExtension(m_display, &eventBase, &errorBase)) {
        QTextStream(stderr) << "trigoza: the X server has no MIT-SCREEN-SAVER extension: "
                               "a player away from the computer is not noticed\n";
        return false;
    }
    // Raw input reaches the root window even while another program grabs
    // the keyboard or the pointer from XInput 2.1 on.
    int major = 2, minor = 2;
    if (!XQueryExtension(m_display, "XInputExtension", &m_inputOpcode, &eventBase, &errorBase)
        || XIQueryVersion(m_display, &major, &minor) != Success || (major == 2 && minor < 1)) {
        QTextStream(stderr) << "trigoza: the X server has no XInput 2.1 extension: "
                               "a player away from the computer is not noticed\n";
        return false;
    }
    return true;
}

// The server's idle time against the threshold: away, or the timer armed for
// the moment it would be reached. The raw input is asked for before the
// second look, so that input between the two is not missed.
void X11IdleWatch::look()
{
    const long long idle = idleMs();
    if (idle < m_awayAfterMs) {
        m_timer.start(int(m_awayAfterMs - idle));
        return;
    }
    selectRawInput(true);
    const long long idleAfterSelect = idleMs();
    if (idleAfterSelect >= m_awayAfterMs) {
        m_away = true;
        m_onAway(true);
    } else {
        selectRawInput(false);
        m_timer.start(int(m_awayAfterMs - idleAfterSelect));
    }
}

long long X11IdleWatch::idleMs() const
{
    XScreenSaverInfo info{};
    if (!XScreenSaverQueryInfo(m_display, DefaultRootWindow(m_display), &info))
        return 0;
    return static_cast<long long>(info.idle);
}

bool X11IdleWatch::handle(XEvent &event)
{
    if (event.type != GenericEvent || event.xcookie.extension != m_inputOpcode)
        return false;
    // Raw motion comes in floods: those already sent after the first are left.
    if (m_away) {
        m_away = false;
        selectRawInput(false);
        m_onAway(false);
        m_timer.start(m_awayAfterMs);
    }
    return true;
}

void X11IdleWatch::selectRawInput(bool on)
{
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (on) {
        XISetMask(bits, XI_RawKeyPress);
        XISetMask(bits, XI_RawButtonPress);
        XISetMask(bits, XI_RawMotion);
    }
    XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
    XISelectEvents(m_display, DefaultRootWindow(m_display), &mask, 1);
    XFlush(m_display);
}
