#pragma once

#include "platform/screenshotportal.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QSet>

class QEventLoop;

// The screenshot request over D-Bus to org.freedesktop.portal.Desktop. The
// answer comes as the Response signal of a request object whose path follows
// from this connection's name and the request's handle_token: the signal is
// subscribed to before the call, so that no answer is missed. The wait runs a
// local event loop that takes no user input.
//
// A request that gets no answer in time is closed, which also closes any
// dialog of the desktop that waits on the player; an answer that still comes
// has its picture file removed.
class DBusScreenshotRequester final : public QObject, public ScreenshotRequester, protected QDBusContext
{
    Q_OBJECT
public:
    explicit DBusScreenshotRequester(const QDBusConnection &bus);
    PortalAnswer requestScreenshot(int timeoutMs) override;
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
    void abandon(const QString &path);

    QDBusConnection m_bus;
    int m_requests = 0;
    QEventLoop *m_loop = nullptr; // set while a request waits
    QString m_waitingFor; // the path of the request that waits
    QSet<QString> m_abandoned; // requests given up on, still heard
    PortalAnswer m_answer;
};
