/*
 * Drives and watches the X server for latency measurements. It injects keys, pointer motion and
 * clicks through XTEST, captures screen pixels, records damaged rectangles from DAMAGE and raw
 * input from XInput 2, and finds and activates a process's window. Events are read only in pump(),
 * which queues damage with the local time it was read and raw input with its server time; the
 * drain and wait methods build on those queues. Callers clear stale events with drainDamage or
 * forgetInput before acting, then wait with a steady-clock deadline in milliseconds.
 */
#include "latency/xdisplay.h"

#include <chrono>
#include <deque>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <sys/ipc.h>
#include <sys/select.h>
#include <sys/shm.h>

// Xlib's macros clash with Qt's names: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void sleepMs(double ms)
{
    // A zero or negative wait, such as a deadline already passed in sleepUntil, returns at once.
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

void sleepUntil(double atMs)
{
    sleepMs(atMs - nowMs());
}

// Bounding box of the pixels that differ between two captures, skipping those inside ignore; b is
// read with a's width and height, so both must cover the same size. Rows that match as a whole are
// passed over with one memcmp.
QRect difference(const Pixels &a, const Pixels &b, const QRect &ignore)
{
    QRect box;
    const int w = a.rect.width();
    for (int y = 0; y < a.rect.height(); ++y) {
        const uint32_t *ra = a.data.data() + size_t(y) * w;
        const uint32_t *rb = b.data.data() + size_t(y) * w;
        if (std::memcmp(ra, rb, size_t(w) * 4) == 0)
            continue;
        for (int x = 0; x < w; ++x) {
            const QPoint p(a.rect.x() + x, a.rect.y() + y);
            if (ra[x] != rb[x] && !ignore.contains(p))
                box |= QRect(p, QSize(1, 1));
        }
    }
    return box;
}

struct XDisplay::Impl
{
    Display *display = nullptr;
    Window root = 0;
    int damageEvent = 0;
    ::Damage damage = 0;
    XShmSegmentInfo shm{};
    XImage *screenImage = nullptr;
    int inputOpcode = 0;
    // Damage not yet handed out by pendingDamage, oldest first.
    std::deque<Drawing> drawings;
    std::deque<std::pair<int, unsigned long>> inputs; // XI raw event type, server time
};

namespace {
// Windows come and go while they are looked at: a request on a window that
// has just gone is no reason to stop.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}
} // namespace

XDisplay::XDisplay() : m(new Impl)
{
    // Installed before the first request, so errors about vanished windows do not end the process.
    XSetErrorHandler(ignoreErrors);
    m->display = XOpenDisplay(nullptr);
    if (!m->display)
        throw std::runtime_error("cannot open the X display (is DISPLAY set?)");
    Display *d = m->display;
    m->root = DefaultRootWindow(d);
    m_width = DisplayWidth(d, DefaultScreen(d));
    m_height = DisplayHeight(d, DefaultScreen(d));
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor))
        throw std::runtime_error("the X server has no XTEST extension");
    if (!XDamageQueryExtension(d, &m->damageEvent, &error))
        throw std::runtime_error("the X server has no DAMAGE extension");
    if (!XShmQueryExtension(d))
        throw std::runtime_error("the X server has no MIT-SHM extension");
    // Raw rectangles: one event per damaged area on the root window, which waitDamage hands out as
    // drawings.
    m->damage = XDamageCreate(d, m->root, XDamageReportRawRectangles);
    int xiMajor = 2, xiMinor = 2;
    if (!XQueryExtension(d, "XInputExtension", &m->inputOpcode, &event, &error)
        || XIQueryVersion(d, &xiMajor, &xiMinor) != Success)
        throw std::runtime_error("the X server has no XInput 2 extension");
    // Raw motion and button releases on all master devices give the server time at which injected
    // input arrived.
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawMotion);
    XISetMask(bits, XI_RawButtonRelease);
    XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
    XISelectEvents(d, m->root, &mask, 1);

    // The full-screen image shares memory with the server, so whole-screen grabs are not copied
    // through the socket.
    m->screenImage = XShmCreateImage(d, DefaultVisual(d, DefaultScreen(d)), DefaultDepth(d, DefaultScreen(d)),
                                     ZPixmap, nullptr, &m->shm, m_width, m_height);
    // grab reads each row as uint32_t values, which needs 32-bit pixels.
    if (!m->screenImage || m->screenImage->bits_per_pixel != 32)
        throw std::runtime_error("the screen is not 24-bit colour in 32-bit pixels");
    m->shm.shmid = shmget(IPC_PRIVATE, size_t(m->screenImage->bytes_per_line) * m_height, IPC_CREAT | 0600);
    m->shm.shmaddr = m->screenImage->data = static_cast<char *>(shmat(m->shm.shmid, nullptr, 0));
    m->shm.readOnly = False;
    XShmAttach(d, &m->shm);
    // XSync makes the server attach the segment before it is marked for removal.
    XSync(d, False);
    shmctl(m->shm.shmid, IPC_RMID, nullptr); // freed once both sides detach
}

XDisplay::~XDisplay()
{
    // The server detaches while the segment is still mapped here.
    XShmDetach(m->display, &m->shm);
    XDestroyImage(m->screenImage);
    shmdt(m->shm.shmaddr);
    XDamageDestroy(m->display, m->damage);
    XCloseDisplay(m->display);
    delete m;
}

void XDisplay::key(unsigned long keysym)
{
    const KeyCode code = XKeysymToKeycode(m->display, keysym);
    // Press and release are sent back to back; CurrentTime lets the server stamp them.
    XTestFakeKeyEvent(m->display, code, True, CurrentTime);
    XTestFakeKeyEvent(m->display, code, False, CurrentTime);
    XFlush(m->display);
}

void XDisplay::move(QPoint to)
{
    // Screen -1 means the screen the pointer is on.
    XTestFakeMotionEvent(m->display, -1, to.x(), to.y(), CurrentTime);
    XFlush(m->display);
}

void XDisplay::button(int number, bool press)
{
    XTestFakeButtonEvent(m->display, unsigned(number), press ? True : False, CurrentTime);
    XFlush(m->display);
}

void XDisplay::click(int number)
{
    button(number, true);
    button(number, false);
}

Pixels XDisplay::grab(const QRect &wanted)
{
    // Clipped to the screen; a rectangle wholly off the screen gives empty Pixels.
    const QRect rect = wanted.intersected(screenRect());
    Pixels pixels{rect, std::vector<uint32_t>(size_t(rect.width()) * rect.height())};
    if (rect.isEmpty())
        return pixels;
    XImage *image = nullptr;
    // Only a whole-screen grab uses the shared image; smaller ones go through XGetImage and are
    // freed after the copy.
    const bool whole = rect == screenRect();
    if (whole) {
        XShmGetImage(m->display, m->root, m->screenImage, 0, 0, AllPlanes);
        image = m->screenImage;
    } else {
        image = XGetImage(m->display, m->root, rect.x(), rect.y(), unsigned(rect.width()), unsigned(rect.height()),
                          AllPlanes, ZPixmap);
        if (!image)
            throw std::runtime_error("GetImage failed");
    }
    for (int y = 0; y < rect.height(); ++y) {
        const auto *row = reinterpret_cast<const uint32_t *>(image->data + size_t(y) * image->bytes_per_line);
        uint32_t *out = pixels.data.data() + size_t(y) * rect.width();
        for (int x = 0; x < rect.width(); ++x)
            out[x] = row[x] & 0xffffffu;
    }
    if (!whole)
        XDestroyImage(image);
    return pixels;
}

void XDisplay::setBackground(uint32_t rgb)
{
    XSetWindowBackground(m->display, m->root, rgb);
    // XClearWindow repaints the root in the new background, and XSync waits until the server has
    // processed it.
    XClearWindow(m->display, m->root);
    XSync(m->display, False);
}

// Reads every event that has arrived; drawings are stamped with the time they
// were read.
void XDisplay::pump()
{
    Display *d = m->display;
    while (XPending(d)) {
        XEvent event;
        XNextEvent(d, &event);
        // DAMAGE event codes are offsets from the base the server reported in the constructor.
        if (event.type == m->damageEvent + XDamageNotify) {
            const auto &e = reinterpret_cast<const XDamageNotifyEvent &>(event);
            m->drawings.push_back({nowMs(), QRect(e.area.x, e.area.y, e.area.width, e.area.height)});
        } else if (event.type == GenericEvent && event.xcookie.extension == m->inputOpcode
                   && XGetEventData(d, &event.xcookie)) {
            const auto *raw = static_cast<const XIRawEvent *>(event.xcookie.data);
            m->inputs.emplace_back(event.xcookie.evtype, raw->time);
            XFreeEventData(d, &event.xcookie);
        }
    }
}

void XDisplay::waitForEvents(double deadlineMs)
{
    const double left = deadlineMs - nowMs();
    if (left <= 0)
        return;
    const int fd = ConnectionNumber(m->display);
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(fd, &fds);
    // Splits the remaining time into seconds and microseconds: 1250.5 ms gives 1 s and 250500 us.
    timeval tv{long(left / 1000), long(std::fmod(left, 1000.0) * 1000)};
    // Returns when the connection is readable or the time is up; the caller's loop then pumps
    // again.
    select(fd + 1, &fds, nullptr, nullptr, &tv);
}

void XDisplay::drainDamage()
{
    // XSync first, so damage from requests already sent arrives and is discarded with the rest.
    XSync(m->display, False);
    pump();
    m->drawings.clear();
}

std::vector<Drawing> XDisplay::pendingDamage()
{
    pump();
    std::vector<Drawing> drawn(m->drawings.begin(), m->drawings.end());
    m->drawings.clear();
    return drawn;
}

std::vector<Drawing> XDisplay::waitDamage(double deadlineMs)
{
    for (;;) {
        std::vector<Drawing> drawn = pendingDamage();
        // Returns as soon as anything is drawn, possibly several rectangles at once; it is empty
        // only when the deadline has passed.
        if (!drawn.empty() || nowMs() >= deadlineMs)
            return drawn;
        waitForEvents(deadlineMs);
    }
}

void XDisplay::forgetInput()
{
    XSync(m->display, False);
    pump();
    m->inputs.clear();
}

unsigned long XDisplay::waitInput(Input kind, double deadlineMs)
{
    // Motion and button release are the two kinds selected in the constructor.
    const int type = kind == Input::Motion ? XI_RawMotion : XI_RawButtonRelease;
    for (;;) {
        pump();
        while (!m->inputs.empty()) {
            const auto [eventType, time] = m->inputs.front();
            m->inputs.pop_front();
            // Queued events of the other kind are discarded during the search.
            if (eventType == type)
                return time;
        }
        // 0 means no matching input arrived before the deadline.
        if (nowMs() >= deadlineMs)
            return 0;
        waitForEvents(deadlineMs);
    }
}

namespace {

long cardinalProperty(Display *d, Window w, const char *name, Atom kind = XA_CARDINAL)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    long value = -1;
    // Reads one 32-bit item; -1 when the property is missing or has another type, format or count.
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1, False, kind, &type, &format, &count,
                           &after, &data) == Success && data && count == 1 && format == 32)
        value = long(*reinterpret_cast<const unsigned long *>(data));
    if (data)
        XFree(data);
    return value;
}

QRect viewableRect(Display *d, Window root, Window w)
{
    XWindowAttributes a;
    // A window that is not viewable gives an empty rectangle.
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable)
        return {};
    int x = 0, y = 0;
    Window child = 0;
    // The window's origin in root coordinates.
    XTranslateCoordinates(d, w, root, 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

XDisplay::TopLevel findWindow(Display *d, Window root, Window w, pid_t pid, QSize screen, int depth)
{
    if (cardinalProperty(d, w, "_NET_WM_PID") == pid) {
        const QRect r = viewableRect(d, root, w);
        // A match that is empty or has the full screen size is passed over, and the search goes on
        // into its children.
        if (!r.isEmpty() && r.size() != screen)
            return {w, r};
    }
    // depth limits the descent: the root plus three levels of children when called from
    // mainWindowOf.
    if (depth == 0)
        return {};
    Window rootReturn = 0, parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    XDisplay::TopLevel found;
    if (XQueryTree(d, w, &rootReturn, &parent, &children, &count)) {
        // Stops at the first match, trying children in the order XQueryTree returns them,
        // bottom-most first.
        for (unsigned int i = 0; i < count && found.id == 0; ++i)
            found = findWindow(d, root, children[i], pid, screen, depth - 1);
        if (children)
            XFree(children);
    }
    return found;
}

} // namespace

XDisplay::TopLevel XDisplay::mainWindowOf(pid_t pid)
{
    return findWindow(m->display, m->root, m->root, pid, size(), 3);
}

bool XDisplay::activate(unsigned long id)
{
    Display *d = m->display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // a pager's request: honoured at once
    event.xclient.data.l[1] = CurrentTime;
    // Sent to the root with the substructure masks, so the window manager receives the request.
    XSendEvent(d, m->root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(d);
    const double deadline = nowMs() + 2000;
    while (nowMs() < deadline) {
        // Polls every 2 ms for up to 2 s until the root's active-window property names this
        // window.
        if (cardinalProperty(d, m->root, "_NET_ACTIVE_WINDOW", XA_WINDOW) == long(id))
            return true;
        sleepMs(2);
    }
    return false;
}
