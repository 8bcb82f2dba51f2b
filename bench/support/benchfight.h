#pragma once

// A fight on the real rules with a battlefield that is only its retained
// image, for timing the drawing: nothing is recorded per call, so millions of
// iterations cost no memory. The strips and pictures come from the tests'
// fixture.

#include "fight/fight.h"
#include "platform/random.h"
#include "settings/settingsstore.h"
#include "support/fakes.h"
#include "support/fightfixture.h"

#include <QTemporaryDir>
#include <utility>

// The battlefield's surface as the real window makes it: screen-sized RGB32,
// filled black, then replaced by the desktop snapshot.
class NullBattlefield final : public BattlefieldView
{
public:
    explicit NullBattlefield(QSize size) : image(size, QImage::Format_RGB32) { image.fill(Qt::black); }
    QImage image;
    QRect lastChanged;
    GameTimer scramble{false, 1};

    QImage &surface() override { return image; }
    void changed(const QRect &rect) override { lastChanged = rect; }
    void changedLater(const QRect &rect) override { lastChanged = rect; }
    void setSmooth(bool) override {}
    void show() override {}
    void setAimLinesVisible(bool) override {}
    void moveAimLines(QPoint) override {}
    GameTimer &scrambleTimer() override { return scramble; }
    QWidget *widget() override { return nullptr; }
};

class NullBattlefields final : public BattlefieldFactory
{
public:
    NullBattlefield *last = nullptr;
    std::unique_ptr<BattlefieldView> create(const QRect &screen) override
    {
        auto view = std::make_unique<NullBattlefield>(screen.size());
        last = view.get();
        return view;
    }
};

// The desktop: a pre-made screen image; the cursor is only remembered. Like a
// real capture, each grab hands over an image that nobody else holds: the next
// one is copied beforehand (prepareGrab), outside the timed part.
class StillDesktop final : public Desktop
{
public:
    QImage screen;
    QImage nextGrab;
    QPoint cursor;
    void prepareGrab() { nextGrab = screen.copy(); }
    QRect screenGeometry() const override { return {QPoint(0, 0), screen.deviceIndependentSize().toSize()}; }
    QImage grabScreen() override { return nextGrab.isNull() ? screen : std::exchange(nextGrab, QImage()); }
    QPoint cursorPos() const override { return cursor; }
    void setCursorPos(QPoint pos) override { cursor = pos; }
    WindowRef foregroundWindow() const override { return {}; }
    bool activateWindow(const WindowRef &) override { return false; }
};

// A fight with the default frame size (40x70) and hit box on a screen of the
// given size (device pixels; ratio > 1 for a high-DPI screen), sound off.
struct BenchFight
{
    GameState state;
    FakeClock clock;
    SystemRandom random;
    StillDesktop desktop;
    FakeSound sound;
    FakeHelp help;
    FakeDialogs dialogs;
    QTemporaryDir dir;
    SettingsStore store{dir.path() + QStringLiteral("/Trigoza.ini")};
    NullBattlefields battlefields;
    Fight fight{state, {clock, random, desktop, sound, help, dialogs, store, battlefields}};

    BenchFight(QSize screenPixels, double ratio = 1.0, int attackFrames = 7, int dieFrames = 6)
    {
        setUpTestFight(state, attackFrames, dieFrames); // sound stays off
        desktop.screen = patternImage(screenPixels);
        desktop.screen.setDevicePixelRatio(ratio);
        desktop.cursor = QPoint(5, 5);
        fight.sizeContentHdc();
    }

    NullBattlefield *view() { return battlefields.last; }
    QPoint target() const { return {state.EnemyX + 10, state.EnemyY + 40}; }
    QPoint offTarget() const { return {state.EnemyX + 30, state.EnemyY + 5}; }
};
