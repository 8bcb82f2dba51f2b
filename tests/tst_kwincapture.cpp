// The screen through KWin's own screenshot interface: the raw pixels read from
// the pipe become an image of the right size and format, the request against
// a stand-in KWin on a private bus, and the way a capture goes (KWin while it
// grants the screenshots, else the portal for the rest of the run).
#include "platform/wayland/captureroute.h"
#include "platform/wayland/kwinrequester.h"
#include "platform/wayland/portalrefusal.h"
#include "support/fightfixture.h"
#include "support/privatebus.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <thread>
#include <unistd.h>

namespace {
// Registered by StandInKWin on the private bus and looked up by DBusKWinRequester. Each test that
// registers it unregisters it again, because requestRefusedOrTooSlow begins by expecting no KWin
// on the bus.
const QString KWinService = QStringLiteral("org.kde.KWin");

// Builds the results map the way the test expects KWin to describe a raw picture. The stride is
// QImage's bytesPerLine, which includes the padding QImage adds to reach four-byte row alignment.
// The format is the QImage::Format enum's number as an unsigned value.
QVariantMap describe(const QImage &image)
{
    return {{QStringLiteral("type"), QStringLiteral("raw")},
            {QStringLiteral("width"), uint(image.width())},
            {QStringLiteral("height"), uint(image.height())},
            {QStringLiteral("stride"), uint(image.bytesPerLine())},
            {QStringLiteral("format"), uint(image.format())}};
}

// Copies every byte of the image, row padding included, so the result lines up with the stride
// that describe reports. The copy also lets the writer thread keep the bytes after the image
// changes or goes away.
QByteArray bytesOf(const QImage &image)
{
    return QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
}

// Answers CaptureArea as KWin does: the reply first, then the pixels written
// into the pipe from another thread; or refuses; or never closes the pipe.
class StandInKWin : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KWin.ScreenShot2")
public:
    // Write answers and then sends the pixels. Refuse sends an error reply. KeepOpen answers but
    // holds the write end of the pipe, so the reader never sees end of file.
    enum Mode { Write, Refuse, KeepOpen };
    Mode mode = Write;
    QImage picture;
    QRect area;
    QVariantMap options;

    // Joining here matters: destroying a std::thread that is still joinable calls std::terminate.
    ~StandInKWin() override { finish(); }
    // Waits for the writer and closes a kept descriptor. Tests call it before checking results, so
    // the thread has written everything. A second call through the destructor finds nothing left
    // to do, since the thread is no longer joinable and m_kept is back to -1.
    void finish()
    {
        if (m_writer.joinable())
            m_writer.join();
        if (m_kept >= 0)
            ::close(std::exchange(m_kept, -1));
    }

public slots:
    // Records the area and options before acting on the mode, so tests can check them even for a
    // refusal.
    QVariantMap CaptureArea(int x, int y, uint width, uint height, const QVariantMap &options,
                            const QDBusUnixFileDescriptor &pipe)
    {
        area = QRect(x, y, int(width), int(height));
        this->options = options;
        if (mode == Refuse) {
            // Once sendErrorReply is called, QtDBus sends that error instead of a normal reply and
            // ignores the returned map.
            sendErrorReply(QStringLiteral("org.kde.KWin.ScreenShot2.Error.NoAuthorized"),
                           QStringLiteral("The process is not authorized to take a screenshot"));
            return {};
        }
        // The QDBusUnixFileDescriptor owns its descriptor and closes it when destroyed.
        // Duplicating it gives the writer thread, or the kept slot, a descriptor that outlives
        // this call.
        const int fd = ::dup(pipe.fileDescriptor());
        if (mode == KeepOpen) {
            m_kept = fd;
        } else {
            // The write runs on a thread so this slot can return and its reply go out first.
            // Writing here instead would block the slot, before any reply is sent, as soon as a
            // picture larger than the pipe filled it.
            m_writer = std::thread([fd, bytes = bytesOf(picture)] {
                // Loops because write may take fewer bytes than asked. A zero or negative count
                // stops it, and closing the descriptor afterwards gives the reader end of file.
                qsizetype done = 0;
                while (done < bytes.size()) {
                    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
                    if (n <= 0)
                        break;
                    done += n;
                }
                ::close(fd);
            });
        }
        // Write and KeepOpen both reply with the picture's description, so under KeepOpen the
        // caller gets a valid description but the pixels never end.
        return describe(picture);
    }

private:
    std::thread m_writer;
    int m_kept = -1;
};

// Returns the preset answer for any area and counts calls, so tests can see whether the route
// asked KWin.
class FakeKWin : public KWinScreenShotRequester
{
public:
    KWinAnswer answer;
    int requests = 0;
    KWinAnswer requestArea(const QRect &) override
    {
        ++requests;
        return answer;
    }
};

class FakePortal : public ScreenshotRequester
{
public:
    // As the end of portalOnceKWinRefuses shows, an answer whose first field is 2 makes the route
    // report NotAllowed. A grab that reaches the portal with this answer fails.
    PortalAnswer answer{2, {}, PortalAnswer::Answered, {}};
    int requests = 0;
    PortalAnswer requestScreenshot(int) override
    {
        ++requests;
        return answer;
    }
};
} // namespace

class TestKWinCapture : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pixelsBecomeTheImage_data();
    void pixelsBecomeTheImage();
    void pixelsThatDoNotFit_data();
    void pixelsThatDoNotFit();
    void requestReadsThePipe();
    void requestRefusedOrTooSlow();
    void kwinWhileItGrants();
    void portalOnceKWinRefuses();
    void kwinFailureIsTheFightsAlone();
    void missingPicturesFolderNamed_data();
    void missingPicturesFolderNamed();

private:
    // Started once for the whole run in initTestCase. The two pipe tests skip when its address is
    // empty, which is the case when dbus-daemon is not available.
    PrivateBus m_bus;
};

void TestKWinCapture::initTestCase()
{
    // Needed so the QDBusUnixFileDescriptor argument of StandInKWin::CaptureArea can be marshalled
    // when the slot is exported.
    qRegisterMetaType<QDBusUnixFileDescriptor>();
    m_bus.start();
}

void TestKWinCapture::pixelsBecomeTheImage_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("padding"); // bytes at the end of each row
    QTest::newRow("RGB32") << QImage::Format_RGB32 << 0;
    // Worked stride: 37 ARGB32 pixels take 148 bytes a row, and 12 more give a stride of 160.
    QTest::newRow("premultiplied ARGB32, padded rows") << QImage::Format_ARGB32_Premultiplied << 12;
    QTest::newRow("RGBA8888") << QImage::Format_RGBA8888 << 0;
    // 37 RGB888 pixels take 111 bytes. QImage pads that row to 112, and 3 more give a stride of
    // 115, which is not a multiple of four.
    QTest::newRow("RGB888, odd rows") << QImage::Format_RGB888 << 3;
}

void TestKWinCapture::pixelsBecomeTheImage()
{
    QFETCH(QImage::Format, format);
    QFETCH(int, padding);
    const QImage pattern = patternImage(QSize(37, 21));
    const QImage converted = pattern.convertToFormat(format);
    // The stride reported to imageFrom counts the padding, so imageFrom has to step by the stride
    // and drop the trailing bytes of each row.
    const int stride = int(converted.bytesPerLine()) + padding;
    QByteArray pixels;
    for (int y = 0; y < converted.height(); ++y)
        pixels += QByteArray(reinterpret_cast<const char *>(converted.constScanLine(y)), converted.bytesPerLine())
                  + QByteArray(padding, '\xAB');
    QVariantMap results = describe(converted);
    results[QStringLiteral("stride")] = uint(stride);

    QString problem;
    const QImage image = KWinScreenShot::imageFrom(pixels, results, problem);
    QCOMPARE(problem, QString());
    // Every row expects RGB32 out, whatever format KWin described.
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(image, pattern);
    // Wiping the buffer would show through in the image if imageFrom had built it over the buffer
    // instead of copying.
    pixels.fill('\0');
    QCOMPARE(image, pattern); // the image has its own pixels
}

void TestKWinCapture::pixelsThatDoNotFit_data()
{
    QTest::addColumn<QVariantMap>("results");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("problem");
    // 10 RGB32 pixels make 40-byte rows, so 4 rows need 160 bytes. Each failing row differs from
    // this in one value or in the byte count.
    const QVariantMap fine{{QStringLiteral("width"), 10u},
                           {QStringLiteral("height"), 4u},
                           {QStringLiteral("stride"), 40u},
                           {QStringLiteral("format"), uint(QImage::Format_RGB32)}};
    auto with = [&](const char *key, const QVariant &value) {
        QVariantMap results = fine;
        results[QString::fromLatin1(key)] = value;
        return results;
    };
    // 159 bytes is one short of the 160 that 4 rows of 40 need.
    QTest::newRow("short") << fine << 159
                           << QStringLiteral("KWin sent 159 bytes for a picture of 10x4 pixels, 40 bytes a row");
    // A 39-byte stride is shorter than the 40 bytes that 10 RGB32 pixels take, so it is rejected
    // even though all 160 bytes arrived.
    QTest::newRow("rows too short") << with("stride", 39u) << 160
                                    << QStringLiteral("KWin sent 160 bytes for a picture of 10x4 pixels, 39 bytes a row");
    // With no keys every value reads as 0, so the size and format are reported as 0x0 and 0.
    QTest::newRow("no size") << QVariantMap() << 160
                             << QStringLiteral("KWin described its picture as 0x0 pixels of format 0");
    // Format_Indexed8 is enum number 3; a picture in that format is refused even with enough
    // bytes.
    QTest::newRow("indexed") << with("format", uint(QImage::Format_Indexed8)) << 160
                             << QStringLiteral("KWin described its picture as 10x4 pixels of format 3");
    QTest::newRow("unknown format") << with("format", 999u) << 160
                                    << QStringLiteral("KWin described its picture as 10x4 pixels of format 999");
}

void TestKWinCapture::pixelsThatDoNotFit()
{
    QFETCH(QVariantMap, results);
    QFETCH(int, bytes);
    QFETCH(QString, problem);
    QString said;
    // Each case expects a null image and the reason written into the out-parameter.
    QVERIFY(KWinScreenShot::imageFrom(QByteArray(bytes, '\x7F'), results, said).isNull());
    QCOMPARE(said, problem);
}

void TestKWinCapture::requestReadsThePipe()
{
    if (m_bus.address.isEmpty())
        QSKIP("dbus-daemon is not available");
    // Two named connections to the same bus: one owns KWin's name and object, the other makes the
    // call, so the request goes through the daemon.
    QDBusConnection kwinBus = QDBusConnection::connectToBus(m_bus.address, QStringLiteral("kwin-pipe"));
    QDBusConnection gameBus = QDBusConnection::connectToBus(m_bus.address, QStringLiteral("game-pipe"));
    StandInKWin kwin;
    // Larger than a pipe holds: read while KWin still writes.
    kwin.picture = patternImage(QSize(300, 200)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(kwinBus.registerObject(QStringLiteral("/org/kde/KWin/ScreenShot2"), &kwin,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(kwinBus.registerService(KWinService));

    DBusKWinRequester requester(gameBus);
    // The area, negative x included, must reach KWin unchanged.
    const KWinAnswer answer = requester.requestArea(QRect(-300, 10, 300, 200));
    // Joins the writer before comparing, so all 240000 bytes (300 by 200 by 4) have been written.
    kwin.finish();
    QCOMPARE(answer.error, QString());
    QCOMPARE(kwin.area, QRect(-300, 10, 300, 200));
    // The requester asks for no cursor and for native resolution.
    QCOMPARE(kwin.options.value(QStringLiteral("include-cursor")), QVariant(false));
    QCOMPARE(kwin.options.value(QStringLiteral("native-resolution")), QVariant(true));
    QCOMPARE(answer.results, describe(kwin.picture));
    QCOMPARE(answer.pixels, bytesOf(kwin.picture));
    // Unregistering and disconnecting leaves the bus without KWin for the next test, which starts
    // by expecting none.
    kwinBus.unregisterService(KWinService);
    QDBusConnection::disconnectFromBus(kwinBus.name());
    QDBusConnection::disconnectFromBus(gameBus.name());
}

void TestKWinCapture::requestRefusedOrTooSlow()
{
    if (m_bus.address.isEmpty())
        QSKIP("dbus-daemon is not available");
    QDBusConnection kwinBus = QDBusConnection::connectToBus(m_bus.address, QStringLiteral("kwin-slow"));
    QDBusConnection gameBus = QDBusConnection::connectToBus(m_bus.address, QStringLiteral("game-slow"));
    DBusKWinRequester requester(gameBus, 300);

    // With nothing owning KWin's name the call fails, and the requester counts that as a refusal.
    KWinAnswer answer = requester.requestArea(QRect(0, 0, 8, 8));
    QVERIFY2(answer.refused, "no KWin on the bus is a refusal");

    StandInKWin kwin;
    kwin.picture = patternImage(QSize(8, 8));
    QVERIFY(kwinBus.registerObject(QStringLiteral("/org/kde/KWin/ScreenShot2"), &kwin,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(kwinBus.registerService(KWinService));
    kwin.mode = StandInKWin::Refuse;
    answer = requester.requestArea(QRect(0, 0, 8, 8));
    QVERIFY(answer.refused);
    // The error text wraps KWin's own message in parentheses.
    QCOMPARE(answer.error, QStringLiteral("KWin did not take the screenshot (The process is not authorized to "
                                          "take a screenshot)"));

    // The reply arrives but the pipe never reaches end of file, so the requester must give up on
    // its own. That counts as a failure, not a refusal, and the elapsed check bounds how long it
    // may wait.
    kwin.mode = StandInKWin::KeepOpen;
    QElapsedTimer waited;
    waited.start();
    answer = requester.requestArea(QRect(0, 0, 8, 8));
    QVERIFY(!answer.refused);
    QCOMPARE(answer.error, QStringLiteral("KWin did not send the picture in time"));
    QVERIFY(waited.elapsed() < 3000);
    // Closes the held write end before tearing down.
    kwin.finish();
    kwinBus.unregisterService(KWinService);
    QDBusConnection::disconnectFromBus(kwinBus.name());
    QDBusConnection::disconnectFromBus(gameBus.name());
}

void TestKWinCapture::kwinWhileItGrants()
{
    FakeKWin kwinRequester;
    QImage picture = patternImage(QSize(64, 48)); // twice the 32x24 logical pixels
    // The answer is built before the ratio is set, so its bytes and description are plain 64x48
    // pixels; the grabbed image is still expected to carry the 2.0 ratio.
    kwinRequester.answer = {describe(picture), bytesOf(picture), {}};
    picture.setDevicePixelRatio(2.0);
    FakePortal portalRequester;
    KWinScreenShot kwin(kwinRequester);
    ScreenshotPortal portal(portalRequester);
    CaptureRoute route(kwin, portal);

    QImage image;
    for (int fight = 0; fight < 2; ++fight) {
        // Both grabs go to KWin: a grant keeps the route on KWin and the portal is never asked.
        QVERIFY(route.grab(image, {QRect(0, 0, 32, 24), QRect(0, 0, 64, 48), QSize(64, 48), 2.0}));
        QCOMPARE(image, picture);
        QCOMPARE(image.devicePixelRatio(), 2.0);
        QVERIFY(route.takeProblem().isNone());
    }
    QCOMPARE(kwinRequester.requests, 2);
    QCOMPARE(portalRequester.requests, 0);
}

void TestKWinCapture::portalOnceKWinRefuses()
{
    FakeKWin kwinRequester;
    // The last field, true, marks a refusal, which is what moves the route to the portal.
    kwinRequester.answer = {{}, {}, QStringLiteral("not authorized"), true};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Screenshot.png"));
    const QImage picture = patternImage(QSize(40, 30));
    FakePortal portalRequester;
    KWinScreenShot kwin(kwinRequester);
    ScreenshotPortal portal(portalRequester);
    CaptureRoute route(kwin, portal);

    QImage image;
    for (int fight = 0; fight < 3; ++fight) {
        // Written before each grab so each of the three portal answers points at an existing
        // picture.
        QVERIFY(picture.save(path));
        portalRequester.answer = {0, {{QStringLiteral("uri"), QUrl::fromLocalFile(path).toString()}},
                                  PortalAnswer::Answered, {}};
        QVERIFY(route.grab(image, {QRect(0, 0, 40, 30), QRect(0, 0, 40, 30), QSize(40, 30), 1.0}));
        QCOMPARE(image, picture);
        QVERIFY(route.takeProblem().isNone());
    }
    // KWin is asked only on the first grab; after its refusal the route stays with the portal.
    QCOMPARE(kwinRequester.requests, 1);
    QCOMPARE(portalRequester.requests, 3);
    QVERIFY(!route.triesKWin());

    // A portal refusal now fails the grab with NotAllowed, and the route does not go back to KWin.
    portalRequester.answer = {2, {}, PortalAnswer::Answered, {}};
    QVERIFY(!route.grab(image, {QRect(0, 0, 40, 30), QRect(0, 0, 40, 30), QSize(40, 30), 1.0}));
    QCOMPARE(route.takeProblem().kind, CaptureProblem::NotAllowed);
}

void TestKWinCapture::kwinFailureIsTheFightsAlone()
{
    FakeKWin kwinRequester;
    // The last field, false, makes this a failure that is not a refusal.
    kwinRequester.answer = {{}, {}, QStringLiteral("KWin did not send the picture in time"), false};
    FakePortal portalRequester;
    KWinScreenShot kwin(kwinRequester);
    ScreenshotPortal portal(portalRequester);
    CaptureRoute route(kwin, portal);

    QImage image = patternImage(QSize(40, 30));
    const QImage before = image;
    // The failed grab leaves the image as it was, reports Failed with KWin's text, and does not
    // fall back to the portal.
    QVERIFY(!route.grab(image, {QRect(0, 0, 40, 30), QRect(0, 0, 40, 30), QSize(40, 30), 1.0}));
    QCOMPARE(image, before);
    const CaptureProblem problem = route.takeProblem();
    QCOMPARE(problem.kind, CaptureProblem::Failed);
    QCOMPARE(problem.detail, QStringLiteral("KWin did not send the picture in time"));
    QCOMPARE(portalRequester.requests, 0);

    const QImage picture = patternImage(QSize(40, 30));
    kwinRequester.answer = {describe(picture), bytesOf(picture), {}};
    // The next grab asks KWin again and succeeds, so a failure affects only that grab.
    QVERIFY(route.grab(image, {QRect(0, 0, 40, 30), QRect(0, 0, 40, 30), QSize(40, 30), 1.0}));
    QCOMPARE(kwinRequester.requests, 2);
}

// QTest columns of these types need them declared as metatypes.
Q_DECLARE_METATYPE(DesktopFamily)
Q_DECLARE_METATYPE(CaptureProblem::Kind)

void TestKWinCapture::missingPicturesFolderNamed_data()
{
    QTest::addColumn<DesktopFamily>("family");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<CaptureProblem::Kind>("refusal");
    QTest::addColumn<bool>("named");
    // KDE's portal answers as if the player had cancelled.
    QTest::newRow("KDE, no folder, cancelled") << DesktopFamily::Kde << false << CaptureProblem::Cancelled << true;
    QTest::newRow("KDE, no folder, refused") << DesktopFamily::Kde << false << CaptureProblem::NotAllowed << true;
    QTest::newRow("KDE, no folder, no answer") << DesktopFamily::Kde << false << CaptureProblem::NoAnswer << false;
    QTest::newRow("KDE with the folder") << DesktopFamily::Kde << true << CaptureProblem::Cancelled << false;
    // Only KDE's answers are rewritten; the same refusal on GNOME stays NotAllowed.
    QTest::newRow("another desktop, no folder") << DesktopFamily::Gnome << false << CaptureProblem::NotAllowed
                                                << false;
}

void TestKWinCapture::missingPicturesFolderNamed()
{
    QFETCH(DesktopFamily, family);
    QFETCH(bool, folderExists);
    QFETCH(CaptureProblem::Kind, refusal);
    QFETCH(bool, named);
    QTemporaryDir home;
    const QString pictures = home.filePath(QStringLiteral("Pictures"));
    if (folderExists)
        QVERIFY(QDir().mkdir(pictures));
    // When named, the expected kind is NoPicturesFolder with the folder's path in native
    // separators. Otherwise the refusal comes back unchanged with an empty detail.
    const CaptureProblem problem = explainRefusal({refusal, {}}, family, pictures);
    QCOMPARE(problem.kind, named ? CaptureProblem::NoPicturesFolder : refusal);
    QCOMPARE(problem.detail, named ? QDir::toNativeSeparators(pictures) : QString());
}

QTEST_GUILESS_MAIN(TestKWinCapture)
#include "tst_kwincapture.moc"
