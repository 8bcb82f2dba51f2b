// The end of a fight: the outcome, its message, and the way back.
#include "fight/fight.h"

#include "fight/captureadvice.h"
#include "fight/services.h"
#include "platform/desktop.h"
#include "platform/random.h"
#include "settings/numbertext.h"
#include "theme/stringtable.h"

#include <QCoreApplication>
#include <utility>

namespace {
// String-table entry shown when the player leaves a live fight with the enemy alive.
constexpr int CowardiceMessage = 12;

// Maps the shown reaction time to a rating entry from 2 to 6: 700 ms passes the 500 and 650 bounds
// and gives 4; anything over 1200 ms gives 6.
int ratingMessage(float reactionMs)
{
    if (reactionMs <= 500)
        return 2;
    if (reactionMs <= 650)
        return 3;
    if (reactionMs <= 800)
        return 4;
    if (reactionMs <= 1200)
        return 5;
    return 6;
}

QString resultsText(float reactionMs, int bulletsLeft, bool unlimitedArmor)
{
    // Six less the bullets left: with 4 left the count is 2. Each line starts with CRLF so the
    // block follows the rating text.
    const int used = 6 - bulletsLeft;
    const QString bullets = unlimitedArmor ? QCoreApplication::translate("Results", "Unlimited")
                                           : QCoreApplication::translate("Results", "%n bullet(s)", nullptr, used);
    return QStringLiteral("\r\n")
           + QCoreApplication::translate("Results", "Time: %1 milliseconds").arg(shownNumberText(reactionMs))
           + QStringLiteral("\r\n") + QCoreApplication::translate("Results", "Bullets used: %1").arg(bullets);
}
} // namespace

void Fight::leave()
{
    // Without a battlefield there is no fight to end; wrapUp resets it, so a second leave does
    // nothing.
    if (!m_battlefield)
        return;
    if (m_recorder.isRecording())
        m_recorder.add(RecordedEvent::Kind::Leave, m_services.clock.nowMs());
    reportResults();
    wrapUp();
}

void Fight::reportResults()
{
    FightDialogs &dialogs = m_services.dialogs;
    // A fight the enemy survived is logged at once; logFight tells Lost from Cowardice by
    // fightLive.
    if (m_state.enemyAlive) {
        logFight(0);
    }
    if (m_options.messages && m_state.enemyAlive && m_state.fightLive) {
        dialogs.information(boxTitle(), stringTableText(CowardiceMessage));
    } else if (!m_state.enemyAlive) {
        const float r = m_services.random.next();
        trace("measured", measuredReactionMs());
        // The shown time is the measured one plus 20·r + 1 ms, clamped at 0 below.
        float reaction = float(measuredReactionMs()) + (20.0f * r + 1.0f);
        if (reaction < 0)
            reaction = 0;
        // Kept before any box: a game ended while one is open keeps the fight.
        logFight(reaction);
        // A challenge's options may not be the player's: its time is no best time.
        const bool entered = !m_challenge && dialogs.recordBestTime(reaction);
        // The results box appears only when the time did not enter the best times.
        if (!entered && m_options.messages)
            dialogs.information(QCoreApplication::translate("Results", "Results"),
                                stringTableText(ratingMessage(reaction))
                                    + resultsText(reaction, m_state.bulletsLeft, m_options.unlimitedArmor));
    } else if (m_options.messages) {
        dialogs.information(boxTitle(), stringTableText(6 + m_services.random.oneTo(5)));
    }
}

void Fight::logFight(float shownMs)
{
    FightSummary summary;
    summary.startedAt = m_state.startedAt;
    // Only a win has times; otherwise the outcome is Cowardice while the fight was live and Lost
    // after.
    if (!m_state.enemyAlive) {
        summary.outcome = FightSummary::Outcome::Won;
        summary.shownMs = shownMs;
        summary.measuredMs = measuredReactionMs();
    } else {
        summary.outcome = m_state.fightLive ? FightSummary::Outcome::Cowardice : FightSummary::Outcome::Lost;
    }
    summary.bulletsUsed = m_state.shotsFired;
    summary.difficulty = levelName(m_options.level);
    summary.timed = m_timedFightOn;
    summary.attackIntervalMs = m_options.attackInterval;
    summary.deathIntervalMs = m_options.deathInterval;
    summary.replay = m_recorder.finish();
    summary.challenge = m_challenge.has_value();
    // Kept for wrapUp, which hands it to onChallengeEnded.
    if (m_challenge)
        m_challengeSummary = summary;
    m_services.log.fightEnded(summary);
}

void Fight::wrapUp()
{
    const WindowRef saved = m_state.savedWindow;
    m_battlefield.reset();
    m_attackTimer.setEnabled(false);
    m_deathTimer.setEnabled(false);
    m_scrambleTimer.setEnabled(false);
    if (!m_timedFightOn && onShowMainWindow)
        onShowMainWindow();
    // Exchanging clears the challenge and its summary, so each challenge is reported once.
    if (std::exchange(m_challenge, std::nullopt) && onChallengeEnded)
        onChallengeEnded(std::exchange(m_challengeSummary, {}));
    // Before the next timed fight is armed, so that none starts over the box.
    tellCaptureProblem();
    if (m_timedFightOn) {
        // The timed fight is armed again and the window in front when it loaded is brought back.
        armTimedFight();
        if (!saved.isEmpty())
            m_services.desktop.activateWindow(saved);
    } else {
        m_timedFightTimer.setEnabled(false);
    }
}

void Fight::tellCaptureProblem()
{
    Desktop &desktop = m_services.desktop;
    CaptureProblem problem = desktop.takeCaptureProblem();
    // An unanswered question counts as a NoAnswer problem whatever the desktop reported, and the
    // flag is cleared.
    if (std::exchange(m_unansweredQuestion, false))
        problem = {CaptureProblem::NoAnswer, {}};
    // A problem is told once until a renewed permission clears m_captureProblemTold.
    if (problem.isNone() || m_captureProblemTold)
        return;
    m_captureProblemTold = true;
    const QString text = captureProblemText(problem, desktop.family());
    // A refusal that the desktop keeps would hold for every later fight:
    // the player may have the desktop ask again.
    if (problem.kind != CaptureProblem::NotAllowed
        || desktop.screenshotPermission() != ScreenshotPermission::Denied) {
        m_services.dialogs.information(boxTitle(), text);
        return;
    }
    if (!m_services.dialogs.question(boxTitle(), text + QStringLiteral("\n\n") + askAgainQuestion()))
        return;
    // Only when the desktop forgets the refusal and then grants permission may a later problem be
    // told again.
    if (desktop.forgetScreenshotRefusal()
        && desktop.askScreenshotPermission() == ScreenshotPermission::Granted)
        m_captureProblemTold = false;
}
