#pragma once

#include <optional>

// The command line: --help, --version and --export-history PATH (the fight
// history as CSV, "-" for standard output). These need no display and start
// no game. Returns the exit code when the command line asked for one of them,
// nothing when the game is to start.
std::optional<int> runCommandLine(int argc, char **argv);
