// Replays: a fight's recording, its bytes, and the re-run that must show the
// duel as it was fought.
#include "fight/fightrecording.h"
#include "replay/fightreplay.h"
#include "support/fightfixture.h"
#include "support/recordedwin.h"

#include <QtTest>

namespace {

// One step of a scripted fight: "+dt" first moves the clock on by dt ms, then
//   m x,y  a move to the target + (x, y)     c  a left click
//   a d s  an attack, death or scramble tick  l  the leave
struct Step
{
    // The step's kind, as the first letter of its token: m, c, a, d, s or l.
    char op = 0;
    // Used only by 'm': the move's distance from the enemy's target point.
    QPoint offset;
    // Milliseconds added to the clock before the step. It stays 1 when the token has no "+".
    int dt = 1;
};

// Splits the script at ';' and skips empty pieces. For example, "m -20,-10 +40" gives op 'm',
// offset (-20, -10) and dt 40, while "c" gives a click one millisecond later.
QList<Step> parseScript(const QString &script)
{
    QList<Step> steps;
    for (QString token : script.split(u';', Qt::SkipEmptyParts)) {
        token = token.trimmed();
        Step step;
        const qsizetype plus = token.indexOf(u'+');
        if (plus >= 0) {
            // Everything after '+' is the delay. toInt yields 0 for text that is not a number.
            step.dt = token.mid(plus + 1).toInt();
            token = token.left(plus).trimmed();
        }
        step.op = token.at(0).toLatin1();
        if (step.op == 'm') {
            const QStringList xy = token.mid(1).trimmed().split(u',');
            // value() gives an empty string for a missing coordinate, so "m 5" moves to offset (5,
            // 0).
            step.offset = QPoint(xy.value(0).toInt(), xy.value(1).toInt());
        }
        steps.append(step);
    }
    return steps;
}

// What the live fight showed after a step.
struct Seen
{
    // Milliseconds since the fight was shown. The replay is sampled at this time to compare
    // pictures.
    double ms;
    QImage picture;
};

// The clock moves before the event, so a stamped event carries the new time. With stamped false
// every stamp is 0, as the "unstamped" replay row needs.
void runStep(RecordedWorld &w, const Step &step, bool stamped)
{
    w.clock.now += step.dt;
    const quint64 stamp = stamped ? quint64(w.clock.now) : 0;
    switch (step.op) {
    case 'm': {
        const QPoint pos = w.target() + step.offset;
        // The desktop's cursor follows the move, so the world's idea of the pointer agrees with
        // the event sent to the fight.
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

// Starts a fight in w and runs the script; the fight's history row.
FightSummary fightOf(RecordedWorld &w, const QString &script)
{
    // value(0) yields a default FightSummary when the fight logged no row.
    w.fight.fightNow();
    for (const Step &step : parseScript(script))
        runStep(w, step, true);
    return w.log.fights.value(0);
}

// Keeps only each moment's kind, so a whole sequence can be compared in one QCOMPARE.
QList<ReplayMoment::Kind> kindsOf(const QList<ReplayMoment> &moments)
{
    QList<ReplayMoment::Kind> kinds;
    for (const ReplayMoment &m : moments)
        kinds.append(m.kind);
    return kinds;
}

} // namespace

class TestReplay : public QObject
{
    Q_OBJECT
private slots:
    void replayShowsTheFightAsItWas_data();
    void replayShowsTheFightAsItWas();
    void numbersOfAWin();
    void numbersOfALoss();
    void damagedRecordingsAreRejected_data();
    void damagedRecordingsAreRejected();
    void recordingsThatCannotBeReplayedFaithfully_data();
    void recordingsThatCannotBeReplayedFaithfully();
    void overlongFightKeepsItsRowWithoutReplay();
};

// Each row gives a script, a setup word choosing options, and the expected outcome and bullet
// count. Bullets equal the number of clicks, for example seven in "unlimited armor" and three in
// "private pointer".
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
    // Scramble is tested with blood on as well.
    w.options.blood = setup == QLatin1String("blood") || setup == QLatin1String("scramble");
    w.options.scramble = setup == QLatin1String("scramble");
    w.options.unlimitedArmor = setup == QLatin1String("armor");
    w.options.aimLines = true;
    w.desktop.pointerPrivate = setup == QLatin1String("wayland");
    // A timed fight starts only when its timer ticks after being switched on.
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
        // Only steps with a live battlefield are sampled. A step that ends the fight adds no
        // picture.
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
        // Samples the replay half a millisecond past the step's time since the fight was shown.
        const ReplayFrame frame = replay.frameAt(live.ms + 0.5);
        QCOMPARE(frame.picture, live.picture);
    }
    // A Hit moment must exist exactly when the outcome is Won.
    const auto hit = std::find_if(replay.moments().begin(), replay.moments().end(),
                                  [](const ReplayMoment &m) { return m.kind == ReplayMoment::Kind::Hit; });
    QCOMPARE(hit != replay.moments().end(), outcome == int(FightSummary::Outcome::Won));
}

// The draw, two attack frames, a miss 13 pixels left of the hit box, the
// gunsight entering the box 150 ms after the draw and the hit 10 ms later.
void TestReplay::numbersOfAWin()
{
    // The script's clock, taken from the draw at 1 ms: attacks at 61 and 121, a miss at 136, a
    // move into the box at 151 and the hit at 161. Reaction is 161-1=160, aim 151-1=150 and
    // trigger 161-151=10.
    RecordedWorld w;
    const FightSummary row = fightOf(w, "m -60,-40; a +60; a +60; m -20,-10 +10; c +5; m 0,0 +15; c +10; d +60; l +100");
    QCOMPARE(row.measuredMs, 160.0);
    const FightReplay replay(w.theme, row);
    QVERIFY2(replay.canReplay(), qPrintable(replay.problem()));

    using K = ReplayMoment::Kind;
    QCOMPARE(kindsOf(replay.moments()),
             (QList<K>{K::Draw, K::AttackFrame, K::AttackFrame, K::Miss, K::Hit, K::DeathFrame, K::Leave}));
    // Moment 2 is the second attack tick, so it shows frame 2.
    QCOMPARE(replay.moments()[2].frame, 2);
    QCOMPARE(replay.moments()[0].ms, 1.0);
    QCOMPARE(replay.moments()[4].ms, 161.0);
    QCOMPARE(replay.shots().size(), 2);
    QCOMPARE(replay.shots()[0].missPx, 13.0);
    QVERIFY(replay.shots()[1].hit);
    QCOMPARE(replay.shots()[1].aim, w.target());
    // The gunsight path begins at the first move, -60,-40 from the target.
    QCOMPARE(replay.gunsightPath().first().pos, w.target() + QPoint(-60, -40));
    QVERIFY(replay.hitBox().contains(w.target()));

    const ReplayNumbers &n = replay.numbers();
    QCOMPARE(n.reactionMs, 160.0);
    QCOMPARE(n.aimMs, 150.0);
    QCOMPARE(n.triggerMs, 10.0);
    // Frame 6 fires: four more ticks from the one due 180 ms after the draw.
    QCOMPARE(n.enemyLeftMs, 200.0);
    QVERIFY(!n.lateMs);

    // At the hit the enemy still shows his second frame; then he dies.
    const ReplayFrame atHit = replay.frameAfter(replay.moments()[4].events);
    const ReplayFrame dying = replay.frameAfter(replay.moments()[5].events);
    const QRect frame = replay.enemyFrame();
    // The enemy's rectangle must change between the hit and the first death frame.
    QVERIFY(atHit.picture.copy(frame) != dying.picture.copy(frame));
    QCOMPARE(atHit.gunsight.has_value(), true);
}

void TestReplay::numbersOfALoss()
{
    RecordedWorld w;
    // Draw at 1 ms, then attack ticks at 61 through 361, a click at 406 and one more tick at 466.
    const FightSummary row = fightOf(w, "m 80,0; a +60; a +60; a +60; a +60; a +60; a +60; c +45; a +60; l +100");
    QCOMPARE(row.outcome, FightSummary::Outcome::Lost);
    const FightReplay replay(w.theme, row);
    QVERIFY2(replay.canReplay(), qPrintable(replay.problem()));
    const auto shot = std::find_if(replay.moments().begin(), replay.moments().end(),
                                   [](const ReplayMoment &m) { return m.kind == ReplayMoment::Kind::EnemyShot; });
    QVERIFY(shot != replay.moments().end());
    QCOMPARE(shot->frame, 6);
    // The enemy fired at frame 6 on the tick at 361. The click at 406 came 45 ms later.
    QCOMPARE(replay.numbers().lateMs, 45.0);
    // With no hit there is no reaction time.
    QVERIFY(!replay.numbers().reactionMs);
}

void TestReplay::damagedRecordingsAreRejected_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("cut short") << "cut";
    QTest::newRow("no recording") << "tag";
    QTest::newRow("unknown version") << "version";
    QTest::newRow("bytes after the end") << "trailing";
    QTest::newRow("a number with needless bytes") << "padded";
    QTest::newRow("an unknown event") << "event";
}

// Damaged bytes are rejected with a reason; the history row they came with
// stays as it was.
void TestReplay::damagedRecordingsAreRejected()
{
    QFETCH(QString, damage);
    RecordedWorld w;
    FightSummary row = fightOf(w, "m -60,-40; m 0,0 +200; c +50; d +60; l +100");
    QByteArray bytes = row.replay;
    QVERIFY(decodeRecording(bytes).recording);
    // Encoding the decoded recording must give the same bytes back, so each value has exactly one
    // encoding. This is why a padded number is rejected below.
    QCOMPARE(encodeRecording(*decodeRecording(bytes).recording), bytes);

    if (damage == QLatin1String("cut"))
        bytes.chop(3);
    else if (damage == QLatin1String("tag"))
        bytes[0] = 'X';
    else if (damage == QLatin1String("version"))
        bytes[2] = char(FightRecording::FormatVersion + 1);
    else if (damage == QLatin1String("trailing"))
        bytes.append('\0');
    else if (damage == QLatin1String("padded"))
        bytes.replace(2, 1, QByteArray::fromHex("8100")); // the version, 1, in two bytes
    else if (damage == QLatin1String("event"))
        bytes[bytes.size() - 5] = char(0x07); // the leave's kind; its time takes four bytes
    // Every damage kind must fail to decode and give a non-empty reason.
    const RecordingDecode decoded = decodeRecording(bytes);
    QVERIFY(!decoded.recording);
    QVERIFY(!decoded.error.isEmpty());

    const FightSummary kept = row;
    row.replay = bytes;
    const FightReplay replay(w.theme, row);
    QVERIFY(!replay.canReplay());
    // The replay reports the decoder's reason unchanged.
    QCOMPARE(replay.problem(), decoded.error);
    QCOMPARE(FightReplay::cannotReplayText(), QStringLiteral("This fight cannot be replayed."));
    // With the original bytes restored, the row must equal its copy, so a failed replay altered
    // nothing else in it.
    row.replay = kept.replay;
    QCOMPARE(row, kept);
}

void TestReplay::recordingsThatCannotBeReplayedFaithfully_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("another theme") << "theme";
    QTest::newRow("a row that ends otherwise") << "row";
    QTest::newRow("the hit moved off the enemy") << "shot";
    QTest::newRow("no leave") << "leave";
    QTest::newRow("an enemy placed as by a challenge") << "challenge";
}

// Bytes that decode but would show another duel than the history's.
void TestReplay::recordingsThatCannotBeReplayedFaithfully()
{
    QFETCH(QString, change);
    RecordedWorld w;
    FightSummary row = fightOf(w, "m -60,-40; m 0,0 +200; c +50; d +60; l +100");
    Theme theme = w.theme;
    // A fresh copy decoded from the row's bytes, changed below for some rows.
    FightRecording recording = *decodeRecording(row.replay).recording;
    if (change == QLatin1String("theme"))
        theme.hitBox.right += 1;
    else if (change == QLatin1String("row"))
        row.measuredMs = *row.measuredMs + 1;
    else if (change == QLatin1String("shot"))
        recording.events[2].pos += QPoint(100, 0);
    else if (change == QLatin1String("leave"))
        recording.events.pop_back();
    else if (change == QLatin1String("challenge"))
        recording.challengeEnemy = QPoint(10, 10);
    // Only changes to the recording need new bytes. A theme or row change leaves the stored bytes
    // as they are.
    if (change == QLatin1String("shot") || change == QLatin1String("leave") || change == QLatin1String("challenge"))
        row.replay = encodeRecording(recording);
    const FightReplay replay(theme, row);
    QVERIFY(!replay.canReplay());
    QVERIFY(!replay.problem().isEmpty());
    // A refused replay draws nothing, even far past the fight's end.
    QVERIFY(replay.frameAt(1e9).picture.isNull());
}

void TestReplay::overlongFightKeepsItsRowWithoutReplay()
{
    RecordedWorld w;
    w.fight.fightNow();
    // MaxEvents + 1 moves, one more than a recording may hold. The x offset alternates between 100
    // and 101, so every move changes the position.
    for (int i = 0; i <= FightRecording::MaxEvents; ++i) {
        w.clock.now += 1;
        w.fight.mouseMove(w.target() + QPoint(100 + i % 2, 0), quint64(w.clock.now));
    }
    w.fight.leave();
    QCOMPARE(w.log.fights.size(), 1);
    QCOMPARE(w.log.fights.first().outcome, FightSummary::Outcome::Cowardice);
    // The row is still logged as cowardice, but without replay bytes.
    QVERIFY(w.log.fights.first().replay.isEmpty());

    // The next fight records again.
    w.fight.fightNow();
    // The overflow belongs to one fight only, so a short fight afterwards is recorded again.
    w.fight.leave();
    QVERIFY(!w.log.fights.last().replay.isEmpty());
}

QTEST_MAIN(TestReplay)
#include "tst_replay.moc"
