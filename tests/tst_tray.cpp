// The tray icon on the offscreen platform: its menu, what its commands do to
// the game, its tooltip following what holds Timed Fight back, and the main
// window hidden into it and shown again.
#include "fight/timedfighthold.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"
#include "shell/trayicon.h"
#include "support/fightfixture.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QtTest>

namespace {

QIcon plainIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// As the game wires them: the hold tells the main window of each change
// before the tray is made.
struct TrayFixture : FightFixture
{
    // Built from the fixture's members, in declaration order.
    Shell shell{options, theme, store, fight, sound};
    MainWindow window{options, fight, shell, help, plainIcon(Qt::blue), plainIcon(Qt::red)};
    TimedFightHold hold{fight};
    int holdChanges = 0;
    std::unique_ptr<TrayIcon> tray;

    TrayFixture()
    {
        // Set before the tray is made, as in the game. Each change is counted and refreshes the
        // window.
        hold.onChanged = [this] {
            ++holdChanges;
            window.refresh();
        };
        // Made last, from the window, fight and hold above.
        tray = std::make_unique<TrayIcon>(window, fight, hold);
    }

    QAction *command(const char *name) const
    {
        // Finds a command by object name. A missing command ends the run, naming it.
        for (QAction *action : tray->menu()->actions()) {
            if (action->objectName() == QLatin1String(name))
                return action;
        }
        qFatal("no command %s in the tray's menu", name);
    }
};

} // namespace

class TestTray : public QObject
{
    Q_OBJECT
private slots:
    void menu();
    void timedFightTogglesTheFight();
    void snooze_data();
    void snooze();
    void toolTipFollowsTheHold_data();
    void toolTipFollowsTheHold();
    void windowHiddenAndShown();
};

void TestTray::menu()
{
    TrayFixture f;
    QStringList items;
    for (const QAction *action : f.tray->menu()->actions())
        items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(items, (QStringList{"&Fight Now!", "&Timed Fight", "&Hold Timed Fight for 1 hour", "-", "&Show Window",
                                 "-", "E&xit"}));
    // The main window's own commands, enabled and checked with them.
    for (const char *name : {"fightNowAction", "timedFightAction", "exitAction"})
        QCOMPARE(f.command(name), f.window.findChild<QAction *>(QLatin1String(name)));
}

void TestTray::timedFightTogglesTheFight()
{
    TrayFixture f;
    QVERIFY(f.command("fightNowAction")->isEnabled());
    // Triggering the shared action switches Timed Fight on. It checks the command, disables Fight
    // Now and updates the tooltip.
    f.command("timedFightAction")->trigger();
    QVERIFY(f.fight.isTimedFightOn());
    QVERIFY(f.command("timedFightAction")->isChecked());
    QVERIFY(!f.command("fightNowAction")->isEnabled());
    QCOMPARE(f.tray->toolTip(), QStringLiteral("Timed Fight: on"));
    f.command("timedFightAction")->trigger();
    QVERIFY(!f.fight.isTimedFightOn());
    QVERIFY(f.command("fightNowAction")->isEnabled());
    QCOMPARE(f.tray->toolTip(), QStringLiteral("Timed Fight: off"));
}

void TestTray::snooze_data()
{
    QTest::addColumn<bool>("timedFight");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Timed Fight on") << true << true;
    QTest::newRow("Timed Fight off") << false << false;
}

void TestTray::snooze()
{
    QFETCH(bool, timedFight);
    TrayFixture f;
    if (timedFight)
        f.fight.toggleTimedFight();
    QAction *snooze = f.command("snoozeAction");
    // Snoozing is offered only while Timed Fight is on. The off row stops after this check.
    QTEST(snooze->isEnabled(), "enabled");
    if (!timedFight)
        return;
    snooze->trigger();
    QVERIFY(f.hold.holds(Hold::Snoozed));
    // 60 × 60 × 1000 = 3600000 ms, one hour.
    QCOMPARE(f.hold.snoozeTimer().interval(), 60 * 60 * 1000);
    // While the snooze holds, the command stays disabled, so it cannot be started twice.
    QVERIFY(!snooze->isEnabled());
    QCOMPARE(f.tray->toolTip(), QStringLiteral("Timed Fight: held for an hour"));
    // One snooze reports exactly one change of the hold.
    QCOMPARE(f.holdChanges, 1);
}

void TestTray::toolTipFollowsTheHold_data()
{
    QTest::addColumn<Hold>("hold");
    QTest::addColumn<bool>("fullScreenHolds");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("screen locked") << Hold::ScreenLocked << true << "Timed Fight: held: screen locked";
    QTest::newRow("full screen") << Hold::FullScreen << true << "Timed Fight: held: a full-screen program";
    QTest::newRow("full screen, option off") << Hold::FullScreen << false << "Timed Fight: on";
}

void TestTray::toolTipFollowsTheHold()
{
    QFETCH(Hold, hold);
    QFETCH(bool, fullScreenHolds);
    TrayFixture f;
    f.fight.toggleTimedFight();
    // Set before the hold, so the full-screen row with the option off sets nothing and the tooltip
    // stays "on".
    f.hold.setFullScreenHolds(fullScreenHolds);
    f.hold.set(hold, true);
    QTEST(f.tray->toolTip(), "toolTip");
    // The tooltip is the hold's status text itself.
    QCOMPARE(f.tray->toolTip(), f.hold.statusText());
    f.hold.set(hold, false);
    QCOMPARE(f.tray->toolTip(), QStringLiteral("Timed Fight: on"));
    // At least one change each for the set and the clear.
    QVERIFY(f.holdChanges >= 2);
}

void TestTray::windowHiddenAndShown()
{
    TrayFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QAction *showWindow = f.command("showWindowAction");
    // The window was shown, so the first trigger hides it and the caption goes back to "&Show
    // Window".
    showWindow->trigger();
    QVERIFY(f.window.isHidden());
    QCOMPARE(showWindow->text(), QStringLiteral("&Show Window"));
    showWindow->trigger();
    QVERIFY(f.window.isVisible());
    QCOMPARE(showWindow->text(), QStringLiteral("Hi&de Window"));

    // Without a tray to come back from, a hidden window comes back at once.
    f.tray->toggleWindow();
    f.tray->setWanted(true);
    // On the offscreen platform the icon appears only if the system reports a tray.
    QCOMPARE(f.tray->isShown(), QSystemTrayIcon::isSystemTrayAvailable());
    // Giving up the tray while the window is hidden brings the window back at once.
    f.tray->setWanted(false);
    QVERIFY(!f.tray->isShown());
    QVERIFY(f.window.isVisible());
}

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
