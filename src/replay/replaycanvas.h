#pragma once

#include "replay/fightreplay.h"

#include <QColor>
#include <QWidget>

class DuelComparison;

// The battlefield of a replay at one moment, scaled to fit on a neutral
// background: the picture the rules drew, the gunsight's path up to then as a
// fading trail, the aim lines where they were on, and the hit box's outline.
// Zoomed, it shows the part of the battlefield around the enemy, enlarged.
class ReplayCanvas : public QWidget
{
    Q_OBJECT
public:
    // How long the trail behind the gunsight stays visible.
    static constexpr double TrailMs = 600;
    static QColor trailColour() { return {255, 220, 0}; }

    explicit ReplayCanvas(const FightReplay &replay, QWidget *parent = nullptr);

    void setFrame(ReplayFrame frame);
    const ReplayFrame &frame() const { return m_frame; }
    void setHitBoxShown(bool shown);
    bool isHitBoxShown() const { return m_hitBoxShown; }
    void setZoomed(bool zoomed);
    // Also shows the fight a challenge challenged: its trail and holes.
    void setRival(const DuelComparison *rival);
    bool isZoomed() const { return m_zoomed; }
    // The part of the battlefield shown, in battlefield pixels: all of it, or
    // zoomed, a piece with the canvas's shape five hit boxes high (at least
    // 240 px) centred on the hit box, within the battlefield.
    QRectF shownArea() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF target() const;
    void paintTrail(QPainter &p) const;
    void paintAimLines(QPainter &p) const;

    const FightReplay &m_replay;
    ReplayFrame m_frame;
    bool m_hitBoxShown = true;
    bool m_zoomed = false;
    const DuelComparison *m_rival = nullptr;
};
