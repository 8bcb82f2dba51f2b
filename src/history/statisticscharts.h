#pragma once

#include "history/statistics.h"

#include <QWidget>

class QBarSet;
class QCategoryAxis;
class QLineSeries;
class QValueAxis;

// The Statistics window's two charts side by side: the won fights' times with
// their running median, and the times' histogram.
class StatisticsCharts : public QWidget
{
public:
    explicit StatisticsCharts(QWidget *parent);

    void showTimes(const FightStatistics &statistics);
    void showHistogram(const Histogram &histogram);

private:
    QLineSeries *m_timePoints = nullptr;
    QLineSeries *m_timeMedian = nullptr;
    QValueAxis *m_timeAxisX = nullptr;
    QValueAxis *m_timeAxisY = nullptr;
    QBarSet *m_bins = nullptr;
    QCategoryAxis *m_binAxis = nullptr;
    QValueAxis *m_countAxis = nullptr;
};
