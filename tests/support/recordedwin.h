#pragma once

#include "support/fightfixture.h"

// The fight's world with the game's own random numbers, so that the seed
// alone gives them again; the desktop has no picture, so the battlefield is
// plain as in a replay.
struct RecordedWorld
{
    Options options;
    Theme theme;
    FakeClock clock;
    SeededRandom random;
    FakeSeeds seeds;
    FakeDesktop desktop;
    FakeSound sound;
    FakeDialogs dialogs;
    FakeLog log;
    QTemporaryDir dir;
    SettingsStore store{dir.path() + QStringLiteral("/Trigoza.ini")};
    HeadlessBattlefields battlefields;
    Fight fight{options, theme, {clock, random, seeds, desktop, sound, dialogs, log, store, battlefields}};

    RecordedWorld()
    {
        setUpTestFight(options, theme, 7, 6);
        options.soundEffects = true;
        options.messages = true;
        options.attackInterval = 60;
        options.deathInterval = 60;
        desktop.size = QSize(800, 600);
        desktop.cursor = QPoint(400, 300);
        clock.now = 5000.123456;
        fight.enableFightNow();
    }

    QPoint target() const { return {fight.state().enemyX + 10, fight.state().enemyY + 40}; }
};

// A won fight of known numbers in that world, without sounds or messages.
struct RecordedWin : RecordedWorld
{
    // Two attack frames, a miss 13 px beside the hit box, the hit 160 ms
    // after the draw, a death frame, the leave.
    RecordedWin()
    {
        options.soundEffects = false;
        options.messages = false;
        clock.now = 5000.25;
        fight.fightNow();
        move({-60, -40}, 1);
        tick(Fight::Tick::Attack, 60);
        tick(Fight::Tick::Attack, 60);
        move({-20, -10}, 10);
        click(5);
        move({0, 0}, 15);
        click(10);
        tick(Fight::Tick::Death, 60);
        clock.now += 100;
        fight.leave();
    }

    void move(QPoint offset, int dt)
    {
        clock.now += dt;
        desktop.cursor = target() + offset;
        fight.mouseMove(desktop.cursor, quint64(clock.now));
    }
    void click(int dt)
    {
        clock.now += dt;
        fight.fireShot(quint64(clock.now));
    }
    void tick(Fight::Tick kind, int dt)
    {
        clock.now += dt;
        fight.runTick(kind);
    }
    FightSummary row() const { return log.fights.value(0); }
};
