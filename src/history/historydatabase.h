#pragma once

#include "history/fightrecord.h"

#include <QList>
#include <QString>
#include <optional>

class QIODevice;
class QSqlDatabase;

// Every fight played on this machine, in a SQLite file of its own. Several
// copies of the game may write to the same file at once: it runs in WAL mode,
// waits at most BusyTimeoutMs for another writer, and each fight is one
// transaction.
//
// Faults lose nothing and stop nothing. A file that cannot be opened or is
// damaged (not a database, failing its quick check, or written by a newer
// version) is renamed aside with the date and time in its name, a new file is
// started and notice() says so. A place that cannot be written (a read-only
// folder, a full disk) costs only the fights that could not be added; every
// add tries again.
class HistoryDatabase
{
public:
    static constexpr int BusyTimeoutMs = 2000;

    // Opens or creates the file at path, and its folder.
    explicit HistoryDatabase(const QString &path);
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase &) = delete;
    HistoryDatabase &operator=(const HistoryDatabase &) = delete;

    // The player's data folder + "/Trigoza/history.sqlite".
    static QString defaultPath();

    // Whether the file is open and current; add() tries again when it is not.
    bool isOpen() const;
    // What the player should hear of once (a file set aside), or empty.
    QString notice() const;

    bool add(const FightRecord &record);
    // Oldest first; empty when the file cannot be read. Their replays are
    // left out (they are larger than all the rest): replayOf() reads one.
    QList<FightRecord> records() const;
    // The replay kept with the newest fight of the same start, outcome and
    // bullets as record; empty when it has none or cannot be read.
    QByteArray replayOf(const FightRecord &record) const;
    // The newest fight, with its replay; none when there is none.
    std::optional<FightRecord> lastFight() const;
    bool clear();
    // Writes historyCsv() of all fights; false when they cannot be read or written.
    bool exportCsv(QIODevice &out) const;
    // exportCsv() into the file at path through a temporary file, so that a
    // failed export leaves the old file as it was. Empty when it succeeded,
    // else the reason in the player's words.
    QString saveCsv(const QString &path) const;

private:
    enum class Health { Good, Damaged, Unavailable };

    QSqlDatabase database() const;
    bool open();
    Health check(QSqlDatabase &db) const;
    bool setAside();
    bool insert(const FightRecord &record);
    bool readRecords(QList<FightRecord> &records) const;

    QString m_path;
    QString m_connection;
    QString m_notice;
    bool m_open = false;
    bool m_addFailed = false;
};
