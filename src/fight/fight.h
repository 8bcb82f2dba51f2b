#pragma once

#include "fight/battlefieldview.h"
#include "fight/gamestate.h"
#include "fight/gametimer.h"

#include <QImage>
#include <QPoint>
#include <functional>
#include <memory>

class Clock;
class FightTrace;
class Desktop;
class FightDialogs;
class HelpViewer;
class RandomSource;
class SettingsStore;
class SoundPlayer;

// The outside world as the fight sees it.
struct FightServices
{
    Clock &clock;
    RandomSource &random;
    Desktop &desktop;
    SoundPlayer &sound;
    HelpViewer &help;
    FightDialogs &dialogs;
    SettingsStore &store;
    BattlefieldFactory &battlefields;
};

// The fight engine: starting a fight, the draw trigger, Timed Fight, the
// enemy's animation, the shot, and the end of a fight. It owns the three
// timers of the main window and the save-under image; the windows only pass
// the player's input in and show what it draws.
class Fight
{
public:
    Fight(GameState &state, FightServices services);
    ~Fight();

    // Menu commands.
    void fightNow();
    void toggleTimedFight();

    // Fight sequence.
    void startFight();
    void placeEnemy();
    void armTimedFight();

    // Battlefield input. eventTime is the input event's own timestamp in
    // milliseconds (0 when it has none).
    void mouseMove(QPoint pos, quint64 eventTime = 0);
    void fireShot(quint64 eventTime = 0);
    void endFight(int button, int shift = 0, int x = 0, int y = 0);
    void keyPress(int key);

    // Timer ticks.
    void timedFightTick();
    void attackTick();
    void dieTick();
    void scrambleTick();

    void drawSpriteFrame(const QImage &strip, int frame);
    // The won fight's reaction time before its random addition, in ms.
    double measuredReactionMs() const;

    GameTimer &timedFightTimer() { return m_timedFightTimer; }
    GameTimer &attackTimer() { return m_attackTimer; }
    GameTimer &deathTimer() { return m_deathTimer; }
    const QImage &contentHdc() const { return m_contentHdc; }
    void sizeContentHdc();
    BattlefieldView *battlefield() { return m_battlefield.get(); }

    // Records each fight's events when set (for measurements).
    void setTrace(FightTrace *trace) { m_trace = trace; }

    // Called after any change the menus or the window icon show.
    std::function<void()> onShellChanged;
    // Called when a Fight Now fight has ended: the main window comes back.
    std::function<void()> onShowMainWindow;

private:
    void playEventSound(const QString &name);
    QRect composeFrame(const QImage &strip, int frame);
    void redrawFrame(const QImage &strip, int frame);
    void playerDies();
    void paintBackground(QImage snapshot);
    void createBattlefield();
    void destroyBattlefield();
    void wrapUp();
    QRect frameRect() const;
    QPoint cursorOnBattlefield() const;
    void trace(const char *event, double value = 0);

    GameState &m_state;
    FightServices m_services;
    GameTimer m_timedFightTimer{true, 0};
    GameTimer m_attackTimer{false, 60, &m_services.clock};
    GameTimer m_deathTimer{false, 100, &m_services.clock};
    // Where the battlefield's top-left corner lies on the whole desktop.
    QPoint m_origin;
    QImage m_contentHdc;
    std::unique_ptr<BattlefieldView> m_battlefield;
    FightTrace *m_trace = nullptr;
};
