#pragma once

#include "fight/fightsummary.h"

#include <QPointer>
#include <functional>
#include <optional>

class Fight;
class QObject;

// "Duel This Enemy": starts a challenge against a replayed fight's enemy
// once the windows that asked for it have closed, and when it has ended,
// hands both fights on to be shown side by side.
class ChallengeStarter
{
public:
    // context: the object whose event loop starts the challenge.
    ChallengeStarter(Fight &fight, QObject *context);

    // Whether a challenge can start now: as Fight Now, not while Timed Fight is on.
    bool canDuel() const;
    void duel(const FightSummary &fight);

    std::function<void(const FightSummary &challenge, const FightSummary &challenged)> onEnded;

private:
    Fight &m_fight;
    QPointer<QObject> m_context;
    std::optional<FightSummary> m_challenged;
};
