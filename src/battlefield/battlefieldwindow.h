#pragma once

#include "fight/battlefieldview.h"
#include "fight/gametimer.h"

#include <QPointer>
#include <QWidget>

class BattlefieldWindows;
class Fight;

// The battlefield: a frameless window over the whole screen that shows the
// frozen desktop with the enemy, takes the player's input during a fight and
// passes it to the fight.
class BattlefieldWindow : public QWidget
{
    Q_OBJECT
public:
    BattlefieldWindow(Fight *fight, const QRect &screen);

    QImage surface; // the retained image: every drawing goes here first
    bool smooth = true;
    bool aimVisible = false;
    QPoint aimAt{0, 0};
    GameTimer scrambleTimer{false, 1};

    void detach() { m_fight = nullptr; }
    // Makes a window kept from an earlier fight, or prepared before the first,
    // ready for a new one at this place on the desktop.
    void reuse(Fight &fight, QPoint origin);
    // Makes the native window and its backing store now, while nothing waits.
    void prepare();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Fight *m_fight;
    bool m_leftPressed = false;
};

// The fight's view of a real battlefield window.
class LiveBattlefield final : public BattlefieldView
{
public:
    LiveBattlefield(BattlefieldWindow *window, BattlefieldWindows &owner);
    ~LiveBattlefield() override;

    QImage &surface() override { return m_window->surface; }
    void changed(const QRect &rect) override;
    void changedLater(const QRect &rect) override;
    void setSmooth(bool smooth) override { m_window->smooth = smooth; }
    void show() override;
    void setAimLinesVisible(bool visible) override;
    void moveAimLines(QPoint pos) override;
    GameTimer &scrambleTimer() override { return m_window->scrambleTimer; }
    QWidget *widget() override { return m_window; }

private:
    BattlefieldWindow *m_window;
    BattlefieldWindows &m_owner;
};

// Makes the battlefield windows. The window of an ended fight is kept hidden
// and serves the next fight on a screen of the same size: a new full-screen
// window would need a new backing store, whose first painting costs tens of
// milliseconds of fresh memory in this process and in the X server.
class BattlefieldWindows final : public BattlefieldFactory
{
public:
    ~BattlefieldWindows() override;
    void setFight(Fight *fight) { m_fight = fight; }
    std::unique_ptr<BattlefieldView> create(const QRect &screen) override;
    // Makes the window of the first fight ahead of time (after start-up), so
    // that the first fight starts as fast as the later ones.
    void prepare(const QRect &screen);
    // Takes back the hidden window of an ended fight.
    void keep(BattlefieldWindow *window);

private:
    Fight *m_fight = nullptr;
    QPointer<BattlefieldWindow> m_spare;
};
