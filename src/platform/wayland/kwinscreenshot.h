#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QVariantMap>
#include <utility>

// KWin's answer to one screenshot request: the results map (width, height,
// stride, format as a QImage::Format value) and the raw pixels it wrote into
// the pipe; or why there is no picture. refused says that KWin is not there or
// does not let this program take screenshots, which will not change this run.
struct KWinAnswer
{
    QVariantMap results;
    QByteArray pixels;
    QString error;
    bool refused = false;
};

// The request itself, over the session bus in the game; a fake in tests.
class KWinScreenShotRequester
{
public:
    virtual ~KWinScreenShotRequester() = default;
    // Asks for the area (logical pixels of the whole desktop) at its native
    // resolution, without the pointer, and waits for the pixels.
    virtual KWinAnswer requestArea(const QRect &area) = 0;
};

// A capture through KWin's own screenshot interface: the pixels come raw
// through a pipe, no file, and the pointer is left out.
class KWinScreenShot
{
public:
    enum class Outcome { Done, Refused, Failed };

    explicit KWinScreenShot(KWinScreenShotRequester &requester) : m_requester(requester) {}

    // The area (logical pixels) into image as RGB32 at device size (device
    // pixels), its devicePixelRatio set to ratio; a picture of any other size
    // is scaled to it. Otherwise, a problem to tell.
    Outcome grab(QImage &image, const QRect &area, QSize device, qreal ratio);
    QString takeProblem() { return std::exchange(m_problem, QString()); }

    // The pixels, as the results describe them, as an RGB32 image of its
    // own; null when they do not fit, with problem saying why.
    static QImage imageFrom(const QByteArray &pixels, const QVariantMap &results, QString &problem);

private:
    Outcome fail(Outcome outcome, const QString &problem);

    KWinScreenShotRequester &m_requester;
    QString m_problem;
};
