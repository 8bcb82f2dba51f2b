#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QVector>
#include <memory>

class Desktop;
class QImage;

// What the fight rules ask of the battlefield: the full-screen picture the
// fight happens on, in battlefield pixels (logical). The real window lives in
// battlefield/; tests use a headless one.
class BattlefieldView
{
public:
    virtual ~BattlefieldView() = default;

    // The background: the desktop as it is now (false when it cannot be
    // captured), or a plain colour.
    virtual bool showDesktop(Desktop &desktop) = 0;
    virtual void showPlain() = 0;
    // Where the enemy's frames go; what lies under them is kept to restore.
    virtual void placeEnemy(const QRect &frame) = 0;
    // Restores what lies under the enemy and draws frame k (from 1) of a strip
    // over it: frames side by side a pixel apart, each mask a row below. A
    // frame beyond the strip draws nothing.
    virtual void showFrame(const QImage &strip, int frame) = 0;
    // A bullet hole: mask ANDed, then image XORed, with its corner at corner.
    virtual void holeAt(QPoint corner, const QImage &mask, const QImage &image) = 0;
    // Keeps only the red of the whole picture.
    virtual void bleed() = 0;
    // One step of the scramble: the block at each corner slides down a little.
    virtual void scrambleBlocks(const QVector<QPointF> &corners) = 0;

    virtual void setSmooth(bool smooth) = 0;
    virtual void show() = 0;
    virtual void setAimLinesVisible(bool visible) = 0;
    virtual void moveAimLines(QPoint pos) = 0;
    // The gunsight's picture this far from the pointer: the recoil where the
    // pointer cannot be moved.
    virtual void showGunsightAt(QPoint offset) { Q_UNUSED(offset); }
};

class BattlefieldFactory
{
public:
    virtual ~BattlefieldFactory() = default;
    // A new, hidden battlefield covering the screen, given in logical pixels
    // of the whole desktop.
    virtual std::unique_ptr<BattlefieldView> create(const QRect &screen) = 0;
};
