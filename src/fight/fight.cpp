#include "fight/fight.h"

#include "fight/captureadvice.h"

#include "fight/fighttrace.h"
#include "fight/services.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/random.h"
#include "settings/settingsstore.h"
#include "settings/settingvalues.h"
#include "theme/theme.h"

#include <cmath>

namespace {
constexpr int FirstRunHelpTopic = 14;
// The shortest period of the attack and death animations: the classic message
// timer's tick (18.2 a second). The duel was made for this pace; a faster one
// lets the enemy fire before any player can react.
constexpr int ClassicTickMs = 55;
constexpr int Bullets = 5;
constexpr int ScrambleBlocksPerTick = 100;
} // namespace

Fight::Fight(const Options &options, const Theme &theme, FightServices services)
    : m_liveOptions(options), m_theme(theme), m_services(services)
{
    m_timedFightTimer.onTick = [this] { timedFightTick(); };
    m_attackTimer.onTick = [this] { attackTick(); };
    m_deathTimer.onTick = [this] { dieTick(); };
    m_scrambleTimer.onTick = [this] { scrambleTick(); };
    m_attackTimer.setShortestInterval(ClassicTickMs);
    m_deathTimer.setShortestInterval(ClassicTickMs);
    m_services.random.seed(m_services.seeds.nextSeed());
}

Fight::~Fight() = default;

void Fight::fightNow()
{
    if (!m_fightNowEnabled || m_battlefield)
        return;
    askForScreenshots();
    startFight();
}

void Fight::challenge(const Challenge &challenge)
{
    if (!m_fightNowEnabled || m_battlefield)
        return;
    askForScreenshots();
    m_challenge = challenge;
    startFight();
}

void Fight::askForScreenshots()
{
    if (m_screenshotsAsked || m_liveOptions.clearScreen || m_battlefield)
        return;
    Desktop &desktop = m_services.desktop;
    m_screenshotsAsked = true;
    if (desktop.screenshotPermission() != ScreenshotPermission::Unasked)
        return;
    // No timed fight may start while the boxes wait on the player.
    const bool timed = m_timedFightTimer.isEnabled();
    pauseTimedFight();
    m_services.dialogs.information(boxTitle(), screenshotPermissionExplanation());
    desktop.askScreenshotPermission();
    if (timed)
        resumeTimedFight();
}

// The one place where a fight's state starts afresh.
void Fight::resetFight()
{
    m_options = m_challenge ? m_challenge->optionsFor(m_liveOptions) : m_liveOptions;
    m_state = FightState();
    m_state.fightLive = true;
    m_state.enemyAlive = true;
    m_state.bulletsLeft = Bullets;
}

void Fight::startFight()
{
    resetFight();
    const QRect screen = m_services.desktop.screenGeometry();
    m_origin = screen.topLeft();
    m_state.screenWidth = int16_t(qMin(screen.width(), 32767));
    m_state.screenHeight = int16_t(qMin(screen.height(), 32767));
    m_state.startedAt = m_services.clock.utcNow();
    m_state.seed = m_challenge ? m_challenge->seed : m_services.seeds.nextSeed();
    m_services.random.seed(m_state.seed);
    trace("seed", m_state.seed);
    m_attackTimer.setInterval(m_options.difficultyDelay);
    m_deathTimer.setInterval(m_options.deathInterval);
    placeEnemy();

    m_battlefield = m_services.battlefields.create(QRect(m_origin, QSize(m_state.screenWidth, m_state.screenHeight)));
    loadBattlefield();
    // Captured while the battlefield is still hidden, so that the picture
    // does not show it.
    const double captureStart = m_services.clock.nowMs();
    const bool captured = !m_options.clearScreen && mayCapture() && m_battlefield->showDesktop(m_services.desktop);
    trace("captured", m_services.clock.nowMs() - captureStart);
    if (!captured)
        m_battlefield->showPlain();
    m_battlefield->placeEnemy(frameRect());
    m_battlefield->showFrame(m_theme.attackStrip, 1);

    m_battlefield->show();
    m_state.shownTime = m_services.clock.nowMs();
    trace("shown");
    startRecording();
    m_battlefield->setSmooth(m_options.smoothAnimation);
    play(Sound::EnemyAppears);
}

bool Fight::mayCapture()
{
    if (captureForbidden && captureForbidden())
        return false;
    // A desktop that would ask the player now, its question still unanswered
    // from start-up, would put it over the battlefield: a plain one instead.
    if (m_services.desktop.screenshotPermission() != ScreenshotPermission::Unasked)
        return true;
    m_unansweredQuestion = true;
    return false;
}

void Fight::placeEnemy()
{
    const QSize screen(m_state.screenWidth, m_state.screenHeight);
    const QSize frame(m_theme.frameWidth, m_theme.frameHeight);
    // A challenge takes the seed's numbers too, so that the rest come again.
    QPoint at = seededEnemyPlace(m_services.random, screen, frame);
    if (m_challenge)
        at = m_challenge->enemyOn(screen, frame);
    m_state.enemyX = int16_t(at.x());
    m_state.enemyY = int16_t(at.y());
    trace("enemyX", m_state.enemyX);
    trace("enemyY", m_state.enemyY);
}

void Fight::loadBattlefield()
{
    if (m_timedFightOn) {
        m_state.savedWindow = m_services.desktop.foregroundWindow();
        m_state.savedWindow.windowClass.truncate(224);
    }
    m_state.awaitingFirstMove = true;
    // Where the desktop keeps the pointer to itself, the load position is the
    // first one the battlefield learns.
    if (m_services.desktop.knowsPointer()) {
        const QPoint cursor = cursorOnBattlefield();
        m_state.loadCursorX = int16_t(cursor.x());
        m_state.loadCursorY = int16_t(cursor.y());
    }
    m_battlefield->setAimLinesVisible(m_options.aimLines && m_options.smoothAnimation);
}

void Fight::startRecording()
{
    FightRecording header;
    header.seed = m_state.seed;
    header.options = m_options;
    header.theme = RecordedTheme::of(m_theme);
    header.screen = QSize(m_state.screenWidth, m_state.screenHeight);
    header.knowsPointer = m_services.desktop.knowsPointer();
    header.canMovePointer = m_services.desktop.canMovePointer();
    header.timed = m_timedFightOn;
    header.firstRun = m_firstRunPending;
    header.awaitsFirstMoveOfRun = m_noMoveTriggerYet;
    if (header.knowsPointer)
        header.loadCursor = QPoint(m_state.loadCursorX, m_state.loadCursorY);
    if (m_challenge)
        header.challengeEnemy = QPoint(m_state.enemyX, m_state.enemyY);
    m_recorder.start(std::move(header), m_state.shownTime);
}

CountdownRange CountdownRange::fromEnvironment()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("TRIGOZA_COUNTDOWN_MS", &ok);
    return ok && ms > 0 ? CountdownRange{ms, ms} : CountdownRange{};
}

void Fight::armTimedFight()
{
    const double r = m_services.random.next();
    const int lengths = m_countdown.longestMs - m_countdown.shortestMs + 1;
    m_timedFightTimer.setInterval(int(std::floor(r * lengths + m_countdown.shortestMs)));
}

void Fight::toggleTimedFight()
{
    m_timedFightOn = !m_timedFightOn;
    m_fightNowEnabled = !m_timedFightOn;
    if (m_timedFightOn) {
        askForScreenshots();
        m_timedFightTimer.setEnabled(true);
        armTimedFight();
    } else {
        m_timedFightTimer.setInterval(0);
        m_timedFightTimer.setEnabled(false);
    }
    m_services.store.setValue(QStringLiteral("Settings"), QStringLiteral("Timed Fight"), booleanText(m_timedFightOn));
    if (onShellChanged)
        onShellChanged();
}

void Fight::timedFightTick()
{
    // A timed fight never starts over another fight, nor while held; the
    // hold's end starts a fresh countdown.
    if (!m_battlefield) {
        if (surpriseHeldNow && surpriseHeldNow())
            return;
        startFight();
    }
    m_timedFightTimer.setInterval(0);
}

void Fight::holdTimedFight(bool held)
{
    if (held == m_timedFightTimer.isHeld())
        return;
    trace(held ? "held" : "released");
    if (!held && m_timedFightOn && !m_battlefield)
        armTimedFight();
    m_timedFightTimer.setHeld(held);
}

void Fight::mouseMove(QPoint pos, quint64 eventTime)
{
    // One reading of the clock, for the rules and the recording alike.
    const double now = m_services.clock.nowMs();
    m_recorder.add(RecordedEvent::Kind::Move, now, eventTime, pos);
    // The first place learned is the load position, not a move.
    if (!learnPointer(pos))
        checkDraw(pos, eventTime, now);
    if (m_battlefield && m_options.aimLines && m_state.enemyAlive && m_options.smoothAnimation)
        m_battlefield->moveAimLines(pos);
}

// The draw trigger: the first move away from the load position, or any move
// after a click before one.
void Fight::checkDraw(QPoint pos, quint64 eventTime, double now)
{
    const bool moved = pos.x() != m_state.loadCursorX || pos.y() != m_state.loadCursorY;
    if ((moved && m_state.awaitingFirstMove) || (m_state.playerClicked && m_noMoveTriggerYet)) {
        m_state.awaitingFirstMove = false;
        // Once the enemy is hit the clock has stopped; a later move (such as
        // the recoil of the hitting shot) does not restart it.
        if (m_state.enemyAlive) {
            m_state.drawStartTime = now;
            m_state.drawStartEventTime = eventTime;
            m_state.drawTriggered = true;
            trace("trigger", double(eventTime));
        }
        if (m_state.attackFrame < m_theme.attackFrameCount && m_state.fightLive) {
            m_attackTimer.setEnabled(true);
            m_attackTimer.setInterval(m_options.attackInterval);
        }
        m_noMoveTriggerYet = false;
    }
}

void Fight::runTick(Tick tick)
{
    switch (tick) {
    case Tick::Attack:
        m_attackTimer.tick();
        break;
    case Tick::Death:
        m_deathTimer.tick();
        break;
    case Tick::Scramble:
        m_scrambleTimer.tick();
        break;
    }
}

void Fight::attackTick()
{
    if (m_recorder.isRecording())
        m_recorder.add(RecordedEvent::Kind::Attack, m_services.clock.nowMs());
    ++m_state.attackFrame;
    trace("attack", m_state.attackFrame);
    if (m_battlefield)
        m_battlefield->showFrame(m_theme.attackStrip, m_state.attackFrame);
    if (m_state.attackFrame == m_theme.attackFrameCount - 1) {
        trace("fires", m_state.attackFrame);
        play(Sound::EnemyShoots);
        m_state.fightLive = false;
    }
    // A one-frame strip has no frame to fire on: its first tick ends the attack.
    if (m_state.attackFrame >= m_theme.attackFrameCount)
        playerDies();
}

void Fight::playerDies()
{
    m_attackTimer.setEnabled(false);
    play(Sound::PlayerDies);
    if (m_options.blood && m_battlefield)
        m_battlefield->bleed();
    if (m_firstRunPending)
        showFirstRunHelp();
    if (m_options.scramble && !m_firstRunPending && m_battlefield) {
        if (m_options.aimLines)
            m_battlefield->setAimLinesVisible(false);
        m_scrambleTimer.setEnabled(!m_scrambleTimer.isEnabled());
    }
    m_firstRunPending = false;
}

void Fight::dieTick()
{
    if (m_recorder.isRecording())
        m_recorder.add(RecordedEvent::Kind::Die, m_services.clock.nowMs());
    ++m_state.dieFrame;
    trace("die", m_state.dieFrame);
    if (m_state.dieFrame == 1)
        play(Sound::EnemyDies);
    if (m_battlefield)
        m_battlefield->showFrame(m_theme.dieStrip, m_state.dieFrame);
    if (m_state.dieFrame >= m_theme.dieFrameCount) {
        play(Sound::Message);
        m_deathTimer.setEnabled(false);
        if (m_firstRunPending) {
            m_firstRunPending = false;
            showFirstRunHelp();
        }
    }
}

void Fight::scrambleTick()
{
    if (!m_battlefield)
        return;
    if (m_recorder.isRecording())
        m_recorder.add(RecordedEvent::Kind::Scramble, m_services.clock.nowMs());
    QVector<QPointF> corners;
    corners.reserve(ScrambleBlocksPerTick);
    for (int i = 0; i < ScrambleBlocksPerTick; ++i) {
        const double x = m_state.screenWidth * double(m_services.random.next());
        const double y = m_state.screenHeight * double(m_services.random.next());
        corners.append(QPointF(x, y));
    }
    m_battlefield->scrambleBlocks(corners);
}

void Fight::showFirstRunHelp()
{
    m_services.dialogs.showHelpPopup(FirstRunHelpTopic);
}

void Fight::play(Sound sound)
{
    if (m_options.soundEffects)
        m_services.sound.play(sound);
}

void Fight::trace(const char *event, double value)
{
    if (m_trace)
        m_trace->record(event, m_services.clock.nowMs(), value);
}

void Fight::pointerSeen(QPoint pos)
{
    if (m_recorder.isRecording())
        m_recorder.add(RecordedEvent::Kind::Seen, m_services.clock.nowMs(), 0, pos);
    if (!m_state.pointerKnown)
        learnPointer(pos);
}

// Follows the pointer where the desktop does not tell where it is; true when
// pos is the first place learned, the load position rather than a move.
bool Fight::learnPointer(QPoint pos)
{
    if (m_services.desktop.knowsPointer())
        return false;
    const bool first = !m_state.pointerKnown;
    if (first) {
        m_state.loadCursorX = int16_t(pos.x());
        m_state.loadCursorY = int16_t(pos.y());
    }
    if (pos != m_state.pointer && !m_state.sightOffset.isNull()) {
        m_state.sightOffset = QPoint();
        if (m_battlefield)
            m_battlefield->showGunsightAt(m_state.sightOffset);
    }
    m_state.pointer = pos;
    m_state.pointerKnown = true;
    return first;
}

QPoint Fight::aimPoint() const
{
    if (m_services.desktop.knowsPointer())
        return cursorOnBattlefield();
    return m_state.pointer + m_state.sightOffset;
}

QPoint Fight::cursorOnBattlefield() const
{
    return m_services.desktop.cursorPos() - m_origin;
}

QRect Fight::frameRect() const
{
    return {m_state.enemyX, m_state.enemyY, m_theme.frameWidth, m_theme.frameHeight};
}
