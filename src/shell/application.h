#pragma once

class QApplication;

// Prints the help or the version and exits when the command line asks for
// one, before any window system is needed; other arguments are left alone.
void answerInformationOptions(int &argc, char **argv);

// Builds the game's objects, runs start-up, the event loop and shutdown.
// Returns the program's exit code.
int runTrigoza(QApplication &app);
