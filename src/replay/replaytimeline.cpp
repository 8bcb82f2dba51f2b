/*
 * Shows fight time as a horizontal bar inset by Margin. xOf and msAt map time to x and x back to
 * time in a straight line, and both painting and the mouse go through them. The position stays
 * between 0 and the duration. setPosition only repaints, while a click or drag also emits dragged.
 */
#include "replay/replaytimeline.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
constexpr int Margin = 8;
} // namespace

ReplayTimeline::ReplayTimeline(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("replayTimeline"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void ReplayTimeline::setDuration(double ms)
{
    // A negative duration is treated as 0.
    m_duration = std::max(0.0, ms);
    update();
}

void ReplayTimeline::setMarks(QList<Mark> marks)
{
    m_marks = std::move(marks);
    update();
}

void ReplayTimeline::setPosition(double ms)
{
    // The position is clamped to the current duration, so setDuration must come first; otherwise a
    // position set earlier is pinned to 0.
    m_position = std::clamp(ms, 0.0, m_duration);
    update();
}

QSize ReplayTimeline::sizeHint() const
{
    return {480, 36};
}

QSize ReplayTimeline::minimumSizeHint() const
{
    return {120, 36};
}

QRect ReplayTimeline::bar() const
{
    return rect().adjusted(Margin, Margin, -Margin, -Margin);
}

int ReplayTimeline::xOf(double ms) const
{
    const QRect b = bar();
    if (m_duration <= 0)
        return b.left();
    // For example, on a bar 100 px wide starting at x 8, with a duration of 1000, 500 ms maps to 8
    // + round(0.5 × 99) = 58, and 1000 ms maps to the last pixel, 107.
    return b.left() + int(std::lround(ms / m_duration * (b.width() - 1)));
}

double ReplayTimeline::msAt(int x) const
{
    const QRect b = bar();
    // A bar 0 or 1 px wide has no span to divide by.
    if (b.width() <= 1)
        return 0;
    // A click left or right of the bar clamps to the start or the end.
    return std::clamp(double(x - b.left()) / (b.width() - 1), 0.0, 1.0) * m_duration;
}

void ReplayTimeline::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect b = bar();
    const int middle = b.center().y();
    p.fillRect(b.left(), middle - 2, b.width(), 4, palette().color(QPalette::Mid));
    // The highlighted part runs from the bar's start to the handle.
    p.fillRect(b.left(), middle - 2, xOf(m_position) - b.left(), 4, palette().color(QPalette::Highlight));
    for (const Mark &mark : m_marks) {
        // Tall marks reach the bar's top and bottom; short ones reach half as far.
        const int reach = mark.tall ? b.height() / 2 : b.height() / 4;
        p.setPen(QPen(mark.color, mark.tall ? 2 : 1));
        p.drawLine(xOf(mark.ms), middle - reach, xOf(mark.ms), middle + reach);
    }
    const int x = xOf(m_position);
    p.setPen(palette().color(QPalette::WindowText));
    p.setBrush(palette().color(QPalette::Button));
    // The handle is 6 px wide and stands 4 px beyond the bar above and below.
    p.drawRect(x - 3, b.top() - 4, 6, b.height() + 8);
}

void ReplayTimeline::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        dragTo(event->position().toPoint().x());
}

void ReplayTimeline::mouseMoveEvent(QMouseEvent *event)
{
    // buttons() holds the buttons still down, so the handle follows the mouse only while the left
    // button is held.
    if (event->buttons() & Qt::LeftButton)
        dragTo(event->position().toPoint().x());
}

void ReplayTimeline::dragTo(int x)
{
    setPosition(msAt(x));
    emit dragged(m_position);
}
