// The foreground window on X11, through the window manager's protocol:
// _NET_ACTIVE_WINDOW names it, WM_CLASS and _NET_WM_NAME describe it, and a
// _NET_ACTIVE_WINDOW client message brings a window back to the front.
#include "platform/qtdesktop.h"

#include <QGuiApplication>
#include <vector>

// Xlib's macros clash with Qt's names: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

class X11Desktop final : public QtDesktop
{
public:
    X11Desktop()
    {
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            m_display = XOpenDisplay(nullptr);
    }
    ~X11Desktop() override
    {
        if (m_display)
            XCloseDisplay(m_display);
    }

    WindowRef foregroundWindow() const override
    {
        if (!m_display)
            return {};
        const auto active = windowProperty(rootWindow(), "_NET_ACTIVE_WINDOW");
        return active.empty() || !active.front() ? WindowRef{} : describe(active.front());
    }

    bool activateWindow(const WindowRef &window) override
    {
        if (!m_display)
            return false;
        for (Window w : windowProperty(rootWindow(), "_NET_CLIENT_LIST")) {
            const WindowRef ref = describe(w);
            if (ref.windowClass == window.windowClass && ref.title == window.title) {
                sendActivate(w);
                return true;
            }
        }
        return false;
    }

private:
    Window rootWindow() const { return DefaultRootWindow(m_display); }

    std::vector<Window> windowProperty(Window w, const char *name) const
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        const Atom atom = XInternAtom(m_display, name, False);
        std::vector<Window> result;
        if (XGetWindowProperty(m_display, w, atom, 0, 4096, False, XA_WINDOW, &type, &format, &count, &after,
                               &data) == Success && data && format == 32) {
            const auto *ids = reinterpret_cast<const unsigned long *>(data);
            result.assign(ids, ids + count);
        }
        if (data)
            XFree(data);
        return result;
    }

    QString title(Window w) const
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        const Atom name = XInternAtom(m_display, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        QString text;
        if (XGetWindowProperty(m_display, w, name, 0, 65536, False, utf8, &type, &format, &count, &after, &data)
                == Success && data && format == 8) {
            text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
        } else {
            char *legacy = nullptr;
            if (XFetchName(m_display, w, &legacy) && legacy) {
                text = QString::fromLocal8Bit(legacy);
                XFree(legacy);
            }
        }
        if (data)
            XFree(data);
        return text;
    }

    WindowRef describe(Window w) const
    {
        WindowRef ref;
        XClassHint hint{nullptr, nullptr};
        if (XGetClassHint(m_display, w, &hint)) {
            ref.windowClass = QString::fromLocal8Bit(hint.res_class ? hint.res_class : "");
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        ref.title = title(w);
        return ref;
    }

    void sendActivate(Window w)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = w;
        event.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // a pager's request: honoured at once
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, rootWindow(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(m_display);
    }

    Display *m_display = nullptr;
};

} // namespace

Desktop *createSystemDesktop()
{
    return new X11Desktop;
}
