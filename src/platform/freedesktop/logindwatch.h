#pragma once

#include "platform/freedesktop/busholdwatch.h"

// The login manager on the system bus: its session locked (Hold::ScreenLocked)
// and the computer going to sleep (Hold::Asleep, until it wakes). The session
// is the program's own or, for a program started outside any session, the
// user's graphical one.
class LogindWatch : public BusHoldWatch
{
    Q_OBJECT
public:
    explicit LogindWatch(const QDBusConnection &systemBus, QObject *parent = nullptr);

protected:
    void listen() override;
    void readState() override;

private slots:
    void sleepChanged(const QDBusMessage &message);
    void sessionLocked();
    void sessionUnlocked();
    void sessionChanged(const QDBusMessage &message);

private:
    void followSession(const QString &path);
    void listenToSession(bool on);

    QString m_sessionPath;
};
