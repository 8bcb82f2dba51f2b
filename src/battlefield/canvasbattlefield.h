#pragma once

#include "fight/battlefieldview.h"

#include <QImage>

// The battlefield's pixel work on its picture (logical pixels; a high-DPI
// desktop keeps its device pixels): the frozen desktop, the enemy's frames
// over a saved copy of what lies under them, the holes, the blood and the
// scramble. What it changed it hands to present(); a window shows it, a test
// looks at the picture.
class CanvasBattlefield : public BattlefieldView
{
public:
    explicit CanvasBattlefield(QImage &picture, QSize screen) : m_picture(picture), m_screen(screen) {}

    bool showDesktop(Desktop &desktop) override;
    void showPlain() override;
    void placeEnemy(const QRect &frame) override;
    void showFrame(const QImage &strip, int frame) override;
    void holeAt(QPoint corner, const QImage &mask, const QImage &image) override;
    void bleed() override;
    void scrambleBlocks(const QVector<QPointF> &corners) override;

    const QImage &picture() const { return m_picture; }
    // What lies under the enemy's frame.
    const QImage &saveUnder() const { return m_saveUnder; }

protected:
    // Shows a changed rectangle: through the paint cycle in smooth mode, at
    // once in fast mode.
    virtual void present(const QRect &rect) = 0;
    // Shows a changed rectangle through the paint cycle in either mode (for
    // effects that change much of the screen at a high rate).
    virtual void presentLater(const QRect &rect) = 0;

private:
    QImage &m_picture;
    QSize m_screen;
    QRect m_frame;
    QImage m_saveUnder;
};
