/*
 * Builds and fills the Statistics window's two charts: won-fight times as dots with their running
 * median, and a bar histogram of the same times. The constructor creates each series and axis once
 * and keeps pointers to them. showTimes and showHistogram only replace data, labels and ranges, so
 * they can be called again for every filter.
 */
#include "history/statisticscharts.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>

// The texts are the Statistics window's, where their translations are.
namespace {

// The view takes ownership of the new chart, and parent that of the view.
QChartView *makeChartView(const char *name, const QString &title, QWidget *parent)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto *view = new QChartView(chart, parent);
    view->setObjectName(QLatin1String(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(300, 200);
    return view;
}

// Points without a line. A scatter series makes one graphics item per point,
// too slow for thousands of fights; a line series paints its light markers at once.
QLineSeries *pointSeries(const QColor &color)
{
    constexpr int Size = 5;
    QImage marker(Size, Size, QImage::Format_ARGB32_Premultiplied);
    // Filled transparent first, so only the circle shows around the marker's corners.
    marker.fill(Qt::transparent);
    QPainter painter(&marker);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, Size, Size));
    painter.end();

    auto *series = new QLineSeries;
    series->setName(QCoreApplication::translate("StatisticsDialog", "Times"));
    // A transparent pen hides the line between the points, leaving only the markers.
    series->setPen(QPen(Qt::transparent));
    series->setMarkerSize(Size);
    series->setLightMarker(marker);
    series->setPointsVisible(true);
    return series;
}

// Every how many bins an edge is labelled: at most 13 labels side by side,
// read easily at the window's smallest size.
int binLabelStep(int bins)
{
    constexpr int MaxLabels = 13;
    // With 30 bins step 1 gives 31 labels and step 2 gives 16, both too many; step 5 gives 7, so 5
    // is used.
    for (int step : {1, 2, 5})
        if (bins / step + 1 <= MaxLabels)
            return step;
    return 10;
}

QValueAxis *makeValueAxis(const QString &title, const QString &format)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(format);
    return axis;
}

} // namespace

StatisticsCharts::StatisticsCharts(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("charts"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    QChartView *times = makeChartView("timesChart", QCoreApplication::translate("StatisticsDialog", "Won fights: time and running median of 10"), this);
    // The dots are drawn in the view's highlight colour.
    m_timePoints = pointSeries(times->palette().color(QPalette::Highlight));
    m_timeMedian = new QLineSeries;
    m_timeMedian->setName(QCoreApplication::translate("StatisticsDialog", "Running median"));
    m_timeAxisX = makeValueAxis(QCoreApplication::translate("StatisticsDialog", "Won fight"), QStringLiteral("%d"));
    m_timeAxisY = makeValueAxis(QCoreApplication::translate("StatisticsDialog", "ms"), QStringLiteral("%.0f"));
    QChart *timesChart = times->chart();
    timesChart->addSeries(m_timePoints);
    timesChart->addSeries(m_timeMedian);
    timesChart->addAxis(m_timeAxisX, Qt::AlignBottom);
    timesChart->addAxis(m_timeAxisY, Qt::AlignLeft);
    // Both series share the two axes, so dots and median line are plotted on one scale.
    for (QAbstractSeries *series : timesChart->series()) {
        series->attachAxis(m_timeAxisX);
        series->attachAxis(m_timeAxisY);
    }

    QChartView *bins = makeChartView("histogramChart", QCoreApplication::translate("StatisticsDialog", "Distribution"), this);
    m_bins = new QBarSet(QCoreApplication::translate("StatisticsDialog", "Fights"));
    auto *barSeries = new QBarSeries;
    // A width of 1.0 fills each category, so neighbouring bars touch like histogram bins.
    barSeries->setBarWidth(1.0);
    barSeries->append(m_bins);
    // Bar i stands at x = i; its edges, labelled in ms, at i - 0.5 and i + 0.5.
    m_binAxis = new QCategoryAxis;
    // Labels sit on the values given to append, the bin edges, instead of centred in each
    // category.
    m_binAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_binAxis->setLabelsAngle(-90); // upright, the numbers do not fit beside each other
    m_countAxis = makeValueAxis(QCoreApplication::translate("StatisticsDialog", "Fights"), QStringLiteral("%d"));
    QChart *binsChart = bins->chart();
    binsChart->addSeries(barSeries);
    binsChart->addAxis(m_binAxis, Qt::AlignBottom);
    binsChart->addAxis(m_countAxis, Qt::AlignLeft);
    barSeries->attachAxis(m_binAxis);
    barSeries->attachAxis(m_countAxis);

    row->addWidget(times);
    row->addWidget(bins);
}

void StatisticsCharts::showTimes(const FightStatistics &statistics)
{
    QList<QPointF> points;
    QList<QPointF> medians;
    points.reserve(statistics.times.size());
    medians.reserve(statistics.times.size());
    for (qsizetype i = 0; i < statistics.times.size(); ++i) {
        // x counts won fights from 1. runningMedian has one entry per time, so at(i) is valid for
        // every i here.
        points.append(QPointF(double(i + 1), statistics.times.at(i)));
        medians.append(QPointF(double(i + 1), statistics.runningMedian.at(i)));
    }
    m_timePoints->replace(points);
    m_timeMedian->replace(medians);
    // Needs at least one time; the dialog calls this only then.
    const auto [low, high] = std::minmax_element(statistics.times.begin(), statistics.times.end());
    // Times from 800 to 1200 ms give a margin of 20; equal times give 1, so the range never
    // collapses to one value.
    const double margin = std::max(1.0, (*high - *low) * 0.05);
    // At least 1 to 2, so a single fight still has an axis span.
    m_timeAxisX->setRange(1, std::max<double>(2, double(statistics.times.size())));
    m_timeAxisY->setRange(std::max(0.0, *low - margin), *high + margin);
    m_timeAxisX->applyNiceNumbers();
    m_timeAxisY->applyNiceNumbers();
}

void StatisticsCharts::showHistogram(const Histogram &histogram)
{
    QList<qreal> counts;
    for (int count : histogram.counts)
        counts.append(count);
    // append adds to what the set holds, so the old counts are removed first.
    m_bins->remove(0, m_bins->count());
    m_bins->append(counts);

    const auto bins = int(histogram.counts.size());
    // Removing each label clears every category of the previous histogram.
    for (const QString &label : m_binAxis->categoriesLabels())
        m_binAxis->remove(label);
    // The first label's category starts left of the chart, out of sight.
    m_binAxis->setStartValue(-1.0);
    const int step = binLabelStep(bins);
    // Edge e sits at e - 0.5, the left side of bar e. With start 800, width 100 and 4 bins, step 1
    // labels 800 to 1200 at -0.5 to 3.5.
    for (int edge = 0; edge <= bins; edge += step)
        m_binAxis->append(QString::number(histogram.start + edge * histogram.binWidth), edge - 0.5);
    // The range spans exactly the outer edges of the first and last bars.
    m_binAxis->setRange(-0.5, bins - 0.5);
    m_binAxis->setTitleText(QCoreApplication::translate("StatisticsDialog", "ms, from the left edge of each %1 ms bin").arg(histogram.binWidth));
    // Needs a non-empty counts list, which every histogram of at least one time has.
    const int most = *std::max_element(histogram.counts.begin(), histogram.counts.end());
    m_countAxis->setRange(0, most);
    m_countAxis->applyNiceNumbers();
}
