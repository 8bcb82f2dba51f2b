#include "history/historylog.h"

#include "history/historydatabase.h"

HistoryLog::HistoryLog(QString path) : m_path(std::move(path)) {}

HistoryLog::~HistoryLog() = default;

HistoryDatabase &HistoryLog::database()
{
    if (!m_database)
        m_database = std::make_unique<HistoryDatabase>(m_path);
    if (!m_noticeGiven && !m_database->notice().isEmpty() && onNotice) {
        m_noticeGiven = true;
        onNotice(m_database->notice());
    }
    return *m_database;
}

void HistoryLog::fightEnded(const FightSummary &summary)
{
    database().add(toRecord(summary));
}

FightRecord toRecord(const FightSummary &summary)
{
    FightRecord record;
    record.startedAt = summary.startedAt;
    switch (summary.outcome) {
    case FightSummary::Outcome::Won:
        record.outcome = FightRecord::Outcome::Won;
        break;
    case FightSummary::Outcome::Lost:
        record.outcome = FightRecord::Outcome::Lost;
        break;
    case FightSummary::Outcome::Cowardice:
        record.outcome = FightRecord::Outcome::Cowardice;
        break;
    }
    record.shownMs = summary.shownMs;
    record.measuredMs = summary.measuredMs;
    record.bulletsUsed = summary.bulletsUsed;
    record.difficulty = summary.level;
    record.timed = summary.timed;
    record.attackIntervalMs = summary.attackIntervalMs;
    record.deathIntervalMs = summary.deathIntervalMs;
    return record;
}
