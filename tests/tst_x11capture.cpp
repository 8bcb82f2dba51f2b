// The frozen desktop on an X server: the capture through shared memory, whose
// segment is the battlefield's picture itself. Runs on Qt's X11 platform where
// there is a display (./test.sh gives one) and is skipped elsewhere.
#include "platform/desktop.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QTest>
#include <memory>

namespace {

// Colours that a wrong stride, channel order or top byte would spoil.
class GradientWindow : public QRasterWindow
{
public:
    void setInverted(bool inverted)
    {
        m_inverted = inverted;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, width(), height());
        gradient.setColorAt(m_inverted ? 1 : 0, QColor(250, 10, 30));
        gradient.setColorAt(0.5, QColor(20, 200, 90));
        gradient.setColorAt(m_inverted ? 0 : 1, QColor(40, 60, 240));
        painter.fillRect(QRect(QPoint(0, 0), size()), gradient);
    }

private:
    bool m_inverted = false;
};

bool everyTopByteFull(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] >> 24) != 0xff)
                return false;
        }
    }
    return true;
}

} // namespace

class TestX11Capture : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { showInverted(false); }
    void captureIsTheScreen();
    void pictureOutlivesTheDesktop();
    void keptPictureStaysAsItWas_data();
    void keptPictureStaysAsItWas();

private:
    static QImage qtCapture();
    void showInverted(bool inverted);

    GradientWindow m_window;
};

void TestX11Capture::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    m_window.setGeometry(40, 40, 320, 200);
    m_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    QTest::qWait(200);
}

// Qt's own capture of the screen, through the X protocol.
QImage TestX11Capture::qtCapture()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

void TestX11Capture::showInverted(bool inverted)
{
    m_window.setInverted(inverted);
    QTest::qWait(200);
}

void TestX11Capture::captureIsTheScreen()
{
    std::unique_ptr<Desktop> desktop(createSystemDesktop());
    QImage picture;
    QVERIFY(desktop->grabScreen(picture));
    QCOMPARE(picture.format(), QImage::Format_RGB32);
    QCOMPARE(picture, qtCapture());
    QVERIFY(everyTopByteFull(picture));

    // The next fight's capture goes into the same memory.
    const uchar *memory = picture.constBits();
    showInverted(true);
    QVERIFY(desktop->grabScreen(picture));
    QCOMPARE(picture.constBits(), memory);
    QCOMPARE(picture, qtCapture());
    QVERIFY(everyTopByteFull(picture));
}

void TestX11Capture::pictureOutlivesTheDesktop()
{
    std::unique_ptr<Desktop> desktop(createSystemDesktop());
    QImage picture;
    QVERIFY(desktop->grabScreen(picture));
    const QImage before = picture.copy();
    desktop.reset();
    QCOMPARE(picture, before);
    picture.fill(Qt::black);
    QCOMPARE(picture.pixel(0, 0), qRgb(0, 0, 0));
}

void TestX11Capture::keptPictureStaysAsItWas_data()
{
    QTest::addColumn<bool>("pictureChanged");
    QTest::newRow("a copy of the picture") << false;
    QTest::newRow("a copy, then the picture drawn on") << true;
}

void TestX11Capture::keptPictureStaysAsItWas()
{
    QFETCH(bool, pictureChanged);
    std::unique_ptr<Desktop> desktop(createSystemDesktop());
    QImage picture;
    QVERIFY(desktop->grabScreen(picture));
    const QImage kept = picture;
    const QImage before = picture.copy();
    if (pictureChanged)
        picture.fill(Qt::black);

    showInverted(true);
    QVERIFY(desktop->grabScreen(picture));
    QCOMPARE(kept, before);
    QCOMPARE(picture, qtCapture());
    QVERIFY(picture != before);
}

int main(int argc, char *argv[])
{
    // The capture is the X server's own: on Qt's X11 platform where there is one.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    TestX11Capture test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11capture.moc"
