#pragma once

#include <QImage>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <utility>

// The portal's answer to one screenshot request: its response code (0 done,
// 1 cancelled by the user, 2 refused otherwise) and results, or why no
// answer came at all.
struct PortalAnswer
{
    uint response = 2;
    QVariantMap results;
    QString error; // set when the request failed before any response
};

// The request itself, over the session bus in the game; a fake in tests.
class ScreenshotRequester
{
public:
    virtual ~ScreenshotRequester() = default;
    // Asks for a picture of the whole screen, without questions where the
    // desktop allows it, and waits for the answer.
    virtual PortalAnswer requestScreenshot() = 0;
};

// A capture through the desktop portal's screenshot: the picture comes as a
// file that is read, fitted to the screen and removed.
class ScreenshotPortal
{
public:
    // whyRefused, when given, names what the desktop lacks when it refuses
    // (KDE's portal answers 1, as if the player had cancelled, when it has no
    // folder to save into), or says nothing when it knows no cause.
    explicit ScreenshotPortal(ScreenshotRequester &requester, std::function<QString()> whyRefused = {})
        : m_requester(requester), m_whyRefused(std::move(whyRefused))
    {
    }

    // The screen into image as RGB32, its devicePixelRatio set to ratio;
    // false with a problem to tell otherwise. The portal pictures the whole
    // desktop (desktop, device pixels): the screen is cut from it (screen,
    // device pixels from the desktop's top-left corner). A picture of any
    // other size is taken for the screen and scaled to it.
    bool grab(QImage &image, const QRect &screen, QSize desktop, qreal ratio);
    QString takeProblem() { return std::exchange(m_problem, QString()); }

private:
    bool fail(const QString &problem);
    QString refusal(uint response) const;
    bool readPicture(const QString &path, QImage &image, const QRect &screen, QSize desktop);

    ScreenshotRequester &m_requester;
    std::function<QString()> m_whyRefused;
    QString m_problem;
};
