#pragma once

#include <QWidget>

class DuelComparison;

// The numbers of a challenge and of the fight it challenged in two columns
// under their names, a row for each number, and below them who won.
class ComparisonNumbers : public QWidget
{
    Q_OBJECT
public:
    explicit ComparisonNumbers(const DuelComparison &comparison, QWidget *parent = nullptr);
};
