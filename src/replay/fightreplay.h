#pragma once

#include "fight/fightrecording.h"
#include "fight/fightsummary.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>

struct FightState;
struct Theme;

// A moment of the duel that the replay marks.
struct ReplayMoment
{
    enum class Kind { Draw, AttackFrame, EnemyShot, Miss, Hit, DeathFrame, Leave };

    Kind kind = Kind::Draw;
    double ms = 0;  // fight time: milliseconds since the battlefield was shown
    int events = 0; // how many recorded events had run at it (FightReplay::frameAfter)
    int frame = 0;  // attack and death frames: the frame's number, from 1
};

// A shot that was fired.
struct ReplayShot
{
    double ms = 0;
    int events = 0; // as in ReplayMoment, the shot included
    QPoint aim;     // in battlefield pixels; its hole's corner is 2 pixels up and left
    bool hit = false;
    double missPx = 0; // a miss: how far the aim was from the hit box's nearest pixel
};

// Where the gunsight was, from one moment on.
struct GunsightPoint
{
    double ms = 0;
    QPoint pos;
};

// What decided the duel.
struct ReplayNumbers
{
    std::optional<double> reactionMs; // won: the measured time, from the draw to the click
    // The reaction split at the moment the gunsight last entered the hit box
    // before the hit: aim before it, trigger after it.
    std::optional<double> aimMs;
    std::optional<double> triggerMs;
    // Won: how long after the hit the enemy would have fired, had the attack
    // gone on (none when it had not begun). Lost: how long after the enemy
    // fired the player clicked (none without a click).
    std::optional<double> enemyLeftMs;
    std::optional<double> lateMs;
};

// The battlefield at one moment of a replay.
struct ReplayFrame
{
    double ms = 0;
    int events = 0;
    QImage picture; // battlefield pixels, on a plain background in place of the desktop
    bool aimLinesVisible = false;
    QPoint aimLinesAt;
    std::optional<QPoint> gunsight; // none before the game learns where the pointer is
};

// A fight of the history run again: its recording fed to the real fight
// rules with a clock, a desktop and the rest of the world made of the
// recording, on a battlefield that draws into a picture. What the re-run
// shows, it computed; nothing is taken from the history row but the
// recording, and the re-run must end as the row says, with the recording
// it makes equal to the one it was given, or it cannot be replayed.
class FightReplay
{
public:
    // What the player is told when a fight cannot be replayed.
    static QString cannotReplayText();

    // Runs the fight once through; theme: the game's, which must give the
    // duel the numbers it was recorded with.
    FightReplay(const Theme &theme, const FightSummary &fight);
    ~FightReplay();
    FightReplay(const FightReplay &) = delete;
    FightReplay &operator=(const FightReplay &) = delete;

    bool canReplay() const { return m_problem.isEmpty(); }
    // Why not, for the log and the curious; empty when it can.
    QString problem() const { return m_problem; }

    // The rest holds only when it can be replayed.
    const FightRecording &recording() const { return m_recording; }
    // The history row as the re-run made it.
    const FightSummary &outcome() const { return m_outcome; }
    double durationMs() const;
    int eventCount() const { return int(m_recording.events.size()); }
    // The enemy's frame and the hit box in it, in battlefield pixels.
    QRect enemyFrame() const { return m_enemyFrame; }
    QRect hitBox() const { return m_hitBox; }

    const QList<ReplayMoment> &moments() const { return m_moments; }
    const QList<ReplayShot> &shots() const { return m_shots; }
    const QList<GunsightPoint> &gunsightPath() const { return m_path; }
    const ReplayNumbers &numbers() const { return m_numbers; }

    // The battlefield once every event up to fight time ms has run, or the
    // first `events` events. Each runs the fight again from its start (a
    // ten-second fight takes a few milliseconds).
    ReplayFrame frameAt(double ms) const;
    ReplayFrame frameAfter(int events) const;

private:
    class World;
    class Observer;

    bool check(const Theme &theme, const FightSummary &fight);
    bool runThrough(const FightSummary &fight);
    void computeNumbers(const FightState &end, std::optional<double> enemyLeft);

    FightRecording m_recording;
    QString m_problem;
    FightSummary m_outcome;
    QRect m_enemyFrame;
    QRect m_hitBox;
    QList<ReplayMoment> m_moments;
    QList<ReplayShot> m_shots;
    QList<GunsightPoint> m_path;
    QList<quint64> m_pathEventTimes; // each point's input timestamp, 0 without
    ReplayNumbers m_numbers;
    std::unique_ptr<World> m_world;
};
