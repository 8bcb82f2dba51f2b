// The hold watches that listen on D-Bus, against stand-in services on a
// private bus: each tells its hold as the service shows it at start, follows
// the service's signals, tells only changes, ends its hold when the service
// leaves the bus and reads it again when it comes back; a missing service
// holds nothing. GNOME's Do Not Disturb, read from the desktop's settings,
// is followed through a settings file of the test's own.
#include "platform/freedesktop/gnomebannerswatch.h"
#include "platform/freedesktop/gnomeidlewatch.h"
#include "platform/freedesktop/gnomeinhibitwatch.h"
#include "platform/freedesktop/kdenotificationswatch.h"
#include "platform/freedesktop/logindwatch.h"
#include "platform/freedesktop/screensaverwatch.h"
#include "platform/freedesktop/xfcenotificationswatch.h"
#include "support/privatebus.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString LoginService = QStringLiteral("org.freedesktop.login1");
const QString Manager = QStringLiteral("/org/freedesktop/login1");
const QString Session = QStringLiteral("/org/freedesktop/login1/session/c2");
const QString SessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString ScreenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString GnomeScreenSaver = QStringLiteral("org.gnome.ScreenSaver");
const QString IdleMonitor = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString IdleCore = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString SessionManager = QStringLiteral("org.gnome.SessionManager");
const QString SessionManagerPath = QStringLiteral("/org/gnome/SessionManager");
const QString Notifications = QStringLiteral("org.freedesktop.Notifications");
const QString NotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString Xfconf = QStringLiteral("org.xfce.Xfconf");
const QString XfconfPath = QStringLiteral("/org/xfce/Xfconf");
// Long enough for a wrong tell to arrive over a local bus.
constexpr int SettleMs = 100;

// Turns one tell into text such as "Away on". The names are looked up by int(hold), so they must
// stay in the order of the Hold enumerators; a value past the list's end gives an empty name,
// leaving just " on" or " off".
QString toldText(Hold hold, bool holds)
{
    static const QStringList names{"ScreenLocked", "Asleep", "Away", "FullScreen", "DoNotDisturb", "ScreenShared",
                                   "Snoozed"};
    return names.value(int(hold)) + (holds ? QStringLiteral(" on") : QStringLiteral(" off"));
}

// Every object of every service on one connection: a property read or a method
// call is answered with answers["<path> <property or method>"], or an error.
class StandInServices : public QDBusVirtualObject
{
public:
    // Read afresh on every call, so a test can change an entry between steps and the next read or
    // call returns the new value.
    QVariantMap answers;

    // Gives no introspection data; every answer comes only from the keys in answers.
    QString introspect(const QString &) const override { return {}; }
    // For a Properties Get, the second argument is the property name, since the first is the
    // interface. For example, Get("org.freedesktop.login1.Session", "LockedHint") on the session
    // object looks up "/org/freedesktop/login1/session/c2 LockedHint". The interface is not part
    // of the key, so the same path and member share one answer across interfaces. A missing key
    // gets an UnknownMethod error that names the key. True is returned in every case, so the
    // connection never sends a reply of its own.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        const bool property = message.interface() == Properties && message.member() == QLatin1String("Get");
        const QString key = message.path() + u' '
                            + (property ? message.arguments().value(1).toString() : message.member());
        if (!answers.contains(key)) {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, key));
            return true;
        }
        const QVariant answer = answers.value(key);
        // Get's reply is a variant, so property answers are wrapped in QDBusVariant; method
        // answers go out as they are.
        connection.send(message.createReply(property ? QVariant::fromValue(QDBusVariant(answer)) : answer));
        return true;
    }
};

// What happens on the bus, and what the watch tells after it.
struct Step
{
    // Signal sends path, interface, member and arguments from serviceBus; Leave unregisters and
    // Return registers the names in services.
    enum Event { Signal, Leave, Return } event = Signal;
    QString path, interface, member;
    QVariantList arguments;
    QVariantMap answers; // changed before the event
    QStringList services; // Leave, Return
    // Every tell expected after the event, in order; an empty list means the watch must say
    // nothing at all.
    QStringList told;
};

// The braces fill Step's fields in declaration order, so this order must follow the struct if
// fields change.
Step signal(const QString &path, const QString &interface, const QString &member, const QVariantList &arguments,
            const QStringList &told, const QVariantMap &answers = {})
{
    return {Step::Signal, path, interface, member, arguments, answers, {}, told};
}

Step leave(const QStringList &services, const QStringList &told)
{
    return {Step::Leave, {}, {}, {}, {}, {}, services, told};
}

// The answers go in before the names come back, so the watch's first reads after the return
// already see them.
Step comeBack(const QStringList &services, const QStringList &told, const QVariantMap &answers = {})
{
    return {Step::Return, {}, {}, {}, {}, answers, services, told};
}

// Builds the three arguments of PropertiesChanged: the interface, the changed values, and the
// names of invalidated properties.
QVariantList changed(const QString &interface, const QVariantMap &values, const QStringList &invalidated = {})
{
    return {interface, values, invalidated};
}

// Any kind not matched above falls through to the XFCE watch.
std::unique_ptr<HoldWatch> makeWatch(const QString &kind, const QDBusConnection &bus)
{
    if (kind == QLatin1String("logind"))
        return std::make_unique<LogindWatch>(bus);
    if (kind == QLatin1String("screen saver"))
        return std::make_unique<ScreenSaverWatch>(bus);
    if (kind == QLatin1String("GNOME idle"))
        return std::make_unique<GnomeIdleWatch>(bus);
    if (kind == QLatin1String("GNOME inhibit"))
        return std::make_unique<GnomeInhibitWatch>(bus);
    if (kind == QLatin1String("KDE"))
        return std::make_unique<KdeNotificationsWatch>(bus);
    return std::make_unique<XfceNotificationsWatch>(bus);
}

// Built once and shared; rows that need a different value copy it through with(). The "auto"
// session answers its Id as c2, and GetSession returns the c2 path, so both ways of finding the
// session lead to Session.
const QVariantMap &loginAnswers()
{
    static const QVariantMap answers{
        {QStringLiteral("/org/freedesktop/login1/session/auto Id"), QStringLiteral("c2")},
        {Manager + QStringLiteral(" GetSession"), QVariant::fromValue(QDBusObjectPath(Session))},
        {Manager + QStringLiteral(" PreparingForSleep"), false},
        {Session + QStringLiteral(" LockedHint"), false},
    };
    return answers;
}

// Takes the map by value, so the shared static answers are never changed.
QVariantMap with(QVariantMap answers, const QString &key, const QVariant &value)
{
    answers.insert(key, value);
    return answers;
}

} // namespace

// Lets a QList<Step> be a column of QTest data.
Q_DECLARE_METATYPE(Step)

class TestHoldWatches : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void watchFollowsService_data();
    void watchFollowsService();
    void gnomeBannersFollowSettings();

private:
    PrivateBus m_bus;
    // Serves as XDG_CONFIG_HOME, so the GSettings keyfile lives under this folder.
    QTemporaryDir m_config;
};

void TestHoldWatches::initTestCase()
{
    // GLib reads these once, at its first look at the settings.
    qputenv("GSETTINGS_BACKEND", "keyfile");
    // Set before anything starts, so the keyfile backend reads from m_config.
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    // Without a daemon no row can run, so the whole test is skipped.
    if (!m_bus.start())
        QSKIP("dbus-daemon is not available");
}

void TestHoldWatches::watchFollowsService_data()
{
    QTest::addColumn<QString>("watch");
    QTest::addColumn<QStringList>("services");
    QTest::addColumn<QVariantMap>("answers");
    QTest::addColumn<QStringList>("toldAtStart");
    QTest::addColumn<QList<Step>>("steps");

    // An empty expectation: nothing may be told.
    const QStringList none;
    const QStringList locked{"ScreenLocked on"}, unlocked{"ScreenLocked off"};
    // The second Lock tells nothing because the session is already locked and only changes are
    // told.
    QTest::newRow("logind: lock and unlock")
        << "logind" << QStringList{LoginService} << loginAnswers() << none
        << QList<Step>{signal(Session, SessionInterface, "Lock", {}, locked),
                       signal(Session, SessionInterface, "Lock", {}, none),
                       signal(Session, SessionInterface, "Unlock", {}, unlocked)};
    // A Lock on session c3, which GetSession did not return, must be ignored.
    QTest::newRow("logind: another session locked")
        << "logind" << QStringList{LoginService} << loginAnswers() << none
        << QList<Step>{signal("/org/freedesktop/login1/session/c3", SessionInterface, "Lock", {}, none)};
    // A change to Active alone tells nothing. Invalidating LockedHint makes the watch read it
    // again, and the answer was set to false beforehand, so it tells unlocked.
    QTest::newRow("logind: locked hint")
        << "logind" << QStringList{LoginService} << loginAnswers() << none
        << QList<Step>{
               signal(Session, Properties, "PropertiesChanged", changed(SessionInterface, {{"LockedHint", true}}), locked),
               signal(Session, Properties, "PropertiesChanged", changed(SessionInterface, {{"Active", true}}), none),
               signal(Session, Properties, "PropertiesChanged", changed(SessionInterface, {}, {"LockedHint"}), unlocked,
                      {{Session + " LockedHint", false}})};
    // Leaving ends the lock. On the return, LockedHint still answers true, so the lock is told
    // again.
    QTest::newRow("logind: locked at start, then gone and back")
        << "logind" << QStringList{LoginService} << with(loginAnswers(), Session + " LockedHint", true) << locked
        << QList<Step>{leave({LoginService}, unlocked), comeBack({LoginService}, locked)};
    QTest::newRow("logind: sleep")
        << "logind" << QStringList{LoginService} << loginAnswers() << none
        << QList<Step>{signal(Manager, "org.freedesktop.login1.Manager", "PrepareForSleep", {true}, {"Asleep on"}),
                       signal(Manager, "org.freedesktop.login1.Manager", "PrepareForSleep", {false}, {"Asleep off"})};
    QTest::newRow("logind: going to sleep at start")
        << "logind" << QStringList{LoginService} << with(loginAnswers(), Manager + " PreparingForSleep", true)
        << QStringList{"Asleep on"} << QList<Step>{};

    // Answers are keyed by path, not by service, so all three screen-saver objects answer
    // whichever names are registered.
    const QVariantMap saversOff{{"/org/freedesktop/ScreenSaver GetActive", false},
                                {"/ScreenSaver GetActive", false},
                                {"/org/gnome/ScreenSaver GetActive", false}};
    QTest::newRow("screen saver: on and off")
        << "screen saver" << QStringList{ScreenSaver} << saversOff << none
        << QList<Step>{signal("/org/freedesktop/ScreenSaver", ScreenSaver, "ActiveChanged", {true}, locked),
                       signal("/org/freedesktop/ScreenSaver", ScreenSaver, "ActiveChanged", {false}, unlocked)};
    // The lock is held while any screen saver is on. It is told on the first on and ends only when
    // the last one goes off.
    QTest::newRow("screen saver: two on, one off")
        << "screen saver" << QStringList{ScreenSaver, GnomeScreenSaver} << saversOff << none
        << QList<Step>{signal("/ScreenSaver", ScreenSaver, "ActiveChanged", {true}, locked),
                       signal("/org/gnome/ScreenSaver", GnomeScreenSaver, "ActiveChanged", {true}, none),
                       signal("/ScreenSaver", ScreenSaver, "ActiveChanged", {false}, none),
                       signal("/org/gnome/ScreenSaver", GnomeScreenSaver, "ActiveChanged", {false}, unlocked)};
    QTest::newRow("screen saver: GNOME's on at start, then gone")
        << "screen saver" << QStringList{GnomeScreenSaver}
        << with(saversOff, "/org/gnome/ScreenSaver GetActive", true) << locked
        << QList<Step>{leave({GnomeScreenSaver}, unlocked)};
    // No name is registered at start. The watch must notice ScreenSaver appearing and read
    // /ScreenSaver's true answer.
    QTest::newRow("screen saver: comes after the start")
        << "screen saver" << QStringList{} << saversOff << none
        << QList<Step>{comeBack({ScreenSaver}, locked, {{"/ScreenSaver GetActive", true}})};

    // The two Add calls return watch ids 1 and 2, and WatchFired carries one of them: 1 means
    // idle, 2 means active again. An idle time of 500 ms at start is not away.
    const QVariantMap monitor{{IdleCore + " AddIdleWatch", 1u},
                              {IdleCore + " AddUserActiveWatch", 2u},
                              {IdleCore + " GetIdletime", quint64(500)}};
    // A 2 while not away, or a 1 while already away, tells nothing.
    QTest::newRow("GNOME idle: away and back, twice")
        << "GNOME idle" << QStringList{IdleMonitor} << monitor << none
        << QList<Step>{signal(IdleCore, IdleMonitor, "WatchFired", {2u}, none),
                       signal(IdleCore, IdleMonitor, "WatchFired", {1u}, {"Away on"}),
                       signal(IdleCore, IdleMonitor, "WatchFired", {1u}, none),
                       signal(IdleCore, IdleMonitor, "WatchFired", {2u}, {"Away off"}),
                       signal(IdleCore, IdleMonitor, "WatchFired", {2u}, none),
                       signal(IdleCore, IdleMonitor, "WatchFired", {1u}, {"Away on"})};
    // An idle time equal to AwayAfterMs already counts as away at start. After the return the idle
    // time is 0, so nothing is told until watch 1 fires, and that still works under the same ids.
    QTest::newRow("GNOME idle: away at start, then gone")
        << "GNOME idle" << QStringList{IdleMonitor} << with(monitor, IdleCore + " GetIdletime", quint64(AwayAfterMs))
        << QStringList{"Away on"}
        << QList<Step>{leave({IdleMonitor}, {"Away off"}),
                       comeBack({IdleMonitor}, none, {{IdleCore + " GetIdletime", quint64(0)}}),
                       signal(IdleCore, IdleMonitor, "WatchFired", {1u}, {"Away on"})};

    // The rows expect FullScreen to be held exactly when the 8 bit is set: 8 and 9 hold, 12 keeps
    // holding, and 1 and 4 do not.
    const QString inhibited = SessionManagerPath + " InhibitedActions";
    const QVariant inhibitor = QVariant::fromValue(QDBusObjectPath("/org/gnome/SessionManager/Inhibitor7"));
    // The inhibitor signals carry no value, so the answer is changed first and the watch must read
    // InhibitedActions again.
    QTest::newRow("GNOME inhibit: an inhibitor of idleness")
        << "GNOME inhibit" << QStringList{SessionManager} << QVariantMap{{inhibited, 0u}} << none
        << QList<Step>{signal(SessionManagerPath, SessionManager, "InhibitorAdded", {inhibitor}, {"FullScreen on"},
                              {{inhibited, 8u}}),
                       signal(SessionManagerPath, SessionManager, "InhibitorRemoved", {inhibitor}, {"FullScreen off"},
                              {{inhibited, 1u}})};
    QTest::newRow("GNOME inhibit: the property changed")
        << "GNOME inhibit" << QStringList{SessionManager} << QVariantMap{{inhibited, 9u}} << QStringList{"FullScreen on"}
        << QList<Step>{signal(SessionManagerPath, Properties, "PropertiesChanged",
                              changed(SessionManager, {{"InhibitedActions", 12u}}), none),
                       signal(SessionManagerPath, Properties, "PropertiesChanged",
                              changed(SessionManager, {{"InhibitedActions", 4u}}), {"FullScreen off"})};

    const QStringList dnd{"DoNotDisturb on"}, noDnd{"DoNotDisturb off"};
    QTest::newRow("KDE: notifications inhibited")
        << "KDE" << QStringList{Notifications} << QVariantMap{{NotificationsPath + " Inhibited", false}} << none
        << QList<Step>{signal(NotificationsPath, Properties, "PropertiesChanged",
                              changed(Notifications, {{"Inhibited", true}}), dnd),
                       signal(NotificationsPath, Properties, "PropertiesChanged",
                              changed(Notifications, {{"Inhibited", false}}), noDnd)};
    QTest::newRow("KDE: inhibited at start, then gone")
        << "KDE" << QStringList{Notifications} << QVariantMap{{NotificationsPath + " Inhibited", true}} << dnd
        << QList<Step>{leave({Notifications}, noDnd)};

    // Xfconf's GetProperty reply and PropertyChanged's third argument are both variants, so the
    // bool is wrapped.
    const auto value = [](bool on) { return QVariant::fromValue(QDBusVariant(on)); };
    // Only the xfce4-notifyd channel counts, so the xfce4-panel change tells nothing.
    // PropertyRemoved ends the hold.
    QTest::newRow("XFCE: do not disturb")
        << "XFCE" << QStringList{Xfconf} << QVariantMap{{XfconfPath + " GetProperty", value(true)}} << dnd
        << QList<Step>{signal(XfconfPath, Xfconf, "PropertyChanged", {"xfce4-panel", "/do-not-disturb", value(false)},
                              none),
                       signal(XfconfPath, Xfconf, "PropertyChanged",
                              {"xfce4-notifyd", "/do-not-disturb", value(false)}, noDnd),
                       signal(XfconfPath, Xfconf, "PropertyChanged", {"xfce4-notifyd", "/do-not-disturb", value(true)},
                              dnd),
                       signal(XfconfPath, Xfconf, "PropertyRemoved", {"xfce4-notifyd", "/do-not-disturb"}, noDnd)};
    // With no answer, GetProperty fails. The watch must tell nothing for that and still follow
    // later signals.
    QTest::newRow("XFCE: never set")
        << "XFCE" << QStringList{Xfconf} << QVariantMap{} << none
        << QList<Step>{signal(XfconfPath, Xfconf, "PropertyChanged", {"xfce4-notifyd", "/do-not-disturb", value(true)},
                              dnd)};

    // For each watch, no service means nothing is told at start or during the settle time.
    for (const char *watch : {"logind", "screen saver", "GNOME idle", "GNOME inhibit", "KDE", "XFCE"}) {
        QTest::addRow("%s: not on the bus", watch)
            << QString::fromLatin1(watch) << QStringList{} << QVariantMap{} << none << QList<Step>{};
    }
}

void TestHoldWatches::watchFollowsService()
{
    QFETCH(QString, watch);
    QFETCH(QStringList, services);
    QFETCH(QVariantMap, answers);
    QFETCH(QStringList, toldAtStart);
    QFETCH(QList<Step>, steps);

    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    // The services and the watch use separate connections, so the watch sees the names owned by
    // another client, and leaving or returning changes their owner on the bus. The data tag makes
    // each row's connection names fresh.
    QDBusConnection serviceBus = QDBusConnection::connectToBus(m_bus.address, QStringLiteral("service ") + tag);
    QDBusConnection gameBus = QDBusConnection::connectToBus(m_bus.address, QStringLiteral("game ") + tag);
    // Closes both connections on every way out of the test, including a failed QVERIFY.
    const auto disconnect = qScopeGuard([&] {
        QDBusConnection::disconnectFromBus(serviceBus.name());
        QDBusConnection::disconnectFromBus(gameBus.name());
    });
    QVERIFY(serviceBus.isConnected() && gameBus.isConnected());
    StandInServices standIn;
    standIn.answers = answers;
    // Registered at "/" with SubPath, so calls to every object path on this connection reach
    // handleMessage.
    QVERIFY(serviceBus.registerVirtualObject(QStringLiteral("/"), &standIn, QDBusConnection::SubPath));
    // Registered before the watch starts, so these services are already there when it reads its
    // first state.
    for (const QString &service : std::as_const(services))
        QVERIFY(serviceBus.registerService(service));

    QStringList told;
    // Declared after the guard, so the watch is destroyed before the connections are closed.
    const std::unique_ptr<HoldWatch> holdWatch = makeWatch(watch, gameBus);
    holdWatch->onHold = [&told](Hold hold, bool holds) { told.append(toldText(hold, holds)); };
    holdWatch->start();
    // The first comparison waits for the expected tells. The second, after SettleMs, catches any
    // extra tells that came late.
    QTRY_COMPARE(told, toldAtStart);
    QTest::qWait(SettleMs);
    QCOMPARE(told, toldAtStart);

    for (const Step &step : std::as_const(steps)) {
        // Cleared so each step is checked only against its own tells.
        told.clear();
        for (auto answer = step.answers.cbegin(); answer != step.answers.cend(); ++answer)
            standIn.answers.insert(answer.key(), answer.value());
        if (step.event == Step::Signal) {
            QDBusMessage message = QDBusMessage::createSignal(step.path, step.interface, step.member);
            message.setArguments(step.arguments);
            QVERIFY(serviceBus.send(message));
        }
        // Signal steps list no services, so this loop only acts for Leave and Return.
        for (const QString &service : step.services)
            QVERIFY(step.event == Step::Leave ? serviceBus.unregisterService(service)
                                              : serviceBus.registerService(service));
        QTRY_COMPARE(told, step.told);
        QTest::qWait(SettleMs);
        QCOMPARE(told, step.told);
    }
}

void TestHoldWatches::gnomeBannersFollowSettings()
{
    // Without the installed schema, GSettings cannot read these keys, so the test is skipped.
    if (QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                               QStringLiteral("glib-2.0/schemas/org.gnome.desktop.notifications.gschema.xml"))
            .isEmpty())
        QSKIP("GNOME's desktop settings are not installed (gsettings-desktop-schemas)");
    // Where GLib's keyfile backend looks, under the XDG_CONFIG_HOME set in initTestCase.
    const QString folder = m_config.filePath(QStringLiteral("glib-2.0/settings"));
    QVERIFY(QDir().mkpath(folder));
    const auto write = [&](bool banners) {
        // QSaveFile writes to a temporary file and replaces the keyfile on commit, so a change is
        // seen as one whole new file.
        QSaveFile file(folder + QStringLiteral("/keyfile"));
        return file.open(QIODevice::WriteOnly)
               && file.write(QStringLiteral("[org/gnome/desktop/notifications]\nshow-banners=%1\n")
                                 .arg(banners ? QStringLiteral("true") : QStringLiteral("false"))
                                 .toUtf8())
                      > 0
               && file.commit();
    };
    // Banners are off at start, which is told as DoNotDisturb on.
    QVERIFY(write(false));

    QStringList told;
    GnomeBannersWatch watch;
    watch.onHold = [&told](Hold hold, bool holds) { told.append(toldText(hold, holds)); };
    watch.start();
    // Compared without waiting: start() is expected to tell the state before it returns.
    QCOMPARE(told, QStringList{"DoNotDisturb on"});
    QVERIFY(write(true));
    // Turning banners on ends DoNotDisturb, and each rewrite must be picked up while the event
    // loop runs.
    QTRY_COMPARE(told, (QStringList{"DoNotDisturb on", "DoNotDisturb off"}));
    QVERIFY(write(false));
    QTRY_COMPARE(told, (QStringList{"DoNotDisturb on", "DoNotDisturb off", "DoNotDisturb on"}));
}

// Runs with a QCoreApplication, whose event loop carries the D-Bus traffic and the settings
// changes.
QTEST_GUILESS_MAIN(TestHoldWatches)
#include "tst_holdwatches.moc"
