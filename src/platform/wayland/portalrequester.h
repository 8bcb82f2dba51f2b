#pragma once

#include "platform/screenshotportal.h"

#include <QDBusConnection>
#include <QObject>

class QEventLoop;

// The screenshot request over D-Bus to org.freedesktop.portal.Desktop. The
// answer comes as the Response signal of a request object whose path follows
// from this connection's name and the request's handle_token: the signal is
// subscribed to before the call, so that no answer is missed. The wait runs a
// local event loop that takes no user input, at most timeoutMs long.
class DBusScreenshotRequester final : public QObject, public ScreenshotRequester
{
    Q_OBJECT
public:
    explicit DBusScreenshotRequester(const QDBusConnection &bus, int timeoutMs = 5000);
    PortalAnswer requestScreenshot() override;
    // Starts the portal service, if it does not run yet, without waiting:
    // its start-up then holds up no fight.
    void wakeUp();

    // The request object's path for this handle token on this connection.
    QString requestPath(const QString &token) const;

private slots:
    void onResponse(uint response, const QVariantMap &results);

private:
    bool subscribe(const QString &path);
    void unsubscribe(const QString &path);
    void finish(const PortalAnswer &answer);

    QDBusConnection m_bus;
    int m_timeoutMs;
    int m_requests = 0;
    QEventLoop *m_loop = nullptr; // set while a request waits
    PortalAnswer m_answer;
};
