#include "platform/freedesktop/gnomebannerswatch.h"

#include <QTextStream>

// GLib names a member of its structures "signals", Qt's keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace {
constexpr char Schema[] = "org.gnome.desktop.notifications";
constexpr char Key[] = "show-banners";
} // namespace

struct GnomeBannersWatch::Settings
{
    GSettings *settings = nullptr;
    gulong handler = 0;
    ~Settings()
    {
        if (handler != 0)
            g_signal_handler_disconnect(settings, handler);
        if (settings)
            g_object_unref(settings);
    }
};

GnomeBannersWatch::GnomeBannersWatch(QObject *parent) : HoldWatch(parent) {}

GnomeBannersWatch::~GnomeBannersWatch() = default;

void GnomeBannersWatch::start()
{
    if (m_settings)
        return;
    // g_settings_new() aborts the program on a schema that is not installed.
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    GSettingsSchema *schema = source ? g_settings_schema_source_lookup(source, Schema, TRUE) : nullptr;
    if (!schema || !g_settings_schema_has_key(schema, Key)) {
        QTextStream(stderr) << "trigoza: the settings " << Schema << " are not installed: GNOME's Do Not Disturb"
                            << " cannot hold Timed Fight back\n";
        if (schema)
            g_settings_schema_unref(schema);
        return;
    }
    m_settings = std::make_unique<Settings>();
    m_settings->settings = g_settings_new_full(schema, nullptr, nullptr);
    g_settings_schema_unref(schema);
    const auto changed = +[](GSettings *, gchar *, gpointer watch) {
        static_cast<GnomeBannersWatch *>(watch)->bannersChanged();
    };
    m_settings->handler = g_signal_connect(m_settings->settings, "changed::show-banners", G_CALLBACK(changed), this);
    bannersChanged();
}

void GnomeBannersWatch::bannersChanged()
{
    const bool held = !g_settings_get_boolean(m_settings->settings, Key);
    if (held == m_held)
        return;
    m_held = held;
    tell(Hold::DoNotDisturb, held);
}
