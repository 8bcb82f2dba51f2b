// The screenshot request over D-Bus, against a stand-in portal on a private
// bus: the answer is heard even when it comes before the call's reply, a bus
// without any portal says so, and a request without an answer is closed and
// leaves no picture. The permission for screenshots as the portal's
// permission store keeps it.
#include "platform/wayland/permissionstore.h"
#include "platform/wayland/portalrequester.h"
#include "support/privatebus.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QUrl>
#include <QProcess>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {
// Registered by each test that needs a portal and unregistered at its end, so noPortalOnTheBus
// finds the name free.
const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");

// The request objects of a portal that never answers: what was called on them.
class SilentRequests : public QDBusVirtualObject
{
public:
    // Object paths that received Close, in the order the calls arrived.
    QStringList closed; // paths
    QString introspect(const QString &) const override { return {}; }
    // Registered with SubPath, so it receives every call on any request path below the prefix; it
    // answers each call with an empty reply and records only Close, and returning true keeps the
    // bus from sending an error.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.member() == QLatin1String("Close"))
            closed.append(message.path());
        connection.send(message.createReply());
        return true;
    }
};

// Answers every request at once, before its own reply; or, when silent, never.
class StandInPortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    // Keeps the connection so that answer can send the Response signal later, outside any incoming
    // call.
    explicit StandInPortal(const QDBusConnection &bus) : m_bus(bus) {}
    // The response code sent in the signal: the rows use 0 for done and 1 for cancelled.
    uint response = 0;
    QVariantMap results;
    // The options of the last Screenshot call, so a test can check what the requester asked for.
    QVariantMap lastOptions;
    bool silent = false;
    // The request path of the last call, which a test uses to check Close or to answer late.
    QString lastPath;

public slots:
    // Builds the request path from the caller's unique name and handle_token: a sender ":1.42"
    // loses its colon and has its dots replaced, giving ".../request/1_42/<token>"; the Response
    // signal is sent from inside the slot, so it leaves before the method reply, which goes out
    // only after the slot returns.
    QDBusObjectPath Screenshot(const QString &parentWindow, const QVariantMap &options)
    {
        Q_UNUSED(parentWindow);
        lastOptions = options;
        QString sender = message().service().mid(1);
        sender.replace(u'.', u'_');
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                 .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        lastPath = path;
        if (!silent)
            answer(path);
        return QDBusObjectPath(path);
    }

public:
    // Public so a test can answer a request after its requester has given up on it.
    void answer(const QString &path)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        signal << response << results;
        m_bus.send(signal);
    }

private:
    QDBusConnection m_bus;
};

using Permissions = QMap<QString, QStringList>;

// The portal's permission store with one table, or none.
class StandInPermissionStore : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.impl.portal.PermissionStore")
public:
    bool hasEntry = true;
    Permissions permissions;

public slots:
    // The out argument is always filled; when the table or id does not match, or there is no
    // entry, an error reply is sent, and QtDBus then sends it in place of the returned map.
    Permissions Lookup(const QString &table, const QString &id, QDBusVariant &data)
    {
        data = QDBusVariant(QVariant(QString()));
        if (!hasEntry || table != QLatin1String("screenshot") || id != QLatin1String("screenshot"))
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("No entry"));
        return permissions;
    }
    // Removes only the given program's entry, and only from the screenshot table and id, so
    // entries of other programs stay.
    void DeletePermission(const QString &table, const QString &id, const QString &app)
    {
        if (table == QLatin1String("screenshot") && id == QLatin1String("screenshot"))
            permissions.remove(app);
    }
};

} // namespace

class TestPortalRequest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void answerBeforeTheReplyIsHeard_data();
    void answerBeforeTheReplyIsHeard();
    void noPortalOnTheBus();
    void requestWithoutAnswerIsClosed();
    void storedPermissionRead_data();
    void storedPermissionRead();

private:
    // One private bus shared by all tests; each test opens its own named connections on it.
    PrivateBus m_bus;
};

void TestPortalRequest::initTestCase()
{
    // Every test needs the private bus, so without dbus-daemon the whole class is skipped.
    if (!m_bus.start())
        QSKIP("dbus-daemon is not available");
}

void TestPortalRequest::answerBeforeTheReplyIsHeard_data()
{
    QTest::addColumn<uint>("response");
    QTest::newRow("done") << 0u;
    QTest::newRow("cancelled") << 1u;
}

void TestPortalRequest::answerBeforeTheReplyIsHeard()
{
    QFETCH(uint, response);
    // The data tag goes into the connection names so each row opens fresh connections rather than
    // reusing those of the previous row under the same name.
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    QDBusConnection portalBus = QDBusConnection::connectToBus(m_bus.address, QStringLiteral("portal-") + tag);
    QDBusConnection gameBus = QDBusConnection::connectToBus(m_bus.address, QStringLiteral("game-") + tag);
    QVERIFY(portalBus.isConnected() && gameBus.isConnected());
    StandInPortal portal(portalBus);
    portal.response = response;
    portal.results = {{QStringLiteral("uri"), QStringLiteral("file:///tmp/Screenshot.png")}};
    QVERIFY(portalBus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                     QDBusConnection::ExportAllSlots));
    QVERIFY(portalBus.registerService(PortalService));

    DBusScreenshotRequester requester(gameBus);
    // Asks twice with the same requester, so a second request after an answered one is heard as
    // well.
    for (int request = 0; request < 2; ++request) {
        const PortalAnswer answer = requester.requestScreenshot(5000);
        QCOMPARE(answer.failure, PortalAnswer::Answered);
        QCOMPARE(answer.error, QString());
        QCOMPARE(answer.response, response);
        QCOMPARE(answer.results, portal.results);
        // The requester must ask for a screenshot without the portal's dialog.
        QCOMPARE(portal.lastOptions.value(QStringLiteral("interactive")), QVariant(false));
    }
    // Frees the service name and closes both connections, so later tests start with no portal on
    // the bus.
    portalBus.unregisterService(PortalService);
    QDBusConnection::disconnectFromBus(portalBus.name());
    QDBusConnection::disconnectFromBus(gameBus.name());
}

void TestPortalRequest::noPortalOnTheBus()
{
    // No object has claimed the portal's name on this bus, so the call has nobody to reach.
    QDBusConnection gameBus = QDBusConnection::connectToBus(m_bus.address, QStringLiteral("lonely"));
    DBusScreenshotRequester requester(gameBus);
    const PortalAnswer answer = requester.requestScreenshot(5000);
    QCOMPARE(answer.failure, PortalAnswer::NoService);
    QVERIFY(!answer.error.isEmpty());

    // A connection under a name that was never opened is not connected; the requester still
    // reports NoService instead of waiting.
    DBusScreenshotRequester unconnected(QDBusConnection(QStringLiteral("no such connection")));
    QCOMPARE(unconnected.requestScreenshot(5000).failure, PortalAnswer::NoService);
}

// A request given up on is closed (which also closes a dialog of the desktop
// that waits on the player), and the picture of an answer that still comes is
// removed: nothing is left in the player's folders.
void TestPortalRequest::requestWithoutAnswerIsClosed()
{
    QDBusConnection portalBus = QDBusConnection::connectToBus(m_bus.address, QStringLiteral("portal-silent"));
    QDBusConnection gameBus = QDBusConnection::connectToBus(m_bus.address, QStringLiteral("game-silent"));
    QVERIFY(portalBus.isConnected() && gameBus.isConnected());
    StandInPortal portal(portalBus);
    portal.silent = true;
    SilentRequests requests;
    QVERIFY(portalBus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                     QDBusConnection::ExportAllSlots));
    // SubPath hands every path below the prefix, such as the request path built in Screenshot, to
    // the recorder of Close calls.
    QVERIFY(portalBus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop/request"), &requests,
                                            QDBusConnection::SubPath));
    QVERIFY(portalBus.registerService(PortalService));
    QTemporaryDir dir;
    // An empty file stands for the picture an answer names after the requester has stopped waiting
    // for it.
    const QString late = dir.filePath(QStringLiteral("Screenshot.png"));
    QFile file(late);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    DBusScreenshotRequester requester(gameBus);
    // A short timeout of 300 ms, because the silent portal never answers on its own.
    const PortalAnswer answer = requester.requestScreenshot(300);
    QCOMPARE(answer.failure, PortalAnswer::NoAnswer);
    // QTRY retries while Close travels over the bus; the list must hold exactly the one request
    // path.
    QTRY_COMPARE(requests.closed, QStringList{portal.lastPath});

    portal.results = {{QStringLiteral("uri"), QUrl::fromLocalFile(late).toString()}};
    // The late answer points at the file by its file URI, and the test waits until the file is
    // gone.
    portal.answer(portal.lastPath);
    QTRY_VERIFY(!QFile::exists(late));

    portalBus.unregisterService(PortalService);
    QDBusConnection::disconnectFromBus(portalBus.name());
    QDBusConnection::disconnectFromBus(gameBus.name());
}

// Needed for Answer to be a column type of QTest data.
Q_DECLARE_METATYPE(ScreenshotPermissionStore::Answer)

void TestPortalRequest::storedPermissionRead_data()
{
    using Answer = ScreenshotPermissionStore::Answer;
    QTest::addColumn<bool>("hasEntry");
    QTest::addColumn<Permissions>("permissions");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<Answer>("afterForgetting");
    const QStringList yes{QStringLiteral("yes")};
    const QStringList no{QStringLiteral("no")};
    const QString us = QStringLiteral("io.github.trigoza.Trigoza");
    // No entry at all, so the store reports None before and after the refusal is forgotten.
    QTest::newRow("never asked") << false << Permissions() << Answer::None << Answer::None;
    QTest::newRow("other programs only") << true << Permissions{{QStringLiteral("org.example.App"), yes}}
                                         << Answer::None << Answer::None;
    QTest::newRow("allowed") << true << Permissions{{QString(), yes}} << Answer::Yes << Answer::Yes;
    // Forgetting the refusal removes the entry, so the answer drops to None.
    QTest::newRow("refused") << true << Permissions{{QString(), no}} << Answer::No << Answer::None;
    // The entry under the game's own id outweighs the other one; once it is forgotten, the
    // remaining yes decides.
    QTest::newRow("refused to the game by its id") << true << Permissions{{QString(), yes}, {us, no}} << Answer::No
                                                   << Answer::Yes;
}

void TestPortalRequest::storedPermissionRead()
{
    using Answer = ScreenshotPermissionStore::Answer;
    QFETCH(bool, hasEntry);
    QFETCH(Permissions, permissions);
    QFETCH(Answer, answer);
    QFETCH(Answer, afterForgetting);
    // Registers the map type for D-Bus marshalling so Lookup can return it.
    qDBusRegisterMetaType<Permissions>();
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    QDBusConnection storeBus = QDBusConnection::connectToBus(m_bus.address, QStringLiteral("store-") + tag);
    QDBusConnection gameBus = QDBusConnection::connectToBus(m_bus.address, QStringLiteral("asker-") + tag);
    // Runs even when a QVERIFY leaves early, and runs last, after the store thread has stopped,
    // because it is declared before that guard.
    const auto cleanUp = qScopeGuard([&] {
        QDBusConnection::disconnectFromBus(storeBus.name());
        QDBusConnection::disconnectFromBus(gameBus.name());
    });
    QVERIFY(storeBus.isConnected() && gameBus.isConnected());
    ScreenshotPermissionStore store(gameBus);
    // Nothing answers for the store yet, so the lookup must report Unreachable rather than None.
    QCOMPARE(store.lookup(), Answer::Unreachable);

    // The game waits for the store without an event loop: the store answers
    // from a thread of its own.
    QThread storeThread;
    StandInPermissionStore standIn;
    standIn.hasEntry = hasEntry;
    standIn.permissions = permissions;
    standIn.moveToThread(&storeThread);
    storeThread.start();
    const auto stopStore = qScopeGuard([&] {
        storeThread.quit();
        storeThread.wait();
    });
    QVERIFY(storeBus.registerObject(QStringLiteral("/org/freedesktop/impl/portal/PermissionStore"), &standIn,
                                    QDBusConnection::ExportAllSlots));
    QVERIFY(storeBus.registerService(QStringLiteral("org.freedesktop.impl.portal.PermissionStore")));
    QCOMPARE(store.lookup(), answer);
    // forgetRefusal is expected to return true in every row, even when there is nothing to remove.
    QCOMPARE(store.forgetRefusal(), true);
    QCOMPARE(store.lookup(), afterForgetting);
}

// A QCoreApplication-based main: these tests need the event loop but no windows.
QTEST_GUILESS_MAIN(TestPortalRequest)
#include "tst_portalrequest.moc"
