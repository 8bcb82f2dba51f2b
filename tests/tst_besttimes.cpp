/*
 * Tests the best-times table functions and generalNumberText against a settings file in a fresh
 * temporary directory. Data rows give a table as ten values in key order, with Absent marking a
 * missing key; writeTable puts them into the store, the function under test runs, and tableOnDisk
 * reads back what the file holds. The same executable also serves as other running copies of the
 * game: main sends "--recorder" and "--churn" to child loops that OtherCopy starts and drives over
 * stdin and stdout, so several processes can share one file.
 */
#include "besttimes/besttimes.h"
#include "settings/numbertext.h"
#include "settings/settingsstore.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <iostream>
#include <string>

namespace {

const QString Scores = QStringLiteral("Scores");
// Marker that readTable returns for a missing key and writeTable skips, so rows can describe keys
// that are not in the store at all.
const QString Absent = QStringLiteral("<absent>");
// Compared character for character with the text the code under test passes to its prompt
// callback.
const QString Prompt = QStringLiteral("You have achived a high score! Please type your name:");

// A table as ten values in key order: Name1, Score1, ... Name5, Score5;
// Absent for a key that is not in the store.
QStringList tableKeys()
{
    QStringList keys;
    // Index 2k holds Name(k+1) and 2k+1 holds Score(k+1), the layout that every expected table in
    // this file follows.
    for (int rank = 1; rank <= 5; ++rank)
        keys << QStringLiteral("Name%1").arg(rank) << QStringLiteral("Score%1").arg(rank);
    return keys;
}

QStringList readTable(const SettingsStore &store)
{
    QStringList values;
    for (const QString &key : tableKeys())
        values << (store.contains(Scores, key) ? store.value(Scores, key) : Absent);
    return values;
}

void writeTable(SettingsStore &store, const QStringList &values)
{
    const QStringList keys = tableKeys();
    for (int i = 0; i < keys.size(); ++i) {
        // Skipped keys are not removed, only left unwritten; init gives each row a new directory,
        // so they really are absent.
        if (values.at(i) != Absent)
            store.setValue(Scores, keys.at(i), values.at(i));
    }
    // Written through to the file before the code under test or tableOnDisk reads it.
    store.sync();
}

// The table as it is on disk now, parsed from a copy so that no cached view
// of this process can hide what another process wrote.
QStringList tableOnDisk(const QString &iniPath)
{
    // Counts across calls so each copy gets its own name, e.g. Trigoza.ini.copy1, then .copy2.
    static int copies = 0;
    const QString copy = iniPath + QStringLiteral(".copy%1").arg(++copies);
    // With no file to copy the result is an empty list, which differs from every ten-value
    // expectation, so the comparison fails.
    if (!QFile::copy(iniPath, copy))
        return {};
    const SettingsStore store(copy);
    const QStringList values = readTable(store);
    QFile::remove(copy);
    return values;
}

const QStringList DefaultTable = {
    "Anonymous", "999999", "Anonymous", "999999", "Anonymous", "999999",
    "Anonymous", "999999", "Anonymous", "999999"};

QStringList tableOf(std::initializer_list<const char *> values)
{
    QStringList list;
    for (const char *v : values)
        list << QString::fromUtf8(v);
    return list;
}

// --- child processes: other running copies of the game ----------------------

// Reads lines "<name> <time> <time> ..."; records the times one after the
// other and answers "entered" when all of them entered the table.
int runRecorder(const QString &iniPath)
{
    SettingsStore store(iniPath);
    std::string line;
    while (std::getline(std::cin, line)) {
        QStringList parts = QString::fromStdString(line).split(u' ');
        const QString name = parts.takeFirst();
        bool entered = true;
        for (const QString &time : parts) {
            // recordBestTime stays on the left of && so every time is recorded even after an
            // earlier one was rejected; the prompt always answers with the line's name.
            entered = ::recordBestTime(
                          store, time.toFloat(),
                          [&](const QString &, const QString &, const QString &) { return name; }, {})
                      && entered;
        }
        // Exactly one reply per input line, flushed by endl, so the parent's answer() can match
        // replies to requests.
        std::cout << (entered ? "entered" : "rejected") << std::endl;
    }
    return 0;
}

// Records and resets without end, as fast as it can; says "writing" once the
// first change is on disk.
int runChurn(const QString &iniPath)
{
    SettingsStore store(iniPath);
    const auto answer = [](const QString &, const QString &, const QString &) {
        return QStringLiteral("Churn");
    };
    // Every seventh pass resets; the other six record 1000 - (i % 7) * 100.25, i.e. 899.75, 799.5,
    // 699.25, 599, 498.75, 398.5, so the writes keep changing the table.
    for (int i = 0;; ++i) {
        if (i % 7 == 0)
            ::resetBestTimes(store);
        else
            ::recordBestTime(store, 1000.0f - static_cast<float>(i % 7) * 100.25f, answer, {});
        // Printed after the first pass, the reset, has returned, so a complete file exists before
        // the parent starts its delay.
        if (i == 0)
            std::cout << "writing" << std::endl;
    }
}

// Runs this test executable as a child process in the given mode on the same ini file.
class OtherCopy
{
public:
    explicit OtherCopy(const QString &iniPath, const char *mode = "--recorder")
    {
        // The child's stderr goes to this process's stderr, while its stdout stays readable for
        // the answers.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), iniPath});
        m_process.waitForStarted();
    }
    ~OtherCopy()
    {
        // Killing in the destructor means a child that never finishes cannot outlive its test;
        // churn children only ever stop this way.
        m_process.kill();
        m_process.waitForFinished();
    }
    void send(const QString &name, const QList<float> &times)
    {
        QString line = name;
        for (const float time : times)
            line += u' ' + generalNumberText(time);
        m_process.write(line.toUtf8() + '\n');
        m_process.waitForBytesWritten();
    }
    QString answer()
    {
        // Waits until a whole line is buffered or 20 seconds pass with no new data; in the second
        // case readLine gives an empty or partial line, which the callers' checks then reject.
        while (!m_process.canReadLine() && m_process.waitForReadyRead(20000)) {
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    // Sends a single time and blocks until the child has answered for it.
    QString record(float time, const QString &name)
    {
        send(name, {time});
        return answer();
    }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

} // namespace

class TestBestTimes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstStart_data();
    void firstStart();
    void resetRestoresDefaults();
    void recordBestTime_data();
    void recordBestTime();
    void sortBestTimes_data();
    void sortBestTimes();
    void numberText_data();
    void numberText();
    void rewriteThatLooksUnchangedIsSeen();
    void copiesRecordingTogetherLoseNothing();
    void entryOfAnotherCopyDuringPromptIsKept();
    void tableFilledByAnotherCopyDuringPrompt();
    void killDuringWriteLeavesCompleteTable();

private:
    // Held by pointer so init can create a new directory before each test row and cleanup can
    // delete it, file included.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_ini;
};

void TestBestTimes::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_ini = m_dir->filePath(QStringLiteral("Trigoza.ini"));
}

void TestBestTimes::cleanup()
{
    m_dir.reset();
}

void TestBestTimes::firstStart_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    // Ten Absent values: the store has no table keys at all.
    const QStringList none(10, Absent);
    QTest::newRow("no table") << none << DefaultTable;
    QStringList emptyFirst = tableOf({"Ann", "", "Bob", "200", "Cy", "300", "Di", "400", "Ed", "500"});
    // An empty Score1 makes ensureBestTimes replace the whole table, names included.
    QTest::newRow("empty Score1 resets names too") << emptyFirst << DefaultTable;
    QStringList onlyFirst = none;
    onlyFirst[1] = QStringLiteral("123.5");
    // Only Score1 is set; it is not empty, so nothing is replaced and the other nine keys stay
    // absent.
    QTest::newRow("Score1 alone is left alone") << onlyFirst << onlyFirst;
}

void TestBestTimes::firstStart()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    SettingsStore store(m_ini);
    writeTable(store, before);

    ::ensureBestTimes(store);

    QCOMPARE(tableOnDisk(m_ini), after);
}

void TestBestTimes::resetRestoresDefaults()
{
    SettingsStore store(m_ini);
    // Values of every sort, empty name and non-number score included; the reset must still write
    // the default table.
    writeTable(store, tableOf({"Ann", "1.5", "Bob", "2", "", "3", "Di", "x", "Ed", "5"}));
    ::resetBestTimes(store);
    QCOMPARE(tableOnDisk(m_ini), DefaultTable);
    ::ensureBestTimes(store); // the next start does not reset it again
    QCOMPARE(tableOnDisk(m_ini), DefaultTable);
}

void TestBestTimes::recordBestTime_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<float>("time");
    QTest::addColumn<QString>("answer"); // empty: the prompt was cancelled
    QTest::addColumn<bool>("entered");
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QStringList>("after");

    const QStringList ranked = tableOf({"A", "100", "B", "150.25", "C", "200", "D", "300", "E", "400"});
    // The fifth time 187.6 is the limit that the rounding rows below compare against.
    const QStringList limit1876 = tableOf({"A", "100", "B", "150.25", "C", "160", "D", "180", "E", "187.6"});
    QStringList limit1873 = limit1876;
    limit1873[9] = QStringLiteral("187.3456");
    // Puts "New" with the given time in fifth place, which is where each qualifying time in these
    // rows lands.
    const auto withFifth = [](QStringList table, const char *time) {
        table[8] = QStringLiteral("New");
        table[9] = QString::fromLatin1(time);
        return table;
    };

    // The suggested name is the old Name5, which the new entry pushes out of the table.
    QTest::newRow("first win after reset") << DefaultTable << 523.4567f << "Ann" << true << "Anonymous"
        << tableOf({"Ann", "523.4567", "Anonymous", "999999", "Anonymous", "999999", "Anonymous", "999999",
                    "Anonymous", "999999"});
    // 150.25 ties with B and is placed after it, so the older time keeps its rank and E drops out.
    QTest::newRow("equal time goes below the older entry") << ranked << 150.25f << "New" << true << "E"
        << tableOf({"A", "100", "B", "150.25", "New", "150.25", "C", "200", "D", "300"});
    // The limit is Score5 rounded to a whole number: 187.6 gives 188 and 187.8 <= 188, while
    // 187.3456 gives 187 and 187.2 > 187.
    QTest::newRow("187.6 rounds to 188 and lets 187.8 in") << limit1876 << 187.8f << "New" << true << "E"
        << withFifth(limit1876, "187.8");
    QTest::newRow("187.3456 rounds to 187 and keeps 187.2 out") << limit1873 << 187.2f << "New" << false << ""
        << limit1873;
    QTest::newRow("a time equal to the limit qualifies") << limit1873 << 187.0f << "New" << true << "E"
        << withFifth(limit1873, "187");
    QStringList halfDown = limit1876;
    halfDown[9] = QStringLiteral("186.5");
    // Halves round to even: 186.5 gives 186, so 186.2 is out; 187.5 gives 188, so 187.9 is in.
    QTest::newRow("a half rounds to even: 186.5 keeps 186.2 out") << halfDown << 186.2f << "New" << false << ""
        << halfDown;
    QStringList halfUp = limit1876;
    halfUp[9] = QStringLiteral("187.5");
    QTest::newRow("a half rounds to even: 187.5 lets 187.9 in") << halfUp << 187.9f << "New" << true << "E"
        << withFifth(halfUp, "187.9");
    QStringList noFifth = ranked;
    noFifth[9] = Absent;
    const QStringList withNew = withFifth(ranked, "5000");
    // A missing fifth score counts as 999999, so 5000 qualifies and takes fifth place.
    QTest::newRow("absent Score5 counts as 999999") << noFifth << 5000.0f << "New" << true << "E" << withNew;
    QStringList garbageFifth = ranked;
    garbageFifth[9] = QStringLiteral("fast");
    QTest::newRow("a Score5 that is no number counts as 999999") << garbageFifth << 5000.0f << "New" << true
        << "E" << withNew;
    // 400.6 is above the limit 400, so no prompt is shown and the table is left as it was.
    QTest::newRow("too slow for the table") << ranked << 400.6f << "New" << false << "" << ranked;

    // Every name row starts from the default table and records 7, which takes first place; only
    // Name1 and Score1 change.
    const auto nameRow = [&](const char *tag, const QString &answer, const QString &stored) {
        QStringList after = DefaultTable;
        after[0] = stored;
        after[1] = QStringLiteral("7");
        QTest::newRow(tag) << DefaultTable << 7.0f << answer << true << "Anonymous" << after;
    };
    // Names keep their first 25 characters: 20 x plus abcde, and fghij is dropped.
    nameRow("30 characters keep the first 25", QString(20, u'x') + QStringLiteral("abcde") + QStringLiteral("fghij"),
            QString(20, u'x') + QStringLiteral("abcde"));
    nameRow("trailing blanks go, leading blanks stay", QStringLiteral("  Bob   "), QStringLiteral("  Bob"));
    // Cutting 24 y plus " zzzz" at 25 leaves a trailing blank, and trimming then removes it.
    nameRow("the cut can leave a trailing blank to remove", QString(24, u'y') + QStringLiteral(" zzzz"),
            QString(24, u'y'));
    nameRow("blanks only store an empty name", QStringLiteral("     "), QString());
    nameRow("a cancelled prompt stores an empty name", QString(), QString());

    QStringList longFifth = DefaultTable;
    longFifth[8] = QStringLiteral("Abcdefghijklmnopqrstuvwx yz and more");
    QStringList longAfter = longFifth;
    longAfter[0] = QStringLiteral("Abcdefghijklmnopqrstuvwx");
    longAfter[1] = QStringLiteral("7");
    longAfter[8] = QStringLiteral("Anonymous");
    // Name5 is cut to 25 characters, 24 letters and a blank; trimming leaves 24 letters. After the
    // insert the fourth Anonymous moves into fifth place.
    QTest::newRow("the suggested name is cut and trimmed too")
        << longFifth << 7.0f << "Abcdefghijklmnopqrstuvwx" << true << "Abcdefghijklmnopqrstuvwx" << longAfter;
}

void TestBestTimes::recordBestTime()
{
    QFETCH(QStringList, before);
    QFETCH(float, time);
    QFETCH(QString, answer);
    QFETCH(bool, entered);
    QFETCH(QString, suggested);
    QFETCH(QStringList, after);
    SettingsStore store(m_ini);
    writeTable(store, before);

    // Collects title, text and initial name from every prompt; after one qualifying time it holds
    // exactly three values.
    QStringList prompts;
    int tablesShown = 0;
    const bool result = ::recordBestTime(
        store, time,
        [&](const QString &title, const QString &text, const QString &initial) {
            prompts << title << text << initial;
            return answer;
        },
        [&] { ++tablesShown; });

    QCOMPARE(result, entered);
    // A prompt appears only for a time that enters the table, and the table is shown once after
    // it.
    QCOMPARE(prompts, (entered ? QStringList{"Congratulations", Prompt, suggested} : QStringList()));
    QCOMPARE(tablesShown, entered ? 1 : 0);
    QCOMPARE(tableOnDisk(m_ini), after);
}

void TestBestTimes::sortBestTimes_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("default table stays") << DefaultTable << DefaultTable;
    // Equal times keep their order: B stays before D at 100 and A before C at 300.
    QTest::newRow("stable by time")
        << tableOf({"A", "300", "B", "100", "C", "300", "D", "100", "E", "50.5"})
        << tableOf({"E", "50.5", "B", "100", "D", "100", "A", "300", "C", "300"});
    // "quick", "" and "1,5" cannot be read as numbers and sort as 999999; the comma is not taken
    // as a decimal point.
    QTest::newRow("a score that is no number reads as 999999")
        << tableOf({"A", "quick", "B", "100", "C", "", "D", "1,5", "E", "200"})
        << tableOf({"B", "100", "E", "200", "A", "999999", "C", "999999", "D", "999999"});
    // Scores are rewritten in general form, e.g. "0100.50" becomes 100.5, "1e3" becomes 1000 and
    // 187.345678 is cut to seven significant digits, 187.3457.
    QTest::newRow("leading blanks accepted, general form written")
        << tableOf({"A", " 187.345678", "B", "0100.50", "C", "1e3", "D", "2", "E", "3"})
        << tableOf({"D", "2", "E", "3", "B", "100.5", "A", "187.3457", "C", "1000"});
    QStringList missing = DefaultTable;
    missing[2] = Absent;
    missing[3] = QStringLiteral("5");
    QStringList missingAfter = DefaultTable;
    missingAfter[0] = QString();
    missingAfter[1] = QStringLiteral("5");
    // Name2 is missing while Score2 is 5; sorting moves that entry to first place and writes its
    // name as an empty text.
    QTest::newRow("an absent name is written back empty") << missing << missingAfter;
}

void TestBestTimes::sortBestTimes()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    SettingsStore store(m_ini);
    writeTable(store, before);

    ::sortBestTimes(store);

    QCOMPARE(tableOnDisk(m_ini), after);
}

void TestBestTimes::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // The general form uses seven significant digits, drops trailing zeros and switches to a
    // capital-E exponent past seven integer digits, e.g. 12345678 becomes 1.234568E+07.
    QTest::newRow("whole") << 999999.0 << "999999";
    // Single-precision values widened to double still come out as their short decimal form.
    QTest::newRow("single 187.3456") << double(187.3456f) << "187.3456";
    QTest::newRow("single 523.4567") << double(523.4567f) << "523.4567";
    QTest::newRow("single 0.1") << double(0.1f) << "0.1";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("no trailing zeros") << 100.5 << "100.5";
    QTest::newRow("seven digits") << 1234567.8 << "1234568";
    QTest::newRow("small") << 0.000123 << "0.000123";
    QTest::newRow("huge") << 12345678.0 << "1.234568E+07";
}

void TestBestTimes::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(generalNumberText(value), text);
}

// Another copy rewrote the table with a file of the same size and the same
// modification time (same clock tick) as the one this copy has read.
void TestBestTimes::rewriteThatLooksUnchangedIsSeen()
{
    SettingsStore store(m_ini);
    writeTable(store, tableOf({"Ann", "100", "Bob", "200", "Cy", "300", "Di", "400", "Ed", "500"}));
    // Reading a value first makes the store take in the file as it is now.
    QCOMPARE(store.value(Scores, QStringLiteral("Name1")), QStringLiteral("Ann"));
    QFile file(m_ini);
    const QDateTime seen = QFileInfo(file).lastModified();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // Each replacement keeps the length of the original text, so the file size does not change.
    text.replace("Ann", "Zoe").replace("Score2=200", "Score2=150");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), text.size());
    QVERIFY(file.flush());
    // Putting the old modification time back means size and time both match what the store saw
    // before.
    QVERIFY(file.setFileTime(seen, QFileDevice::FileModificationTime));
    file.close();

    QVERIFY(::recordBestTime(store, 120.0f, [](auto &&...) { return QStringLiteral("Me"); }, {}));

    // Zoe and Bob's 150 prove the rewritten file was read; 120 ranks second and Ed's 500 drops
    // out.
    QCOMPARE(tableOnDisk(m_ini), tableOf({"Zoe", "100", "Me", "120", "Bob", "150", "Cy", "300", "Di", "400"}));
}

// Two copies enter bursts of times at the same moment, round after round.
// Whatever the order, the five best times must end up in the table: such a
// time always qualifies, and nothing but a better time can push it out.
void TestBestTimes::copiesRecordingTogetherLoseNothing()
{
    SettingsStore store(m_ini);
    ::ensureBestTimes(store);
    OtherCopy a(m_ini);
    OtherCopy b(m_ini);
    constexpr int Burst = 6;
    // Times only fall from round to round, so each newly sent time is better than all earlier ones
    // and always qualifies.
    float next = 10000.0f;
    for (int round = 0; round < 20; ++round) {
        QList<float> timesA;
        QList<float> timesB;
        for (int i = 0; i < Burst; ++i) {
            timesA << next;
            // B's time is one below A's in each step and the next step is 2 lower, e.g. round 0
            // sends A 10000..9990 and B 9999..9989.
            timesB << next - 1.0f;
            next -= 2.0f;
        }
        a.send(QStringLiteral("A"), timesA);
        b.send(QStringLiteral("B"), timesB);
        // Each child replies only after its whole burst, so both bursts are done before the table
        // is read.
        QVERIFY(!a.answer().isEmpty());
        QVERIFY(!b.answer().isEmpty());
        // After round 0, best is 9989, so the table must read B 9989, A 9990, B 9991, A 9992, B
        // 9993.
        const float best = timesB.last();
        QStringList expected;
        for (int rank = 0; rank < 5; ++rank)
            expected << (rank % 2 ? "A" : "B") << generalNumberText(best + static_cast<float>(rank));
        QCOMPARE(tableOnDisk(m_ini), expected);
    }
}

// This copy's prompt is open while another copy enters its time; the new
// entry must not be written over the other's.
void TestBestTimes::entryOfAnotherCopyDuringPromptIsKept()
{
    SettingsStore store(m_ini);
    ::ensureBestTimes(store);
    OtherCopy other(m_ini);
    // Early's 300 is already in the table before this copy records.
    QCOMPARE(other.record(300.0f, QStringLiteral("Early")), QStringLiteral("entered"));

    const bool entered = ::recordBestTime(
        store, 200.0f,
        [&](const QString &, const QString &, const QString &) {
            // This runs while this copy's prompt is open, so Other's 250 reaches the file between
            // the qualifying check and the write.
            other.record(250.0f, QStringLiteral("Other"));
            return QStringLiteral("Me");
        },
        {});

    QVERIFY(entered);
    // Only the first four ranks are checked: the three new entries in time order, then the first
    // default entry.
    QCOMPARE(tableOnDisk(m_ini).mid(0, 8),
             tableOf({"Me", "200", "Other", "250", "Early", "300", "Anonymous", "999999"}));
}

void TestBestTimes::tableFilledByAnotherCopyDuringPrompt()
{
    SettingsStore store(m_ini);
    ::ensureBestTimes(store);
    OtherCopy other(m_ini);
    int tablesShown = 0;

    const bool entered = ::recordBestTime(
        store, 500.0f,
        [&](const QString &, const QString &, const QString &) {
            // While the prompt is open the other copy fills all five places with times 1 to 5, all
            // better than 500.
            for (int i = 1; i <= 5; ++i)
                other.record(static_cast<float>(i), QStringLiteral("Fast"));
            return QStringLiteral("Me");
        },
        [&] { ++tablesShown; });

    // 500 no longer qualifies after the prompt, so nothing is entered, the table is not shown and
    // this copy's entry is not written.
    QVERIFY(!entered);
    QCOMPARE(tablesShown, 0);
    QCOMPARE(tableOnDisk(m_ini),
             tableOf({"Fast", "1", "Fast", "2", "Fast", "3", "Fast", "4", "Fast", "5"}));
}

// Another copy is killed while it writes the table over and over; what is on
// disk must always be a complete, sorted table, and the next change must go
// through although the dead copy may have left its lock behind.
void TestBestTimes::killDuringWriteLeavesCompleteTable()
{
    // Different delays kill the child at different points of its write cycle.
    for (const int delayMs : {0, 2, 5, 9, 14, 20, 27, 35}) {
        OtherCopy churn(m_ini, "--churn");
        // Waiting for "writing" makes sure the file exists before the kill.
        QCOMPARE(churn.answer(), QStringLiteral("writing"));
        QThread::msleep(delayMs);
        churn.kill();

        const QStringList table = tableOnDisk(m_ini);
        // Ten values, each name Churn or Anonymous and each score a number; Absent is no number,
        // so a missing key fails this check.
        QCOMPARE(table.size(), 10);
        // Starts at 0 so the first time only has to be a number; every later time must be no
        // smaller than the one above it.
        double previous = 0;
        for (int rank = 0; rank < 5; ++rank) {
            QVERIFY2(table.at(2 * rank) == "Churn" || table.at(2 * rank) == "Anonymous", qPrintable(table.join(u',')));
            bool number = false;
            const double time = table.at(2 * rank + 1).toDouble(&number);
            QVERIFY2(number && time >= previous, qPrintable(table.join(u',')));
            previous = time;
        }

        // A copy killed inside the settings store's own lock, before it wrote
        // its id there, leaves an empty lock that Qt takes over only after 30
        // seconds; that wait is not what this test is about.
        const QFileInfo storeLock(m_ini + QStringLiteral(".lock"));
        if (storeLock.exists() && storeLock.size() == 0)
            QFile::remove(storeLock.filePath());

        SettingsStore store(m_ini);
        // A new best time must enter at once and take first place, whatever lock state the kill
        // left behind.
        QVERIFY(::recordBestTime(store, 0.5f, [](auto &&...) { return QStringLiteral("Next"); }, {}));
        QCOMPARE(tableOnDisk(m_ini).mid(0, 2), (QStringList{"Next", "0.5"}));
    }
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // With exactly a mode and a path the process runs as a child copy; any other arguments run the
    // tests.
    if (argc == 3 && qstrcmp(argv[1], "--recorder") == 0)
        return runRecorder(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--churn") == 0)
        return runChurn(QString::fromLocal8Bit(argv[2]));
    TestBestTimes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_besttimes.moc"
