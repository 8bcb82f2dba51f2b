#pragma once

#include "fight/services.h"
#include "settings/options.h"

#include <QIcon>
#include <functional>

class BattlefieldWindows;
class Clock;
class FightTrace;
class HistoryLog;
class Fight;
struct FightSummary;
struct Theme;
class HelpViewer;
class SettingsStore;
class QWidget;
class SaveFailures;

// The real boxes and dialogs of the game: the fight's message boxes, help
// popup, the name prompt and the Best Times window of a new best time, and the
// three dialogs of the menu.
class AppDialogs final : public FightDialogs
{
public:
    AppDialogs(SettingsStore &store, SaveFailures &saveFailures, HelpViewer &help,
               const BattlefieldWindows &battlefields)
        : m_store(store), m_saveFailures(saveFailures), m_help(help), m_battlefields(battlefields)
    {
    }
    void setFight(Fight *fight) { m_fight = fight; }
    void setMainWindow(QWidget *window) { m_mainWindow = window; }
    // The boxes over the battlefield are shown inside it, where the window
    // system would not put them over it with the keyboard.
    void setInsetOverBattlefield(bool inset) { m_insetOverBattlefield = inset; }
    // Notes every box over the battlefield with its title, for measurements
    // and tests.
    void setTrace(FightTrace *trace, const Clock &clock)
    {
        m_trace = trace;
        m_clock = &clock;
    }

    void information(const QString &title, const QString &text) override;
    bool question(const QString &title, const QString &text) override;
    bool recordBestTime(float timeMs) override;
    void showHelpPopup(int topic) override;

    void showBestTimes(std::function<void()> onClosed);
    void showOptions(Options &options, bool soundAvailable, const QIcon &icon, std::function<void()> onClosed);
    void showAbout(const QIcon &icon, std::function<void()> onClosed);
    // The Statistics window replays a fight with showReplay().
    // onDuel, when given, offers "Duel This Enemy" in the Replay window.
    void showStatistics(HistoryLog &history, const Theme &theme, const Clock &clock, const QIcon &icon,
                        std::function<void()> onClosed,
                        const std::function<void(const FightSummary &)> &onDuel = {});
    // A fight of the history, which the window offers to send.
    void showReplay(const Theme &theme, const FightSummary &fight, const Clock &clock, const QIcon &icon,
                    QWidget *parent = nullptr, const std::function<void(const FightSummary &)> &onDuel = {});
    // A challenge beside the fight it challenged; the challenge can be sent back.
    void showChallenge(const Theme &theme, const FightSummary &challenge, const FightSummary &challenged,
                       const Clock &clock, const QIcon &icon);
    // A fight another player sent (a fight file's path or a link) in the
    // Replay window; one that cannot be opened is told in one box. Writes
    // nothing.
    void showReceivedFight(const Theme &theme, const QString &fileOrLink, const Clock &clock, const QIcon &icon,
                           const std::function<void(const FightSummary &)> &onDuel = {});
    // Game > Open Fight...: a file dialog, then showReceivedFight().
    void openFightFile(const Theme &theme, const Clock &clock, const QIcon &icon, std::function<void()> onClosed,
                       const std::function<void(const FightSummary &)> &onDuel = {});
    // A message box that waits for the event loop, so that it holds up nothing.
    void notify(const QString &text);

private:
    QWidget *boxParent() const;
    void noteBox(const QString &title) const;
    void resumeTimedFight();

    SettingsStore &m_store;
    SaveFailures &m_saveFailures;
    HelpViewer &m_help;
    const BattlefieldWindows &m_battlefields;
    Fight *m_fight = nullptr;
    QWidget *m_mainWindow = nullptr;
    bool m_insetOverBattlefield = false;
    FightTrace *m_trace = nullptr;
    const Clock *m_clock = nullptr;
};
