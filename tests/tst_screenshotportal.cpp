// The screen through the desktop portal: the answer's picture file is read,
// fitted to the screen and removed; every failure says why.
#include "platform/screenshotportal.h"
#include "support/fightfixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {
// Returns the canned answer on every request, counting requests and keeping the last timeout, so
// tests can check which timeout each portal call uses.
class FakeRequester : public ScreenshotRequester
{
public:
    PortalAnswer answer;
    int requests = 0;
    int lastTimeoutMs = 0;
    PortalAnswer requestScreenshot(int timeoutMs) override
    {
        ++requests;
        lastTimeoutMs = timeoutMs;
        return answer;
    }
};

// An answered request with response code 0 and a "uri" result, the shape of a successful capture.
PortalAnswer done(const QString &uri)
{
    return {0, {{QStringLiteral("uri"), uri}}, PortalAnswer::Answered, QString()};
}
} // namespace

// Registering the types lets them be used as QTest data columns.
Q_DECLARE_METATYPE(PortalAnswer)
Q_DECLARE_METATYPE(CaptureProblem::Kind)

class TestScreenshotPortal : public QObject
{
    Q_OBJECT
private slots:
    void pictureFittedToTheScreen_data();
    void pictureFittedToTheScreen();
    void failuresSayWhy_data();
    void failuresSayWhy();
    void askingKeepsNoPicture();
};

// Each row gives the picture file's size, the primary screen's rectangle and the desktop's size in
// device pixels, Qt's pixel ratio, and the expected crop and pixel ratio of the image the fight
// receives.
void TestScreenshotPortal::pictureFittedToTheScreen_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("screen"); // device pixels on the desktop
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("cornerFrom"); // the picture's pixel at the screen's top-left corner
    QTest::addColumn<QSize>("size");         // of the image the fight gets
    QTest::addColumn<qreal>("imageRatio");
    QTest::newRow("one screen") << QSize(64, 48) << QRect(0, 0, 64, 48) << QSize(64, 48) << 1.0 << QPoint(0, 0)
                                << QSize(64, 48) << 1.0;
    QTest::newRow("twice the pixels") << QSize(128, 96) << QRect(0, 0, 128, 96) << QSize(128, 96) << 2.0
                                      << QPoint(0, 0) << QSize(128, 96) << 2.0;
    // The picture covers a 100-wide desktop and the screen starts at x 36, so the image is the
    // 64x48 crop taken from there.
    QTest::newRow("the primary right of another") << QSize(100, 48) << QRect(36, 0, 64, 48) << QSize(100, 48)
                                                   << 1.0 << QPoint(36, 0) << QSize(64, 48) << 1.0;
    // Scale 1.5, which Qt's screen reports as 2: the picture keeps its pixels.
    QTest::newRow("fractional scale") << QSize(96, 72) << QRect(0, 0, 128, 96) << QSize(128, 96) << 2.0
                                      << QPoint(0, 0) << QSize(96, 72) << 1.5;
    // The picture is 150 wide for a 200-wide desktop, a factor of 0.75. The screen's offset of 72
    // scales to 54, its 128x96 size to 96x72, and its ratio of 2 to 1.5.
    QTest::newRow("fractional scale, the primary right of another")
        << QSize(150, 72) << QRect(72, 0, 128, 96) << QSize(200, 96) << 2.0 << QPoint(54, 0) << QSize(96, 72)
        << 1.5;
}

void TestScreenshotPortal::pictureFittedToTheScreen()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, screen);
    QFETCH(QSize, desktop);
    QFETCH(qreal, ratio);
    QFETCH(QPoint, cornerFrom);
    QFETCH(QSize, size);
    QFETCH(qreal, imageRatio);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Screenshot.png"));
    const QImage written = patternImage(picture);
    QVERIFY(written.save(path));

    FakeRequester requester;
    requester.answer = done(QUrl::fromLocalFile(path).toString());
    ScreenshotPortal portal(requester);
    // The image starts at 10x10 and ARGB32, so the checks prove grab replaces both its size and
    // its format.
    QImage image(10, 10, QImage::Format_ARGB32);
    QVERIFY(portal.grab(image, screen, desktop, ratio));
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(image.devicePixelRatio(), imageRatio);
    // The image's top-left pixel must come from the picture's pixel at the screen's corner, and
    // its bottom-right pixel from the same offset.
    QCOMPARE(image.pixel(0, 0), written.pixel(cornerFrom));
    QCOMPARE(image.pixel(size.width() - 1, size.height() - 1),
             written.pixel(cornerFrom + QPoint(size.width() - 1, size.height() - 1)));
    // After a successful read, the portal's picture file is deleted.
    QVERIFY(!QFile::exists(path));
    // A success leaves no problem to report.
    QVERIFY(portal.takeProblem().isNone());
}

void TestScreenshotPortal::failuresSayWhy_data()
{
    QTest::addColumn<PortalAnswer>("answer");
    QTest::addColumn<CaptureProblem::Kind>("kind");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<bool>("fileRemoved");
    const QString file = QStringLiteral("FILE");
    // When the portal cannot be reached or never answers, the requester's message becomes the
    // problem's detail.
    QTest::newRow("no portal") << PortalAnswer{2, {}, PortalAnswer::NoService, QStringLiteral("no service")}
                               << CaptureProblem::NoService << QStringLiteral("no service") << false;
    QTest::newRow("no answer") << PortalAnswer{2, {}, PortalAnswer::NoAnswer, QStringLiteral("no answer")}
                               << CaptureProblem::NoAnswer << QStringLiteral("no answer") << false;
    // An answered request with response code 1 counts as cancelled, and one with code 2 as not
    // allowed; neither carries a detail.
    QTest::newRow("the player cancelled") << PortalAnswer{1, {}, PortalAnswer::Answered, {}}
                                          << CaptureProblem::Cancelled << QString() << false;
    QTest::newRow("refused") << PortalAnswer{2, {}, PortalAnswer::Answered, {}} << CaptureProblem::NotAllowed
                             << QString() << false;
    // Code 0 with no uri, or with a uri that is not a local file, fails with the same detail, and
    // no file is read or removed.
    QTest::newRow("no uri") << PortalAnswer{0, {}, PortalAnswer::Answered, {}} << CaptureProblem::Failed
                            << QStringLiteral("the desktop gave no picture file") << false;
    QTest::newRow("not a local file") << done(QStringLiteral("https://example.org/shot.png")) << CaptureProblem::Failed
                                      << QStringLiteral("the desktop gave no picture file") << false;
    QTest::newRow("missing file") << done(QStringLiteral("file:///nowhere/Screenshot.png")) << CaptureProblem::Failed
                                  << QStringLiteral("the picture /nowhere/Screenshot.png could not be read") << false;
    // Only here does the uri lead to an existing file; it cannot be read as a picture, yet it is
    // still removed.
    QTest::newRow("not a picture") << done(file) << CaptureProblem::Failed
                                   << QStringLiteral("the picture FILE could not be read") << true;
}

void TestScreenshotPortal::failuresSayWhy()
{
    QFETCH(PortalAnswer, answer);
    QFETCH(CaptureProblem::Kind, kind);
    QFETCH(QString, detail);
    QFETCH(bool, fileRemoved);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Screenshot.png"));
    // Every row gets a file that exists but holds no image; only a uri that leads to it can make
    // the portal remove it.
    QFile junk(path);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    const QString uri = answer.results.value(QStringLiteral("uri")).toString();
    if (uri == QStringLiteral("FILE"))
        answer.results[QStringLiteral("uri")] = QUrl::fromLocalFile(path).toString();
    detail.replace(QStringLiteral("FILE"), path);

    FakeRequester requester;
    requester.answer = answer;
    ScreenshotPortal portal(requester);
    QImage image = patternImage(QSize(64, 48));
    const QImage before = image;
    // A failed grab must leave the caller's image exactly as it was.
    QVERIFY(!portal.grab(image, QRect(0, 0, 64, 48), QSize(64, 48), 1.0));
    QCOMPARE(image, before);
    QCOMPARE(QFile::exists(path), !fileRemoved);
    // Capturing uses CaptureTimeoutMs, while asking uses QuestionTimeoutMs.
    QCOMPARE(requester.lastTimeoutMs, ScreenshotPortal::CaptureTimeoutMs);
    const CaptureProblem problem = portal.takeProblem();
    QCOMPARE(problem.kind, kind);
    QCOMPARE(problem.detail, detail);
    // takeProblem clears the problem, so a second call finds none.
    QVERIFY(portal.takeProblem().isNone());
}

// The question before the first fight: the player has time to answer, and
// the picture that comes is not kept.
void TestScreenshotPortal::askingKeepsNoPicture()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Screenshot.png"));
    QVERIFY(patternImage(QSize(8, 8)).save(path));
    FakeRequester requester;
    requester.answer = done(QUrl::fromLocalFile(path).toString());
    ScreenshotPortal portal(requester);
    // Asking succeeds when the request is answered with a picture; the picture is deleted rather
    // than kept.
    QVERIFY(portal.ask().isNone());
    QCOMPARE(requester.lastTimeoutMs, ScreenshotPortal::QuestionTimeoutMs);
    QVERIFY(!QFile::exists(path));

    // A refusal while asking is reported as NotAllowed, just as it is for a capture.
    requester.answer = PortalAnswer{2, {}, PortalAnswer::Answered, {}};
    QCOMPARE(portal.ask().kind, CaptureProblem::NotAllowed);
}

QTEST_GUILESS_MAIN(TestScreenshotPortal)
#include "tst_screenshotportal.moc"
