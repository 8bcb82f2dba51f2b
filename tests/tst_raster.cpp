// The battlefield's raster operations: exact per pixel, clipped at both
// images' edges, and scaled on a high-DPI surface.
#include "battlefield/raster.h"

#include <QtTest>

namespace {
// Builds a one-colour RGB32 image and sets its device pixel ratio after filling, so `size` counts
// device pixels: at ratio 2.0 a 20x20 image covers 10x10 logical pixels.
QImage filled(QSize size, QRgb colour, double ratio = 1.0)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.setDevicePixelRatio(ratio);
    return image;
}
} // namespace

class TestRaster : public QObject
{
    Q_OBJECT
private slots:
    void operations_data();
    void operations();
    void clipping_data();
    void clipping();
    void highDpiSurface();
    void saveAndRestore();
};

// Each row blits a 2x2 source into a 4x4 target at 1,1 and checks one pixel inside. In the last
// row Xor works per channel: 0xf0^0xff=0x0f, 0x0f^0xff=0xf0, 0xff^0x0f=0xf0.
void TestRaster::operations_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QRgb>("dst");
    QTest::addColumn<QRgb>("src");
    QTest::addColumn<QRgb>("expected");
    QTest::newRow("copy") << int(RasterOp::Copy) << qRgb(1, 2, 3) << qRgb(9, 8, 7) << qRgb(9, 8, 7);
    QTest::newRow("and with white keeps") << int(RasterOp::And) << qRgb(12, 34, 56) << qRgb(255, 255, 255) << qRgb(12, 34, 56);
    QTest::newRow("and with black cuts") << int(RasterOp::And) << qRgb(12, 34, 56) << qRgb(0, 0, 0) << qRgb(0, 0, 0);
    QTest::newRow("xor onto black paints") << int(RasterOp::Xor) << qRgb(0, 0, 0) << qRgb(200, 100, 50) << qRgb(200, 100, 50);
    QTest::newRow("xor with black keeps") << int(RasterOp::Xor) << qRgb(12, 34, 56) << qRgb(0, 0, 0) << qRgb(12, 34, 56);
    QTest::newRow("xor mixes bits") << int(RasterOp::Xor) << qRgb(0xf0, 0x0f, 0xff) << qRgb(0xff, 0xff, 0x0f) << qRgb(0x0f, 0xf0, 0xf0);
}

void TestRaster::operations()
{
    QFETCH(int, op);
    QFETCH(QRgb, dst);
    QFETCH(QRgb, src);
    QImage target = filled(QSize(4, 4), dst);
    const QImage source = filled(QSize(2, 2), src);
    // blit returns the target rectangle it changed: a 2x2 source placed at 1,1 gives QRect(1, 1,
    // 2, 2).
    QCOMPARE(blit(target, {1, 1}, source, source.rect(), RasterOp(op)), QRect(1, 1, 2, 2));
    QTEST(target.pixel(2, 2), "expected");
    // pixel() on an RGB32 image reports alpha as 255 by itself, so the raw word is read. Xor of
    // two opaque pixels would otherwise give alpha 0xff^0xff = 0.
    QCOMPARE(qAlpha(reinterpret_cast<const quint32 *>(target.constScanLine(2))[2]), 255); // stays opaque
    // Pixel 0,0 lies outside the blitted 1..2 square and must keep the target's colour.
    QCOMPARE(target.pixel(0, 0), dst);
}

// Target 10x10, strip 6x3. At 8,9 a 3x3 frame keeps columns 8..9 and row 9, giving 2x1. At -2,-1
// it keeps column 0 and rows 0..1, giving 1x2. A frame from column 4 of the 6-wide strip keeps
// columns 4..5, giving 2 wide. An empty QRect means nothing was changed.
void TestRaster::clipping_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QRect>("changed");
    QTest::newRow("inside") << QPoint(2, 2) << QRect(0, 0, 3, 3) << QRect(2, 2, 3, 3);
    QTest::newRow("past the right and bottom edges") << QPoint(8, 9) << QRect(0, 0, 3, 3) << QRect(8, 9, 2, 1);
    QTest::newRow("past the left and top edges") << QPoint(-2, -1) << QRect(0, 0, 3, 3) << QRect(0, 0, 1, 2);
    QTest::newRow("a frame beyond the strip") << QPoint(0, 0) << QRect(6, 0, 3, 3) << QRect();
    QTest::newRow("a frame half beyond the strip") << QPoint(0, 0) << QRect(4, 0, 3, 3) << QRect(0, 0, 2, 3);
    QTest::newRow("wholly off the surface") << QPoint(50, 50) << QRect(0, 0, 3, 3) << QRect();
}

void TestRaster::clipping()
{
    QFETCH(QPoint, at);
    QFETCH(QRect, source);
    QImage target = filled(QSize(10, 10), qRgb(10, 10, 10));
    const QImage strip = filled(QSize(6, 3), qRgb(255, 0, 0));
    // QTEST compares the rectangle blit reports with the row's "changed" column.
    QTEST(blit(target, at, strip, source, RasterOp::Copy), "changed");
}

void TestRaster::highDpiSurface()
{
    // A surface at twice the logical pixels: each sprite pixel covers 2x2.
    QImage surface = filled(QSize(20, 20), qRgb(0, 0, 0), 2.0);
    QImage sprite(2, 1, QImage::Format_RGB32);
    sprite.setPixel(0, 0, qRgb(255, 0, 0));
    sprite.setPixel(1, 0, qRgb(0, 0, 255));
    // The returned rectangle is in logical pixels. Logical 3,4 with two pixels maps to device
    // columns 6..9 and rows 8..9, which the checks below walk.
    QCOMPARE(blit(surface, {3, 4}, sprite, sprite.rect(), RasterOp::Xor), QRect(3, 4, 2, 1));
    for (QPoint p : {QPoint(6, 8), QPoint(7, 9)})
        QCOMPARE(surface.pixel(p), qRgb(255, 0, 0));
    for (QPoint p : {QPoint(8, 8), QPoint(9, 9)})
        QCOMPARE(surface.pixel(p), qRgb(0, 0, 255));
    // Column 10 and row 10 lie just past the sprite's device area and stay black.
    QCOMPARE(surface.pixel(10, 8), qRgb(0, 0, 0));
    QCOMPARE(surface.pixel(6, 10), qRgb(0, 0, 0));
    // The logical rect 0,0,10,10 covers the whole 20x20 device image. The blue pixel turns black
    // and the red one is kept.
    keepRedOnly(surface, QRect(0, 0, 10, 10));
    QCOMPARE(surface.pixel(8, 8), qRgb(0, 0, 0));
    QCOMPARE(surface.pixel(6, 8), qRgb(255, 0, 0));
}

// Runs at ratio 1 and 2. Each pixel's colour encodes its own device x,y, so any shifted or scaled
// copy would show up in the comparison.
void TestRaster::saveAndRestore()
{
    for (double ratio : {1.0, 2.0}) {
        // The size is multiplied by the ratio, so the logical surface is 40x30 in both runs.
        QImage surface(QSize(40, 30) * ratio, QImage::Format_RGB32);
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                surface.setPixel(x, y, qRgb(x, y, 7));
        surface.setDevicePixelRatio(ratio);
        const QImage before = surface;
        const QRect frame(30, 25, 20, 10); // reaches past the right and bottom edges
        const QImage saved = saveRect(surface, frame);
        surface.fill(Qt::black);
        restoreRect(surface, frame, saved);
        // Frame 30,25,20,10 clipped to the 40x30 logical surface leaves 30..39 by 25..29, which is
        // 10x5 logical pixels. Scaled by the ratio, that is the device area compared.
        const QRect device(QPoint(30, 25) * ratio, QSize(10, 5) * ratio);
        QCOMPARE(surface.copy(device), before.copy(device));
        // Pixel 0,0 lies outside the frame, so it must stay black after the restore.
        QCOMPARE(surface.pixel(0, 0), qRgb(0, 0, 0));
    }
}

QTEST_MAIN(TestRaster)
#include "tst_raster.moc"
