#pragma once

class QApplication;

// Builds the game's objects, runs start-up, the event loop and shutdown.
// Returns the program's exit code.
int runTrigoza(QApplication &app);
