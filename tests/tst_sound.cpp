#include "sound/qtsoundplayer.h"

#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QRegularExpression>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtEndian>

namespace {

void appendLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A mono 16-bit PCM wave of a square tone.
QByteArray waveBytes(int milliseconds)
{
    constexpr int Rate = 8000;
    QByteArray samples;
    for (int i = 0; i < Rate * milliseconds / 1000; ++i)
        appendLe(samples, (i / 8) % 2 ? 8000u : static_cast<quint16>(-8000), 2);
    QByteArray wave("RIFF");
    appendLe(wave, 36 + samples.size(), 4);
    wave += "WAVEfmt ";
    appendLe(wave, 16, 4);
    appendLe(wave, 1, 2); // PCM
    appendLe(wave, 1, 2); // mono
    appendLe(wave, Rate, 4);
    appendLe(wave, Rate * 2, 4);
    appendLe(wave, 2, 2);
    appendLe(wave, 16, 2);
    wave += "data";
    appendLe(wave, samples.size(), 4);
    return wave + samples;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

int oneOutput()
{
    return 1;
}

int noOutput()
{
    return 0;
}

// Whether Qt's sound effect loads a sound on this machine: without an audio
// output Qt 6.4 loads it (and plays it silently), Qt 6.8 refuses.
bool soundEffectsLoad(const QString &path)
{
    if (!QMediaDevices::audioOutputs().isEmpty())
        return true;
    QSoundEffect effect;
    effect.setSource(QUrl::fromLocalFile(path));
    return QTest::qWaitFor([&effect] { return effect.status() != QSoundEffect::Loading; }, 5000)
        && effect.status() == QSoundEffect::Ready;
}

} // namespace

// Without an audio device Qt 6.4 still plays a loaded sound, silently, with the
// same playing state; a fake output count makes the player load.
class TestSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void silentFiles_data();
    void silentFiles();
    void loadsOnceAndOnDemand();
    void newSoundStopsThePlayingOne();
    void noOutputLoadsNothing();
    void realOutputCount();
    void audioOnly();

private:
    QTemporaryDir m_dir;
    bool m_effectsLoad = false;
    QString m_first;
    QString m_second;
};

void TestSound::initTestCase()
{
    startAudioOnlyMultimedia(); // as the game does, before any sound
    m_first = writeFile(m_dir, QStringLiteral("first.wav"), waveBytes(2000));
    m_second = writeFile(m_dir, QStringLiteral("second.wav"), waveBytes(2000));
    QVERIFY(!m_first.isEmpty() && !m_second.isEmpty());
    m_effectsLoad = soundEffectsLoad(m_first);
}

void TestSound::silentFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // null: no such file

    QTest::newRow("missing") << "missing.wav" << QByteArray();
    QTest::newRow("empty") << "empty.wav" << QByteArray("");
    QTest::newRow("text") << "text.wav" << QByteArray("this is no sound at all\n");
    QTest::newRow("other RIFF form") << "movie.wav" << QByteArray("RIFF\x04\x00\x00\x00" "AVI ", 12);
    QTest::newRow("wave header, no sound") << "broken.wav" << QByteArray("RIFF\x18\x00\x00\x00" "WAVEjunkjunkjunkjunk", 28);
    QTest::newRow("cut short") << "short.wav" << waveBytes(100).left(30);
    QTest::newRow("a directory") << "." << QByteArray();
}

void TestSound::silentFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString path = bytes.isNull() ? m_dir.filePath(name) : writeFile(m_dir, name, bytes);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QtSoundPlayer player(oneOutput);
    player.preload({path});
    player.playFile(path);

    QVERIFY(!player.effect(path));
}

void TestSound::loadsOnceAndOnDemand()
{
    if (!m_effectsLoad)
        QSKIP("No audio output, and this Qt loads no sound effect without one");
    QtSoundPlayer player(oneOutput);
    std::array<QString, SoundCount> files;
    files[std::size_t(Sound::EnemyAppears)] = m_first;
    player.setSoundFiles(files); // loads the theme's sounds at once
    const QSoundEffect *preloaded = player.effect(m_first);
    QVERIFY(preloaded);
    QVERIFY(!player.effect(m_second));

    player.play(Sound::EnemyAppears);
    player.playFile(m_second);

    QCOMPARE(player.effect(m_first), preloaded);
    QVERIFY(player.effect(m_second));
    QCOMPARE(player.effect(m_second)->source().toLocalFile(), m_second);
    QTRY_COMPARE(player.effect(m_first)->status(), QSoundEffect::Ready);
}

void TestSound::newSoundStopsThePlayingOne()
{
    if (!m_effectsLoad)
        QSKIP("No audio output, and this Qt loads no sound effect without one");
    QtSoundPlayer player(oneOutput);
    player.preload({m_first, m_second});
    QTRY_COMPARE(player.effect(m_second)->status(), QSoundEffect::Ready);

    player.playFile(m_first);
    QVERIFY(player.effect(m_first)->isPlaying());
    player.playFile(m_second);
    QVERIFY(!player.effect(m_first)->isPlaying());
    QVERIFY(player.effect(m_second)->isPlaying());
    player.playFile(m_second); // the same sound again starts over
    QVERIFY(player.effect(m_second)->isPlaying());
}

void TestSound::noOutputLoadsNothing()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QtSoundPlayer player(noOutput);
    player.preload({m_first});
    player.playFile(m_first);
    QVERIFY(!player.effect(m_first));
    QCOMPARE(player.outputCount(), 0);
}

void TestSound::realOutputCount()
{
    QVERIFY(QtSoundPlayer().outputCount() >= 0);
}

// Sounds load and play with Qt Multimedia's audio classes alone: no media back
// end (FFmpeg's codecs, GStreamer) is loaded into the game, and the variable
// that kept it out is not passed on to the programs the game starts.
void TestSound::audioOnly()
{
    QVERIFY(!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"));
    if (m_effectsLoad) {
        QtSoundPlayer player([] { return 1; });
        player.preload({m_first});
        QTRY_COMPARE(player.effect(m_first)->status(), QSoundEffect::Ready);
    }
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        QSKIP("no /proc/self/maps on this system");
    const QString mapped = QString::fromLatin1(maps.readAll());
    static const QRegularExpression backend(QStringLiteral("/(libav(codec|format)|libgst[a-z]*-1\\.0|lib\\w*mediaplugin)"));
    QVERIFY2(!backend.match(mapped).hasMatch(), qPrintable(backend.match(mapped).captured(0)));
}

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
