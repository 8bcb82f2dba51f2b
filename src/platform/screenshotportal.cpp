#include "platform/screenshotportal.h"

#include <QFile>
#include <QUrl>

bool ScreenshotPortal::grab(QImage &image, const QRect &screen, QSize desktop, qreal ratio)
{
    const PortalAnswer answer = m_requester.requestScreenshot();
    if (!answer.error.isEmpty())
        return fail(answer.error);
    if (answer.response != 0)
        return fail(refusal(answer.response));
    const QUrl uri(answer.results.value(QStringLiteral("uri")).toString());
    if (!uri.isLocalFile())
        return fail(QStringLiteral("the desktop gave no picture file"));
    if (!readPicture(uri.toLocalFile(), image, screen, desktop))
        return false;
    image.setDevicePixelRatio(ratio);
    m_problem.clear();
    return true;
}

bool ScreenshotPortal::readPicture(const QString &path, QImage &image, const QRect &screen, QSize desktop)
{
    QImage picture(path);
    // The file is the game's alone: it goes whether it could be read or not.
    QFile::remove(path);
    if (picture.isNull())
        return fail(QStringLiteral("the picture %1 could not be read").arg(path));
    if (picture.size() != screen.size() && picture.size() == desktop && picture.rect().contains(screen))
        picture = picture.copy(screen);
    else if (!screen.isEmpty() && picture.size() != screen.size())
        picture = picture.scaled(screen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = std::move(picture).convertToFormat(QImage::Format_RGB32);
    return true;
}

QString ScreenshotPortal::refusal(uint response) const
{
    const QString cause = m_whyRefused ? m_whyRefused() : QString();
    if (!cause.isEmpty())
        return cause;
    return response == 1 ? QStringLiteral("the screenshot was cancelled or not allowed")
                         : QStringLiteral("the desktop refused the screenshot");
}

bool ScreenshotPortal::fail(const QString &problem)
{
    m_problem = problem;
    return false;
}
