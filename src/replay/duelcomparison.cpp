/*
 * Aligns a challenge's replay with the fight it challenged, and derives what the replay view shows
 * of the rival: timeline marks, a fading gunsight trail with holes, the table rows and the
 * winner's line. The constructor re-runs the challenged fight from its summary into a FightReplay
 * that this object owns. It then takes the time shift between the two draws and the pixel offset
 * between the two enemies. The other methods map challenged times through that shift and
 * challenged points through that offset.
 */
#include "replay/duelcomparison.h"

#include "replay/replaynumbers.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

QString optionalMs(const std::optional<double> &value)
{
    return value ? millisecondsText(*value) : QStringLiteral("\u2013");
}

// The first Draw moment's time, or 0 when the duel had none, which is the start of its replay.
double drawMs(const FightReplay &replay)
{
    for (const ReplayMoment &moment : replay.moments()) {
        if (moment.kind == ReplayMoment::Kind::Draw)
            return moment.ms;
    }
    return 0;
}

// The miss count, then each miss's distance to the hit box rounded to whole pixels, as in "2: 14
// px, 3 px".
QString missesText(const FightReplay &replay)
{
    QStringList distances;
    for (const ReplayShot &shot : replay.shots()) {
        if (!shot.hit)
            distances << QStringLiteral("%1 px").arg(shot.missPx, 0, 'f', 0);
    }
    if (distances.isEmpty())
        return DuelComparison::tr("none");
    return QStringLiteral("%1: %2").arg(distances.size()).arg(distances.join(QStringLiteral(", ")));
}

QString endText(const ReplayNumbers &n)
{
    if (n.enemyLeftMs)
        return DuelComparison::tr("%1 left").arg(millisecondsText(*n.enemyLeftMs));
    if (n.lateMs)
        return DuelComparison::tr("%1 late").arg(millisecondsText(*n.lateMs));
    return QStringLiteral("\u2013");
}

} // namespace

DuelComparison::DuelComparison(const Theme &theme, const FightSummary &challenged, const FightReplay &challenge)
    : m_challenge(challenge), m_challenged(std::make_unique<FightReplay>(theme, challenged))
{
    // When either duel cannot be replayed, the shift and the offset stay at zero.
    if (!canCompare() || !challenge.canReplay())
        return;
    // Example: the challenged fight drew at 1200 ms and the challenge at 900 ms, so the shift is
    // 300.
    m_shiftMs = drawMs(*m_challenged) - drawMs(challenge);
    m_offset = challenge.enemyFrame().topLeft() - m_challenged->enemyFrame().topLeft();
}

DuelComparison::~DuelComparison() = default;

double DuelComparison::durationMs() const
{
    // The challenged duration minus the shift is where it ends on the challenge's timeline: 3000
    // ms with a shift of 300 ends at 2700.
    return std::max(m_challenge.durationMs(), m_challenged->durationMs() - m_shiftMs);
}

QList<ReplayTimeline::Mark> DuelComparison::rivalMarks() const
{
    QList<ReplayTimeline::Mark> marks;
    for (const ReplayMoment &moment : m_challenged->moments()) {
        // Only misses, hits and enemy shots are kept. Moments that would fall before the
        // challenge's zero are dropped.
        const double at = moment.ms - m_shiftMs;
        const bool tall = moment.kind == ReplayMoment::Kind::Miss || moment.kind == ReplayMoment::Kind::Hit
                          || moment.kind == ReplayMoment::Kind::EnemyShot;
        if (at >= 0 && tall)
            marks.append({at, rivalColour(), false});
    }
    return marks;
}

void DuelComparison::paintRival(QPainter &p, double ms, double trailMs) const
{
    const double at = ms + m_shiftMs;
    const QPointF half(0.5, 0.5);
    const QList<GunsightPoint> &path = m_challenged->gunsightPath();
    // Segment i joins point i-1 to point i. The loop stops at the first point later than at, and
    // segments whose end is older than trailMs are skipped.
    for (qsizetype i = 1; i < path.size() && path[i].ms <= at; ++i) {
        const double age = at - path[i].ms;
        if (age > trailMs)
            continue;
        QColor faded = rivalColour();
        // The segment fades linearly with age: at age 0 it is opaque, and at half of trailMs its
        // alpha is 0.5.
        faded.setAlphaF(float(1.0 - age / trailMs));
        QPen pen(faded, 2, Qt::SolidLine, Qt::RoundCap);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawLine(QPointF(onChallenge(path[i - 1].pos)) + half, QPointF(onChallenge(path[i].pos)) + half);
    }
    // The holes as rings of the rival's colour, where the rules drew the
    // challenge's own.
    QPen ring(rivalColour(), 1.5);
    ring.setCosmetic(true);
    p.setPen(ring);
    p.setBrush(Qt::NoBrush);
    for (const ReplayShot &shot : m_challenged->shots()) {
        // A hole appears only once its shot's time has been reached on the aligned timeline.
        if (shot.ms <= at)
            p.drawEllipse(QPointF(onChallenge(shot.aim)) + half, 3, 3);
    }
}

QList<DuelComparison::Row> DuelComparison::rows() const
{
    const FightReplay &a = m_challenge;
    const FightReplay &b = *m_challenged;
    const ReplayNumbers &na = a.numbers();
    const ReplayNumbers &nb = b.numbers();
    return {
        {tr("Outcome"), replayOutcomeText(a.outcome().outcome), replayOutcomeText(b.outcome().outcome)},
        {tr("Reaction time"), optionalMs(na.reactionMs), optionalMs(nb.reactionMs)},
        {tr("Aim"), optionalMs(na.aimMs), optionalMs(nb.aimMs)},
        {tr("Trigger"), optionalMs(na.triggerMs), optionalMs(nb.triggerMs)},
        {tr("Misses"), missesText(a), missesText(b)},
        {tr("Time left or late"), endText(na), endText(nb)},
    };
}

QString DuelComparison::winnerText() const
{
    // Only the two reaction times decide. A difference under half a millisecond is a tie, and a
    // positive one means the challenge was faster: 250 against 262 is a win by 12 ms.
    const std::optional<double> mine = m_challenge.numbers().reactionMs;
    const std::optional<double> theirs = m_challenged->numbers().reactionMs;
    if (mine && theirs) {
        const double difference = *theirs - *mine;
        if (std::abs(difference) < 0.5)
            return tr("A tie: both hit the enemy in %1").arg(millisecondsText(*mine));
        return difference > 0 ? tr("You won the challenge by %1").arg(millisecondsText(difference))
                               : tr("The challenged fight won by %1").arg(millisecondsText(-difference));
    }
    if (mine)
        return tr("You won the challenge: only you hit the enemy");
    if (theirs)
        return tr("The challenged fight won: only it hit the enemy");
    return tr("Neither duel hit the enemy");
}
