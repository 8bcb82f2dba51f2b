#pragma once

// A fight driven tick by tick: the real rules with fakes for the outside world
// and a battlefield that is only its retained image.

#include "battlefield/canvasbattlefield.h"
#include "fight/fight.h"
#include "settings/options.h"
#include "settings/settingsstore.h"
#include "theme/theme.h"
#include "support/fakes.h"

#include <QTemporaryDir>

class HeadlessBattlefield : public CanvasBattlefield
{
public:
    explicit HeadlessBattlefield(QSize size) : CanvasBattlefield(image, size), image(size, QImage::Format_RGB32)
    {
        image.fill(Qt::black);
    }
    QImage image;
    QList<QRect> presented;
    QList<QRect> presentedLater;
    bool shown = false;
    bool smooth = true;
    bool aimVisible = false;
    QPoint aimAt;

    void setSmooth(bool on) override { smooth = on; }
    void show() override { shown = true; }
    void setAimLinesVisible(bool visible) override { aimVisible = visible; }
    void moveAimLines(QPoint pos) override { aimAt = pos; }
    void showGunsightAt(QPoint offset) override { gunsightOffset = offset; }
    QPoint gunsightOffset;

protected:
    void present(const QRect &rect) override { presented.append(rect); }
    void presentLater(const QRect &rect) override { presentedLater.append(rect); }
};

// A battlefield that shows nothing and records nothing, for runs of many
// iterations; its picture belongs to its owner, as the real window keeps it.
class NullBattlefield final : public CanvasBattlefield
{
public:
    NullBattlefield(QImage &picture, QSize size) : CanvasBattlefield(picture, size), image(picture) {}
    QImage &image;

    void setSmooth(bool) override {}
    void show() override {}
    void setAimLinesVisible(bool) override {}
    void moveAimLines(QPoint) override {}

protected:
    void present(const QRect &) override {}
    void presentLater(const QRect &) override {}
};

class HeadlessBattlefields : public BattlefieldFactory
{
public:
    HeadlessBattlefield *last = nullptr;
    int created = 0;
    QRect lastScreen;
    std::unique_ptr<BattlefieldView> create(const QRect &screen) override
    {
        lastScreen = screen;
        auto view = std::make_unique<HeadlessBattlefield>(screen.size());
        last = view.get();
        ++created;
        return view;
    }
};

// A strip of `frames` frames of w x h in the standard layout: frame k shows a
// w-2 x h-2 block of colour (k*20, 200 - k*10, 7) on black, its mask black
// under the block and white around it.
inline QImage makeStrip(int frames, int w, int h)
{
    QImage strip(frames * (w + 1) + 1, 2 * h + 1, QImage::Format_RGB32);
    strip.fill(Qt::white);
    for (int k = 1; k <= frames; ++k) {
        const int x0 = (k - 1) * (w + 1);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool body = x > 0 && x < w - 1 && y > 0 && y < h - 1;
                strip.setPixel(x0 + x, y, body ? qRgb(k * 20, 200 - k * 10, 7) : qRgb(0, 0, 0));
                strip.setPixel(x0 + x, h + 1 + y, body ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
        }
    }
    return strip;
}

inline QImage patternImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x + y) & 255));
    return image;
}

inline QImage holeImage(bool mask)
{
    static const char *rows[5] = {"WWWBW", "WBBBB", "WBBBW", "BBBBB", "WBWWB"};
    QImage image(5, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, mask && rows[y][x] == 'W' ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

// A game ready to fight with a small theme: frames of 40x70, the default hit
// box, the default wave names, smooth mode, Intermediate's delay and the
// default "Animation Speed".
inline void setUpTestFight(Options &options, Theme &t, int attackFrames, int dieFrames)
{
    t.attackStrip = makeStrip(attackFrames, 40, 70);
    t.dieStrip = makeStrip(dieFrames, 40, 70);
    t.attackFrameCount = int16_t(attackFrames);
    t.dieFrameCount = int16_t(dieFrames);
    t.frameWidth = 40;
    t.frameHeight = 70;
    t.hitBox = {3, 13, 22, 68};
    t.holeMask = holeImage(true);
    t.holeImage = holeImage(false);
    t.enemyAppearWave = QStringLiteral("enmy_apr.wav");
    t.enemyDieWave = QStringLiteral("enmy_die.wav");
    t.enemyShootWave = QStringLiteral("enmy_sht.wav");
    t.userDieWave = QStringLiteral("user_die.wav");
    t.userMessageWave = QStringLiteral("user_msg.wav");
    t.userOutOfBulletsWave = QStringLiteral("user_blt.wav");
    t.userShootWave = QStringLiteral("user_sht.wav");
    t.folders = ThemeFolders({QStringLiteral("/game/")});
    options.smoothAnimation = true;
    options.difficultyDelay = 300;
    options.attackInterval = 1;
    options.deathInterval = 1;
}

// The fight's world: the rules, the fakes, a store in a temporary folder and
// the battlefields of the given kind; a small theme and an 800x600 desktop.
template <class Battlefields>
struct FightWorld
{
    Options options;
    Theme theme;
    FakeClock clock;
    FakeRandom random;
    FakeSeeds seeds;
    FakeDesktop desktop;
    FakeSound sound;
    FakeHelp help;
    FakeDialogs dialogs;
    FakeLog log;
    QTemporaryDir dir;
    SettingsStore store{dir.path() + QStringLiteral("/Trigoza.ini")};
    Battlefields battlefields;
    Fight fight{options, theme, {clock, random, seeds, desktop, sound, dialogs, log, store, battlefields}};

    // startedUp: as after the game's start-up, when Fight Now is possible.
    explicit FightWorld(int attackFrames = 7, int dieFrames = 6, bool startedUp = true)
    {
        setUpTestFight(options, theme, attackFrames, dieFrames);
        options.soundEffects = true;
        options.messages = true;
        desktop.size = QSize(800, 600);
        desktop.screen = patternImage(desktop.size);
        desktop.cursor = QPoint(400, 300);
        if (startedUp)
            fight.enableFightNow();
    }

    const FightState &state() const { return fight.state(); }

    // Fight Now with the enemy placed at (x, y) on the 800x600 screen.
    void fightNowAt(int x, int y)
    {
        random.queue = {float(x) / (800 - 40) + 1e-4f, float(y) / (600 - 70) + 1e-4f};
        fight.fightNow();
    }

    QPoint target() const { return {fight.state().enemyX + 10, fight.state().enemyY + 40}; }
};

struct FightFixture : FightWorld<HeadlessBattlefields>
{
    using FightWorld::FightWorld;

    HeadlessBattlefield *view() { return battlefields.last; }

    // A click with the system cursor at pos; no recoil randomness needed.
    void clickAt(QPoint pos, quint64 eventTime = 0)
    {
        desktop.cursor = pos;
        fight.fireShot(eventTime);
    }

    QPoint offTarget() const { return {fight.state().enemyX + 30, fight.state().enemyY + 5}; }

    // The wave files of the sounds played, in order.
    QStringList soundNames() const
    {
        QStringList names;
        for (const Sound sound : this->sound.played)
            names.append(theme.soundFile(sound).mid(theme.folders.folders().first().size()));
        return names;
    }
};
