#pragma once

#include "platform/holdwatch.h"

#include <memory>

// GNOME's Do Not Disturb, which is its notification banners switched off in
// the desktop's settings: Hold::DoNotDisturb. The settings tell their changes
// through GLib's main loop, which is Qt's own on Linux.
class GnomeBannersWatch : public HoldWatch
{
    Q_OBJECT
public:
    explicit GnomeBannersWatch(QObject *parent = nullptr);
    ~GnomeBannersWatch() override;

    void start() override;

private:
    struct Settings;
    void bannersChanged();

    std::unique_ptr<Settings> m_settings;
    bool m_held = false;
};
