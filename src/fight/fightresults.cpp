// The end of a fight: the outcome, its message, and the way back.
#include "settings/numbertext.h"
#include "fight/fight.h"
#include "fight/services.h"
#include "platform/desktop.h"
#include "platform/random.h"
#include "theme/stringtable.h"

namespace {
constexpr int CowardiceMessage = 12;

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

QString resultsText(float reactionMs, const GameState &s)
{
    const QString bullets = s.UnlimitedArmor ? QStringLiteral("Unlimited")
                                             : QString::number(6 - s.BulletsLeft) + QStringLiteral(" bullet(s)");
    return QStringLiteral("\r\nTime: ") + generalNumberText(reactionMs) + QStringLiteral(" milliseconds\r\nBullets used: ")
           + bullets;
}
} // namespace

void Fight::endFight(int button, int, int, int)
{
    if (button != 2 || !m_battlefield)
        return;
    const QString appTitle = QStringLiteral("Trigoza");
    FightDialogs &dialogs = m_services.dialogs;

    if (m_state.Messages && m_state.EnemyAlive && m_state.FightLive) {
        dialogs.information(appTitle, stringTableText(CowardiceMessage));
    } else if (!m_state.EnemyAlive) {
        m_services.random.reseed();
        const float r = m_services.random.next();
        trace("measured", measuredReactionMs());
        float reaction = float(measuredReactionMs()) + (20.0f * r + 1.0f);
        if (reaction < 0)
            reaction = 0;
        const bool entered = dialogs.recordBestTime(reaction);
        if (!entered && m_state.Messages)
            dialogs.information(QStringLiteral("Results"),
                                stringTableText(ratingMessage(reaction)) + resultsText(reaction, m_state));
    } else if (m_state.Messages) {
        m_services.random.reseed();
        dialogs.information(appTitle, stringTableText(6 + m_services.random.oneTo(5)));
    }
    wrapUp();
}

void Fight::wrapUp()
{
    if (m_state.TimedFightOn) {
        m_state.BulletsLeft = 5;
        m_state.FightLive = true;
        m_state.EnemyAlive = true;
        m_state.AttackFrame = 1;
        m_state.DieFrame = 0;
        m_contentHdc.fill(Qt::black);
        const WindowRef saved = m_battlefield->savedWindow;
        destroyBattlefield();
        m_attackTimer.setEnabled(false);
        m_deathTimer.setEnabled(false);
        armTimedFight();
        if (!saved.isEmpty())
            m_services.desktop.activateWindow(saved);
    } else {
        m_contentHdc.fill(Qt::black);
        destroyBattlefield();
        if (onShowMainWindow)
            onShowMainWindow();
        m_attackTimer.setEnabled(false);
        m_deathTimer.setEnabled(false);
        m_timedFightTimer.setEnabled(false);
    }
}

void Fight::keyPress(int key)
{
    if (key == Qt::Key_Escape)
        endFight(2, 0, 0, 0);
}
