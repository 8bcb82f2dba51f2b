#include "platform/wayland/portalrequester.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <QTimer>

namespace {
const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
} // namespace

DBusScreenshotRequester::DBusScreenshotRequester(const QDBusConnection &bus, int timeoutMs)
    : m_bus(bus), m_timeoutMs(timeoutMs)
{
}

QString DBusScreenshotRequester::requestPath(const QString &token) const
{
    QString sender = m_bus.baseService();
    sender.remove(0, sender.startsWith(u':') ? 1 : 0).replace(u'.', u'_');
    return PortalPath + QStringLiteral("/request/") + sender + u'/' + token;
}

PortalAnswer DBusScreenshotRequester::requestScreenshot()
{
    if (m_loop)
        return {2, {}, QStringLiteral("another screenshot was still under way")};
    if (!m_bus.isConnected())
        return {2, {}, QStringLiteral("there is no session bus")};

    const QString token = QStringLiteral("trigoza%1_%2").arg(QCoreApplication::applicationPid()).arg(++m_requests);
    const QString expected = requestPath(token);
    if (!subscribe(expected))
        return {2, {}, QStringLiteral("the answer of the desktop portal cannot be received")};

    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath,
                                                       QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                       QStringLiteral("Screenshot"));
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}, {QStringLiteral("interactive"), false}};

    QEventLoop loop;
    m_loop = &loop;
    m_answer = {2, {}, QStringLiteral("the desktop portal did not answer in time")};
    QString actual = expected;
    QDBusPendingCallWatcher watcher(m_bus.asyncCall(call, m_timeoutMs));
    connect(&watcher, &QDBusPendingCallWatcher::finished, this, [&](QDBusPendingCallWatcher *reply) {
        const QDBusPendingReply<QDBusObjectPath> handle = *reply;
        if (handle.isError()) {
            finish({2, {}, QStringLiteral("the desktop portal is not there (%1)").arg(handle.error().message())});
        } else if (handle.value().path() != expected) {
            // An older portal makes its own path up.
            actual = handle.value().path();
            subscribe(actual);
        }
    });
    QTimer::singleShot(m_timeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_loop = nullptr;
    unsubscribe(expected);
    if (actual != expected)
        unsubscribe(actual);
    return m_answer;
}

void DBusScreenshotRequester::wakeUp()
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage get = QDBusMessage::createMethodCall(PortalService, PortalPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.portal.Screenshot") << QStringLiteral("version");
    m_bus.send(get);
}

bool DBusScreenshotRequester::subscribe(const QString &path)
{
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
    finish({response, results, QString()});
}

void DBusScreenshotRequester::finish(const PortalAnswer &answer)
{
    if (!m_loop)
        return;
    m_answer = answer;
    m_loop->quit();
}
