/*
 * Replays a kept fight by decoding its recording and running a fresh Fight on services fed from
 * the recording. These are a clock set to each event's time, the recorded seed and a desktop with
 * the recorded size and cursor, while sound, dialogs and presentation do nothing. The constructor
 * checks the recording, then runThrough re-runs every event once to gather the gunsight path, the
 * shots and the moments, and checks that the re-run ends as the kept summary says. computeNumbers
 * then splits the reaction into aim and trigger. Each frame runs the fight again from the start up
 * to the wanted event.
 */
#include "replay/fightreplay.h"

#include "battlefield/canvasbattlefield.h"
#include "fight/fight.h"
#include "fight/services.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/random.h"
#include "settings/settingsstore.h"
#include "theme/theme.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Time moves only when run or apply sets now.
class ReplayClock final : public Clock
{
public:
    double now = 0;
    double nowMs() const override { return now; }
};

// Every seed asked for is the recorded one, so the enemy's place repeats.
class RecordedSeed final : public SeedSource
{
public:
    quint32 seed = 0;
    quint32 nextSeed() override { return seed; }
};

// The desktop as the fight saw it: its size, what it tells of the pointer,
// and where the pointer was each time the fight asked. It has no picture: the
// replay's background is plain.
class ReplayDesktop final : public Desktop
{
public:
    QSize size;
    bool knows = true;
    bool canMove = true;
    QPoint cursor;
    QRect screenGeometry() const override { return {QPoint(0, 0), size}; }
    bool grabScreen(QImage &) override { return false; }
    QPoint cursorPos() const override { return cursor; }
    // A move made by the fight is kept, so later cursorPos calls read it back.
    void setCursorPos(QPoint pos) override { cursor = pos; }
    bool knowsPointer() const override { return knows; }
    bool canMovePointer() const override { return canMove; }
    WindowRef foregroundWindow() const override { return {}; }
    bool activateWindow(const WindowRef &) override { return false; }
};

class Silence final : public SoundPlayer
{
public:
    void play(Sound) override {}
    int outputCount() const override { return 0; }
};

class NoDialogs final : public FightDialogs
{
public:
    void information(const QString &, const QString &) override {}
    bool question(const QString &, const QString &) override { return false; }
    bool recordBestTime(float) override { return false; }
    void showHelpPopup(int) override {}
};

// Holds the last summary the fight logged. Each run clears it first, so a summary comes only from
// the current run.
class KeptSummary final : public FightLog
{
public:
    std::optional<FightSummary> summary;
    void fightEnded(const FightSummary &s) override { summary = s; }
};

// Draws into the shared picture as a CanvasBattlefield does, but presents nothing. The aim lines
// are written into the frame instead of being shown.
class ReplayBattlefield final : public CanvasBattlefield
{
public:
    ReplayBattlefield(QImage &picture, QSize size, ReplayFrame &frame)
        : CanvasBattlefield(picture, size), m_frame(frame)
    {
    }
    void setSmooth(bool) override {}
    void show() override {}
    void setAimLinesVisible(bool visible) override { m_frame.aimLinesVisible = visible; }
    void moveAimLines(QPoint pos) override { m_frame.aimLinesAt = pos; }

protected:
    void present(const QRect &) override {}
    void presentLater(const QRect &) override {}

private:
    ReplayFrame &m_frame;
};

// The picture and the frame are shared by every battlefield it creates, so after a run they hold
// what the fight's battlefield drew.
class ReplayBattlefields final : public BattlefieldFactory
{
public:
    QImage picture;
    ReplayFrame frame;
    std::unique_ptr<BattlefieldView> create(const QRect &screen) override
    {
        return std::make_unique<ReplayBattlefield>(picture, screen.size(), frame);
    }
};

// Zero inside the rectangle. Example: for left 20, top 0, right 30 and bottom 10, the point (10,5)
// is 10 away and (34,14) is about 5.66 away.
double distanceToRect(QPoint p, const QRect &r)
{
    const double dx = std::max({r.left() - p.x(), 0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0, p.y() - r.bottom()});
    return std::hypot(dx, dy);
}

// The point where the gunsight is drawn after an event, when the game knows it.
std::optional<QPoint> gunsightAfter(const RecordedEvent &e, const FightState &s, bool knowsPointer)
{
    // When the desktop reports the pointer, only moves and aimed shots place the gunsight, at the
    // event's own position. Otherwise it is the fight's pointer plus its sight offset, after
    // moves, sightings and shots, if the fight knows the pointer.
    if (knowsPointer) {
        const bool placed = e.kind == RecordedEvent::Kind::Move || e.aimed;
        return placed ? std::optional<QPoint>(e.pos) : std::nullopt;
    }
    const bool input = e.kind == RecordedEvent::Kind::Move || e.kind == RecordedEvent::Kind::Seen
                       || e.kind == RecordedEvent::Kind::Shot;
    return input && s.pointerKnown ? std::optional<QPoint>(s.pointer + s.sightOffset) : std::nullopt;
}

} // namespace

// The outside world of the re-run, made of the recording.
class FightReplay::World
{
public:
    // Options, seed, screen and pointer abilities are copied once. Everything that a run changes
    // is reset by run itself.
    World(const Theme &theme, const FightRecording &recording) : m_theme(theme), m_recording(recording)
    {
        m_options = recording.options;
        m_seeds.seed = recording.seed;
        m_desktop.size = recording.screen;
        m_desktop.knows = recording.knowsPointer;
        m_desktop.canMove = recording.canMovePointer;
    }

    // Called before and after each event runs, with its index.
    using Visit = std::function<void(int index, const Fight &fight, bool after)>;

    // The fight with its first `count` events run; what it logged, if it ended.
    std::unique_ptr<Fight> run(int count, const Visit &visit = {})
    {
        // Every run starts from the same state: no summary, an empty frame, the clock at the
        // battlefield's showing and the cursor where it was at load. Runs therefore do not leak
        // into one another.
        m_log.summary.reset();
        m_battlefields.frame = ReplayFrame();
        m_clock.now = double(m_recording.shownNs) / 1e6;
        m_desktop.cursor = m_recording.loadCursor;
        auto fight = std::make_unique<Fight>(
            m_options, m_theme,
            FightServices{m_clock, m_random, m_seeds, m_desktop, m_sound, m_dialogs, m_log, m_store, m_battlefields});
        fight->enableFightNow();
        fight->setFirstRun(m_recording.firstRun);
        fight->setAwaitsFirstMoveOfRun(m_recording.awaitsFirstMoveOfRun);
        // The fight is started the way the recording says: as a timed fight, as a challenge of the
        // recorded enemy, or at once.
        if (m_recording.timed) {
            fight->toggleTimedFight();
            fight->timedFightTick();
        } else if (m_recording.challengeEnemy) {
            fight->challenge(Challenge::of(m_recording));
        } else {
            fight->fightNow();
        }
        // A count beyond the events runs them all, and a count of zero or less runs none.
        const int end = std::min(count, int(m_recording.events.size()));
        for (int i = 0; i < end; ++i) {
            // The visitor sees the state just before and just after each event, which lets
            // runThrough tell what the event changed.
            if (visit)
                visit(i, *fight, false);
            apply(*fight, m_recording.events[size_t(i)]);
            if (visit)
                visit(i, *fight, true);
        }
        return fight;
    }

    const std::optional<FightSummary> &summary() const { return m_log.summary; }

    ReplayFrame frame(int events)
    {
        const auto fight = run(events);
        ReplayFrame frame = m_battlefields.frame;
        frame.events = std::min(events, int(m_recording.events.size()));
        // The frame's time is that of the last event run, or 0 when none ran. The gunsight stays
        // unset when neither the desktop nor the fight knows the pointer.
        frame.ms = frame.events > 0 ? m_recording.fightMs(m_recording.events[size_t(frame.events - 1)]) : 0;
        frame.picture = m_battlefields.picture;
        const FightState &s = fight->state();
        if (m_recording.knowsPointer)
            frame.gunsight = m_desktop.cursor;
        else if (s.pointerKnown)
            frame.gunsight = s.pointer + s.sightOffset;
        return frame;
    }

private:
    void apply(Fight &fight, const RecordedEvent &e)
    {
        // The clock is set before dispatching, so the fight reads the event's own time. The
        // nanoseconds are converted to milliseconds.
        m_clock.now = double(e.clockNs) / 1e6;
        switch (e.kind) {
        case RecordedEvent::Kind::Move:
            m_desktop.cursor = e.pos;
            fight.mouseMove(e.pos, e.eventTime);
            break;
        case RecordedEvent::Kind::Seen:
            fight.pointerSeen(e.pos);
            break;
        case RecordedEvent::Kind::Shot:
            // Where the desktop said the cursor was when the shot asked.
            if (e.aimed && m_recording.knowsPointer)
                m_desktop.cursor = e.pos;
            fight.fireShot(e.eventTime);
            break;
        case RecordedEvent::Kind::Attack:
            fight.runTick(Fight::Tick::Attack);
            break;
        case RecordedEvent::Kind::Die:
            fight.runTick(Fight::Tick::Death);
            break;
        case RecordedEvent::Kind::Scramble:
            fight.runTick(Fight::Tick::Scramble);
            break;
        case RecordedEvent::Kind::Leave:
            fight.leave();
            break;
        }
    }

    const Theme &m_theme;
    const FightRecording &m_recording;
    Options m_options;
    ReplayClock m_clock;
    SeededRandom m_random;
    RecordedSeed m_seeds;
    ReplayDesktop m_desktop;
    Silence m_sound;
    NoDialogs m_dialogs;
    KeptSummary m_log;
    // Where Timed Fight's switch writes, away from the player's settings.
    QTemporaryDir m_storeDir;
    // It is declared after m_storeDir, and members are built in the order they are declared, so
    // the directory exists before its path is taken.
    SettingsStore m_store{m_storeDir.filePath(QStringLiteral("Trigoza.ini"))};
    ReplayBattlefields m_battlefields;
};

QString FightReplay::cannotReplayText()
{
    return QCoreApplication::translate("FightReplay", "This fight cannot be replayed.");
}

FightReplay::FightReplay(const Theme &theme, const FightSummary &fight)
{
    // The World refers to m_recording, so it is made only once check has filled it. Without a
    // World, frameAfter gives empty frames.
    if (check(theme, fight)) {
        m_world = std::make_unique<World>(theme, m_recording);
        runThrough(fight);
    }
}

FightReplay::~FightReplay() = default;

// Three checks run in order: a recording is present, it decodes, and its theme matches. Each
// failure leaves its reason in m_problem.
bool FightReplay::check(const Theme &theme, const FightSummary &fight)
{
    if (fight.replay.isEmpty()) {
        m_problem = QStringLiteral("the fight was kept without a recording");
        return false;
    }
    RecordingDecode decoded = decodeRecording(fight.replay);
    if (!decoded.recording) {
        m_problem = decoded.error;
        return false;
    }
    m_recording = std::move(*decoded.recording);
    if (m_recording.theme != RecordedTheme::of(theme)) {
        m_problem = QStringLiteral("the theme's frames or hit box are not those the fight had");
        return false;
    }
    return true;
}

double FightReplay::durationMs() const
{
    // The time of the last event, or 0 with no events.
    return m_recording.events.empty() ? 0 : m_recording.fightMs(m_recording.events.back());
}

ReplayFrame FightReplay::frameAt(double ms) const
{
    const auto &events = m_recording.events;
    // The first event later than ms, so that every event at or before ms is run. For events at 0,
    // 100 and 250 and ms of 100, two events run. This relies on the events being in time order.
    const auto after = std::upper_bound(events.begin(), events.end(), ms, [this](double t, const RecordedEvent &e) {
        return t < m_recording.fightMs(e);
    });
    return frameAfter(int(after - events.begin()));
}

ReplayFrame FightReplay::frameAfter(int events) const
{
    if (!m_world || !canReplay())
        return {};
    return m_world->frame(std::max(events, 0));
}

bool FightReplay::runThrough(const FightSummary &fight)
{
    using Kind = RecordedEvent::Kind;
    std::optional<double> enemyLeft;
    FightState before;
    bool attackRunning = false;
    double nextAttackMs = 0;
    int attackInterval = 0;
    // Before an event it saves the state and the attack timer. After the event it compares them
    // with the new state.
    const auto visit = [&](int i, const Fight &f, bool after) {
        const RecordedEvent &e = m_recording.events[size_t(i)];
        const FightState &s = f.state();
        if (!after) {
            before = s;
            attackRunning = f.attackTimer().isEnabled() && f.attackTimer().interval() > 0;
            nextAttackMs = f.attackTimer().nextDueMs();
            attackInterval = f.attackTimer().interval();
            return;
        }
        const double ms = m_recording.fightMs(e);
        // Each moment carries i + 1, the number of events run up to and including this one, which
        // frameAfter takes.
        const auto mark = [&](ReplayMoment::Kind kind, int frame = 0) { m_moments.append({kind, ms, i + 1, frame}); };
        // A path point is added only when the gunsight moved, and its event time is kept at the
        // same index.
        if (const auto sight = gunsightAfter(e, s, m_recording.knowsPointer);
            sight && (m_path.isEmpty() || m_path.last().pos != *sight)) {
            m_path.append({ms, *sight});
            m_pathEventTimes.append(e.eventTime);
        }
        if (e.kind == Kind::Move && s.drawTriggered && !before.drawTriggered)
            mark(ReplayMoment::Kind::Draw);
        // A shot counts only if shotsFired rose. It is a hit when the enemy was alive before the
        // shot and is not after it.
        if (e.kind == Kind::Shot && s.shotsFired > before.shotsFired) {
            const bool hit = before.enemyAlive && !s.enemyAlive;
            m_shots.append({ms, i + 1, e.pos, hit, hit ? 0.0 : distanceToRect(e.pos, m_hitBox)});
            mark(hit ? ReplayMoment::Kind::Hit : ReplayMoment::Kind::Miss);
            if (hit && attackRunning) {
                // This is how long the enemy still had before firing. With 6 attack frames, frame
                // 2 before the shot, the next tick due at 5000, an interval of 200 and a hit at
                // 4700, ticksToFire is 3, so the enemy had 5000 + 400 - 4700 = 700 ms left.
                const int ticksToFire = std::max(1, m_recording.theme.attackFrameCount - 1 - before.attackFrame);
                enemyLeft = nextAttackMs + double(ticksToFire - 1) * attackInterval - s.hitTime;
            }
        }
        if (e.kind == Kind::Attack) {
            mark(ReplayMoment::Kind::AttackFrame, s.attackFrame);
            // An attack tick that ends a live fight with the enemy still alive is the enemy's
            // shot.
            if (before.fightLive && !s.fightLive && s.enemyAlive)
                mark(ReplayMoment::Kind::EnemyShot, s.attackFrame);
        }
        if (e.kind == Kind::Die)
            mark(ReplayMoment::Kind::DeathFrame, s.dieFrame);
        if (e.kind == Kind::Leave)
            mark(ReplayMoment::Kind::Leave);
    };
    const auto &theme = m_recording.theme;
    // The enemy's place comes from the seed: known once the fight has started.
    {
        // Run with no events, only to read the enemy's place. The hit box's right and bottom are
        // inclusive.
        const auto started = m_world->run(0);
        const FightState &s = started->state();
        m_enemyFrame = QRect(s.enemyX, s.enemyY, theme.frameWidth, theme.frameHeight);
        m_hitBox = QRect(QPoint(s.enemyX + theme.hitBox.left, s.enemyY + theme.hitBox.top),
                         QPoint(s.enemyX + theme.hitBox.right, s.enemyY + theme.hitBox.bottom));
    }
    const auto ended = m_world->run(eventCount(), visit);
    const auto &summary = m_world->summary();
    // The re-run must end, produce the same recording and end with the same summary. Only then are
    // the outcome and the numbers set.
    if (!summary) {
        m_problem = QStringLiteral("the recording does not reach the fight's end");
        return false;
    }
    if (summary->replay != fight.replay) {
        m_problem = QStringLiteral("the re-run took another course than the recorded fight");
        return false;
    }
    FightSummary expected = fight;
    FightSummary made = *summary;
    // Kept by the history beside the duel, not part of it.
    made.startedAt = expected.startedAt;
    made.timed = expected.timed;
    if (made != expected) {
        m_problem = QStringLiteral("the re-run does not end as the history says");
        return false;
    }
    m_outcome = made;
    computeNumbers(ended->state(), enemyLeft);
    return true;
}

void FightReplay::computeNumbers(const FightState &end, std::optional<double> enemyLeft)
{
    // For a won fight, the trigger time runs from the later of the draw and the last entry of the
    // gunsight into the hit box up to the hit, clamped between 0 and the reaction. The rest of the
    // reaction is aim.
    if (m_outcome.outcome == FightSummary::Outcome::Won) {
        m_numbers.reactionMs = m_outcome.measuredMs;
        m_numbers.enemyLeftMs = enemyLeft;
        // On the clock the reaction was measured on: the input events' own,
        // when both ends had one.
        const bool eventClock = end.drawStartEventTime != 0 && end.hitEventTime != 0;
        const double hitMs = eventClock ? double(end.hitEventTime) : end.hitTime;
        const double drawMs = eventClock ? double(end.drawStartEventTime) : end.drawStartTime;
        double enteredMs = hitMs;
        // The hit on the path's clock, measured from the showing.
        const double hitFightMs = (end.hitTime - double(m_recording.shownNs) / 1e6);
        bool inside = false;
        // An entry time is set each time the gunsight comes in from outside, so the last entry
        // before the hit is the one kept. With no entry, enteredMs stays at the hit and the
        // trigger is 0.
        for (qsizetype i = 0; i < m_path.size() && m_path[i].ms <= hitFightMs; ++i) {
            const bool in = m_hitBox.contains(m_path[i].pos);
            if (in && !inside) {
                const bool stamped = eventClock && m_pathEventTimes[i] != 0;
                // The entry is put on the clock chosen above: its own event time, counted back
                // from the hit on the event clock, or the path time moved onto the fight clock.
                enteredMs = stamped ? double(m_pathEventTimes[i])
                            : eventClock ? hitMs - (hitFightMs - m_path[i].ms)
                                         : m_path[i].ms + double(m_recording.shownNs) / 1e6;
            }
            inside = in;
        }
        const double reaction = m_numbers.reactionMs.value_or(0);
        // Example: a reaction of 300, the draw at 1000, the entry at 1180 and the hit at 1300 give
        // a trigger of 120 and an aim of 180.
        const double trigger = std::clamp(hitMs - std::max(enteredMs, drawMs), 0.0, reaction);
        m_numbers.triggerMs = trigger;
        m_numbers.aimMs = reaction - trigger;
        return;
    }
    // For a fight not won, lateMs runs from the enemy's first shot to the player's first shot at
    // or after it. It stays unset when there is neither.
    const auto enemyShot = std::find_if(m_moments.begin(), m_moments.end(), [](const ReplayMoment &m) {
        return m.kind == ReplayMoment::Kind::EnemyShot;
    });
    if (enemyShot == m_moments.end())
        return;
    for (const RecordedEvent &e : m_recording.events) {
        const double ms = m_recording.fightMs(e);
        if (e.kind == RecordedEvent::Kind::Shot && ms >= enemyShot->ms) {
            m_numbers.lateMs = ms - enemyShot->ms;
            break;
        }
    }
}
