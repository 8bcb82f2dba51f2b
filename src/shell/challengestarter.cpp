/*
 * Starts a challenge against a replayed fight's enemy on a later turn of the event loop. The
 * replayed fight is kept in m_challenged until the challenge ends, and both are then handed to
 * onEnded. A context that has been destroyed drops the pending calls.
 */
#include "shell/challengestarter.h"

#include "fight/challenge.h"
#include "fight/fight.h"

#include <QTimer>
#include <utility>

ChallengeStarter::ChallengeStarter(Fight &fight, QObject *context) : m_fight(fight), m_context(context)
{
    m_fight.onChallengeEnded = [this](const FightSummary &challenge) {
        if (!m_challenged)
            return;
        // After the fight's own end has run, as the boxes of a fight's end do.
        QTimer::singleShot(0, m_context, [this, challenge, challenged = *std::exchange(m_challenged, std::nullopt)] {
            if (onEnded)
                onEnded(challenge, challenged);
        });
    };
}

bool ChallengeStarter::canDuel() const
{
    return m_fight.canFightNow() && !m_fight.isOn();
}

void ChallengeStarter::duel(const FightSummary &fight)
{
    const RecordingDecode decoded = decodeRecording(fight.replay);
    // A replay that does not decode starts nothing.
    if (!decoded.recording)
        return;
    QTimer::singleShot(0, m_context, [this, fight, challenge = Challenge::of(*decoded.recording)] {
        // Checked again, since a fight may have started before this turn.
        if (!canDuel())
            return;
        m_challenged = fight;
        m_fight.challenge(challenge);
        // If challenge() started no fight, the stored fight is dropped.
        if (!m_fight.isOn())
            m_challenged.reset();
    });
}
