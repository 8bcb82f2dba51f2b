// The theme loader on any attack strip: the input is the "Number of Attack
// Sprites" text, a line break, the "Target Size" text, a line break, and the
// strip file's bytes. The default theme lies beside it, so loading always
// succeeds: with the strip and its values, or with defaults and a warning for
// each value replaced. Every frame of the strip then draws inside its own place.
#include "fuzzcheck.h"
#include "settings/settingsstore.h"
#include "settings/settingvalues.h"
#include "support/fightfixture.h"
#include "theme/theme.h"
#include "theme/themefolders.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const QString StripName = QStringLiteral("strip.dib");

// The program's folder with the default theme, for the whole run.
const QTemporaryDir &appFolder()
{
    static QTemporaryDir dir;
    static const bool filled = [] {
        for (const char *name : {"enmy_atk.dib", "enmy_die.dib"}) {
            QFile::copy(QStringLiteral(TRIGOZA_SOURCE_DIR "/assets/appdir/") + QLatin1String(name),
                        dir.filePath(QLatin1String(name)));
        }
        return true;
    }();
    Q_UNUSED(filled);
    return dir;
}

QString warningFor(const char *key)
{
    return QStringLiteral("The theme value \"%1\"").arg(QLatin1String(key));
}

bool warned(const ThemeLoad &load, const char *key)
{
    for (const QString &warning : load.warnings) {
        if (warning.startsWith(warningFor(key)))
            return true;
    }
    return false;
}

// The frame size is rounded from the strip's size (half to even), so the
// frames may reach at most half a pixel per frame beyond its edge.
void checkFrameSize(const Theme &theme)
{
    const qint64 frames = theme.attackFrameCount;
    const qint64 width = theme.frameWidth;
    const qint64 height = theme.frameHeight;
    const QString sizes = QStringLiteral("%1 frames of %2x%3 in a strip of %4x%5")
                              .arg(frames).arg(width).arg(height)
                              .arg(theme.attackStrip.width()).arg(theme.attackStrip.height());
    check(frames >= 1 && theme.dieFrameCount >= 1, "frame counts are positive", sizes);
    check(width >= 1 && height >= 1, "frames have a size", sizes);
    check(2 * (frames * (width + 1) + 1) <= 2 * qint64(theme.attackStrip.width()) + frames,
          "the frames fit the strip's width", sizes);
    check(2 * height + 1 <= qint64(theme.attackStrip.height()) + 1, "the frames fit the strip's height", sizes);
    check(theme.attackStrip.format() == QImage::Format_RGB32, "the strip is RGB32", sizes);
}

// Draws the first frames, the last and one beyond on a small picture: nothing
// outside the frame's place changes.
void checkDrawing(const Theme &theme)
{
    QImage picture(48, 40, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 5, y * 6, 77));
    const QImage before = picture;
    const QRect place(3, 2, theme.frameWidth, theme.frameHeight);
    NullBattlefield canvas(picture, picture.size());
    canvas.placeEnemy(place);
    const int last = theme.attackFrameCount;
    for (int frame : {1, 2, 3, last - 1, last, last + 1}) {
        canvas.showFrame(theme.attackStrip, frame);
        canvas.showFrame(theme.dieStrip, frame);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (!place.contains(x, y) && picture.pixel(x, y) != before.pixel(x, y))
                    checkFailed("a frame draws only in its place", QStringLiteral("frame %1 at %2,%3").arg(frame).arg(x).arg(y));
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startApplication(argc, argv);
    appFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = inputBytes(data, size);
    const qsizetype first = input.indexOf('\n');
    const qsizetype second = first < 0 ? -1 : input.indexOf('\n', first + 1);
    if (second < 0)
        return -1;
    const QString count = QString::fromUtf8(input.left(first));
    const QString targetSize = QString::fromUtf8(input.mid(first + 1, second - first - 1));

    const QTemporaryDir &dir = appFolder();
    writeFile(dir.filePath(StripName), input.mid(second + 1), "the strip can be written");

    const SettingsFile settings(dir);
    SettingsStore store(settings.path());
    store.setValue(QStringLiteral("Data"), QStringLiteral("Attack Sprites"), StripName);
    store.setValue(QStringLiteral("Data"), QStringLiteral("Number of Attack Sprites"), count);
    store.setValue(QStringLiteral("Data"), QStringLiteral("Target Size"), targetSize);
    store.sync();

    const ThemeLoad load = loadTheme(store, ThemeFolders({dir.path() + u'/'}));
    check(load.fatal.isEmpty(), "the default theme beside the program always serves", load.fatal);
    const Theme &theme = load.theme;
    checkFrameSize(theme);

    TargetBox box;
    check(parseTargetSize(theme.hitBoxText, &box) && box == theme.hitBox, "the hit box is its text", theme.hitBoxText);
    const QString storedTarget = store.value(QStringLiteral("Data"), QStringLiteral("Target Size"));
    check(theme.hitBoxText == storedTarget || warned(load, "Target Size"), "a replaced hit box is named",
          storedTarget);
    const auto storedCount = toInteger16(store.value(QStringLiteral("Data"), QStringLiteral("Number of Attack Sprites")));
    check((storedCount && theme.attackFrameCount == *storedCount) || warned(load, "Number of Attack Sprites"),
          "a replaced frame count is named", count);
    for (const QString &warning : load.warnings)
        check(warning.startsWith(QStringLiteral("The theme value \"")), "warnings name the value", warning);

    checkDrawing(theme);
    return 0;
}
