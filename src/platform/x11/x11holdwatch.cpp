// The X server's holds on a connection of the watch's own, whose events are
// read as they come: the full-screen program in front and the locker that holds
// the keyboard here, the player's absence in X11IdleWatch.
#include "platform/x11/x11holdwatch.h"

#include "platform/x11/x11idlewatch.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <vector>

// Xlib's macros clash with Qt's names: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

// Another program's window may be gone by the time a request about it
// arrives: the errors of the requests made in this object's life are dropped,
// where Xlib's own handler would end the program.
class IgnoredXErrors
{
public:
    explicit IgnoredXErrors(Display *display) : m_display(display), m_previous(XSetErrorHandler(ignoreXError)) {}
    ~IgnoredXErrors()
    {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    IgnoredXErrors(const IgnoredXErrors &) = delete;
    IgnoredXErrors &operator=(const IgnoredXErrors &) = delete;

private:
    Display *m_display;
    XErrorHandler m_previous;
};

// Qt grabs the keyboard for this program's own popups (a menu, a list that
// drops down), which a grab from here cannot tell from a screen locker's. Such
// a popup means the player is here: while one is shown, a grab is taken as
// this program's own. Another program's grab for a moment (its menu, the
// window manager's while it switches windows) holds until the look a second
// later.
bool ownPopupShown()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [](const QWindow *window) { return window->isVisible() && window->type() == Qt::Popup; });
}

class X11HoldWatch final : public HoldWatch
{
public:
    explicit X11HoldWatch(Display *display)
        : m_display(display, XCloseDisplay), m_root(DefaultRootWindow(display)),
          m_activeAtom(XInternAtom(display, "_NET_ACTIVE_WINDOW", False)),
          m_stateAtom(XInternAtom(display, "_NET_WM_STATE", False)),
          m_fullScreenAtom(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False)),
          m_pidAtom(XInternAtom(display, "_NET_WM_PID", False)),
          m_notifier(ConnectionNumber(display), QSocketNotifier::Read),
          m_idle(display, awayAfterMs(), [this](bool away) { set(Hold::Away, m_away, away); })
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] { readEvents(QueuedAfterFlush); });
        // Replies read for a request can bring events along, which then wait
        // in Xlib's queue where the socket no longer shows them.
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread()))
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
                readEvents(QueuedAlready);
                XFlush(m_display.get());
            });
        m_lockTimer.setInterval(1000);
        connect(&m_lockTimer, &QTimer::timeout, this, [this] { setLocked(keyboardHeldElsewhere()); });
    }

    void start() override
    {
        XSelectInput(m_display.get(), m_root, PropertyChangeMask);
        followActiveWindow();
        m_idle.start();
        XFlush(m_display.get());
    }

    // A grab for an instant: a key pressed just then would be lost to the
    // player's program, which is why it is done only here and while a locker
    // holds, never on a timer of its own.
    std::optional<Hold> checkNow() override
    {
        setLocked(keyboardHeldElsewhere());
        return m_locked ? std::optional(Hold::ScreenLocked) : std::nullopt;
    }

private:
    void readEvents(int mode)
    {
        Display *display = m_display.get();
        while (XEventsQueued(display, mode) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (!m_idle.handle(event) && event.type == PropertyNotify)
                propertyChanged(event.xproperty);
        }
    }

    void propertyChanged(const XPropertyEvent &event)
    {
        if (event.window == m_root && event.atom == m_activeAtom)
            followActiveWindow();
        else if (event.window == m_active && event.atom == m_stateAtom)
            set(Hold::FullScreen, m_fullScreen, activeIsFullScreen());
    }

    // The active window's state is watched from before it is read, so that a
    // change in between is not missed.
    void followActiveWindow()
    {
        IgnoredXErrors ignored(m_display.get());
        const std::vector<unsigned long> active = property(m_root, m_activeAtom, XA_WINDOW);
        const Window window = active.empty() ? None : Window(active.front());
        if (window != m_active) {
            if (m_active != None)
                XSelectInput(m_display.get(), m_active, NoEventMask);
            m_active = window;
            if (m_active != None)
                XSelectInput(m_display.get(), m_active, PropertyChangeMask);
        }
        set(Hold::FullScreen, m_fullScreen, activeIsFullScreen());
    }

    bool activeIsFullScreen() const
    {
        if (m_active == None)
            return false;
        IgnoredXErrors ignored(m_display.get());
        const std::vector<unsigned long> state = property(m_active, m_stateAtom, XA_ATOM);
        if (std::find(state.cbegin(), state.cend(), m_fullScreenAtom) == state.cend())
            return false;
        const std::vector<unsigned long> pid = property(m_active, m_pidAtom, XA_CARDINAL);
        return pid.empty() || qint64(pid.front()) != QCoreApplication::applicationPid();
    }

    // A property of 32-bit items (windows, atoms, numbers); empty when there is none.
    std::vector<unsigned long> property(Window window, Atom name, Atom type) const
    {
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        std::vector<unsigned long> items;
        if (XGetWindowProperty(m_display.get(), window, name, 0, 1024, False, type, &actualType, &format, &count,
                               &after, &data) == Success
            && data && format == 32) {
            const auto *values = reinterpret_cast<const unsigned long *>(data);
            items.assign(values, values + count);
        }
        if (data)
            XFree(data);
        return items;
    }

    bool keyboardHeldElsewhere()
    {
        Display *display = m_display.get();
        const int status = XGrabKeyboard(display, m_root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
        if (status == GrabSuccess) {
            XUngrabKeyboard(display, CurrentTime);
            XFlush(display);
            return false;
        }
        return (status == AlreadyGrabbed || status == GrabFrozen) && !ownPopupShown();
    }

    void setLocked(bool locked)
    {
        if (locked)
            m_lockTimer.start();
        else
            m_lockTimer.stop();
        set(Hold::ScreenLocked, m_locked, locked);
    }

    void set(Hold hold, bool &state, bool holds)
    {
        if (state == holds)
            return;
        state = holds;
        tell(hold, holds);
    }

    std::unique_ptr<Display, int (*)(Display *)> m_display;
    Window m_root;
    Atom m_activeAtom;
    Atom m_stateAtom;
    Atom m_fullScreenAtom;
    Atom m_pidAtom;
    QSocketNotifier m_notifier;
    X11IdleWatch m_idle;
    QTimer m_lockTimer;
    Window m_active = None;
    bool m_fullScreen = false;
    bool m_away = false;
    bool m_locked = false;
};

} // namespace

std::unique_ptr<HoldWatch> createX11HoldWatch()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    return std::make_unique<X11HoldWatch>(display);
}
