#pragma once

#include "fight/fightsummary.h"
#include "replay/replaytimeline.h"

#include <QList>
#include <QString>

class FightReplay;

// What the Replay window says of a replay in words and marks.
QString replayNumbersText(const FightReplay &replay);
QList<ReplayTimeline::Mark> replayMarks(const FightReplay &replay);
// A time as the Replay window and the side-by-side view write it ("182 ms").
QString millisecondsText(double ms);
// "Won", "Lost" or "Cowardice", translated.
QString replayOutcomeText(FightSummary::Outcome outcome);
