#pragma once

class QDialog;
class QWidget;

// Dialogs shown inside a full-screen window rather than as windows of their
// own. Some window systems place a program's dialog wherever they like, or
// keep the keyboard from it, while a full-screen window of the same program
// is shown (Wayland compositors that give a program no say in either): inside
// the window, the dialog is over it, centred, and takes the keys.

// Makes window host the dialogs that are opened over it, or not.
void setHostsDialogs(QWidget *window, bool hosts);

// Makes dialog a part of the window of its parent, when that window hosts
// dialogs: centred in it under a title bar of its own, the rest of the window
// taking no input meanwhile, and the window titled as the dialog while it is
// open. Call it before the dialog is shown; it undoes itself when the dialog
// is destroyed.
void insetDialog(QDialog &dialog);
