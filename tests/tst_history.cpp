/*
 * Covers fight history from the numbers up to the dialog. The functions percentile, runningMedian,
 * summarizeTimes, histogram and filterRecords are checked against hand-worked values.
 * HistoryDatabase is opened on SQLite files under one temporary folder. It must return rows field
 * for field in the order added, let several copies write one file, set damaged or newer files
 * aside and start anew, lose only writes where it cannot write, read older files, and return
 * recordings only through replayOf or lastFight. StatisticsDialog is then driven through its
 * labels, filters, charts and buttons, with each modal answer registered before the click that
 * opens it.
 */
#include "history/historycsv.h"
#include "history/historydatabase.h"
#include "history/statistics.h"
#include "history/statisticsdialog.h"
#include "support/modalwindows.h"

#include <QApplication>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QLineSeries>
#include <QListWidget>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <thread>

using Outcome = FightRecord::Outcome;

// Lets HistoryFilter::Period be a QTest data column, as filters_data needs.
Q_DECLARE_METATYPE(HistoryFilter::Period)

namespace {

// One fixed UTC instant is the start of every built record and the "now" given to filterRecords,
// so the period rows never depend on the clock.
const QDateTime Noon(QDate(2026, 12, 12), QTime(12, 0), QTimeZone::utc());

// The shown time sits 7 ms above the measured one, so anything that swaps the two shows up in the
// expected numbers.
FightRecord won(double measuredMs, const QString &difficulty = QStringLiteral("Intermediate"))
{
    FightRecord record;
    record.startedAt = Noon;
    record.outcome = Outcome::Won;
    record.measuredMs = measuredMs;
    record.shownMs = measuredMs + 7;
    record.bulletsUsed = 1;
    record.difficulty = difficulty;
    record.attackIntervalMs = 60;
    record.deathIntervalMs = 60;
    return record;
}

// Starts from a won record and drops both times, since a fight not won carries none.
FightRecord notWon(Outcome outcome, const QString &difficulty = QStringLiteral("Intermediate"))
{
    FightRecord record = won(0, difficulty);
    record.outcome = outcome;
    record.measuredMs.reset();
    record.shownMs.reset();
    return record;
}

// Lists only the set-aside copies in folder, whose names start with history.sqlite.damaged-.
QStringList asideFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("history.sqlite.damaged-*")}, QDir::Files);
}

// Answers the next message box with the given button once it shows.
void answerNextBox(QMessageBox::StandardButton button)
{
    whenModalShows<QMessageBox>([button](QMessageBox *box) { box->button(button)->click(); });
}

// Answers the next file dialog with fileName once it shows.
void answerNextFileDialog(const QString &fileName)
{
    whenModalShows<QFileDialog>([fileName](QFileDialog *dialog) {
        dialog->selectFile(fileName);
        static_cast<QDialog *>(dialog)->accept(); // public in QDialog, checks the name in QFileDialog
    });
}

// Closes the next message box once it shows and keeps its text in *text.
void readNextBox(QString *text)
{
    whenModalShows<QMessageBox>([text](QMessageBox *box) {
        *text = box->text();
        box->close();
    });
}

} // namespace

class HistoryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void percentiles_data();
    void percentiles();
    void runningMedians_data();
    void runningMedians();
    void timeSummary();
    void histogramBins_data();
    void histogramBins();
    void filters_data();
    void filters();

    void storeKeepsEveryField();
    void twoCopiesWriteTheSameFile();
    void twoCopiesWriteAtOnce();
    void damagedFileIsSetAside_data();
    void damagedFileIsSetAside();
    void unwritablePlaceLosesOnlyItsRows_data();
    void unwritablePlaceLosesOnlyItsRows();
    void csvText();
    void versionOneFileKeepsEveryFight();
    void versionTwoFileKeepsEveryFight();
    void replayGoesWithItsRow();

    void dialogWithoutFights();
    void dialogCountsAndFilters();
    void dialogLabelsBinEdges_data();
    void dialogLabelsBinEdges();
    void dialogExportsCsv_data();
    void dialogExportsCsv();
    void dialogClearsOnlyWhenConfirmed_data();
    void dialogClearsOnlyWhenConfirmed();
    void dialogReplaysARecentFight();
    void dialogSendsARecentFightWithItsReplay();

private:
    // A single temporary folder serves the whole run, and every path handed out lies inside it.
    QTemporaryDir m_dir;
    int m_files = 0;
    // Each call names a new subfolder h1, h2 and so on, which is not created here. Each test thus
    // starts with no file, and the database must make the folder itself.
    QString freshPath() { return m_dir.filePath(QStringLiteral("h%1/history.sqlite").arg(++m_files)); }
};

// Setting the default locale to C fixes how the expected labels, such as "60.0 %", write their
// numbers.
void HistoryTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QLocale::setDefault(QLocale::c());
}

// Expected values follow linear interpolation at position p × (n − 1) of the sorted values. For
// p10 of 1..10 the position is 0.9, between 1 and 2, which gives 1.9. For the even median of
// 100..400 it is 1.5, which gives 250. Inputs come unsorted, so percentile must sort them.
void HistoryTest::percentiles_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("expected");

    const QList<double> oneToTen{10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    QTest::newRow("median, odd count") << QList<double>{300, 100, 200} << 0.5 << 200.0;
    QTest::newRow("median, even count") << QList<double>{400, 100, 300, 200} << 0.5 << 250.0;
    QTest::newRow("one value") << QList<double>{213.5} << 0.9 << 213.5;
    QTest::newRow("p10 of 1..10") << oneToTen << 0.1 << 1.9;
    QTest::newRow("p90 of 1..10") << oneToTen << 0.9 << 9.1;
    QTest::newRow("p10 between two") << QList<double>{200, 100} << 0.1 << 110.0;
    QTest::newRow("p0 is the least") << oneToTen << 0.0 << 1.0;
    QTest::newRow("p100 is the most") << oneToTen << 1.0 << 10.0;
    // QCOMPARE takes two NaNs as equal, so this row demands NaN for no values.
    QTest::newRow("no values") << QList<double>{} << 0.5 << std::nan("");
}

void HistoryTest::percentiles()
{
    QFETCH(QList<double>, values);
    QFETCH(double, p);
    QFETCH(double, expected);
    QCOMPARE(percentile(values, p), expected);
}

// Each output is the median of the current value and up to nine before it.
void HistoryTest::runningMedians_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<double>>("expected");

    QTest::newRow("none") << QList<double>{} << QList<double>{};
    QTest::newRow("one") << QList<double>{250} << QList<double>{250};
    // After 100 and 300 the median is 200; after 200 it is the middle of 100, 200 and 300, again
    // 200.
    QTest::newRow("short") << QList<double>{100, 300, 200} << QList<double>{100, 200, 200};
    QTest::newRow("a spike does not move it") << QList<double>{100, 100, 100, 1000} << QList<double>{100, 100, 100, 100};
    // At the eleventh value the window holds 2..11, median 6.5; at the twelfth it holds 3..12,
    // median 7.5.
    QTest::newRow("window of 10 slides")
        << QList<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}
        << QList<double>{1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6.5, 7.5};
}

void HistoryTest::runningMedians()
{
    QFETCH(QList<double>, values);
    QFETCH(QList<double>, expected);
    QCOMPARE(runningMedian(values, 10), expected);
}

void HistoryTest::timeSummary()
{
    // No times give no summary, and one time gives no standard deviation, which needs at least
    // two.
    QVERIFY(!summarizeTimes({}));
    QVERIFY(!summarizeTimes({250})->standardDeviation);

    // The mean is 5 and the squared deviations sum to 32, which the sample deviation divides by n
    // − 1 = 7.
    const auto spread = summarizeTimes({2, 4, 4, 4, 5, 5, 7, 9});
    QVERIFY(spread && spread->standardDeviation);
    QCOMPARE(*spread->standardDeviation, std::sqrt(32.0 / 7)); // the sample's, not the population's 2

    // Two slow fights, then ten that are faster: the last ten leave them out.
    const auto recent = summarizeTimes({1000, 1000, 2, 4, 4, 4, 5, 5, 7, 9, 3, 6});
    QVERIFY(recent);
    QCOMPARE(recent->count, 12);
    QCOMPARE(recent->best, 2.0);
    // (2000 + 49) / 12 = 170.75: the mean keeps the two slow fights.
    QCOMPARE(recent->mean, 170.75);
    // Sorted, the sixth and seventh of the twelve are both 5.
    QCOMPARE(recent->median, 5.0);
    // The last ten, sorted, are 2 3 4 4 4 5 5 6 7 9, and the middle pair 4 and 5 gives 4.5.
    QCOMPARE(recent->recentMedian, 4.5);
}

// Each row gives the width, the left edge of the first bin and the count in each bin. In every row
// the start is the least value rounded down to a multiple of the width.
void HistoryTest::histogramBins_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("start");
    QTest::addColumn<QList<int>>("counts");

    QList<double> oneToHundred;
    for (int i = 1; i <= 100; ++i)
        oneToHundred.append(i);
    QList<int> outlier(21, 0);
    outlier.first() = 5;
    outlier.last() = 1;
    QTest::newRow("none") << QList<double>{} << 0.0 << 0.0 << QList<int>{};
    // With no spread the width is 25, and the bins from 200, 225 and 250 hold 4, 0 and 1.
    QTest::newRow("no spread: 25 ms bins") << QList<double>{200, 200, 260, 200, 200} << 25.0 << 200.0
                                           << QList<int>{4, 0, 1};
    // 2 * 49.5 / cbrt(100) = 21.3 ms, rounded to 20.
    QTest::newRow("Freedman-Diaconis") << oneToHundred << 20.0 << 0.0 << QList<int>{19, 20, 20, 20, 20, 1};
    // An IQR of 25 over six values would give bins near 27.5 ms reaching up to 100000. The row
    // expects 5000 instead: 21 bins, with the five close times in the first and the outlier alone
    // in the last.
    QTest::newRow("an outlier widens the bins to at most 50")
        << QList<double>{200, 210, 220, 230, 240, 100000} << 5000.0 << 0.0 << outlier;
}

void HistoryTest::histogramBins()
{
    QFETCH(QList<double>, values);
    const Histogram bins = histogram(values);
    QTEST(bins.binWidth, "width");
    QTEST(bins.start, "start");
    QTEST(bins.counts, "counts");
}

// Record i carries bulletsUsed i, so first and last name the oldest and newest record kept.
void HistoryTest::filters_data()
{
    QTest::addColumn<QString>("difficulty");
    QTest::addColumn<HistoryFilter::Period>("period");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    // 120 fights, one a day, the last an hour ago, the levels in turn.
    using Period = HistoryFilter::Period;
    QTest::newRow("everything") << QString() << Period::All << 120 << 0 << 119;
    // Levels follow the list order in filters(), so Expert holds each i with i % 4 == 2, from 2 to
    // 118.
    QTest::newRow("one level") << QStringLiteral("Expert") << Period::All << 30 << 2 << 118;
    // Record 90 started 29 days and an hour before Noon and is kept; record 89, an hour past 30
    // days, is not.
    QTest::newRow("last 30 days") << QString() << Period::Last30Days << 30 << 90 << 119;
    QTest::newRow("last 100 fights") << QString() << Period::Last100Fights << 100 << 20 << 119;
    // Custom has only 30 fights and all are kept, so the level is applied before the last 100 are
    // taken.
    QTest::newRow("level, then its last 100") << QStringLiteral("Custom") << Period::Last100Fights << 30 << 3 << 119;
    // The Expert records from 90 to 119 are 90, 94 and so on up to 118: eight fights.
    QTest::newRow("level and 30 days") << QStringLiteral("Expert") << Period::Last30Days << 8 << 90 << 118;
    // Levels match only with the same case.
    QTest::newRow("no such level") << QStringLiteral("expert") << Period::All << 0 << -1 << -1;
}

void HistoryTest::filters()
{
    const QStringList levels{QStringLiteral("Beginner"), QStringLiteral("Intermediate"), QStringLiteral("Expert"),
                             QStringLiteral("Custom")};
    QList<FightRecord> records;
    for (int i = 0; i < 120; ++i) {
        FightRecord record = notWon(Outcome::Lost, levels.at(i % 4));
        record.bulletsUsed = i;
        // Record 119 started an hour before Noon, and each earlier record a day before the next.
        record.startedAt = Noon.addDays(i - 119).addSecs(-3600);
        records.append(record);
    }
    QFETCH(QString, difficulty);
    QFETCH(HistoryFilter::Period, period);
    const QList<FightRecord> kept = filterRecords(records, {difficulty, period}, Noon);
    QTEST(int(kept.size()), "count");
    QTEST(kept.isEmpty() ? -1 : kept.first().bulletsUsed, "first");
    QTEST(kept.isEmpty() ? -1 : kept.last().bulletsUsed, "last");
}

// Fields at the edges of their ranges, a millisecond in the start time and a record older than the
// one before it show two things. Every field survives a reopen, and rows come back in the order
// they were added, not by start time.
void HistoryTest::storeKeepsEveryField()
{
    FightRecord first = won(187.25, QStringLiteral("Expert"));
    first.startedAt = QDateTime(QDate(2026, 12, 12), QTime(17, 42, 12, 345), QTimeZone::utc());
    first.shownMs = 199.25;
    first.bulletsUsed = 3;
    first.timed = true;
    first.attackIntervalMs = 1;
    first.deathIntervalMs = 32767;
    FightRecord second = notWon(Outcome::Cowardice, QStringLiteral("Custom"));
    second.startedAt = first.startedAt.addMSecs(-1); // older, but added later
    FightRecord third = notWon(Outcome::Lost);
    third.bulletsUsed = 5;
    third.challenge = true;

    const QString path = freshPath(); // in a folder that does not exist yet
    {
        HistoryDatabase store(path);
        QVERIFY(store.isOpen());
        QVERIFY(store.notice().isEmpty());
        QVERIFY(store.records().isEmpty());
        for (const FightRecord &record : {first, second, third})
            QVERIFY(store.add(record));
    }
    HistoryDatabase reopened(path);
    QCOMPARE(reopened.records(), (QList<FightRecord>{first, second, third}));
    // Start times come back in UTC.
    QCOMPARE(reopened.records().first().startedAt.timeSpec(), Qt::UTC);
    QVERIFY(reopened.notice().isEmpty());

    // After clear() the store is empty but still takes new rows.
    QVERIFY(reopened.clear());
    QVERIFY(reopened.records().isEmpty());
    QVERIFY(reopened.add(third));
    QCOMPARE(reopened.records(), QList<FightRecord>{third});
}

// Two stores on one file take turns, odd rows through other and even rows through one. A third
// store sees all 40 rows in order, and one sees the rows other wrote, so records() reads the file
// rather than what that store added itself.
void HistoryTest::twoCopiesWriteTheSameFile()
{
    const QString path = freshPath();
    HistoryDatabase one(path);
    HistoryDatabase other(path);
    for (int i = 0; i < 40; ++i) {
        FightRecord record = notWon(Outcome::Lost);
        record.bulletsUsed = i;
        QVERIFY((i % 2 ? other : one).add(record));
    }
    const QList<FightRecord> records = HistoryDatabase(path).records();
    QCOMPARE(records.size(), 40);
    for (int i = 0; i < 40; ++i)
        QCOMPARE(records.at(i).bulletsUsed, i);
    QCOMPARE(one.records(), records);
}

void HistoryTest::twoCopiesWriteAtOnce()
{
    const QString path = freshPath();
    HistoryDatabase(path).add(notWon(Outcome::Lost)); // the file exists before they race
    // Each writer opens its own store in its own thread and adds 100 rows. add() is called before
    // the &&, so every row is tried even after a failure.
    const auto writer = [&path](int first, bool *allAdded) {
        HistoryDatabase store(path);
        *allAdded = true;
        for (int i = first; i < first + 100; ++i) {
            FightRecord record = notWon(Outcome::Lost);
            record.bulletsUsed = i;
            *allAdded = store.add(record) && *allAdded;
        }
    };
    bool oneAdded = false;
    bool otherAdded = false;
    std::thread one(writer, 1000, &oneAdded);
    std::thread other(writer, 2000, &otherAdded);
    one.join();
    other.join();
    QVERIFY(oneAdded);
    QVERIFY(otherAdded);

    QList<int> ones;
    QList<int> others;
    for (const FightRecord &record : HistoryDatabase(path).records())
        (record.bulletsUsed >= 2000 ? others : ones).append(record.bulletsUsed);
    // 200 written plus the one added before the race; each writer's rows keep their order however
    // the two interleave.
    QCOMPARE(ones.size() + others.size(), 201);
    QVERIFY(std::is_sorted(ones.begin(), ones.end()));
    QVERIFY(std::is_sorted(others.begin(), others.end()));
}

void HistoryTest::damagedFileIsSetAside_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("not a database") << QStringLiteral("garbage");
    QTest::newRow("damaged pages") << QStringLiteral("pages");
    QTest::newRow("from a newer version") << QStringLiteral("newer");
}

// Makes one kind of damage and keeps the damaged bytes, then opens a store. The store must open,
// set the file aside once under a timestamped name with its bytes unchanged, and name that copy in
// its notice. It must also start empty and accept writes, and a later opening must have nothing to
// report.
void HistoryTest::damagedFileIsSetAside()
{
    QFETCH(QString, damage);
    const QString path = freshPath();
    const QString folder = QFileInfo(path).absolutePath();
    QVERIFY(QDir().mkpath(folder));
    if (damage == QLatin1String("garbage")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("These are not the bytes of a database.\n").repeated(100));
    } else if (damage == QLatin1String("pages")) {
        {
            HistoryDatabase store(path);
            // 300 rows make the file longer than three 4096-byte pages, so writing two pages from
            // just past the first page leaves that page as it was and breaks what follows.
            for (int i = 0; i < 300; ++i)
                QVERIFY(store.add(won(200 + i)));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.size() > 3 * 4096);
        file.seek(4096 + 100);
        file.write(QByteArray(2 * 4096, '\xa5'));
    } else {
        // A separate named connection sets user_version to 99. The handle is dropped before
        // removeDatabase, which otherwise warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 99")));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("newer"));
    }
    // The bytes are read before the store opens, so they can be compared with the set-aside copy.
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();

    HistoryDatabase store(path);
    QVERIFY(store.isOpen());
    const QStringList aside = asideFiles(folder);
    QCOMPARE(aside.size(), 1);
    // The name ends in 8 digits, a dash and 6 digits.
    QVERIFY(QRegularExpression(QStringLiteral("^history\\.sqlite\\.damaged-\\d{8}-\\d{6}$")).match(aside.first()).hasMatch());
    QFile kept(QDir(folder).filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes);
    QVERIFY(store.notice().contains(aside.first()));

    QVERIFY(store.records().isEmpty());
    QVERIFY(store.add(won(213.5)));
    QCOMPARE(HistoryDatabase(path).records().size(), 1);
    QVERIFY(HistoryDatabase(path).notice().isEmpty());
}

void HistoryTest::unwritablePlaceLosesOnlyItsRows_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("new file in a read-only folder") << false;
    QTest::newRow("read-only file") << true;
}

// Write permission is taken from the folder, or from the file when it exists, and the scope guard
// gives it back however the test ends.
void HistoryTest::unwritablePlaceLosesOnlyItsRows()
{
    QFETCH(bool, fileExists);
    const QString path = freshPath();
    const QString folder = QFileInfo(path).absolutePath();
    QVERIFY(QDir().mkpath(folder));
    if (fileExists)
        QVERIFY(HistoryDatabase(path).add(won(300)));
    const QString locked = fileExists ? path : folder;
    const auto writable = QFile::permissions(locked);
    QVERIFY(QFile::setPermissions(locked, writable & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther)));
    const auto restore = qScopeGuard([&] { QFile::setPermissions(locked, writable); });

    // If the file, or a probe file in the folder, can still be opened for writing, permissions do
    // not stop this user and the test is skipped.
    QFile probe(fileExists ? path : QDir(folder).filePath(QStringLiteral("probe")));
    if (probe.open(QIODevice::ReadWrite)) {
        probe.close();
        if (!fileExists)
            probe.remove();
        QSKIP("Permissions do not stop this user from writing (root?)");
    }

    {
        // A refused write is not damage: add() returns false, there is no notice, the readable
        // rows stay and nothing is set aside.
        HistoryDatabase store(path);
        QVERIFY(!store.add(won(250)));
        QVERIFY(store.notice().isEmpty());
        QCOMPARE(store.records().size(), fileExists ? 1 : 0);
        QVERIFY(asideFiles(folder).isEmpty());

        if (fileExists)
            return; // SQLite gives its WAL files the database's read-only mode; they stay so
        // Once the folder is writable again, the same store adds the row, so a failed creation is
        // tried again on the next add.
        QVERIFY(QFile::setPermissions(locked, writable));
        QVERIFY(store.add(won(200)));
    }
    QCOMPARE(HistoryDatabase(path).records().size(), 1);
}

// Won rows give time_ms from shownMs and measured_ms from measuredMs, while rows not won leave
// both empty. Start times turn into UTC with milliseconds and a Z, so 01:02:03 at +1 hour becomes
// 00:02:03.000Z. The recording is left out, and exportCsv writes the same text as historyCsv.
void HistoryTest::csvText()
{
    FightRecord first = won(187.1, QStringLiteral("Expert"));
    first.startedAt = QDateTime(QDate(2026, 12, 12), QTime(17, 42, 12, 345), QTimeZone::utc());
    first.shownMs = 200;
    first.bulletsUsed = 2;
    first.timed = true;
    first.replay = QByteArrayLiteral("a recording, never exported");
    FightRecord second = notWon(Outcome::Cowardice, QStringLiteral("Custom"));
    second.startedAt = QDateTime(QDate(2026, 12, 13), QTime(1, 2, 3), QTimeZone(3600));
    second.shownMs = 5; // not won: no times, whatever the record holds
    FightRecord third = notWon(Outcome::Lost);
    third.startedAt = Noon;
    third.bulletsUsed = 5;

    const QString expected = QStringLiteral("started_at,outcome,time_ms,measured_ms,bullets_used,difficulty,timed\n"
                                            "2026-12-12T17:42:12.345Z,won,200,187.1,2,Expert,true\n"
                                            "2026-12-13T00:02:03.000Z,cowardice,,,1,Custom,false\n"
                                            "2026-12-12T12:00:00.000Z,lost,,,5,Intermediate,false\n");
    QCOMPARE(historyCsv({first, second, third}), expected);

    HistoryDatabase store(freshPath());
    for (const FightRecord &record : {first, second, third})
        QVERIFY(store.add(record));
    // exportCsv takes an open device, and a QBuffer collects its bytes in memory.
    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    QVERIFY(store.exportCsv(out));
    QCOMPARE(QString::fromUtf8(out.data()), expected);
}

// A file written before fights kept their recordings: every fight is kept,
// none has a replay, and new fights keep theirs.
void HistoryTest::versionOneFileKeepsEveryFight()
{
    const QString path = freshPath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // The copy may carry the source's read-only mode, so owner read and write are set before
    // opening.
    QVERIFY(QFile::copy(QStringLiteral(TRIGOZA_SOURCE_DIR "/tests/data/history-v1.sqlite"), path));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));

    HistoryDatabase store(path);
    QVERIFY(store.isOpen());
    QVERIFY(store.notice().isEmpty());
    const QList<FightRecord> records = store.records();
    // The file holds six fights. The first is compared field by field, exactly one is timed, and
    // none has a recording.
    QCOMPARE(records.size(), 6);
    FightRecord first = won(210.5, QStringLiteral("Beginner"));
    first.startedAt = QDateTime(QDate(2026, 11, 30), QTime(20, 15, 0, 125), QTimeZone::utc());
    first.shownMs = 222.25;
    QCOMPARE(records.first(), first);
    QCOMPARE(records.last().outcome, Outcome::Cowardice);
    QCOMPARE(records.last().attackIntervalMs, 65);
    QCOMPARE(std::count_if(records.begin(), records.end(), [](const FightRecord &r) { return r.timed; }), 1);
    for (const FightRecord &record : records)
        QVERIFY(store.replayOf(record).isEmpty());
    QVERIFY(store.lastFight()->replay.isEmpty());

    // A fight added to the old file keeps its recording.
    FightRecord newer = won(190);
    newer.replay = QByteArrayLiteral("recording");
    QVERIFY(store.add(newer));
    QCOMPARE(store.records().size(), 7);
    QCOMPARE(store.lastFight()->replay, newer.replay);
}

// A file written before challenges were kept: every fight and its recording
// is kept, none is a challenge, and a new challenge keeps its mark.
void HistoryTest::versionTwoFileKeepsEveryFight()
{
    const QString path = freshPath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(QFile::copy(QStringLiteral(TRIGOZA_SOURCE_DIR "/tests/data/history-v2.sqlite"), path));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));

    HistoryDatabase store(path);
    QVERIFY(store.isOpen());
    QVERIFY(store.notice().isEmpty());
    const QList<FightRecord> records = store.records();
    QCOMPARE(records.size(), 4);
    FightRecord first = won(190.25, QStringLiteral("Expert"));
    first.startedAt = QDateTime(QDate(2026, 12, 1), QTime(9, 0, 0, 250), QTimeZone::utc());
    first.shownMs = 201.5;
    QCOMPARE(records.first(), first);
    QCOMPARE(records.at(1).outcome, Outcome::Lost);
    QVERIFY(records.at(1).timed);
    QCOMPARE(records.at(2).deathIntervalMs, 70);
    QVERIFY(std::none_of(records.begin(), records.end(), [](const FightRecord &r) { return r.challenge; }));
    QCOMPARE(store.replayOf(records.first()), QByteArrayLiteral("first recording"));
    QVERIFY(store.replayOf(records.at(1)).isEmpty());
    // The recording holds a zero byte, so its length is given to keep that byte.
    QCOMPARE(store.replayOf(records.at(2)), QByteArray("\x00\x01\xfe", 3));
    QCOMPARE(store.lastFight()->replay, QByteArrayLiteral("last recording"));

    FightRecord challenge = won(175);
    challenge.challenge = true;
    challenge.replay = QByteArrayLiteral("challenge");
    QVERIFY(store.add(challenge));
    QCOMPARE(store.records().size(), 5);
    // The whole record, challenge mark and recording included, comes back through lastFight.
    QCOMPARE(*store.lastFight(), challenge);
}

// The recording is stored with its row and read back only when asked for;
// bytes that are no recording are kept as they are, the row untouched.
void HistoryTest::replayGoesWithItsRow()
{
    FightRecord first = won(187.25);
    // Ten bytes with a zero among them, so the length is given; they are stored and returned
    // unchanged.
    first.replay = QByteArray("\x00\xff damaged", 10);
    FightRecord second = notWon(Outcome::Lost);
    second.startedAt = Noon.addSecs(5);
    HistoryDatabase store(freshPath());
    QVERIFY(store.add(first));
    QVERIFY(store.add(second));

    const QList<FightRecord> records = store.records();
    FightRecord firstRow = first;
    firstRow.replay.clear();
    // records() returns rows without their recordings; replayOf fetches each one, and it is empty
    // where none was stored.
    QCOMPARE(records, (QList<FightRecord>{firstRow, second}));
    QCOMPARE(store.replayOf(records.first()), first.replay);
    QVERIFY(store.replayOf(records.last()).isEmpty());
    QCOMPARE(*store.lastFight(), second);
}

void HistoryTest::dialogWithoutFights()
{
    HistoryDatabase store(freshPath());
    StatisticsDialog dialog(store);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Statistics"));
    // An empty store shows 0 fights, the "No fights yet." label and a dash for the median, with
    // the charts hidden.
    QCOMPARE(labelText(dialog, "fightsValue"), QStringLiteral("0"));
    QCOMPARE(labelText(dialog, "emptyLabel"), QStringLiteral("No fights yet."));
    QVERIFY(!dialog.findChild<QLabel *>(QStringLiteral("emptyLabel"))->isHidden());
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("charts"))->isHidden());
    QCOMPARE(labelText(dialog, "medianValue"), QStringLiteral("–"));

    QList<int> topics;
    // F1 reaches onHelp only when the dialog is the active window; the topic it asks for is 30.
    dialog.onHelp = [&](int topic) { topics.append(topic); };
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_F1);
    QCOMPARE(topics, QList<int>{30}); // "Statistics"
}

void HistoryTest::dialogCountsAndFilters()
{
    // Records built at Noon are moved to now so that they fall within the last 30 days, while old
    // lies 40 days back.
    FightRecord old = won(200, QStringLiteral("Expert"));
    old.startedAt = QDateTime::currentDateTimeUtc().addDays(-40);
    HistoryDatabase store(freshPath());
    for (const FightRecord &record :
         {won(300, QStringLiteral("Beginner")), old, notWon(Outcome::Lost, QStringLiteral("Expert")),
          notWon(Outcome::Cowardice, QStringLiteral("Beginner")), won(250, QStringLiteral("Expert"))}) {
        FightRecord recent = record;
        if (recent.startedAt == Noon)
            recent.startedAt = QDateTime::currentDateTimeUtc();
        QVERIFY(store.add(recent));
    }

    StatisticsDialog dialog(store);
    dialog.show();
    // Fights, won, lost, left, win rate, median.
    const auto shown = [&dialog] {
        QStringList values;
        for (const char *name : {"fightsValue", "wonValue", "lostValue", "leftValue", "winRateValue", "medianValue"})
            values << labelText(dialog, name);
        return values;
    };
    const auto *charts = dialog.findChild<QWidget *>(QStringLiteral("charts"));
    const auto *empty = dialog.findChild<QLabel *>(QStringLiteral("emptyLabel"));
    // Five fights: three won, one lost, one left, so 3/5 gives 60.0 %. The median of the measured
    // times 200, 250 and 300 is 250.0 ms, not the 257.0 the shown times would give.
    QCOMPARE(shown(), QStringList({"5", "3", "1", "1", "60.0 %", "250.0 ms"}));
    QVERIFY(charts->isVisible());
    QVERIFY(!empty->isVisible());
    const auto *points = qobject_cast<QLineSeries *>(
        dialog.findChild<QChartView *>(QStringLiteral("timesChart"))->chart()->series().first());
    QVERIFY(points);
    // The times chart has one point for each won fight only.
    QCOMPARE(points->count(), 3);

    auto *difficulty = dialog.findChild<QComboBox *>(QStringLiteral("difficultyFilter"));
    difficulty->setCurrentIndex(difficulty->findText(QStringLiteral("Expert")));
    // Expert holds old, the loss and the 250 win. Two of three won gives 66.7 %, and the median of
    // 200 and 250 is 225.0 ms.
    QCOMPARE(shown(), QStringList({"3", "2", "1", "0", "66.7 %", "225.0 ms"}));
    QCOMPARE(points->count(), 2);

    difficulty->setCurrentIndex(difficulty->findText(QStringLiteral("Custom")));
    // A level with no fights shows dashes and replaces the charts with the filter message.
    QCOMPARE(shown(), QStringList({"0", "0", "0", "0", "–", "–"}));
    QCOMPARE(empty->text(), QStringLiteral("No fights match this filter."));
    QVERIFY(empty->isVisible());
    QVERIFY(!charts->isVisible());

    auto *period = dialog.findChild<QComboBox *>(QStringLiteral("periodFilter"));
    // Index 0 stands for every level. The last 30 days drop only the fight from 40 days back: 2 of
    // 4 won, and the median of 250 and 300 is 275.0 ms.
    difficulty->setCurrentIndex(0);
    period->setCurrentIndex(period->findText(QStringLiteral("Last 30 days")));
    QCOMPARE(shown(), QStringList({"4", "2", "1", "1", "50.0 %", "275.0 ms"}));
    QVERIFY(charts->isVisible());
}

void HistoryTest::dialogLabelsBinEdges_data()
{
    QTest::addColumn<QList<double>>("times");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("step");

    // 30 fights a step apart, and one lucky one far ahead of them.
    const auto fights = [](double step) {
        // The first time, 18, lies far below the thirty others, which stand one step apart from
        // 250.
        QList<double> times{18};
        for (int i = 0; i < 30; ++i)
            times.append(250 + step * i);
        return times;
    };
    QTest::newRow("50 ms bins: every edge") << fights(7) << 50.0 << 1;
    QTest::newRow("20 ms bins: every second edge") << fights(2) << 20.0 << 2;
    QTest::newRow("10 ms bins: every fifth edge") << fights(1) << 10.0 << 5;
}

// Label i marks edge i × step and reads start + edge × width. Bar i stands at x = i, so its left
// edge is at x − 0.5: with a step of 2 the third label reads start + 4 × width at 3.5. At most 13
// labels appear, the last reaching past the final bar's start, and the axis spans −0.5 to count −
// 0.5.
void HistoryTest::dialogLabelsBinEdges()
{
    QFETCH(QList<double>, times);
    QFETCH(int, step);
    HistoryDatabase store(freshPath());
    for (double time : times)
        QVERIFY(store.add(won(time)));
    StatisticsDialog dialog(store);

    const Histogram bins = histogram(times);
    QTEST(bins.binWidth, "width");
    const auto *chart = dialog.findChild<QChartView *>(QStringLiteral("histogramChart"))->chart();
    auto *axis = qobject_cast<QCategoryAxis *>(chart->axes(Qt::Horizontal).first());
    QVERIFY(axis);
    const QStringList labels = axis->categoriesLabels();
    QVERIFY2(labels.size() <= 13, qPrintable(labels.join(u' ')));
    QCOMPARE(axis->titleText(), QStringLiteral("ms, from the left edge of each %1 ms bin").arg(bins.binWidth));
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const int edge = int(i) * step;
        QCOMPARE(labels.at(i), QString::number(bins.start + edge * bins.binWidth));
        QCOMPARE(axis->endValue(labels.at(i)), edge - 0.5); // bar i stands at x = i
    }
    QVERIFY(labels.size() * step > bins.counts.size()); // the last edge, or one in the last step
    QCOMPARE(axis->min(), -0.5);
    QCOMPARE(axis->max(), bins.counts.size() - 0.5);
}

void HistoryTest::dialogExportsCsv_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("written");
    QTest::newRow("a new file") << QStringLiteral("export/fights.csv") << true;
    QTest::newRow("a folder that is not there") << QStringLiteral("export/missing/fights.csv") << false;
}

// The file dialog answer, and the box reader only when writing should fail, are both registered
// before the click that opens them. A missing subfolder must give a box naming the native path.
void HistoryTest::dialogExportsCsv()
{
    QFETCH(QString, fileName);
    QFETCH(bool, written);
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("export"))));
    const QString path = m_dir.filePath(fileName);
    HistoryDatabase store(freshPath());
    QVERIFY(store.add(won(213.5)));
    QVERIFY(store.add(notWon(Outcome::Lost)));
    StatisticsDialog dialog(store);

    answerNextFileDialog(path);
    QString boxText;
    if (!written)
        readNextBox(&boxText);
    dialog.findChild<QPushButton *>(QStringLiteral("exportButton"))->click();

    QFile file(path);
    // The file opens exactly when it was meant to be written, and its text is then the CSV of the
    // store's rows.
    QCOMPARE(file.open(QIODevice::ReadOnly), written);
    if (written)
        QCOMPARE(QString::fromUtf8(file.readAll()), historyCsv(store.records()));
    else
        QVERIFY2(boxText.contains(QDir::toNativeSeparators(path)), qPrintable(boxText));
}

void HistoryTest::dialogClearsOnlyWhenConfirmed_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("left");
    QTest::newRow("no keeps the fights") << QMessageBox::No << 2;
    QTest::newRow("yes clears them") << QMessageBox::Yes << 0;
}

// The answer is registered before the click because the confirmation is modal. No keeps both
// fights and Yes empties the store; the count label and the charts follow either way.
void HistoryTest::dialogClearsOnlyWhenConfirmed()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, left);
    HistoryDatabase store(freshPath());
    QVERIFY(store.add(won(300)));
    QVERIFY(store.add(notWon(Outcome::Lost)));
    StatisticsDialog dialog(store);
    answerNextBox(answer);
    dialog.findChild<QPushButton *>(QStringLiteral("clearButton"))->click();
    QCOMPARE(store.records().size(), left);
    QCOMPARE(labelText(dialog, "fightsValue"), QString::number(left));
    // The charts hide exactly when no fight is left.
    QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("charts"))->isHidden(), left == 0);
}

QTEST_MAIN(HistoryTest)
void HistoryTest::dialogReplaysARecentFight()
{
    // Recent fights are listed newest first, and a challenge is marked beside its level.
    HistoryDatabase store(freshPath());
    FightRecord first = won(300);
    first.replay = QByteArrayLiteral("first");
    FightRecord second = notWon(Outcome::Lost);
    second.startedAt = Noon.addSecs(60);
    second.replay = QByteArrayLiteral("second");
    FightRecord third = notWon(Outcome::Cowardice);
    third.startedAt = Noon.addSecs(120);
    third.challenge = true;
    for (const FightRecord &record : {first, second, third})
        QVERIFY(store.add(record));

    StatisticsDialog dialog(store);
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("recentFights"));
    auto *replay = dialog.findChild<QPushButton *>(QStringLiteral("replayButton"));
    QCOMPARE(list->count(), 3);
    QVERIFY(list->item(0)->text().contains(QStringLiteral("cowardice")));
    QVERIFY(list->item(0)->text().endsWith(QStringLiteral("(Intermediate, challenge)")));
    QVERIFY(list->item(1)->text().endsWith(QStringLiteral("(Intermediate)")));
    QVERIFY(list->item(2)->text().contains(QStringLiteral("won")));
    list->setCurrentRow(1);
    // The button stays off while onReplay is unset, even with a fight picked.
    QVERIFY(!replay->isEnabled()); // nobody to show it

    QList<FightRecord> replayed;
    // Once a handler is set, picking a row enables the button. A click passes that row's record
    // with its recording loaded, so second arrives with its own bytes.
    dialog.onReplay = [&](const FightRecord &fight) { replayed.append(fight); };
    list->setCurrentRow(2);
    QVERIFY(replay->isEnabled());
    list->setCurrentRow(1);
    replay->click();
    QCOMPARE(replayed, QList<FightRecord>{second});
}

// Save and copy stay disabled until a fight is picked; after that, each hands its own handler the
// fight together with its recording.
void HistoryTest::dialogSendsARecentFightWithItsReplay()
{
    HistoryDatabase store(freshPath());
    FightRecord fight = won(300);
    fight.replay = QByteArrayLiteral("recording");
    QVERIFY(store.add(fight));

    StatisticsDialog dialog(store);
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("recentFights"));
    auto *save = dialog.findChild<QPushButton *>(QStringLiteral("saveFightButton"));
    auto *copy = dialog.findChild<QPushButton *>(QStringLiteral("copyFightLinkButton"));
    QList<FightRecord> saved;
    QList<FightRecord> copied;
    dialog.onSaveFight = [&](const FightRecord &f) { saved.append(f); };
    dialog.onCopyFightLink = [&](const FightRecord &f) { copied.append(f); };
    QVERIFY(!save->isEnabled() && !copy->isEnabled()); // nothing picked
    list->setCurrentRow(0);
    save->click();
    copy->click();
    QCOMPARE(saved, QList<FightRecord>{fight});
    QCOMPARE(copied, QList<FightRecord>{fight});
}

#include "tst_history.moc"
