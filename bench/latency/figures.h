#pragma once

#include <string>
#include <deque>
#include <vector>

// A measured figure: its samples and what they summarise to.
struct Figure
{
    std::string key;   // stable name for the report
    std::string label; // what was measured, for people
    std::string unit;
    std::vector<double> samples;
    std::string note;
};

struct Summary
{
    size_t n = 0;
    double median = 0, mean = 0, min = 0, max = 0, p5 = 0, p95 = 0;
};

Summary summarize(std::vector<double> samples);

class Figures
{
public:
    Figure &add(const std::string &key, const std::string &label, const std::string &unit);
    void print() const;
    void writeJson(const std::string &path) const;

private:
    std::deque<Figure> m_figures; // a deque: add() hands out references that stay valid
};
