#pragma once

#include "fight/services.h"
#include "history/fightrecord.h"

#include <QString>
#include <functional>
#include <memory>

class HistoryDatabase;

// The fight history as the fight sees it: every fight that ends becomes a
// row of the database, which is opened when first needed.
class HistoryLog final : public FightLog
{
public:
    explicit HistoryLog(QString path);
    ~HistoryLog() override;

    void fightEnded(const FightSummary &summary) override;
    HistoryDatabase &database();

    // Called once, with what the player should hear of the database (a
    // damaged file set aside).
    std::function<void(const QString &notice)> onNotice;
    // Called for each fight that could not be added, with the file's path.
    std::function<void(const QString &path)> onNotSaved;

private:
    QString m_path;
    std::unique_ptr<HistoryDatabase> m_database;
    bool m_noticeGiven = false;
};
