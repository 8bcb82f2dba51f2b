/*
 * The Statistics window over the fight history: a filter row, a grid of counts and time figures,
 * the charts, and a list of recent fights with buttons to replay, save or link one. reload reads
 * every record from the database. refresh runs on each filter change; it filters that copy,
 * recomputes the statistics and redraws each part. Loaded records come without replays; a fight's
 * replay is fetched only when it is selected for an action. The owner sets the on-callbacks. Each
 * fight button is enabled only while a fight is selected and its callback is set.
 */
#include "history/statisticsdialog.h"

#include "history/historydatabase.h"
#include "history/statisticscharts.h"
#include "settings/options.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// Shown in place of any figure that has no value, such as times when no fight was won.
const QString NoValue = QStringLiteral("–");

QString msText(double value)
{
    // One decimal in the default locale.
    return QLocale().toString(value, 'f', 1) + QStringLiteral(" ms");
}

QString outcomeText(FightRecord::Outcome outcome)
{
    switch (outcome) {
    case FightRecord::Outcome::Won:
        return StatisticsDialog::tr("won");
    case FightRecord::Outcome::Lost:
        return StatisticsDialog::tr("lost");
    case FightRecord::Outcome::Cowardice:
        return StatisticsDialog::tr("cowardice");
    }
    // Not reached for the three outcomes; it gives the function a return on every path.
    return {};
}

} // namespace

StatisticsDialog::StatisticsDialog(HistoryDatabase &database, QWidget *parent)
    : QDialog(parent)
    , m_database(database)
{
    setObjectName(QStringLiteral("StatisticsDialog"));
    setWindowTitle(tr("Statistics"));
    // The platform's help key asks the owner, through onHelp, to show this window's help topic.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, [this] {
        if (onHelp)
            onHelp(HelpTopic);
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createFilters());
    layout->addWidget(createSummary());
    layout->addWidget(createFightViews(), 1);
    layout->addWidget(createButtons());
    // On a smaller screen the window opens smaller (the shell keeps every
    // window on its screen), and the charts and the list share what is left.
    resize(900, 800);

    // Runs after the filters exist, since refresh reads their current data.
    reload();
}

QWidget *StatisticsDialog::createFilters()
{
    auto *filters = new QWidget(this);
    auto *row = new QHBoxLayout(filters);
    row->setContentsMargins(0, 0, 0, 0);

    m_difficulty = new QComboBox(filters);
    m_difficulty->setObjectName(QStringLiteral("difficultyFilter"));
    // The empty string as data stands for every level, as an empty HistoryFilter difficulty does.
    m_difficulty->addItem(tr("All", "every difficulty"), QString());
    for (const LevelInfo &level : difficultyLevels())
        m_difficulty->addItem(shownLevelName(QLatin1String(level.name)), QLatin1String(level.name));

    m_period = new QComboBox(filters);
    m_period->setObjectName(QStringLiteral("periodFilter"));
    // Each item's data is the Period as an integer, turned back into a Period by currentFilter.
    m_period->addItem(tr("All", "the whole history"), int(HistoryFilter::Period::All));
    m_period->addItem(tr("Last 30 days"), int(HistoryFilter::Period::Last30Days));
    m_period->addItem(tr("Last 100 fights"), int(HistoryFilter::Period::Last100Fights));

    auto *difficultyCaption = new QLabel(tr("&Difficulty:"), filters);
    difficultyCaption->setBuddy(m_difficulty);
    auto *periodCaption = new QLabel(tr("&Period:"), filters);
    periodCaption->setBuddy(m_period);
    row->addWidget(difficultyCaption);
    row->addWidget(m_difficulty);
    row->addSpacing(16);
    row->addWidget(periodCaption);
    row->addWidget(m_period);
    row->addStretch();

    // Changing either filter recomputes from the records already loaded, without reading the
    // database again.
    connect(m_difficulty, &QComboBox::currentIndexChanged, this, &StatisticsDialog::refresh);
    connect(m_period, &QComboBox::currentIndexChanged, this, &StatisticsDialog::refresh);
    return filters;
}

QLabel *StatisticsDialog::addValue(QGridLayout *grid, const QString &caption, const char *name)
{
    // Each value adds two widgets, so count / 2 is how many values came before. Six rows make a
    // column pair: the 7th value (index 6) goes to row 0, columns 2 and 3.
    const int index = grid->count() / 2;
    const int row = index % 6;
    const int column = index / 6 * 2;
    auto *value = new QLabel(grid->parentWidget());
    value->setObjectName(QLatin1String(name));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(new QLabel(caption, grid->parentWidget()), row, column);
    grid->addWidget(value, row, column + 1);
    return value;
}

QWidget *StatisticsDialog::createSummary()
{
    auto *summary = new QWidget(this);
    auto *grid = new QGridLayout(summary);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    m_fights = addValue(grid, tr("Fights:"), "fightsValue");
    m_won = addValue(grid, tr("Won:"), "wonValue");
    m_lost = addValue(grid, tr("Lost:"), "lostValue");
    m_left = addValue(grid, tr("Left:"), "leftValue");
    m_winRate = addValue(grid, tr("Win rate:"), "winRateValue");
    m_recentMedian = addValue(grid, tr("Median of the last 10:"), "recentMedianValue");
    m_best = addValue(grid, tr("Best:"), "bestValue");
    m_median = addValue(grid, tr("Median:"), "medianValue");
    m_mean = addValue(grid, tr("Mean:"), "meanValue");
    m_p10 = addValue(grid, tr("10th percentile:"), "p10Value");
    m_p90 = addValue(grid, tr("90th percentile:"), "p90Value");
    m_deviation = addValue(grid, tr("Standard deviation:"), "deviationValue");
    // Column 4 is right of both column pairs of the twelve values, so its stretch keeps them at
    // the left.
    grid->setColumnStretch(4, 1);
    return summary;
}

QWidget *StatisticsDialog::createFightViews()
{
    auto *views = new QSplitter(Qt::Vertical, this);
    views->setObjectName(QStringLiteral("fightViews"));
    views->setChildrenCollapsible(false);
    auto *top = new QWidget(views);
    auto *column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    m_empty = new QLabel(top);
    m_empty->setObjectName(QStringLiteral("emptyLabel"));
    m_empty->setAlignment(Qt::AlignCenter);
    // The empty label and the charts share the top; refresh makes exactly one of them visible.
    column->addWidget(m_empty, 1);
    m_charts = new StatisticsCharts(top);
    column->addWidget(m_charts, 1);
    views->addWidget(top);
    views->addWidget(createRecent());
    // The charts get three parts of the height, the recent list one.
    views->setStretchFactor(0, 3);
    views->setStretchFactor(1, 1);
    return views;
}

QWidget *StatisticsDialog::createButtons()
{
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *exportButton = buttons->addButton(tr("&Export CSV..."), QDialogButtonBox::ActionRole);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    QPushButton *clearButton = buttons->addButton(tr("C&lear History..."), QDialogButtonBox::ActionRole);
    clearButton->setObjectName(QStringLiteral("clearButton"));
    QPushButton *closeButton = buttons->addButton(QDialogButtonBox::Close);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setDefault(true);
    connect(exportButton, &QPushButton::clicked, this, &StatisticsDialog::exportCsv);
    connect(clearButton, &QPushButton::clicked, this, &StatisticsDialog::confirmClear);
    // The Close button has the reject role, so closing runs reject().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

QWidget *StatisticsDialog::createRecent()
{
    auto *recent = new QWidget(this);
    auto *row = new QHBoxLayout(recent);
    row->setContentsMargins(0, 0, 0, 0);
    m_recentList = new QListWidget(recent);
    m_recentList->setObjectName(QStringLiteral("recentFights"));
    auto *caption = new QLabel(tr("Rece&nt fights:"), recent);
    caption->setBuddy(m_recentList);
    caption->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_replay = new QPushButton(tr("&Replay"), recent);
    m_replay->setObjectName(QStringLiteral("replayButton"));
    m_replay->setEnabled(false);
    m_saveFight = new QPushButton(tr("Save Fight &As..."), recent);
    m_saveFight->setObjectName(QStringLiteral("saveFightButton"));
    m_copyFightLink = new QPushButton(tr("Copy Fight Lin&k"), recent);
    m_copyFightLink->setObjectName(QStringLiteral("copyFightLinkButton"));
    auto *commands = new QVBoxLayout;
    for (QPushButton *button : {m_replay, m_saveFight, m_copyFightLink})
        commands->addWidget(button);
    commands->addStretch();
    row->addWidget(caption);
    row->addWidget(m_recentList, 1);
    row->addLayout(commands);
    // No row is current yet, so all three buttons start disabled.
    enableFightButtons();
    connect(m_recentList, &QListWidget::currentRowChanged, this, &StatisticsDialog::enableFightButtons);
    connect(m_recentList, &QListWidget::itemActivated, this, &StatisticsDialog::replaySelected);
    connect(m_replay, &QPushButton::clicked, this, &StatisticsDialog::replaySelected);
    connect(m_saveFight, &QPushButton::clicked, this, [this] {
        if (const auto fight = selectedFight(); fight && onSaveFight)
            onSaveFight(*fight);
    });
    connect(m_copyFightLink, &QPushButton::clicked, this, [this] {
        if (const auto fight = selectedFight(); fight && onCopyFightLink)
            onCopyFightLink(*fight);
    });
    return recent;
}

void StatisticsDialog::enableFightButtons()
{
    // currentRow is -1 when the list is empty or no row is current.
    const bool selected = m_recentList->currentRow() >= 0;
    m_replay->setEnabled(selected && onReplay);
    m_saveFight->setEnabled(selected && onSaveFight);
    m_copyFightLink->setEnabled(selected && onCopyFightLink);
}

void StatisticsDialog::reload()
{
    // An empty list when the file cannot be read; it then shows as no fights.
    m_records = m_database.records();
    refresh();
}

HistoryFilter StatisticsDialog::currentFilter() const
{
    HistoryFilter filter;
    filter.difficulty = m_difficulty->currentData().toString();
    filter.period = HistoryFilter::Period(m_period->currentData().toInt());
    return filter;
}

void StatisticsDialog::refresh()
{
    // The 30-day cut counts back from the current UTC time.
    const QList<FightRecord> shown = filterRecords(m_records, currentFilter(), QDateTime::currentDateTimeUtc());
    const FightStatistics statistics = computeStatistics(shown);
    showCounts(statistics.counts);
    showSummary(statistics.summary);
    showRecent(shown);

    const bool hasTimes = !statistics.times.isEmpty();
    // The empty label tells the cases apart: nothing recorded, nothing matching the filter, or
    // fights with no won fight that has a measured time.
    if (shown.isEmpty())
        m_empty->setText(m_records.isEmpty() ? tr("No fights yet.")
                                             : tr("No fights match this filter."));
    else if (!hasTimes)
        m_empty->setText(tr("No won fights to chart."));
    // The charts appear only with times, since showTimes and showHistogram need at least one.
    m_empty->setVisible(!hasTimes);
    m_charts->setVisible(hasTimes);
    if (hasTimes) {
        m_charts->showTimes(statistics);
        m_charts->showHistogram(statistics.histogram);
    }
}

void StatisticsDialog::showCounts(const OutcomeCounts &counts)
{
    m_fights->setText(QString::number(counts.fights));
    m_won->setText(QString::number(counts.won));
    m_lost->setText(QString::number(counts.lost));
    m_left->setText(QString::number(counts.cowardice));
    // A percentage with one decimal; with no fights the dash replaces a misleading 0 %.
    m_winRate->setText(counts.fights ? QLocale().toString(100 * counts.winRate, 'f', 1) + QStringLiteral(" %")
                                     : NoValue);
}

void StatisticsDialog::showSummary(const std::optional<TimeSummary> &summary)
{
    // A pointer to member lets the five plain figures share one formatting path.
    const auto show = [&summary](QLabel *label, double TimeSummary::*field) {
        label->setText(summary ? msText((*summary).*field) : NoValue);
    };
    show(m_best, &TimeSummary::best);
    show(m_median, &TimeSummary::median);
    show(m_mean, &TimeSummary::mean);
    show(m_p10, &TimeSummary::p10);
    show(m_p90, &TimeSummary::p90);
    m_deviation->setText(summary && summary->standardDeviation ? msText(*summary->standardDeviation) : NoValue);
    if (!summary) {
        m_recentMedian->setText(NoValue);
        return;
    }
    // A recent median of 950 against 1000 overall gives change -50, shown with its minus. A
    // positive change gets a plus written in front, since the number itself carries none.
    const double change = summary->recentMedian - summary->median;
    m_recentMedian->setText(tr("%1 (%2%3 against all)")
                                .arg(msText(summary->recentMedian), change > 0 ? QStringLiteral("+") : QString(),
                                     msText(change)));
}

void StatisticsDialog::showRecent(const QList<FightRecord> &shown)
{
    m_recent.clear();
    m_recentList->clear();
    // Walks back from the end, so the newest fight is on top. m_recent gets the same fights in
    // list order, so list row i is m_recent[i].
    for (qsizetype i = shown.size() - 1; i >= 0 && m_recent.size() < RecentFights; --i) {
        const FightRecord &fight = shown.at(i);
        QString text = QLocale().toString(fight.startedAt.toLocalTime(), QLocale::ShortFormat) + QStringLiteral("  ")
                       + outcomeText(fight.outcome);
        if (fight.measuredMs)
            text += QStringLiteral("  ") + msText(*fight.measuredMs);
        const QString level = shownLevelName(fight.difficulty);
        // The level in the player's words, with a challenge fight marked as such.
        m_recentList->addItem(text + QStringLiteral("  (%1)").arg(fight.challenge ? tr("%1, challenge").arg(level) : level));
        m_recent.append(fight);
    }
    // The buttons follow the selection of the rebuilt list.
    enableFightButtons();
}

std::optional<FightRecord> StatisticsDialog::selectedFight() const
{
    const int row = m_recentList->currentRow();
    // Guards the row against m_recent, which holds one record per list row.
    if (row < 0 || row >= m_recent.size())
        return std::nullopt;
    FightRecord fight = m_recent.at(row);
    // Records come without their replay; it is read here for the one fight, and stays empty when
    // the database has none.
    fight.replay = m_database.replayOf(fight);
    return fight;
}

void StatisticsDialog::replaySelected()
{
    if (const auto fight = selectedFight(); fight && onReplay)
        onReplay(*fight);
}

void StatisticsDialog::exportCsv()
{
    const QString suggested = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                              + QStringLiteral("/trigoza-history.csv");
    const QString fileName = QFileDialog::getSaveFileName(this, tr("Export CSV"), suggested,
                                                          tr("CSV files (*.csv);;All files (*)"));
    // An empty name means the file dialog was cancelled.
    if (fileName.isEmpty())
        return;
    const QString error = m_database.saveCsv(fileName);
    // A successful export stays silent; only a failure shows a warning.
    if (error.isEmpty())
        return;
    QMessageBox::warning(this, tr("Export CSV"),
                         tr("The history could not be exported to %1.\n\n%2")
                             .arg(QDir::toNativeSeparators(fileName), error));
}

void StatisticsDialog::confirmClear()
{
    if (QMessageBox::question(this, tr("Clear History"),
                              tr("Delete all %1 recorded fights? This cannot be undone.")
                                  .arg(m_records.size()),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (!m_database.clear())
        QMessageBox::warning(this, tr("Clear History"),
                             tr("The fight history could not be cleared."));
    // Reloaded even after a failed clear, so the window shows what the file holds.
    reload();
}
