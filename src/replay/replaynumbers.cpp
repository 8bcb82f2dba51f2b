/*
 * Turns the results a FightReplay computed into the words and timeline marks the Replay window
 * shows. replayNumbersText begins with the outcome and then adds only the lines whose numbers
 * exist. replayMarks gives one mark for each moment, coloured by the moment's kind.
 */
#include "replay/replaynumbers.h"

#include "replay/fightreplay.h"

#include <QCoreApplication>

QString millisecondsText(double ms)
{
    // Rounds to whole milliseconds; for example, 182.5 becomes "183 ms".
    return QStringLiteral("%1 ms").arg(qRound(ms));
}

namespace {

QColor colourOf(ReplayMoment::Kind kind)
{
    using K = ReplayMoment::Kind;
    // Leave, and any kind not listed, fall through to the dark grey after the switch.
    switch (kind) {
    case K::Draw:
        return QColor(40, 110, 230);
    case K::AttackFrame:
        return QColor(230, 140, 20);
    case K::EnemyShot:
        return QColor(210, 30, 30);
    case K::Miss:
        return QColor(200, 180, 0);
    case K::Hit:
        return QColor(30, 170, 60);
    case K::DeathFrame:
        return QColor(120, 120, 120);
    case K::Leave:
        break;
    }
    return QColor(60, 60, 60);
}

} // namespace

QString replayNumbersText(const FightReplay &replay)
{
    const ReplayNumbers &n = replay.numbers();
    QStringList lines{replayOutcomeText(replay.outcome().outcome)};
    if (n.reactionMs)
        lines << QCoreApplication::translate("ReplayNumbers", "Reaction time: %1").arg(millisecondsText(*n.reactionMs));
    const QString indent(2, u' ');
    // Aim and trigger are shown only as a pair, indented under the reaction time.
    if (n.aimMs && n.triggerMs)
        lines << indent + QCoreApplication::translate("ReplayNumbers", "Aim: %1").arg(millisecondsText(*n.aimMs))
              << indent + QCoreApplication::translate("ReplayNumbers", "Trigger: %1").arg(millisecondsText(*n.triggerMs));
    int miss = 0;
    for (const ReplayShot &shot : replay.shots()) {
        if (!shot.hit)
            lines << QCoreApplication::translate("ReplayNumbers", "Miss %1: %2 px from the hit box").arg(++miss).arg(shot.missPx, 0, 'f', 0);
    }
    if (n.enemyLeftMs)
        lines << QCoreApplication::translate("ReplayNumbers", "The enemy had %1 left").arg(millisecondsText(*n.enemyLeftMs));
    if (n.lateMs)
        lines << QCoreApplication::translate("ReplayNumbers", "You were %1 late").arg(millisecondsText(*n.lateMs));
    return lines.join(u'\n');
}

QList<ReplayTimeline::Mark> replayMarks(const FightReplay &replay)
{
    using K = ReplayMoment::Kind;
    QList<ReplayTimeline::Mark> marks;
    for (const ReplayMoment &moment : replay.moments()) {
        // Attack and death frames become short ticks; every other kind gets a tall mark.
        const bool tall = moment.kind != K::AttackFrame && moment.kind != K::DeathFrame;
        marks.append({moment.ms, colourOf(moment.kind), tall});
    }
    return marks;
}

QString replayOutcomeText(FightSummary::Outcome outcome)
{
    // Cowardice, and any value not listed, falls through to the text after the switch.
    switch (outcome) {
    case FightSummary::Outcome::Won:
        return QCoreApplication::translate("ReplayNumbers", "Won");
    case FightSummary::Outcome::Lost:
        return QCoreApplication::translate("ReplayNumbers", "Lost");
    case FightSummary::Outcome::Cowardice:
        break;
    }
    return QCoreApplication::translate("ReplayNumbers", "Cowardice");
}
