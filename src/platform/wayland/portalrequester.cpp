/*
 * Asks the desktop portal for a screenshot and waits for the Response signal in a nested event
 * loop. requestScreenshot makes a fresh handle token and subscribes to the request path that
 * follows from it. It then sends the call asynchronously and moves to the portal's returned path
 * if that differs. onResponse or an error reply ends the loop through finish, or else the timer
 * does. An unanswered request is closed by abandon and kept in m_abandoned, so a late answer only
 * has its file deleted. While m_loop is set, a second request is refused.
 */
#include "platform/wayland/portalrequester.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QUrl>

namespace {
const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString ImplRequestInterface = QStringLiteral("org.freedesktop.impl.portal.Request");
// The desktops' own portal services. While the portal waits on a dialog of
// one of them (a question about the permission), it has no request of its
// own to close: the dialog is closed where it lives, under the same path.
const char *const BackEnds[] = {"gnome", "kde", "gtk", "wlr", "lxqt"};
} // namespace

DBusScreenshotRequester::DBusScreenshotRequester(const QDBusConnection &bus) : m_bus(bus) {}

QString DBusScreenshotRequester::requestPath(const QString &token) const
{
    QString sender = m_bus.baseService();
    // A unique name such as ":1.42" becomes "1_42": the leading colon is dropped and dots become
    // underscores.
    sender.remove(0, sender.startsWith(u':') ? 1 : 0).replace(u'.', u'_');
    return PortalPath + QStringLiteral("/request/") + sender + u'/' + token;
}

PortalAnswer DBusScreenshotRequester::requestScreenshot(int timeoutMs)
{
    // The nested loop can run code that asks again; only one request may wait at a time.
    if (m_loop)
        return {2, {}, PortalAnswer::Error, QStringLiteral("another screenshot was still under way")};
    if (!m_bus.isConnected())
        return {2, {}, PortalAnswer::NoService, QStringLiteral("there is no session bus")};

    // The pid and the counter make each token distinct within a process and between processes.
    const QString token = QStringLiteral("trigoza%1_%2").arg(QCoreApplication::applicationPid()).arg(++m_requests);
    m_waitingFor = requestPath(token);
    // Subscribed before the call, so a Response that comes before the call's own reply is still
    // heard.
    if (!subscribe(m_waitingFor))
        return {2, {}, PortalAnswer::Error, QStringLiteral("the answer of the desktop portal cannot be received")};

    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath,
                                                       QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                       QStringLiteral("Screenshot"));
    // An empty parent window, and interactive false, so no dialog of choices is asked for.
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}, {QStringLiteral("interactive"), false}};

    QEventLoop loop;
    m_loop = &loop;
    // The answer that stands if the timer ends the loop; finish replaces it.
    m_answer = {2, {}, PortalAnswer::NoAnswer, QStringLiteral("no answer within %1 ms").arg(timeoutMs)};
    // The call gets the same timeout as the wait.
    QDBusPendingCallWatcher watcher(m_bus.asyncCall(call, timeoutMs));
    // The lambda captures by reference. That is sound here because the watcher, and with it the
    // connection, is destroyed before requestScreenshot returns.
    connect(&watcher, &QDBusPendingCallWatcher::finished, this, [&](QDBusPendingCallWatcher *reply) {
        const QDBusPendingReply<QDBusObjectPath> handle = *reply;
        if (handle.isError()) {
            finish({2, {}, PortalAnswer::NoService, handle.error().message()});
        } else if (handle.value().path() != m_waitingFor) {
            // An older portal makes its own path up.
            unsubscribe(m_waitingFor);
            m_waitingFor = handle.value().path();
            subscribe(m_waitingFor);
        }
    });
    // With the loop as context, the single shot is dropped once the loop is gone, so a later
    // request's loop is never quit by it.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Cleared first, so any finish from now on is ignored.
    m_loop = nullptr;
    // Only the timer leaves NoAnswer in place, because every finish replaces it.
    if (m_answer.failure == PortalAnswer::NoAnswer)
        abandon(m_waitingFor);
    else
        unsubscribe(m_waitingFor);
    m_waitingFor.clear();
    return m_answer;
}

void DBusScreenshotRequester::abandon(const QString &path)
{
    QDBusMessage close = QDBusMessage::createMethodCall(PortalService, path, RequestInterface, QStringLiteral("Close"));
    m_bus.send(close);
    // Which back end shows the dialog is not known, so every listed one is told to close.
    for (const char *backEnd : BackEnds) {
        QDBusMessage closeDialog = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.impl.portal.desktop.") + QLatin1String(backEnd), path,
            ImplRequestInterface, QStringLiteral("Close"));
        // A back end that is not running is not started just to be told to close.
        closeDialog.setAutoStartService(false);
        m_bus.send(closeDialog);
    }
    // Still listening: a portal that answers anyway has its picture removed.
    m_abandoned.insert(path);
}

void DBusScreenshotRequester::wakeUp()
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage get = QDBusMessage::createMethodCall(PortalService, PortalPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    // Any call to the service makes the bus start it; the reply is neither awaited nor read.
    get << QStringLiteral("org.freedesktop.portal.Screenshot") << QStringLiteral("version");
    m_bus.send(get);
}

bool DBusScreenshotRequester::subscribe(const QString &path)
{
    // QDBusConnection::connect takes a slot signature. It returns false when the signal match
    // cannot be set up.
    return m_bus.connect(PortalService, path, RequestInterface, QStringLiteral("Response"), this,
                         SLOT(onResponse(uint, QVariantMap)));
}

void DBusScreenshotRequester::unsubscribe(const QString &path)
{
    m_bus.disconnect(PortalService, path, RequestInterface, QStringLiteral("Response"), this,
                     SLOT(onResponse(uint, QVariantMap)));
}

void DBusScreenshotRequester::onResponse(uint response, const QVariantMap &results)
{
    // message() is valid only during a call delivered by D-Bus. A direct call is taken as an
    // answer to the waiting request.
    const QString path = calledFromDBus() ? message().path() : m_waitingFor;
    // For a request given up on, the subscription ends here. A successful answer (response 0) with
    // a local file has that file removed.
    if (m_abandoned.remove(path)) {
        unsubscribe(path);
        const QUrl uri(results.value(QStringLiteral("uri")).toString());
        if (response == 0 && uri.isLocalFile())
            QFile::remove(uri.toLocalFile());
        return;
    }
    // A Response for any other path is ignored.
    if (path == m_waitingFor)
        finish({response, results, PortalAnswer::Answered, QString()});
}

void DBusScreenshotRequester::finish(const PortalAnswer &answer)
{
    // Once the loop has ended, a late answer changes nothing.
    if (!m_loop)
        return;
    m_answer = answer;
    m_loop->quit();
}
