/*
 * Shows a FightReplay in a dialog: a canvas, a timeline and a row of controls, beside either the
 * replay's numbers or, for a challenge, a comparison with the fight it challenged. The only time
 * state is m_position. seek clamps it, and showPosition pushes it to the canvas, the timeline and
 * the time label. Playback uses a timer, and each tick recomputes the position from the clock, so
 * late ticks do not slow it down. When the fight cannot be replayed, the window holds only a text,
 * and the seeking and playing methods return early because no canvas or timer exists.
 */
#include "replay/replaywindow.h"

#include "platform/clock.h"
#include "replay/comparisonnumbers.h"
#include "replay/duelcomparison.h"
#include "replay/fightreplay.h"
#include "replay/replaycanvas.h"
#include "replay/replaynumbers.h"
#include "replay/replaytimeline.h"
#include "settings/numbertext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

ReplayWindow::ReplayWindow(const Theme &theme, const FightSummary &fight, const Clock &clock, QWidget *parent)
    : ReplayWindow(theme, fight, nullptr, clock, parent)
{
}

ReplayWindow::ReplayWindow(const Theme &theme, const FightSummary &challenge, const FightSummary &challenged,
                           const Clock &clock, QWidget *parent)
    : ReplayWindow(theme, challenge, &challenged, clock, parent)
{
}

// Both public constructors come here; a null challenged means a plain replay. The replay is run in
// the initializer, so canReplay can choose which layout is built.
ReplayWindow::ReplayWindow(const Theme &theme, const FightSummary &fight, const FightSummary *challenged,
                           const Clock &clock, QWidget *parent)
    : QDialog(parent), m_replay(std::make_unique<FightReplay>(theme, fight)), m_clock(clock)
{
    setObjectName(QStringLiteral("replayWindow"));
    setWindowTitle(tr("Replay"));
    // The help key does nothing unless onHelp has been set.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, [this] {
        if (onHelp)
            onHelp(HelpTopic);
    });
    if (m_replay->canReplay())
        buildViewer(buildNumbers(theme, challenged));
    else
        buildCannotReplay();
}

// If DuelComparison cannot compare, it is dropped and the plain numbers label is used. So
// m_comparison is set only while a comparison is shown, which buildViewer and duration rely on.
QWidget *ReplayWindow::buildNumbers(const Theme &theme, const FightSummary *challenged)
{
    if (challenged) {
        m_comparison = std::make_unique<DuelComparison>(theme, *challenged, *m_replay);
        if (m_comparison->canCompare())
            return new ComparisonNumbers(*m_comparison, this);
        m_comparison.reset();
    }
    auto *numbers = new QLabel(replayNumbersText(*m_replay), this);
    numbers->setObjectName(QStringLiteral("numbersLabel"));
    numbers->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    numbers->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return numbers;
}

ReplayWindow::~ReplayWindow() = default;

void ReplayWindow::offerSending(const std::function<void()> &saveFight, const std::function<void()> &copyLink)
{
    // Nothing is added for a received fight or when no viewer was built, so showAsReceived must
    // come before this call to keep the buttons away.
    if (!m_controlRow || m_received)
        return;
    const auto add = [this](const QString &text, const char *name, const std::function<void()> &command) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, command] {
            // Playback stops before the command opens its own dialogs.
            pause();
            command();
        });
        // The insert index is the time label's, so the buttons land after the stretch, just left
        // of the time.
        m_controlRow->insertWidget(m_controlRow->count() - 1, button);
    };
    add(tr("Save Fight &As..."), "saveFightButton", saveFight);
    add(tr("Copy Fight Lin&k"), "copyFightLinkButton", copyLink);
}

void ReplayWindow::showAsReceived(const QString &title)
{
    m_received = true;
    setWindowTitle(title);
}

void ReplayWindow::buildCannotReplay()
{
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(FightReplay::cannotReplayText(), this);
    text->setObjectName(QStringLiteral("cannotReplayLabel"));
    layout->addWidget(text);
}

void ReplayWindow::buildViewer(QWidget *numbers)
{
    const FightRecording &recording = m_replay->recording();
    // Each event's fight time is kept so showPosition and the step keys can search by time.
    for (const RecordedEvent &event : recording.events)
        m_eventMs.append(recording.fightMs(event));
    for (const ReplayMoment &moment : m_replay->moments())
        m_momentMs.append(moment.ms);
    // Moments are sorted because after and before use binary search.
    std::sort(m_momentMs.begin(), m_momentMs.end());

    m_canvas = new ReplayCanvas(*m_replay, this);
    m_timeline = new ReplayTimeline(this);
    QList<ReplayTimeline::Mark> marks = replayMarks(*m_replay);
    // With a comparison, the rival's trail and marks are added, and duration comes from the
    // comparison.
    if (m_comparison) {
        m_canvas->setRival(m_comparison.get());
        marks += m_comparison->rivalMarks();
    }
    m_timeline->setDuration(duration());
    m_timeline->setMarks(marks);
    connect(m_timeline, &ReplayTimeline::dragged, this, [this](double ms) {
        pause();
        seek(ms);
    });
    auto *view = new QVBoxLayout;
    view->addWidget(m_canvas, 1);
    view->addWidget(m_timeline);
    view->addWidget(buildControls());
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(view, 1);
    layout->addWidget(numbers);

    // The timer is created last. isPlaying tests it for null, because a window that cannot replay
    // has none.
    m_timer = new QTimer(this);
    m_timer->setInterval(PlayIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &ReplayWindow::advancePlay);
    showPosition();
}

QWidget *ReplayWindow::buildControls()
{
    auto *controls = new QWidget(this);
    m_play = new QPushButton(tr("Play"), controls);
    m_play->setObjectName(QStringLiteral("playButton"));
    connect(m_play, &QPushButton::clicked, this, &ReplayWindow::togglePlay);
    m_speed = new QComboBox(controls);
    m_speed->setObjectName(QStringLiteral("speedBox"));
    m_speed->addItems({QStringLiteral("1\u00d7"), QStringLiteral("\u00bc\u00d7"), QStringLiteral("1/10\u00d7")});
    // Changing speed during play restarts the reckoning from the current position and clock, so
    // time goes on at the new rate without a jump.
    connect(m_speed, &QComboBox::currentIndexChanged, this, [this] {
        if (isPlaying()) {
            m_playStartPosition = m_position;
            m_playStartClock = m_clock.nowMs();
        }
    });
    m_hitBox = new QCheckBox(tr("Hit box"), controls);
    m_hitBox->setObjectName(QStringLiteral("hitBoxCheck"));
    m_hitBox->setChecked(true);
    // The canvas already shows the hit box by default, so checking the box before connecting it
    // leaves the two in agreement.
    connect(m_hitBox, &QCheckBox::toggled, m_canvas, &ReplayCanvas::setHitBoxShown);
    // The enemy enlarged by default: on a whole battlefield scaled down it is small.
    m_zoom = new QCheckBox(tr("Zoom"), controls);
    m_zoom->setObjectName(QStringLiteral("zoomCheck"));
    connect(m_zoom, &QCheckBox::toggled, m_canvas, &ReplayCanvas::setZoomed);
    // The zoom box is ticked after it is connected, so the canvas receives this first toggle.
    m_zoom->setChecked(true);
    m_duel = new QPushButton(tr("&Duel This Enemy"), controls);
    m_duel->setObjectName(QStringLiteral("duelButton"));
    m_duel->setToolTip(tr("A fight on your desktop against this enemy, in the same place, with this fight's pace"));
    m_duel->hide();
    connect(m_duel, &QPushButton::clicked, this, [this] {
        // The outcome is copied before accept closes the dialog, and onDuel is called with the
        // copy afterwards.
        const FightSummary fight = m_replay->outcome();
        accept();
        if (onDuel)
            onDuel(fight);
    });
    m_time = new QLabel(controls);
    m_time->setObjectName(QStringLiteral("timeLabel"));
    // The keys belong to the window: Space plays, the arrows step.
    for (QWidget *w : std::initializer_list<QWidget *>{m_play, m_speed, m_hitBox, m_zoom, m_duel})
        w->setFocusPolicy(Qt::NoFocus);

    auto *row = new QHBoxLayout(controls);
    m_controlRow = row;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_play);
    row->addWidget(m_speed);
    row->addWidget(m_hitBox);
    row->addWidget(m_zoom);
    row->addWidget(m_duel);
    row->addStretch();
    row->addWidget(m_time);
    return controls;
}

double ReplayWindow::duration() const
{
    return m_comparison ? m_comparison->durationMs() : m_replay->durationMs();
}

void ReplayWindow::showEvent(QShowEvent *event)
{
    // The duel button shows only if onDuel is set by the time the window is shown.
    if (m_duel)
        m_duel->setVisible(bool(onDuel));
    QDialog::showEvent(event);
}

bool ReplayWindow::isPlaying() const
{
    return m_timer && m_timer->isActive();
}

double ReplayWindow::speed() const
{
    // The index is clamped, so an index of −1 (no selection) reads as the first speed.
    return Speeds[std::clamp(m_speed->currentIndex(), 0, int(std::size(Speeds)) - 1)];
}

void ReplayWindow::seek(double ms)
{
    if (!m_canvas)
        return;
    m_position = std::clamp(ms, 0.0, duration());
    showPosition();
}

void ReplayWindow::showPosition()
{
    // Counts the events at or before the position. For example, with event times 0, 120, 120 and
    // 300, a position of 120 gives 3.
    const int events = int(std::upper_bound(m_eventMs.begin(), m_eventMs.end(), m_position) - m_eventMs.begin());
    // The rules are run again only when that count changes. Otherwise the last picture is kept and
    // only its time moves on, which still lets the trail fade.
    ReplayFrame frame = events == m_shownEvents ? m_canvas->frame() : m_replay->frameAfter(events);
    m_shownEvents = events;
    frame.ms = m_position;
    m_canvas->setFrame(std::move(frame));
    m_timeline->setPosition(m_position);
    m_time->setText(shownNumberText(m_position, 'f', 1) + QStringLiteral(" ms"));
}

void ReplayWindow::togglePlay()
{
    if (!m_canvas)
        return;
    if (isPlaying()) {
        pause();
        return;
    }
    // Playing from the end starts over at 0.
    if (m_position >= duration())
        seek(0);
    m_playStartPosition = m_position;
    m_playStartClock = m_clock.nowMs();
    m_timer->start();
    m_play->setText(tr("Pause"));
}

void ReplayWindow::pause()
{
    if (!isPlaying())
        return;
    m_timer->stop();
    m_play->setText(tr("Play"));
}

void ReplayWindow::advancePlay()
{
    if (!isPlaying())
        return;
    // The position is the start plus the elapsed clock time times the speed. For example, starting
    // at 200 ms and 400 ms later at ¼× gives 300 ms.
    seek(m_playStartPosition + (m_clock.nowMs() - m_playStartClock) * speed());
    // seek has already clamped the position to the duration, so reaching the end stops playback.
    if (m_position >= duration())
        pause();
}

namespace {

std::optional<double> after(const QList<double> &times, double ms)
{
    // Takes the first time strictly after ms, so stepping from an event's own time moves to the
    // next different time. At the end there is none, and a forward step stays where it is.
    const auto next = std::upper_bound(times.begin(), times.end(), ms);
    return next == times.end() ? std::nullopt : std::optional(*next);
}

double before(const QList<double> &times, double ms)
{
    // Takes the last time strictly before ms, or 0 when there is none, so stepping back from the
    // first event returns to the start.
    const auto here = std::lower_bound(times.begin(), times.end(), ms);
    return here == times.begin() ? 0 : *std::prev(here);
}

} // namespace

void ReplayWindow::stepForward()
{
    pause();
    if (const std::optional<double> next = after(m_eventMs, m_position))
        seek(*next);
}

void ReplayWindow::stepBack()
{
    pause();
    seek(before(m_eventMs, m_position));
}

void ReplayWindow::nextMoment()
{
    pause();
    if (const std::optional<double> next = after(m_momentMs, m_position))
        seek(*next);
}

void ReplayWindow::previousMoment()
{
    pause();
    seek(before(m_momentMs, m_position));
}

void ReplayWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        togglePlay();
        break;
    case Qt::Key_Left:
        stepBack();
        break;
    case Qt::Key_Right:
        stepForward();
        break;
    case Qt::Key_PageDown:
        nextMoment();
        break;
    case Qt::Key_PageUp:
        previousMoment();
        break;
    default:
        // Any other key goes to QDialog's own handling, and is not marked accepted here.
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}
