#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <qwindowdefs.h> // WId

// A top-level window as the window system names it.
struct WindowRef
{
    QString windowClass;
    QString title;
    bool isEmpty() const { return windowClass.isEmpty() && title.isEmpty(); }
};

// Why a capture failed, in the player's terms.
struct CaptureProblem
{
    enum Kind {
        None,
        NotAllowed, // the desktop, or the player in its dialog, said no
        Cancelled, // the player cancelled the picture
        NoAnswer, // the desktop did not answer in time
        NoService, // nothing on the desktop takes pictures for programs
        NoPicturesFolder, // the desktop saves the picture there, and it is missing
        Failed, // anything else
    };
    Kind kind = None;
    QString detail; // Failed: what went wrong; NoPicturesFolder: the folder
    bool isNone() const { return kind == None; }
};

// The desktops whose ways the game knows and names to the player.
enum class DesktopFamily { Other, Gnome, Kde };

// Whether the desktop lets the game take its pictures, where it keeps a
// permission for that.
enum class ScreenshotPermission {
    NotNeeded, // no permission is kept: every capture is simply made
    Granted,
    Denied,
    Unasked, // the desktop will ask the player at the next capture
};

// The desktop the game plays on: screen capture, the system cursor and the
// foreground window. One implementation per window system; tests use a fake.
class Desktop
{
public:
    virtual ~Desktop() = default;
    // The primary screen's place on the whole desktop, in logical pixels. With
    // a second screen left of or above it, its top-left corner is not 0,0.
    virtual QRect screenGeometry() const = 0;
    // The whole primary screen as it is now, at its device pixels (its
    // devicePixelRatio says how many per logical pixel), into image, whose
    // memory is reused when it has the size already. False when capture is
    // impossible.
    virtual bool grabScreen(QImage &image) = 0;
    // Makes ready ahead of time what a capture needs (picture: the image the
    // captures will fill), so that the first one is as quick as the rest.
    virtual void prepareCapture(QImage &picture) { Q_UNUSED(picture); }
    // The system cursor, in logical pixels of the whole desktop.
    virtual QPoint cursorPos() const = 0;
    virtual void setCursorPos(QPoint pos) = 0;
    // What the window system lets a program do. Where the pointer is, before
    // any input reaches the program; moving the pointer; placing its own
    // windows anywhere, over the panels too (else a window that covers the
    // screen must ask for the full-screen state).
    virtual bool knowsPointer() const { return true; }
    virtual bool canMovePointer() const { return true; }
    virtual bool canPlaceWindows() const { return true; }
    // Whether the window system puts a program's dialog over its full-screen
    // window, centred on it and with the keyboard; else the game shows its
    // boxes inside the full-screen window.
    virtual bool placesDialogsOverFullScreen() const { return true; }
    // Why the last capture failed; none when it did not. Reading it clears it.
    virtual CaptureProblem takeCaptureProblem() { return {}; }
    virtual DesktopFamily family() const { return DesktopFamily::Other; }
    // The stored permission for screenshots, where the desktop keeps one.
    virtual ScreenshotPermission screenshotPermission() { return ScreenshotPermission::NotNeeded; }
    // Asks for a picture now, so that the desktop asks the player in its own
    // dialog while nothing else waits; the picture is thrown away. Returns
    // the permission as it stands afterwards.
    virtual ScreenshotPermission askScreenshotPermission() { return screenshotPermission(); }
    // Forgets a stored refusal, so that the desktop asks the player again.
    virtual bool forgetScreenshotRefusal() { return false; }
    // The window that has the input focus now; empty when there is none.
    virtual WindowRef foregroundWindow() const = 0;
    // Brings the top-level window with this class and title to the front;
    // false when none exists.
    virtual bool activateWindow(const WindowRef &window) = 0;
    // Brings one of this program's windows, just shown, to the front with the
    // keyboard, also while the player works in another program, where the
    // window system lets a program do so.
    virtual void bringToFront(WId window) { Q_UNUSED(window); }
};

// The real desktop of this system (X11, Wayland or Win32).
Desktop *createSystemDesktop();
