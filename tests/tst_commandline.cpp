// The program's command line without a display: a bad one is answered in the
// player's language with status 2, Qt's own options still start the game, an
// export or a fight file that cannot be written ends with status 1 and keeps
// the old file, and a fight given to a second copy goes to the first.
#include "fightfile/fightfile.h"
#include "history/historydatabase.h"
#include "shell/singlecopy.h"
#include "support/recordedwin.h"
#include "support/smallfilesystem.h"
#include "support/speaking.h"

#include <QLocalSocket>
#include <QProcess>
#include <QtTest>

namespace {

// Starts the game as a child process, owned by parent, with every display variable removed so it
// has no display unless Qt's own options name a platform. LANGUAGE is set to the given code, and
// LC_ALL and LC_MESSAGES are removed so they cannot choose the language in its place.
QProcess *startProgram(const QStringList &arguments, const QString &language, QObject *parent)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANGUAGE"), language);
    auto *process = new QProcess(parent);
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(TRIGOZA_PROGRAM), arguments);
    return process;
}

// The player's history anew: a fight with a replay, then a newer one without.
void removeHistory()
{
    // Deletes the database file and the -wal and -shm files beside it, so the next history starts
    // with no fights.
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(HistoryDatabase::defaultPath() + QLatin1String(suffix));
}

// Leaves the history with two copies of one recorded win: the older keeps its replay, and the
// newer, started 60 seconds later, has none. It returns the older one, which --save-fight must
// write because the newest fight has no replay to save.
FightSummary historyWithAReplay()
{
    removeHistory();
    RecordedWin w;
    FightSummary withReplay = w.row();
    FightSummary without = withReplay;
    without.replay.clear();
    without.startedAt = withReplay.startedAt.addSecs(60);
    // Opened at the default path, the same one the child program reads when it starts.
    HistoryDatabase history(HistoryDatabase::defaultPath());
    history.add(withReplay);
    history.add(without);
    return withReplay;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void badCommandLine_data();
    void badCommandLine();
    void qtOptionsStartTheGame();
    void failedExportKeepsTheFile_data();
    void failedExportKeepsTheFile();
    void savesTheLastFightWithAReplay();
    void noFightToSave();
    void aSecondCopyHandsItsFightToTheFirst();
};

void TestCommandLine::badCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("parserMessage"); // Qt's English text, translated as the player reads it
    QTest::addColumn<QString>("argument");

    // Qt's parser texts, each with a %1 place. Each row gives the text that fills it: an unknown
    // option appears without its dashes ("--bogus" gives 'bogus'), while an option missing its
    // value keeps them ("--export-history").
    const QString unknown = QStringLiteral("Unknown option '%1'.");
    const QString missing = QStringLiteral("Missing value after '%1'.");
    QTest::newRow("unknown long option") << QStringList{"--bogus"} << "en" << unknown << "bogus";
    QTest::newRow("unknown short option") << QStringList{"-x"} << "en" << unknown << "x";
    QTest::newRow("missing path") << QStringList{"--export-history"} << "en" << missing << "--export-history";
    // A bad option next to --help still makes the command line bad, and Qt's own options placed
    // before it are passed over rather than reported.
    QTest::newRow("beside --help") << QStringList{"--help", "--bogus"} << "en" << unknown << "bogus";
    QTest::newRow("after Qt's options") << QStringList{"-platform", "xcb", "-style=Fusion", "-reverse", "--bogus"}
                                        << "en" << unknown << "bogus";
    QTest::newRow("German") << QStringList{"--bogus"} << "de" << unknown << "bogus";
    QTest::newRow("French, missing path") << QStringList{"--export-history"} << "fr" << missing << "--export-history";
    QTest::newRow("Spanish") << QStringList{"--no-such-thing"} << "es" << unknown << "no-such-thing";
}

void TestCommandLine::badCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, language);
    QFETCH(QString, parserMessage);
    QFETCH(QString, argument);

    QProcess *process = startProgram(arguments, language, this);
    QVERIFY(process->waitForFinished(30000));
    const QString errors = QString::fromLocal8Bit(process->readAllStandardError());
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 2);
    // A bad command line ends with status 2 and prints nothing on standard output; everything it
    // prints goes to standard error.
    QVERIFY(process->readAllStandardOutput().isEmpty());

    // Loads the same language's translations into this test, so the expected text is translated
    // just as the child translates it.
    const Speaking speaking(language);
    const QString message = QCoreApplication::translate("QCommandLineParser", qPrintable(parserMessage)).arg(argument);
    const QString hint = QCoreApplication::translate("CommandLine", "Try \"%1 --help\" for more information.")
                             .arg(QStringLiteral("trigoza"));
    // In any language other than English the hint must really differ from the English text;
    // otherwise an untranslated program would still pass the comparison below.
    if (language != QLatin1String("en"))
        QVERIFY2(hint != QStringLiteral("Try \"trigoza --help\" for more information."), "the hint is not translated");
    // For "--bogus" in English, standard error must be exactly "trigoza: Unknown option 'bogus'."
    // and then the hint, each on its own line ending in a newline.
    QCOMPARE(errors, QStringLiteral("trigoza: %1\n%2\n").arg(message, hint));
}

// Without a display Qt cannot start the game, but these are no bad command
// line: the game is started on Qt's offscreen platform and still runs.
void TestCommandLine::qtOptionsStartTheGame()
{
    QProcess *process = startProgram({"-platform", "offscreen", "-style", "Fusion", "--reverse", "-session", "s1",
                                      "-qwindowtitle=Trigoza"},
                                     QStringLiteral("en"), this);
    QVERIFY(process->waitForStarted());
    // Three seconds without ending counts as the game running. If it ends sooner, the test fails
    // and shows its status and error output.
    const bool ended = process->waitForFinished(3000);
    if (ended)
        QFAIL(qPrintable("the game ended at once with " + QString::number(process->exitCode()) + ": "
                         + QString::fromLocal8Bit(process->readAllStandardError())));
    // The game would otherwise run on, so it is killed and then reaped.
    process->kill();
    process->waitForFinished();
}

void TestCommandLine::failedExportKeepsTheFile_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("option");
    // Each of the two options is tried against both faults: a full disk and a read-only folder.
    QTest::newRow("full disk") << false << "--export-history";
    QTest::newRow("read-only folder") << true << "--export-history";
    QTest::newRow("fight file, full disk") << false << "--save-fight";
    QTest::newRow("fight file, read-only folder") << true << "--save-fight";
}

void TestCommandLine::failedExportKeepsTheFile()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, option);
    // A history holding a fight with a replay gives both options something to write, so the
    // failure can only come from writing the file.
    historyWithAReplay();
    // A 64k tmpfs mounted for this test. The fault is set on it only after the old file has been
    // written.
    SmallFileSystem fileSystem(QStringLiteral("64k"));
    if (!fileSystem.isMounted())
        QSKIP("a small file system needs root and mount -t tmpfs");
    const QString csv = fileSystem.filePath(QStringLiteral("fights.csv"));
    QFile before(csv);
    // The old content, written before the fault, which the failed export must leave unchanged.
    QVERIFY(before.open(QIODevice::WriteOnly) && before.write("the export before\n") > 0);
    before.close();
    QVERIFY(fileSystem.apply(readOnly ? Fault::ReadOnly : Fault::DiskFull));

    QProcess *process = startProgram({option, csv}, QStringLiteral("en"), this);
    QVERIFY(process->waitForFinished(30000));
    QCOMPARE(process->exitCode(), 1);
    // The error must start with the path that could not be written, as the child's locale encodes
    // it.
    QVERIFY(process->readAllStandardError().startsWith("trigoza: cannot write " + csv.toLocal8Bit()));
    QVERIFY(before.open(QIODevice::ReadOnly));
    QCOMPARE(before.readAll(), QByteArray("the export before\n"));
}

void TestCommandLine::savesTheLastFightWithAReplay()
{
    const FightSummary fight = historyWithAReplay();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("duel.trigoza"));
    QProcess *process = startProgram({"--save-fight", path}, QStringLiteral("en"), this);
    QVERIFY(process->waitForFinished(30000));
    QCOMPARE(process->readAllStandardError(), QByteArray());
    QCOMPARE(process->exitCode(), 0);
    const FightFileDecode saved = readFightFile(path);
    QVERIFY2(saved.file, qPrintable(saved.detail));
    // The saved fight is the older one that has a replay, not the newest fight in the history.
    QCOMPARE(saved.file->fight, fight);
    // A fight saved from the command line carries no sender name.
    QVERIFY(saved.file->senderName.isEmpty());
}

void TestCommandLine::noFightToSave()
{
    removeHistory();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("duel.trigoza"));
    QProcess *process = startProgram({"--save-fight", path}, QStringLiteral("en"), this);
    QVERIFY(process->waitForFinished(30000));
    QCOMPARE(process->exitCode(), 1);
    QCOMPARE(process->readAllStandardError(), QByteArray("trigoza: the fight history holds no fight with a replay\n"));
    // When there is nothing to save, no file is created at the path, not even an empty one.
    QVERIFY(!QFile::exists(path));
}

// The first copy takes over a socket left behind; the second, given a fight,
// hands it over and ends at once with status 0.
void TestCommandLine::aSecondCopyHandsItsFightToTheFirst()
{
    QTemporaryDir runtime;
    // Set before the socket name is asked for and before either copy starts. startProgram copies
    // the system environment, so the test and both children agree on one socket in the temporary
    // folder.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QString socket = SingleCopy::socketName();
    QVERIFY(socket.startsWith(runtime.path()));
    // A plain file stands at the socket's path, like one left behind by a copy that did not close.
    // The first copy must still open its server there.
    QFile leftBehind(socket);
    QVERIFY(leftBehind.open(QIODevice::WriteOnly));
    leftBehind.close();

    QProcess *first = startProgram({"-platform", "offscreen"}, QStringLiteral("en"), this);
    QVERIFY(first->waitForStarted());
    // Each retry makes one probe that waits up to 100 ms for a connection. Retries go on until the
    // first copy's server answers or 15 s pass, and only then can the first copy take a fight.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QLocalSocket probe;
            probe.connectToServer(socket);
            return probe.waitForConnected(100);
        }(),
        15000);
    // The second copy, given a fight argument, must end by itself with status 0 while the first
    // keeps running.
    QProcess *second = startProgram({"-platform", "offscreen", "trigoza:AAAA"}, QStringLiteral("en"), this);
    QVERIFY(second->waitForFinished(15000));
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);
    first->kill();
    first->waitForFinished();
    // Cleared so the runtime folder set here does not reach later tests in this process.
    qunsetenv("XDG_RUNTIME_DIR");
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
