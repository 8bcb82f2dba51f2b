/*
 * Follows GNOME's show-banners setting through GSettings, with GIO and GObject loaded at run time,
 * and reports its opposite as Hold::DoNotDisturb. start resolves the functions, checks that the
 * schema and key exist, creates the settings object and connects a handler for the key's change
 * signal, then reads the value once. bannersChanged keeps the last state in m_held and tells only
 * changes. Settings owns the library handles, the resolved functions and the GSettings object with
 * its handler, and releases the latter two when destroyed.
 */
#include "platform/freedesktop/gnomebannerswatch.h"

#include <QLibrary>
#include <QTextStream>

// GLib names a member of its structures "signals", Qt's keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace {

constexpr char Schema[] = "org.gnome.desktop.notifications";
constexpr char Key[] = "show-banners";

// Only writes the notice; each caller then returns, leaving the watch without any hold.
void warn(const QString &why)
{
    QTextStream(stderr) << "trigoza: " << why << ": GNOME's Do Not Disturb cannot hold Timed Fight back\n";
}

} // namespace

// GIO is loaded when the watch starts, on GNOME only: linked, it would sit in
// the memory of every game on every desktop.
struct GnomeBannersWatch::Settings
{
    // Version 0 makes QLibrary look for the file with major version zero rather than the
    // unversioned development link.
    QLibrary gio{QStringLiteral("gio-2.0"), 0};
    QLibrary gobject{QStringLiteral("gobject-2.0"), 0};
    // Each pointer has the exact type of the GIO or GObject function of the same name, so calls
    // through it are checked against the real signatures.
    decltype(&g_settings_schema_source_get_default) defaultSource = nullptr;
    decltype(&g_settings_schema_source_lookup) lookup = nullptr;
    decltype(&g_settings_schema_has_key) hasKey = nullptr;
    decltype(&g_settings_schema_unref) unrefSchema = nullptr;
    decltype(&g_settings_new_full) newSettings = nullptr;
    decltype(&g_settings_get_boolean) getBoolean = nullptr;
    decltype(&g_signal_connect_data) connect = nullptr;
    decltype(&g_signal_handler_disconnect) disconnect = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    GSettings *settings = nullptr;
    gulong handler = 0;

    // QLibrary::resolve loads the library on first use; a null pointer means the library or the
    // symbol is missing.
    template <class Function>
    bool resolve(QLibrary &library, const char *name, Function &function)
    {
        function = reinterpret_cast<Function>(library.resolve(name));
        return function != nullptr;
    }
    bool load()
    {
        // Stops at the first missing symbol and leaves the rest null; start then gives up before
        // calling any of them.
        return resolve(gio, "g_settings_schema_source_get_default", defaultSource)
               && resolve(gio, "g_settings_schema_source_lookup", lookup)
               && resolve(gio, "g_settings_schema_has_key", hasKey)
               && resolve(gio, "g_settings_schema_unref", unrefSchema)
               && resolve(gio, "g_settings_new_full", newSettings)
               && resolve(gio, "g_settings_get_boolean", getBoolean)
               && resolve(gobject, "g_signal_connect_data", connect)
               && resolve(gobject, "g_signal_handler_disconnect", disconnect)
               && resolve(gobject, "g_object_unref", unref);
    }
    ~Settings()
    {
        // Disconnects before dropping the object, so GLib cannot call back into a watch being
        // destroyed; after a failed start handler is zero and settings null, so nothing is called
        // here.
        if (handler != 0)
            disconnect(settings, handler);
        if (settings)
            unref(settings);
        // The libraries stay: GLib's types cannot be unloaded once registered.
    }
};

GnomeBannersWatch::GnomeBannersWatch(QObject *parent) : HoldWatch(parent) {}

GnomeBannersWatch::~GnomeBannersWatch() = default;

void GnomeBannersWatch::start()
{
    // A second start does nothing once the settings are in place; after a failure m_settings stays
    // empty, so a later start tries again.
    if (m_settings)
        return;
    auto settings = std::make_unique<Settings>();
    if (!settings->load()) {
        warn(QStringLiteral("GIO cannot be loaded (%1)").arg(settings->gio.errorString()));
        return;
    }
    // g_settings_new() aborts the program on a schema that is not installed.
    GSettingsSchemaSource *source = settings->defaultSource();
    // TRUE lets the lookup search parent sources as well; a null default source, with no schemas
    // at all, counts as not installed.
    GSettingsSchema *schema = source ? settings->lookup(source, Schema, TRUE) : nullptr;
    if (!schema || !settings->hasKey(schema, Key)) {
        warn(QStringLiteral("the settings %1 are not installed").arg(QLatin1String(Schema)));
        if (schema)
            settings->unrefSchema(schema);
        return;
    }
    settings->settings = settings->newSettings(schema, nullptr, nullptr);
    // The lookup's reference is released once the settings object has been made from the schema.
    settings->unrefSchema(schema);
    // The unary plus turns the captureless lambda into a plain function pointer, as GLib's
    // callback needs; the watch itself arrives as the user-data argument.
    const auto changed = +[](GSettings *, gchar *, gpointer watch) {
        static_cast<GnomeBannersWatch *>(watch)->bannersChanged();
    };
    // The detailed signal name limits the handler to changes of this one key.
    settings->handler = settings->connect(settings->settings, "changed::show-banners",
                                          reinterpret_cast<GCallback>(changed), this, nullptr, GConnectFlags(0));
    // m_settings is filled before the first bannersChanged, which reads through it.
    m_settings = std::move(settings);
    bannersChanged();
}

void GnomeBannersWatch::bannersChanged()
{
    // Banners off means Do Not Disturb: show-banners false gives held true. m_held starts false,
    // so with banners shown at start nothing is told.
    const bool held = !m_settings->getBoolean(m_settings->settings, Key);
    if (held == m_held)
        return;
    m_held = held;
    tell(Hold::DoNotDisturb, held);
}
