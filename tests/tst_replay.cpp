// Replays: a fight's recording, its bytes, and the re-run that must show the
// duel as it was fought.
#include "fight/fightrecording.h"
#include "replay/fightreplay.h"
#include "support/fightfixture.h"

#include <QtTest>

namespace {

// The fight's world with the game's own random numbers, so that the seed
// alone gives them again; the desktop has no picture, so the battlefield is
// plain as in a replay.
struct RecordedWorld
{
    Options options;
    Theme theme;
    FakeClock clock;
    SeededRandom random;
    FakeSeeds seeds;
    FakeDesktop desktop;
    FakeSound sound;
    FakeDialogs dialogs;
    FakeLog log;
    QTemporaryDir dir;
    SettingsStore store{dir.path() + QStringLiteral("/Trigoza.ini")};
    HeadlessBattlefields battlefields;
    Fight fight{options, theme, {clock, random, seeds, desktop, sound, dialogs, log, store, battlefields}};

    RecordedWorld()
    {
        setUpTestFight(options, theme, 7, 6);
        options.soundEffects = true;
        options.messages = true;
        options.attackInterval = 60;
        options.deathInterval = 60;
        desktop.size = QSize(800, 600);
        desktop.cursor = QPoint(400, 300);
        clock.now = 5000.123456;
        fight.enableFightNow();
    }

    QPoint target() const { return {fight.state().enemyX + 10, fight.state().enemyY + 40}; }
};

// One step of a scripted fight: "+dt" first moves the clock on by dt ms, then
//   m x,y  a move to the target + (x, y)     c  a left click
//   a d s  an attack, death or scramble tick  l  the leave
struct Step
{
    char op = 0;
    QPoint offset;
    int dt = 1;
};

QList<Step> parseScript(const QString &script)
{
    QList<Step> steps;
    for (QString token : script.split(u';', Qt::SkipEmptyParts)) {
        token = token.trimmed();
        Step step;
        const qsizetype plus = token.indexOf(u'+');
        if (plus >= 0) {
            step.dt = token.mid(plus + 1).toInt();
            token = token.left(plus).trimmed();
        }
        step.op = token.at(0).toLatin1();
        if (step.op == 'm') {
            const QStringList xy = token.mid(1).trimmed().split(u',');
            step.offset = QPoint(xy.value(0).toInt(), xy.value(1).toInt());
        }
        steps.append(step);
    }
    return steps;
}

// What the live fight showed after a step.
struct Seen
{
    double ms;
    QImage picture;
};

void runStep(RecordedWorld &w, const Step &step, bool stamped)
{
    w.clock.now += step.dt;
    const quint64 stamp = stamped ? quint64(w.clock.now) : 0;
    switch (step.op) {
    case 'm': {
        const QPoint pos = w.target() + step.offset;
        w.desktop.cursor = pos;
        w.fight.mouseMove(pos, stamp);
        break;
    }
    case 'c':
        w.fight.fireShot(stamp);
        break;
    case 'a':
        w.fight.runTick(Fight::Tick::Attack);
        break;
    case 'd':
        w.fight.runTick(Fight::Tick::Death);
        break;
    case 's':
        w.fight.runTick(Fight::Tick::Scramble);
        break;
    case 'l':
        w.fight.leave();
        break;
    }
}

} // namespace

class TestReplay : public QObject
{
    Q_OBJECT
private slots:
    void replayShowsTheFightAsItWas_data();
    void replayShowsTheFightAsItWas();
};

void TestReplay::replayShowsTheFightAsItWas_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("bullets");

    const int won = int(FightSummary::Outcome::Won);
    const int lost = int(FightSummary::Outcome::Lost);
    const int coward = int(FightSummary::Outcome::Cowardice);
    QTest::newRow("win") << "m -60,-40; a +60; m -20,-10 +40; m 0,0 +30; c +90; d +60; d +60; d +60; d +60; d +60; d +60; l +500"
                         << "" << won << 1;
    QTest::newRow("loss") << "m 80,0; a +60; a +60; a +60; a +60; a +60; a +60; a +60; c +200; l +400" << "blood" << lost << 0;
    QTest::newRow("cowardice") << "m 90,90 +30; m 70,70 +200; l +900" << "" << coward << 0;
    QTest::newRow("misses then a hit") << "m 40,-30; a +60; c +20; m 25,0 +30; c +25; m 1,1 +40; c +80; d +60; l +300"
                                       << "" << won << 3;
    QTest::newRow("click before the first move") << "c +150; m 0,0 +120; a +30; c +100; d +60; l +200" << "" << won
                                                 << 2;
    QTest::newRow("timed fight") << "m -30,0; m 0,0 +160; c +70; d +60; l +200" << "timed" << won << 1;
    QTest::newRow("scramble on") << "m 60,60; a +60; a +60; a +60; a +60; a +60; a +60; a +60; s +1; s +1; s +1; s +2; l +50"
                                 << "scramble" << lost << 0;
    QTest::newRow("unlimited armor") << "m 70,0; c +30; c +30; c +30; c +30; c +30; c +30; m 0,0 +50; c +40; d +60; l +90"
                                     << "armor" << won << 7;
    QTest::newRow("private pointer") << "m 40,0; c +50; c +50; m 0,1 +60; c +30; d +60; l +100" << "wayland" << won
                                     << 3;
    QTest::newRow("no timestamps") << "m -10,0; m 0,0 +190; c +33; l +100" << "unstamped" << won << 1;
}

void TestReplay::replayShowsTheFightAsItWas()
{
    QFETCH(QString, script);
    QFETCH(QString, setup);
    QFETCH(int, outcome);
    QFETCH(int, bullets);

    RecordedWorld w;
    w.options.blood = setup == QLatin1String("blood") || setup == QLatin1String("scramble");
    w.options.scramble = setup == QLatin1String("scramble");
    w.options.unlimitedArmor = setup == QLatin1String("armor");
    w.options.aimLines = true;
    w.desktop.pointerPrivate = setup == QLatin1String("wayland");
    if (setup == QLatin1String("timed")) {
        w.fight.toggleTimedFight();
        w.fight.timedFightTick();
    } else {
        w.fight.fightNow();
    }
    QVERIFY(w.fight.isOn());

    QList<Seen> seen;
    for (const Step &step : parseScript(script)) {
        runStep(w, step, setup != QLatin1String("unstamped"));
        if (w.battlefields.last && w.fight.isOn())
            seen.append({w.clock.now - w.fight.state().shownTime, w.battlefields.last->image.copy()});
    }
    QCOMPARE(w.log.fights.size(), 1);
    const FightSummary &row = w.log.fights.first();
    QCOMPARE(int(row.outcome), outcome);
    QCOMPARE(row.bulletsUsed, bullets);
    QVERIFY(!row.replay.isEmpty());

    const FightReplay replay(w.theme, row);
    QVERIFY2(replay.canReplay(), qPrintable(replay.problem()));
    QCOMPARE(replay.outcome(), row);
    QCOMPARE(replay.shots().size(), bullets);
    QCOMPARE(replay.moments().last().kind, ReplayMoment::Kind::Leave);

    // The same pictures after every step, holes, frames, blood and scramble.
    for (const Seen &live : seen) {
        const ReplayFrame frame = replay.frameAt(live.ms + 0.5);
        QCOMPARE(frame.picture, live.picture);
    }
    const auto hit = std::find_if(replay.moments().begin(), replay.moments().end(),
                                  [](const ReplayMoment &m) { return m.kind == ReplayMoment::Kind::Hit; });
    QCOMPARE(hit != replay.moments().end(), outcome == int(FightSummary::Outcome::Won));
}

QTEST_MAIN(TestReplay)
#include "tst_replay.moc"
