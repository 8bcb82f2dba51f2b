/*
 * Loads a theme from the settings' "Data" section. Each value is read with a string-table default;
 * a value that cannot serve gives a warning and is replaced by its default. When even the default
 * cannot serve, the first such file sets the single fatal message. ThemeLoader collects everything
 * in m_load. run() loads both strips, reads the counts, the hit box and the wave names, and then
 * fitAttackFrames settles the attack strip, its frame count and the frame size together.
 */
#include "theme/theme.h"

#include "settings/settingsstore.h"
#include "theme/bulletholes.h"
#include "theme/stringtable.h"
#include "settings/settingvalues.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <array>
#include <optional>

namespace {

// A key of the "Data" section and the string-table id of its default.
struct ThemeKey
{
    // The key's name in the "Data" section.
    const char *name;
    // The stringTableText id that gives the key's default.
    int defaultId;
    QString key() const { return QString::fromLatin1(name); }
    QString defaultText() const { return stringTableText(defaultId); }
};

constexpr ThemeKey kAttackSprites{"Attack Sprites", 13};
constexpr ThemeKey kDieSprites{"Die Sprites", 14};
constexpr ThemeKey kAttackCount{"Number of Attack Sprites", 15};
constexpr ThemeKey kDieCount{"Number of Die Sprites", 16};
constexpr ThemeKey kTargetSize{"Target Size", 17};
// Listed in the order of Sound, which run() relies on when it pairs them with the wave fields by
// index.
constexpr std::array<ThemeKey, 7> kWaveKeys{{
    {"Enemy Appear Event", 18},
    {"Enemy Die Event", 19},
    {"Enemy Shoot Event", 21},
    {"User Die Event", 22},
    {"User Message Event", 23},
    {"User Out of Bullets Event", 24},
    {"User Shoot Event", 25},
}};

// Anything below 1, or a value that fitInteger16 rejects, gives no size.
std::optional<int16_t> positiveSize(double exact)
{
    const auto size = fitInteger16(roundHalfEven(exact));
    if (!size || *size < 1)
        return std::nullopt;
    return size;
}

// A strip holds each frame's image above its mask, a one-pixel row between.
std::optional<int16_t> frameHeightOf(const QImage &strip)
{
    // Example: a strip 41 pixels high gives (41 - 1) / 2 = 20; a height of 1 gives 0 and is
    // rejected.
    return positiveSize((strip.height() - 1) / 2.0);
}

// Frames lie side by side with a one-pixel column between neighbours.
std::optional<int16_t> frameWidthOf(const QImage &strip, int16_t count)
{
    // Example: a strip 106 pixels wide with 7 frames gives (106 - 7 - 1) / 7 = 14.
    return positiveSize(double(strip.width() - count - 1) / count);
}

struct StripChoice
{
    // The name actually used, which is the default after a fallback; failOn reports it.
    QString name;
    QImage image;
};

struct CountChoice
{
    QString text;
    int16_t count = 0;
};

class ThemeLoader
{
public:
    ThemeLoader(const SettingsStore &store, const ThemeFolders &folders)
        : m_store(store), m_folders(folders)
    {
    }

    ThemeLoad run();

private:
    // A key missing from the section reads as its string-table default.
    QString read(const ThemeKey &key) const
    {
        return m_store.value(QStringLiteral("Data"), key.key(), key.defaultText());
    }
    void warn(const ThemeKey &key, const QString &badValue);
    void failOn(const QString &fileName);
    QImage usableStrip(const QString &fileName, bool needsFrameHeight) const;
    StripChoice loadStrip(const ThemeKey &key, bool needsFrameHeight);
    CountChoice readCount(const ThemeKey &key);
    void readTargetSize();
    void fitAttackFrames(const StripChoice &strip, const CountChoice &count);

    const SettingsStore &m_store;
    const ThemeFolders &m_folders;
    ThemeLoad m_load;
};

void ThemeLoader::warn(const ThemeKey &key, const QString &badValue)
{
    m_load.warnings.append(
        QCoreApplication::translate("Theme", "The theme value \"%1\" = \"%2\" cannot be used; the default \"%3\" is used instead.")
            .arg(key.key(), badValue, key.defaultText()));
}

void ThemeLoader::failOn(const QString &fileName)
{
    // Only the first fatal problem is reported.
    if (!m_load.fatal.isEmpty())
        return;
    const QString path = m_folders.path(fileName);
    QStringList places{path};
    // When the resolved path does not exist, the message lists every candidate place instead.
    if (!QFileInfo::exists(path))
        places = m_folders.candidates(fileName);
    for (QString &place : places)
        place = QDir::toNativeSeparators(place);
    m_load.fatal = QCoreApplication::translate("Theme", "The theme file \"%1\" is missing or cannot be used, so the game cannot start.")
                       .arg(places.join(QStringLiteral("\", \"")));
}

QImage ThemeLoader::usableStrip(const QString &fileName, bool needsFrameHeight) const
{
    const QImage image = loadPictureFile(m_folders.path(fileName));
    // A strip that must give a frame height is rejected when it is too short for one.
    if (image.isNull() || (needsFrameHeight && !frameHeightOf(image)))
        return QImage();
    return image;
}

StripChoice ThemeLoader::loadStrip(const ThemeKey &key, bool needsFrameHeight)
{
    StripChoice strip{read(key), QImage()};
    strip.image = usableStrip(strip.name, needsFrameHeight);
    // The default is loaded only if it differs from the name read, so a failing default goes
    // straight to failOn without a warning.
    if (strip.image.isNull() && strip.name != key.defaultText()) {
        warn(key, strip.name);
        strip.name = key.defaultText();
        strip.image = usableStrip(strip.name, needsFrameHeight);
    }
    if (strip.image.isNull())
        failOn(strip.name);
    return strip;
}

CountChoice ThemeLoader::readCount(const ThemeKey &key)
{
    CountChoice choice{read(key), 0};
    const auto count = toInteger16(choice.text);
    // A count that is unreadable, zero or negative falls back to the default, which is read with 1
    // in reserve.
    if (count && *count >= 1) {
        choice.count = *count;
        return choice;
    }
    warn(key, choice.text);
    choice.text = key.defaultText();
    choice.count = toInteger16(choice.text).value_or(1);
    return choice;
}

void ThemeLoader::readTargetSize()
{
    Theme &theme = m_load.theme;
    theme.hitBoxText = read(kTargetSize);
    if (parseTargetSize(theme.hitBoxText, &theme.hitBox))
        return;
    warn(kTargetSize, theme.hitBoxText);
    theme.hitBoxText = kTargetSize.defaultText();
    // The default's result is not checked; since a failed parse leaves the box untouched, hitBox
    // keeps its earlier values then.
    parseTargetSize(theme.hitBoxText, &theme.hitBox);
}

// When the attack strip is too narrow for its frame count, the default count is
// tried with that strip, then the default strip with the count, then both.
void ThemeLoader::fitAttackFrames(const StripChoice &strip, const CountChoice &count)
{
    const QString defaultName = kAttackSprites.defaultText();
    const int16_t defaultCount = toInteger16(kAttackCount.defaultText()).value_or(1);
    // A strip that already is the default is reused, so the default file is loaded at most once.
    QImage defaultStrip = strip.name == defaultName ? strip.image : QImage();
    bool defaultStripTried = strip.name == defaultName;
    struct Attempt
    {
        bool defaultStrip;
        bool defaultCount;
    };
    // The first pairing whose frame width comes out at least 1 wins; the next ones are not tried.
    for (const Attempt attempt : {Attempt{false, false}, Attempt{false, true},
                                  Attempt{true, false}, Attempt{true, true}}) {
        if (attempt.defaultStrip && !defaultStripTried) {
            defaultStrip = usableStrip(defaultName, true);
            defaultStripTried = true;
        }
        const QImage &image = attempt.defaultStrip ? defaultStrip : strip.image;
        const int16_t frames = attempt.defaultCount ? defaultCount : count.count;
        // When the default strip cannot be loaded, the attempts that use it are skipped.
        const auto width = image.isNull() ? std::nullopt : frameWidthOf(image, frames);
        if (!width)
            continue;
        // A warning is given only for a value that really changed.
        if (attempt.defaultStrip && strip.name != defaultName)
            warn(kAttackSprites, strip.name);
        if (attempt.defaultCount && count.count != defaultCount)
            warn(kAttackCount, count.text);
        Theme &theme = m_load.theme;
        theme.attackStrip = image;
        theme.attackFrameCount = frames;
        theme.frameWidth = *width;
        // Every strip reaching this line was loaded with its frame height checked, so the fallback
        // 0 is never taken.
        theme.frameHeight = frameHeightOf(image).value_or(0);
        return;
    }
    // No pairing fitted, so start-up fails, naming the default strip.
    failOn(defaultName);
}

ThemeLoad ThemeLoader::run()
{
    Theme &theme = m_load.theme;
    const StripChoice attack = loadStrip(kAttackSprites, true);
    theme.dieStrip = loadStrip(kDieSprites, false).image;
    const CountChoice attackCount = readCount(kAttackCount);
    theme.dieFrameCount = readCount(kDieCount).count;
    readTargetSize();
    QString *const waves[] = {&theme.enemyAppearWave, &theme.enemyDieWave,
                              &theme.enemyShootWave,  &theme.userDieWave,
                              &theme.userMessageWave, &theme.userOutOfBulletsWave,
                              &theme.userShootWave};
    for (std::size_t i = 0; i < kWaveKeys.size(); ++i)
        *waves[i] = read(kWaveKeys[i]);
    // Without an attack strip, failOn has already set the fatal message, so no frames are fitted.
    if (!attack.image.isNull())
        fitAttackFrames(attack, attackCount);
    // When nothing fitted, the count read is kept and the frame size stays zero.
    if (theme.attackFrameCount == 0)
        theme.attackFrameCount = attackCount.count;
    theme.holeImage = bulletHoleImage();
    theme.holeMask = bulletHoleMask();
    return m_load;
}

} // namespace

ThemeLoad loadTheme(const SettingsStore &store, const ThemeFolders &folders)
{
    ThemeLoad load = ThemeLoader(store, folders).run();
    // The folders are set after run() so that soundFile() can later resolve the wave names.
    load.theme.folders = folders;
    return load;
}

QString Theme::soundFile(Sound sound) const
{
    // waveNames() lists the waves in the order of Sound.
    return folders.path(waveNames().at(int(sound)));
}

std::array<QString, SoundCount> Theme::soundFiles() const
{
    std::array<QString, SoundCount> files;
    // Casting i to Sound relies on the enum's values running from 0 to SoundCount - 1.
    for (int i = 0; i < SoundCount; ++i)
        files[std::size_t(i)] = soundFile(Sound(i));
    return files;
}
