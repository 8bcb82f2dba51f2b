/*
 * Turns KWin's answer to one screenshot request into the image the caller asked for. grab asks the
 * requester for the area and stops on any error it reports. Otherwise imageFrom builds an RGB32
 * image that owns its bytes from the results map and the pipe's bytes. grab then scales that image
 * to the device size when the sizes differ and sets its device pixel ratio. A failure's reason is
 * kept in m_problem through fail, for takeProblem to hand out, and a successful grab clears it.
 */
#include "platform/wayland/kwinscreenshot.h"

namespace {
// Anything that is not a known format value is rejected as well, such as a negative number or one
// at or past NImageFormats.
bool isPixelFormat(int format)
{
    // Indexed and mono pictures need a colour table that the pipe does not bring.
    return format > QImage::Format_Indexed8 && format < QImage::NImageFormats;
}
} // namespace

KWinScreenShot::Outcome KWinScreenShot::grab(QImage &image, const QRect &area, QSize device, qreal ratio)
{
    KWinAnswer answer = m_requester.requestArea(area);
    if (!answer.error.isEmpty())
        return fail(answer.refused ? Outcome::Refused : Outcome::Failed, answer.error);
    QString problem;
    QImage picture = imageFrom(answer.pixels, answer.results, problem);
    if (picture.isNull())
        return fail(Outcome::Failed, problem);
    // An empty device size keeps the picture as it came. Otherwise, for example, 1920x1080
    // received for a 3840x2160 device is stretched smoothly, and the aspect ratio is not kept.
    if (!device.isEmpty() && picture.size() != device)
        picture = picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Scaling may change the format, so the result is converted to RGB32 again as grab promises.
    image = std::move(picture).convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // Clears a reason left by an earlier failed grab.
    m_problem.clear();
    return Outcome::Done;
}

QImage KWinScreenShot::imageFrom(const QByteArray &pixels, const QVariantMap &results, QString &problem)
{
    const int width = results.value(QStringLiteral("width")).toInt();
    const int height = results.value(QStringLiteral("height")).toInt();
    const int stride = results.value(QStringLiteral("stride")).toInt();
    const int format = results.value(QStringLiteral("format")).toInt();
    if (width <= 0 || height <= 0 || !isPixelFormat(format)) {
        problem = QStringLiteral("KWin described its picture as %1x%2 pixels of format %3")
                      .arg(width).arg(height).arg(format);
        return {};
    }
    const auto pixelFormat = static_cast<QImage::Format>(format);
    // Rounds partial bytes up, and the qint64 keeps large widths from overflowing. For example,
    // width 1920 at 32 bits gives (61440 + 7) / 8 = 7680 bytes.
    const qint64 rowBytes = (qint64(width) * QImage::toPixelFormat(pixelFormat).bitsPerPixel() + 7) / 8;
    // The stride must hold a whole row, and the bytes must hold height full strides. For example,
    // 1080 rows of stride 7680 need 8294400 bytes.
    if (stride < rowBytes || pixels.size() < qint64(stride) * height) {
        problem = QStringLiteral("KWin sent %1 bytes for a picture of %2x%3 pixels, %4 bytes a row")
                      .arg(pixels.size()).arg(width).arg(height).arg(stride);
        return {};
    }
    // A view of the bytes; what is returned owns its own.
    const QImage view(reinterpret_cast<const uchar *>(pixels.constData()), width, height, stride, pixelFormat);
    // Converting to the format the view already has would share the view's borrowed bytes, hence
    // copy() in that case.
    return pixelFormat == QImage::Format_RGB32 ? view.copy() : view.convertToFormat(QImage::Format_RGB32);
}

// Records the reason and passes the outcome back, so a caller can return it in one statement.
KWinScreenShot::Outcome KWinScreenShot::fail(Outcome outcome, const QString &problem)
{
    m_problem = problem;
    return outcome;
}
