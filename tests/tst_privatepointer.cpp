// Fights on a desktop that keeps the pointer to itself and takes pictures of
// the screen only through its portal (Wayland): the load position, the recoil
// of the gunsight's picture and the word about a failed capture.
#include "support/fightfixture.h"

#include <QtTest>

namespace {
struct PrivateFight : FightFixture
{
    PrivateFight()
    {
        desktop.pointerPrivate = true;
        desktop.cursor = QPoint(123, 45); // stale: never to be read
    }
    // A click where the battlefield last saw the pointer.
    void click(quint64 eventTime = 0) { fight.fireShot(eventTime); }
};
} // namespace

class TestPrivatePointer : public QObject
{
    Q_OBJECT
private slots:
    void firstPlaceLearnedIsTheLoadPosition_data();
    void firstPlaceLearnedIsTheLoadPosition();
    void recoilMovesTheGunsightPicture_data();
    void recoilMovesTheGunsightPicture();
    void captureProblemToldOnceAfterTheFight();
};

void TestPrivatePointer::firstPlaceLearnedIsTheLoadPosition_data()
{
    QTest::addColumn<bool>("entered");
    QTest::newRow("first move") << false;
    QTest::newRow("entered before any move") << true;
}

void TestPrivatePointer::firstPlaceLearnedIsTheLoadPosition()
{
    QFETCH(bool, entered);
    PrivateFight f;
    f.fightNowAt(10, 10);
    if (entered)
        f.fight.pointerSeen(QPoint(200, 100));
    else
        f.fight.mouseMove(QPoint(200, 100), 500);
    QCOMPARE(QPoint(f.state().loadCursorX, f.state().loadCursorY), QPoint(200, 100));
    QVERIFY(!f.fight.attackTimer().isEnabled());
    QVERIFY(f.fight.awaitsFirstMoveOfRun());

    f.fight.mouseMove(QPoint(200, 100), 510); // a notice where it was learned
    QVERIFY(!f.fight.attackTimer().isEnabled());
    f.fight.pointerSeen(QPoint(300, 300)); // a later enter teaches nothing
    f.clock.now = 4000;
    f.fight.mouseMove(QPoint(201, 100), 520);
    QVERIFY(f.fight.attackTimer().isEnabled());
    QCOMPARE(f.state().drawStartEventTime, quint64(520));
    QCOMPARE(f.state().drawStartTime, 4000.0);
    QVERIFY(f.desktop.cursorMoves.isEmpty());

    // The next fight learns its own load position.
    f.fight.leave();
    f.fightNowAt(10, 10);
    f.fight.mouseMove(QPoint(201, 100), 900);
    QVERIFY(!f.fight.attackTimer().isEnabled());
    QCOMPARE(QPoint(f.state().loadCursorX, f.state().loadCursorY), QPoint(201, 100));
}

void TestPrivatePointer::recoilMovesTheGunsightPicture_data()
{
    QTest::addColumn<QPoint>("moveTo"); // between the shots; null: no move
    QTest::addColumn<bool>("hits");
    QTest::addColumn<QPoint>("aim");
    // The enemy at 300,200: his hit box starts at column 303. The pointer
    // rests at 302,240, a column left of it; the kick is right 1, up 1.
    QTest::newRow("still: aims at the gunsight") << QPoint() << true << QPoint(303, 239);
    QTest::newRow("a notice where it rests") << QPoint(302, 240) << true << QPoint(303, 239);
    QTest::newRow("moved: the gunsight is back") << QPoint(302, 241) << false << QPoint(302, 241);
}

// The pointer stays; the gunsight's picture jumps by the kick, the next shot
// aims where it shows, and the player's next move brings it back.
void TestPrivatePointer::recoilMovesTheGunsightPicture()
{
    QFETCH(QPoint, moveTo);
    QFETCH(bool, hits);
    QFETCH(QPoint, aim);
    PrivateFight f;
    f.fightNowAt(300, 200);
    f.fight.mouseMove(QPoint(250, 190));
    f.fight.mouseMove(QPoint(302, 240)); // the draw

    f.random.queue = {0.5f, 0.0f, 0.0f}; // right 1, up 1
    f.click();
    QVERIFY(f.state().enemyAlive);
    QCOMPARE(f.view()->presented.last(), QRect(300, 238, 5, 5));
    QCOMPARE(f.view()->gunsightOffset, QPoint(1, -1));
    QVERIFY(f.desktop.cursorMoves.isEmpty());

    if (!moveTo.isNull())
        f.fight.mouseMove(moveTo);
    QCOMPARE(f.view()->gunsightOffset, aim - (moveTo.isNull() ? QPoint(302, 240) : moveTo));
    f.click();
    QCOMPARE(f.state().enemyAlive, !hits);
    QVERIFY(f.view()->presented.contains(QRect(aim - QPoint(2, 2), QSize(5, 5))));
    QVERIFY(f.desktop.cursorMoves.isEmpty());

    // A new fight shows the gunsight at the pointer again.
    f.fight.leave();
    f.fightNowAt(300, 200);
    QCOMPARE(f.state().sightOffset, QPoint());
}

void TestPrivatePointer::captureProblemToldOnceAfterTheFight()
{
    PrivateFight f;
    f.desktop.screen = QImage();
    f.desktop.refusal = QStringLiteral("the screenshot was cancelled or not allowed");
    for (int boxesAfter : {2, 3}) { // cowardice and the capture, then cowardice alone
        f.fightNowAt(10, 10);
        QCOMPARE(f.view()->image.pixel(700, 500), f.view()->image.pixel(333, 111)); // the plain colour
        f.fight.leave();
        QCOMPARE(f.dialogs.boxes.size(), boxesAfter);
    }
    QCOMPARE(f.dialogs.boxes[1].title, QStringLiteral("Trigoza"));
    QVERIFY2(f.dialogs.boxes[1].text.startsWith(QStringLiteral(
                 "Trigoza could not take a picture of your desktop: the screenshot was cancelled or not allowed. "
                 "The fight was shown on a plain background.")),
             qPrintable(f.dialogs.boxes[1].text));
    QVERIFY(f.dialogs.boxes[1].text.contains(QStringLiteral("privacy settings")));
}

QTEST_MAIN(TestPrivatePointer)
#include "tst_privatepointer.moc"
