// The default theme files beside the program: the two sprite strips, the
// seven fight sounds, and the program icons in the resources.
#include "theme/icons.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>

#include <cstdint>
#include <vector>

namespace {

// Frames are 40×70 pixels side by side, each followed by a one-pixel separator column. The masks
// form a second row below a one-pixel separator line.
constexpr int frameWidth = 40;
constexpr int frameHeight = 70;
// In frame-local pixels, from (3, 13) to (22, 68) inclusive. Every frame of the attack strip must
// cover this box with the figure.
const QRect DefaultHitBox(QPoint(3, 13), QPoint(22, 68));

QString appDir()
{
    // initTestCase requires a trailing slash because readAppFile appends file names directly.
    return qEnvironmentVariable("TRIGOZA_APPDIR");
}

QByteArray readAppFile(const QString &name)
{
    QFile f(appDir() + name);
    // A missing file gives an empty array, which then fails the format checks with their own
    // messages.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Alpha is masked off, so only the colour counts.
bool isBlack(QRgb c) { return (c & 0xffffff) == 0; }
bool isWhite(QRgb c) { return (c & 0xffffff) == 0xffffff; }

// Why a frame breaks the strip layout, or empty when it is sound.
QString frameFault(const QImage &strip, int k, bool needsHitBox)
{
    // Frame k starts at k × 41, so k = 2 starts at x = 82.
    const int left = k * (frameWidth + 1);
    int covered = 0;
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            const QRgb image = strip.pixel(left + x, y);
            // Each mask pixel lies frameHeight + 1 = 71 rows below its image pixel, past the
            // separator row.
            const QRgb mask = strip.pixel(left + x, frameHeight + 1 + y);
            const QString at = QStringLiteral("frame %1 (%2,%3): ").arg(k + 1).arg(x).arg(y);
            if (!isBlack(mask) && !isWhite(mask))
                return at + "mask neither black nor white";
            if (isWhite(mask) && !isBlack(image))
                return at + "image not black where the background shows";
            if (needsHitBox && DefaultHitBox.contains(x, y) && !isBlack(mask))
                return at + "hit box not covered by the figure";
            // Counts the black mask pixels that form the figure. A frame with none is reported as
            // empty.
            covered += isBlack(mask) ? 1 : 0;
        }
    }
    return covered == 0 ? QStringLiteral("frame %1 is empty").arg(k + 1) : QString();
}

QImage frameImage(const QImage &strip, int k)
{
    // Copies the frame, its mask and the separator between them (40×141 pixels) so that
    // neighbouring frames can be compared.
    return strip.copy(k * (frameWidth + 1), 0, frameWidth, 2 * frameHeight + 1);
}

struct WaveInfo
{
    QString fault;
    std::vector<int16_t> samples;
};

// Walks the RIFF chunks; only 16-bit PCM mono at 44.1 kHz is accepted.
WaveInfo readWave(const QByteArray &bytes)
{
    // The header is "RIFF", a 4-byte size and "WAVE". Fewer than 12 bytes cannot hold it.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return {"not a RIFF wave", {}};
    // The RIFF size counts everything after the first 8 bytes.
    if (qFromLittleEndian<uint32_t>(bytes.constData() + 4) != uint32_t(bytes.size() - 8))
        return {"RIFF size does not match the file", {}};
    bool formatOk = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        // Each chunk is a 4-byte id and a 4-byte little-endian size, followed by the body.
        const auto size = qsizetype(qFromLittleEndian<uint32_t>(bytes.constData() + at + 4));
        const char *body = bytes.constData() + at + 8;
        if (at + 8 + size > bytes.size())
            return {"chunk runs past the end", {}};
        if (id == "fmt ") {
            // Requires format tag 1 (PCM), one channel, 44100 samples per second, a byte rate of
            // 44100 × 2 = 88200, block align 2 and 16 bits per sample.
            formatOk = size >= 16 && qFromLittleEndian<uint16_t>(body) == 1 && qFromLittleEndian<uint16_t>(body + 2) == 1
                    && qFromLittleEndian<uint32_t>(body + 4) == 44100 && qFromLittleEndian<uint32_t>(body + 8) == 88200
                    && qFromLittleEndian<uint16_t>(body + 12) == 2 && qFromLittleEndian<uint16_t>(body + 14) == 16;
        } else if (id == "data") {
            // A data chunk that comes before any acceptable fmt chunk fails, even if one follows
            // later.
            if (!formatOk)
                return {"no 16-bit PCM mono 44.1 kHz format before the data", {}};
            // Reads two bytes per sample and drops an odd trailing byte.
            std::vector<int16_t> samples(size_t(size / 2));
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = qFromLittleEndian<int16_t>(body + 2 * i);
            return {{}, samples};
        }
        // A chunk of odd size carries one pad byte, so the next chunk starts at an even offset.
        at += 8 + size + (size & 1);
    }
    return {"no data chunk", {}};
}

// Lists all seven sounds once; they serve both as data rows and for the pairwise comparison.
const char *const WaveNames[] = {"enmy_apr.wav", "enmy_sht.wav", "user_die.wav", "enmy_die.wav",
                                 "user_msg.wav", "user_blt.wav", "user_sht.wav"};

} // namespace

class TestAssets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void strips_data();
    void strips();
    void waves_data();
    void waves();
    void wavesAreDistinct();
    void icons_data();
    void icons();
};

void TestAssets::initTestCase()
{
    QVERIFY2(appDir().endsWith(u'/'), "TRIGOZA_APPDIR must name the program directory with a trailing slash");
}

void TestAssets::strips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("hitBox");
    QTest::newRow("attack") << "enmy_atk.dib" << 7 << true;
    QTest::newRow("death") << "enmy_die.dib" << 6 << false;
}

void TestAssets::strips()
{
    QFETCH(QString, name);
    QFETCH(int, frames);
    QFETCH(bool, hitBox);
    const QByteArray bytes = readAppFile(name);
    // Byte 28 of a BMP file is the low byte of the bits-per-pixel field, which must be 24.
    QVERIFY2(bytes.startsWith("BM") && bytes.size() > 30 && bytes.at(28) == 24, "not a 24-bit Windows bitmap");
    QImage strip = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
    // Seven attack frames give 7 × 41 + 1 = 288 pixels of width. Every strip is 2 × 70 + 1 = 141
    // pixels high.
    QCOMPARE(strip.size(), QSize(frames * (frameWidth + 1) + 1, 2 * frameHeight + 1));

    for (int x = 0; x < strip.width(); ++x) {
        // Columns 40, 81, 122 and so on separate frames, as does the last column.
        const bool separator = x % (frameWidth + 1) == frameWidth || x == strip.width() - 1;
        for (int y = 0; y < strip.height(); ++y) {
            // Separator pixels above row 70 must be black, on the image side. From row 70 down
            // they must be white, on the mask side, and that includes all of row 70.
            if (separator || y == frameHeight)
                QVERIFY2(y < frameHeight ? isBlack(strip.pixel(x, y)) : isWhite(strip.pixel(x, y)),
                         qPrintable(QStringLiteral("separator pixel (%1,%2)").arg(x).arg(y)));
        }
    }
    for (int k = 0; k < frames; ++k) {
        const QString fault = frameFault(strip, k, hitBox);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Each frame must differ from the previous one, including its mask.
        if (k > 0)
            QVERIFY2(frameImage(strip, k) != frameImage(strip, k - 1), "two neighbouring frames are the same");
    }
}

void TestAssets::waves_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : WaveNames)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestAssets::waves()
{
    QFETCH(QString, name);
    const WaveInfo wave = readWave(readAppFile(name));
    QVERIFY2(wave.fault.isEmpty(), qPrintable(wave.fault));
    QVERIFY(!wave.samples.empty());
    // Fewer than 44100 samples means shorter than one second at 44.1 kHz.
    QVERIFY2(wave.samples.size() < 44100, "longer than a second");
    int peak = 0;
    for (int16_t s : wave.samples)
        peak = std::max(peak, std::abs(int(s)));
    QVERIFY2(peak > 3277, "quieter than -20 dBFS: silent");
    // A peak of 32767 or more means full scale was reached.
    QVERIFY2(peak < 32767, "clipped");
}

void TestAssets::wavesAreDistinct()
{
    std::vector<std::vector<int16_t>> all;
    for (const char *name : WaveNames)
        all.push_back(readWave(readAppFile(QString::fromLatin1(name))).samples);
    // Compares each pair once. A file that fails to read yields an empty vector, and two such
    // files would count as the same.
    for (size_t i = 0; i < all.size(); ++i) {
        for (size_t j = i + 1; j < all.size(); ++j)
            QVERIFY2(all[i] != all[j], qPrintable(QStringLiteral("%1 and %2 are the same sound").arg(WaveNames[i], WaveNames[j])));
    }
}

void TestAssets::icons_data()
{
    QTest::addColumn<QIcon>("icon");
    QTest::newRow("main") << mainIcon();
    QTest::newRow("timed fight") << timedFightIcon();
}

void TestAssets::icons()
{
    QFETCH(QIcon, icon);
    for (int size : {16, 32, 48, 64, 128, 256}) {
        // Each size must be present as its own image, not only scaled from another.
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
        QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
    }
    // The two icons must differ even at the smallest size.
    QVERIFY(mainIcon().pixmap(16).toImage() != timedFightIcon().pixmap(16).toImage());
}

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
