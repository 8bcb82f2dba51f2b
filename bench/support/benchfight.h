#pragma once

// A fight on the real rules with a battlefield that is only its retained
// image, for timing the drawing: nothing is recorded per call, so millions of
// iterations cost no memory. The strips and pictures come from the tests'
// fixture.

#include "battlefield/canvasbattlefield.h"
#include "fight/fight.h"
#include "platform/random.h"
#include "settings/settingsstore.h"
#include "support/fakes.h"
#include "support/fightfixture.h"

#include <QTemporaryDir>
#include <cstring>

class NullBattlefields final : public BattlefieldFactory
{
public:
    NullBattlefield *last = nullptr;
    QImage picture;
    std::unique_ptr<BattlefieldView> create(const QRect &screen) override
    {
        auto view = std::make_unique<NullBattlefield>(picture, screen.size());
        last = view.get();
        return view;
    }
};

// The desktop: a pre-made screen image, copied into the picture it is given
// as a capture would; the cursor is only remembered.
class StillDesktop final : public Desktop
{
public:
    QImage screen;
    QPoint cursor;
    QRect screenGeometry() const override { return {QPoint(0, 0), screen.deviceIndependentSize().toSize()}; }
    bool grabScreen(QImage &image) override
    {
        if (image.size() != screen.size() || image.format() != screen.format())
            image = QImage(screen.size(), screen.format());
        std::memcpy(image.bits(), screen.constBits(), size_t(screen.sizeInBytes()));
        image.setDevicePixelRatio(screen.devicePixelRatio());
        return true;
    }
    QPoint cursorPos() const override { return cursor; }
    void setCursorPos(QPoint pos) override { cursor = pos; }
    WindowRef foregroundWindow() const override { return {}; }
    bool activateWindow(const WindowRef &) override { return false; }
};

// A fight with the default frame size (40x70) and hit box on a screen of the
// given size (device pixels; ratio > 1 for a high-DPI screen), sound off.
struct BenchFight
{
    Options options;
    Theme theme;
    FakeClock clock;
    SeededRandom random;
    SystemSeeds seeds;
    StillDesktop desktop;
    FakeSound sound;
    FakeDialogs dialogs;
    FakeLog log;
    QTemporaryDir dir;
    SettingsStore store{dir.path() + QStringLiteral("/Trigoza.ini")};
    NullBattlefields battlefields;
    Fight fight{options, theme, {clock, random, seeds, desktop, sound, dialogs, log, store, battlefields}};

    BenchFight(QSize screenPixels, double ratio = 1.0, int attackFrames = 7, int dieFrames = 6)
    {
        setUpTestFight(options, theme, attackFrames, dieFrames); // sound stays off
        desktop.screen = patternImage(screenPixels);
        desktop.screen.setDevicePixelRatio(ratio);
        desktop.cursor = QPoint(5, 5);
        fight.enableFightNow();
    }

    NullBattlefield *view() { return battlefields.last; }
    QPoint target() const { return {fight.state().enemyX + 10, fight.state().enemyY + 40}; }
    QPoint offTarget() const { return {fight.state().enemyX + 30, fight.state().enemyY + 5}; }
};
