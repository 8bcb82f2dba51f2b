// The shot: every left click on the battlefield.
#include "battlefield/raster.h"
#include "fight/fight.h"
#include "fight/services.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/random.h"

#include <cmath>

void Fight::fireShot(quint64 eventTime)
{
    GameState &s = m_state;
    s.PlayerClicked = true;
    if (!m_attackTimer.isEnabled() && s.FightLive)
        m_attackTimer.setEnabled(true);

    if (s.BulletsLeft <= 0 || !s.FightLive) {
        playEventSound(s.theme.UserOutOfBulletsWave);
        return;
    }

    const QPoint aim = cursorOnBattlefield();
    trace("shot", double(eventTime));
    playEventSound(s.theme.UserShootWave);

    if (m_battlefield) {
        const QPoint corner = aim - QPoint(2, 2);
        QImage &surface = m_battlefield->surface();
        const QImage &mask = s.theme.BulletHoleMask;
        const QRect a = blit(surface, corner, mask, mask.rect(), RasterOp::And);
        const QRect b = blit(surface, corner, s.theme.BulletHoleImage, s.theme.BulletHoleImage.rect(), RasterOp::Xor);
        m_battlefield->changed(a.united(b));
    }

    RandomSource &random = m_services.random;
    random.reseed();
    const int direction = random.oneTo(4) == 1 ? -1 : 1;
    const int sideways = random.oneTo(2);
    const int upward = random.oneTo(15);
    m_services.desktop.setCursorPos(m_origin + QPoint(aim.x() + direction * sideways, aim.y() - upward));

    // The sums are 16-bit as stored; the comparison is wider.
    const TargetBox &box = s.theme.TargetRect;
    const int left = int16_t(s.EnemyX + box.left);
    const int right = int16_t(s.EnemyX + box.right);
    const int top = int16_t(s.EnemyY + box.top);
    const int bottom = int16_t(s.EnemyY + box.bottom);
    const bool hit = left <= aim.x() && aim.x() <= right && top <= aim.y() && aim.y() <= bottom && s.FightLive;

    if (!hit) {
        if (!s.UnlimitedArmor)
            --s.BulletsLeft;
        return;
    }
    s.HitTime = m_services.clock.nowMs();
    s.HitEventTime = eventTime;
    trace("hit", double(eventTime));
    if (!s.DrawTriggered) {
        // Hit before any draw trigger: the clock runs from the moment the
        // battlefield was shown, not from the recoil's later move.
        s.DrawStartTime = s.ShownTime;
        s.DrawStartEventTime = 0;
    }
    m_attackTimer.setEnabled(false);
    m_deathTimer.setEnabled(true);
    s.FightLive = false;
    s.EnemyAlive = false;
    if (s.AimLines && m_battlefield)
        m_battlefield->setAimLinesVisible(false);
}

double Fight::measuredReactionMs() const
{
    const GameState &s = m_state;
    if (s.DrawStartEventTime != 0 && s.HitEventTime != 0) {
        // Window-system timestamps are 32-bit milliseconds that wrap.
        return double(quint32(s.HitEventTime - s.DrawStartEventTime));
    }
    return s.HitTime - s.DrawStartTime;
}
