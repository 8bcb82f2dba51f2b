/*
 * Turns the fight history into the numbers and bins the Statistics window shows. filterRecords
 * picks the fights. computeStatistics counts their outcomes and takes the won fights' measured
 * times in their order. From that one list it derives a summary, a running median and a histogram.
 * Every percentile goes through percentileOfSorted, so callers sort a copy first. histogram picks
 * a bin width from the interquartile range, then widens it until the bins fit.
 */
#include "history/statistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// Both the window of the running median and how many of the newest times make the recent median.
constexpr int RecentFights = 10;
constexpr int MaxBins = 50;
constexpr double FallbackBinWidth = 25;

constexpr std::array<double, 4> NiceSteps{1, 2, 5, 10};

// linear between the two nearest ranks; sorted in ascending order, not empty.
double percentileOfSorted(const QList<double> &sorted, double p)
{
    // With 5 values and p = 0.25 the rank is 1.0, giving sorted[1]; with 4 values and p = 0.5 it
    // is 1.5, halfway between sorted[1] and sorted[2].
    const double rank = (sorted.size() - 1) * std::clamp(p, 0.0, 1.0);
    const auto below = qsizetype(std::floor(rank));
    // At p = 1, or with one value, the rank is the last index and there is nothing above it to
    // interpolate toward.
    if (below + 1 >= sorted.size())
        return sorted.last();
    return sorted[below] + (rank - below) * (sorted[below + 1] - sorted[below]);
}

// The smallest of 1, 2, 5 times a power of ten that is at least x (x > 0).
double niceCeil(double x)
{
    // For x = 37 the power is 10, and of 10, 20 and 50 the first at least 37 is 50.
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    for (double step : NiceSteps) {
        if (step * power >= x)
            return step * power;
    }
    return 10 * power;
}

// The one of 1, 2, 5 times a power of ten nearest to x by ratio (x > 0).
double niceRound(double x)
{
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    double nearest = power;
    for (double step : NiceSteps) {
        // Comparing the logarithms of the ratios sends 3 to 2 (3/2 = 1.5 against 5/3 ≈ 1.67) and 4
        // to 5; step 10 lets 8 become 10 rather than 5.
        if (std::abs(std::log(step * power / x)) < std::abs(std::log(nearest / x)))
            nearest = step * power;
    }
    return nearest;
}

double niceWidth(const QList<double> &sorted)
{
    // Equal quartiles would make the rule's width zero, so a fixed width is used instead.
    const double iqr = percentileOfSorted(sorted, 0.75) - percentileOfSorted(sorted, 0.25);
    if (iqr <= 0)
        return FallbackBinWidth;
    // An IQR of 120 ms over 27 fights gives 240 / 3 = 80, rounded to 100 ms; the floor of 1 keeps
    // very tight times from getting sub-millisecond bins.
    return std::max(1.0, niceRound(2 * iqr / std::cbrt(double(sorted.size()))));
}

int binOf(double value, double start, double width)
{
    // A value equal to an edge goes to the bin on that edge's right.
    return int(std::floor((value - start) / width));
}

std::optional<double> sampleStandardDeviation(const QList<double> &values, double mean)
{
    if (values.size() < 2)
        return std::nullopt;
    double squares = 0;
    for (double value : values)
        squares += (value - mean) * (value - mean);
    return std::sqrt(squares / double(values.size() - 1));
}

} // namespace

QList<FightRecord> filterRecords(const QList<FightRecord> &records, const HistoryFilter &filter,
                                 const QDateTime &now)
{
    // A fight that started exactly at since is kept.
    const QDateTime since = now.addDays(-30);
    QList<FightRecord> kept;
    for (const FightRecord &record : records) {
        if (!filter.difficulty.isEmpty() && record.difficulty != filter.difficulty)
            continue;
        if (filter.period == HistoryFilter::Period::Last30Days && record.startedAt < since)
            continue;
        kept.append(record);
    }
    // Cut after the difficulty test, so the 100 are all of the chosen level; the front of the list
    // is dropped, which holds the oldest when records come oldest first.
    if (filter.period == HistoryFilter::Period::Last100Fights && kept.size() > 100)
        kept.remove(0, kept.size() - 100);
    return kept;
}

OutcomeCounts countOutcomes(const QList<FightRecord> &records)
{
    OutcomeCounts counts;
    counts.fights = int(records.size());
    for (const FightRecord &record : records) {
        switch (record.outcome) {
        case FightRecord::Outcome::Won:
            ++counts.won;
            break;
        case FightRecord::Outcome::Lost:
            ++counts.lost;
            break;
        case FightRecord::Outcome::Cowardice:
            ++counts.cowardice;
            break;
        }
    }
    // No fights gives a rate of 0 instead of a division by zero.
    counts.winRate = counts.fights ? double(counts.won) / counts.fights : 0;
    return counts;
}

QList<double> wonTimes(const QList<FightRecord> &records)
{
    QList<double> times;
    for (const FightRecord &record : records) {
        if (record.outcome == FightRecord::Outcome::Won && record.measuredMs)
            times.append(*record.measuredMs);
    }
    return times;
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    // values is taken by value, so the caller's list keeps its order.
    std::sort(values.begin(), values.end());
    return percentileOfSorted(values, p);
}

double median(const QList<double> &values)
{
    return percentile(values, 0.5);
}

QList<double> runningMedian(const QList<double> &values, int window)
{
    QList<double> medians;
    medians.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        // With window 10, i = 3 gives first = 0 and four values; from i = 9 on it is always the
        // last ten.
        const qsizetype first = std::max<qsizetype>(0, i + 1 - window);
        medians.append(median(values.mid(first, i + 1 - first)));
    }
    return medians;
}

Histogram histogram(const QList<double> &values)
{
    if (values.isEmpty())
        return {};
    QList<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    double width = niceWidth(sorted);
    // The start is the first value rounded down to a multiple of the width, so it is recomputed
    // for each trial width. Times from 0 to 6000 at width 100 span 60 bins; 150 rounds up to 200,
    // giving 30.
    while (binOf(sorted.last(), std::floor(sorted.first() / width) * width, width) >= MaxBins)
        width = niceCeil(width * 1.5);
    Histogram bins;
    bins.binWidth = width;
    bins.start = std::floor(sorted.first() / width) * width;
    // One more than the largest value's bin index, so the largest value has a bin of its own.
    bins.counts.fill(0, binOf(sorted.last(), bins.start, width) + 1);
    for (double value : sorted)
        ++bins.counts[binOf(value, bins.start, width)];
    return bins;
}

std::optional<TimeSummary> summarizeTimes(const QList<double> &values)
{
    if (values.isEmpty())
        return std::nullopt;
    QList<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    TimeSummary summary;
    summary.count = int(values.size());
    summary.best = sorted.first();
    summary.median = percentileOfSorted(sorted, 0.5);
    summary.mean = std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
    summary.p10 = percentileOfSorted(sorted, 0.1);
    summary.p90 = percentileOfSorted(sorted, 0.9);
    summary.standardDeviation = sampleStandardDeviation(values, summary.mean);
    // The last ten in the list's order, the newest when the times come oldest first.
    summary.recentMedian = median(values.mid(std::max<qsizetype>(0, values.size() - RecentFights)));
    return summary;
}

FightStatistics computeStatistics(const QList<FightRecord> &records)
{
    FightStatistics statistics;
    statistics.counts = countOutcomes(records);
    statistics.times = wonTimes(records);
    // Every derived value comes from the same times list, so the chart's points and running
    // medians match index for index.
    statistics.summary = summarizeTimes(statistics.times);
    statistics.runningMedian = runningMedian(statistics.times, RecentFights);
    statistics.histogram = histogram(statistics.times);
    return statistics;
}
