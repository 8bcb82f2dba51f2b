/*
 * Converts fight outcomes to and from the fixed text keys. outcomeFromKey tries the key of each
 * outcome in turn, so both directions use the same spellings, and any other text gives nullopt.
 */
#include "history/fightrecord.h"

QString outcomeKey(FightRecord::Outcome outcome)
{
    switch (outcome) {
    case FightRecord::Outcome::Won:
        return QStringLiteral("won");
    case FightRecord::Outcome::Lost:
        return QStringLiteral("lost");
    case FightRecord::Outcome::Cowardice:
        return QStringLiteral("cowardice");
    }
    return {};
}

std::optional<FightRecord::Outcome> outcomeFromKey(const QString &key)
{
    for (auto outcome : {FightRecord::Outcome::Won, FightRecord::Outcome::Lost, FightRecord::Outcome::Cowardice}) {
        if (outcomeKey(outcome) == key)
            return outcome;
    }
    return std::nullopt;
}
