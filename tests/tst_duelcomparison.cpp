// A challenge beside the fight it challenged, in the Replay window on the
// offscreen platform: both trails, the numbers in two columns and who won.
#include "fight/challenge.h"
#include "replay/duelcomparison.h"
#include "replay/replaycanvas.h"
#include "replay/replaytimeline.h"
#include "replay/replaywindow.h"
#include "support/recordedwin.h"

#include <QLabel>
#include <QtTest>

namespace {

enum class Course { Slower, Faster, Cowardly };

// A challenge of the recorded win on a larger screen, its gunsight 5 px
// lower than the recorded one's: the draw 30 ms after the showing, then the
// hit after the given reaction time (a cowardly one leaves without a shot).
FightSummary challengeOf(const FightRecording &recording, Course course)
{
    RecordedWorld player;
    player.desktop.size = QSize(1024, 768);
    player.clock.now = 7000.5;
    player.fight.challenge(Challenge::of(recording));
    const auto move = [&](QPoint offset, int dt) {
        player.clock.now += dt;
        player.desktop.cursor = player.target() + offset + QPoint(0, 5);
        player.fight.mouseMove(player.desktop.cursor, quint64(player.clock.now));
    };
    move({-60, -40}, 30);
    if (course != Course::Cowardly) {
        const int reaction = course == Course::Slower ? 200 : 120;
        move({-20, -10}, reaction - 30);
        move({0, 0}, 20);
        player.clock.now += 10;
        player.fight.fireShot(quint64(player.clock.now));
        player.clock.now += 60;
        player.fight.runTick(Fight::Tick::Death);
    }
    player.clock.now += 100;
    player.fight.leave();
    return player.log.fights.value(0);
}

QStringList lines(const ReplayWindow &window, const char *name)
{
    return window.findChild<QLabel *>(QLatin1String(name))->text().split(u'\n');
}

// Pixels of about this colour in the picture.
int pixelsLike(const QImage &image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 30 && qAbs(c.green() - colour.green()) < 30
                && qAbs(c.blue() - colour.blue()) < 30)
                ++count;
        }
    }
    return count;
}

} // namespace

Q_DECLARE_METATYPE(Course)

class TestDuelComparison : public QObject
{
    Q_OBJECT
private slots:
    void numbersSideBySide_data();
    void numbersSideBySide();
    void bothTrailsOnOneTimeline();
};

void TestDuelComparison::numbersSideBySide_data()
{
    QTest::addColumn<Course>("course");
    QTest::addColumn<QStringList>("challengeColumn");
    QTest::addColumn<QString>("winner");
    QTest::newRow("slower") << Course::Slower
                            << QStringList{"Won", "200 ms", "190 ms", "10 ms", "none", "160 ms left"}
                            << "The challenged fight won by 40 ms";
    QTest::newRow("faster") << Course::Faster
                            << QStringList{"Won", "120 ms", "110 ms", "10 ms", "none", "240 ms left"}
                            << "You won the challenge by 40 ms";
    QTest::newRow("cowardly") << Course::Cowardly
                              << QStringList{"Cowardice", "\u2013", "\u2013", "\u2013", "none", "\u2013"}
                              << "The challenged fight won: only it hit the enemy";
}

void TestDuelComparison::numbersSideBySide()
{
    QFETCH(Course, course);
    QFETCH(QStringList, challengeColumn);
    QFETCH(QString, winner);
    RecordedWin sender;
    const FightSummary challenge = challengeOf(*decodeRecording(sender.row().replay).recording, course);
    FakeClock clock;
    ReplayWindow window(sender.theme, challenge, sender.row(), clock);
    QVERIFY2(window.replay().canReplay(), qPrintable(window.replay().problem()));

    QCOMPARE(lines(window, "comparisonTitles"), (QStringList{"Outcome", "Reaction time", "Aim", "Trigger", "Misses",
                                                              "Time left or late"}));
    QCOMPARE(lines(window, "challengeNumbers"), challengeColumn);
    QCOMPARE(lines(window, "challengedNumbers"),
             (QStringList{"Won", "160 ms", "150 ms", "10 ms", "1: 13 px", "200 ms left"}));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("winnerLabel"))->text(), winner);
    QVERIFY(!window.findChild<QLabel *>(QStringLiteral("numbersLabel")));
}

// At the hit, aligned on the draw, both gunsights' trails are drawn, each in
// its colour, and the challenged fight's shots are marked on the timeline.
void TestDuelComparison::bothTrailsOnOneTimeline()
{
    RecordedWin sender;
    const FightSummary challenge = challengeOf(*decodeRecording(sender.row().replay).recording, Course::Slower);
    FakeClock clock;
    ReplayWindow window(sender.theme, challenge, sender.row(), clock);
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const FightReplay &replay = window.replay();
    const auto hitOf = [](const FightReplay &r) {
        for (const ReplayShot &shot : r.shots())
            if (shot.hit)
                return shot.ms;
        return -1.0;
    };
    const auto drawOf = [](const FightReplay &r) {
        for (const ReplayMoment &m : r.moments())
            if (m.kind == ReplayMoment::Kind::Draw)
                return m.ms;
        return -1.0;
    };
    const FightReplay challenged(sender.theme, sender.row());
    // The challenged fight's hit, 160 ms after its draw, lies 160 ms after
    // the challenge's draw on the one timeline.
    const double rivalHit = drawOf(replay) + (hitOf(challenged) - drawOf(challenged));
    bool marked = false;
    for (const ReplayTimeline::Mark &mark : window.findChild<ReplayTimeline *>()->marks())
        marked = marked || (mark.ms == rivalHit && mark.color == DuelComparison::rivalColour());
    QVERIFY(marked);

    auto *canvas = window.findChild<ReplayCanvas *>();
    window.seek(0);
    const QImage before = canvas->grab().toImage();
    QCOMPARE(pixelsLike(before, DuelComparison::rivalColour()), 0);

    window.seek(hitOf(replay));
    const QImage atHit = canvas->grab().toImage();
    QVERIFY(pixelsLike(atHit, DuelComparison::rivalColour()) > 20);
    QVERIFY(pixelsLike(atHit, ReplayCanvas::trailColour()) > 20);
}

QTEST_MAIN(TestDuelComparison)
#include "tst_duelcomparison.moc"
