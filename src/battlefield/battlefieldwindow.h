#pragma once

#include "battlefield/canvasbattlefield.h"

#include <QPointer>
#include <QWidget>

class BattlefieldWindows;
class Desktop;
class Fight;

// The battlefield: a frameless window over the whole screen that shows the
// frozen desktop with the enemy, takes the player's input during a fight and
// passes it to the fight.
class BattlefieldWindow : public QWidget
{
    Q_OBJECT
public:
    // fullScreen: in the window system's full-screen state, where a program
    // cannot place its windows itself.
    BattlefieldWindow(Fight *fight, const QRect &screen, bool fullScreen = false);
    bool isFullScreenState() const { return m_fullScreen; }

    QImage &picture() { return m_picture; }
    const QImage &picture() const { return m_picture; }
    bool isSmooth() const { return m_smooth; }
    void setSmooth(bool smooth) { m_smooth = smooth; }
    bool aimLinesVisible() const { return m_aimVisible; }
    QPoint aimLinesAt() const { return m_aimAt; }
    void setAimLinesVisible(bool visible);
    void moveAimLines(QPoint pos);
    void showGunsightAt(QPoint offset);

    // Makes a window kept from an earlier fight, or prepared before the first,
    // ready for a new one at this place on the desktop.
    void reuse(Fight &fight, QPoint origin);
    void detach() { m_fight = nullptr; }
    // Makes the native window and its buffer now, on both sides of the window
    // system, while nothing waits.
    void prepare();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

private:
    Fight *m_fight;
    QImage m_picture; // every drawing goes here first
    bool m_smooth = true;
    bool m_aimVisible = false;
    QPoint m_aimAt{0, 0};
    bool m_leftPressed = false;
    bool m_fullScreen;
    QPoint m_sightOffset;
};

// The fight's view of a battlefield window, for one fight.
class LiveBattlefield final : public CanvasBattlefield
{
public:
    LiveBattlefield(BattlefieldWindow *window, BattlefieldWindows &owner);
    ~LiveBattlefield() override;

    void setSmooth(bool smooth) override { m_window->setSmooth(smooth); }
    void show() override;
    void setAimLinesVisible(bool visible) override { m_window->setAimLinesVisible(visible); }
    void moveAimLines(QPoint pos) override { m_window->moveAimLines(pos); }
    void showGunsightAt(QPoint offset) override { m_window->showGunsightAt(offset); }

protected:
    void present(const QRect &rect) override;
    void presentLater(const QRect &rect) override;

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
    // The desktop that brings a battlefield to the front when it shows.
    void setDesktop(Desktop *desktop) { m_desktop = desktop; }
    // Battlefields in the window system's full-screen state from now on.
    void setFullScreen(bool fullScreen) { m_fullScreen = fullScreen; }
    std::unique_ptr<BattlefieldView> create(const QRect &screen) override;
    // Makes the window of the first fight ahead of time (after start-up), and
    // a first capture into its picture, so that the first fight starts as
    // fast as the later ones.
    void prepare(const QRect &screen);
    // The window of the fight that is on; null between fights.
    BattlefieldWindow *current() const { return m_current; }
    // Takes back the hidden window of an ended fight.
    void keep(BattlefieldWindow *window);
    void bringToFront(const BattlefieldWindow &window);

private:
    Fight *m_fight = nullptr;
    Desktop *m_desktop = nullptr;
    bool m_fullScreen = false;
    QPointer<BattlefieldWindow> m_spare;
    QPointer<BattlefieldWindow> m_current;
};
