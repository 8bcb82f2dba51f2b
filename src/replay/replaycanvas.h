#pragma once

#include "replay/fightreplay.h"

#include <QWidget>

// The battlefield of a replay at one moment, scaled to fit on a neutral
// background: the picture the rules drew, the gunsight's path up to then as a
// fading trail, the aim lines where they were on, and the hit box's outline.
class ReplayCanvas : public QWidget
{
    Q_OBJECT
public:
    // How long the trail behind the gunsight stays visible.
    static constexpr double TrailMs = 600;

    explicit ReplayCanvas(const FightReplay &replay, QWidget *parent = nullptr);

    void setFrame(ReplayFrame frame);
    const ReplayFrame &frame() const { return m_frame; }
    void setHitBoxShown(bool shown);
    bool isHitBoxShown() const { return m_hitBoxShown; }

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
};
