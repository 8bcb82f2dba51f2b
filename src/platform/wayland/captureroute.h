#pragma once

#include "platform/screenshotportal.h"
#include "platform/wayland/kwinscreenshot.h"

// Where the primary screen lies: its logical rectangle on the whole desktop,
// its device rectangle from the desktop's top-left corner, the desktop's
// device size and the device pixels per logical pixel.
struct ScreenPlace
{
    QRect logical;
    QRect device;
    QSize desktop;
    qreal ratio = 1.0;
};

// The way a capture goes on Wayland: through KWin's own screenshot interface,
// without the pointer and without a file, as long as KWin grants it; through
// the desktop portal once KWin is not there or refuses this program, for the
// rest of the run.
class CaptureRoute
{
public:
    // triesKWin: whether KWin may be there at all (a KDE desktop).
    CaptureRoute(KWinScreenShot &kwin, ScreenshotPortal &portal, bool triesKWin = true)
        : m_kwin(kwin), m_portal(portal), m_triesKWin(triesKWin)
    {
    }

    bool grab(QImage &image, const ScreenPlace &screen);
    // Whether captures still try KWin first.
    bool triesKWin() const { return m_triesKWin; }
    CaptureProblem takeProblem() { return std::exchange(m_problem, CaptureProblem()); }

private:
    KWinScreenShot &m_kwin;
    ScreenshotPortal &m_portal;
    bool m_triesKWin;
    CaptureProblem m_problem;
};
