#pragma once

#include <QRect>

// Window positions and sizes of the main window and the dialogs are kept in
// twips (1/1440 inch); the screen's logical DPI converts them (96 DPI: 15
// twips per pixel).
double twipsPerPixelX();
double twipsPerPixelY();
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
double pixelsToTwipsX(int px);
double pixelsToTwipsY(int px);
// A rectangle given in twips, in pixels.
QRect twipsRect(int left, int top, int width, int height);
