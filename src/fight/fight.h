#pragma once

#include "fight/battlefieldview.h"
#include "fight/challenge.h"
#include "fight/fightrecorder.h"
#include "fight/fightstate.h"
#include "fight/fightsummary.h"
#include "fight/gametimer.h"
#include "settings/options.h"
#include "theme/sound.h"

#include <QPoint>
#include <functional>
#include <memory>
#include <optional>

class Clock;
class Desktop;
class FightDialogs;
class FightLog;
class FightTrace;
class RandomSource;
class SeedSource;
class SettingsStore;
class SoundPlayer;
struct Theme;

// The outside world as the fight sees it.
struct FightServices
{
    Clock &clock;
    RandomSource &random;
    SeedSource &seeds;
    Desktop &desktop;
    SoundPlayer &sound;
    FightDialogs &dialogs;
    FightLog &log;
    SettingsStore &store;
    BattlefieldFactory &battlefields;
};

// How long a Timed Fight's countdown lasts (milliseconds): a random length
// from the shortest to the longest, both included.
struct CountdownRange
{
    int shortestMs = 30000;
    int longestMs = 65000;

    // The game's range, or, for tests that cannot wait half a minute, the
    // one length that the environment variable TRIGOZA_COUNTDOWN_MS names.
    static CountdownRange fromEnvironment();
};

// The fight rules: starting a fight, the draw trigger, Timed Fight, the
// enemy's animation, the shot, and the end of a fight. It reads the options
// when a fight starts; the windows only pass the player's input in and show
// what it asks of the battlefield.
class Fight
{
public:
    Fight(const Options &options, const Theme &theme, FightServices services);
    ~Fight();

    // Start-up: Fight Now becomes possible; the first fight of a first run
    // ends with the help's first-run topic.
    void enableFightNow() { m_fightNowEnabled = true; }
    void setFirstRun(bool firstRun) { m_firstRunPending = firstRun; }

    // Where the desktop asks the player before its first screenshot: explains
    // why the game needs one and has the desktop ask now, once a run, so that
    // its question never comes in the middle of a fight.
    void askForScreenshots();

    // Menu commands.
    void fightNow();
    // Fight Now against a recorded fight's enemy (see Challenge). The fight
    // is logged as a challenge and its time never enters the best times.
    void challenge(const Challenge &challenge);
    void toggleTimedFight();
    bool canFightNow() const { return m_fightNowEnabled; }
    bool isTimedFightOn() const { return m_timedFightOn; }
    // A dialog of the main window is open: Timed Fight's countdown waits.
    void pauseTimedFight() { m_timedFightTimer.setEnabled(false); }
    void resumeTimedFight() { m_timedFightTimer.setEnabled(true); }
    // While held, Timed Fight's countdown stands still; let go, a fresh one
    // starts (as when Timed Fight is switched on).
    void holdTimedFight(bool held);
    // The countdowns armed from now on; the random draw for each is the same
    // whatever the range, so a seed's fights stay as they are.
    void setCountdownRange(CountdownRange range) { m_countdown = range; }
    // Asked right before a timed fight starts: true holds it back.
    std::function<bool()> surpriseHeldNow;
    // True while no picture of the desktop may be taken (a locked screen).
    std::function<bool()> captureForbidden;

    // Battlefield input. eventTime is the input event's own timestamp in
    // milliseconds (0 when it has none).
    void mouseMove(QPoint pos, quint64 eventTime = 0);
    // The battlefield learned where the pointer is without a move (it
    // entered the window, or a button was pressed there).
    void pointerSeen(QPoint pos);
    void fireShot(quint64 eventTime = 0);
    // The right button, or Escape: the fight ends.
    void leave();

    // Timer ticks.
    enum class Tick { Attack, Death, Scramble };
    // Runs one tick of a fight timer now, as the end of its countdown does.
    void runTick(Tick tick);
    void timedFightTick();
    void attackTick();
    void dieTick();
    void scrambleTick();

    const FightState &state() const { return m_state; }
    bool isOn() const { return m_battlefield != nullptr; }
    bool awaitsFirstMoveOfRun() const { return m_noMoveTriggerYet; }
    // Whether a draw trigger has happened in this run of the game (a replay
    // starts its fight as the recorded one started).
    void setAwaitsFirstMoveOfRun(bool awaits) { m_noMoveTriggerYet = awaits; }
    bool firstRunPending() const { return m_firstRunPending; }
    const GameTimer &timedFightTimer() const { return m_timedFightTimer; }
    const GameTimer &attackTimer() const { return m_attackTimer; }
    const GameTimer &deathTimer() const { return m_deathTimer; }
    const GameTimer &scrambleTimer() const { return m_scrambleTimer; }
    // The won fight's reaction time before its random addition, in ms.
    double measuredReactionMs() const;

    // Records each fight's events when set (for measurements).
    void setTrace(FightTrace *trace) { m_trace = trace; }

    // Called after any change the menus or the window icon show.
    std::function<void()> onShellChanged;
    // Called when a Fight Now fight has ended: the main window comes back.
    std::function<void()> onShowMainWindow;
    // Called when a challenge has ended, after onShowMainWindow, with what
    // the history keeps of it.
    std::function<void(const FightSummary &)> onChallengeEnded;

private:
    // The title of the boxes that a fight shows.
    static QString boxTitle() { return QStringLiteral("Trigoza"); }
    void startFight();
    bool mayCapture();
    void resetFight();
    void placeEnemy();
    void armTimedFight();
    void loadBattlefield();
    void play(Sound sound);
    void playerDies();
    void showFirstRunHelp();
    bool hits(QPoint aim) const;
    void recoil(QPoint aim);
    void reportResults();
    void logFight(float shownMs);
    void wrapUp();
    QRect frameRect() const;
    QPoint cursorOnBattlefield() const;
    QPoint aimPoint() const;
    bool learnPointer(QPoint pos);
    void checkDraw(QPoint pos, quint64 eventTime, double now);
    void startRecording();
    void tellCaptureProblem();
    void trace(const char *event, double value = 0);

    const Options &m_liveOptions;
    const Theme &m_theme;
    FightServices m_services;
    Options m_options; // as they were when the fight started
    FightState m_state;
    bool m_timedFightOn = false;
    bool m_fightNowEnabled = false;
    bool m_noMoveTriggerYet = true; // no draw trigger yet in this run of the game
    bool m_firstRunPending = false;
    bool m_captureProblemTold = false; // once a run
    bool m_screenshotsAsked = false; // once a run
    bool m_unansweredQuestion = false; // a fight went without the desktop's picture for it
    GameTimer m_timedFightTimer{true, 0};
    CountdownRange m_countdown;
    GameTimer m_attackTimer{false, 60, &m_services.clock};
    GameTimer m_deathTimer{false, 100, &m_services.clock};
    GameTimer m_scrambleTimer{false, 1};
    // Where the battlefield's top-left corner lies on the whole desktop.
    QPoint m_origin;
    std::unique_ptr<BattlefieldView> m_battlefield;
    FightTrace *m_trace = nullptr;
    FightRecorder m_recorder;
    std::optional<Challenge> m_challenge; // the fight on is a challenge
    FightSummary m_challengeSummary;      // its row, until it has ended
};
