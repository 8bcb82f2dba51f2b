#pragma once

#include "history/fightrecord.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// Which fights the statistics look at: one difficulty level or all, and a period.
struct HistoryFilter
{
    enum class Period { All, Last30Days, Last100Fights };

    QString difficulty; // empty: every level
    Period period = Period::All;
};

// The fights that pass the filter, in their order. Last 30 days counts back
// from now; last 100 fights are the newest 100 of the chosen level.
QList<FightRecord> filterRecords(const QList<FightRecord> &records, const HistoryFilter &filter,
                                 const QDateTime &now);

struct OutcomeCounts
{
    int fights = 0;
    int won = 0;
    int lost = 0;
    int cowardice = 0;
    double winRate = 0; // won / fights, from 0 to 1; 0 without fights
};

OutcomeCounts countOutcomes(const QList<FightRecord> &records);

// The measured times of the won fights, in their order; a won fight without one is left out.
QList<double> wonTimes(const QList<FightRecord> &records);

// The p-quantile (0 <= p <= 1) by linear interpolation between the closest
// ranks (R-7, as in PERCENTILE.INC): with the values sorted, the rank
// h = (n - 1) p lies between x[floor h] and x[floor h + 1]. NaN for no values.
double percentile(QList<double> values, double p);
double median(const QList<double> &values);

// Each point the median of its value and up to window - 1 values before it.
QList<double> runningMedian(const QList<double> &values, int window = 10);

struct Histogram
{
    double start = 0;    // the left edge of the first bin
    double binWidth = 0; // each bin holds start + i w <= x < start + (i + 1) w
    QList<int> counts;
};

// Bin width by the Freedman-Diaconis rule, 2 IQR / cbrt(n), rounded to the
// nearest of 1, 2 or 5 times a power of ten milliseconds (at least 1 ms), and
// widened in those steps until there are at most 50 bins; 25 ms when the IQR
// is 0. The first edge is a multiple of the width. Empty for no values.
Histogram histogram(const QList<double> &values);

struct TimeSummary
{
    int count = 0;
    double best = 0;
    double median = 0;
    double mean = 0;
    double p10 = 0;
    double p90 = 0;
    std::optional<double> standardDeviation; // the sample's (n - 1 in the denominator); none below 2 values
    double recentMedian = 0;                 // the median of the last 10
};

// Nothing for no values.
std::optional<TimeSummary> summarizeTimes(const QList<double> &values);

// Everything the Statistics window shows, computed once per filter.
struct FightStatistics
{
    OutcomeCounts counts;
    QList<double> times; // the won fights' measured times, oldest first
    std::optional<TimeSummary> summary;
    QList<double> runningMedian;
    Histogram histogram;
};

FightStatistics computeStatistics(const QList<FightRecord> &records);
