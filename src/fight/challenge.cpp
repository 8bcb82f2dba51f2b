/*
 * Turns a recorded fight into a challenge and fits it onto the player's own battlefield.
 * Challenge::of copies the seed, the duel's options and the recorded screen. It keeps the enemy's
 * recorded place when the recording was already a challenge; otherwise it replays the seed's first
 * two random numbers. enemyOn moves that place to a screen of another size, and optionsFor lays
 * the duel's options over the player's.
 */
#include "fight/challenge.h"

#include "platform/random.h"

#include <algorithm>
#include <cmath>

QPoint seededEnemyPlace(RandomSource &random, QSize screen, QSize frame)
{
    const float r1 = random.next();
    const float r2 = random.next();
    const int spanX = screen.width() - frame.width();
    const int spanY = screen.height() - frame.height();
    // Each number is a share of the room left on its axis, rounded down. For example, on a
    // 1920-wide screen with a 200-wide frame the span is 1720, and r1 = 0.5 gives 860.
    return {int(int16_t(std::floor(r1 * spanX))), int(int16_t(std::floor(r2 * spanY)))};
}

Challenge Challenge::of(const FightRecording &recording)
{
    Challenge challenge;
    challenge.seed = recording.seed;
    challenge.duel = recording.options;
    challenge.screen = recording.screen;
    if (recording.challengeEnemy) {
        challenge.enemyAt = *recording.challengeEnemy;
    } else {
        // A fresh source with the recorded seed gives the same first two numbers that placed the
        // enemy in the recorded fight.
        SeededRandom random;
        random.seed(recording.seed);
        const QSize frame(recording.theme.frameWidth, recording.theme.frameHeight);
        challenge.enemyAt = seededEnemyPlace(random, recording.screen, frame);
    }
    return challenge;
}

QPoint Challenge::enemyOn(QSize battlefield, QSize frame) const
{
    // A frame larger than the screen may stand partly off it, as a seed
    // places it there too.
    const auto fit = [](int recordedSide, int recordedAt, int side, int frameSide) {
        const int room = side - frameSide;
        // The corner keeps its offset from the centre. For example, 860 on a 1920 screen is -100
        // from 960; on a 1280 screen with a 200 frame that gives 640 - 100 = 540, which lies
        // inside [0, 1080]. When the frame is wider than the screen, room is negative and the
        // bounds swap.
        return std::clamp(side / 2 + (recordedAt - recordedSide / 2), std::min(room, 0), std::max(room, 0));
    };
    return {fit(screen.width(), enemyAt.x(), battlefield.width(), frame.width()),
            fit(screen.height(), enemyAt.y(), battlefield.height(), frame.height())};
}

Options Challenge::optionsFor(const Options &player) const
{
    // Starting from the player's options keeps every field that is not overwritten below.
    Options options = player;
    options.level = duel.level;
    options.difficultyDelay = duel.difficultyDelay;
    options.customDelay = duel.customDelay;
    options.attackInterval = duel.attackInterval;
    options.deathInterval = duel.deathInterval;
    options.unlimitedArmor = duel.unlimitedArmor;
    options.scramble = duel.scramble;
    options.aimLines = duel.aimLines;
    options.smoothAnimation = duel.smoothAnimation;
    return options;
}
