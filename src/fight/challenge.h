#pragma once

#include "fight/fightrecording.h"
#include "settings/options.h"

#include <QPoint>
#include <QSize>
#include <QtGlobal>

class RandomSource;

// Where the seed places the enemy's frame on a battlefield: the first two
// numbers of the fight's random source, each a share of the room the frame
// leaves on its axis.
QPoint seededEnemyPlace(RandomSource &random, QSize screen, QSize frame);

// A duel against the enemy of a recorded fight, on the player's own desktop:
// the recorded seed (so the recoils and the rest of the randomness come
// again), the options that shaped that duel in place of the player's, and the
// enemy where it stood.
//
// On a screen of another size the enemy keeps its place relative to the
// screen's centre: the top-left corner of its frame lies as far from the
// centre (rounded down to whole pixels), each way, as it did on the recorded
// screen, moved back inside where that would put part of the frame off the
// screen. On a screen of the same size it stands exactly where it stood.
struct Challenge
{
    quint32 seed = 0;
    Options duel;   // the recorded fight's options; only those of the duel count
    QSize screen;   // the recorded fight's battlefield
    QPoint enemyAt; // the top-left corner of its enemy's frame there

    // The challenge of a recorded fight, itself a challenge or not.
    static Challenge of(const FightRecording &recording);

    // The top-left corner of the enemy's frame on a battlefield of this size.
    QPoint enemyOn(QSize battlefield, QSize frame) const;
    // The player's options with the duel's own in place: the difficulty's
    // delay, the animation intervals, the armor, the scramble, the aim lines
    // and the animation mode. Sounds, messages, blood and the desktop's
    // picture stay the player's.
    Options optionsFor(const Options &player) const;
};
