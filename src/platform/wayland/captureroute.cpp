/*
 * Tries KWin's screenshot first while it has not refused, then turns to the portal for the rest of
 * the run once it has; the problem of the last capture is kept for takeProblem().
 */
#include "platform/wayland/captureroute.h"

bool CaptureRoute::grab(QImage &image, const ScreenPlace &screen)
{
    if (m_triesKWin) {
        // KWin takes the logical rectangle, while the portal below takes the device one.
        switch (m_kwin.grab(image, screen.logical, screen.device.size(), screen.ratio)) {
        case KWinScreenShot::Outcome::Done:
            m_problem = {};
            return true;
        case KWinScreenShot::Outcome::Failed:
            // KWin grants the screenshots: the portal would take as long again.
            m_problem = {CaptureProblem::Failed, m_kwin.takeProblem()};
            return false;
        case KWinScreenShot::Outcome::Refused:
            m_kwin.takeProblem();
            m_triesKWin = false;
            break;
        }
    }
    const bool grabbed = m_portal.grab(image, screen.device, screen.desktop, screen.ratio);
    m_problem = m_portal.takeProblem();
    return grabbed;
}
