// Writes on a full or read-only file system: the settings at exit, a best
// time and a fight's history row. The player is told once per cause, what was
// stored before stays whole, and a best time kept in memory is written once
// there is room again. The file system is a small tmpfs the test mounts, so
// it runs as root and skips elsewhere.
#include "besttimes/besttimes.h"
#include "besttimes/besttimesdialog.h"
#include "history/historydatabase.h"
#include "history/historylog.h"
#include "platform/savefailure.h"
#include "settings/settingsstore.h"
#include "support/smallfilesystem.h"

#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

enum class Write { Settings, BestTime, HistoryRow };

FightRecord wonFight(double ms)
{
    FightRecord fight;
    fight.startedAt = QDateTime::currentDateTimeUtc();
    fight.outcome = FightRecord::Outcome::Won;
    fight.shownMs = ms;
    fight.measuredMs = ms;
    fight.bulletsUsed = 1;
    fight.difficulty = QStringLiteral("Expert");
    return fight;
}

qsizetype fightsIn(const QString &path)
{
    return HistoryDatabase(path).records().size();
}

bool passesIntegrityCheck(const QString &path)
{
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("integrity"));
    db.setDatabaseName(path);
    bool ok = db.open();
    {
        QSqlQuery check(db);
        ok = ok && check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next()
             && check.value(0).toString() == QLatin1String("ok");
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("integrity"));
    return ok;
}

// One attempt at the write, told to failures as the game tells them.
bool attempt(Write write, SettingsStore &store, HistoryLog &history, SaveFailures &failures, float bestTime)
{
    switch (write) {
    case Write::Settings:
        store.setValue(QStringLiteral("Settings"), QStringLiteral("Difficulty"), QStringLiteral("Expert"));
        if (store.sync())
            return true;
        failures.report(QStringLiteral("settings"), store.fileName(), QStringLiteral("Settings: %1").arg(store.fileName()));
        return false;
    case Write::BestTime: {
        bool saved = true;
        recordBestTime(store, bestTime, {}, {}, [&] {
            saved = false;
            failures.report(QStringLiteral("best time"), store.fileName(), QStringLiteral("Best time: %1").arg(store.fileName()));
        });
        return saved;
    }
    case Write::HistoryRow: {
        bool saved = true;
        history.onNotSaved = [&](const QString &path) {
            saved = false;
            failures.report(QStringLiteral("history"), path, QStringLiteral("History: %1").arg(path));
        };
        history.fightEnded(wonFight(bestTime));
        return saved;
    }
    }
    return false;
}

// The Best Times window opened from the menu while a best time is held in memory.
bool unsavedNoteShown(SettingsStore &store)
{
    BestTimesDialog window(store, nullptr, {});
    const auto *note = window.findChild<QLabel *>(QStringLiteral("UnsavedNote"));
    return note && !note->isHidden() && window.height() >= note->geometry().bottom();
}

} // namespace

class TestSaves : public QObject
{
    Q_OBJECT
private slots:
    void failedWrite_data();
    void failedWrite();
    void failedCsvExport_data();
    void failedCsvExport();
};

void TestSaves::failedWrite_data()
{
    QTest::addColumn<Write>("write");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("cause");

    const QString full = QStringLiteral("The disk is full.");
    const QString readOnly = QStringLiteral("The folder is read-only.");
    QTest::newRow("settings, full") << Write::Settings << Fault::DiskFull << "Settings" << full;
    QTest::newRow("settings, read-only") << Write::Settings << Fault::ReadOnly << "Settings" << readOnly;
    QTest::newRow("best time, full") << Write::BestTime << Fault::DiskFull << "Best time" << full;
    QTest::newRow("best time, read-only") << Write::BestTime << Fault::ReadOnly << "Best time" << readOnly;
    QTest::newRow("history row, full") << Write::HistoryRow << Fault::DiskFull << "History" << full;
    QTest::newRow("history row, read-only") << Write::HistoryRow << Fault::ReadOnly << "History" << readOnly;
}

void TestSaves::failedWrite()
{
    QFETCH(Write, write);
    QFETCH(Fault, fault);
    QFETCH(QString, what);
    QFETCH(QString, cause);
    SmallFileSystem fileSystem;
    if (!fileSystem.isMounted())
        QSKIP("a small file system needs root and mount -t tmpfs");
    const QString ini = fileSystem.filePath(QStringLiteral("Trigoza.conf"));
    const QString historyPath = fileSystem.filePath(QStringLiteral("history.sqlite"));
    {
        SettingsStore store(ini);
        ensureBestTimes(store);
        store.setValue(QStringLiteral("Settings"), QStringLiteral("Blood"), QStringLiteral("1"));
        QVERIFY(store.sync());
        QVERIFY(HistoryDatabase(historyPath).add(wonFight(300)));
    }
    QFile file(ini);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray settingsBefore = file.readAll();
    file.close();
    QVERIFY(fileSystem.apply(fault));

    QStringList boxes;
    SaveFailures failures([&](const QString &text) { boxes.append(text); });
    SettingsStore store(ini);
    HistoryLog history(historyPath);
    QVERIFY(!attempt(write, store, history, failures, 150));
    QVERIFY(!attempt(write, store, history, failures, 140));
    const QString path = write == Write::HistoryRow ? historyPath : ini;
    QCOMPARE(boxes, QStringList{QStringLiteral("%1: %2\n\n%3").arg(what, path, cause)});

    // Read back with room again: on a full or read-only file system the
    // history cannot even be opened for reading.
    if (write == Write::BestTime) {
        QCOMPARE(readBestTimes(store).first().time, QStringLiteral("140"));
        QVERIFY(unsavedNoteShown(store));
    }
    QVERIFY(fileSystem.makeRoom(fault));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), settingsBefore);
    file.close();
    QVERIFY(passesIntegrityCheck(historyPath));
    QCOMPARE(fightsIn(historyPath), 1);
    if (write != Write::BestTime)
        return;
    // The best times kept for the run go to disk with the next write that succeeds.
    QVERIFY(store.sync());
    QVERIFY(!unsavedNoteShown(store));
    QCOMPARE(readBestTimes(SettingsStore(ini)).first().time, QStringLiteral("140"));
    QCOMPARE(readBestTimes(SettingsStore(ini)).at(1).time, QStringLiteral("150"));
}

void TestSaves::failedCsvExport_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full") << Fault::DiskFull << "The disk is full.";
    QTest::newRow("read-only") << Fault::ReadOnly << "The folder is read-only.";
}

// The export goes to a small file system while the history stays elsewhere.
void TestSaves::failedCsvExport()
{
    QFETCH(Fault, fault);
    QFETCH(QString, reason);
    SmallFileSystem fileSystem;
    if (!fileSystem.isMounted())
        QSKIP("a small file system needs root and mount -t tmpfs");
    QTemporaryDir historyFolder;
    HistoryDatabase history(historyFolder.filePath(QStringLiteral("history.sqlite")));
    QVERIFY(history.add(wonFight(250)));
    const QString csv = fileSystem.filePath(QStringLiteral("history.csv"));
    QFile old(csv);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old export\n") > 0);
    old.close();
    QVERIFY(fileSystem.apply(fault));

    QCOMPARE(history.saveCsv(csv), reason);
    QVERIFY(fileSystem.makeRoom(fault));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old export\n"));
}

QTEST_MAIN(TestSaves)
#include "tst_saves.moc"
