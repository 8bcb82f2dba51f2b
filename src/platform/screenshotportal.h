#pragma once

#include "platform/desktop.h"

#include <QImage>
#include <QString>
#include <QVariantMap>
#include <utility>

// The portal's answer to one screenshot request: its response code (0 done,
// 1 cancelled by the user, 2 refused otherwise) and results, or why no
// answer came at all.
struct PortalAnswer
{
    enum Failure {
        Answered,
        NoService, // no session bus, or no portal on it
        NoAnswer, // no answer within the time allowed; the request was closed
        Error, // the request could not be made
    };
    uint response = 2;
    QVariantMap results;
    Failure failure = Answered;
    QString error; // what went wrong, when it failed
};

// The request itself, over the session bus in the game; a fake in tests.
class ScreenshotRequester
{
public:
    virtual ~ScreenshotRequester() = default;
    // Asks for a picture of the whole screen, without questions where the
    // desktop allows it, and waits for the answer at most timeoutMs.
    virtual PortalAnswer requestScreenshot(int timeoutMs) = 0;
};

// A capture through the desktop portal's screenshot: the picture comes as a
// file that is read, fitted to the screen and removed.
class ScreenshotPortal
{
public:
    // How long a fight waits for its picture, in milliseconds.
    static constexpr int CaptureTimeoutMs = 5000;
    // How long the player has to answer the desktop's question, in milliseconds.
    static constexpr int QuestionTimeoutMs = 120000;

    explicit ScreenshotPortal(ScreenshotRequester &requester) : m_requester(requester) {}

    // The screen into image as RGB32, its devicePixelRatio set to ratio;
    // false with a problem to tell otherwise. The portal pictures the whole
    // desktop (desktop, device pixels): the screen is cut from it (screen,
    // device pixels from the desktop's top-left corner). A compositor with a
    // fractional scale pictures the desktop in its own pixels, fewer than
    // ratio (the whole scale Qt gives the screen) makes: that picture keeps
    // its pixels and its own ratio. A picture of any other size is taken for
    // the screen and scaled to it.
    bool grab(QImage &image, QRect screen, QSize desktop, qreal ratio);
    // A request whose picture is thrown away, made so that the desktop asks
    // the player now; the player has QuestionTimeoutMs to answer.
    CaptureProblem ask();
    CaptureProblem takeProblem() { return std::exchange(m_problem, CaptureProblem()); }

private:
    // The picture file of a done request, or the problem.
    QString pictureFile(const PortalAnswer &answer);
    bool fail(CaptureProblem::Kind kind, const QString &detail = {});
    bool readPicture(const QString &path, QImage &image, QRect &screen, QSize desktop, qreal &ratio);

    ScreenshotRequester &m_requester;
    CaptureProblem m_problem;
};
