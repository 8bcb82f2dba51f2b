#pragma once

#include <QDialog>
#include <QList>
#include <functional>
#include <memory>

class Clock;
class DuelComparison;
class FightReplay;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class ReplayCanvas;
class ReplayTimeline;
struct FightSummary;
struct Theme;

// "Replay": a fight of the history watched again. The battlefield at the
// current time over a timeline of the duel's moments, played at 1x, 1/4x or
// 1/10x (Space) or stepped from one recorded event to the next (Left, Right),
// or from one marked moment to the next (Page Up, Page Down), with the
// numbers that decided it beside them. Playing follows the clock it
// is given, so that a test can move it.
class ReplayWindow : public QDialog
{
    Q_OBJECT
public:
    // The speeds of the speed box, in its order.
    static constexpr double Speeds[] = {1.0, 0.25, 0.1};
    static constexpr int PlayIntervalMs = 15;
    // F1: shows the help topic of this window.
    static constexpr int HelpTopic = 31;
    std::function<void(int topic)> onHelp;
    // Given before the window is shown, the "Duel This Enemy" button calls it
    // with the fight and closes the window.
    std::function<void(const FightSummary &fight)> onDuel;

    ReplayWindow(const Theme &theme, const FightSummary &fight, const Clock &clock, QWidget *parent = nullptr);
    // A challenge beside the fight it challenged (see DuelComparison).
    ReplayWindow(const Theme &theme, const FightSummary &challenge, const FightSummary &challenged, const Clock &clock,
                 QWidget *parent = nullptr);
    ~ReplayWindow() override;

    // A fight of the player's own history: the window offers "Save Fight
    // As..." and "Copy Fight Link", which call these.
    void offerSending(const std::function<void()> &saveFight, const std::function<void()> &copyLink);
    // A fight another player sent, titled with the sender's name and time; it
    // is no fight of the history and offers no sending.
    void showAsReceived(const QString &title);
    bool isReceived() const { return m_received; }

    const FightReplay &replay() const { return *m_replay; }
    double position() const { return m_position; }
    bool isPlaying() const;

    void seek(double ms);
    void togglePlay();
    void stepForward();
    void stepBack();
    void nextMoment();
    void previousMoment();
    // One step of playing: moves to where the clock says (the timer calls it).
    void advancePlay();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildCannotReplay();
    ReplayWindow(const Theme &theme, const FightSummary &fight, const FightSummary *challenged, const Clock &clock,
                 QWidget *parent);
    void buildViewer(QWidget *numbers);
    QWidget *buildNumbers(const Theme &theme, const FightSummary *challenged);
    QWidget *buildControls();
    void showPosition();
    void pause();
    double speed() const;
    double duration() const;

    std::unique_ptr<FightReplay> m_replay;
    std::unique_ptr<DuelComparison> m_comparison;
    const Clock &m_clock;
    QList<double> m_eventMs;  // ascending
    QList<double> m_momentMs; // ascending
    double m_position = 0;
    double m_playStartPosition = 0;
    double m_playStartClock = 0;
    int m_shownEvents = -1;
    ReplayCanvas *m_canvas = nullptr;
    ReplayTimeline *m_timeline = nullptr;
    QPushButton *m_play = nullptr;
    QPushButton *m_duel = nullptr;
    QComboBox *m_speed = nullptr;
    QCheckBox *m_hitBox = nullptr;
    QCheckBox *m_zoom = nullptr;
    QLabel *m_time = nullptr;
    QTimer *m_timer = nullptr;
    QHBoxLayout *m_controlRow = nullptr;
    bool m_received = false;
};
