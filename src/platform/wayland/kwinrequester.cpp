/*
 * Asks KWin over D-Bus to capture one area of the desktop into a pipe, then waits in a local event
 * loop until both the call's reply and the end of the picture's bytes have come, or until the
 * timeout. The call asks for native resolution without the cursor. Errors meaning KWin is absent,
 * lacks the interface, or does not allow this program are marked as refusals in the answer; any
 * other failure is a plain error.
 */
#include "platform/wayland/kwinrequester.h"

#include "platform/wayland/pipereader.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QEventLoop>
#include <QTimer>

#include <memory>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
const QString KWinService = QStringLiteral("org.kde.KWin");
const QString ScreenShotPath = QStringLiteral("/org/kde/KWin/ScreenShot2");
const QString ScreenShotInterface = QStringLiteral("org.kde.KWin.ScreenShot2");

QDBusMessage captureAreaCall(const QRect &area, int writeEnd)
{
    // The width and height go as unsigned integers, as the method takes them.
    QDBusMessage call =
        QDBusMessage::createMethodCall(KWinService, ScreenShotPath, ScreenShotInterface, QStringLiteral("CaptureArea"));
    // KWin is no service that the bus starts on demand.
    call.setAutoStartService(false);
    const QVariantMap options{{QStringLiteral("include-cursor"), false},
                              {QStringLiteral("native-resolution"), true}};
    call << area.x() << area.y() << uint(area.width()) << uint(area.height()) << options
         << QVariant::fromValue(QDBusUnixFileDescriptor(writeEnd));
    return call;
}
} // namespace

DBusKWinRequester::DBusKWinRequester(const QDBusConnection &bus, int timeoutMs) : m_bus(bus), m_timeoutMs(timeoutMs)
{
}

bool DBusKWinRequester::isRefusal(const QString &errorName)
{
    return errorName == QStringLiteral("org.kde.KWin.ScreenShot2.Error.NoAuthorized")
        || errorName == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown")
        || errorName == QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner")
        || errorName == QStringLiteral("org.freedesktop.DBus.Error.UnknownObject")
        || errorName == QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface")
        || errorName == QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
}

KWinAnswer DBusKWinRequester::requestArea(const QRect &area)
{
    // The last field set to true marks this a refusal, the same as KWin missing from the bus.
    if (!m_bus.isConnected())
        return {{}, {}, QStringLiteral("there is no session bus"), true};
    int ends[2];
    // Close-on-exec keeps both ends from leaking into child processes.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return {{}, {}, QStringLiteral("no pipe for the picture (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)))};
    PipeReader reader(ends[0]);
    // The call carries a copy of the write end, and so does the pending call
    // until it goes: the pipe ends only once every copy but KWin's is closed.
    auto watcher = std::make_unique<QDBusPendingCallWatcher>(
        m_bus.asyncCall(captureAreaCall(area, ends[1]), m_timeoutMs));
    ::close(ends[1]);

    QEventLoop loop;
    bool replied = false;
    QVariantMap results;
    QString callError;
    bool refused = false;
    // The loop quits once both the reply and the pipe's end have come, whichever comes last, or at
    // once on a call error.
    QObject::connect(watcher.get(), &QDBusPendingCallWatcher::finished, &loop, [&] {
        replied = true;
        {
            const QDBusPendingReply<QVariantMap> reply = *watcher;
            if (reply.isError()) {
                callError = QStringLiteral("KWin did not take the screenshot (%1)").arg(reply.error().message());
                refused = isRefusal(reply.error().name());
            } else {
                results = reply.value();
            }
        }
        // The watcher is still emitting finished here, so Qt deletes it later; the unique_ptr
        // stops owning it.
        watcher.release()->deleteLater();
        if (!callError.isEmpty() || reader.isFinished())
            loop.quit();
    });
    QObject::connect(&reader, &PipeReader::finished, &loop, [&] {
        if (replied)
            loop.quit();
    });
    // One timer bounds the whole wait, reply and picture together, by the same timeout the D-Bus
    // call has.
    QTimer::singleShot(m_timeoutMs, &loop, &QEventLoop::quit);
    // User input events wait until the loop ends, so no click is handled in the middle of a
    // capture.
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!callError.isEmpty())
        return {{}, {}, callError, refused};
    // The timer ended the loop first: no reply came, or the pipe had not yet ended.
    if (!replied || !reader.isFinished())
        return {{}, {}, QStringLiteral("KWin did not send the picture in time")};
    if (!reader.error().isEmpty())
        return {{}, {}, QStringLiteral("the picture could not be read from KWin (%1)").arg(reader.error())};
    // The results and the raw bytes go back together; the empty error marks success.
    return {results, reader.takeData(), {}};
}
