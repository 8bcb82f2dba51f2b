// Builds the default theme from its sources: the sprite strips from the text
// frames in sprites/, the seven fight sounds, and the program icons.
//
//   trigoza_assetgen --write   <assets dir>            regenerate the files
//   trigoza_assetgen --check   <assets dir>            fail unless the stored files match
//   trigoza_assetgen --preview <assets dir> <out.png>  frames x4 over light and dark
#include "icons.h"
#include "pixelart.h"
#include "sounds.h"
#include "strip.h"
#include "wavefile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

// Every sprite frame is 40 by 70 pixels; readPixelArt, the strip layout checks, blitFrame and the
// preview sheet all use this size.
constexpr QSize FrameSize(40, 70);
// The corners are inclusive, so the box spans x 3..22 and y 13..68, which is 20 by 56 pixels;
// checkFrame rejects any background pixel inside it.
const QRect HitBox(QPoint(3, 13), QPoint(22, 68)); // the default "Target Size"

// One sprite strip. Its sources are sprites/<stem>_1.txt up to <stem>_<frames>.txt and its output
// is appdir/<fileName>; an empty hitBox contains no point, so the death strip has no hit-box
// check.
struct StripSpec
{
    const char *stem;
    int frames;
    QRect hitBox;
    const char *fileName;
};
const StripSpec Strips[] = {{"attack", 7, HitBox, "enmy_atk.dib"}, {"death", 6, {}, "enmy_die.dib"}};

// Picks how matches compares a stored file with freshly generated bytes.
enum class Kind { Strip, Wave, Png, Ico };

// One output file: the bytes generate made for it, and the kind that selects its comparison.
struct Product
{
    QString path; // relative to the assets directory
    QByteArray bytes;
    Kind kind;
};

// Everything one run of generate yields. strips keeps the strip images for the preview; any error
// here stops main before it writes or checks anything.
struct Generated
{
    QList<Product> products;
    QList<QImage> strips;
    QStringList errors;
};

// Encodes the image into an in-memory buffer in the named Qt image format and returns those bytes.
QByteArray encodeImage(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Checks the 'BM' signature, then reads the bits-per-pixel field of the BMP info header, the
// little-endian 16-bit value at offsets 28 and 29; input of 30 bytes or fewer fails.
bool is24BitBmp(const QByteArray &bytes)
{
    return bytes.size() > 30 && bytes.startsWith("BM") && bytes.at(28) == 24 && bytes.at(29) == 0;
}

// Reads frames 1..spec.frames in order. The first unreadable frame returns a null image, so
// addStrips skips that strip; layout errors get the file name as a prefix, but the strip is still
// returned.
QImage buildStripFrom(const QString &dir, const StripSpec &spec, QStringList *errors)
{
    QList<QImage> frames;
    for (int k = 1; k <= spec.frames; ++k) {
        const PixelArt art = readPixelArt(QStringLiteral("%1/sprites/%2_%3.txt").arg(dir, spec.stem).arg(k), FrameSize);
        if (!art.error.isEmpty()) {
            errors->append(art.error);
            return {};
        }
        frames.append(art.image);
    }
    const QImage strip = buildStrip(frames);
    for (const QString &e : stripLayoutErrors(strip, spec.frames, FrameSize, spec.hitBox))
        errors->append(QStringLiteral("%1: %2").arg(spec.fileName, e));
    return strip;
}

// Each strip is stored as a BMP under appdir/. A bitmap that is not 24-bit is recorded as an
// error, yet the product is still added; the error then stops main anyway.
void addStrips(const QString &dir, Generated *g)
{
    for (const StripSpec &spec : Strips) {
        const QImage strip = buildStripFrom(dir, spec, &g->errors);
        if (strip.isNull())
            continue;
        const QByteArray bmp = encodeImage(strip, "BMP");
        if (!is24BitBmp(bmp))
            g->errors.append(QStringLiteral("%1: the image writer gave no 24-bit bitmap").arg(spec.fileName));
        g->strips.append(strip);
        g->products.append({QStringLiteral("appdir/") + spec.fileName, bmp, Kind::Strip});
    }
}

// Wraps each synthesised sound in a WAV file under appdir/, using the file name synthesiseSounds
// gives.
void addSounds(Generated *g)
{
    for (const Sound &s : synthesiseSounds())
        g->products.append({QStringLiteral("appdir/") + s.fileName, encodeWav(s.samples), Kind::Wave});
}

void addIcons(const QString &dir, Generated *g)
{
    // Each size becomes its own product icons/<stem>_<size>.png, and then all of them are packed
    // into one .ico in iconSizes order, so encodeIco can pair each PNG with its size. A failed
    // render returns at once, which leaves out every remaining icon of both kinds.
    for (IconKind kind : {IconKind::Main, IconKind::TimedFight}) {
        QList<QByteArray> pngs;
        for (int size : iconSizes()) {
            QString error;
            const QImage img = renderIcon(kind, size, dir, &error);
            if (img.isNull()) {
                g->errors.append(error);
                return;
            }
            pngs.append(encodeImage(img, "PNG"));
            g->products.append({QStringLiteral("icons/%1_%2.png").arg(iconStem(kind)).arg(size), pngs.last(), Kind::Png});
        }
        const QString ico = kind == IconKind::Main ? QStringLiteral("icons/trigoza.ico") : QStringLiteral("icons/timedfight.ico");
        g->products.append({ico, encodeIco(pngs, iconSizes()), Kind::Ico});
    }
}

// The order strips, sounds, icons fixes the order of products, and so the order of the messages
// from check and write.
Generated generate(const QString &dir)
{
    Generated g;
    addStrips(dir, &g);
    addSounds(&g);
    addIcons(dir, &g);
    return g;
}

// Painted icons may differ by a shade at an edge between Qt versions.
bool imagesClose(const QByteArray &stored, const QByteArray &fresh, int tolerance)
{
    // Both images are decoded and compared channel by channel in ARGB32. A stored file that does
    // not decode, or any size difference, fails. With tolerance 48, (100,100,100,255) matches
    // (148,100,100,255) but not (149,100,100,255).
    const QImage a = QImage::fromData(stored).convertToFormat(QImage::Format_ARGB32);
    const QImage b = QImage::fromData(fresh).convertToFormat(QImage::Format_ARGB32);
    if (a.isNull() || a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                || std::abs(qBlue(p) - qBlue(q)) > tolerance || std::abs(qAlpha(p) - qAlpha(q)) > tolerance)
                return false;
        }
    }
    return true;
}

// Rounding in the sound maths may move a sample by one step on another
// compiler; anything more is a real change.
bool wavesClose(const QByteArray &stored, const QByteArray &fresh)
{
    // Both files must decode and hold the same number of samples. After that each sample may
    // differ by at most 2: 1000 against 1002 passes, 1000 against 1003 fails.
    std::vector<int16_t> a, b;
    QString error;
    if (!decodeWav(stored, &a, &error) || !decodeWav(fresh, &b, &error) || a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i] - b[i]) > 2)
            return false;
    }
    return true;
}

bool icoClose(const QByteArray &stored, const QByteArray &fresh)
{
    // Splits both icon files into their PNGs and compares them pair by pair, with the same
    // tolerance 48 as the separate PNGs. An unreadable or empty stored icon fails, and so does a
    // different image count.
    const QList<QByteArray> a = decodeIco(stored), b = decodeIco(fresh);
    if (a.isEmpty() || a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!imagesClose(a.at(i), b.at(i), 48))
            return false;
    }
    return true;
}

bool matches(const Product &p, const QByteArray &stored)
{
    switch (p.kind) {
    case Kind::Strip:
        // A strip must still be a 24-bit BMP and must match exactly, pixel for pixel; the other
        // kinds get the tolerances of wavesClose and imagesClose.
        return is24BitBmp(stored) && imagesClose(stored, p.bytes, 0);
    case Kind::Wave:
        return wavesClose(stored, p.bytes);
    case Kind::Png:
        return imagesClose(stored, p.bytes, 48);
    case Kind::Ico:
        return icoClose(stored, p.bytes);
    }
    return false;
}

QStringList check(const QString &dir, const Generated &g)
{
    // Reports each product whose file cannot be opened or no longer matches. It never writes
    // anything, and an empty list means every product matched.
    QStringList errors;
    for (const Product &p : g.products) {
        QFile f(dir + u'/' + p.path);
        if (!f.open(QIODevice::ReadOnly))
            errors.append(QStringLiteral("%1: missing").arg(p.path));
        else if (!matches(p, f.readAll()))
            errors.append(QStringLiteral("%1: differs from what its sources give").arg(p.path));
    }
    return errors;
}

QStringList write(const QString &dir, const Generated &g)
{
    QStringList errors;
    // Creates missing directories first, then overwrites each file. A failed open or a short write
    // is reported, and the remaining files are still written.
    for (const Product &p : g.products) {
        QFile f(dir + u'/' + p.path);
        QDir().mkpath(QFileInfo(f).absolutePath());
        if (!f.open(QIODevice::WriteOnly) || f.write(p.bytes) != p.bytes.size())
            errors.append(QStringLiteral("%1: cannot write: %2").arg(p.path, f.errorString()));
    }
    return errors;
}

// Draws every frame the way the game does: AND the mask, then XOR the image.
QImage blitFrame(const QImage &strip, int k, QRgb background)
{
    QImage out(FrameSize, QImage::Format_RGB32);
    // Frame k starts at column k*41, because each 40-pixel frame is followed by a one-pixel
    // separator; its mask lies below the image after one separator row, from y 71.
    const int left = k * (FrameSize.width() + 1);
    for (int y = 0; y < FrameSize.height(); ++y) {
        for (int x = 0; x < FrameSize.width(); ++x) {
            const QRgb mask = strip.pixel(left + x, FrameSize.height() + 1 + y);
            // Where the mask is white, the background survives and the black image leaves it
            // unchanged. Where the mask is black, the XOR also cancels the alpha bytes (0xff ^
            // 0xff), which is why alpha is forced back to opaque.
            out.setPixel(x, y, ((background & mask) ^ strip.pixel(left + x, y)) | 0xff000000);
        }
    }
    return out;
}

QStringList preview(const QList<QImage> &strips, const QString &outPath)
{
    // Lays out 7 columns and 4 rows of cells with each frame scaled by 4. Rows 0 and 1 show strip
    // 0 on the light and the dark background, rows 2 and 3 show strip 1. A cell is 168 by 288
    // pixels including its gap, so the sheet is 1184 by 1160.
    constexpr int Scale = 4, Gap = 8;
    const QRgb backgrounds[] = {qRgb(0xec, 0xe8, 0xde), qRgb(0x28, 0x2e, 0x3c)};
    const int columns = 7;
    const int cellW = FrameSize.width() * Scale + Gap, cellH = FrameSize.height() * Scale + Gap;
    QImage sheet(columns * cellW + Gap, 4 * cellH + Gap, QImage::Format_RGB32);
    sheet.fill(qRgb(0x80, 0x80, 0x80));
    QPainter p(&sheet);
    for (qsizetype s = 0; s < strips.size(); ++s) {
        // Recovers the frame count from the strip width: for the attack strip, (288 - 1) / 41 = 7.
        const int count = (strips.at(s).width() - 1) / (FrameSize.width() + 1);
        for (int b = 0; b < 2; ++b) {
            for (int k = 0; k < count; ++k) {
                const QImage frame = blitFrame(strips.at(s), k, backgrounds[b]);
                p.drawImage(QRect(Gap + k * cellW, Gap + int(s * 2 + b) * cellH, FrameSize.width() * Scale,
                                  FrameSize.height() * Scale), frame);
            }
        }
    }
    p.end();
    if (!sheet.save(outPath, "PNG"))
        return {QStringLiteral("%1: cannot write").arg(outPath)};
    return {};
}

// With errors, prints each one and then a count with the optional hint on stderr, and returns 1;
// otherwise prints the success text and returns 0.
int report(const QStringList &errors, const char *success, const char *hint = "")
{
    for (const QString &e : errors)
        std::fprintf(stderr, "assetgen: %s\n", qPrintable(e));
    if (!errors.isEmpty()) {
        std::fprintf(stderr, "assetgen: %lld problem(s)%s\n", static_cast<long long>(errors.size()), hint);
        return 1;
    }
    std::printf("assetgen: %s\n", success);
    return 0;
}

int usage()
{
    // Exit code 2 marks bad usage, apart from the 1 that report returns for problems.
    std::fprintf(stderr, "usage: trigoza_assetgen --write|--check <assets dir>\n"
                         "       trigoza_assetgen --preview <assets dir> <out.png>\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // Generation runs before the mode and the argument count are looked at, so errors in the
    // sources are reported with exit code 1 even when the mode is unknown.
    if (argc < 3)
        return usage();
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString dir = QString::fromLocal8Bit(argv[2]);
    const Generated g = generate(dir);
    if (!g.errors.isEmpty())
        return report(g.errors, "");
    if (mode == QStringLiteral("--write") && argc == 3)
        return report(write(dir, g), "theme files written");
    if (mode == QStringLiteral("--check") && argc == 3)
        return report(check(dir, g), "theme files match their sources",
                      "; after changing a source, run the target trigoza_assets_regen and commit its output");
    if (mode == QStringLiteral("--preview") && argc == 4)
        return report(preview(g.strips, QString::fromLocal8Bit(argv[3])), "preview written");
    return usage();
}
