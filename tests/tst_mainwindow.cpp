// The main window on the offscreen platform: its menus, their states, and
// what its commands do to the game.
#include "shell/mainwindow.h"
#include "shell/shell.h"
#include "support/fightfixture.h"

#include <QAction>
#include <QMenuBar>
#include <QtTest>

namespace {

// Solid 16x16 icons. Blue and red give two different cache keys, which is how the tests tell the
// main icon from the timed fight icon.
QIcon plainIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

struct WindowFixture : FightFixture
{
    // Passing false builds the window as it is before start-up, which menus uses.
    explicit WindowFixture(bool startedUp = true) : FightFixture(7, 6, startedUp) {}
    // Declared after the base and before window, so the shell exists when the window is built;
    // members are built in declaration order.
    Shell shell{options, theme, store, fight, sound};
    MainWindow window{options, fight, shell, help, plainIcon(Qt::blue), plainIcon(Qt::red)};

    // Looks an action up by object name; a name that matches nothing gives null.
    QAction *action(const char *name) { return window.findChild<QAction *>(QString::fromLatin1(name)); }
};

QStringList menuItems(QMenu *menu)
{
    QStringList items;
    for (QAction *a : menu->actions())
        items.append(a->isSeparator() ? QStringLiteral("-") : a->text() + u'|' + a->shortcut().toString());
    return items;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void menus();
    void timedFightShowsInTheMenuAndIcon();
    void dialogsPauseTheCountdown();
    void replayLastFightGreyedWithoutAFight();
    void escapeMinimizesAndExitWrites();
};

void TestMainWindow::menus()
{
    WindowFixture f(false);
    QCOMPARE(f.window.windowTitle(), QStringLiteral("Trigoza"));
    const QList<QAction *> top = f.window.menuBar()->actions();
    QCOMPARE(top.size(), 3);
    QCOMPARE(top[0]->text(), QStringLiteral("&Game"));
    QCOMPARE(top[1]->text(), QStringLiteral("&Difficulty"));
    QCOMPARE(top[2]->text(), QStringLiteral("&Help"));
    QCOMPARE(menuItems(top[0]->menu()), (QStringList{"&Fight Now!|F2", "&Timed Fight|", "-", "&Options...|",
                                                     "&Best Times...|", "&Statistics...|", "&Replay Last Fight|", "O&pen Fight...|", "-",
                                                     "E&xit|"}));
    QCOMPARE(menuItems(top[1]->menu()), (QStringList{"&Beginner|", "&Intermediate|", "&Expert|", "&Custom|"}));
    QCOMPARE(menuItems(top[2]->menu()), (QStringList{"&Help Topics|F1", "-", "&About Trigoza|"}));
    // Before start-up: Fight Now disabled, Intermediate checked.
    QVERIFY(!f.action("fightNowAction")->isEnabled());
    QVERIFY(f.action("intermediateAction")->isChecked());
    QVERIFY(!f.action("beginnerAction")->isChecked());
    QVERIFY(!f.action("timedFightAction")->isChecked());
    // The window shows only its caption and menu bar.
    QCOMPARE(f.window.height(), f.window.menuBar()->sizeHint().height());
    QVERIFY(f.window.width() >= 136);

    // The difficulty items act as one choice: checking Expert unchecks Intermediate and sets
    // difficultyDelay to 1.
    f.action("expertAction")->trigger();
    QVERIFY(f.action("expertAction")->isChecked());
    QVERIFY(!f.action("intermediateAction")->isChecked());
    QCOMPARE(f.options.difficultyDelay, int16_t(1));
}

void TestMainWindow::timedFightShowsInTheMenuAndIcon()
{
    WindowFixture f;
    const qint64 mainKey = f.window.windowIcon().cacheKey();
    f.action("timedFightAction")->trigger();
    QVERIFY(f.action("timedFightAction")->isChecked());
    // While a timed fight runs, Fight Now is disabled and the window icon changes.
    QVERIFY(!f.action("fightNowAction")->isEnabled());
    QVERIFY(f.window.windowIcon().cacheKey() != mainKey);
    f.action("fightNowAction")->trigger(); // disabled: nothing
    QCOMPARE(f.battlefields.created, 0);
    // Triggering again turns timed fight off and restores Fight Now and the original icon.
    f.action("timedFightAction")->trigger();
    QVERIFY(!f.action("timedFightAction")->isChecked());
    QVERIFY(f.action("fightNowAction")->isEnabled());
    QCOMPARE(f.window.windowIcon().cacheKey(), mainKey);
}

void TestMainWindow::dialogsPauseTheCountdown()
{
    WindowFixture f;
    // Starts the countdown so the test can see it stop while a dialog is open.
    f.fight.toggleTimedFight();
    f.window.hasFightToReplay = [] { return true; };
    // Emitting aboutToShow refreshes the Game menu and enables Replay Last Fight, now that
    // hasFightToReplay says yes. A disabled action would not run when triggered.
    emit f.window.menuBar()->actions().at(0)->menu()->aboutToShow();
    bool enabledWhileOpen = true;
    for (auto *open : {&f.window.openOptions, &f.window.openBestTimes, &f.window.openAbout, &f.window.openStatistics,
                       &f.window.openReplayLastFight, &f.window.openFight}) {
        *open = [&](std::function<void()> onClosed) {
            enabledWhileOpen = f.fight.timedFightTimer().isEnabled();
            onClosed();
        };
    }
    for (const char *name : {"optionsAction", "bestTimesAction", "aboutAction", "statisticsAction",
                             "replayLastFightAction", "openFightAction"}) {
        enabledWhileOpen = true;
        f.action(name)->trigger();
        QVERIFY2(!enabledWhileOpen, name);
        QVERIFY(f.fight.timedFightTimer().isRunning()); // counting again from the full interval
    }
    // Help Topics opens the help contents once and uses none of the dialog hooks.
    f.action("helpTopicsAction")->trigger();
    QCOMPARE(f.help.contents, 1);
}

void TestMainWindow::replayLastFightGreyedWithoutAFight()
{
    WindowFixture f;
    bool hasFight = false;
    f.window.hasFightToReplay = [&] { return hasFight; };
    QMenu *game = f.window.menuBar()->actions().at(0)->menu();
    QAction *replay = f.action("replayLastFightAction");
    // The replay item's state is set only when the menu is about to show, not when
    // hasFightToReplay changes.
    emit game->aboutToShow();
    QVERIFY(!replay->isEnabled());
    hasFight = true;
    emit game->aboutToShow();
    QVERIFY(replay->isEnabled());
}

void TestMainWindow::escapeMinimizesAndExitWrites()
{
    WindowFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.window.activateWindow();
    // Escape minimizes the window rather than closing it.
    QTest::keyClick(&f.window, Qt::Key_Escape);
    QTRY_VERIFY(f.window.isMinimized());
    f.options.blood = false;
    f.window.close(); // minimized: the position is not written
    // Closing still writes the options, with Blood stored as the text False, and quits the help
    // once.
    QCOMPARE(f.store.value("Settings", "Blood"), QStringLiteral("False"));
    QVERIFY(!f.store.contains("Settings", "Window_X"));
    QCOMPARE(f.help.quits, 1);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
