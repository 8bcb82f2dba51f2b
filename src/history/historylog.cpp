/*
 * Creates the history database on first use, hands its notice to onNotice at most once, and
 * reports through onNotSaved each fight the database refused to add.
 */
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
    if (!database().add(summary) && onNotSaved)
        onNotSaved(m_path);
}
