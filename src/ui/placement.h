#pragma once

#include <QMargins>
#include <QRect>

class QApplication;
class QWidget;

// Where a dialog opens: 330 twips right of and below the main window's
// top-left corner, pulled back inside the edges of area, the screen's
// available area (without its panels). All in pixels of the frame geometry.
QPoint placeNear(const QRect &mainFrame, const QSize &dialogFrame, const QRect &area);

// Moves dialog next to mainWindow by the rule above.
void placeNearMainWindow(QWidget *dialog, const QWidget *mainWindow);

// A window's frame (its title bar and borders included) kept wholly inside
// area: a frame larger than the area shrinks to it, but never below minimum,
// and a frame that crosses an edge moves in by the least distance. A frame
// that cannot shrink enough keeps its top-left corner, and with it the title
// bar, inside the area.
QRect fitInside(const QRect &frame, const QSize &minimum, const QRect &area);

// The frame the window manager puts around window: its own once it has one,
// else the largest of the application's framed windows', as a new window
// learns its frame only after it is shown.
QMargins expectedFrameMargins(const QWidget *window);

// Fits window into the available area of its screen by fitInside().
void fitOnScreen(QWidget *window);

// From now on, every window and box of app is fitted onto its screen by
// fitOnScreen() when it opens, before the window system shows it. Full-screen
// and frameless windows (the battlefield) are left alone.
void keepWindowsOnScreen(QApplication &app);
