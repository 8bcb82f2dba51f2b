// A Wayland screen locker that tells no other program (swaylock), found among
// the processes: a fake process list with each process's name and environment,
// as the system's /proc gives them.
#include "platform/wayland/lockerwatch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Laid out as /proc lays out each process: a comm file with the name and an environ file.
struct FakeProcess
{
    QString name;
    QByteArray environ; // NUL-separated, as /proc/<pid>/environ
};

// Creates root/<pid>/comm and root/<pid>/environ, with comm ending in a newline as /proc's does. A
// failing QVERIFY here returns only from this helper, though it still fails the test.
void addProcess(const QString &root, int pid, const FakeProcess &process)
{
    const QString dir = root + u'/' + QString::number(pid);
    QVERIFY(QDir().mkpath(dir));
    QFile comm(dir + QStringLiteral("/comm"));
    QVERIFY(comm.open(QIODevice::WriteOnly));
    comm.write(process.name.toLocal8Bit() + '\n');
    QFile environ(dir + QStringLiteral("/environ"));
    QVERIFY(environ.open(QIODevice::WriteOnly));
    environ.write(process.environ);
}

// An environment with these two variables; runtime: this test's own when empty.
QByteArray environment(const QByteArray &display, QByteArray runtime = {})
{
    if (runtime.isEmpty())
        runtime = qgetenv("XDG_RUNTIME_DIR");
    // Two variables with one NUL between them and none after the last. The watch compares them
    // with its own display name and runtime folder.
    return "WAYLAND_DISPLAY=" + display + '\0' + "XDG_RUNTIME_DIR=" + runtime;
}

} // namespace

class TestLockerWatch : public QObject
{
    Q_OBJECT
private slots:
    void checkFindsLockerOfThisSession_data();
    void checkFindsLockerOfThisSession();
    void endOfLockerIsSeenWithinASecond();
};

void TestLockerWatch::checkFindsLockerOfThisSession_data()
{
    QTest::addColumn<QList<FakeProcess>>("processes");
    QTest::addColumn<bool>("locked");

    const QByteArray here = environment("wayland-1");
    QTest::newRow("no locker") << QList<FakeProcess>{{"sway", here}, {"foot", here}} << false;
    QTest::newRow("swaylock on this display") << QList<FakeProcess>{{"sway", here}, {"swaylock", here}} << true;
    // Other locker names count too, not only swaylock.
    QTest::newRow("another locker") << QList<FakeProcess>{{"gtklock", here}} << true;
    QTest::newRow("swaylock on another display")
        << QList<FakeProcess>{{"swaylock", environment("wayland-2")}} << false;
    QTest::newRow("swaylock of another runtime folder")
        << QList<FakeProcess>{{"swaylock", environment("wayland-1", "/elsewhere")}}
        << false;
    // An empty environment still counts as a lock of this session.
    QTest::newRow("environment unreadable") << QList<FakeProcess>{{"swaylock", {}}} << true;
    // The name has to match whole; a longer one is no locker.
    QTest::newRow("a name that only begins like one") << QList<FakeProcess>{{"swaylockd", here}} << false;
}

void TestLockerWatch::checkFindsLockerOfThisSession()
{
    QFETCH(QList<FakeProcess>, processes);
    QFETCH(bool, locked);
    QTemporaryDir proc;
    int pid = 100;
    for (const FakeProcess &process : processes)
        addProcess(proc.path(), pid++, process);
    QVERIFY(QDir().mkpath(proc.path() + QStringLiteral("/self"))); // not a process: never read as one

    // Given the root and this session's display name. The test expects checkNow to announce a lock
    // once through onHold with ScreenLocked, and to announce nothing when unlocked.
    LockerWatch watch(proc.path(), QStringLiteral("wayland-1"));
    QList<bool> told;
    watch.onHold = [&](Hold hold, bool holds) {
        QCOMPARE(hold, Hold::ScreenLocked);
        told.append(holds);
    };
    QCOMPARE(watch.checkNow().has_value(), locked);
    QCOMPARE(told, locked ? QList<bool>{true} : QList<bool>{});
}

void TestLockerWatch::endOfLockerIsSeenWithinASecond()
{
    QTemporaryDir proc;
    addProcess(proc.path(), 42, {"swaylock", environment("wayland-1")});
    LockerWatch watch(proc.path(), QStringLiteral("wayland-1"));
    QList<bool> told;
    watch.onHold = [&](Hold, bool holds) { told.append(holds); };
    // start checks at once, so the lock is told before start returns.
    watch.start();
    QCOMPARE(told, QList<bool>{true});

    QVERIFY(QDir(proc.path() + QStringLiteral("/42")).removeRecursively());
    // Removing the process folder must be noticed and announced within the timeout.
    QTRY_COMPARE_WITH_TIMEOUT(told, (QList<bool>{true, false}), 1500);
    // A check that finds the same unlocked state tells nothing again.
    QVERIFY(!watch.checkNow());
    QCOMPARE(told.size(), 2);
}

QTEST_GUILESS_MAIN(TestLockerWatch)
#include "tst_lockerwatch.moc"
