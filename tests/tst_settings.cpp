// The settings store: text in, the same text out, also for values typed into
// the file by hand.
#include "settings/settingsstore.h"
#include "settings/settingvalues.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Each test works on its own file in a fresh temporary folder.
class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void handTypedFile();
    void namesInAnyCase_data();
    void namesInAnyCase();
    void missingKeyGivesDefault();
    void twoStoresOnOneFile();
    void values_data();
    void values();
};

// The values contain characters that carry meaning in an INI line, such as commas, edge blanks,
// quotes, equals signs, semicolons, backslashes and percent signs, plus an empty string. Each must
// come back unchanged through a new store.
void TestSettings::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "Intermediate";
    QTest::newRow("commas") << "3,13,22,68";
    QTest::newRow("blanks inside") << "Smith, John Jr.";
    QTest::newRow("leading blanks") << "   Bob";
    QTest::newRow("trailing blank") << "Bob ";
    QTest::newRow("quotes") << "\"quoted\"";
    QTest::newRow("equals and semicolon") << "a=b;c";
    QTest::newRow("backslash path") << "C:\\Games\\Trigoza";
    // Percent escapes in values must stay literal, although in key names %20 is read as a blank,
    // as handTypedFile shows.
    QTest::newRow("percent") << "100%20";
    QTest::newRow("unicode") << QString::fromUtf8("Zoë Ørsted");
    QTest::newRow("empty") << "";
}

void TestSettings::roundTrip()
{
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath("Trigoza.ini");
    {
        // The inner store is destroyed before the second one opens the file, so its values must
        // already be written by then.
        SettingsStore store(path);
        store.setValue("Scores", "Name1", text);
        store.setValue("Data", "Target Size", text);
    }
    SettingsStore store(path);
    QCOMPARE(store.value("Scores", "Name1"), text);
    QCOMPARE(store.value("Data", "Target Size"), text);
}

void TestSettings::handTypedFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Trigoza.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file includes a comment line, blanks around a key and a value, %20-escaped blanks in a
    // key name, a blank line and a value with an inner blank.
    file.write("; a theme typed by hand\n"
               "[Data]\n"
               "Target Size=3,13,22,68\n"
               "Attack Sprites = my strip.dib \n"
               "Number%20of%20Die%20Sprites=4\n"
               "\n"
               "[Settings]\n"
               "Animation Speed=20, 40\n");
    file.close();
    SettingsStore store(path);
    QCOMPARE(store.value("Data", "Target Size"), QStringLiteral("3,13,22,68"));
    // Blanks around the key and the value are dropped, while the blank inside the value is kept.
    QCOMPARE(store.value("Data", "Attack Sprites"), QStringLiteral("my strip.dib"));
    QCOMPARE(store.value("Data", "Number of Die Sprites"), QStringLiteral("4"));
    QCOMPARE(store.value("Settings", "Animation Speed"), QStringLiteral("20, 40"));

    // Writing keeps the hand-typed values and names keys as typed.
    store.setValue("Settings", "First Run", "False");
    // Writing rewrites the whole file, which the checks below read back.
    store.sync();
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY(written.contains("Target Size=3,13,22,68"));
    QVERIFY(written.contains("First Run=False"));
    // Key names are written with plain blanks, never with %20.
    QVERIFY(!written.contains("%20"));
}

void TestSettings::namesInAnyCase_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("value"); // of Data/Number of Attack Sprites
    // Section and key names match in any case, and %20 in a name reads as a blank.
    QTest::newRow("lower-case section") << QByteArray("[data]\nNumber of Attack Sprites=4\n") << "4";
    QTest::newRow("lower-case key") << QByteArray("[Data]\nnumber of attack sprites=5\n") << "5";
    QTest::newRow("upper case throughout") << QByteArray("[DATA]\nNUMBER OF ATTACK SPRITES=6\n") << "6";
    QTest::newRow("escaped blanks") << QByteArray("[data]\nNumber%20OF%20attack%20Sprites=7\n") << "7";
    // When two spellings are present, the one spelled exactly as the game spells it wins: 9, not
    // 8.
    QTest::newRow("own spelling first") << QByteArray("[data]\nnumber of attack sprites=8\n[Data]\nNumber of Attack Sprites=9\n")
                                        << "9";
    // With no matching key, the value is empty and contains() is false.
    QTest::newRow("absent") << QByteArray("[Data]\nNumber of Die Sprites=3\n") << "";
}

void TestSettings::namesInAnyCase()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString path = dir.filePath("Trigoza.ini");
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();

    SettingsStore store(path);
    QCOMPARE(store.value("Data", "Number of Attack Sprites"), value);
    QCOMPARE(store.contains("Data", "Number of Attack Sprites"), !value.isEmpty());

    // Written back under the game's spelling, once.
    store.setValue("Data", "Number of Attack Sprites", "2");
    store.sync();
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(out.readAll());
    // After writing, exactly one line holds the key in any case: the other spelling is gone, and
    // the key sits under [Data] with the game's spelling.
    QCOMPARE(written.count(QStringLiteral("number of attack sprites"), Qt::CaseInsensitive), 1);
    QVERIFY(written.contains(QStringLiteral("[Data]\nNumber of Attack Sprites=2\n")));
    // A fresh store asked with yet another spelling finds the written value.
    QCOMPARE(SettingsStore(path).value("data", "NUMBER of attack sprites"), QStringLiteral("2"));
}

void TestSettings::missingKeyGivesDefault()
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath("Trigoza.ini"));
    // The default is used only when the key is absent; a key that is present but empty returns the
    // empty text.
    QCOMPARE(store.value("Settings", "Custom", "1"), QStringLiteral("1"));
    QCOMPARE(store.value("Settings", "Custom"), QString());
    QVERIFY(!store.contains("Settings", "Custom"));
    store.setValue("Settings", "Custom", "");
    QCOMPARE(store.value("Settings", "Custom", "1"), QString()); // present though empty
}

void TestSettings::twoStoresOnOneFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Trigoza.ini");
    SettingsStore first(path);
    SettingsStore second(path);
    first.setValue("Scores", "Name1", "Ann");
    // sync both writes this store's changes and reads what the other store wrote, so after each
    // store syncs, both stores hold both names.
    first.sync();
    second.sync();
    QCOMPARE(second.value("Scores", "Name1"), QStringLiteral("Ann"));
    second.setValue("Scores", "Name2", "Ben");
    second.sync();
    first.sync();
    QCOMPARE(first.value("Scores", "Name2"), QStringLiteral("Ben"));
    QCOMPARE(first.value("Scores", "Name1"), QStringLiteral("Ann"));
}

void TestSettings::values_data()
{
    QTest::addColumn<QString>("text");
    // toInteger16 accepts only signed 16-bit values after trimming blanks, and rounds halves to
    // even. toBoolean treats any finite number other than zero as true, zero as false, and also
    // reads true and false in any case.
    QTest::addColumn<int>("integer");   // -99999: none
    QTest::addColumn<int>("boolean");   // -1: none
    QTest::newRow("plain") << "300" << 300 << 1;
    QTest::newRow("blanks") << " 42 " << 42 << 1;
    // "2.5" rounds down to 2 and "3.5" rounds up to 4, both to the even neighbour.
    QTest::newRow("half to even down") << "2.5" << 2 << 1;
    QTest::newRow("half to even up") << "3.5" << 4 << 1;
    QTest::newRow("negative") << "-7" << -7 << 1;
    QTest::newRow("zero") << "0" << 0 << 0;
    QTest::newRow("largest") << "32767" << 32767 << 1;
    // 32768 is one past the 16-bit maximum of 32767, so it gives no integer, yet as a non-zero
    // number it still reads as true.
    QTest::newRow("beyond 16 bits") << "32768" << -99999 << 1;
    QTest::newRow("not a number") << "abc" << -99999 << -1;
    QTest::newRow("empty") << "" << -99999 << -1;
    QTest::newRow("True") << "True" << -99999 << 1;
    QTest::newRow("false") << "false" << -99999 << 0;
    // "inf" gives neither an integer nor a boolean.
    QTest::newRow("infinite") << "inf" << -99999 << -1;
}

void TestSettings::values()
{
    QFETCH(QString, text);
    QFETCH(int, integer);
    QFETCH(int, boolean);
    const auto i = toInteger16(text);
    QCOMPARE(i ? int(*i) : -99999, integer);
    const auto b = toBoolean(text);
    QCOMPARE(b ? int(*b) : -1, boolean);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
