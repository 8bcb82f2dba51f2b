#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The difficulty levels: the enemy's pace while the player has clicked but not
// yet moved. None is checked only until a stored level is read.
enum class Level { None, Beginner, Intermediate, Expert, Custom };

struct LevelInfo
{
    Level level;
    const char *name;     // the menu's order, the stored "Difficulty" text and the key of its delay
    int16_t defaultDelay; // ms per frame; Custom's is the "Custom" key's default
};
const std::array<LevelInfo, 4> &difficultyLevels();
QString levelName(Level level);
// A stored level name (see levelName) as the player reads it.
QString shownLevelName(const QString &storedName);

// The options the player sets (the Options dialog, the Difficulty menu and the
// settings file). A fight copies them when it starts.
struct Options
{
    bool soundEffects = false;
    bool messages = false;
    bool blood = false;
    bool clearScreen = false;
    bool aimLines = false;
    bool smoothAnimation = false; // true: smooth mode, false: fast mode
    bool scramble = false;
    bool unlimitedArmor = false; // never stored
    // Where the game lives on the desktop.
    bool fullScreenHolds = true;   // no timed fight while a full-screen program is in front
    bool trayIcon = true;          // an icon in the system tray, where the desktop has one
    bool startWithDesktop = false; // an autostart entry in the user's configuration folder

    Level level = Level::Intermediate; // the menu is created with Intermediate checked
    int16_t difficultyDelay = 0;       // ms per frame of the chosen level
    int16_t customDelay = 0;           // the Custom level's delay
    // "Animation Speed": ms per frame of the attack after the draw, and of the death.
    int16_t attackInterval = 0;
    int16_t deathInterval = 0;
};
