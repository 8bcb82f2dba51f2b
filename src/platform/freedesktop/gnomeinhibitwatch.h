#pragma once

#include "platform/freedesktop/busholdwatch.h"

// GNOME's session manager: a program keeping the session from going idle, as
// a video player or a presentation does while it plays, is Hold::FullScreen.
class GnomeInhibitWatch : public BusHoldWatch
{
    Q_OBJECT
public:
    explicit GnomeInhibitWatch(const QDBusConnection &sessionBus, QObject *parent = nullptr);

protected:
    void listen() override;
    void readState() override;

private slots:
    void inhibitorsChanged();
    void propertiesChanged(const QDBusMessage &message);

private:
    void setInhibited(uint actions);
};
