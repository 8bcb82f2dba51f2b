#pragma once

#include "fight/fightsummary.h"

#include <QString>
#include <optional>

// One duel as the history keeps it: as the fight summed it up.
using FightRecord = FightSummary;

// "won", "lost" or "cowardice": the outcome as the database and the CSV file write it.
QString outcomeKey(FightRecord::Outcome outcome);
std::optional<FightRecord::Outcome> outcomeFromKey(const QString &key);
