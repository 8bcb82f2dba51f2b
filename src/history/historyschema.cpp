#include "history/historyschema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <array>

namespace {

// The statements that take the file from version i to version i + 1.
const std::array<QStringList, HistorySchemaVersion> &migrationSteps()
{
    static const std::array<QStringList, HistorySchemaVersion> steps{
        QStringList{QStringLiteral("CREATE TABLE fights ("
                                   " id INTEGER PRIMARY KEY,"
                                   " started_at TEXT NOT NULL,"
                                   " outcome TEXT NOT NULL CHECK (outcome IN ('won', 'lost', 'cowardice')),"
                                   " time_ms REAL NULL,"
                                   " measured_ms REAL NULL,"
                                   " bullets_used INTEGER NOT NULL,"
                                   " difficulty TEXT NOT NULL,"
                                   " timed INTEGER NOT NULL,"
                                   " attack_interval_ms INTEGER NOT NULL,"
                                   " death_interval_ms INTEGER NOT NULL)")},
        // The fight's recording for its replay; the fights kept before have none.
        QStringList{QStringLiteral("ALTER TABLE fights ADD COLUMN replay BLOB NULL")},
        // A duel against a recorded fight's enemy, with that fight's options;
        // the fights kept before were none.
        QStringList{QStringLiteral("ALTER TABLE fights ADD COLUMN challenge INTEGER NOT NULL DEFAULT 0")},
    };
    return steps;
}

bool execAll(QSqlDatabase &db, const QStringList &statements)
{
    for (const QString &statement : statements) {
        QSqlQuery query(db);
        if (!query.exec(statement))
            return false;
    }
    return true;
}

bool stepsFrom(QSqlDatabase &db, int version)
{
    if (version < 0 || version > HistorySchemaVersion)
        return false;
    for (; version < HistorySchemaVersion; ++version) {
        if (!execAll(db, migrationSteps().at(version)))
            return false;
    }
    return execAll(db, {QStringLiteral("PRAGMA user_version = %1").arg(HistorySchemaVersion)});
}

} // namespace

int historySchemaVersion(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

bool migrateHistory(QSqlDatabase &db)
{
    if (historySchemaVersion(db) == HistorySchemaVersion)
        return true;
    // The write lock first, then the version again: another copy of the game
    // may be migrating the same file at this moment.
    if (!execAll(db, {QStringLiteral("BEGIN IMMEDIATE")}))
        return false;
    if (stepsFrom(db, historySchemaVersion(db)) && execAll(db, {QStringLiteral("COMMIT")}))
        return true;
    execAll(db, {QStringLiteral("ROLLBACK")});
    return false;
}
