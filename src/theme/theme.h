#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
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
    QImage AttackSprites; // Format_RGB32
    QImage DieSprites;    // Format_RGB32
    QImage BulletHoleImage; // 5x5, all black
    QImage BulletHoleMask;  // 5x5, black where the hole is
    int16_t AttackFrameCount = 0;
    int16_t DieFrameCount = 0;
    int16_t FrameWidth = 0;
    int16_t FrameHeight = 0;
    QString TargetSizeText;
    TargetBox TargetRect;
    QString EnemyAppearWave;
    QString EnemyDieWave;
    QString EnemyShootWave;
    QString UserDieWave;
    QString UserMessageWave;
    QString UserOutOfBulletsWave;
    QString UserShootWave;

    QStringList waveNames() const
    {
        return {EnemyAppearWave, EnemyDieWave, EnemyShootWave, UserDieWave,
                UserMessageWave, UserOutOfBulletsWave, UserShootWave};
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

// Reads the "Data" section, loads the strips from appDir and derives the frame
// size and the hit box. Never throws; bad values fall back to their defaults.
ThemeLoad loadTheme(const SettingsStore &store, const QString &appDir);

// Parses "left,top,right,bottom"; blanks around the numbers are ignored and
// fractions rounded half to even. Returns false when it cannot be read.
bool parseTargetSize(const QString &text, TargetBox *box);

// Loads a picture by its content, whatever the file name ends in (a ".dib" is
// an ordinary bitmap file). Returns a null image when it is no picture.
QImage loadPictureFile(const QString &path);
