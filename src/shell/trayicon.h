#pragma once

#include <QObject>
#include <memory>

class Fight;
class MainWindow;
class QAction;
class QMenu;
class QSystemTrayIcon;
class TimedFightHold;

// The game's icon in the system tray: the main window's icon, what holds
// Timed Fight back as its tooltip, and a menu with Fight Now!, Timed Fight,
// an hour's pause of Timed Fight, the main window shown or hidden, and Exit.
// Fight Now!, Timed Fight and Exit are the main window's own commands. A
// click on the icon shows or hides the main window.
//
// It follows the fight and the hold through their callbacks, calling first
// those they have when it is made.
class TrayIcon : public QObject
{
    Q_OBJECT
public:
    TrayIcon(MainWindow &window, Fight &fight, TimedFightHold &hold);
    ~TrayIcon() override;

    // The option "Show in the system tray": shown where the desktop has a
    // tray. Without the icon a hidden main window comes back.
    void setWanted(bool wanted);
    bool isShown() const;

    QMenu *menu() const { return m_menu.get(); }
    QString toolTip() const;
    // Brings the tooltip and the menu in line with the state.
    void refresh();
    // Hides the main window into the tray, or shows it again.
    void toggleWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *windowCommand(const char *name) const;
    void buildMenu();
    void followState();

    MainWindow &m_window;
    Fight &m_fight;
    TimedFightHold &m_hold;
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon *m_icon = nullptr;
    QAction *m_snooze = nullptr;
    QAction *m_showWindow = nullptr;
};
