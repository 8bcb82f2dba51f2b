// Start-up configuration, shutdown writes and the difficulty levels, over a
// settings store in a temporary folder.
#include "shell/shell.h"
#include "support/fightfixture.h"

#include <QSettings>
#include <QtTest>

namespace {

// A program folder with a small theme of its own.
struct StartupFixture : FightFixture
{
    // The program folder that start-up is pointed at; the theme strips are written into it and it
    // disappears with the fixture.
    QTemporaryDir programDir;
    // Base-class members are built before this one, so the shell is given the fixture's own
    // options, theme, store, fight and sound, which the tests then inspect directly.
    Shell shell{options, theme, store, fight, sound};

    StartupFixture() : FightFixture(7, 6, false)
    {
        // Writes the two strips as BMP files into the program folder; the first-start test expects
        // a frame width of 40 after start-up, matching the 40 passed here.
        makeStrip(7, 40, 70).save(programDir.filePath("enmy_atk.dib"), "BMP");
        makeStrip(6, 40, 70).save(programDir.filePath("enmy_die.dib"), "BMP");
        // Options and theme go back to default-constructed values, so whatever they hold after
        // start() was put there by startUp.
        options = Options();
        theme = Theme();
    }
    // The trailing slash is added to the folder path before it is handed to ThemeFolders.
    QString appDir() const { return programDir.path() + '/'; }
    // The theme is searched only in the program folder; the second argument is the text that a
    // first start stores under "Path".
    bool start() { return shell.startUp(ThemeFolders({appDir()}), programDir.path()); }
    QString setting(const QString &key) { return store.value("Settings", key); }
    void stored(const QString &key, const QString &value) { store.setValue("Settings", key, value); }
};

// sync() first, so that values still pending in the store reach the file; a separate QSettings
// then reads that INI file. The keys are sorted so they can be compared with an alphabetical list.
QStringList settingsKeys(SettingsStore &store)
{
    store.sync();
    QSettings raw(store.fileName(), QSettings::IniFormat);
    raw.beginGroup("Settings");
    QStringList keys = raw.childKeys();
    keys.sort();
    return keys;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void firstStartWithEmptyStore_data();
    void firstStartWithEmptyStore();
    void windowPosition_data();
    void windowPosition();
    void storedValues_data();
    void storedValues();
    void timedFightFromStore();
    void difficulty();
    void classicTickIsTheShortestPeriod_data();
    void classicTickIsTheShortestPeriod();
};

void TestStartup::firstStartWithEmptyStore_data()
{
    QTest::addColumn<int>("outputs");
    // The fake sound's output count decides what a first start writes under "Sound Effects":
    // "True" with one output, "False" with none.
    QTest::newRow("with an audio output") << 1;
    QTest::newRow("without") << 0;
}

void TestStartup::firstStartWithEmptyStore()
{
    QFETCH(int, outputs);
    StartupFixture f;
    f.sound.outputs = outputs;
    QVERIFY(f.start());
    QCOMPARE(f.setting("First Run"), QStringLiteral("False"));
    QCOMPARE(f.setting("Path"), f.programDir.path());
    QCOMPARE(f.setting("Animation Speed"), QStringLiteral("1,1"));
    QCOMPARE(f.setting("Intermediate"), QStringLiteral("300"));
    QVERIFY(f.fight.firstRunPending() && f.fight.awaitsFirstMoveOfRun() && f.fight.canFightNow());
    QCOMPARE(f.options.level, Level::Intermediate);
    QCOMPARE(f.options.difficultyDelay, int16_t(300));
    QCOMPARE(f.options.attackInterval, int16_t(1));
    QCOMPARE(f.options.deathInterval, int16_t(1));
    QCOMPARE(f.theme.frameWidth, int16_t(40));
    QCOMPARE(f.store.value("Scores", "Name3"), QStringLiteral("Anonymous"));

    // A window at (0, 0) makes shutDown write "0" to both Window_X and Window_Y; with a null
    // window those keys are left as they were.
    const QPointF window(0, 0);
    f.shell.shutDown(&window);
    // Sorted alphabetically, as settingsKeys returns them; neither "Timed Fight" nor "Palette" is
    // written by this first start.
    const QStringList expected = {"Aim", "Animation", "Animation Speed", "Blood", "Clear Screen", "Custom",
                                  "Difficulty", "First Run", "Intermediate", "Messages", "Not During Full Screen",
                                  "Path", "Scramble", "Sound Effects", "Start With Desktop", "Tray Icon",
                                  "Window_X", "Window_Y"};
    QCOMPARE(settingsKeys(f.store), expected);
    const QList<QPair<QString, QString>> values = {
        {"Custom", "1"}, {"Difficulty", "Intermediate"}, {"Messages", "True"}, {"Blood", "True"},
        {"Clear Screen", "False"}, {"Aim", "False"}, {"Scramble", "False"}, {"Animation", "True"},
        {"Window_X", "0"}, {"Window_Y", "0"}, {"Sound Effects", outputs ? "True" : "False"},
        {"Not During Full Screen", "True"}, {"Tray Icon", "True"}, {"Start With Desktop", "False"}};
    for (const auto &[key, value] : values)
        QCOMPARE(f.setting(key), value);
}

void TestStartup::windowPosition_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<QPointF>("expected");
    // Screen 15360 x 11520 twips (1024 x 768 at 96 DPI).
    const QSizeF window(2100, 800);
    QTest::newRow("as stored") << "1200" << "900" << window << QPointF(1200, 900);
    QTest::newRow("beyond the right edge") << "20000" << "900" << window << QPointF(13260, 900);
    QTest::newRow("below the bottom") << "0" << "99999" << window << QPointF(0, 10720);
    QTest::newRow("negative") << "-500" << "-1" << window << QPointF(0, 0);
    QTest::newRow("not a number") << "abc" << "" << window << QPointF(0, 0);
    QTest::newRow("window larger than the screen") << "5000" << "900" << QSizeF(20000, 12000) << QPointF(0, 0);
}

void TestStartup::windowPosition()
{
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QSizeF, window);
    StartupFixture f;
    f.stored("Window_X", x);
    f.stored("Window_Y", y);
    // QTEST compares the result with the row's "expected" column.
    QTEST(f.shell.storedWindowPosition(QSizeF(15360, 11520), window), "expected");
}

void TestStartup::storedValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("afterStart"); // the key's text after start-up and exit
    // Any speed that is not two positive numbers separated by a comma and within 16 bits, such as
    // "5,0" or "99999,1", is written back as "1,1".
    QTest::newRow("speed 0") << "Animation Speed" << "0" << "1,1";
    QTest::newRow("speed 20,40") << "Animation Speed" << "20,40" << "20,40";
    QTest::newRow("speed without comma") << "Animation Speed" << "20" << "1,1";
    QTest::newRow("speed negative") << "Animation Speed" << "-3,5" << "1,1";
    QTest::newRow("speed zero death") << "Animation Speed" << "5,0" << "1,1";
    QTest::newRow("speed beyond 16 bits") << "Animation Speed" << "99999,1" << "1,1";
    // The level name must match exactly: "expert" in small letters is not accepted and becomes
    // "Intermediate".
    QTest::newRow("level in small letters") << "Difficulty" << "expert" << "Intermediate";
    QTest::newRow("empty level") << "Difficulty" << "" << "Intermediate";
    QTest::newRow("custom level") << "Difficulty" << "Custom" << "Custom";
    // Booleans accept "true"/"false" in any case as well as "0"/"1"; any other text gives that
    // key's default, which is True for Messages, Full Screen and Tray Icon, and False for Start
    // With Desktop.
    QTest::newRow("boolean in any case") << "Messages" << "false" << "False";
    QTest::newRow("boolean that is neither") << "Messages" << "yes" << "True";
    QTest::newRow("boolean as number") << "Blood" << "0" << "False";
    QTest::newRow("full screen off") << "Not During Full Screen" << "False" << "False";
    QTest::newRow("full screen unreadable") << "Not During Full Screen" << "sometimes" << "True";
    QTest::newRow("tray off") << "Tray Icon" << "FALSE" << "False";
    QTest::newRow("tray empty") << "Tray Icon" << "" << "True";
    QTest::newRow("start with desktop on") << "Start With Desktop" << "1" << "True";
    QTest::newRow("start with desktop unreadable") << "Start With Desktop" << "on" << "False";
    // An unusable custom delay becomes 1; "2.5" keeps only its whole part, 2.
    QTest::newRow("custom not a number") << "Custom" << "abc" << "1";
    QTest::newRow("custom zero") << "Custom" << "0" << "1";
    QTest::newRow("custom negative") << "Custom" << "-40" << "1";
    QTest::newRow("custom beyond 16 bits") << "Custom" << "40000" << "1";
    QTest::newRow("custom fraction") << "Custom" << "2.5" << "2";
    QTest::newRow("custom large but valid") << "Custom" << "9000" << "9000";
}

void TestStartup::storedValues()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, afterStart);
    StartupFixture f;
    f.stored(key, value);
    QVERIFY(f.start());
    // Whatever text is stored, start-up never leaves an interval or the custom delay at zero or
    // below.
    QVERIFY(f.options.attackInterval > 0);
    QVERIFY(f.options.deathInterval > 0);
    QVERIFY(f.options.customDelay > 0);
    // No window is passed, so shutDown writes options but no position.
    f.shell.shutDown(nullptr);
    QCOMPARE(f.setting(key), afterStart);
    if (key == "Animation Speed" && value == "20,40") {
        QCOMPARE(f.options.attackInterval, int16_t(20));
        QCOMPARE(f.options.deathInterval, int16_t(40));
    }
    if (value == "expert")
        QCOMPARE(f.options.difficultyDelay, int16_t(0)); // no level applied until the player chooses one
}

void TestStartup::timedFightFromStore()
{
    StartupFixture f;
    // A timed fight restored from the store switches fight-now off and arms the timed-fight timer
    // for at least 30000 ms.
    f.stored("Timed Fight", "True");
    f.stored("Window_X", "777");
    QVERIFY(f.start());
    QVERIFY(f.fight.isTimedFightOn());
    QVERIFY(!f.fight.canFightNow());
    QVERIFY(f.fight.timedFightTimer().isEnabled());
    QVERIFY(f.fight.timedFightTimer().interval() >= 30000);
    f.shell.shutDown(nullptr); // minimized: the position stays as it was
    QCOMPARE(f.setting("Window_X"), QStringLiteral("777"));
    // The palette key is never written by shutDown.
    QVERIFY(!settingsKeys(f.store).contains("Palette"));
}

void TestStartup::difficulty()
{
    using L = Level;
    StartupFixture f;
    // The level's delay is read from its own key; an empty key gives the default, 600 for
    // Beginner, and that default is stored.
    f.shell.chooseLevel(L::Beginner);
    QCOMPARE(f.options.difficultyDelay, int16_t(600));
    QCOMPARE(f.setting("Beginner"), QStringLiteral("600"));

    f.stored("Expert", "250");
    f.shell.chooseLevel(L::Expert);
    QCOMPARE(f.options.difficultyDelay, int16_t(250));
    QCOMPARE(f.options.level, L::Expert);
    QCOMPARE(f.setting("Expert"), QStringLiteral("250"));

    // Zero is no usable delay either: the default, 300, replaces it and is stored.
    f.stored("Intermediate", "0");
    f.shell.chooseLevel(L::Intermediate);
    QCOMPARE(f.options.difficultyDelay, int16_t(300));
    QCOMPARE(f.setting("Intermediate"), QStringLiteral("300"));

    f.stored("Beginner", "-20"); // no usable interval: the default, stored
    f.shell.chooseLevel(L::Beginner);
    QCOMPARE(f.options.difficultyDelay, int16_t(600));
    QCOMPARE(f.setting("Beginner"), QStringLiteral("600"));

    f.options.customDelay = 1500;
    // Custom takes options.customDelay and, as the empty result shows, writes nothing under
    // "Custom".
    f.shell.chooseLevel(L::Custom);
    QCOMPARE(f.options.difficultyDelay, int16_t(1500));
    QCOMPARE(f.options.level, L::Custom);
    QCOMPARE(f.setting("Custom"), QString());

    // A new level takes effect at the next fight.
    f.theme.frameWidth = 40;
    f.theme.frameHeight = 70;
    f.fight.enableFightNow();
    f.fight.fightNow();
    // The fight runs at the custom 1500 ms; choosing Beginner during it leaves the running attack
    // timer at 1500.
    QCOMPARE(f.fight.attackTimer().interval(), 1500);
    f.shell.chooseLevel(L::Beginner);
    QCOMPARE(f.fight.attackTimer().interval(), 1500);
}

void TestStartup::classicTickIsTheShortestPeriod_data()
{
    // Intervals below 55 ms are raised to 55: with "30,70" and Custom 1500, the draw gives an
    // attack of max(30, 55) = 55, the death keeps 70, and a click before any move uses the level's
    // 1500.
    QTest::addColumn<QString>("speed");   // "Animation Speed"
    QTest::addColumn<QString>("level");   // the stored level
    QTest::addColumn<QString>("delay");   // that level's stored delay
    QTest::addColumn<int>("attack");      // the attack's interval after the draw
    QTest::addColumn<int>("death");
    QTest::addColumn<int>("beforeMove");  // the attack's interval after a click before a move
    QTest::newRow("1") << "1,1" << "Expert" << "1" << 55 << 55 << 55;
    QTest::newRow("54") << "54,54" << "Expert" << "54" << 55 << 55 << 55;
    QTest::newRow("55") << "55,55" << "Expert" << "55" << 55 << 55 << 55;
    QTest::newRow("56") << "56,56" << "Expert" << "56" << 56 << 56 << 56;
    QTest::newRow("4000") << "4000,4000" << "Expert" << "4000" << 4000 << 4000 << 4000;
    QTest::newRow("custom 1") << "1,1" << "Custom" << "1" << 55 << 55 << 55;
    QTest::newRow("custom 1500") << "30,70" << "Custom" << "1500" << 55 << 70 << 1500;
}

void TestStartup::classicTickIsTheShortestPeriod()
{
    QFETCH(QString, speed);
    QFETCH(QString, level);
    QFETCH(QString, delay);
    StartupFixture f;
    // Stored as not a first run; the level's delay is stored under the level's own name, e.g.
    // "Expert" = "54".
    f.stored("First Run", "False");
    f.stored("Animation Speed", speed);
    f.stored("Difficulty", level);
    f.stored(level, delay);
    QVERIFY(f.start());
    f.fight.fightNow();
    QTEST(f.fight.deathTimer().interval(), "death");
    f.clickAt(QPoint(0, 0)); // before any move: the attack starts at the level's pace
    QTEST(f.fight.attackTimer().interval(), "beforeMove");
    f.fight.mouseMove(QPoint(1, 1)); // the recoil's move is the draw
    QTEST(f.fight.attackTimer().interval(), "attack");

    // The stored texts come back unchanged even though the timers ran at 55: "1,1" stays "1,1",
    // not "55,55".
    f.shell.shutDown(nullptr);
    QCOMPARE(f.setting("Animation Speed"), speed);
    QCOMPARE(f.setting(level), delay);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
