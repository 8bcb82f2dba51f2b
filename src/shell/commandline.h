#pragma once

#include <QStringList>
#include <optional>

// The command line: --help, --version, --export-history PATH (the fight
// history as CSV, "-" for standard output) and --save-fight PATH (the last
// fight with a replay as a fight file) need no display and start no game; nor does an unknown option or one without its value, which is
// answered with status 2. --minimized starts the game (see startsMinimized).
// Qt's own options (-platform, -style, -session, ...) are left to the game's
// window. Returns the exit code when the command line is answered here,
// nothing when the game is to start.
std::optional<int> runCommandLine(int argc, char **argv);

// Whether the game starts with its window in the tray, or minimized
// (--minimized); arguments as QCoreApplication::arguments() gives them.
bool startsMinimized(const QStringList &arguments);

// The fight file (as an absolute path) or link the game is to open, the
// first argument that is no option; empty when there is none.
QString fightArgument(const QStringList &arguments);
