#pragma once

#include "theme/sound.h"
#include "theme/themefolders.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class SettingsStore;

// The enemy's hit box inside a frame, in pixels from the frame's top-left
// corner; both ends inclusive.
struct TargetBox
{
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
    bool operator==(const TargetBox &) const = default;
};

// What the theme gives a fight: the sprite strips, the frame size, the hit box,
// the seven wave names and the bullet-hole bitmaps. Set once at start-up.
struct Theme
{
    ThemeFolders folders; // where its files are looked up
    QImage attackStrip; // Format_RGB32
    QImage dieStrip;    // Format_RGB32
    QImage holeImage; // 5x5, all black
    QImage holeMask;  // 5x5, black where the hole is
    int16_t attackFrameCount = 0;
    int16_t dieFrameCount = 0;
    int16_t frameWidth = 0;
    int16_t frameHeight = 0;
    QString hitBoxText;
    TargetBox hitBox;
    QString enemyAppearWave;
    QString enemyDieWave;
    QString enemyShootWave;
    QString userDieWave;
    QString userMessageWave;
    QString userOutOfBulletsWave;
    QString userShootWave;

    // The wave file of a sound, from the theme's folders.
    QString soundFile(Sound sound) const;
    std::array<QString, SoundCount> soundFiles() const;
    QStringList waveNames() const
    {
        return {enemyAppearWave, enemyDieWave, enemyShootWave, userDieWave,
                userMessageWave, userOutOfBulletsWave, userShootWave};
    }
};

// The outcome of loading a theme: the theme, one message per value that fell
// back to its built-in default, and a fatal message when even the default
// files cannot serve (start-up must end then).
struct ThemeLoad
{
    Theme theme;
    QStringList warnings;
    QString fatal;
};

// Reads the "Data" section, loads the strips from the folders and derives the
// frame size and the hit box. Never throws; bad values fall back to their defaults.
ThemeLoad loadTheme(const SettingsStore &store, const ThemeFolders &folders);

// Parses "left,top,right,bottom"; blanks around the numbers are ignored and
// fractions rounded half to even. Returns false when it cannot be read.
bool parseTargetSize(const QString &text, TargetBox *box);

// Loads a picture by its content, whatever the file name ends in (a ".dib" is
// an ordinary bitmap file). Returns a null image when it is no picture.
QImage loadPictureFile(const QString &path);
