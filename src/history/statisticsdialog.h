#pragma once

#include "history/statistics.h"

#include <QDialog>
#include <functional>
#include <optional>

class HistoryDatabase;
class QComboBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class StatisticsCharts;

// The Statistics window: the outcome counts and the won fights' times of the
// history, filtered by difficulty and period, with a chart of the times over
// the fights and their histogram; it exports the history as CSV and clears it.
// It reads the history when it opens and after a clear, and computes the
// figures once per change of the filter.
class StatisticsDialog : public QDialog
{
    Q_OBJECT

public:
    // How many of the latest fights the filter lets through are listed to replay.
    static constexpr int RecentFights = 30;

    StatisticsDialog(HistoryDatabase &database, QWidget *parent = nullptr);

    // Opens the Replay window for a fight, its replay read from the
    // history; without it the list of recent fights has no Replay button.
    std::function<void(const FightRecord &fight)> onReplay;
    // Send a fight (with its replay) to another player; without them the
    // list of recent fights has no such buttons.
    std::function<void(const FightRecord &fight)> onSaveFight;
    std::function<void(const FightRecord &fight)> onCopyFightLink;
    // F1: shows the help topic of this window.
    static constexpr int HelpTopic = 30;
    std::function<void(int topic)> onHelp;

public slots:
    // Reads the history again and shows it.
    void reload();

private:
    QWidget *createFilters();
    QWidget *createSummary();
    QWidget *createFightViews();
    QWidget *createButtons();
    QWidget *createRecent();
    QLabel *addValue(QGridLayout *grid, const QString &caption, const char *name);

    HistoryFilter currentFilter() const;
    void refresh();
    void showCounts(const OutcomeCounts &counts);
    void showSummary(const std::optional<TimeSummary> &summary);
    void showRecent(const QList<FightRecord> &shown);
    void replaySelected();
    std::optional<FightRecord> selectedFight() const;
    void enableFightButtons();
    void exportCsv();
    void confirmClear();

    HistoryDatabase &m_database;
    QList<FightRecord> m_records;
    QList<FightRecord> m_recent; // the rows of m_recentList, newest first

    QComboBox *m_difficulty = nullptr;
    QComboBox *m_period = nullptr;
    QLabel *m_fights = nullptr;
    QLabel *m_won = nullptr;
    QLabel *m_lost = nullptr;
    QLabel *m_left = nullptr;
    QLabel *m_winRate = nullptr;
    QLabel *m_best = nullptr;
    QLabel *m_median = nullptr;
    QLabel *m_mean = nullptr;
    QLabel *m_p10 = nullptr;
    QLabel *m_p90 = nullptr;
    QLabel *m_deviation = nullptr;
    QLabel *m_recentMedian = nullptr;
    QLabel *m_empty = nullptr;
    StatisticsCharts *m_charts = nullptr;
    QListWidget *m_recentList = nullptr;
    QPushButton *m_replay = nullptr;
    QPushButton *m_saveFight = nullptr;
    QPushButton *m_copyFightLink = nullptr;
};
