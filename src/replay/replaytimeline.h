#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

// The fight's time as a bar with its moments marked and a handle at the
// current time, which the player drags or clicks to move.
class ReplayTimeline : public QWidget
{
    Q_OBJECT
public:
    struct Mark
    {
        double ms = 0;
        QColor color;
        bool tall = false; // the shots and the draw stand out of the small ticks
    };

    explicit ReplayTimeline(QWidget *parent = nullptr);

    void setDuration(double ms);
    void setMarks(QList<Mark> marks);
    void setPosition(double ms);
    double position() const { return m_position; }
    const QList<Mark> &marks() const { return m_marks; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The player moved the handle.
    void dragged(double ms);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QRect bar() const;
    int xOf(double ms) const;
    double msAt(int x) const;
    void dragTo(int x);

    double m_duration = 0;
    double m_position = 0;
    QList<Mark> m_marks;
};
