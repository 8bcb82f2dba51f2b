// A duel against a recorded fight's enemy: the same enemy in the same place
// relative to the screen's centre, drawing and firing after the same delays,
// whatever the player's own options and screen.
#include "fight/challenge.h"
#include "replay/fightreplay.h"
#include "shell/challengestarter.h"
#include "support/recordedwin.h"

#include <QtTest>
#include <algorithm>

namespace {

// The duel-shaping options of a recorded fight.
struct DuelOptions
{
    Level level;
    int16_t delay;
    int16_t attackInterval;
    bool unlimitedArmor;
    bool aimLines;
    bool scramble;
};

// When the enemy's frames came, in ms from the battlefield's showing, and
// when it fired: a click beside the enemy 40 ms after the showing (the
// enemy's slow pace until the draw), two frames at that pace, then the draw
// and frames at the attack's pace until it fires.
struct DuelTimes
{
    QList<double> frames;
    double firedMs = -1;
    bool operator==(const DuelTimes &) const = default;
};

DuelTimes runDuel(RecordedWorld &w)
{
    DuelTimes times;
    const double shown = w.clock.now;
    const auto frame = [&] {
        w.clock.now = w.fight.attackTimer().nextDueMs();
        w.fight.runTick(Fight::Tick::Attack);
        times.frames.append(w.clock.now - shown);
        if (!w.fight.state().fightLive && times.firedMs < 0)
            times.firedMs = w.clock.now - shown;
    };
    w.clock.now += 40;
    w.desktop.cursor = QPoint(w.fight.state().enemyX + 30, w.fight.state().enemyY + 5);
    w.fight.fireShot();
    frame();
    frame();
    w.clock.now += 7;
    w.desktop.cursor += QPoint(3, 3);
    w.fight.mouseMove(w.desktop.cursor);
    while (w.fight.state().fightLive && times.frames.size() < 50)
        frame();
    w.fight.leave();
    return times;
}

struct Recorded
{
    FightRecording recording;
    QPoint enemyAt;
    DuelTimes times;
};

// The duel above, fought and recorded with the sender's options on the
// sender's screen.
Recorded recordFight(RecordedWorld &sender, quint32 seed, QSize screen, const DuelOptions &duel)
{
    sender.seeds.last = seed - 1;
    sender.desktop.size = screen;
    sender.desktop.cursor = QPoint(screen.width() / 2, screen.height() / 2);
    sender.options.level = duel.level;
    sender.options.difficultyDelay = duel.delay;
    sender.options.attackInterval = duel.attackInterval;
    sender.options.unlimitedArmor = duel.unlimitedArmor;
    sender.options.aimLines = duel.aimLines;
    sender.options.scramble = duel.scramble;
    sender.fight.fightNow();
    Recorded recorded;
    recorded.enemyAt = QPoint(sender.fight.state().enemyX, sender.fight.state().enemyY);
    recorded.times = runDuel(sender);
    recorded.recording = *decodeRecording(sender.log.fights.value(0).replay).recording;
    return recorded;
}

// The player's own options, unlike any sender's.
void setPlayerOptions(Options &options)
{
    options.level = Level::Custom;
    options.difficultyDelay = 900;
    options.customDelay = 900;
    options.attackInterval = 250;
    options.deathInterval = 250;
    options.unlimitedArmor = false;
    options.aimLines = false;
    options.scramble = false;
}

} // namespace

Q_DECLARE_METATYPE(DuelOptions)

class TestChallenge : public QObject
{
    Q_OBJECT
private slots:
    void sameEnemyOnEveryScreen_data();
    void sameEnemyOnEveryScreen();
    void challengeIsKeptApartFromTheBestTimes();
    void challengeOfAChallengeKeepsItsPlace();
    void starterHandsBothFightsOnOnceTheChallengeEnds();
};

void TestChallenge::sameEnemyOnEveryScreen_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QSize>("recordedScreen");
    QTest::addColumn<DuelOptions>("duel");
    QTest::addColumn<QSize>("screen");

    const struct
    {
        const char *name;
        quint32 seed;
        QSize screen;
        DuelOptions duel;
    } fights[] = {
        {"intermediate", 7, QSize(800, 600), {Level::Intermediate, 300, 60, false, false, false}},
        {"expert, armor, aim lines", 424242, QSize(1366, 768), {Level::Expert, 120, 110, true, true, false}},
        {"beginner, scramble", 31337, QSize(1920, 1080), {Level::Beginner, 500, 55, false, false, true}},
    };
    for (const auto &fight : fights) {
        const QList<std::pair<const char *, QSize>> screens{
            {"same", fight.screen},
            {"larger", QSize(2560, 1440)},
            {"smaller", QSize(640, 480)},
            {"odd", QSize(1023, 767)},
            {"barely the frame", QSize(41, 71)},
        };
        for (const auto &[kind, screen] : screens)
            QTest::addRow("%s, %s screen", fight.name, kind) << fight.seed << fight.screen << fight.duel << screen;
    }
}

void TestChallenge::sameEnemyOnEveryScreen()
{
    QFETCH(quint32, seed);
    QFETCH(QSize, recordedScreen);
    QFETCH(DuelOptions, duel);
    QFETCH(QSize, screen);

    RecordedWorld sender;
    const auto [recording, recordedAt, recordedTimes] = recordFight(sender, seed, recordedScreen, duel);

    RecordedWorld player;
    setPlayerOptions(player.options);
    const Options ownOptions = player.options;
    player.desktop.size = screen;
    player.desktop.cursor = QPoint(screen.width() / 2, screen.height() / 2);
    player.fight.challenge(Challenge::of(recording));
    QVERIFY(player.fight.isOn());

    // The frame's corner as far from the centre as it was, kept on the screen.
    const QPoint offset = recordedAt - QPoint(recordedScreen.width() / 2, recordedScreen.height() / 2);
    const QPoint expected(std::clamp(screen.width() / 2 + offset.x(), 0, screen.width() - 40),
                          std::clamp(screen.height() / 2 + offset.y(), 0, screen.height() - 70));
    QCOMPARE(QPoint(player.fight.state().enemyX, player.fight.state().enemyY), expected);
    if (screen == recordedScreen)
        QCOMPARE(expected, recordedAt);
    QCOMPARE(player.fight.state().seed, seed);

    QCOMPARE(runDuel(player), recordedTimes);
    const FightSummary row = player.log.fights.value(0);
    QVERIFY(row.challenge);
    QCOMPARE(row.difficulty, levelName(duel.level));
    QCOMPARE(row.attackIntervalMs, duel.attackInterval);
    const FightRecording challenged = *decodeRecording(row.replay).recording;
    QCOMPARE(challenged.options.unlimitedArmor, duel.unlimitedArmor);
    QCOMPARE(challenged.options.aimLines, duel.aimLines);
    QCOMPARE(challenged.options.scramble, duel.scramble);
    // The player's own options are untouched.
    QCOMPARE(player.options.difficultyDelay, ownOptions.difficultyDelay);
    QCOMPARE(player.options.attackInterval, ownOptions.attackInterval);
    QCOMPARE(player.options.level, ownOptions.level);
}

// A won challenge is kept with its mark, offered to no best-times table, and
// can be replayed like any fight; the next fight is the player's own again.
void TestChallenge::challengeIsKeptApartFromTheBestTimes()
{
    RecordedWin sender;
    const FightRecording recording = *decodeRecording(sender.row().replay).recording;

    RecordedWorld player;
    setPlayerOptions(player.options);
    player.desktop.size = QSize(1280, 1024);
    QList<FightSummary> ended;
    player.fight.onChallengeEnded = [&](const FightSummary &row) { ended.append(row); };
    player.fight.challenge(Challenge::of(recording));
    player.clock.now += 30;
    player.desktop.cursor = player.target();
    player.fight.mouseMove(player.desktop.cursor, 100);
    player.clock.now += 200;
    player.fight.fireShot(300);
    QVERIFY(!player.fight.state().enemyAlive);
    player.fight.leave();

    QVERIFY(player.dialogs.offeredTimes.isEmpty());
    QCOMPARE(player.log.fights.size(), 1);
    const FightSummary row = player.log.fights.first();
    QCOMPARE(row.outcome, FightSummary::Outcome::Won);
    QVERIFY(row.challenge);
    QCOMPARE(ended, QList<FightSummary>{row});
    FightReplay replay(player.theme, row);
    QVERIFY2(replay.canReplay(), qPrintable(replay.problem()));
    QCOMPARE(replay.outcome(), row);

    player.fight.fightNow();
    player.fight.leave();
    QVERIFY(!player.log.fights.last().challenge);
    QCOMPARE(player.log.fights.last().difficulty, QStringLiteral("Custom"));
    QCOMPARE(ended.size(), 1);
}

// A challenge's own recording, challenged again on another screen, places the
// enemy from where the challenge had it, not from the seed.
void TestChallenge::challengeOfAChallengeKeepsItsPlace()
{
    RecordedWorld sender;
    const FightRecording first =
        recordFight(sender, 5, QSize(800, 600), {Level::Expert, 120, 80, false, false, false}).recording;
    RecordedWorld middle;
    middle.desktop.size = QSize(320, 240);
    middle.fight.challenge(Challenge::of(first));
    middle.fight.leave();
    const FightRecording second = *decodeRecording(middle.log.fights.value(0).replay).recording;
    QCOMPARE(second.challengeEnemy, std::optional(QPoint(middle.fight.state().enemyX, middle.fight.state().enemyY)));

    RecordedWorld last;
    last.desktop.size = QSize(320, 240);
    last.fight.challenge(Challenge::of(second));
    QCOMPARE(QPoint(last.fight.state().enemyX, last.fight.state().enemyY), *second.challengeEnemy);
}

// The shell's way in: the challenge starts once the event loop runs (the
// windows that asked have closed by then), not while Timed Fight is on, and
// when it has ended both fights are handed on.
void TestChallenge::starterHandsBothFightsOnOnceTheChallengeEnds()
{
    RecordedWin sender;
    RecordedWorld player;
    QObject context;
    ChallengeStarter starter(player.fight, &context);
    QList<std::pair<FightSummary, FightSummary>> ended;
    starter.onEnded = [&](const FightSummary &challenge, const FightSummary &challenged) {
        ended.append({challenge, challenged});
    };

    player.fight.toggleTimedFight();
    QVERIFY(!starter.canDuel());
    player.fight.toggleTimedFight();
    QVERIFY(starter.canDuel());
    starter.duel(sender.row());
    QVERIFY(!player.fight.isOn());
    QTRY_VERIFY(player.fight.isOn());
    QCOMPARE(player.fight.state().seed, decodeRecording(sender.row().replay).recording->seed);
    player.fight.leave();
    QVERIFY(ended.isEmpty());
    QTRY_COMPARE(ended.size(), 1);
    QVERIFY(ended.first().first.challenge);
    QCOMPARE(ended.first().first, player.log.fights.last());
    QCOMPARE(ended.first().second, sender.row());

    player.fight.fightNow();
    player.fight.leave();
    QTest::qWait(10);
    QCOMPARE(ended.size(), 1);
}

QTEST_MAIN(TestChallenge)
#include "tst_challenge.moc"
