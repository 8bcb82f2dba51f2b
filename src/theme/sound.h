#pragma once

// The moments of a fight that have a sound; the theme names a wave file for each.
enum class Sound {
    EnemyAppears,
    EnemyDies,
    EnemyShoots,
    PlayerDies,
    Message,
    OutOfBullets,
    PlayerShoots,
};
constexpr int SoundCount = int(Sound::PlayerShoots) + 1;
