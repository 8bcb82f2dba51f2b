#pragma once

#include <QFile>
#include <QString>
#include <memory>

// A record of each fight's events with their times, one line per event:
//   <event> <monotonic ms> <value>
// written only when the environment variable TRIGOZA_TRACE names a file. The
// latency and timer measurements read it; players never see it.
class FightTrace
{
public:
    // The trace the environment asks for, or null.
    static std::unique_ptr<FightTrace> fromEnvironment();
    explicit FightTrace(const QString &path);

    void record(const char *event, double monotonicMs, double value = 0);
    // An event whose value is a text (its spaces written as '_').
    void note(const char *event, double monotonicMs, const QString &text);

private:
    QFile m_file;
};
