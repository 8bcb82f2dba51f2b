/*
 * Collects named sample series and reduces each to a Summary of count, median, mean, extremes and
 * 5th/95th percentiles, then prints them as a fixed-width table or writes them as a JSON report.
 * Figures::add returns a reference into the deque, so callers fill samples and note in place
 * afterwards. print and writeJson summarise every figure afresh each time, so figures may be added
 * or filled between reports.
 */
#include "latency/figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>

namespace {

// The q-quantile by linear interpolation between the nearest ranks.
double quantile(const std::vector<double> &sorted, double q)
{
    if (sorted.empty())
        return NAN;
    // Position on the 0..n-1 rank scale: with 5 sorted samples and q = 0.95, pos is 3.8, so the
    // result is sorted[3] plus 0.8 of the gap to sorted[4].
    const double pos = q * double(sorted.size() - 1);
    const size_t lo = size_t(std::floor(pos));
    // Clamped so that q = 1, where pos is the last index, reads no element past the end.
    const size_t hi = std::min(lo + 1, sorted.size() - 1);
    return sorted[lo] + (sorted[hi] - sorted[lo]) * (pos - double(lo));
}

std::string jsonText(const std::string &text)
{
    std::string out = "\"";
    for (char c : text) {
        // Only quotes and backslashes are escaped.
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

std::string jsonNumber(double v)
{
    // NaN from an empty figure, and infinity, are not JSON numbers, so they are written as null.
    if (!std::isfinite(v))
        return "null";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

} // namespace

Summary summarize(std::vector<double> samples)
{
    Summary s;
    s.n = samples.size();
    // With no samples every statistic is NaN: print shows nan and writeJson shows null.
    if (samples.empty()) {
        s.median = s.mean = s.min = s.max = s.p5 = s.p95 = NAN;
        return s;
    }
    // samples arrives by value, so sorting leaves the figure's own order untouched.
    std::sort(samples.begin(), samples.end());
    s.median = quantile(samples, 0.5);
    s.p5 = quantile(samples, 0.05);
    s.p95 = quantile(samples, 0.95);
    s.min = samples.front();
    s.max = samples.back();
    s.mean = std::accumulate(samples.begin(), samples.end(), 0.0) / double(samples.size());
    return s;
}

Figure &Figures::add(const std::string &key, const std::string &label, const std::string &unit)
{
    m_figures.push_back({key, label, unit, {}, {}});
    return m_figures.back();
}

void Figures::print() const
{
    std::printf("%-58s %10s %10s %10s %10s %5s\n", "figure", "median", "p5", "p95", "mean", "n");
    for (const Figure &f : m_figures) {
        const Summary s = summarize(f.samples);
        // A note, when present, follows n after two spaces.
        std::printf("%-58s %10.3f %10.3f %10.3f %10.3f %5zu %s%s\n", (f.label + " [" + f.unit + "]").c_str(),
                    s.median, s.p5, s.p95, s.mean, s.n, f.note.empty() ? "" : "  ", f.note.c_str());
    }
}

void Figures::writeJson(const std::string &path) const
{
    std::ofstream out(path);
    out << "{\"figures\": [\n";
    for (size_t i = 0; i < m_figures.size(); ++i) {
        const Figure &f = m_figures[i];
        const Summary s = summarize(f.samples);
        out << "  {\"key\": " << jsonText(f.key) << ", \"label\": " << jsonText(f.label)
            << ", \"unit\": " << jsonText(f.unit) << ", \"n\": " << s.n << ", \"median\": " << jsonNumber(s.median)
            << ", \"mean\": " << jsonNumber(s.mean) << ", \"min\": " << jsonNumber(s.min)
            << ", \"max\": " << jsonNumber(s.max) << ", \"p5\": " << jsonNumber(s.p5)
            << ", \"p95\": " << jsonNumber(s.p95) << ", \"note\": " << jsonText(f.note) << "}"
            << (i + 1 < m_figures.size() ? ",\n" : "\n");
    }
    out << "]}\n";
}
