#pragma once

#include <QString>

class QDialog;

// What the game's three dialogs share: their name, caption, the 8.25 pt
// dialog font and a fixed client area given in twips.
void setUpGameDialog(QDialog *dialog, const QString &name, const QString &caption, double widthTwips,
                     double heightTwips);
