/*
 * Keeps the fight history in an SQLite file through Qt's SQL module, on a connection whose name is
 * unique to each HistoryDatabase. open() checks the file, turns on WAL journaling and migrates the
 * schema. A file found damaged is renamed aside once, with its WAL and shared-memory files, and a
 * new file is tried in its place, with m_notice telling the player. add() reopens the file after
 * any earlier failure, while the read methods give empty results when it is not open. CSV export
 * reads every row and writes it through QSaveFile.
 */
#include "history/historydatabase.h"

#include "history/historycsv.h"
#include "history/historyschema.h"
#include "platform/savefailure.h"
#include "theme/appdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace {

// SQLite's primary result codes that mean the file itself is broken.
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

// Extended result codes keep the primary code in their low byte, so, for example, 267 reduces to
// 11.
bool isDamage(const QSqlError &error)
{
    const int primary = error.nativeErrorCode().toInt() & 0xff;
    return primary == SqliteCorrupt || primary == SqliteNotADatabase;
}

// recordFrom reads these columns by position 0 to 9, and lastFight reads the replay at 10;
// changing the order breaks both.
const QString Columns = QStringLiteral("started_at, outcome, time_ms, measured_ms, bullets_used, difficulty, timed,"
                                       " attack_interval_ms, death_interval_ms, challenge");

QVariant optionalValue(const std::optional<double> &value)
{
    // A null QVariant of type double, so the value is bound as SQL NULL.
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

std::optional<double> optionalDouble(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

// A row whose outcome key is unknown gives nullopt and is skipped, not read with a guessed
// outcome.
std::optional<FightRecord> recordFrom(const QSqlQuery &row)
{
    const auto outcome = outcomeFromKey(row.value(1).toString());
    if (!outcome)
        return std::nullopt;
    FightRecord record;
    record.startedAt = QDateTime::fromString(row.value(0).toString(), Qt::ISODateWithMs).toUTC();
    record.outcome = *outcome;
    record.shownMs = optionalDouble(row.value(2));
    record.measuredMs = optionalDouble(row.value(3));
    record.bulletsUsed = row.value(4).toInt();
    record.difficulty = row.value(5).toString();
    record.timed = row.value(6).toBool();
    record.attackIntervalMs = row.value(7).toInt();
    record.deathIntervalMs = row.value(8).toInt();
    record.challenge = row.value(9).toBool();
    return record;
}

// path + ".damaged-YYYYMMDD-HHMMSS", with a counter should that be taken.
QString asideName(const QString &path)
{
    // The name uses local time, and when it is taken the counter gives name-2, name-3 and so on.
    const QString base = path + QStringLiteral(".damaged-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

} // namespace

HistoryDatabase::HistoryDatabase(const QString &path)
    : m_path(path)
    , m_connection(QStringLiteral("trigoza-history-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    // SQLite waits this long for another connection's lock before it fails with busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    m_open = open();
}

HistoryDatabase::~HistoryDatabase()
{
    // database() returns a temporary handle, so no handle to the connection is still held when
    // removeDatabase runs.
    database().close();
    QSqlDatabase::removeDatabase(m_connection);
}

QString HistoryDatabase::defaultPath()
{
    return playerDataDir() + QStringLiteral("history.sqlite");
}

bool HistoryDatabase::isOpen() const
{
    return m_open;
}

QString HistoryDatabase::notice() const
{
    return m_notice;
}

QSqlDatabase HistoryDatabase::database() const
{
    // false: the handle is returned without opening the connection.
    return QSqlDatabase::database(m_connection, false);
}

bool HistoryDatabase::open()
{
    QSqlDatabase db = database();
    // The directory is created first so that SQLite can create the file in it.
    if (!db.isValid() || !QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    // A damaged file is set aside once and a fresh one tried in its place.
    for (bool fresh = false;; fresh = true) {
        const bool existed = QFileInfo::exists(m_path);
        // When an existing file cannot be opened, it counts as damaged; a missing file that cannot
        // be created counts as unavailable and is never renamed.
        const Health health = db.open() ? check(db) : existed ? Health::Damaged : Health::Unavailable;
        if (health == Health::Good) {
            // The result of the WAL switch is not checked; a failed migration closes the file and
            // returns false without setting it aside.
            QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode = WAL"));
            if (migrateHistory(db))
                return true;
        }
        db.close();
        // Only damage leads to a second pass, and only once: on the pass after setAside, fresh is
        // true, so any failure returns false.
        if (health != Health::Damaged || fresh || !setAside())
            return false;
    }
}

HistoryDatabase::Health HistoryDatabase::check(QSqlDatabase &db) const
{
    QSqlQuery query(db);
    // A failed check counts as damage only for the corrupt and not-a-database codes; other errors,
    // such as a lock, are unavailable.
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return isDamage(query.lastError()) ? Health::Damaged : Health::Unavailable;
    // Any first row other than "ok" counts as damage. finish() releases the statement before the
    // schema version is read.
    if (!query.next() || query.value(0).toString() != QStringLiteral("ok"))
        return Health::Damaged;
    query.finish();
    const int version = historySchemaVersion(db);
    // A version that cannot be read makes the file unavailable, so it is not renamed.
    if (version < 0)
        return Health::Unavailable;
    // A schema newer than HistorySchemaVersion is treated as damage, so that file is set aside.
    return version > HistorySchemaVersion ? Health::Damaged : Health::Good;
}

// Renames the file, with its WAL and shared-memory files, out of the way.
bool HistoryDatabase::setAside()
{
    const QString aside = asideName(m_path);
    // If the main file cannot be renamed, nothing is moved, and only the notice explains why.
    if (!QFile::rename(m_path, aside)) {
        m_notice = QCoreApplication::translate("HistoryDatabase", "The fight history %1 cannot be read, and it could not be renamed to start a "
                                  "new one. Fights are not being recorded.")
                       .arg(QDir::toNativeSeparators(m_path));
        return false;
    }
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFileInfo::exists(m_path + suffix))
            QFile::rename(m_path + suffix, aside + suffix);
    }
    m_notice = QCoreApplication::translate("HistoryDatabase", "The fight history could not be read. It was kept as %1, and a new history was "
                              "started.")
                   .arg(QDir::toNativeSeparators(aside));
    return true;
}

bool HistoryDatabase::add(const FightRecord &record)
{
    // After a failure the file is opened afresh: it may be writable again.
    if (!m_open || m_addFailed) {
        database().close();
        m_open = open();
    }
    // A failure is remembered so that the next add() reopens the file first.
    m_addFailed = !m_open || !insert(record);
    return !m_addFailed;
}

bool HistoryDatabase::insert(const FightRecord &record)
{
    QSqlQuery insert(database());
    // Eleven placeholders: the ten Columns and then the replay.
    insert.prepare(QStringLiteral("INSERT INTO fights (%1, replay) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(Columns));
    insert.addBindValue(record.startedAt.toUTC().toString(Qt::ISODateWithMs));
    insert.addBindValue(outcomeKey(record.outcome));
    insert.addBindValue(optionalValue(record.shownMs));
    insert.addBindValue(optionalValue(record.measuredMs));
    insert.addBindValue(record.bulletsUsed);
    insert.addBindValue(record.difficulty);
    insert.addBindValue(record.timed ? 1 : 0);
    insert.addBindValue(record.attackIntervalMs);
    insert.addBindValue(record.deathIntervalMs);
    insert.addBindValue(record.challenge ? 1 : 0);
    // An empty replay is stored as NULL.
    insert.addBindValue(record.replay.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(record.replay));
    return insert.exec();
}

bool HistoryDatabase::readRecords(QList<FightRecord> &records) const
{
    // Appends to records and does not clear it. Rows with an unknown outcome are skipped.
    if (!m_open)
        return false;
    QSqlQuery select(database());
    select.setForwardOnly(true);
    if (!select.exec(QStringLiteral("SELECT %1 FROM fights ORDER BY id").arg(Columns)))
        return false;
    while (select.next()) {
        if (const auto record = recordFrom(select))
            records.append(*record);
    }
    // After the loop, an error shows that a step failed, not that the rows simply ran out.
    return !select.lastError().isValid();
}

QList<FightRecord> HistoryDatabase::records() const
{
    QList<FightRecord> records;
    // Rows read before a failure are dropped, so failure and an empty history look the same.
    if (!readRecords(records))
        records.clear();
    return records;
}

QByteArray HistoryDatabase::replayOf(const FightRecord &record) const
{
    if (!m_open)
        return {};
    QSqlQuery select(database());
    // The replay is found by start time, outcome and bullets used, and the newest id wins when
    // several rows match. No match, an error or a NULL replay gives an empty array.
    select.prepare(QStringLiteral("SELECT replay FROM fights WHERE started_at = ? AND outcome = ? AND bullets_used = ?"
                                  " ORDER BY id DESC LIMIT 1"));
    select.addBindValue(record.startedAt.toUTC().toString(Qt::ISODateWithMs));
    select.addBindValue(outcomeKey(record.outcome));
    select.addBindValue(record.bulletsUsed);
    if (!select.exec() || !select.next())
        return {};
    return select.value(0).toByteArray();
}

std::optional<FightRecord> HistoryDatabase::lastFight() const
{
    if (!m_open)
        return std::nullopt;
    QSqlQuery select(database());
    if (!select.exec(QStringLiteral("SELECT %1, replay FROM fights ORDER BY id DESC LIMIT 1").arg(Columns))
        || !select.next())
        return std::nullopt;
    auto record = recordFrom(select);
    if (record)
        record->replay = select.value(10).toByteArray();
    return record;
}

bool HistoryDatabase::clear()
{
    // When the database is closed, one reopen is tried before deleting.
    if (!m_open)
        m_open = open();
    return m_open && QSqlQuery(database()).exec(QStringLiteral("DELETE FROM fights"));
}

bool HistoryDatabase::exportCsv(QIODevice &out) const
{
    QList<FightRecord> records;
    if (!readRecords(records))
        return false;
    const QByteArray text = historyCsv(records).toUtf8();
    // A short write counts as a failure.
    return out.write(text) == text.size();
}

QString HistoryDatabase::saveCsv(const QString &path) const
{
    // QSaveFile writes to a temporary file and replaces path only on commit(), so an early return
    // leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return writeFailureReason(path, file.errorString());
    if (!exportCsv(file)) {
        // A device error is reported as a write failure; otherwise reading the history failed.
        if (file.error() != QFileDevice::NoError)
            return writeFailureReason(path, file.errorString());
        return QCoreApplication::translate("StatisticsDialog", "The fight history could not be read.");
    }
    // commit() alone misses a write that fails as the file closes (a full
    // disk) and would put an empty file in place of the old one.
    if (!file.flush() || !file.commit())
        return writeFailureReason(path, file.errorString());
    return QString();
}
