#pragma once

#include "theme/theme.h"

#include <QString>
#include <cstdint>

// The program-wide state: one instance, owned by the application and passed by
// reference. Every field is zero, false or empty at start-up unless noted.
// Integers that the stored format keeps in 16 bits are int16_t.
struct GameState
{
    // Options (settings "Sound Effects", "Messages", ... ; the dialog edits them).
    bool SoundEffects = false;
    bool Messages = false;
    bool Blood = false;
    bool ClearScreen = false;
    bool AimLines = false;
    bool SmoothAnimation = false; // true: smooth mode, false: fast mode
    bool Scramble = false;
    bool UsePalette = false;
    bool UnlimitedArmor = false; // never stored

    // Fight state.
    bool EnemyAlive = false;
    bool AwaitingFirstMove = false;
    bool FightLive = false;
    bool PlayerClicked = false;
    bool NoMoveTriggerYet = false;
    int16_t DieFrame = 0;
    int16_t AttackFrame = 0;
    int16_t EnemyX = 0;
    int16_t EnemyY = 0;
    int16_t ScreenWidthPx = 0;
    int16_t ScreenHeightPx = 0;
    int16_t LoadCursorX = 0;
    int16_t LoadCursorY = 0;
    int16_t BulletsLeft = 0;

    // Reaction clock, in milliseconds. Each moment is kept twice: on the
    // program's monotonic clock and, when an input event caused it, as that
    // event's own timestamp (the window system's millisecond clock).
    double ShownTime = 0;      // the battlefield was shown (monotonic)
    double DrawStartTime = 0;  // draw trigger (monotonic)
    double HitTime = 0;        // the hit (monotonic)
    quint64 DrawStartEventTime = 0; // 0: not caused by an event with a timestamp
    quint64 HitEventTime = 0;
    bool DrawTriggered = false; // the draw trigger fired in this fight

    // Timing.
    int16_t DifficultyDelay = 0;
    int16_t AttackFrameInterval = 0;
    int16_t CustomLevelDelay = 0;

    // Shell state that the menus show (check marks, enabled items).
    enum class Level { None, Beginner, Intermediate, Expert, Custom };
    Level CheckedLevel = Level::Intermediate; // the menu is created with Intermediate checked
    bool TimedFightOn = false;
    bool FightNowEnabled = false;
    bool FirstRunPending = false;

    // Program directory with a trailing separator.
    QString AppDir;

    // The theme: sprite strips, frame size, hit box, wave names, bullet hole.
    Theme theme;
};
