/*
 * Paints one ReplayFrame of a FightReplay. shownArea picks the part of the battlefield to show,
 * and target fits that part into the widget without changing its shape. paintEvent draws the
 * picture there, then sets the painter to map battlefield pixels onto the widget, so the aim
 * lines, the rival, the trail and the hit box are all drawn in battlefield coordinates. Each
 * setter stores its value and schedules a repaint. The canvas holds a reference to the replay, so
 * the replay must outlive it.
 */
#include "replay/replaycanvas.h"

#include "replay/duelcomparison.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

ReplayCanvas::ReplayCanvas(const FightReplay &replay, QWidget *parent) : QWidget(parent), m_replay(replay)
{
    setObjectName(QStringLiteral("replayCanvas"));
    setMinimumSize(160, 120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ReplayCanvas::setFrame(ReplayFrame frame)
{
    m_frame = std::move(frame);
    update();
}

void ReplayCanvas::setHitBoxShown(bool shown)
{
    m_hitBoxShown = shown;
    update();
}

void ReplayCanvas::setZoomed(bool zoomed)
{
    m_zoomed = zoomed;
    update();
}

void ReplayCanvas::setRival(const DuelComparison *rival)
{
    m_rival = rival;
    update();
}

QRectF ReplayCanvas::shownArea() const
{
    // Until a frame with a picture is set, the battlefield's size comes from the recording's
    // screen.
    const QSizeF screen = m_frame.picture.isNull() ? QSizeF(m_replay.recording().screen) : m_frame.picture.size();
    const QRectF all(QPointF(0, 0), screen);
    // The height test also keeps the division below from dividing by zero.
    if (!m_zoomed || screen.isEmpty() || height() <= 0)
        return all;
    // QRect's right and bottom edges are inclusive; adding 1 gives the box's true extent in
    // pixels.
    const QRectF hitBox = QRectF(m_replay.hitBox()).adjusted(0, 0, 1, 1);
    // For example, a hit box 30 px high gives 5 × 31 = 155, under 240, so h is 240. On an 800 ×
    // 450 canvas the width is then 240 × 800 / 450, about 426.7.
    const double h = std::max(5 * hitBox.height(), 240.0);
    QSizeF size(h * width() / height(), h);
    size = size.boundedTo(screen);
    QRectF area(QPointF(0, 0), size);
    area.moveCenter(hitBox.center());
    // Clamping moves the piece back inside the battlefield. For example, a hit box centred at x 50
    // with a width of 426.7 gives a left of about −163, which becomes 0.
    area.moveLeft(std::clamp(area.left(), 0.0, screen.width() - size.width()));
    area.moveTop(std::clamp(area.top(), 0.0, screen.height() - size.height()));
    return area;
}

QSize ReplayCanvas::sizeHint() const
{
    return {800, 450};
}

QRectF ReplayCanvas::target() const
{
    const QSizeF shown = shownArea().size();
    if (shown.isEmpty())
        return rect();
    // The scaled picture is centred, so any spare width or height is left as equal grey bars on
    // both sides.
    const QSizeF fitted = shown.scaled(size(), Qt::KeepAspectRatio);
    return {QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

void ReplayCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    const QRectF to = target();
    const QRectF shown = shownArea();
    if (!m_frame.picture.isNull())
        p.drawImage(to, m_frame.picture, shown);
    if (shown.isEmpty())
        return;
    // The clip keeps the overlays off the grey bars. The three transforms map a battlefield point
    // b to to.topLeft + (b − shown.topLeft) × scale.
    p.setClipRect(to);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(to.topLeft());
    p.scale(to.width() / shown.width(), to.height() / shown.height());
    p.translate(-shown.topLeft());
    paintAimLines(p);
    if (m_rival)
        m_rival->paintRival(p, m_frame.ms, TrailMs);
    paintTrail(p);
    if (m_hitBoxShown) {
        p.setPen(QPen(QColor(0, 200, 255), 0));
        p.setBrush(Qt::NoBrush);
        // Widening by half a pixel puts the one-pixel cosmetic outline on the edges of the box's
        // pixels, not through their centres.
        p.drawRect(QRectF(m_replay.hitBox()).adjusted(-0.5, -0.5, 0.5, 0.5));
    }
}

void ReplayCanvas::paintAimLines(QPainter &p) const
{
    if (!m_frame.aimLinesVisible)
        return;
    p.setPen(QPen(QColor(255, 255, 255, 120), 0, Qt::DashLine));
    const QSize screen = m_replay.recording().screen;
    // Adding 0.5 centres each line on its pixel's middle instead of its corner.
    p.drawLine(QPointF(m_frame.aimLinesAt.x() + 0.5, 0), QPointF(m_frame.aimLinesAt.x() + 0.5, screen.height()));
    p.drawLine(QPointF(0, m_frame.aimLinesAt.y() + 0.5), QPointF(screen.width(), m_frame.aimLinesAt.y() + 0.5));
}

void ReplayCanvas::paintTrail(QPainter &p) const
{
    // Drawn in the widget's pixels, so that the trail and the gunsight show
    // however small the battlefield is scaled.
    const QList<GunsightPoint> &path = m_replay.gunsightPath();
    const QColor colour = trailColour();
    const QPointF half(0.5, 0.5);
    // Segment i joins points i−1 and i. The loop stops at the first point later than the frame, so
    // the trail shows only what has happened.
    for (qsizetype i = 1; i < path.size() && path[i].ms <= m_frame.ms; ++i) {
        const double age = m_frame.ms - path[i].ms;
        if (age > TrailMs)
            continue;
        QColor faded = colour;
        // Newer segments are more opaque. For example, a segment 150 ms old gets alpha 1 − 150/600
        // = 0.75.
        faded.setAlphaF(float(1.0 - age / TrailMs));
        QPen pen(faded, 2, Qt::SolidLine, Qt::RoundCap);
        // A cosmetic pen stays 2 widget pixels wide whatever the scale.
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawLine(QPointF(path[i - 1].pos) + half, QPointF(path[i].pos) + half);
    }
    if (m_frame.gunsight) {
        // The gunsight's position is mapped into widget pixels before the transform is reset, so
        // the circle keeps a 5 px radius. The black ring drawn under the coloured one keeps it
        // visible on any background.
        const QPointF at = p.transform().map(QPointF(*m_frame.gunsight) + half);
        p.save();
        p.resetTransform();
        p.setPen(QPen(Qt::black, 3));
        p.drawEllipse(at, 5, 5);
        p.setPen(QPen(colour, 1.5));
        p.drawEllipse(at, 5, 5);
        p.restore();
    }
}
