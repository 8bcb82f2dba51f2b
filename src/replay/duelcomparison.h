#pragma once

#include "replay/fightreplay.h"
#include "replay/replaytimeline.h"

#include <QColor>
#include <QCoreApplication>
#include <QList>
#include <QPoint>
#include <QString>
#include <memory>

class QPainter;
struct Theme;

// A challenge beside the fight it challenged, on the challenge's timeline
// aligned on the draw: a moment of the challenge at t shows the challenged
// fight at t + shiftMs(). The challenged fight's points are moved onto the
// challenge's battlefield by the difference of the enemy's places, so that
// both stand against the same enemy. Without a draw, a duel is aligned on
// the battlefield's showing.
class DuelComparison
{
    Q_DECLARE_TR_FUNCTIONS(DuelComparison)

public:
    // The challenged fight's trail and holes.
    static QColor rivalColour() { return {230, 60, 230}; }

    DuelComparison(const Theme &theme, const FightSummary &challenged, const FightReplay &challenge);
    ~DuelComparison();

    bool canCompare() const { return m_challenged->canReplay(); }
    const FightReplay &challenged() const { return *m_challenged; }
    double shiftMs() const { return m_shiftMs; }
    QPoint onChallenge(QPoint challengedPoint) const { return challengedPoint + m_offset; }
    // The timeline's length: the longer of the two duels once aligned.
    double durationMs() const;
    // The challenged fight's marks, moved onto the challenge's timeline.
    QList<ReplayTimeline::Mark> rivalMarks() const;

    // The challenged fight's gunsight trail, holes and gunsight at the
    // challenge's moment ms, in battlefield pixels of the challenge.
    void paintRival(QPainter &p, double ms, double trailMs) const;

    // The numbers side by side: a title and the two duels' values, one line each.
    struct Row
    {
        QString title;
        QString challenge;
        QString challenged;
    };
    QList<Row> rows() const;
    // Who won, and by how much.
    QString winnerText() const;

private:
    const FightReplay &m_challenge;
    std::unique_ptr<FightReplay> m_challenged;
    double m_shiftMs = 0;
    QPoint m_offset;
};
