// The Replay window on the offscreen platform: a won fight of known numbers
// stepped, played and dragged through.
#include "replay/fightreplay.h"
#include "replay/replaycanvas.h"
#include "replay/replaytimeline.h"
#include "replay/replaywindow.h"
#include "support/fightfixture.h"
#include "support/recordedwin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Returns the first moment of the given kind, in the order moments() yields them, as a reference
// into the replay, so it is only valid while that replay lives. If no moment matches, qFatal ends
// the whole test process instead of failing just this test function.
const ReplayMoment &momentOf(const FightReplay &replay, ReplayMoment::Kind kind)
{
    for (const ReplayMoment &m : replay.moments())
        if (m.kind == kind)
            return m;
    // qFatal does not return, so control never reaches the end of this non-void function without a
    // value.
    qFatal("no such moment");
}

void press(QWidget *w, Qt::Key key)
{
    QTest::keyClick(w, key);
}

} // namespace

// Each slot builds its own RecordedWin and FakeClock, so the tests share no state; every window is
// built from the fixture's theme, its row and the fake clock.
class TestReplayWindow : public QObject
{
    Q_OBJECT
private slots:
    void steppingToTheHitShowsTheDeathFrameAndTheMarks();
    void numbersOfAKnownFight();
    void zoomShowsTheEnemyEnlarged();
    void f1ShowsTheHelpTopic();
    void playsAtTheChosenSpeed_data();
    void playsAtTheChosenSpeed();
    void aFightWithoutReplaySaysSoAndNothingElse();
    void duelThisEnemyOnlyWhenOffered();
    void aHistoryFightOffersSendingAndAReceivedOneDoesNot();
};

void TestReplayWindow::steppingToTheHitShowsTheDeathFrameAndTheMarks()
{
    RecordedWin w;
    FakeClock clock;
    // The window reads time from the FakeClock, so playback in these tests moves only when
    // clock.now is advanced by hand.
    ReplayWindow window(w.theme, w.row(), clock);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Replay"));
    const FightReplay &replay = window.replay();
    // QVERIFY2 prints problem() when the check fails, so a fixture that cannot be replayed says
    // why.
    QVERIFY2(replay.canReplay(), qPrintable(replay.problem()));
    auto *canvas = window.findChild<ReplayCanvas *>();
    auto *timeline = window.findChild<ReplayTimeline *>();

    // Every moment is marked where it happened, the hit apart from the miss.
    QCOMPARE(timeline->marks().size(), replay.moments().size());
    const ReplayMoment &hit = momentOf(replay, ReplayMoment::Kind::Hit);
    const ReplayMoment &miss = momentOf(replay, ReplayMoment::Kind::Miss);
    // Marks are matched by exact double equality against the moment times. A time with no mark
    // yields a default-constructed Mark.
    const auto markAt = [&](double ms) {
        for (const ReplayTimeline::Mark &m : timeline->marks())
            if (m.ms == ms)
                return m;
        return ReplayTimeline::Mark{};
    };
    // The hit's mark must have a colour and be drawn tall; the following checks require the miss
    // to be coloured differently and the draw and leave marks to have a colour.
    QVERIFY(markAt(hit.ms).color.isValid() && markAt(hit.ms).tall);
    QVERIFY(markAt(miss.ms).color != markAt(hit.ms).color);
    QVERIFY(markAt(momentOf(replay, ReplayMoment::Kind::Draw).ms).color.isValid());
    QVERIFY(markAt(momentOf(replay, ReplayMoment::Kind::Leave).ms).color.isValid());

    // Right steps event by event up to the hit: the enemy still stands.
    int steps = 0;
    // The steps++ < 100 guard stops a window that never reaches the hit from looping forever; the
    // comparison below then fails instead. Stepping must land exactly on hit.ms, not past it.
    while (window.position() < hit.ms && steps++ < 100)
        press(&window, Qt::Key_Right);
    QCOMPARE(window.position(), hit.ms);
    QCOMPARE(timeline->position(), hit.ms);
    // The enemy's rectangle, used below to compare only that area of the hit and death pictures.
    const QRect frame = replay.enemyFrame();
    // frameAfter takes a number of events, as frameAfter(replay.eventCount()) gives the last frame
    // below; the canvas must show the picture with the hit's events applied.
    QCOMPARE(canvas->frame().picture, replay.frameAfter(hit.events).picture);

    // One more shows the first death frame; Left goes back to the hit.
    press(&window, Qt::Key_Right);
    const ReplayMoment &death = momentOf(replay, ReplayMoment::Kind::DeathFrame);
    QCOMPARE(window.position(), death.ms);
    const QImage dying = replay.frameAfter(death.events).picture;
    QCOMPARE(canvas->frame().picture, dying);
    // Both pictures are cropped to the enemy frame, so the check proves the enemy itself changed
    // between the hit and the first death frame.
    QVERIFY(dying.copy(frame) != replay.frameAfter(hit.events).picture.copy(frame));
    press(&window, Qt::Key_Left);
    QCOMPARE(window.position(), hit.ms);

    // Page Down goes from mark to mark: the draw, two attack frames, the
    // miss, the hit; Page Up back to the miss.
    window.seek(0);
    for (int i = 0; i < 5; ++i)
        press(&window, Qt::Key_PageDown);
    QCOMPARE(window.position(), hit.ms);
    // From the hit, Page Up goes to the previous mark.
    press(&window, Qt::Key_PageUp);
    QCOMPARE(window.position(), miss.ms);

    // Dragging the timeline to its end shows the last frame.
    QTest::mouseClick(timeline, Qt::LeftButton, {}, QPoint(timeline->width() - 1, timeline->height() / 2));
    // A click on the last pixel column maps to the full duration, and the canvas then shows the
    // frame after every event.
    QCOMPARE(window.position(), replay.durationMs());
    QCOMPARE(canvas->frame().picture, replay.frameAfter(replay.eventCount()).picture);
}

// The window is never shown: the numbers label is filled when the window is built.
void TestReplayWindow::numbersOfAKnownFight()
{
    RecordedWin w;
    FakeClock clock;
    ReplayWindow window(w.theme, w.row(), clock);
    const QString numbers = window.findChild<QLabel *>(QStringLiteral("numbersLabel"))->text();
    // The two indented lines break the reaction time down: 150 ms aim plus 10 ms trigger gives the
    // 160 ms above.
    QCOMPARE(numbers.split(u'\n'),
             (QStringList{"Won", "Reaction time: 160 ms", "  Aim: 150 ms", "  Trigger: 10 ms",
                          "Miss 1: 13 px from the hit box", "The enemy had 200 ms left"}));
}

void TestReplayWindow::zoomShowsTheEnemyEnlarged()
{
    RecordedWin w;
    FakeClock clock;
    ReplayWindow window(w.theme, w.row(), clock);
    // A fixed 900x700 size gives the canvas a definite shape for the aspect-ratio check.
    window.resize(900, 700);
    window.show();
    auto *canvas = window.findChild<ReplayCanvas *>();
    // The whole area the canvas shows when zoom is off, as the last comparison requires.
    const QRectF screen(0, 0, 800, 600);
    // The QRect is widened and heightened by one pixel, so hitBox.height() below is one more than
    // the QRect's own height.
    const QRectF hitBox = QRectF(window.replay().hitBox()).adjusted(0, 0, 1, 1);

    // Zoomed by default: the canvas's shape, five hit boxes high around the hit box.
    QVERIFY(canvas->isZoomed());
    const QRectF area = canvas->shownArea();
    QVERIFY(area.contains(hitBox));
    QVERIFY(screen.contains(area));
    // Five hit boxes high, but never below 240: a 40 px box gives 200, raised to 240, while a 60
    // px box gives 300.
    QCOMPARE(area.height(), std::max(5 * hitBox.height(), 240.0));
    // The shown area's width-to-height ratio must match the canvas's within 0.01, so the zoomed
    // picture is not stretched.
    QVERIFY(qAbs(area.width() / area.height() - double(canvas->width()) / canvas->height()) < 0.01);
    // Pixels per unit of the shown area must exceed twice the scale at which the whole 800-wide
    // screen would fill the canvas.
    QVERIFY(canvas->width() / area.width() > 2 * canvas->width() / screen.width());

    window.findChild<QCheckBox *>(QStringLiteral("zoomCheck"))->setChecked(false);
    QCOMPARE(canvas->shownArea(), screen);
}

void TestReplayWindow::f1ShowsTheHelpTopic()
{
    RecordedWin w;
    FakeClock clock;
    ReplayWindow window(w.theme, w.row(), clock);
    QList<int> topics;
    // onHelp receives the topic number of each help request.
    window.onHelp = [&](int topic) { topics.append(topic); };
    window.show();
    // The key click only reaches a window that has focus, so the test waits until it is active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(topics, QList<int>{31}); // "Watching a fight again"
}

// Each row pairs a speedBox index with the clock time needed for 100 ms of fight: 100 ms at 1x,
// 400 ms at 1/4x and 1000 ms at 1/10x.
void TestReplayWindow::playsAtTheChosenSpeed_data()
{
    QTest::addColumn<int>("speedIndex");
    QTest::addColumn<double>("elapsedMs");
    QTest::newRow("1x") << 0 << 100.0;
    QTest::newRow("1/4x") << 1 << 400.0;
    QTest::newRow("1/10x") << 2 << 1000.0;
}

void TestReplayWindow::playsAtTheChosenSpeed()
{
    QFETCH(int, speedIndex);
    QFETCH(double, elapsedMs);
    RecordedWin w;
    FakeClock clock;
    ReplayWindow window(w.theme, w.row(), clock);
    window.findChild<QComboBox *>(QStringLiteral("speedBox"))->setCurrentIndex(speedIndex);
    // Space starts playback here and pauses it on the second press.
    press(&window, Qt::Key_Space);
    QVERIFY(window.isPlaying());
    clock.now += elapsedMs;
    // advancePlay moves the position by the clock time elapsed since the last update, scaled by
    // the chosen speed: 400 ms at 1/4x gives 100.
    window.advancePlay();
    QCOMPARE(window.position(), 100.0);
    press(&window, Qt::Key_Space);
    QVERIFY(!window.isPlaying());
    // While paused, advancing the clock must leave the position where it was.
    clock.now += elapsedMs;
    window.advancePlay();
    QCOMPARE(window.position(), 100.0);

    // Playing stops at the end of the fight.
    press(&window, Qt::Key_Space);
    // A million milliseconds is far past the fight's end; the position is clamped to durationMs
    // and playback stops by itself.
    clock.now += 1e6;
    window.advancePlay();
    QCOMPARE(window.position(), window.replay().durationMs());
    QVERIFY(!window.isPlaying());
}

void TestReplayWindow::aFightWithoutReplaySaysSoAndNothingElse()
{
    RecordedWin w;
    FightSummary row = w.row();
    // With the replay data cleared, the window cannot replay this row.
    row.replay.clear();
    FakeClock clock;
    ReplayWindow window(w.theme, row, clock);
    const QList<QWidget *> shown = window.findChildren<QWidget *>();
    // A single child widget, the message label, proves that no canvas, timeline or controls were
    // built.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(qobject_cast<QLabel *>(shown.first())->text(), QStringLiteral("This fight cannot be replayed."));
    // Space must not start playback when there is nothing to play.
    press(&window, Qt::Key_Space);
    QVERIFY(!window.isPlaying());
}

// "Duel This Enemy" shows only with a callback; it hands the fight on and
// closes the window.
void TestReplayWindow::duelThisEnemyOnlyWhenOffered()
{
    RecordedWin w;
    FakeClock clock;
    {
        // Without an onDuel callback, the button stays hidden even in a shown window; the scope
        // destroys this window before the second one is built.
        ReplayWindow window(w.theme, w.row(), clock);
        window.show();
        QVERIFY(window.findChild<QPushButton *>(QStringLiteral("duelButton"))->isHidden());
    }
    ReplayWindow window(w.theme, w.row(), clock);
    QList<FightSummary> duels;
    window.onDuel = [&](const FightSummary &fight) {
        // The callback checks that the window is already hidden when it runs, so closing comes
        // before the fight is handed on.
        QVERIFY(!window.isVisible());
        duels.append(fight);
    };
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *duel = window.findChild<QPushButton *>(QStringLiteral("duelButton"));
    QVERIFY(duel->isVisible());
    QCOMPARE(duel->text(), QStringLiteral("&Duel This Enemy"));
    // The access key clicks the button, which takes a moment to show it.
    QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
    // QTRY_COMPARE keeps processing events until the callback has run once or the wait times out.
    QTRY_COMPARE(duels.size(), 1);
    QCOMPARE(duels.first().replay, w.row().replay);
    // Handing the fight on closes the dialog as accepted.
    QCOMPARE(window.result(), int(QDialog::Accepted));
}

void TestReplayWindow::aHistoryFightOffersSendingAndAReceivedOneDoesNot()
{
    RecordedWin w;
    FakeClock clock;
    QStringList sent;
    ReplayWindow own(w.theme, w.row(), clock);
    // The first callback is wired to the save-file button and the second to the copy-link button,
    // as the recorded order "file", "link" shows.
    own.offerSending([&] { sent.append(QStringLiteral("file")); }, [&] { sent.append(QStringLiteral("link")); });
    own.findChild<QPushButton *>(QStringLiteral("saveFightButton"))->click();
    own.findChild<QPushButton *>(QStringLiteral("copyFightLinkButton"))->click();
    QCOMPARE(sent, (QStringList{"file", "link"}));
    QVERIFY(!own.isReceived());

    ReplayWindow received(w.theme, w.row(), clock);
    // Marking the window as received before offerSending makes the later offer add no save button,
    // and the given text replaces the title.
    received.showAsReceived(QStringLiteral("Replay — Ana, 245 ms"));
    received.offerSending([] {}, [] {});
    QVERIFY(received.isReceived());
    QCOMPARE(received.windowTitle(), QStringLiteral("Replay — Ana, 245 ms"));
    QVERIFY(!received.findChild<QPushButton *>(QStringLiteral("saveFightButton")));
}

QTEST_MAIN(TestReplayWindow)
#include "tst_replaywindow.moc"
