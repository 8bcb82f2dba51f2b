#pragma once

#include <QIcon>

// The program's two icons, built from the PNGs under :/icons/ in every size
// they come in (16 to 256 pixels).
QIcon mainIcon();       // the main window's icon
QIcon timedFightIcon(); // the main window's icon while Timed Fight is on
