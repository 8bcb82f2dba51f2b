// A full-screen program in front on sway, read from sway's IPC socket: a fake
// sway answers the watch's requests with a tree of windows and sends window and
// workspace events, as sway does to a client subscribed to them.
#include "platform/wayland/swayholdwatch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

namespace {

// Message type numbers of the i3 IPC protocol that sway speaks: GET_TREE is 4 and SUBSCRIBE is 2.
// Events carry the high bit set over their own number: 0 for workspace and 3 for window.
constexpr quint32 GetTree = 4;
constexpr quint32 Subscribe = 2;
constexpr quint32 WorkspaceEvent = 0x80000000;
constexpr quint32 WindowEvent = 0x80000003;

// Frames one message as the protocol does. It writes the six-byte "i3-ipc" magic, then the payload
// length and the type as two 32-bit numbers in the host's byte order, then the payload. Every
// header is therefore 14 bytes, and an empty payload gives a message of exactly 14 bytes, the size
// readRequests waits for.
QByteArray message(quint32 type, const QByteArray &payload)
{
    const quint32 numbers[] = {quint32(payload.size()), type};
    return QByteArray("i3-ipc") + QByteArray(reinterpret_cast<const char *>(numbers), sizeof numbers) + payload;
}

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

struct SwayEvent
{
    quint32 type;
    QJsonObject payload;
};

// sway's side of the socket: the first GET_TREE is answered with firstTree, the
// later ones with laterTree; events go out only if the watch subscribed to
// their kind.
class FakeSway
{
public:
    // Reply to the first GET_TREE. laterTree answers every later one, so a test can change what a
    // re-read tree shows after start.
    QByteArray firstTree;
    QByteArray laterTree;
    // Counts the GET_TREE requests answered so far; start() waits for it to reach 1.
    int treesAsked = 0;

    explicit FakeSway(const QString &path)
    {
        // Only the latest connection is kept in m_client, so an earlier one would no longer be
        // read or written.
        QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] {
            m_client = m_server.nextPendingConnection();
            QObject::connect(m_client, &QLocalSocket::readyRead, m_client, [this] { readRequests(); });
        });
        QVERIFY(m_server.listen(path));
    }

    bool connected() const { return m_client && m_client->state() == QLocalSocket::ConnectedState; }

    // Drops the event unless the watch subscribed to its kind, as sway would. Any type other than
    // WindowEvent counts as a workspace event. m_client must be set, so this is called only after
    // start() has seen the watch connect.
    void send(const SwayEvent &event)
    {
        const char *kind = event.type == WindowEvent ? "window" : "workspace";
        if (m_subscribed.contains(QLatin1String(kind)))
            m_client->write(message(event.type, json(event.payload)));
    }
    // Writes the bytes as given, unframed and without the subscription filter, for messages sway
    // would never send.
    void sendRaw(const QByteArray &bytes) { m_client->write(bytes); }
    void close()
    {
        // Flushed first so that bytes just written reach the watch before the socket closes.
        m_client->flush();
        m_client->disconnectFromServer();
    }

private:
    // Requests may arrive split, or several in one read. Bytes therefore gather in m_buffer until
    // a whole 14-byte header and then its whole payload are there; an incomplete request stays
    // buffered for the next readyRead. Types other than SUBSCRIBE and GET_TREE are taken out of
    // the stream and get no reply.
    void readRequests()
    {
        m_buffer += m_client->readAll();
        while (m_buffer.size() >= 14) {
            quint32 length = 0, type = 0;
            std::memcpy(&length, m_buffer.constData() + 6, 4);
            std::memcpy(&type, m_buffer.constData() + 10, 4);
            if (m_buffer.size() < 14 + qsizetype(length))
                return;
            const QByteArray payload = m_buffer.mid(14, length);
            m_buffer.remove(0, 14 + length);
            if (type == Subscribe) {
                // The SUBSCRIBE payload is a JSON array of event names such as "window". Each name
                // is remembered for send() to filter on.
                for (const QJsonValue kind : QJsonDocument::fromJson(payload).array())
                    m_subscribed.append(kind.toString());
                m_client->write(message(Subscribe, R"({"success":true})"));
            } else if (type == GetTree) {
                m_client->write(message(GetTree, treesAsked++ == 0 ? firstTree : laterTree));
            }
        }
    }

    QLocalServer m_server;
    QLocalSocket *m_client = nullptr;
    QByteArray m_buffer;
    QStringList m_subscribed;
};

qint64 ourPid()
{
    return QCoreApplication::applicationPid();
}

// Any pid other than this process's. The "our own" rows expect the watch to ignore full-screen
// windows of its own process, so this pid marks a window that counts.
qint64 otherPid()
{
    return QCoreApplication::applicationPid() + 1;
}

// fullscreen_mode follows sway's tree: 0 is not full screen, 1 is full screen on its output, and 2
// is full screen across all outputs. Both child lists are empty, so the window is a leaf.
QJsonObject window(qint64 id, qint64 pid, int fullScreenMode, bool focused = false)
{
    return {{"id", id}, {"type", "con"}, {"pid", pid}, {"fullscreen_mode", fullScreenMode}, {"focused", focused},
            {"nodes", QJsonArray{}}, {"floating_nodes", QJsonArray{}}};
}

QJsonObject workspace(const QJsonArray &windows, bool focused = false, const QJsonArray &floating = {})
{
    // Static, so every workspace built during the run gets a new id, starting at 101, and no two
    // workspaces share one.
    static qint64 id = 100;
    return {{"id", ++id}, {"type", "workspace"}, {"focused", focused}, {"nodes", windows},
            {"floating_nodes", floating}};
}

// Nests the workspaces under one output under the root, the shape of sway's GET_TREE reply.
QByteArray tree(const QJsonArray &workspaces)
{
    const QJsonObject output{{"id", 2}, {"type", "output"}, {"nodes", workspaces}};
    return json({{"id", 1}, {"type", "root"}, {"nodes", QJsonArray{output}}});
}

SwayEvent windowEvent(const char *change, const QJsonObject &container)
{
    return {WindowEvent, {{"change", change}, {"container", container}}};
}

SwayEvent workspaceFocus()
{
    return {WorkspaceEvent, {{"change", "focus"}}};
}

// Lets the watch read all that was sent.
void settle()
{
    QTest::qWait(100);
}

} // namespace

// Lets a list of SwayEvent serve as a column of test data in holds_data.
Q_DECLARE_METATYPE(QList<SwayEvent>)

class TestSwayHoldWatch : public QObject
{
    Q_OBJECT
private slots:
    void holds_data();
    void holds();
    void brokenMessages_data();
    void brokenMessages();
    void holdEndsWithTheConnection();
    void noSocket();

private:
    // A watch started on a fake sway whose tree is firstTree; its tells in told.
    struct Session
    {
        // Declared first because sway and watch are built from its path. Members are destroyed in
        // reverse order, so the watch goes before the fake sway, and the folder goes last.
        QTemporaryDir folder;
        FakeSway sway{folder.filePath("sway-ipc.sock")};
        SwayHoldWatch watch{folder.filePath("sway-ipc.sock")};
        QList<bool> told;
    };
    static void start(Session &session, const QByteArray &firstTree);
};

void TestSwayHoldWatch::start(Session &session, const QByteArray &firstTree)
{
    session.sway.firstTree = firstTree;
    // With both trees the same, a re-read tree shows the start state unless the test sets
    // laterTree.
    session.sway.laterTree = firstTree;
    // Set before start() so that the tell from the first tree is not missed. Every tell must be
    // for the full-screen hold.
    session.watch.onHold = [&session](Hold hold, bool holds) {
        QCOMPARE(hold, Hold::FullScreen);
        session.told.append(holds);
    };
    session.watch.start();
    // Waits until the watch has connected and asked for the first tree, so events sent after this
    // have a client to reach.
    QTRY_COMPARE(session.sway.treesAsked, 1);
}

void TestSwayHoldWatch::holds_data()
{
    QTest::addColumn<QByteArray>("firstTree");
    QTest::addColumn<QList<SwayEvent>>("events");
    QTest::addColumn<QByteArray>("laterTree");
    QTest::addColumn<QList<bool>>("told");

    const QJsonObject video = window(10, otherPid(), 1, true);
    const QJsonObject editor = window(11, otherPid(), 0);
    const QByteArray videoInFront = tree({workspace({video, editor})});
    const QByteArray editorInFront = tree({workspace({window(10, otherPid(), 0), window(11, otherPid(), 0, true)})});
    const QByteArray emptyWorkspaceInFront =
        tree({workspace({window(10, otherPid(), 1)}), workspace({}, true)});

    QTest::newRow("full screen in front at start") << videoInFront << QList<SwayEvent>{} << QByteArray()
                                                   << QList<bool>{true};
    QTest::newRow("full screen on every output in front")
        << tree({workspace({window(10, otherPid(), 2, true)})}) << QList<SwayEvent>{} << QByteArray()
        << QList<bool>{true};
    QTest::newRow("floating full-screen window in front")
        << tree({workspace({editor}, false, {window(12, otherPid(), 1, true)})}) << QList<SwayEvent>{}
        << QByteArray() << QList<bool>{true};
    QTest::newRow("a normal window in front") << editorInFront << QList<SwayEvent>{} << QByteArray()
                                              << QList<bool>{};
    QTest::newRow("our own full-screen window in front")
        << tree({workspace({window(10, ourPid(), 1, true)})}) << QList<SwayEvent>{} << QByteArray()
        << QList<bool>{};
    QTest::newRow("the window in front goes full screen")
        << editorInFront << QList<SwayEvent>{windowEvent("fullscreen_mode", window(11, otherPid(), 1, true))}
        << QByteArray() << QList<bool>{true};
    // Two tells are expected: true from the first tree, then false when the event shows the
    // focused window at mode 0.
    QTest::newRow("the window in front leaves full screen")
        << videoInFront << QList<SwayEvent>{windowEvent("fullscreen_mode", window(10, otherPid(), 0, true))}
        << QByteArray() << QList<bool>{true, false};
    // The event's window is not focused, so it is not in front and nothing is told.
    QTest::newRow("a window behind goes full screen")
        << editorInFront << QList<SwayEvent>{windowEvent("fullscreen_mode", window(10, otherPid(), 1))}
        << QByteArray() << QList<bool>{};
    QTest::newRow("focus moves to a normal window")
        << videoInFront << QList<SwayEvent>{windowEvent("focus", window(11, otherPid(), 0, true))} << QByteArray()
        << QList<bool>{true, false};
    QTest::newRow("focus moves to our own full-screen window")
        << videoInFront << QList<SwayEvent>{windowEvent("focus", window(12, ourPid(), 1, true))} << QByteArray()
        << QList<bool>{true, false};
    QTest::newRow("focus moves to a full-screen window")
        << editorInFront << QList<SwayEvent>{windowEvent("focus", window(10, otherPid(), 1, true))} << QByteArray()
        << QList<bool>{true};
    // laterTree shows the workspace empty after the close.
    QTest::newRow("the full-screen window closes")
        << videoInFront << QList<SwayEvent>{windowEvent("close", window(10, otherPid(), 1))}
        << tree({workspace({}, true)}) << QList<bool>{true, false};
    // A workspace event carries only its change and no container. The tells in these two rows can
    // therefore follow only from the tree the fake sends when asked again.
    QTest::newRow("to an empty workspace") << videoInFront << QList<SwayEvent>{workspaceFocus()}
                                           << emptyWorkspaceInFront << QList<bool>{true, false};
    QTest::newRow("back to the full-screen window's workspace")
        << emptyWorkspaceInFront << QList<SwayEvent>{workspaceFocus()} << videoInFront << QList<bool>{true};
}

void TestSwayHoldWatch::holds()
{
    QFETCH(QByteArray, firstTree);
    QFETCH(QList<SwayEvent>, events);
    QFETCH(QByteArray, laterTree);
    QFETCH(QList<bool>, told);

    Session session;
    start(session, firstTree);
    // An empty laterTree column means later replies stay as firstTree.
    if (!laterTree.isEmpty())
        session.sway.laterTree = laterTree;
    for (const SwayEvent &event : events)
        session.sway.send(event);
    // QTRY_COMPARE passes as soon as the tells match, at once for an empty list. The wait and the
    // second compare then catch any extra tell that arrives late.
    QTRY_COMPARE(session.told, told);
    settle();
    QCOMPARE(session.told, told);
}

void TestSwayHoldWatch::brokenMessages_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("readsOn");

    const QByteArray fullScreen = tree({workspace({window(10, otherPid(), 1, true)})});
    QByteArray noMagic = message(GetTree, fullScreen);
    noMagic.replace(0, 6, "i3-pci");
    QByteArray huge = message(GetTree, fullScreen);
    // Length field set to 0xFFFFFFFF, the largest 32-bit length.
    huge.replace(6, 4, QByteArray(4, '\xff'));

    QTest::newRow("no magic") << noMagic << false;
    QTest::newRow("a length beyond any tree") << huge << false;
    // Only the magic and two bytes of the length: 8 of the 14 header bytes.
    QTest::newRow("a header cut short") << QByteArray("i3-ipc\x10\x00", 8) << false;
    QTest::newRow("a payload cut short") << message(GetTree, fullScreen).chopped(20) << false;
    // The payload stops inside the JSON text.
    QTest::newRow("no JSON") << message(GetTree, "{\"focused\": tr") << true;
    // Valid JSON, but an array rather than an object, even though it names a focused full-screen
    // window.
    QTest::newRow("a JSON array") << message(GetTree, "[{\"focused\": true, \"fullscreen_mode\": 1}]") << true;
    QTest::newRow("an empty payload") << message(GetTree, {}) << true;
}

// A message that is not what sway sends holds nothing. One that breaks the
// stream ends the connection; a payload that is no JSON object is passed over
// and the next message is read.
void TestSwayHoldWatch::brokenMessages()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, readsOn);

    Session session;
    // An empty focused workspace means nothing holds before the broken reply, so any tell could
    // only come from it.
    start(session, tree({workspace({}, true)}));
    // Sent as a GET_TREE reply although none was asked for.
    session.sway.sendRaw(reply);
    if (!readsOn)
        session.sway.close();
    settle();
    QCOMPARE(session.told, QList<bool>{});
    if (readsOn) {
        // A focused full-screen window in a well-formed event proves that the watch still reads
        // messages after the bad one.
        session.sway.send(windowEvent("focus", window(10, otherPid(), 1, true)));
        QTRY_COMPARE(session.told, QList<bool>{true});
    } else {
        QTRY_VERIFY(!session.sway.connected());
    }
}

void TestSwayHoldWatch::holdEndsWithTheConnection()
{
    Session session;
    start(session, tree({workspace({window(10, otherPid(), 1, true)})}));
    QTRY_COMPARE(session.told, QList<bool>{true});
    session.sway.close();
    // Losing the connection ends a hold that was told, with a tell of false.
    QTRY_COMPARE(session.told, (QList<bool>{true, false}));
}

void TestSwayHoldWatch::noSocket()
{
    QTemporaryDir folder;
    // No server listens on this path, so connecting fails, and start() must then tell nothing.
    SwayHoldWatch watch(folder.filePath("no-such.sock"));
    QList<bool> told;
    watch.onHold = [&](Hold, bool holds) { told.append(holds); };
    watch.start();
    settle();
    QCOMPARE(told, QList<bool>{});
}

QTEST_GUILESS_MAIN(TestSwayHoldWatch)
#include "tst_swayholdwatch.moc"
