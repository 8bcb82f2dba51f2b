#pragma once

#include "fight/services.h"

#include <QIcon>
#include <functional>

class Fight;
class GameState;
class SettingsStore;
class QWidget;

// The real boxes and dialogs of the game: the fight's message boxes, the name
// prompt and the Best Times window of a new best time, and the three dialogs
// of the menu.
class AppDialogs final : public FightDialogs
{
public:
    explicit AppDialogs(SettingsStore &store) : m_store(store) {}
    void setFight(Fight *fight) { m_fight = fight; }
    void setMainWindow(QWidget *window) { m_mainWindow = window; }

    void information(const QString &title, const QString &text) override;
    bool recordBestTime(float timeMs) override;

    void showBestTimes(std::function<void()> onClosed);
    void showOptions(GameState &state, SoundPlayer &sound, HelpViewer &help, const QIcon &icon,
                     std::function<void()> onClosed);
    void showAbout(const QIcon &icon, std::function<void()> onClosed);

private:
    QWidget *boxParent() const;
    void reenableTimedFight();

    SettingsStore &m_store;
    Fight *m_fight = nullptr;
    QWidget *m_mainWindow = nullptr;
};
