#include "platform/screenshotportal.h"

#include <QFile>
#include <QUrl>

namespace {

// The ratio of a picture of the whole desktop in the compositor's own pixels
// when its scale is fractional, for which Qt gives the screen the whole scale
// above it (ratio): the desktop's logical size times a smaller ratio; 0 for
// any other picture.
qreal fractionalRatio(QSize picture, QSize desktop, qreal ratio)
{
    if (picture == desktop || ratio <= 1.0)
        return 0;
    const QSizeF logical = QSizeF(desktop) / ratio;
    const qreal own = picture.width() / logical.width();
    const bool sameShape = qAbs(picture.height() - logical.height() * own) < 1.0;
    return own > 1.0 && own < ratio && sameShape ? own : 0;
}

QRect scaled(const QRect &r, qreal factor)
{
    return QRect(qRound(r.x() * factor), qRound(r.y() * factor), qRound(r.width() * factor),
                 qRound(r.height() * factor));
}

} // namespace

bool ScreenshotPortal::grab(QImage &image, QRect screen, QSize desktop, qreal ratio)
{
    const QString path = pictureFile(m_requester.requestScreenshot(CaptureTimeoutMs));
    if (path.isEmpty() || !readPicture(path, image, screen, desktop, ratio))
        return false;
    image.setDevicePixelRatio(ratio);
    m_problem = {};
    return true;
}

CaptureProblem ScreenshotPortal::ask()
{
    m_problem = {};
    const QString path = pictureFile(m_requester.requestScreenshot(QuestionTimeoutMs));
    if (!path.isEmpty())
        QFile::remove(path);
    return takeProblem();
}

QString ScreenshotPortal::pictureFile(const PortalAnswer &answer)
{
    switch (answer.failure) {
    case PortalAnswer::Answered:
        break;
    case PortalAnswer::NoService:
        fail(CaptureProblem::NoService, answer.error);
        return {};
    case PortalAnswer::NoAnswer:
        fail(CaptureProblem::NoAnswer, answer.error);
        return {};
    case PortalAnswer::Error:
        fail(CaptureProblem::Failed, answer.error);
        return {};
    }
    if (answer.response == 1) {
        fail(CaptureProblem::Cancelled);
        return {};
    }
    if (answer.response != 0) {
        fail(CaptureProblem::NotAllowed);
        return {};
    }
    const QUrl uri(answer.results.value(QStringLiteral("uri")).toString());
    if (!uri.isLocalFile()) {
        fail(CaptureProblem::Failed, QStringLiteral("the desktop gave no picture file"));
        return {};
    }
    return uri.toLocalFile();
}

bool ScreenshotPortal::readPicture(const QString &path, QImage &image, QRect &screen, QSize desktop, qreal &ratio)
{
    QImage picture(path);
    // The file is the game's alone: it goes whether it could be read or not.
    QFile::remove(path);
    if (picture.isNull())
        return fail(CaptureProblem::Failed, QStringLiteral("the picture %1 could not be read").arg(path));
    // Kept in its own pixels: scaled to Qt's whole scale, it would be scaled
    // back by the battlefield and blurred twice.
    if (const qreal own = fractionalRatio(picture.size(), desktop, ratio)) {
        screen = scaled(screen, own / ratio);
        desktop = picture.size();
        ratio = own;
    }
    if (picture.size() != screen.size() && picture.size() == desktop && picture.rect().contains(screen))
        picture = picture.copy(screen);
    else if (!screen.isEmpty() && picture.size() != screen.size())
        picture = picture.scaled(screen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = std::move(picture).convertToFormat(QImage::Format_RGB32);
    return true;
}

bool ScreenshotPortal::fail(CaptureProblem::Kind kind, const QString &detail)
{
    m_problem = {kind, detail};
    return false;
}
