/*
 * Builds every object of the running game as locals of runTrigoza(), wires them together with
 * callbacks, runs the event loop and writes the settings at the end. Fight takes its services
 * (clock, random, seeds, desktop, sound, dialogs, history, store, battlefields) by reference, so
 * they are declared before it and outlive it. The lambdas capture these locals by reference and
 * stay valid only until runTrigoza() returns. Work not needed to draw the main window is put off
 * with zero-delay timers until the event loop runs. A fight from the command line or from a second
 * copy goes through openReceived, which waits while a battlefield is shown.
 */
#include "shell/application.h"

#include "help/helpviewer.h"
#include "history/historydatabase.h"
#include "history/historylog.h"
#include "settings/options.h"
#include "battlefield/battlefieldwindow.h"
#include "fight/fight.h"
#include "fight/fighttrace.h"
#include "fight/timedfighthold.h"
#include "sound/qtsoundplayer.h"
#include "platform/clock.h"
#include "platform/holdwatch.h"
#include "platform/memory.h"
#include "platform/random.h"
#include "platform/savefailure.h"
#include "shell/appdialogs.h"
#include "shell/autostart.h"
#include "shell/challengestarter.h"
#include "shell/commandline.h"
#include "shell/mainwindow.h"
#include "settings/settingsstore.h"
#include "shell/shell.h"
#include "shell/singlecopy.h"
#include "shell/trayicon.h"
#include "theme/appdir.h"
#include "theme/icons.h"
#include "theme/theme.h"
#include "language/language.h"
#include "theme/themefolders.h"
#include "ui/placement.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <memory>

namespace {

// All theme warnings go in one box, separated by blank lines; with none, no box is shown.
void reportThemeWarnings(QWidget *parent, const QStringList &warnings)
{
    if (!warnings.isEmpty())
        QMessageBox::warning(parent, QStringLiteral("Trigoza"), warnings.join(QStringLiteral("\n\n")));
}

// The path is shown with the platform's own separators.
QString settingsNotSaved(const QString &path)
{
    return QCoreApplication::translate("SaveFailures", "The settings were not saved in %1.")
        .arg(QDir::toNativeSeparators(path));
}

// Every watch tells the hold; the ones that look only when asked are asked
// right before a timed fight starts.
void watchHolds(TimedFightHold &hold, const std::vector<std::unique_ptr<HoldWatch>> &watches)
{
    // Each watch reports a change through onHold, tagged with itself as the source. The lambdas
    // keep references to hold and to the vector, so both must outlive every watch.
    for (const std::unique_ptr<HoldWatch> &watch : watches)
        watch->onHold = [&hold, source = watch.get()](Hold what, bool holds) { hold.set(what, holds, source); };
    // checkNow only sets holds that a watch finds; a watch that returns no value clears nothing
    // here.
    hold.checkNow = [&hold, &watches] {
        for (const std::unique_ptr<HoldWatch> &watch : watches) {
            if (const std::optional<Hold> found = watch->checkNow())
                hold.set(*found, true, watch.get());
        }
    };
}

void setProgramIdentity()
{
    // Set first, before the single-copy handover and anything else reads the name or version.
    QCoreApplication::setApplicationName(QStringLiteral("Trigoza"));
    QCoreApplication::setApplicationVersion(programVersion());
}

} // namespace

int runTrigoza(QApplication &app)
{
    setProgramIdentity();
    // A fight for the copy already running goes to it, and this one ends.
    const QString fightToOpen = fightArgument(QCoreApplication::arguments());
    // When no fight is given, or the handover returns false, this copy starts and opens the fight
    // itself once the event loop runs.
    if (!fightToOpen.isEmpty() && SingleCopy::handOver(fightToOpen))
        return 0;
    // Hiding or closing windows, as with the tray, does not end the event loop.
    app.setQuitOnLastWindowClosed(false);
    keepWindowsOnScreen(app);

    const ThemeFolders themeFolders = ThemeFolders::forProgram(programDir());
    Translations translations(themeFolders);
    const GameLanguage language = translations.install();
    SettingsStore store;
    Options options;
    Theme theme;
    SteadyClock clock;
    SeededRandom random;
    SystemSeeds seeds(SystemSeeds::fromEnvironment());
    std::unique_ptr<Desktop> desktop(createSystemDesktop());
    startAudioOnlyMultimedia();
    QtSoundPlayer sound;
    QtHelpViewer help(translatedPath(themeFolders, QStringLiteral("Trigoza.hlp"), language));
    BattlefieldWindows battlefields;
    battlefields.setDesktop(desktop.get());
    // Where the desktop cannot place windows, battlefields are shown full screen.
    battlefields.setFullScreen(!desktop->canPlaceWindows());
    // While the game runs the box waits for the event loop: a fight's end is never held up.
    AppDialogs *shownDialogs = nullptr;
    // Failures are routed through shownDialogs. Before dialogs exists, and again after the event
    // loop has ended, they go to a blocking warning with no parent. In between they go to
    // notify(), which does not block.
    SaveFailures saveFailures([&](const QString &text) {
        if (shownDialogs)
            shownDialogs->notify(text);
        else
            QMessageBox::warning(nullptr, QStringLiteral("Trigoza"), text);
    });
    AppDialogs dialogs(store, saveFailures, help, battlefields);
    shownDialogs = &dialogs;
    // Boxes are drawn inside the battlefield when the desktop cannot put dialogs over a
    // full-screen window.
    dialogs.setInsetOverBattlefield(!desktop->placesDialogsOverFullScreen());
    HistoryLog history(HistoryDatabase::defaultPath());
    history.onNotice = [&](const QString &notice) { dialogs.notify(notice); };
    // A fight that could not be stored is reported under the "history" key with the database path.
    history.onNotSaved = [&](const QString &path) {
        saveFailures.report(QStringLiteral("history"), path,
                            QCoreApplication::translate("SaveFailures", "This fight was not added to the history in %1.")
                                .arg(QDir::toNativeSeparators(path)));
    };
    // Every object in this service list is taken by reference and must outlive fight.
    Fight fight(options, theme, {clock, random, seeds, *desktop, sound, dialogs, history, store, battlefields});
    battlefields.setFight(&fight);
    fight.setCountdownRange(CountdownRange::fromEnvironment());
    const std::unique_ptr<FightTrace> trace = FightTrace::fromEnvironment();
    fight.setTrace(trace.get());
    dialogs.setTrace(trace.get(), clock);
    dialogs.setFight(&fight);
    Shell shell(options, theme, store, fight, sound);
    TimedFightHold hold(fight);
    std::vector<std::unique_ptr<HoldWatch>> holdWatches;

    MainWindow window(options, fight, shell, help, mainIcon(), timedFightIcon());
    window.timedFightStatus = [&] { return hold.statusText(); };
    // Every hold change redraws the main window. With tracing on, it also notes the new status and
    // the time.
    hold.onChanged = [&] {
        window.refresh();
        if (trace)
            trace->note("hold", clock.nowMs(), hold.statusText());
    };
    TrayIcon tray(window, fight, hold);
    const AutostartEntry autostart;
    // At start and whenever the Options dialog closes.
    const auto applyDesktopOptions = [&] {
        // Reads the options each time it is called, so changes made in the Options dialog take
        // effect when it closes.
        hold.setFullScreenHolds(options.fullScreenHolds);
        tray.setWanted(options.trayIcon);
    };
    dialogs.setMainWindow(&window);
    window.openBestTimes = [&](std::function<void()> onClosed) { dialogs.showBestTimes(std::move(onClosed)); };
    window.openOptions = [&](std::function<void()> onClosed) {
        // The dialog is told whether any sound output exists. On close, the desktop options are
        // applied first, then the autostart option (which may reset startWithDesktop after a
        // failure), then the caller's onClosed.
        dialogs.showOptions(options, sound.outputCount() > 0, mainIcon(), [&, onClosed = std::move(onClosed)] {
            applyDesktopOptions();
            applyStartWithDesktop(options, autostart, saveFailures);
            if (onClosed)
                onClosed();
        });
    };
    window.openAbout = [&](std::function<void()> onClosed) { dialogs.showAbout(mainIcon(), std::move(onClosed)); };
    ChallengeStarter challenges(fight, &window);
    challenges.onEnded = [&](const FightSummary &challenge, const FightSummary &challenged) {
        dialogs.showChallenge(theme, challenge, challenged, clock, mainIcon());
    };
    // "Duel This Enemy" in a Replay window, when a challenge can start.
    const auto duelOffer = [&]() -> std::function<void(const FightSummary &)> {
        // Evaluated again each time a window opens. A window opened while a fight is on, or while
        // Fight Now is not possible, gets an empty function and so no duel offer.
        if (!challenges.canDuel())
            return {};
        return [&](const FightSummary &replayed) { challenges.duel(replayed); };
    };
    window.openStatistics = [&](std::function<void()> onClosed) {
        dialogs.showStatistics(history, theme, clock, mainIcon(), std::move(onClosed), duelOffer());
    };
    window.hasFightToReplay = [&] {
        // Only a last fight with a non-empty replay counts.
        const std::optional<FightRecord> last = history.database().lastFight();
        return last && !last->replay.isEmpty();
    };
    window.openReplayLastFight = [&](std::function<void()> onClosed) {
        if (const std::optional<FightRecord> last = history.database().lastFight())
            dialogs.showReplay(theme, *last, clock, mainIcon(), nullptr, duelOffer());
        // The caller's onClosed runs right after showReplay() returns, also when the history holds
        // no fight.
        if (onClosed)
            onClosed();
    };

    window.openFight = [&](std::function<void()> onClosed) {
        dialogs.openFightFile(theme, clock, mainIcon(), std::move(onClosed), duelOffer());
    };
    // A received fight waits for the end of a fight that is on.
    std::function<void(const QString &)> openReceived = [&](const QString &argument) {
        // While a battlefield is shown, the same argument is tried again every 500 ms. The retry
        // calls openReceived through a reference, so the std::function must stay alive while the
        // event loop runs.
        if (battlefields.current()) {
            // Tied to window, so a pending retry is dropped if the window is destroyed first.
            QTimer::singleShot(500, &window, [&openReceived, argument] { openReceived(argument); });
            return;
        }
        window.bringToFront();
        // Timed Fight is paused for as long as showReceivedFight() runs.
        fight.pauseTimedFight();
        dialogs.showReceivedFight(theme, argument, clock, mainIcon(), duelOffer());
        fight.resumeTimedFight();
    };
    SingleCopy singleCopy;
    singleCopy.onFight = [&](const QString &argument) {
        // A fight from another copy is taken on a later turn of the event loop, not inside the
        // single-copy callback.
        QTimer::singleShot(0, &window, [&openReceived, argument] { openReceived(argument); });
    };
    singleCopy.listen();

    const bool minimized = startsMinimized(QCoreApplication::arguments());
    if (minimized)
        window.setWindowState(Qt::WindowMinimized); // taken as the window is shown
    // A failed start-up shows the shell's fatal message and ends with status 1, before the event
    // loop runs.
    if (!window.startUp(themeFolders, QDir::toNativeSeparators(QCoreApplication::applicationDirPath()))) {
        QMessageBox::critical(&window, QStringLiteral("Trigoza"), shell.fatalMessage());
        return 1;
    }
    applyDesktopOptions();
    // The window is hidden only when the tray icon is shown; without a tray it stays minimized, so
    // it can still be reached.
    if (minimized && tray.isShown())
        window.hide();
    sound.setSoundFiles(theme.soundFiles());
    // Once the event loop runs, i.e. after the main window is drawn.
    QTimer::singleShot(0, &window, [&] {
        battlefields.prepare(desktop->screenGeometry());
        // Called for what it does on first use; its result is not used.
        history.database();
        fight.askForScreenshots();
        // Made only now: opening their connections (an X display, the buses)
        // took some 9 ms before the main window could be drawn.
        holdWatches = createHoldWatches(desktop->family());
        // The callbacks are set before any watch starts, so no early report is lost.
        watchHolds(hold, holdWatches);
        for (const std::unique_ptr<HoldWatch> &watch : holdWatches)
            watch->start();
        // Runs last, after the start-up allocations of this turn.
        releaseFreeMemory();
    });
    reportThemeWarnings(&window, shell.warnings());
    if (!fightToOpen.isEmpty())
        QTimer::singleShot(0, &window, [&openReceived, &fightToOpen] { openReceived(fightToOpen); });
    const int status = app.exec();
    // Locals are destroyed in reverse order, so window goes before hold. Clearing the callback
    // keeps a late hold change from touching it.
    hold.onChanged = nullptr;
    // The settings written at shutdown, and any best time kept since a write failed.
    shownDialogs = nullptr;
    // A failed sync is reported with the store's own file name.
    if (!store.sync())
        saveFailures.report(QStringLiteral("settings"), store.fileName(), settingsNotSaved(store.fileName()));
    return status;
}
