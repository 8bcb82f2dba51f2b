#pragma once

#include <QString>

class QDialog;
class QWidget;

// What the game's three dialogs share: their name, caption, the 8.25 pt
// dialog font and a fixed client area given in twips.
void setUpGameDialog(QDialog *dialog, const QString &name, const QString &caption, double widthTwips,
                     double heightTwips);

// After the controls are placed: when a caption (a label's, a button's, a group
// box's title) needs more width than its control has, as a longer translation
// may, the dialog grows wider, and every control with it in proportion, until
// each caption fits. A dialog whose captions fit keeps its size.
void widenToFit(QDialog *dialog);

// The width a control's caption needs (a label's, a button's, a group box's
// title); 0 for a control without one or with a word-wrapped label.
int captionWidth(const QWidget *control);
