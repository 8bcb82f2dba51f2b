#pragma once

#include "latency/xdisplay.h"

#include <QImage>
#include <QString>

// A sprite strip in the standard layout (frames side by side one pixel apart,
// each image above its mask), as the program draws it over the desktop.
class SpriteStrip
{
public:
    SpriteStrip(QImage strip, QSize frame);
    static SpriteStrip load(const QString &path, QSize frame);

    // Where frame k's covered pixels begin inside the frame: the difference
    // that the frame makes on a plain desktop starts there.
    QPoint coveredOffset(int k) const;
    // The pixels of frame k drawn at origin over `under` that differ from
    // what `screen` shows there.
    int mismatches(const Pixels &under, const Pixels &screen, QPoint origin, int k) const;

    // A strip of `frames` frames: frame k is a block of its own colour with a
    // one-pixel transparent border.
    static QImage generate(int frames, QSize frame);

private:
    QImage m_strip;
    QSize m_frame;
};
