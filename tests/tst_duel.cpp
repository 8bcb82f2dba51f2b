// Whole fights through the rules: the attack, the shot and its hit test, the
// death animation and the end of the fight, with a fake clock and cursor.
#include "support/fightfixture.h"

#include <QtTest>

namespace {
// The first line of the box shown for a reaction in the "fast" band, shared by the checks below.
const QString Fast = QStringLiteral("You are fast!");

// Drives n attack ticks.
void attackTicks(FightFixture &f, int n)
{
    for (int i = 0; i < n; ++i)
        f.fight.attackTick();
}

// Draws one frame of a sprite strip over a copy of the background, the way the test expects the
// game to. Frames sit 41 px apart, each 40 by 70, with the image in rows 0 to 69 and its mask in
// rows 71 to 140. Each pixel is the background ANDed with the mask, XORed with the image's colour,
// then made opaque. For example, frame 6 reads strip columns 205 to 244.
QImage composite(const QImage &background, const QImage &strip, int frame, QPoint at)
{
    QImage out = background;
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 40; ++x) {
            const int sx = (frame - 1) * 41 + x;
            const QRgb bg = background.pixel(at.x() + x, at.y() + y);
            out.setPixel(at.x() + x, at.y() + y, ((bg & strip.pixel(sx, 71 + y)) ^ (strip.pixel(sx, y) & 0xffffff)) | 0xff000000);
        }
    }
    return out;
}
} // namespace

class TestDuel : public QObject
{
    Q_OBJECT
private slots:
    void wonFight_data();
    void wonFight();
    void rating_data();
    void rating();
    void lostFight();
    void cowardice_data();
    void cowardice();
    void outOfBullets();
    void unlimitedArmorNeverRunsDry();
    void everyEndedFightIsLogged();
    void clickAfterTheEnemyFired();
    void hitBox_data();
    void hitBox();
    void shotHoleAndRecoil();
    void hitBeforeAnyMoveCountsFromTheShow();
    void deathAnimation();
    void framesKeepToTheirSchedule_data();
    void framesKeepToTheirSchedule();
    void timedFightRearm();
    void oneFrameStripEndsAfterRearm();
    void firstRunPopupAndScramble();
    void bloodKeepsOnlyRed();
    void aimLines();
};

void TestDuel::wonFight_data()
{
    QTest::addColumn<int>("misses");
    QTest::addColumn<bool>("unlimited");
    QTest::addColumn<QString>("bulletsLine");
    // Each miss costs one bullet, so four misses and then a hit use five. With unlimited armor the
    // line says so and gives no count.
    QTest::newRow("first bullet") << 0 << false << "Bullets used: 1 bullet(s)";
    QTest::newRow("fifth bullet") << 4 << false << "Bullets used: 5 bullet(s)";
    QTest::newRow("unlimited armor") << 7 << true << "Bullets used: Unlimited";
}

void TestDuel::wonFight()
{
    QFETCH(int, misses);
    QFETCH(bool, unlimited);
    QFETCH(QString, bulletsLine);
    FightFixture f;
    f.options.unlimitedArmor = unlimited;
    f.fightNowAt(100, 100);
    // The draw, stamped 10000 ms. The hit below is stamped 10523 and each miss 10100, so 523 ms
    // are measured.
    f.fight.mouseMove(QPoint(401, 300), 10000);
    attackTicks(f, 2);
    for (int i = 0; i < misses; ++i)
        f.clickAt(f.offTarget(), 10100);
    f.clickAt(f.target(), 10523);
    QVERIFY(!f.state().enemyAlive && !f.state().fightLive);
    QVERIFY(!f.fight.attackTimer().isEnabled());
    QVERIFY(f.fight.deathTimer().isEnabled());

    f.random.queue = {0.5f}; // the random addition: 20 * 0.5 + 1 = 11 ms
    int mainWindowShown = 0;
    f.fight.onShowMainWindow = [&] { ++mainWindowShown; };
    f.fight.leave();
    // The 523 ms measured plus the 11 ms random addition give the 534 offered to the table and
    // shown in the box.
    QCOMPARE(f.dialogs.offeredTimes, QList<float>{534.0f});
    QCOMPARE(f.dialogs.boxes.size(), 1);
    QCOMPARE(f.dialogs.boxes[0].title, QStringLiteral("Results"));
    QCOMPARE(f.dialogs.boxes[0].text, Fast + "\r\nTime: 534 milliseconds\r\n" + bulletsLine);
    QCOMPARE(mainWindowShown, 1);
    QVERIFY(!f.fight.isOn());
    QVERIFY(!f.fight.deathTimer().isEnabled());
    QVERIFY(!f.fight.timedFightTimer().isEnabled());
}

void TestDuel::rating_data()
{
    // The reaction measured on the monotonic clock, plus 1 ms of random addition.
    QTest::addColumn<double>("measured");
    QTest::addColumn<bool>("entersTable");
    QTest::addColumn<bool>("messages");
    QTest::addColumn<QString>("box");
    // The fraction 0.0 adds 1 ms, so each shown time is measured + 1. The rows sit on the
    // boundaries: 500 still earns the top message but 500.25 does not, and 1200 is "Not too bad."
    // but 1200.5 is not. Fractions of a millisecond stay in the box text.
    QTest::newRow("500.0") << 499.0 << false << true << "The fastest finger I've ever seen!\r\nTime: 500 milliseconds";
    QTest::newRow("500.25") << 499.25 << false << true << "You are fast!\r\nTime: 500.25 milliseconds";
    QTest::newRow("650.0") << 649.0 << false << true << "You are fast!\r\nTime: 650 milliseconds";
    QTest::newRow("800.0") << 799.0 << false << true << "Rather good.\r\nTime: 800 milliseconds";
    QTest::newRow("1200.0") << 1199.0 << false << true << "Not too bad.\r\nTime: 1200 milliseconds";
    QTest::newRow("1200.5") << 1199.5 << false << true << "Everyone can do it.\r\nTime: 1200.5 milliseconds";
    // A time that enters the best-times table shows no box, and neither does any time with
    // messages off.
    QTest::newRow("best time: no box") << 300.0 << true << true << "";
    QTest::newRow("messages off: no box") << 300.0 << false << false << "";
}

void TestDuel::rating()
{
    QFETCH(double, measured);
    QFETCH(bool, entersTable);
    QFETCH(bool, messages);
    QFETCH(QString, box);
    FightFixture f;
    f.options.messages = messages;
    f.dialogs.entersTable = entersTable;
    f.fightNowAt(100, 100);
    f.clock.now = 2000;
    f.fight.mouseMove(QPoint(1, 1)); // no event timestamps: the monotonic clock counts
    f.clock.now = 2000 + measured;
    f.clickAt(f.target());
    // With the fraction 0.0 the random addition is 1 ms.
    f.random.queue = {0.0f};
    f.fight.leave();
    QCOMPARE(f.dialogs.offeredTimes.size(), 1); // offered to the table whatever the messages
    QCOMPARE(f.dialogs.boxes.size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty())
        QVERIFY2(f.dialogs.boxes[0].text.startsWith(box), qPrintable(f.dialogs.boxes[0].text));
}

void TestDuel::lostFight()
{
    FightFixture f;
    f.options.blood = false;
    f.fightNowAt(50, 60);
    f.fight.mouseMove(QPoint(10, 10));
    attackTicks(f, 4);
    // Counts the presentations so far, so the next tick can be shown to present exactly once.
    const qsizetype presented = f.view()->presented.size();
    f.fight.attackTick(); // restored and drawn, presented once
    QCOMPARE(f.view()->presented.size(), presented + 1);
    // The one presentation covers just the enemy's 40 by 70 frame at its corner.
    QCOMPARE(f.view()->presented.last(), QRect(50, 60, 40, 70));
    QVERIFY(f.state().fightLive);
    f.fight.attackTick(); // frame 6: the enemy fires
    QVERIFY(!f.state().fightLive && f.state().enemyAlive);
    QVERIFY(f.fight.attackTimer().isEnabled());
    f.fight.attackTick(); // frame 7: the player is dead
    QVERIFY(!f.fight.attackTimer().isEnabled());
    QCOMPARE(f.state().attackFrame, int16_t(7));
    // Over the whole fight: the enemy appears, then fires, then the player dies, in that order.
    QCOMPARE(f.soundNames(), (QStringList{"enmy_apr.wav", "enmy_sht.wav", "user_die.wav"}));
    f.random.queue = {0.99f}; // k = 5: message 11
    f.fight.leave();
    QCOMPARE(f.dialogs.boxes.size(), 1);
    QCOMPARE(f.dialogs.boxes[0].title, QStringLiteral("Trigoza"));
    QCOMPARE(f.dialogs.boxes[0].text, QStringLiteral("Try again."));
    QVERIFY(f.dialogs.offeredTimes.isEmpty());
}

void TestDuel::cowardice_data()
{
    QTest::addColumn<bool>("messages");
    QTest::newRow("messages on") << true;
    QTest::newRow("messages off") << false;
}

void TestDuel::cowardice()
{
    QFETCH(bool, messages);
    FightFixture f;
    f.options.messages = messages;
    f.fightNowAt(50, 60);
    f.fight.mouseMove(QPoint(10, 10));
    attackTicks(f, 2);
    f.fight.leave(); // the right button or Escape

    QVERIFY(!f.fight.isOn());
    // The cowardice box appears only with messages on. Either way no time is offered and the
    // attack timer is stopped.
    QCOMPARE(f.dialogs.boxes.size(), messages ? 1 : 0);
    if (messages)
        QCOMPARE(f.dialogs.boxes[0].text, QStringLiteral("This is cowardice."));
    QVERIFY(f.dialogs.offeredTimes.isEmpty());
    QVERIFY(!f.fight.attackTimer().isEnabled());
}

void TestDuel::outOfBullets()
{
    FightFixture f;
    f.fightNowAt(100, 100);
    f.fight.mouseMove(QPoint(1, 1));
    // Five misses use every bullet of the gun.
    for (int i = 0; i < 5; ++i)
        f.clickAt(f.offTarget());
    QCOMPARE(f.state().bulletsLeft, int16_t(0));
    const int moves = f.desktop.cursorMoves.size();
    f.sound.played.clear();
    f.clickAt(f.target()); // refused: no hole, no recoil, no hit
    QCOMPARE(f.soundNames(), QStringList{"user_blt.wav"});
    // The refused shot makes no recoil, so the cursor moves no further.
    QCOMPARE(f.desktop.cursorMoves.size(), moves);
    QVERIFY(f.state().enemyAlive);
    QCOMPARE(f.state().bulletsLeft, int16_t(0));
}

// Switched on after a fight that emptied the gun, the next fight still shoots.
void TestDuel::unlimitedArmorNeverRunsDry()
{
    FightFixture f;
    f.fightNowAt(100, 100);
    for (int i = 0; i < 5; ++i)
        f.clickAt(f.offTarget());
    QCOMPARE(f.state().bulletsLeft, int16_t(0));
    f.fight.leave();

    f.options.unlimitedArmor = true;
    f.fightNowAt(100, 100);
    f.sound.played.clear();
    // Eight misses, more than the five a normal gun holds, never bring the empty-gun sound.
    for (int i = 0; i < 8; ++i)
        f.clickAt(f.offTarget());
    QVERIFY(!f.soundNames().contains("user_blt.wav"));
    f.clickAt(f.target());
    QVERIFY(!f.state().enemyAlive);
}

// Won, lost and left: each fight that ends is one summary, kept before any box.
void TestDuel::everyEndedFightIsLogged()
{
    using Outcome = FightSummary::Outcome;
    FightFixture f;
    f.options.level = Level::Expert;
    f.options.attackInterval = 100;
    f.options.deathInterval = 80;
    f.dialogs.entersTable = true;
    f.fightNowAt(100, 100);
    f.clock.now = 2000;
    f.fight.mouseMove(QPoint(1, 1));
    f.clickAt(f.offTarget());
    f.clock.now = 2250;
    // Measured: 2250 − 2000 = 250 ms. Shown: 250 + 11 = 261 ms. Bullets used: 2, counting the miss
    // and the hit.
    f.clickAt(f.target());
    f.random.queue = {0.5f}; // the random addition: 11 ms
    f.fight.leave();
    QCOMPARE(f.log.fights.size(), 1);
    const FightSummary won = f.log.fights[0];
    QCOMPARE(won.outcome, Outcome::Won);
    QCOMPARE(won.measuredMs, std::optional<double>(250.0));
    QCOMPARE(won.shownMs, std::optional<double>(261.0));
    QCOMPARE(won.bulletsUsed, 2);
    QCOMPARE(won.difficulty, QStringLiteral("Expert"));
    QCOMPARE(won.attackIntervalMs, 100);
    QCOMPARE(won.deathIntervalMs, 80);
    QCOMPARE(won.startedAt, f.clock.utc);
    QVERIFY(!won.timed);

    f.fightNowAt(100, 100);
    f.fight.mouseMove(QPoint(1, 1));
    // Seven ticks: the enemy fires on the sixth and the player dies on the seventh, which gives a
    // Lost summary.
    attackTicks(f, 7);
    f.fight.leave();
    // A fight left as soon as it is shown is Cowardice, with no bullets used and no times.
    f.fightNowAt(100, 100);
    f.fight.leave();
    QCOMPARE(f.log.fights.size(), 3);
    QCOMPARE(f.log.fights[1].outcome, Outcome::Lost);
    QCOMPARE(f.log.fights[2].outcome, Outcome::Cowardice);
    QVERIFY(!f.log.fights[1].measuredMs && !f.log.fights[2].shownMs);
    QCOMPARE(f.log.fights[2].bulletsUsed, 0);
}

void TestDuel::clickAfterTheEnemyFired()
{
    FightFixture f;
    f.fightNowAt(100, 100);
    f.fight.mouseMove(QPoint(1, 1));
    attackTicks(f, 6);
    f.sound.played.clear();
    // Once the enemy has fired, a click is refused like a shot from an empty gun: the enemy lives
    // and only the empty sound plays.
    f.clickAt(f.target());
    QVERIFY(f.state().enemyAlive);
    QCOMPARE(f.soundNames(), QStringList{"user_blt.wav"});
    f.fight.attackTick();
    // With the fraction 0.0 the lost fight's box shows this message.
    f.random.queue = {0.0f};
    f.fight.leave();
    QCOMPARE(f.dialogs.boxes[0].text, QStringLiteral("You are one pathetic loser."));
}

void TestDuel::hitBox_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("hit");
    // The rows bound the hit box at x offsets 3 to 22 and y offsets 13 to 68 from the frame's
    // corner. One pixel past any side misses, even where it still lies on the sprite.
    QTest::newRow("left edge") << QPoint(3, 40) << true;
    QTest::newRow("right edge") << QPoint(22, 40) << true;
    QTest::newRow("left of it") << QPoint(2, 40) << false;
    QTest::newRow("right of it") << QPoint(23, 40) << false;
    QTest::newRow("top edge") << QPoint(10, 13) << true;
    QTest::newRow("bottom edge") << QPoint(10, 68) << true;
    QTest::newRow("above it, on the sprite") << QPoint(10, 12) << false;
    QTest::newRow("below it") << QPoint(10, 69) << false;
}

void TestDuel::hitBox()
{
    QFETCH(QPoint, offset);
    QFETCH(bool, hit);
    FightFixture f;
    f.fightNowAt(200, 150);
    f.fight.mouseMove(QPoint(1, 1));
    f.clickAt(QPoint(200, 150) + offset);
    QCOMPARE(!f.state().enemyAlive, hit);
    // A hit leaves 5 bullets counted and a miss leaves 4.
    QCOMPARE(f.state().bulletsLeft, int16_t(hit ? 5 : 4));
}

void TestDuel::shotHoleAndRecoil()
{
    FightFixture f;
    f.fightNowAt(0, 0);
    const QImage before = f.view()->image;
    f.random.queue = {0.0f, 0.99f, 0.99f}; // left, 2 sideways, 15 up
    f.clickAt(QPoint(600, 400));
    // The recoil moves the cursor from (600, 400) by 2 px left and 15 px up.
    QCOMPARE(f.desktop.cursorMoves.last(), QPoint(598, 385));
    // In the 5 by 5 pattern around the click, spanning 598 to 602 and 398 to 402, cells marked B
    // must be black and the others keep the background.
    static const char *mask[5] = {"WWWBW", "WBBBB", "WBBBW", "BBBBB", "WBWWB"};
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const QRgb expected = mask[y][x] == 'B' ? qRgb(0, 0, 0) : before.pixel(598 + x, 398 + y);
            QCOMPARE(f.view()->image.pixel(598 + x, 398 + y), expected);
        }
    }
    // The pixel just left of the hole is untouched.
    QCOMPARE(f.view()->image.pixel(597, 400), before.pixel(597, 400));
    f.random.queue = {0.3f, 0.0f, 0.0f}; // right, 1 sideways, 1 up
    f.clickAt(QPoint(10, 10));
    // This recoil moves the cursor from (10, 10) by 1 px right and 1 px up.
    QCOMPARE(f.desktop.cursorMoves.last(), QPoint(11, 9));
    // A hole at the screen's corner is clipped, not a crash.
    f.clickAt(QPoint(0, 0));
    f.clickAt(QPoint(799, 599));
}

void TestDuel::hitBeforeAnyMoveCountsFromTheShow()
{
    FightFixture f;
    f.clock.now = 1000;
    f.random.queue = {100.0f / 760 + 1e-4f, 100.0f / 530 + 1e-4f};
    f.desktop.cursor = QPoint(110, 140); // resting on the hit box
    f.fight.fightNow();
    f.clock.now = 1250;
    // With no move since the show, the reaction counts from the show at 1000 to the click at 1250,
    // not from the click's own stamp.
    f.clickAt(QPoint(110, 140), 99999);
    QVERIFY(!f.state().enemyAlive);
    // The recoil's move fires the trigger afterwards; the clock stays stopped.
    f.clock.now = 1300;
    f.fight.mouseMove(f.desktop.cursor, 100050);
    f.random.queue = {0.0f};
    f.fight.leave();
    // 250 ms measured plus the 1 ms addition from the fraction 0.0 give the 251 offered.
    QCOMPARE(f.dialogs.offeredTimes, QList<float>{251.0f});
}

void TestDuel::deathAnimation()
{
    FightFixture f;
    f.fightNowAt(300, 200);
    const QImage clean = f.desktop.screen;
    f.fight.mouseMove(QPoint(1, 1));
    // Three attack frames are drawn before the hit, so the death starts over a screen the attack
    // has changed.
    attackTicks(f, 3);
    f.clickAt(f.target());
    f.sound.played.clear();
    // Six death ticks play the enemy's death sound and then the message sound, and the last one
    // stops the death timer.
    for (int i = 0; i < 6; ++i)
        f.fight.dieTick();
    QCOMPARE(f.soundNames(), (QStringList{"enmy_die.wav", "user_msg.wav"}));
    QVERIFY(!f.fight.deathTimer().isEnabled());
    // The last death frame stands over the clean background, not over the attack.
    QImage expected = composite(clean, f.theme.dieStrip, 6, QPoint(300, 200));
    const QRect frame(300, 200, 40, 70);
    QImage actual = f.view()->image.copy(frame);
    // The hole of the hitting shot lies inside the frame and was wiped by the redraw.
    QCOMPARE(actual, expected.copy(frame));
    // Smooth mode presents only the changed rectangles.
    for (const QRect &r : f.view()->presented.mid(1))
        QVERIFY(r.width() <= 40 && r.height() <= 70);
}

void TestDuel::framesKeepToTheirSchedule_data()
{
    QTest::addColumn<double>("lateMs"); // how late every tick runs
    QTest::newRow("on time") << 0.0;
    QTest::newRow("a few ms late") << 4.0;
    QTest::newRow("nearly an interval late") << 50.0;
}

// With the default "Animation Speed" the attack and the death run at the
// classic tick, each tick due k intervals after the draw or the hit.
void TestDuel::framesKeepToTheirSchedule()
{
    QFETCH(double, lateMs);
    FightFixture f; // seven attack frames, six death frames, as the default strip
    f.fightNowAt(100, 100);
    f.clock.now = 5000;
    f.fight.mouseMove(QPoint(0, 0)); // the draw
    const GameTimer &attack = f.fight.attackTimer();
    // The first attack tick is due one 55 ms interval after the draw at 5000.
    QCOMPARE(attack.nextDueMs(), 5000.0 + 55);
    for (int k = 1; k <= 6; ++k) {
        QVERIFY(!f.soundNames().contains("enmy_sht.wav"));
        // Each tick runs lateMs past its due time, at most 50 ms, which is less than one interval.
        // The enemy still fires on the sixth tick.
        f.clock.now = 5000.0 + k * 55 + lateMs;
        f.fight.attackTick();
    }
    QCOMPARE(f.soundNames().last(), QStringLiteral("enmy_sht.wav")); // fired 330 ms after the draw
    QVERIFY(!f.state().fightLive);

    FightFixture g;
    g.fightNowAt(100, 100);
    g.clock.now = 5000;
    g.fight.mouseMove(QPoint(0, 0));
    g.clock.now = 5100;
    g.clickAt(g.target());
    // Death ticks are counted from the hit at 5100 in the same way. After six the last frame
    // stands and the timer stops.
    QCOMPARE(g.fight.deathTimer().nextDueMs(), 5100.0 + 55);
    for (int k = 1; k <= 6; ++k) {
        g.clock.now = 5100.0 + k * 55 + lateMs;
        g.fight.dieTick();
    }
    QCOMPARE(g.state().dieFrame, int16_t(6));
    QVERIFY(!g.fight.deathTimer().isEnabled());
}

void TestDuel::timedFightRearm()
{
    FightFixture f;
    // The window in front before the fight, which each timed fight's end must bring to the front
    // again.
    f.desktop.foreground = {QStringLiteral("Editor"), QStringLiteral("notes.txt")};
    f.fight.toggleTimedFight();
    for (int fight = 1; fight <= 2; ++fight) {
        f.fight.timedFightTick();
        f.fight.mouseMove(QPoint(1, 1));
        int ticks = 0;
        while (f.state().fightLive) {
            f.fight.attackTick();
            ++ticks;
        }
        QCOMPARE(ticks, 6); // the enemy fires on this tick, in every fight alike
        f.fight.attackTick();
        QVERIFY(!f.fight.attackTimer().isEnabled());
        f.random.queue = {0.0f, 0.5f};
        f.fight.leave();
        QVERIFY(f.fight.timedFightTimer().isEnabled());
        // After each fight the timed-fight timer is armed again for 47500 ms with these queued
        // fractions, and the front window is activated once per fight.
        QCOMPARE(f.fight.timedFightTimer().interval(), 47500);
        QCOMPARE(f.desktop.activated.size(), fight);
        QCOMPARE(f.desktop.activated.last().title, QStringLiteral("notes.txt"));
    }
}

void TestDuel::oneFrameStripEndsAfterRearm()
{
    // A fixture whose attack strip has a single frame.
    FightFixture f(1, 6);
    f.fight.toggleTimedFight();
    f.fight.timedFightTick();
    f.fight.mouseMove(QPoint(1, 1));
    f.fight.attackTick();
    QVERIFY(!f.fight.attackTimer().isEnabled()); // dead on the first tick, no enemy shot
    QVERIFY(f.state().fightLive);
    f.fight.leave();
    f.fight.timedFightTick(); // the next timed fight starts afresh, like the first
    // In this fight a click at the corner starts the attack: its timer runs afterwards, and one
    // tick ends it as in the first fight.
    f.clickAt(QPoint(0, 0));
    QVERIFY(f.fight.attackTimer().isEnabled());
    f.fight.attackTick();
    QVERIFY(!f.fight.attackTimer().isEnabled());
    QVERIFY(f.state().fightLive);
}

void TestDuel::firstRunPopupAndScramble()
{
    FightFixture f;
    f.options.scramble = true;
    f.options.aimLines = true;
    f.fight.setFirstRun(true);
    f.fightNowAt(10, 10);
    f.fight.mouseMove(QPoint(1, 1));
    attackTicks(f, 7);
    // The first death on a first run brings up help popup 14 once, and later deaths bring up no
    // more.
    QCOMPARE(f.dialogs.helpPopups, QList<int>{14});
    QVERIFY(!f.fight.scrambleTimer().isEnabled()); // the first death shows help, no melting
    f.fight.leave();

    f.fightNowAt(10, 10);
    // Aim lines show from the start of the fight and are hidden once the player is dead. The
    // scramble that follows changes the image and queues presentations for later.
    QVERIFY(f.view()->aimVisible);
    f.fight.mouseMove(QPoint(1, 1));
    attackTicks(f, 7);
    QVERIFY(f.fight.scrambleTimer().isEnabled());
    QVERIFY(!f.view()->aimVisible);
    QCOMPARE(f.dialogs.helpPopups.size(), 1);
    const QImage before = f.view()->image;
    f.fight.scrambleTick();
    QVERIFY(f.view()->image != before);
    QVERIFY(!f.view()->presentedLater.isEmpty());
}

void TestDuel::bloodKeepsOnlyRed()
{
    FightFixture f;
    f.options.blood = true;
    f.fightNowAt(10, 10);
    f.fight.mouseMove(QPoint(1, 1));
    const QImage before = f.view()->image;
    attackTicks(f, 7);
    for (QPoint p : {QPoint(0, 0), QPoint(799, 599), QPoint(400, 300), QPoint(123, 456)})
        QCOMPARE(f.view()->image.pixel(p), (before.pixel(p) & 0xffff0000u));
}

void TestDuel::aimLines()
{
    FightFixture f;
    f.options.aimLines = true;
    f.options.smoothAnimation = false;
    f.fightNowAt(10, 10);
    // With smooth animation off, aim lines are not shown even when the option is on.
    QVERIFY(!f.view()->aimVisible); // fast mode: never shown
    f.fight.leave();

    f.options.smoothAnimation = true;
    f.fightNowAt(10, 10);
    QVERIFY(f.view()->aimVisible);
    f.fight.mouseMove(QPoint(321, 123));
    // The aim lines follow the cursor until the hit. After it they are hidden and keep the last
    // point.
    QCOMPARE(f.view()->aimAt, QPoint(321, 123));
    f.clickAt(f.target());
    QVERIFY(!f.view()->aimVisible);
    f.fight.mouseMove(QPoint(5, 5)); // no longer moved once the enemy is hit
    QCOMPARE(f.view()->aimAt, QPoint(321, 123));
}

QTEST_MAIN(TestDuel)
#include "tst_duel.moc"
