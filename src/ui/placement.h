#pragma once

#include <QRect>

class QWidget;

// Where a dialog opens: 330 twips right of and below the main window's
// top-left corner, pulled back inside the right and bottom screen edges only.
// All in pixels of the frame geometry; screen is the available screen area.
QPoint placeNear(const QRect &mainFrame, const QSize &dialogFrame, const QSize &screen);

// Moves dialog next to mainWindow by the rule above.
void placeNearMainWindow(QWidget *dialog, const QWidget *mainWindow);
