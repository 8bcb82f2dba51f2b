#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// How one fight ended: what the fight history keeps of it.
struct FightSummary
{
    enum class Outcome { Won, Lost, Cowardice };

    QDateTime startedAt; // UTC
    Outcome outcome = Outcome::Cowardice;
    std::optional<double> shownMs;    // won only: the time shown to the player, with the random addition
    std::optional<double> measuredMs; // won only: before the addition
    int bulletsUsed = 0;
    QString difficulty; // "Beginner", "Intermediate", "Expert" or "Custom"
    bool timed = false;
    int attackIntervalMs = 0; // the two values of "Animation Speed" as set
    int deathIntervalMs = 0;
    // A duel against a recorded fight's enemy, with that fight's options.
    bool challenge = false;
    // The fight's recording (encodeRecording()), to watch it again; empty
    // when it has none.
    QByteArray replay;

    bool operator==(const FightSummary &) const = default;
};
