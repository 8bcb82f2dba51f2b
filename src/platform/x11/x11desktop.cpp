// The desktop on X11. The foreground window through the window manager's
// protocol: _NET_ACTIVE_WINDOW names it, WM_CLASS and _NET_WM_NAME describe it,
// and a _NET_ACTIVE_WINDOW client message brings a window back to the front.
// The screen capture through MIT-SHM when the server offers it.
#include "platform/qtdesktop.h"
#include "platform/wayland/waylanddesktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <memory>
#include <vector>

#include <sys/ipc.h>
#include <sys/shm.h>

// Xlib's macros clash with Qt's names: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace {

bool g_xError = false;
int noteXError(Display *, XErrorEvent *)
{
    g_xError = true;
    return 0;
}

// A shared-memory segment mapped into this process; unmapped when the last
// picture that shows it lets go of it.
struct MappedSegment
{
    explicit MappedSegment(char *address) : address(address) {}
    ~MappedSegment() { shmdt(address); }
    MappedSegment(const MappedSegment &) = delete;
    MappedSegment &operator=(const MappedSegment &) = delete;
    char *address;
};

void releaseSegment(void *segment)
{
    delete static_cast<std::shared_ptr<MappedSegment> *>(segment);
}

// The screen through shared memory: the X server copies the pixels straight
// into a segment that this process reads, where a plain capture would send the
// whole screen through the socket (8 MB at 1920x1080, tens of milliseconds).
// The segment is made once and kept from one fight to the next, and the
// picture it is captured for is the segment itself: no copy, no second 8 MB.
class SharedScreenImage
{
public:
    explicit SharedScreenImage(Display *display) : m_display(display) {}
    ~SharedScreenImage() { release(); }

    // The rectangle (device pixels) of the root window into shot; false when
    // the server cannot do it. shot becomes a picture over the segment.
    bool grab(const QRect &rect, QImage &shot)
    {
        if (rect.isEmpty() || ((rect.size() != m_size || heldElsewhere(shot)) && !allocate(rect.size())))
            return false;
        if (!XShmGetImage(m_display, DefaultRootWindow(m_display), m_image, rect.x(), rect.y(), AllPlanes))
            return false;
        if (!shows(shot))
            shot = QImage(reinterpret_cast<uchar *>(m_image->data), rect.width(), rect.height(),
                          m_image->bytes_per_line, QImage::Format_RGB32, releaseSegment,
                          new std::shared_ptr<MappedSegment>(m_segment));
        // The server leaves the unused top byte as it likes; Qt's RGB32 wants it full.
        for (int y = 0; y < rect.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(m_image->data + qsizetype(y) * m_image->bytes_per_line);
            for (int x = 0; x < rect.width(); ++x)
                line[x] |= 0xff000000u;
        }
        return true;
    }

private:
    bool shows(const QImage &shot) const
    {
        return m_segment && shot.constBits() == reinterpret_cast<const uchar *>(m_segment->address)
               && shot.size() == m_size && shot.format() == QImage::Format_RGB32;
    }

    // Whether a picture other than shot shows the segment: a new capture must
    // not change it, so it goes into a new segment. Each picture made over the
    // segment holds one share of it, and its copies share that picture's data.
    bool heldElsewhere(const QImage &shot) const
    {
        if (!m_segment)
            return false;
        const long others = m_segment.use_count() - 1 - (shows(shot) ? 1 : 0);
        return others > 0 || (shows(shot) && !shot.isDetached());
    }

    // Only the usual true-colour screen: 0x00RRGGBB in 32 bits, in this
    // machine's byte order.
    bool plainTrueColour() const
    {
        const int screen = DefaultScreen(m_display);
        const Visual *visual = DefaultVisual(m_display, screen);
        const int hostOrder = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? LSBFirst : MSBFirst;
        return DefaultDepth(m_display, screen) == 24 && visual->red_mask == 0xff0000 && visual->green_mask == 0xff00
               && visual->blue_mask == 0xff && ImageByteOrder(m_display) == hostOrder;
    }

    bool allocate(QSize size)
    {
        release();
        if (!XShmQueryExtension(m_display) || !plainTrueColour())
            return false;
        const int screen = DefaultScreen(m_display);
        m_image = XShmCreateImage(m_display, DefaultVisual(m_display, screen), DefaultDepth(m_display, screen),
                                  ZPixmap, nullptr, &m_info, unsigned(size.width()), unsigned(size.height()));
        if (!m_image || m_image->bits_per_pixel != 32) {
            release();
            return false;
        }
        m_info.shmid = shmget(IPC_PRIVATE, size_t(m_image->bytes_per_line) * size.height(), IPC_CREAT | 0600);
        if (m_info.shmid < 0) {
            release();
            return false;
        }
        m_info.shmaddr = m_image->data = static_cast<char *>(shmat(m_info.shmid, nullptr, 0));
        if (m_info.shmaddr == reinterpret_cast<char *>(-1)) {
            shmctl(m_info.shmid, IPC_RMID, nullptr);
            release();
            return false;
        }
        m_segment = std::make_shared<MappedSegment>(m_info.shmaddr);
        m_info.readOnly = False;
        // A server on another machine refuses the segment: that is only known
        // from the error, which must not end the program.
        g_xError = false;
        XErrorHandler previous = XSetErrorHandler(noteXError);
        const bool attached = XShmAttach(m_display, &m_info);
        XSync(m_display, False);
        XSetErrorHandler(previous);
        shmctl(m_info.shmid, IPC_RMID, nullptr); // freed once both sides let go
        m_attached = attached && !g_xError;
        if (!m_attached) {
            release();
            return false;
        }
        m_size = size;
        return true;
    }

    // The server lets go now; this process once no picture shows the segment.
    void release()
    {
        if (m_attached)
            XShmDetach(m_display, &m_info);
        m_segment.reset();
        if (m_image) {
            m_image->data = nullptr;
            XDestroyImage(m_image);
        }
        m_image = nullptr;
        m_info = XShmSegmentInfo{};
        m_attached = false;
        m_size = QSize();
    }

    Display *m_display;
    XShmSegmentInfo m_info{};
    XImage *m_image = nullptr;
    std::shared_ptr<MappedSegment> m_segment;
    bool m_attached = false;
    QSize m_size;
};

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
        m_shared.reset();
        if (m_display)
            XCloseDisplay(m_display);
    }

    // The recoil of every shot: Qt's own move asks the server twice where the
    // cursor is before it moves it, two round trips on the shot's path.
    void setCursorPos(QPoint pos) override
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (!m_display || !screen) {
            QtDesktop::setCursorPos(pos);
            return;
        }
        const qreal ratio = screen->devicePixelRatio();
        XWarpPointer(m_display, None, DefaultRootWindow(m_display), 0, 0, 0, 0, qRound(pos.x() * ratio),
                     qRound(pos.y() * ratio));
        XFlush(m_display);
    }

    bool grabScreen(QImage &image) override
    {
        QScreen *screen = QGuiApplication::primaryScreen();
        if (!m_display || !screen)
            return QtDesktop::grabScreen(image);
        if (!m_shared)
            m_shared = std::make_unique<SharedScreenImage>(m_display);
        const qreal ratio = screen->devicePixelRatio();
        const QRect logical = screen->geometry();
        const QRect device = toDevice(logical, ratio);
        if (!m_shared->grab(device, image))
            return QtDesktop::grabScreen(image);
        image.setDevicePixelRatio(ratio);
        return true;
    }

    // Window managers with panels (mutter, KWin) fit a window of the screen's
    // size into the area that the panels leave free, and keep the panels live
    // over the rest: only the full-screen state covers them.
    bool canPlaceWindows() const override { return false; }

    // The shared segment and its first filling (fresh pages on both sides)
    // cost tens of milliseconds: not on the first fight's path.
    void prepareCapture(QImage &picture) override { grabScreen(picture); }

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

    // Qt asks for the focus as the program itself, with the time of the last
    // event it saw: a window manager that prevents focus stealing may refuse
    // that while the player types in another program. A pager's request is
    // honoured at once.
    void bringToFront(WId window) override
    {
        if (m_display)
            sendActivate(Window(window));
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
    std::unique_ptr<SharedScreenImage> m_shared;
};

} // namespace

// Qt on a Wayland compositor is a Wayland client, even where an X server
// runs beside it for older programs.
Desktop *createSystemDesktop()
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return createWaylandDesktop();
    return new X11Desktop;
}
