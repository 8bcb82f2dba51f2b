#pragma once

#include "platform/desktop.h"

#include <QDateTime>
#include <QPoint>
#include <QtGlobal>
#include <cstdint>

// One fight's live state. The fight owns it and sets it afresh when a fight
// starts; integers that the stored format keeps in 16 bits are int16_t.
struct FightState
{
    bool enemyAlive = false;
    bool awaitingFirstMove = false;
    bool fightLive = false;
    bool playerClicked = false;
    int16_t attackFrame = 0;
    int16_t dieFrame = 0;
    int16_t enemyX = 0; // the enemy's frame, in battlefield pixels
    int16_t enemyY = 0;
    int16_t screenWidth = 0;
    int16_t screenHeight = 0;
    int16_t loadCursorX = 0; // where the cursor was when the battlefield loaded
    int16_t loadCursorY = 0;
    int16_t bulletsLeft = 0;
    // Where a desktop that keeps the pointer to itself lets the battlefield
    // learn it: the last place input came from, and whether any did yet. The
    // gunsight shows sightOffset away from it after a recoil.
    QPoint pointer;
    bool pointerKnown = false;
    QPoint sightOffset;

    // Reaction clock, in milliseconds. Each moment is kept twice: on the
    // program's monotonic clock and, when an input event caused it, as that
    // event's own timestamp (the window system's millisecond clock).
    double shownTime = 0;     // the battlefield was shown (monotonic)
    double drawStartTime = 0; // draw trigger (monotonic)
    double hitTime = 0;       // the hit (monotonic)
    quint64 drawStartEventTime = 0; // 0: not caused by an event with a timestamp
    quint64 hitEventTime = 0;
    bool drawTriggered = false; // the draw trigger fired in this fight

    int shotsFired = 0;
    QDateTime startedAt; // UTC
    quint32 seed = 0;       // all of the fight's randomness comes from it
    WindowRef savedWindow; // the foreground window of a timed fight, when it loaded
};
