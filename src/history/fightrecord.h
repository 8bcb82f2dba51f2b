#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// One duel as the history keeps it.
struct FightRecord
{
    enum class Outcome { Won, Lost, Cowardice };

    QDateTime startedAt; // UTC
    Outcome outcome = Outcome::Lost;
    std::optional<double> shownMs;    // won only: the time shown to the player, with the random addition
    std::optional<double> measuredMs; // won only: before the addition
    int bulletsUsed = 0;
    QString difficulty; // "Beginner", "Intermediate", "Expert" or "Custom"
    bool timed = false;
    int attackIntervalMs = 0; // the two values of "Animation Speed"
    int deathIntervalMs = 0;

    bool operator==(const FightRecord &) const = default;
};

// "won", "lost" or "cowardice": the outcome as the database and the CSV file write it.
QString outcomeKey(FightRecord::Outcome outcome);
std::optional<FightRecord::Outcome> outcomeFromKey(const QString &key);
