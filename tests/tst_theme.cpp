/*
 * Tests how a theme is put together from several sources. These are a table of built-in texts,
 * values in the "Data" section of a settings file, and strips and other files looked up in an
 * ordered list of folders. An unusable value falls back to its default with a warning, and a fatal
 * message appears when the default cannot serve either. Most tests load through loadWith, which
 * writes the settings and reads them back with a fresh SettingsStore. initTestCase writes the
 * default strips and a set of broken or odd pictures into one temporary program folder that later
 * tests read by name, so it must run first; frameSize, pictureByContent and brokenPictureRejected
 * add files there. Picture decoding, the target-size parser, the bullet hole images and the
 * gunsight cursor are also checked directly.
 */
#include "settings/settingsstore.h"
#include "theme/appdir.h"
#include "theme/cursors.h"
#include "theme/stringtable.h"
#include "theme/theme.h"
#include "theme/themefolders.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

using Settings = QList<QPair<QString, QString>>;

// Lets TargetBox serve as a column of test data.
Q_DECLARE_METATYPE(TargetBox)

namespace {

// Default file names of the attack and die strips; fatal messages name them inside a folder.
const QString kDefaultAttack = QStringLiteral("enmy_atk.dib");
const QString kDefaultDie = QStringLiteral("enmy_die.dib");

// A strip in the theme layout: frames side by side with a one-pixel column
// between them, each image above its mask with a one-pixel row between.
QImage strip(int frames, int frameWidth, int frameHeight, QRgb colour)
{
    // Example: 7 frames of 40x70 give 7*(40+1)+1 = 288 by 2*70+1 = 141, the size initTestCase
    // checks. frameSize_data runs this arithmetic backwards.
    QImage image(frames * (frameWidth + 1) + 1, 2 * frameHeight + 1, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    return image;
}

// A flat grey picture of any size, with no frame layout, used for strips of the wrong size.
QImage plain(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(200, 200, 200));
    return image;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Truncate matters because custom.bmp and broken.dib are rewritten for each row, and a shorter
    // file must not keep an old tail.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void writeBitmap(const QString &path, const QImage &image)
{
    QVERIFY(image.save(path, "BMP"));
}

// Gets the bytes of a BMP file for the image by saving it to a temporary file and reading it back;
// the folder is removed on return.
QByteArray bitmapBytes(const QImage &image)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.bmp"));
    image.save(path, "BMP");
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Writes the values into a settings file, then loads the theme through a
// fresh store over that file, as the program does at start-up.
ThemeLoad loadWith(const Settings &data, const ThemeFolders &folders)
{
    QTemporaryDir settingsDir;
    const QString iniPath = settingsDir.filePath(QStringLiteral("Trigoza.ini"));
    {
        SettingsStore writer(iniPath);
        for (const auto &[key, value] : data)
            writer.setValue(QStringLiteral("Data"), key, value);
        writer.sync();
    }
    const SettingsStore store(iniPath);
    return loadTheme(store, folders);
}

// Uses the program folder as the only folder to look in.
ThemeLoad loadWith(const Settings &data, const QString &appDir)
{
    return loadWith(data, ThemeFolders({appDir}));
}

// Compares the fields that make up a loaded theme, so that two loads can be shown to agree.
void compareThemes(const Theme &actual, const Theme &expected)
{
    QCOMPARE(actual.attackStrip, expected.attackStrip);
    QCOMPARE(actual.dieStrip, expected.dieStrip);
    QCOMPARE(actual.attackFrameCount, expected.attackFrameCount);
    QCOMPARE(actual.dieFrameCount, expected.dieFrameCount);
    QCOMPARE(actual.frameWidth, expected.frameWidth);
    QCOMPARE(actual.frameHeight, expected.frameHeight);
    QCOMPARE(actual.hitBoxText, expected.hitBoxText);
    QVERIFY(actual.hitBox == expected.hitBox);
    QCOMPARE(actual.waveNames(), expected.waveNames());
    QCOMPARE(actual.holeImage, expected.holeImage);
    QCOMPARE(actual.holeMask, expected.holeMask);
}

} // namespace

class TestTheme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void stringTable_data();
    void stringTable();
    void defaultsWithoutDataSection();
    void defaultFilesBesideProgram();
    void frameSize_data();
    void frameSize();
    void targetSize_data();
    void targetSize();
    void handTypedTargetSize();
    void badInputFallsBackToDefault_data();
    void badInputFallsBackToDefault();
    void attackStripTooNarrow_data();
    void attackStripTooNarrow();
    void fatalWhenDefaultCannotServe_data();
    void fatalWhenDefaultCannotServe();
    void appDirSeparator_data();
    void appDirSeparator();
    void programDirFromEnvironment();
    void lookupOrder_data();
    void lookupOrder();
    void programLookupFolders();
    void themeInPlayerDataFolder();
    void missingFileNamesEveryFolder();
    void pictureByContent_data();
    void pictureByContent();
    void brokenPictureRejected_data();
    void brokenPictureRejected();
    void noPictureFile_data();
    void noPictureFile();
    void bulletHoles();
    void gunsight();

private:
    QString appFile(const QString &name) const { return m_appDir.filePath(name); }

    // Temporary folder standing for the program's folder; it holds the files that initTestCase
    // writes for all tests.
    QTemporaryDir m_appDir;
    // Ends with a separator, so file names can be appended directly.
    QString m_appDirText;
    // The default attack strip, 288x141 with 7 frames. m_die has 6 frames: 6*41+1 = 247 by 141.
    QImage m_attack = strip(7, 40, 70, qRgb(10, 20, 30));
    QImage m_die = strip(6, 40, 70, qRgb(40, 50, 60));
    // BMP bytes of m_attack, cut short to make truncated files.
    QByteArray m_attackBytes;
};

void TestTheme::initTestCase()
{
    QVERIFY(m_appDir.isValid());
    m_appDirText = appDirWithSeparator(m_appDir.path());
    m_attackBytes = bitmapBytes(m_attack);
    // Checks the strip layout arithmetic before any test depends on it.
    QCOMPARE(m_attack.size(), QSize(288, 141));
    writeBitmap(appFile(kDefaultAttack), m_attack);
    writeBitmap(appFile(kDefaultDie), m_die);
    writeBytes(appFile(QStringLiteral("empty.dib")), QByteArray());
    writeBytes(appFile(QStringLiteral("truncated.dib")), m_attackBytes.left(m_attackBytes.size() / 2));
    writeBytes(appFile(QStringLiteral("notes.dib")), "This is no picture.\n");
    // Only 2 rows high: (2-1)/2 = 0.5 rounds half to even to a frame height of 0.
    writeBitmap(appFile(QStringLiteral("flat.dib")), plain(288, 2));
    // For 7 frames this gives (10-7-1)/7, about 0.29, which rounds to a frame width of 0.
    // sliver.dib is too narrow even for 3 frames.
    writeBitmap(appFile(QStringLiteral("narrow.dib")), plain(10, 141));
    writeBitmap(appFile(QStringLiteral("sliver.dib")), plain(5, 141));
    // 10 frames of 20x30 make a strip of 211x61.
    writeBitmap(appFile(QStringLiteral("ten.dib")), strip(10, 20, 30, qRgb(1, 2, 3)));
}

void TestTheme::stringTable_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("first rating") << 2 << "The fastest finger I've ever seen!";
    QTest::newRow("cowardice") << 12 << "This is cowardice.";
    QTest::newRow("attack strip") << 13 << "enmy_atk.dib";
    QTest::newRow("target size") << 17 << "3,13,22,68";
    QTest::newRow("before the gap") << 19 << "enmy_die.wav";
    // Id 20 lies inside the table but has no text; ids 1 and 26 lie outside it and also give an
    // empty string.
    QTest::newRow("the gap") << 20 << "";
    QTest::newRow("after the gap") << 21 << "enmy_sht.wav";
    QTest::newRow("last") << 25 << "user_sht.wav";
    QTest::newRow("below the table") << 1 << "";
    QTest::newRow("above the table") << 26 << "";
}

void TestTheme::stringTable()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QCOMPARE(stringTableText(id), text);
}

void TestTheme::defaultsWithoutDataSection()
{
    // Empty settings, so every value is the default one.
    const ThemeLoad load = loadWith({}, m_appDirText);
    QVERIFY2(load.fatal.isEmpty(), qPrintable(load.fatal));
    QCOMPARE(load.warnings, QStringList());
    const Theme &theme = load.theme;
    QCOMPARE(theme.attackStrip, m_attack);
    QCOMPARE(theme.dieStrip, m_die);
    QCOMPARE(theme.attackStrip.format(), QImage::Format_RGB32);
    QCOMPARE(theme.attackFrameCount, int16_t(7));
    QCOMPARE(theme.dieFrameCount, int16_t(6));
    QCOMPARE(theme.frameWidth, int16_t(40));
    QCOMPARE(theme.frameHeight, int16_t(70));
    QCOMPARE(theme.hitBoxText, QStringLiteral("3,13,22,68"));
    QVERIFY(theme.hitBox == (TargetBox{3, 13, 22, 68}));
    QCOMPARE(theme.waveNames(),
             QStringList({"enmy_apr.wav", "enmy_die.wav", "enmy_sht.wav", "user_die.wav",
                          "user_msg.wav", "user_blt.wav", "user_sht.wav"}));
}

// The files the program ships beside itself must make a theme by themselves.
void TestTheme::defaultFilesBesideProgram()
{
    // Uses the real program folder rather than the temporary one, so the shipped files themselves
    // are checked.
    const ThemeLoad load = loadWith({}, programDir());
    QVERIFY2(load.fatal.isEmpty(), qPrintable(load.fatal));
    QCOMPARE(load.warnings, QStringList());
    QCOMPARE(load.theme.frameWidth, int16_t(40));
    QCOMPARE(load.theme.frameHeight, int16_t(70));
    QVERIFY(!load.theme.dieStrip.isNull());
}

void TestTheme::frameSize_data()
{
    QTest::addColumn<QSize>("stripSize");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<int>("frameHeight");
    // Frame width is (W - count - 1) / count and frame height is (H - 1) / 2, each rounded half to
    // even. Here 288 wide with 7 frames gives 280/7 = 40, and 141 high gives 70.
    QTest::newRow("7 frames of 40x70") << QSize(288, 141) << "7" << 40 << 70;
    // 141/2 = 70.5 rounds down to the even 70; in the next row 143/2 = 71.5 rounds up to 72.
    QTest::newRow("height half down to even") << QSize(288, 142) << "7" << 40 << 70;
    QTest::newRow("height half up to even") << QSize(288, 144) << "7" << 40 << 72;
    // (84-3)/2 = 40.5 rounds to 40; with 86, 41.5 rounds to 42.
    QTest::newRow("width half down to even") << QSize(84, 141) << "2" << 40 << 70;
    QTest::newRow("width half up to even") << QSize(86, 141) << "2" << 42 << 70;
    // 283/7, about 40.43, rounds to 40.
    QTest::newRow("width fraction below a half") << QSize(291, 141) << "7" << 40 << 70;
    // (3-1)/2 = 1, the smallest height above zero.
    QTest::newRow("lowest usable strip") << QSize(288, 3) << "7" << 40 << 1;
    // The blanks are trimmed and 7.4 rounds to 7.
    QTest::newRow("count with blanks and a fraction") << QSize(288, 141) << " 7.4 " << 40 << 70;
}

void TestTheme::frameSize()
{
    QFETCH(QSize, stripSize);
    QFETCH(QString, count);
    // custom.bmp is overwritten in each row.
    writeBitmap(appFile(QStringLiteral("custom.bmp")), plain(stripSize.width(), stripSize.height()));
    const ThemeLoad load = loadWith({{"Attack Sprites", "custom.bmp"}, {"Number of Attack Sprites", count}},
                                    m_appDirText);
    QCOMPARE(load.warnings, QStringList());
    QTEST(int(load.theme.frameWidth), "frameWidth");
    QTEST(int(load.theme.frameHeight), "frameHeight");
}

void TestTheme::targetSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<TargetBox>("box");
    // A failed parse must leave the box equal to a default-constructed one.
    const TargetBox none{};
    QTest::newRow("default") << "3,13,22,68" << true << TargetBox{3, 13, 22, 68};
    QTest::newRow("blanks around numbers") << " 3 , 13,22 ,\t68 " << true << TargetBox{3, 13, 22, 68};
    // Half to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2; 67.51 is above the half, so it
    // gives 68.
    QTest::newRow("fractions half to even") << "2.5,3.5,-2.5,67.51" << true << TargetBox{2, 4, -2, 68};
    // The full signed 16-bit range is accepted, and so is a leading plus.
    QTest::newRow("16-bit edges") << "32767,-32768,0,+5" << true << TargetBox{32767, -32768, 0, 5};
    QTest::newRow("two commas") << "3,13,22" << false << none;
    QTest::newRow("empty") << "" << false << none;
    QTest::newRow("empty field") << "3,,22,68" << false << none;
    QTest::newRow("word") << "3,13,22,abc" << false << none;
    // Only the first three commas split the text, so "68,5" is one field and not a number.
    QTest::newRow("fifth number joins the fourth") << "3,13,22,68,5" << false << none;
    QTest::newRow("beyond 16 bits") << "3,13,22,32768" << false << none;
    QTest::newRow("semicolons") << "3;13;22;68" << false << none;
}

void TestTheme::targetSize()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(TargetBox, box);
    TargetBox parsed;
    QCOMPARE(parseTargetSize(text, &parsed), ok);
    QVERIFY(parsed == box);
}

// A theme is installed by typing its values by hand into the settings file.
void TestTheme::handTypedTargetSize()
{
    QTemporaryDir settingsDir;
    const QString iniPath = settingsDir.filePath(QStringLiteral("Trigoza.ini"));
    // Written as raw text rather than through SettingsStore, so the blanks around the values reach
    // the loader as a person would type them.
    writeBytes(iniPath, "[Data]\nTarget Size= 3 , 13,22 ,68\nNumber of Attack Sprites= 7 \n");
    const SettingsStore store(iniPath);
    const ThemeLoad load = loadTheme(store, ThemeFolders({m_appDirText}));
    QCOMPARE(load.warnings, QStringList());
    QVERIFY(load.theme.hitBox == (TargetBox{3, 13, 22, 68}));
    QCOMPARE(load.theme.attackFrameCount, int16_t(7));
}

void TestTheme::badInputFallsBackToDefault_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Every value here is unusable for its key. Count "0.4" rounds to 0, and "32768" and "99999"
    // exceed 16 bits. With "400", the 288 strip gives (288-401)/400, below zero. flat.dib and
    // narrow.dib give frames 0 high or 0 wide.
    const QList<QPair<const char *, QStringList>> cases{
        {"Attack Sprites",
         {"missing.dib", "empty.dib", "truncated.dib", "notes.dib", "", "flat.dib", "narrow.dib"}},
        {"Die Sprites", {"missing.dib", "empty.dib", "truncated.dib", "notes.dib", ""}},
        {"Number of Attack Sprites", {"abc", "0", "-3", "0.4", "32768", "", "7 frames", "400"}},
        {"Number of Die Sprites", {"abc", "0", "-1", "99999", ""}},
        {"Target Size", {"3,13,22", "3,13,22,x", "", "3;13;22;68", "3,13,22,99999"}},
    };
    for (const auto &[key, values] : cases) {
        for (const QString &value : values)
            QTest::addRow("%s = \"%s\"", key, qPrintable(value)) << QString::fromLatin1(key) << value;
    }
}

// Each unusable value gives way to its default, with one message that names it.
void TestTheme::badInputFallsBackToDefault()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    const ThemeLoad load = loadWith({{key, value}}, m_appDirText);
    QVERIFY2(load.fatal.isEmpty(), qPrintable(load.fatal));
    // Exactly one warning is expected, and it must quote both the key and the value.
    QCOMPARE(load.warnings.size(), 1);
    const QString &warning = load.warnings.first();
    QVERIFY2(warning.contains(u'"' + key + u'"'), qPrintable(warning));
    QVERIFY2(warning.contains(u'"' + value + u'"'), qPrintable(warning));
    // The result must be the same theme as a load with no settings at all.
    compareThemes(load.theme, loadWith({}, m_appDirText).theme);
}

void TestTheme::attackStripTooNarrow_data()
{
    QTest::addColumn<QString>("stripName");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("frameCount");
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<QStringList>("blamedKeys");
    // 211 wide with 10 frames: (211-11)/10 = 20.
    QTest::newRow("custom strip fits its count") << "ten.dib" << "10" << 10 << 20 << QStringList();
    // 400 falls back to 7 frames on ten.dib: (211-8)/7 = 29.
    QTest::newRow("count too high for the strip") << "ten.dib" << "400" << 7 << 29
                                                  << QStringList{"Number of Attack Sprites"};
    // 5 wide with 3 frames gives (5-4)/3, about 0.33, which rounds to 0. The strip falls back to
    // the default 288-wide one, giving (288-4)/3, about 94.67, which rounds to 95, while the count
    // of 3 is kept.
    QTest::newRow("strip too narrow for any count") << "sliver.dib" << "3" << 3 << 95
                                                    << QStringList{"Attack Sprites"};
    // Both values fall back: 7 frames of 40, with the warnings ordered strip first, then count.
    QTest::newRow("both unusable") << "sliver.dib" << "400" << 7 << 40
                                   << QStringList{"Attack Sprites", "Number of Attack Sprites"};
}

void TestTheme::attackStripTooNarrow()
{
    QFETCH(QString, stripName);
    QFETCH(QString, count);
    QFETCH(QStringList, blamedKeys);
    const ThemeLoad load = loadWith({{"Attack Sprites", stripName}, {"Number of Attack Sprites", count}},
                                    m_appDirText);
    QVERIFY2(load.fatal.isEmpty(), qPrintable(load.fatal));
    QTEST(int(load.theme.attackFrameCount), "frameCount");
    QTEST(int(load.theme.frameWidth), "frameWidth");
    QCOMPARE(load.warnings.size(), blamedKeys.size());
    // Warnings are matched by position, so their order is part of the check.
    for (qsizetype i = 0; i < blamedKeys.size(); ++i)
        QVERIFY2(load.warnings[i].contains(u'"' + blamedKeys[i] + u'"'), qPrintable(load.warnings[i]));
}

void TestTheme::fatalWhenDefaultCannotServe_data()
{
    QTest::addColumn<QString>("attackFile"); // what enmy_atk.dib holds; empty: absent
    QTest::addColumn<bool>("dieFilePresent");
    QTest::addColumn<Settings>("data");
    QTest::addColumn<QString>("namedFile");
    QTest::newRow("attack strip missing") << "" << true << Settings{} << kDefaultAttack;
    QTest::newRow("die strip missing") << "good" << false << Settings{} << kDefaultDie;
    QTest::newRow("attack strip no picture") << "text" << true << Settings{} << kDefaultAttack;
    QTest::newRow("attack strip too narrow for 7") << "narrow" << true << Settings{} << kDefaultAttack;
    QTest::newRow("custom strip bad, default missing")
        << "" << true << Settings{{"Attack Sprites", "missing.dib"}} << kDefaultAttack;
    QTest::newRow("custom count too high, default strip too narrow")
        << "narrow" << true << Settings{{"Number of Attack Sprites", "400"}} << kDefaultAttack;
}

void TestTheme::fatalWhenDefaultCannotServe()
{
    QFETCH(QString, attackFile);
    QFETCH(bool, dieFilePresent);
    QFETCH(Settings, data);
    QFETCH(QString, namedFile);
    // A fresh folder holding only the files the row asks for, unlike m_appDir.
    QTemporaryDir dir;
    const QString appDir = appDirWithSeparator(dir.path());
    if (attackFile == u"good")
        writeBitmap(appDir + kDefaultAttack, m_attack);
    else if (attackFile == u"text")
        writeBytes(appDir + kDefaultAttack, "not a picture");
    else if (attackFile == u"narrow")
        writeBitmap(appDir + kDefaultAttack, plain(10, 141));
    if (dieFilePresent)
        writeBitmap(appDir + kDefaultDie, m_die);

    const ThemeLoad load = loadWith(data, appDir);
    // The fatal message must quote the full path of the default file that failed.
    QVERIFY2(load.fatal.contains(u'"' + appDir + namedFile + u'"'), qPrintable(load.fatal));
    // Even with a fatal result, the frame counts stay positive.
    QVERIFY(load.theme.attackFrameCount > 0);
    QVERIFY(load.theme.dieFrameCount > 0);
}

void TestTheme::appDirSeparator_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("expected");
    QTest::newRow("root folder") << "/" << "/";
    // A separator is added only when missing. A root or drive root keeps its single separator, in
    // either slash style.
    QTest::newRow("folder") << "/opt/trigoza" << "/opt/trigoza/";
    QTest::newRow("folder with separator") << "/opt/trigoza/" << "/opt/trigoza/";
    QTest::newRow("drive root") << "C:\\" << "C:\\";
    QTest::newRow("drive root, Qt style") << "C:/" << "C:/";
}

void TestTheme::appDirSeparator()
{
    QFETCH(QString, dir);
    QTEST(appDirWithSeparator(dir), "expected");
}

void TestTheme::programDirFromEnvironment()
{
    // Saved and restored before any compare, so a failing check does not leave the variable
    // changed for later tests.
    const QByteArray saved = qgetenv("TRIGOZA_APPDIR");
    qputenv("TRIGOZA_APPDIR", "/");
    const QString root = programDir();
    qputenv("TRIGOZA_APPDIR", "/opt/trigoza");
    const QString folder = programDir();
    qputenv("TRIGOZA_APPDIR", saved);
    QCOMPARE(root, QStringLiteral("/"));
    QCOMPARE(folder, QStringLiteral("/opt/trigoza/"));

    // A program in the root folder looks for its files there, one separator deep.
    const ThemeLoad load = loadWith({}, root);
    // Relies on there being no enmy_atk.dib in the filesystem root.
    QVERIFY2(load.fatal.contains(QStringLiteral("\"/enmy_atk.dib\"")), qPrintable(load.fatal));
}

void TestTheme::lookupOrder_data()
{
    QTest::addColumn<QStringList>("holders"); // the folders that hold the file
    QTest::addColumn<QString>("found");
    QTest::newRow("installed only") << QStringList{"installed"} << "installed";
    QTest::newRow("program over installed") << QStringList{"program", "installed"} << "program";
    QTest::newRow("player over all") << QStringList{"player", "program", "installed"} << "player";
    QTest::newRow("player over installed") << QStringList{"player", "installed"} << "player";
    // When no folder holds the file, the path returned is in the first folder.
    QTest::newRow("nowhere: the first folder") << QStringList{} << "player";
}

void TestTheme::lookupOrder()
{
    QFETCH(QStringList, holders);
    QFETCH(QString, found);
    QTemporaryDir root;
    const QStringList names{"player", "program", "installed"};
    QStringList folders;
    for (const QString &name : names) {
        QVERIFY(QDir(root.path()).mkdir(name));
        // A trailing slash is added so that names can be appended to the folder.
        folders.append(root.filePath(name) + u'/');
        if (holders.contains(name))
            writeBitmap(folders.last() + kDefaultAttack, m_attack);
    }
    const ThemeFolders lookup(folders);
    QCOMPARE(lookup.path(kDefaultAttack), folders[names.indexOf(found)] + kDefaultAttack);
    // A folder of the name is no file.
    QVERIFY(QDir(folders[0]).mkdir(QStringLiteral("sub")));
    writeBitmap(folders[1] + QStringLiteral("sub"), m_attack);
    QCOMPARE(lookup.path(QStringLiteral("sub")), folders[1] + QStringLiteral("sub"));
    // An absolute name is taken as it is.
    QCOMPARE(lookup.path(appFile(kDefaultDie)), appFile(kDefaultDie));
}

void TestTheme::programLookupFolders()
{
    QTemporaryDir dataHome;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    // With XDG_DATA_HOME set, the list is the Trigoza folder under it, then the program folder,
    // then share/trigoza under the program folder's parent. For example, /opt/trigoza/games/ gives
    // /opt/trigoza/share/trigoza/.
    const QStringList folders = ThemeFolders::forProgram(QStringLiteral("/opt/trigoza/games/")).folders();
    qputenv("XDG_DATA_HOME", saved);
    QCOMPARE(folders, QStringList({dataHome.path() + QStringLiteral("/Trigoza/"),
                                   QStringLiteral("/opt/trigoza/games/"),
                                   QStringLiteral("/opt/trigoza/share/trigoza/")}));
}

// A theme installed without root: its strips and waves in the player's data
// folder, named in the "Data" section, the default files in the program's.
void TestTheme::themeInPlayerDataFolder()
{
    QTemporaryDir player;
    const QString playerDir = appDirWithSeparator(player.path());
    const QImage mine = strip(10, 20, 30, qRgb(90, 80, 70));
    writeBitmap(playerDir + QStringLiteral("mine.dib"), mine);
    writeBitmap(appFile(QStringLiteral("mine.dib")), m_attack); // shadowed by the player's
    writeBytes(playerDir + QStringLiteral("bang.wav"), "RIFF");

    // The player folder comes first, so its files shadow the program's.
    const ThemeFolders folders({playerDir, m_appDirText});
    const ThemeLoad load = loadWith({{"Attack Sprites", "mine.dib"}, {"Number of Attack Sprites", "10"},
                                     {"User Shoot Event", "bang.wav"}}, folders);
    QVERIFY2(load.fatal.isEmpty(), qPrintable(load.fatal));
    QCOMPARE(load.warnings, QStringList());
    QCOMPARE(load.theme.attackStrip, mine);
    QCOMPARE(load.theme.frameWidth, int16_t(20));
    // The player folder has no die strip, so the default one comes from the program folder.
    QCOMPARE(load.theme.dieStrip, m_die);
    // The sound's path resolves into the player folder.
    QCOMPARE(load.theme.soundFile(Sound::PlayerShoots), playerDir + QStringLiteral("bang.wav"));
}

void TestTheme::missingFileNamesEveryFolder()
{
    QTemporaryDir empty;
    const QString emptyDir = appDirWithSeparator(empty.path());
    // Neither folder holds the strip, and the second one does not even exist.
    const ThemeLoad none = loadWith({}, ThemeFolders({emptyDir, emptyDir + QStringLiteral("other/")}));
    // The fatal message lists the path tried in each folder, in lookup order, each quoted and
    // joined by ", ".
    QVERIFY2(none.fatal.contains(QStringLiteral("\"%1enmy_atk.dib\", \"%1other/enmy_atk.dib\"").arg(emptyDir)),
             qPrintable(none.fatal));
}

void TestTheme::pictureByContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("bitmap named .dib") << "real.dib" << QByteArray("BMP");
    QTest::newRow("bitmap named .bmp") << "real.bmp" << QByteArray("BMP");
    QTest::newRow("PNG named .dib") << "png.dib" << QByteArray("PNG");
}

void TestTheme::pictureByContent()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    // Saved in the row's format regardless of the name's extension, so the loader must go by
    // content.
    QVERIFY(m_attack.save(appFile(name), format.constData()));
    const QImage loaded = loadPictureFile(appFile(name));
    // Loaded pictures come out as RGB32 whatever format the file held.
    QCOMPARE(loaded.format(), QImage::Format_RGB32);
    QCOMPARE(loaded, m_attack);
}

void TestTheme::brokenPictureRejected_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // 54 bytes are the BMP file header (14) plus the info header (40), with no pixels after them.
    QTest::newRow("headers only") << m_attackBytes.left(54);
    QTest::newRow("half the pixels") << m_attackBytes.left(m_attackBytes.size() / 2);
    QTest::newRow("one byte short") << m_attackBytes.left(m_attackBytes.size() - 1);
    QTest::newRow("text") << QByteArray("BM is not enough to be a picture");
    // Keeps the headers but makes them claim a width of 0x7FFFFFFF, a negative height meaning
    // top-down rows, and a bit depth of 0xFFFF; this must be refused.
    QByteArray huge = m_attackBytes.left(54);
    qToLittleEndian<qint32>(0x7fffffff, huge.data() + 18); // width
    qToLittleEndian<qint32>(-0x7fffffff, huge.data() + 22); // height, top-down
    qToLittleEndian<quint16>(0xffff, huge.data() + 28); // bits per pixel
    QTest::newRow("sizes beyond any file") << huge;
}

void TestTheme::brokenPictureRejected()
{
    QFETCH(QByteArray, bytes);
    const QString path = appFile(QStringLiteral("broken.dib"));
    writeBytes(path, bytes);
    QVERIFY(loadPictureFile(path).isNull());
}

// Names typed into the settings that are no file at all.
void TestTheme::noPictureFile_data()
{
    QTest::addColumn<QString>("path");
    // An endless device and a folder: neither may yield a picture.
    QTest::newRow("endless device") << "/dev/zero";
    QTest::newRow("folder") << m_appDir.path();
}

void TestTheme::noPictureFile()
{
    QFETCH(QString, path);
    // Skipped on systems without /dev/zero.
    if (!QFileInfo::exists(path) && path.startsWith(QLatin1String("/dev/")))
        QSKIP("no such device here");
    QVERIFY(loadPictureFile(path).isNull());
}

void TestTheme::bulletHoles()
{
    const Theme theme = loadWith({}, m_appDirText).theme;
    // Mask rows from top to bottom, where B is black and W is white; the hole image itself is
    // black everywhere.
    const QStringList maskRows{"WWWBW", "WBBBB", "WBBBW", "BBBBB", "WBWWB"};
    for (const QImage &image : {theme.holeImage, theme.holeMask}) {
        QCOMPARE(image.size(), QSize(5, 5));
        QCOMPARE(image.format(), QImage::Format_RGB32);
    }
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Opaque black or opaque white, as RGB32 stores them.
            const QRgb mask = maskRows[y][x] == u'B' ? 0xFF000000 : 0xFFFFFFFF;
            QCOMPARE(theme.holeMask.pixel(x, y), mask);
            QCOMPARE(theme.holeImage.pixel(x, y), QRgb(0xFF000000));
        }
    }
}

void TestTheme::gunsight()
{
    const QImage image = gunsightCursorImage();
    QCOMPARE(image.size(), QSize(32, 32));
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    // These points must be opaque black. The clear points must be fully transparent, including
    // (31,31), the far corner.
    const QList<QPoint> black{{6, 0}, {8, 1}, {2, 2}, {12, 3}, {7, 4}, {0, 7}, {4, 7},
                              {10, 7}, {14, 8}, {7, 10}, {3, 12}, {8, 14}};
    const QList<QPoint> clear{{5, 0}, {9, 0}, {1, 2}, {4, 5}, {7, 7}, {5, 7}, {9, 7},
                              {0, 5}, {13, 13}, {15, 7}, {7, 15}, {31, 31}};
    for (const QPoint &p : black)
        QCOMPARE(image.pixel(p), QRgb(0xFF000000));
    for (const QPoint &p : clear)
        QCOMPARE(qAlpha(image.pixel(p)), 0);

    const QCursor cursor = gunsightCursor();
    // The hot spot is at (7,7), a pixel that is itself clear.
    QCOMPARE(cursor.hotSpot(), QPoint(7, 7));
    QCOMPARE(cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32), image);
}

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
