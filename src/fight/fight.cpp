#include "fight/fight.h"

#include "battlefield/raster.h"
#include "fight/fighttrace.h"
#include "fight/services.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/random.h"
#include "settings/settingsstore.h"

#include <QGuiApplication>
#include <QPalette>
#include <cmath>

namespace {
constexpr int FirstRunHelpTopic = 14;
// The shortest period of the attack and death animations: the classic message
// timer's tick (18.2 a second). The duel was made for this pace; a faster one
// lets the enemy fire before any player can react.
constexpr int ClassicTickMs = 55;

} // namespace

Fight::Fight(GameState &state, FightServices services) : m_state(state), m_services(services)
{
    m_timedFightTimer.onTick = [this] { timedFightTick(); };
    m_attackTimer.onTick = [this] { attackTick(); };
    m_deathTimer.onTick = [this] { dieTick(); };
    m_attackTimer.setShortestInterval(ClassicTickMs);
    m_deathTimer.setShortestInterval(ClassicTickMs);
}

Fight::~Fight() = default;

void Fight::fightNow()
{
    if (!m_state.FightNowEnabled || m_battlefield)
        return;
    m_state.AttackFrame = 0;
    m_state.PlayerClicked = false;
    startFight();
}

void Fight::startFight()
{
    const QRect screenRect = m_services.desktop.screenGeometry();
    const QSize screen = screenRect.size();
    m_origin = screenRect.topLeft();
    m_state.ScreenWidthPx = int16_t(qMin(screen.width(), 32767));
    m_state.ScreenHeightPx = int16_t(qMin(screen.height(), 32767));
    if (!m_state.UnlimitedArmor)
        m_state.BulletsLeft = 5;
    m_state.FightLive = true;
    m_state.EnemyAlive = true;
    m_state.DieFrame = 0;
    m_attackTimer.setInterval(m_state.DifficultyDelay);
    placeEnemy();

    // The desktop is captured before the battlefield exists, so that the
    // snapshot does not show it.
    QImage snapshot = m_state.ClearScreen ? QImage() : m_services.desktop.grabScreen();
    createBattlefield();
    paintBackground(std::move(snapshot));

    m_contentHdc = saveRect(m_battlefield->surface(), frameRect());
    drawSpriteFrame(m_state.theme.AttackSprites, 1);

    m_battlefield->show();
    m_state.ShownTime = m_services.clock.nowMs();
    trace("shown");
    m_battlefield->setSmooth(m_state.SmoothAnimation);
    playEventSound(m_state.theme.EnemyAppearWave);
}

void Fight::placeEnemy()
{
    m_services.random.reseed();
    const float r1 = m_services.random.next();
    const float r2 = m_services.random.next();
    const int spanX = m_state.ScreenWidthPx - m_state.theme.FrameWidth;
    const int spanY = m_state.ScreenHeightPx - m_state.theme.FrameHeight;
    m_state.EnemyX = int16_t(std::floor(r1 * spanX));
    m_state.EnemyY = int16_t(std::floor(r2 * spanY));
}

void Fight::armTimedFight()
{
    m_services.random.reseed();
    const double r = m_services.random.next();
    m_timedFightTimer.setInterval(int(std::floor(r * (65000 - 30000 + 1) + 30000)));
}

void Fight::toggleTimedFight()
{
    if (m_state.TimedFightOn) {
        m_state.TimedFightOn = false;
        m_state.FightNowEnabled = true;
        m_timedFightTimer.setInterval(0);
        m_timedFightTimer.setEnabled(false);
        m_state.PlayerClicked = false;
    } else {
        m_timedFightTimer.setEnabled(true);
        m_state.TimedFightOn = true;
        m_state.FightNowEnabled = false;
        if (!m_state.UnlimitedArmor)
            m_state.BulletsLeft = 5;
        m_state.FightLive = true;
        m_state.EnemyAlive = true;
        m_state.AttackFrame = 0;
        m_state.DieFrame = 0;
        armTimedFight();
    }
    m_services.store.setValue(QStringLiteral("Settings"), QStringLiteral("Timed Fight"),
                                  m_state.TimedFightOn ? QStringLiteral("True") : QStringLiteral("False"));
    if (onShellChanged)
        onShellChanged();
}

void Fight::timedFightTick()
{
    // A timed fight never starts over another fight.
    if (!m_battlefield)
        startFight();
    m_timedFightTimer.setInterval(0);
}

void Fight::mouseMove(QPoint pos, quint64 eventTime)
{
    const bool moved = pos.x() != m_state.LoadCursorX || pos.y() != m_state.LoadCursorY;
    if ((moved && m_state.AwaitingFirstMove) || (m_state.PlayerClicked && m_state.NoMoveTriggerYet)) {
        m_state.AwaitingFirstMove = false;
        // Once the enemy is hit the clock has stopped; a later move (such as
        // the recoil of the hitting shot) does not restart it.
        if (m_state.EnemyAlive) {
            m_state.DrawStartTime = m_services.clock.nowMs();
            m_state.DrawStartEventTime = eventTime;
            m_state.DrawTriggered = true;
            trace("trigger", double(eventTime));
        }
        if (m_state.AttackFrame < m_state.theme.AttackFrameCount && m_state.FightLive) {
            m_attackTimer.setEnabled(true);
            m_attackTimer.setInterval(m_state.AttackFrameInterval);
        }
        m_state.NoMoveTriggerYet = false;
    }
    if (m_battlefield && m_state.AimLines && m_state.EnemyAlive && m_state.SmoothAnimation)
        m_battlefield->moveAimLines(pos);
}

void Fight::drawSpriteFrame(const QImage &strip, int frame)
{
    if (m_battlefield)
        m_battlefield->changed(composeFrame(strip, frame));
}

QRect Fight::composeFrame(const QImage &strip, int frame)
{
    if (frame < 1)
        return {};
    const int w = m_state.theme.FrameWidth;
    const int h = m_state.theme.FrameHeight;
    const int x = (frame - 1) * (w + 1);
    const QPoint at(m_state.EnemyX, m_state.EnemyY);
    QImage &surface = m_battlefield->surface();
    const QRect masked = blit(surface, at, strip, QRect(x, h + 1, w, h), RasterOp::And);
    const QRect drawn = blit(surface, at, strip, QRect(x, 0, w, h), RasterOp::Xor);
    return masked.united(drawn);
}

void Fight::redrawFrame(const QImage &strip, int frame)
{
    if (!m_battlefield)
        return;
    // Restored and drawn first, presented once: fast mode never shows the
    // bare background between two frames.
    const QRect restored = restoreRect(m_battlefield->surface(), frameRect(), m_contentHdc);
    m_battlefield->changed(restored.united(composeFrame(strip, frame)));
}

void Fight::attackTick()
{
    ++m_state.AttackFrame;
    trace("attack", m_state.AttackFrame);
    redrawFrame(m_state.theme.AttackSprites, m_state.AttackFrame);
    const int fires = m_state.theme.AttackFrameCount - 1;
    if (m_state.AttackFrame == fires) {
        trace("fires", m_state.AttackFrame);
        playEventSound(m_state.theme.EnemyShootWave);
        m_state.FightLive = false;
    }
    // A frame counter that starts past the end (a one-frame strip after a
    // timed re-arm) must still end the attack.
    if (m_state.AttackFrame >= m_state.theme.AttackFrameCount)
        playerDies();
}

void Fight::playerDies()
{
    m_attackTimer.setEnabled(false);
    playEventSound(m_state.theme.UserDieWave);
    if (m_state.Blood && m_battlefield) {
        const QRect all(0, 0, m_state.ScreenWidthPx, m_state.ScreenHeightPx);
        keepRedOnly(m_battlefield->surface(), all);
        m_battlefield->changed(all);
    }
    if (m_state.FirstRunPending)
        m_services.help.showPopup(FirstRunHelpTopic, m_battlefield ? m_battlefield->widget() : nullptr);
    if (m_state.Scramble && !m_state.FirstRunPending && m_battlefield) {
        if (m_state.AimLines)
            m_battlefield->setAimLinesVisible(false);
        GameTimer &scramble = m_battlefield->scrambleTimer();
        scramble.setEnabled(!scramble.isEnabled());
    }
    m_state.FirstRunPending = false;
}

void Fight::dieTick()
{
    ++m_state.DieFrame;
    trace("die", m_state.DieFrame);
    if (m_state.DieFrame == 1)
        playEventSound(m_state.theme.EnemyDieWave);
    redrawFrame(m_state.theme.DieSprites, m_state.DieFrame);
    if (m_state.DieFrame >= m_state.theme.DieFrameCount) {
        playEventSound(m_state.theme.UserMessageWave);
        m_deathTimer.setEnabled(false);
        if (m_state.FirstRunPending) {
            m_state.FirstRunPending = false;
            m_services.help.showPopup(FirstRunHelpTopic, m_battlefield ? m_battlefield->widget() : nullptr);
        }
    }
}

void Fight::playEventSound(const QString &name)
{
    if (m_state.SoundEffects)
        m_services.sound.play(m_state.AppDir + name);
}

void Fight::trace(const char *event, double value)
{
    if (m_trace)
        m_trace->record(event, m_services.clock.nowMs(), value);
}

QPoint Fight::cursorOnBattlefield() const
{
    return m_services.desktop.cursorPos() - m_origin;
}

QRect Fight::frameRect() const
{
    return {m_state.EnemyX, m_state.EnemyY, m_state.theme.FrameWidth, m_state.theme.FrameHeight};
}

void Fight::sizeContentHdc()
{
    m_contentHdc = QImage(qMax<int>(m_state.theme.FrameWidth, 1), qMax<int>(m_state.theme.FrameHeight, 1),
                          QImage::Format_RGB32);
    m_contentHdc.fill(Qt::black);
}

void Fight::createBattlefield()
{
    m_battlefield =
        m_services.battlefields.create(QRect(m_origin, QSize(m_state.ScreenWidthPx, m_state.ScreenHeightPx)));
    if (m_state.TimedFightOn) {
        WindowRef fg = m_services.desktop.foregroundWindow();
        fg.windowClass.truncate(224);
        m_battlefield->savedWindow = fg;
    }
    m_state.AwaitingFirstMove = true;
    m_state.DrawTriggered = false;
    m_state.DrawStartEventTime = 0;
    m_state.HitEventTime = 0;
    const QPoint cursor = cursorOnBattlefield();
    m_state.LoadCursorX = int16_t(cursor.x());
    m_state.LoadCursorY = int16_t(cursor.y());
    m_battlefield->setAimLinesVisible(m_state.AimLines && m_state.SmoothAnimation);
    // A palette display would select the strip's palette here; true-colour
    // displays need nothing.
}

void Fight::paintBackground(QImage snapshot)
{
    QImage &surface = m_battlefield->surface();
    if (snapshot.isNull()) {
        // Clear Screen, or a desktop that cannot be captured. A battlefield
        // kept from an earlier fight may hold no picture of this size.
        const QSize screen(m_state.ScreenWidthPx, m_state.ScreenHeightPx);
        if (surface.size() != screen || surface.devicePixelRatio() != 1.0)
            surface = QImage(screen, QImage::Format_RGB32);
        surface.fill(QGuiApplication::palette().color(QPalette::Dark));
    } else {
        // Kept at its device pixels so that it stays sharp on a high-DPI screen.
        const double ratio = double(snapshot.width()) / qMax<int>(m_state.ScreenWidthPx, 1);
        // Taken over, not copied: the snapshot has no other user.
        surface = std::move(snapshot).convertToFormat(QImage::Format_RGB32);
        surface.setDevicePixelRatio(ratio > 0 ? ratio : 1.0);
    }
    m_battlefield->changed(QRect(0, 0, m_state.ScreenWidthPx, m_state.ScreenHeightPx));
}

void Fight::destroyBattlefield()
{
    m_battlefield.reset();
}
