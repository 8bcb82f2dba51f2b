#pragma once

#include <QCursor>
#include <QImage>

// The battlefield's gunsight: a black 15 x 15 sight in the top-left corner of
// a transparent 32 x 32 picture (Format_ARGB32), its centre at (7, 7).
QImage gunsightCursorImage();

// The gunsight as a cursor with its hot spot at the sight's centre.
QCursor gunsightCursor();
// The gunsight drawn offset pixels away from the hot spot: where the recoil
// cannot move the pointer, it moves the picture.
QCursor gunsightCursor(QPoint offset);
