// Starting a fight: the timers' rules, placing the enemy, the frozen desktop
// with the first frame, the draw trigger and Timed Fight.
#include "battlefield/raster.h"
#include "support/fightfixture.h"

#include <QtTest>

class TestFight : public QObject
{
    Q_OBJECT
private slots:
    void timerRules();
    void timerKeepsToItsSchedule();
    void placeEnemy_data();
    void placeEnemy();
    void armTimedFight_data();
    void armTimedFight();
    void startFightComposesFirstFrame();
    void startFightWithClearScreenOrNoCapture();
    void drawTrigger_data();
    void drawTrigger();
    void clickBeforeFirstMove();
    void primaryScreenAwayFromTheOrigin();
    void timedFightToggle();
    void timedFightCountdown();
    void fightNowRefusedWhileDisabled();
};

void TestFight::timerRules()
{
    GameTimer timer(true, 0);
    QVERIFY(!timer.isRunning()); // interval 0 never ticks
    timer.setInterval(50);
    QVERIFY(timer.isRunning());
    timer.setEnabled(false);
    QVERIFY(!timer.isRunning());
    timer.setInterval(70); // a disabled timer keeps still
    QVERIFY(!timer.isRunning());
    QCOMPARE(timer.interval(), 70);
    timer.setInterval(-5);
    QCOMPARE(timer.interval(), 0);

    // Enabling, and a new interval while enabled, restart the countdown.
    int ticks = 0;
    GameTimer counting(false, 40);
    counting.onTick = [&] { ++ticks; };
    counting.setEnabled(true);
    QTest::qWait(25);
    counting.setEnabled(true);
    QTest::qWait(25);
    QCOMPARE(ticks, 0);
    counting.setInterval(40);
    QTest::qWait(25);
    QCOMPARE(ticks, 0);
    QTRY_VERIFY_WITH_TIMEOUT(ticks > 0, 1000);
}

// A timer with a clock: tick k is due k intervals after the start, however
// late the ticks before it ran.
void TestFight::timerKeepsToItsSchedule()
{
    FakeClock clock;
    clock.now = 1000;
    GameTimer timer(false, 55, &clock);
    int ticks = 0;
    timer.onTick = [&] { ++ticks; };
    timer.setEnabled(true);
    for (int k = 1; k <= 6; ++k) {
        QCOMPARE(timer.nextDueMs(), 1000.0 + k * 55);
        clock.now = timer.nextDueMs() + (k % 2 ? 4 : 50); // late by a few ms, or nearly a tick
        timer.tick();
    }
    QCOMPARE(ticks, 6);
    QCOMPARE(timer.nextDueMs(), 1000.0 + 7 * 55);
    timer.setInterval(100); // a new interval starts the schedule anew
    QCOMPARE(timer.nextDueMs(), clock.now + 100);
}

void TestFight::placeEnemy_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<float>("r1");
    QTest::addColumn<float>("r2");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("lowest") << QSize(800, 600) << 0.0f << 0.0f << QPoint(0, 0);
    QTest::newRow("highest") << QSize(800, 600) << 0.99999994f << 0.99999994f << QPoint(759, 529);
    QTest::newRow("middle") << QSize(1024, 768) << 0.5f << 0.25f << QPoint(492, 174);
    QTest::newRow("frame as wide as the screen") << QSize(40, 600) << 0.7f << 0.5f << QPoint(0, 265);
}

void TestFight::placeEnemy()
{
    QFETCH(QSize, screen);
    QFETCH(float, r1);
    QFETCH(float, r2);
    FightFixture f;
    f.desktop.size = screen;
    f.desktop.screen = patternImage(screen);
    f.random.queue = {r1, r2};
    f.fight.fightNow();
    QTEST(QPoint(f.state().enemyX, f.state().enemyY), "expected");
    QCOMPARE(f.random.seeds.last(), f.state().seed); // drawn from the fight's own seed
}

void TestFight::armTimedFight_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("lengthForTests"); // TRIGOZA_COUNTDOWN_MS; 0: the game's range
    QTest::addColumn<int>("interval");
    QTest::newRow("shortest") << 0.0f << 0 << 30000;
    QTest::newRow("longest") << 0.99999994f << 0 << 65000;
    QTest::newRow("middle") << 0.5f << 0 << 47500;
    QTest::newRow("for tests") << 0.99999994f << 4000 << 4000;
}

void TestFight::armTimedFight()
{
    QFETCH(float, r);
    QFETCH(int, lengthForTests);
    if (lengthForTests)
        qputenv("TRIGOZA_COUNTDOWN_MS", QByteArray::number(lengthForTests));
    else
        qunsetenv("TRIGOZA_COUNTDOWN_MS");
    FightFixture f;
    f.fight.setCountdownRange(CountdownRange::fromEnvironment());
    qunsetenv("TRIGOZA_COUNTDOWN_MS");
    f.random.queue = {r};
    f.fight.toggleTimedFight();
    QTEST(f.fight.timedFightTimer().interval(), "interval");
    QVERIFY(f.random.queue.empty()); // one draw, whatever the range
}

void TestFight::startFightComposesFirstFrame()
{
    FightFixture f;
    f.options.unlimitedArmor = false;
    f.fightNowAt(123, 77);
    HeadlessBattlefield *view = f.view();
    QVERIFY(view && view->shown);
    QCOMPARE(QPoint(f.state().enemyX, f.state().enemyY), QPoint(123, 77));
    QCOMPARE(f.state().bulletsLeft, int16_t(5));
    QVERIFY(f.state().fightLive && f.state().enemyAlive && f.state().awaitingFirstMove);
    QCOMPARE(f.fight.attackTimer().interval(), 300);
    QVERIFY(!f.fight.attackTimer().isEnabled());
    QCOMPARE(QPoint(f.state().loadCursorX, f.state().loadCursorY), QPoint(400, 300));
    QCOMPARE(f.soundNames(), QStringList{QStringLiteral("enmy_apr.wav")});

    // The save-under holds the desktop under the frame.
    const QRect frame(123, 77, 40, 70);
    QCOMPARE(view->saveUnder(), f.desktop.screen.copy(frame));

    // Everywhere: the desktop, with frame 1 composited (mask AND, image XOR).
    const QImage &strip = f.theme.attackStrip;
    for (int y = 0; y < 600; y += 3) {
        for (int x = 0; x < 800; x += 3) {
            QRgb expected = f.desktop.screen.pixel(x, y);
            if (frame.contains(x, y)) {
                const int fx = x - 123, fy = y - 77;
                expected = (expected & strip.pixel(fx, 71 + fy)) ^ (strip.pixel(fx, fy) & 0xffffff);
            }
            QCOMPARE(view->image.pixel(x, y), expected | 0xff000000);
        }
    }
}

void TestFight::startFightWithClearScreenOrNoCapture()
{
    for (bool clearScreen : {true, false}) {
        FightFixture f;
        f.options.clearScreen = clearScreen;
        if (!clearScreen)
            f.desktop.screen = QImage(); // capture refused
        f.fightNowAt(0, 0);
        const QRgb background = f.view()->image.pixel(700, 500);
        QCOMPARE(background, f.view()->image.pixel(10, 590));
        QCOMPARE(background, f.view()->image.pixel(333, 111)); // a plain colour fills the screen
        QCOMPARE(f.view()->saveUnder().pixel(0, 0), background);
    }
}

void TestFight::drawTrigger_data()
{
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<bool>("fires");
    QTest::newRow("notice at the load position") << QPoint(400, 300) << false;
    QTest::newRow("one pixel right") << QPoint(401, 300) << true;
    QTest::newRow("one pixel up") << QPoint(400, 299) << true;
}

void TestFight::drawTrigger()
{
    QFETCH(QPoint, move);
    QFETCH(bool, fires);
    FightFixture f;
    f.fightNowAt(10, 10);
    f.clock.now = 5000;
    f.fight.mouseMove(move, 777);
    QCOMPARE(f.fight.attackTimer().isEnabled(), fires);
    QCOMPARE(f.state().awaitingFirstMove, !fires);
    QCOMPARE(f.fight.awaitsFirstMoveOfRun(), !fires);
    if (fires) {
        // AttackFrameInterval (1) replaces the difficulty delay, at the classic tick's pace.
        QCOMPARE(f.fight.attackTimer().interval(), 55);
        QCOMPARE(f.state().drawStartTime, 5000.0);
        QCOMPARE(f.state().drawStartEventTime, quint64(777));
    }
    // Only the first move of a fight fires it; until then any move may.
    f.clock.now = 6000;
    f.fight.mouseMove(move + QPoint(5, 5), 800);
    QCOMPARE(f.fight.attackTimer().isEnabled(), true);
    QCOMPARE(f.state().drawStartEventTime, quint64(fires ? 777 : 800));
}

void TestFight::clickBeforeFirstMove()
{
    FightFixture f;
    f.fightNowAt(10, 10);
    f.clickAt(QPoint(400, 300)); // a miss: the click starts the attack at the difficulty's pace
    QVERIFY(f.fight.attackTimer().isEnabled());
    QCOMPARE(f.fight.attackTimer().interval(), 300);
    QVERIFY(f.state().playerClicked && f.fight.awaitsFirstMoveOfRun());
    // Even a notice at the load position now fires the trigger.
    f.fight.mouseMove(QPoint(400, 300));
    QCOMPARE(f.fight.attackTimer().interval(), 55);
    QVERIFY(!f.fight.awaitsFirstMoveOfRun());
}

// A second monitor left of and above the primary one: the battlefield covers
// the primary screen and the fight counts in the battlefield's own pixels.
void TestFight::primaryScreenAwayFromTheOrigin()
{
    FightFixture f;
    const QPoint origin(1280, 200);
    f.desktop.origin = origin;
    f.desktop.cursor = origin + QPoint(400, 300);
    f.fightNowAt(100, 100);
    QCOMPARE(f.battlefields.lastScreen, QRect(origin, QSize(800, 600)));
    QCOMPARE(QPoint(f.state().loadCursorX, f.state().loadCursorY), QPoint(400, 300));

    f.fight.mouseMove(QPoint(400, 300)); // a notice where the cursor was loaded
    QVERIFY(!f.fight.attackTimer().isEnabled());
    f.fight.mouseMove(QPoint(401, 300));
    QVERIFY(f.fight.attackTimer().isEnabled());

    f.random.queue = {0.5f, 0.0f, 0.0f}; // recoil: right 1, up 1
    f.clickAt(origin + f.target());
    QVERIFY(!f.state().enemyAlive);
    QCOMPARE(f.view()->presented.last(), QRect(f.target() - QPoint(2, 2), QSize(5, 5))); // the hole
    QCOMPARE(f.desktop.cursorMoves.last(), origin + f.target() + QPoint(1, -1));
}

void TestFight::timedFightToggle()
{
    FightFixture f;
    int changes = 0;
    f.fight.onShellChanged = [&] { ++changes; };
    f.random.queue = {0.0f};
    f.fight.toggleTimedFight();
    QVERIFY(f.fight.isTimedFightOn());
    QVERIFY(!f.fight.canFightNow());
    QVERIFY(f.fight.timedFightTimer().isEnabled());
    QCOMPARE(f.fight.timedFightTimer().interval(), 30000);
    QCOMPARE(f.store.value("Settings", "Timed Fight"), QStringLiteral("True"));

    f.fight.toggleTimedFight();
    QVERIFY(!f.fight.isTimedFightOn());
    QVERIFY(f.fight.canFightNow());
    QVERIFY(!f.fight.timedFightTimer().isEnabled());
    QCOMPARE(f.fight.timedFightTimer().interval(), 0);
    QCOMPARE(f.store.value("Settings", "Timed Fight"), QStringLiteral("False"));
    QCOMPARE(changes, 2);
}

void TestFight::timedFightCountdown()
{
    FightFixture f;
    f.desktop.foreground = {QString(300, QChar(u'c')), QStringLiteral("notes.txt - Editor")};
    f.fight.toggleTimedFight();
    f.random.queue = {0.1f, 0.2f};
    f.fight.timedFightTick();
    QVERIFY(f.view() && f.view()->shown);
    QCOMPARE(f.fight.timedFightTimer().interval(), 0); // stopped until re-armed
    QCOMPARE(f.state().savedWindow.windowClass.size(), 224);
    QCOMPARE(f.state().savedWindow.title, QStringLiteral("notes.txt - Editor"));

    // A second tick during the fight starts no second fight.
    f.fight.timedFightTick();
    QCOMPARE(f.battlefields.created, 1);
}

void TestFight::fightNowRefusedWhileDisabled()
{
    FightFixture f;
    f.fight.toggleTimedFight(); // Timed Fight disables Fight Now
    f.fight.fightNow();
    QCOMPARE(f.battlefields.created, 0);
    f.fight.toggleTimedFight();
    f.fight.fightNow();
    f.fight.fightNow(); // no second battlefield over the first
    QCOMPARE(f.battlefields.created, 1);
}

QTEST_MAIN(TestFight)
#include "tst_fight.moc"
