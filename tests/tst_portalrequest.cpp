// The screenshot request over D-Bus, against a stand-in portal on a private
// bus: the answer is heard even when it comes before the call's reply, and a
// bus without any portal says so.
#include "platform/wayland/portalrequester.h"
#include "support/privatebus.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QtTest>

namespace {
const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");

// Answers every request at once, before its own reply.
class StandInPortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    explicit StandInPortal(const QDBusConnection &bus) : m_bus(bus) {}
    uint response = 0;
    QVariantMap results;
    QVariantMap lastOptions;

public slots:
    QDBusObjectPath Screenshot(const QString &parentWindow, const QVariantMap &options)
    {
        Q_UNUSED(parentWindow);
        lastOptions = options;
        QString sender = message().service().mid(1);
        sender.replace(u'.', u'_');
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                 .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        signal << response << results;
        m_bus.send(signal);
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection m_bus;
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

private:
    PrivateBus m_bus;
};

void TestPortalRequest::initTestCase()
{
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
    for (int request = 0; request < 2; ++request) {
        const PortalAnswer answer = requester.requestScreenshot();
        QCOMPARE(answer.error, QString());
        QCOMPARE(answer.response, response);
        QCOMPARE(answer.results, portal.results);
        QCOMPARE(portal.lastOptions.value(QStringLiteral("interactive")), QVariant(false));
    }
    portalBus.unregisterService(PortalService);
    QDBusConnection::disconnectFromBus(portalBus.name());
    QDBusConnection::disconnectFromBus(gameBus.name());
}

void TestPortalRequest::noPortalOnTheBus()
{
    QDBusConnection gameBus = QDBusConnection::connectToBus(m_bus.address, QStringLiteral("lonely"));
    DBusScreenshotRequester requester(gameBus);
    const PortalAnswer answer = requester.requestScreenshot();
    QVERIFY2(answer.error.startsWith(QStringLiteral("the desktop portal is not there")), qPrintable(answer.error));

    DBusScreenshotRequester unconnected(QDBusConnection(QStringLiteral("no such connection")));
    QCOMPARE(unconnected.requestScreenshot().error, QStringLiteral("there is no session bus"));
}

QTEST_GUILESS_MAIN(TestPortalRequest)
#include "tst_portalrequest.moc"
