// Two thousand whole fights through the real battlefield window: won, lost,
// left in cowardice and timed, with the options varied from fight to fight.
// Nothing may pile up: memory stays flat, and after each fight no window is
// shown, no animation timer runs and no sound comes. A best-times table kept
// alongside stays complete and sorted.
#include "battlefield/battlefieldwindow.h"
#include "besttimes/besttimes.h"
#include "settings/settingvalues.h"
#include "support/fightfixture.h"

#include <QApplication>
#include <QFile>
#include <QtTest>

namespace {

constexpr int Fights = 2000;
constexpr int SettledAfter = 100; // fights before memory is first measured
constexpr qint64 AllowedGrowthKb = 2048;

enum class Outcome { Won, Lost, Cowardice, Timed };

// Resident memory in kB, or -1 where /proc tells nothing.
qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

int visibleWindows()
{
    int visible = 0;
    for (const QWidget *widget : QApplication::topLevelWidgets())
        visible += widget->isVisible() ? 1 : 0;
    return visible;
}

struct SoakWorld : FightWorld<BattlefieldWindows>
{
    SoakWorld()
    {
        battlefields.setFight(&fight);
        // The ticks are given by hand; the timers' own would come far later.
        options.attackInterval = 30000;
        options.deathInterval = 30000;
        ensureBestTimes(store);
    }

    // The options of fight n: every combination in turn.
    void vary(int n)
    {
        const int bits = n / 4;
        options.blood = bits & 1;
        options.scramble = bits & 2;
        options.aimLines = bits & 4;
        options.smoothAnimation = bits & 8;
        options.clearScreen = bits & 16;
        options.unlimitedArmor = bits & 32;
        options.messages = bits & 64;
    }

    void draw()
    {
        fight.mouseMove(desktop.cursor + QPoint(1, 0));
    }

    void win(int n)
    {
        draw();
        fight.attackTick();
        clock.now += 150 + n % 900;
        desktop.cursor = target();
        QTest::mouseClick(battlefields.current(), Qt::LeftButton, {}, target());
        QVERIFY(!state().enemyAlive);
        for (int i = 0; i < theme.dieFrameCount; ++i)
            fight.dieTick();
    }

    void lose()
    {
        draw();
        desktop.cursor = QPoint(5, 5); // a miss on the way
        fight.fireShot();
        for (int i = 0; i < theme.attackFrameCount; ++i)
            fight.attackTick();
        QVERIFY(state().enemyAlive && !state().fightLive);
        QCoreApplication::processEvents(); // the scramble's own ticks, if it is on
    }

    void fightOnce(int n)
    {
        vary(n);
        const auto outcome = Outcome(n % 4);
        if (outcome == Outcome::Timed) {
            fight.toggleTimedFight();
            random.queue = {0.3f, 0.6f};
            fight.timedFightTick();
        } else {
            fightNowAt(40 + n % 700, 30 + n % 500);
        }
        QVERIFY(fight.isOn());
        QVERIFY(battlefields.current() && battlefields.current()->isVisible());
        QCoreApplication::processEvents();

        if (outcome == Outcome::Won || (outcome == Outcome::Timed && n % 8 == 3))
            win(n);
        else if (outcome == Outcome::Lost)
            lose();
        if (n % 2)
            QTest::mouseClick(battlefields.current(), Qt::RightButton, {}, QPoint(9, 9));
        else
            QTest::keyClick(battlefields.current(), Qt::Key_Escape);
        QVERIFY(!fight.isOn());
        if (fight.isTimedFightOn())
            fight.toggleTimedFight();
    }

    void enterBestTimes()
    {
        for (const float time : std::as_const(dialogs.offeredTimes))
            recordBestTime(store, time, [](const QString &, const QString &, const QString &) {
                return QStringLiteral("Soak");
            }, nullptr);
    }

    // What the last fight may have left behind.
    void checkNothingLeft()
    {
        const qsizetype sounds = sound.played.size();
        QCoreApplication::processEvents();
        QCOMPARE(visibleWindows(), 0);
        QVERIFY(!fight.attackTimer().isRunning());
        QVERIFY(!fight.deathTimer().isRunning());
        QVERIFY(!fight.scrambleTimer().isRunning());
        QVERIFY(!fight.timedFightTimer().isRunning());
        QCOMPARE(sound.played.size(), sounds);
    }

    void checkBestTimes()
    {
        const QList<BestTimeEntry> table = readBestTimes(store);
        QCOMPARE(table.size(), BestTimeRanks);
        double previous = -1;
        for (const BestTimeEntry &entry : table) {
            const auto time = toNumber(entry.time);
            QVERIFY2(time && *time >= previous, qPrintable(entry.time));
            previous = *time;
        }
    }

    // The fakes' records of one fight, forgotten so that they do not grow.
    void forget()
    {
        sound.played.clear();
        dialogs.boxes.clear();
        dialogs.offeredTimes.clear();
        desktop.cursorMoves.clear();
        desktop.activated.clear();
    }
};

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT
private slots:
    void manyFightsLeaveNothingBehind();
};

void TestSoak::manyFightsLeaveNothingBehind()
{
    SoakWorld world;
    qint64 settledKb = -1;
    int won = 0;
    for (int n = 0; n < Fights; ++n) {
        world.fightOnce(n);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("fight %1").arg(n)));
        won += int(!world.dialogs.offeredTimes.isEmpty());
        world.enterBestTimes();
        world.checkNothingLeft();
        world.checkBestTimes();
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("after fight %1").arg(n)));
        world.forget();
        if (n + 1 == SettledAfter)
            settledKb = residentKb();
    }
    QCOMPARE(won, Fights / 4 + Fights / 8);
    if (settledKb < 0)
        QSKIP("no resident memory figure on this system");
    const qint64 growthKb = residentKb() - settledKb;
    qInfo("resident memory grew by %lld kB from fight %d to fight %d", growthKb, SettledAfter, Fights);
    QVERIFY2(growthKb < AllowedGrowthKb, qPrintable(QStringLiteral("%1 kB").arg(growthKb)));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
