// The screen scramble: block size and shift per screen, and one block copy.
#include "battlefield/scramble.h"
#include "support/fightfixture.h"

#include <QtTest>

class TestScramble : public QObject
{
    Q_OBJECT
private slots:
    void geometry_data();
    void geometry();
    void blockSlidesDown();
    void blockAtTheEdgeIsClipped();
};

void TestScramble::geometry_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("block");
    QTest::addColumn<int>("shift");
    // The block is the screen size divided by 15 in each direction, rounded; at 1024x768, 1024/15
    // is about 68.3 and 768/15 is 51.2, giving 68x51.
    QTest::newRow("1024x768") << QSize(1024, 768) << QSize(68, 51) << 5;
    QTest::newRow("800x600") << QSize(800, 600) << QSize(53, 40) << 4;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(128, 72) << 7;
    // These two heights divide to exactly .5, so they pin half-to-even rounding: both results, 8
    // and 2, are even.
    QTest::newRow("a half to even: 1125 high") << QSize(30, 1125) << QSize(2, 75) << 8; // 7.5 -> 8
    QTest::newRow("a half to even: 375 high") << QSize(30, 375) << QSize(2, 25) << 2;   // 2.5 -> 2
}

void TestScramble::geometry()
{
    QFETCH(QSize, screen);
    const ScrambleGeometry g = scrambleGeometry(screen.width(), screen.height());
    QTEST(QSize(g.blockWidth, g.blockHeight), "block");
    QTEST(g.shift, "shift");
}

void TestScramble::blockSlidesDown()
{
    const QImage before = patternImage(QSize(800, 600));
    QImage surface = before;
    // The fractional corner rounds to (100, 201); the block is 53x40 on an 800x600 screen and
    // moves down by that screen's shift of 4. The returned rectangle is where it lands.
    const QRect changed = scrambleBlock(surface, 100.4, 200.6, 800, 600);
    // A 53x40 block from (100, 201) now stands 4 pixels lower.
    QCOMPARE(changed, QRect(100, 205, 53, 40));
    QCOMPARE(surface.copy(100, 205, 53, 40), before.copy(100, 201, 53, 40));
    // Everything above the landing row is unchanged, including rows 201 to 204, so the block's old
    // top rows keep their pixels.
    QCOMPARE(surface.copy(0, 0, 800, 205), before.copy(0, 0, 800, 205));
    // Column 153 is the first column right of the block, which spans 100 to 152, so it is
    // untouched.
    QCOMPARE(surface.pixel(153, 220), before.pixel(153, 220));
}

void TestScramble::blockAtTheEdgeIsClipped()
{
    QImage surface = patternImage(QSize(800, 600));
    const QImage before = surface;
    // A block starting at (790, 595), moved down 4 to row 599, is clipped to the screen: 10
    // columns wide and a single row high.
    QCOMPARE(scrambleBlock(surface, 790, 595, 800, 600), QRect(790, 599, 10, 1));
    QCOMPARE(surface.pixel(795, 599), before.pixel(795, 595));
    const QRect corner = scrambleBlock(surface, 799.9, 599.9, 800, 600);
    // Near the far corner the call may change nothing; whatever it returns must lie inside the
    // screen.
    QVERIFY(corner.isEmpty() || QRect(0, 0, 800, 600).contains(corner));
}

QTEST_MAIN(TestScramble)
#include "tst_scramble.moc"
