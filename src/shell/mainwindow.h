#pragma once

#include "settings/options.h"

#include <QIcon>
#include <QMainWindow>
#include <functional>

class Fight;
class HelpViewer;
class QAction;
class Shell;
class ThemeFolders;

// The main window: a title bar and a menu bar holding every command.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow(const Options &options, Fight &fight, Shell &shell, HelpViewer &help, const QIcon &mainIcon,
               const QIcon &timedFightIcon);

    // Places the window from the store, shows it and runs the start-up
    // configuration. False when the program cannot start.
    bool startUp(const ThemeFolders &themeFolders, const QString &programFolder);
    // Brings the menus and the window icon in line with the state.
    void refresh();
    // Shows the window in front (another copy of the game handed it a fight).
    void bringToFront();

    // The dialogs, opened modally; each gets a callback for its close.
    std::function<void(std::function<void()> onClosed)> openOptions;
    std::function<void(std::function<void()> onClosed)> openBestTimes;
    std::function<void(std::function<void()> onClosed)> openAbout;
    std::function<void(std::function<void()> onClosed)> openStatistics;
    std::function<void(std::function<void()> onClosed)> openReplayLastFight;
    // A fight file another player sent.
    std::function<void(std::function<void()> onClosed)> openFight;
    // Whether the history has a fight to replay; asked as the Game menu opens.
    std::function<bool()> hasFightToReplay;
    // What holds Timed Fight back, for the Timed Fight command's status tip.
    std::function<QString()> timedFightStatus;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    static QString levelCaption(Level level);
    QAction *addCommand(QMenu *menu, const QString &name, const QString &caption, std::function<void()> command);
    void buildMenus();
    void openDialog(const std::function<void(std::function<void()>)> &open);
    QPointF positionTwips() const;
    void showDrawn();

    const Options &m_options;
    Fight &m_fight;
    Shell &m_shell;
    HelpViewer &m_help;
    QIcon m_mainIcon;
    QIcon m_timedFightIcon;
    QAction *m_fightNow = nullptr;
    QAction *m_timedFight = nullptr;
    QAction *m_replayLastFight = nullptr;
    QAction *m_levels[4] = {};
    bool m_shutDown = false;
};
