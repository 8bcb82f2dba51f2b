#pragma once

#include "platform/desktop.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <memory>

class GameTimer;
class QWidget;

// What the fight rules need of the battlefield window: its retained image
// (screen-sized, logical pixels), presenting changed rectangles, the aim lines
// and the scramble timer. The real window lives in battlefield/; tests use a
// headless one.
class BattlefieldView
{
public:
    virtual ~BattlefieldView() = default;

    virtual QImage &surface() = 0;
    // Presents a changed rectangle: through the paint cycle in smooth mode, at
    // once in fast mode.
    virtual void changed(const QRect &rect) = 0;
    // Presents a changed rectangle through the paint cycle in either mode (for
    // effects that change much of the screen at a high rate).
    virtual void changedLater(const QRect &rect) = 0;
    virtual void setSmooth(bool smooth) = 0;
    virtual void show() = 0;
    virtual void setAimLinesVisible(bool visible) = 0;
    virtual void moveAimLines(QPoint pos) = 0;
    virtual GameTimer &scrambleTimer() = 0;
    // The owner of popups over the battlefield; may be null.
    virtual QWidget *widget() = 0;

    // The foreground window of a timed fight, recorded when it loaded.
    WindowRef savedWindow;
};

class BattlefieldFactory
{
public:
    virtual ~BattlefieldFactory() = default;
    // A new, hidden battlefield covering the screen, given in logical pixels
    // of the whole desktop.
    virtual std::unique_ptr<BattlefieldView> create(const QRect &screen) = 0;
};
