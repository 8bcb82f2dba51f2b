// Timed Fight held back while the player must not be surprised: the countdown
// stands still while anything holds and starts afresh once nothing does; what
// holds is what the player is told.
#include "fight/timedfighthold.h"
#include "support/fightfixture.h"

#include <QtTest>

namespace {

// Timed Fight switched on with the shortest countdown.
struct HeldFixture : FightFixture
{
    TimedFightHold hold{fight};

    HeldFixture()
    {
        // A draw of 0.0 gives the shortest countdown, 30000 ms as freshCountdownAfterHold checks.
        // It is queued before the toggle because switching Timed Fight on draws the first
        // interval.
        random.queue = {0.0f};
        fight.toggleTimedFight();
    }
    // Reads the fight's own timer, so the tests see whether the hold stopped the real countdown
    // and not a copy.
    const GameTimer &countdown() const { return fight.timedFightTimer(); }
};

using Change = std::pair<Hold, bool>;

} // namespace

// Registered so that Hold and the list of (hold, on) changes can be columns of the data-driven
// holds test.
Q_DECLARE_METATYPE(Hold)
Q_DECLARE_METATYPE(QList<Change>)

class TestTimedFightHold : public QObject
{
    Q_OBJECT
private slots:
    void holds_data();
    void holds();
    void freshCountdownAfterHold();
    void heldAtTheCountdownsEnd();
    void dialogClosedDuringHold();
    void switchedOnWhileHeld();
    void twoSourcesOfOneHold();
    void snooze();
    void noPictureWhileLocked();
};

void TestTimedFightHold::holds_data()
{
    // Each row gives changes applied in order, whether a full-screen program counts as a hold, and
    // the expected held state and status text.
    QTest::addColumn<QList<Change>>("changes");
    QTest::addColumn<bool>("fullScreenHolds");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("status");

    const QString on = QStringLiteral("Timed Fight: on");
    QTest::newRow("nothing") << QList<Change>{} << true << false << on;
    QTest::newRow("locked") << QList<Change>{{Hold::ScreenLocked, true}} << true << true
                            << "Timed Fight: held: screen locked";
    QTest::newRow("locked, unlocked") << QList<Change>{{Hold::ScreenLocked, true}, {Hold::ScreenLocked, false}}
                                      << true << false << on;
    QTest::newRow("away") << QList<Change>{{Hold::Away, true}} << true << true << "Timed Fight: held: you are away";
    QTest::newRow("Do Not Disturb") << QList<Change>{{Hold::DoNotDisturb, true}} << true << true
                                    << "Timed Fight: held: Do Not Disturb";
    QTest::newRow("full screen") << QList<Change>{{Hold::FullScreen, true}} << true << true
                                 << "Timed Fight: held: a full-screen program";
    // With the option off, a full-screen program sets nothing, so the status stays "on" and the
    // countdown keeps running.
    QTest::newRow("full screen, option off") << QList<Change>{{Hold::FullScreen, true}} << false << false << on;
    // The lock is set last but is still the hold told, so the status follows a fixed precedence
    // among holds and not the order they arrived in.
    QTest::newRow("the lock is told before the rest")
        << QList<Change>{{Hold::DoNotDisturb, true}, {Hold::FullScreen, true}, {Hold::ScreenLocked, true}} << true
        << true << "Timed Fight: held: screen locked";
    // Ending the lock leaves the away hold standing, and that one becomes the hold reported.
    QTest::newRow("one of two ends")
        << QList<Change>{{Hold::ScreenLocked, true}, {Hold::Away, true}, {Hold::ScreenLocked, false}} << true << true
        << "Timed Fight: held: you are away";
    // Releasing a hold that was never set must leave nothing held and the countdown running.
    QTest::newRow("an end without a start") << QList<Change>{{Hold::Asleep, false}} << true << false << on;
}

void TestTimedFightHold::holds()
{
    QFETCH(QList<Change>, changes);
    QFETCH(bool, fullScreenHolds);
    QFETCH(bool, held);
    HeldFixture f;
    f.hold.setFullScreenHolds(fullScreenHolds);
    for (const Change &change : changes)
        f.hold.set(change.first, change.second);
    QCOMPARE(f.hold.isHeld(), held);
    // The countdown runs exactly when nothing holds, in every row.
    QCOMPARE(f.countdown().isRunning(), !held);
    QTEST(f.hold.statusText(), "status");
}

void TestTimedFightHold::freshCountdownAfterHold()
{
    HeldFixture f;
    QCOMPARE(f.countdown().interval(), 30000);
        f.hold.set(Hold::Asleep, true);
    // Queued before waking because ending the last hold draws a fresh interval: 30000 + 0.5 ×
    // 35000 = 47500 ms.
    f.random.queue = {0.5f};
    f.hold.set(Hold::Asleep, false);
    // A new draw of the 30-65 s countdown, counted from the waking.
    QCOMPARE(f.countdown().interval(), 47500);
    QVERIFY(f.countdown().isRunning());
    // Waking only restarts the countdown. No battlefield is created by it.
    QCOMPARE(f.battlefields.created, 0);
}

void TestTimedFightHold::heldAtTheCountdownsEnd()
{
    HeldFixture f;
    bool locked = true;
    int asked = 0;
    // When the countdown ends, the hold asks this callback for the current lock state. The
    // callback answers through set() with &asked as its source.
    f.hold.checkNow = [&] {
        ++asked;
        f.hold.set(Hold::ScreenLocked, locked, &asked);
    };
    // The countdown ends while the screen is locked. The hold is asked once, and neither a
    // battlefield nor a screen grab follows.
    f.fight.timedFightTick();
    QCOMPARE(asked, 1);
    QCOMPARE(f.battlefields.created, 0);
    QCOMPARE(f.desktop.grabs, 0);
    QCOMPARE(f.hold.statusText(), QStringLiteral("Timed Fight: held: screen locked"));

    locked = false;
    // Ending the hold draws the countdown again, and 0.0 keeps it at the shortest.
    f.random.queue = {0.0f};
    // Released with the same source pointer the callback used, so this ends the hold that the
    // callback set.
    f.hold.set(Hold::ScreenLocked, false, &asked);
    QVERIFY(f.countdown().isRunning());
    f.fight.timedFightTick();
    QCOMPARE(f.battlefields.created, 1);
}

void TestTimedFightHold::dialogClosedDuringHold()
{
    HeldFixture f;
    // Pausing stands in for an open dialog. Resuming while locked must not restart the countdown;
    // only the unlock below does.
    f.fight.pauseTimedFight();
    f.hold.set(Hold::ScreenLocked, true);
    f.fight.resumeTimedFight();
    QVERIFY(!f.countdown().isRunning());
    f.hold.set(Hold::ScreenLocked, false);
    QVERIFY(f.countdown().isRunning());
}

void TestTimedFightHold::switchedOnWhileHeld()
{
    FightFixture f;
    TimedFightHold hold(f.fight);
    // The hold is set while Timed Fight is still off, so the status reports "off" rather than the
    // hold.
    hold.set(Hold::Away, true);
    QCOMPARE(hold.statusText(), QStringLiteral("Timed Fight: off"));
    f.fight.toggleTimedFight();
    // Switching on under a hold leaves the countdown stopped.
    QVERIFY(!f.fight.timedFightTimer().isRunning());
    f.fight.toggleTimedFight();
    // Timed Fight is off again before the hold ends, so ending the hold must not switch the
    // countdown on.
    hold.set(Hold::Away, false);
    QVERIFY(!f.fight.timedFightTimer().isRunning()); // off stays off
    // The interval is still 0, so the release drew no countdown for the switched-off fight.
    QCOMPARE(f.fight.timedFightTimer().interval(), 0);
}

// The session and the screen saver both tell the lock: it lasts until both end.
void TestTimedFightHold::twoSourcesOfOneHold()
{
    HeldFixture f;
    // Only the addresses tell the two sources apart. The equal values play no part, which is why
    // two separate objects are used.
    const int session = 0;
    const int screenSaver = 0;
    f.hold.set(Hold::ScreenLocked, true, &session);
    f.hold.set(Hold::ScreenLocked, true, &screenSaver);
    f.hold.set(Hold::ScreenLocked, false, &session);
    QVERIFY(f.hold.isHeld());
    f.hold.set(Hold::ScreenLocked, false, &screenSaver);
    QVERIFY(!f.hold.isHeld());
}

void TestTimedFightHold::snooze()
{
    HeldFixture f;
    // 3600000 ms is one hour, the span the status text names.
    f.hold.snooze(3600000);
    QVERIFY(f.hold.isHeld());
    QCOMPARE(f.hold.statusText(), QStringLiteral("Timed Fight: held for an hour"));
    QCOMPARE(f.hold.snoozeTimer().interval(), 3600000);
    // One tick of the snooze timer ends the snooze. It restarts the countdown and leaves the
    // snooze timer stopped.
    f.hold.snoozeTimer().tick();
    QVERIFY(!f.hold.isHeld());
    QVERIFY(f.countdown().isRunning());
    QVERIFY(!f.hold.snoozeTimer().isRunning());
}

// Whatever starts a fight on a locked screen, no picture of it is taken.
void TestTimedFightHold::noPictureWhileLocked()
{
    FightFixture f;
    TimedFightHold hold(f.fight);
    // Timed Fight is never switched on here. The lock alone must still stop the desktop grab for a
    // fight started by hand.
    hold.set(Hold::ScreenLocked, true);
    f.fight.fightNow();
    QCOMPARE(f.battlefields.created, 1);
    QCOMPARE(f.desktop.grabs, 0);
}

QTEST_MAIN(TestTimedFightHold)
#include "tst_timedfighthold.moc"
