// The holds an X server shows: a full-screen program in front, a locker that
// holds the keyboard, a player away. Runs on Qt's X11 platform where there is a
// display (./test.sh gives one, with a window manager) and is skipped elsewhere.
#include "platform/x11/x11holdwatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QRasterWindow>
#include <QStandardPaths>
#include <QTest>
#include <memory>

// Xlib's macros clash with Qt's names: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Another program on the same X server: its own connection, its windows.
class OtherProgram
{
public:
    // Opens a second connection to the display named by DISPLAY, so the server sees these windows
    // and grabs as another client's, not as Qt's own connection.
    OtherProgram() : m_display(XOpenDisplay(nullptr)) {}
    ~OtherProgram() { XCloseDisplay(m_display); }
    // Copying is deleted because every copy would close the same connection in its destructor.
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    // A window on screen; with this test's process id when it stands for one
    // of the game's own windows.
    Window showWindow(bool withOurPid)
    {
        // A 300 by 200 window at 100,100 on the root, with border width, border and background
        // pixel all 0; it stays off screen until mapped below.
        const Window window = XCreateSimpleWindow(m_display, root(), 100, 100, 300, 200, 0, 0, 0);
        if (withOurPid) {
            const auto pid = static_cast<unsigned long>(QCoreApplication::applicationPid());
            // One 32-bit CARDINAL item; Xlib takes format-32 data as an array of long, which is
            // why the pid is held in an unsigned long.
            XChangeProperty(m_display, window, atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(&pid), 1);
        }
        XMapWindow(m_display, window);
        // XSync sends the requests and waits until the server has handled them, so the window is
        // mapped before the caller asks the window manager about it.
        XSync(m_display, False);
        return window;
    }

    void close(Window window)
    {
        // Destroying the window takes it off screen, which one data row uses as the end of a
        // full-screen hold.
        XDestroyWindow(m_display, window);
        XSync(m_display, False);
    }

    // Asks the window manager as a pager does, which it honours at once.
    void askWindowManager(Window window, const char *message, long first, long second = 0)
    {
        // Zero-initialised so the fields not set below, such as data.l[4], go out as zero.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = atom(message);
        event.xclient.format = 32;
        event.xclient.data.l[0] = first;
        event.xclient.data.l[1] = second;
        event.xclient.data.l[2] = 0;
        // For _NET_WM_STATE the fourth item is the source indication, 2 for a pager; for
        // _NET_ACTIVE_WINDOW EWMH puts the source in the first item instead, which is why
        // bringToFront passes 2 there.
        event.xclient.data.l[3] = 2;
        // EWMH requests go to the root window with these masks so that the window manager, which
        // redirects substructure on the root, receives them.
        XSendEvent(m_display, root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XSync(m_display, False);
    }

    bool bringToFront(Window window)
    {
        // Re-sends the request at most 30 times, 100 ms apart, about 3 s in all, and stops as soon
        // as the root's _NET_ACTIVE_WINDOW names this window.
        for (int attempt = 0; attempt < 30 && activeWindow() != window; ++attempt) {
            askWindowManager(window, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
            QTest::qWait(100);
        }
        return activeWindow() == window;
    }

    bool setFullScreen(Window window, bool on)
    {
        // Action 1 adds and 0 removes the full-screen state; the state's atom travels as a long in
        // the second item.
        askWindowManager(window, "_NET_WM_STATE", on ? 1 : 0, long(atom("_NET_WM_STATE_FULLSCREEN")));
        // Waits up to 3 s for the window's _NET_WM_STATE, as the window manager rewrites it, to
        // show the requested state.
        return QTest::qWaitFor([&] { return isFullScreen(window) == on; }, 3000);
    }

    int grabKeyboard()
    {
        // Grabs the whole keyboard on the root; the status is GrabSuccess, or AlreadyGrabbed while
        // another client holds it, which the keyboard test checks.
        const int status = XGrabKeyboard(m_display, root(), False, GrabModeAsync, GrabModeAsync, CurrentTime);
        XSync(m_display, False);
        return status;
    }

    void ungrabKeyboard()
    {
        XUngrabKeyboard(m_display, CurrentTime);
        XSync(m_display, False);
    }

private:
    Window root() const { return DefaultRootWindow(m_display); }
    // With False the atom is interned, created if the server has none by that name.
    Atom atom(const char *name) const { return XInternAtom(m_display, name, False); }

    std::vector<unsigned long> property(Window window, const char *name, Atom type) const
    {
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        std::vector<unsigned long> items;
        // Asks for up to 64 items of the given type, the length counted in 32-bit units; a missing
        // property or one of another type yields no items.
        if (XGetWindowProperty(m_display, window, atom(name), 0, 64, False, type, &actualType, &format, &count,
                               &after, &data) == Success
            && data && format == 32) {
            // Format-32 items come as longs, so unsigned long is read even where long is 64 bits.
            const auto *values = reinterpret_cast<const unsigned long *>(data);
            items.assign(values, values + count);
        }
        // Freed on every path where Xlib returned data, including when its format was not 32.
        if (data)
            XFree(data);
        return items;
    }

    Window activeWindow() const
    {
        const std::vector<unsigned long> active = property(root(), "_NET_ACTIVE_WINDOW", XA_WINDOW);
        // None when the window manager has not set the property.
        return active.empty() ? None : Window(active.front());
    }

    bool isFullScreen(Window window) const
    {
        const std::vector<unsigned long> state = property(window, "_NET_WM_STATE", XA_ATOM);
        // A membership test, since _NET_WM_STATE lists all of the window's states at once.
        return std::find(state.cbegin(), state.cend(), atom("_NET_WM_STATE_FULLSCREEN")) != state.cend();
    }

    Display *m_display;
};

// A pointer move through the XTEST extension, as the player's hand would do
// (xdotool's move to a place warps the pointer, which is no input).
bool movePointer()
{
    // Static, so each call flips the sign: +5,+5 then -5,-5, moving the pointer back and forth
    // without drifting to an edge.
    static int step = 5;
    step = -step;
    // Blocks until xdotool exits and succeeds only on exit code 0; the "--" keeps a negative
    // offset from being read as an option.
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove_relative"), QStringLiteral("--"), QString::number(step),
                              QString::number(step)})
           == 0;
}

} // namespace

// Each case starts its watch through startWatch, which records every onHold report in m_told in
// order; toldFor reads that record back per hold.
class TestX11HoldWatch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void fullScreenProgramInFront_data();
    void fullScreenProgramInFront();
    void keyboardHeldByAnother_data();
    void keyboardHeldByAnother();
    void playerAway();
    void inputKeepsPlayerPresent();

private:
    void startWatch();
    QList<bool> toldFor(Hold hold) const;

    std::unique_ptr<HoldWatch> m_watch;
    QList<std::pair<Hold, bool>> m_told;
};

void TestX11HoldWatch::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
}

void TestX11HoldWatch::cleanup()
{
    // Each data row gets a fresh watch, an empty record and no away threshold left over from the
    // case before.
    m_watch.reset();
    m_told.clear();
    qunsetenv("TRIGOZA_AWAY_AFTER_MS");
}

void TestX11HoldWatch::startWatch()
{
    m_watch = createX11HoldWatch();
    QVERIFY(m_watch);
    // The handler is in place before start, so a hold already present when the watch starts is
    // recorded too.
    m_watch->onHold = [this](Hold hold, bool holds) { m_told.append({hold, holds}); };
    m_watch->start();
}

// Keeps one hold's reports in order: a record of FullScreen true, Away true, FullScreen false
// gives true, false for FullScreen.
QList<bool> TestX11HoldWatch::toldFor(Hold hold) const
{
    QList<bool> told;
    for (const auto &[each, holds] : m_told) {
        if (each == hold)
            told.append(holds);
    }
    return told;
}

enum class Ending { LeavesFullScreen, AnotherInFront, Closed };

void TestX11HoldWatch::fullScreenProgramInFront_data()
{
    // watchFirst starts the watch before the window goes full screen, frontFirst brings it to the
    // front before full screen, ownWindow gives it this process's pid.
    QTest::addColumn<bool>("watchFirst");
    QTest::addColumn<bool>("frontFirst");
    QTest::addColumn<bool>("ownWindow");
    QTest::addColumn<Ending>("ending");
    QTest::newRow("goes full screen in front, then leaves it") << true << true << false << Ending::LeavesFullScreen;
    QTest::newRow("comes to the front full screen, then another comes") << true << false << false
                                                                         << Ending::AnotherInFront;
    QTest::newRow("full screen in front already, then closed") << false << true << false << Ending::Closed;
    QTest::newRow("the game's own window full screen in front") << true << true << true << Ending::Closed;
}

void TestX11HoldWatch::fullScreenProgramInFront()
{
    QFETCH(bool, watchFirst);
    QFETCH(bool, frontFirst);
    QFETCH(bool, ownWindow);
    QFETCH(Ending, ending);
    OtherProgram program;
    const Window window = program.showWindow(ownWindow);
    const Window other = program.showWindow(false);
    // The second window goes in front first, so the subject window starts out inactive; it is also
    // the one brought in front for AnotherInFront.
    QVERIFY(program.bringToFront(other));
    if (watchFirst)
        startWatch();
    if (frontFirst) {
        QVERIFY(program.bringToFront(window));
        QVERIFY(program.setFullScreen(window, true));
    } else {
        QVERIFY(program.setFullScreen(window, true));
        QVERIFY(program.bringToFront(window));
    }
    if (!watchFirst)
        startWatch();

    // A window carrying this process's pid must never be reported; 500 ms leaves the watch time to
    // report one if it did.
    if (ownWindow) {
        QTest::qWait(500);
        QVERIFY(toldFor(Hold::FullScreen).isEmpty());
        return;
    }
    // Exactly one true within 1 s, never repeated while the hold lasts.
    QTRY_COMPARE_WITH_TIMEOUT(toldFor(Hold::FullScreen), QList<bool>{true}, 1000);

    switch (ending) {
    case Ending::LeavesFullScreen:
        QVERIFY(program.setFullScreen(window, false));
        break;
    case Ending::AnotherInFront:
        QVERIFY(program.bringToFront(other));
        break;
    case Ending::Closed:
        program.close(window);
        break;
    }
    // Whichever way the hold ends, exactly one false follows the true.
    QTRY_COMPARE_WITH_TIMEOUT(toldFor(Hold::FullScreen), (QList<bool>{true, false}), 1000);
}

enum class Holder { Nobody, AnotherProgram, OwnMenu };

void TestX11HoldWatch::keyboardHeldByAnother_data()
{
    QTest::addColumn<Holder>("holder");
    QTest::newRow("nobody holds the keyboard") << Holder::Nobody;
    QTest::newRow("a locker holds the keyboard") << Holder::AnotherProgram;
    QTest::newRow("the game's own menu holds the keyboard") << Holder::OwnMenu;
}

void TestX11HoldWatch::keyboardHeldByAnother()
{
    QFETCH(Holder, holder);
    OtherProgram locker;
    // Declared outside the branch so the menu stays shown and holding the keyboard until the case
    // ends.
    QRasterWindow menu;
    if (holder == Holder::AnotherProgram) {
        QCOMPARE(locker.grabKeyboard(), GrabSuccess);
    } else if (holder == Holder::OwnMenu) {
        menu.setFlags(Qt::Popup);
        menu.setGeometry(50, 50, 120, 160);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // The grab goes through Qt's connection, so the locker's grab after it must come back
        // AlreadyGrabbed: the server sees the keyboard held, but by this process.
        QVERIFY(menu.setKeyboardGrabEnabled(true));
        QCOMPARE(locker.grabKeyboard(), AlreadyGrabbed);
    }
    startWatch();
    const bool locked = holder == Holder::AnotherProgram;
    const std::optional<Hold> expected = locked ? std::optional(Hold::ScreenLocked) : std::nullopt;
    // Asked twice with the same answer, while the record below holds a single true, so a repeated
    // check does not report the hold again.
    QCOMPARE(m_watch->checkNow(), expected);
    QCOMPARE(m_watch->checkNow(), expected);
    QCOMPARE(toldFor(Hold::ScreenLocked), locked ? QList<bool>{true} : QList<bool>{});
    if (!locked)
        return;

    locker.ungrabKeyboard();
    // After the ungrab the watch must notice by itself within 2.5 s, with no checkNow call.
    QTRY_COMPARE_WITH_TIMEOUT(toldFor(Hold::ScreenLocked), (QList<bool>{true, false}), 2500);
    QCOMPARE(m_watch->checkNow(), std::nullopt);
}

void TestX11HoldWatch::playerAway()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs xdotool");
    // A 1 s away threshold; the move just before start puts the idle time near zero.
    qputenv("TRIGOZA_AWAY_AFTER_MS", "1000");
    QVERIFY(movePointer());
    startWatch();
    QVERIFY(toldFor(Hold::Away).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(toldFor(Hold::Away), QList<bool>{true}, 3000);

    QVERIFY(movePointer());
    // Input ends the away hold within 1 s.
    QTRY_COMPARE_WITH_TIMEOUT(toldFor(Hold::Away), (QList<bool>{true, false}), 1000);
    // Away again after as long without input.
    QTRY_COMPARE_WITH_TIMEOUT(toldFor(Hold::Away), (QList<bool>{true, false, true}), 3000);
}

// Input that keeps coming, each time before the threshold is reached, keeps
// the player present; once it stops, the player is away.
void TestX11HoldWatch::inputKeepsPlayerPresent()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs xdotool");
    // Ten moves 300 ms apart span about 3 s, longer than the 2 s threshold, yet no gap between
    // inputs reaches it.
    qputenv("TRIGOZA_AWAY_AFTER_MS", "2000");
    QVERIFY(movePointer());
    startWatch();
    for (int i = 0; i < 10; ++i) {
        QTest::qWait(300);
        QVERIFY(movePointer());
    }
    QVERIFY(toldFor(Hold::Away).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(toldFor(Hold::Away), QList<bool>{true}, 4000);
}

int main(int argc, char *argv[])
{
    // The watch reads the X server itself: on Qt's X11 platform where there is one.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // QT_QPA_PLATFORM is read when the application is built, so it is set before; without DISPLAY
    // the default platform runs and initTestCase skips every case.
    QGuiApplication app(argc, argv);
    TestX11HoldWatch test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11holdwatch.moc"
