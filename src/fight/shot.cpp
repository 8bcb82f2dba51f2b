// The shot: every left click on the battlefield.
#include "fight/fight.h"
#include "fight/services.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/random.h"
#include "theme/theme.h"

void Fight::fireShot(quint64 eventTime)
{
    FightState &s = m_state;
    const double now = m_services.clock.nowMs();
    m_recorder.add(RecordedEvent::Kind::Shot, now, eventTime);
    s.playerClicked = true;
    if (!m_attackTimer.isEnabled() && s.fightLive)
        m_attackTimer.setEnabled(true);

    if (s.bulletsLeft <= 0 || !s.fightLive) {
        play(Sound::OutOfBullets);
        return;
    }

    const QPoint aim = aimPoint();
    m_recorder.aimed(aim);
    ++s.shotsFired;
    trace("shot", double(eventTime));
    play(Sound::PlayerShoots);
    if (m_battlefield)
        m_battlefield->holeAt(aim - QPoint(2, 2), m_theme.holeMask, m_theme.holeImage);
    recoil(aim);

    if (!hits(aim)) {
        if (!m_options.unlimitedArmor)
            --s.bulletsLeft;
        return;
    }
    s.hitTime = now;
    s.hitEventTime = eventTime;
    trace("hit", double(eventTime));
    if (!s.drawTriggered) {
        // Hit before any draw trigger: the clock runs from the moment the
        // battlefield was shown, not from the recoil's later move.
        s.drawStartTime = s.shownTime;
        s.drawStartEventTime = 0;
    }
    m_attackTimer.setEnabled(false);
    m_deathTimer.setEnabled(true);
    s.fightLive = false;
    s.enemyAlive = false;
    if (m_options.aimLines && m_battlefield)
        m_battlefield->setAimLinesVisible(false);
}

// The gun kicks the cursor up and a little to the side; where the pointer
// cannot be moved, only the gunsight's picture moves, until the next move.
void Fight::recoil(QPoint aim)
{
    RandomSource &random = m_services.random;
    const int direction = random.oneTo(4) == 1 ? -1 : 1;
    const int sideways = random.oneTo(2);
    const int upward = random.oneTo(15);
    const QPoint kick(direction * sideways, -upward);
    if (m_services.desktop.canMovePointer()) {
        m_services.desktop.setCursorPos(m_origin + aim + kick);
        return;
    }
    m_state.sightOffset += kick;
    if (m_battlefield)
        m_battlefield->showGunsightAt(m_state.sightOffset);
}

// The enemy's hit box, edges included, while the fight is live.
bool Fight::hits(QPoint aim) const
{
    // The sums are 16-bit as stored; the comparison is wider.
    const TargetBox &box = m_theme.hitBox;
    const int left = int16_t(m_state.enemyX + box.left);
    const int right = int16_t(m_state.enemyX + box.right);
    const int top = int16_t(m_state.enemyY + box.top);
    const int bottom = int16_t(m_state.enemyY + box.bottom);
    return left <= aim.x() && aim.x() <= right && top <= aim.y() && aim.y() <= bottom && m_state.fightLive;
}

double Fight::measuredReactionMs() const
{
    const FightState &s = m_state;
    if (s.drawStartEventTime != 0 && s.hitEventTime != 0) {
        // Window-system timestamps are 32-bit milliseconds that wrap.
        return double(quint32(s.hitEventTime - s.drawStartEventTime));
    }
    return s.hitTime - s.drawStartTime;
}
