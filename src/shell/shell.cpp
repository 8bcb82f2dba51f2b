/*
 * Reads and writes the game's settings as text in the store's "Settings" section, converting with
 * toBoolean, toNumber, toInteger16 and toIntervalPair, and fills Options, Theme and Fight from
 * them. startUp runs in a fixed order: best times, the custom delay, the theme (a fatal theme
 * error stops here), the options, the first-run mark, the animation speed and the difficulty; only
 * then does it enable Fight Now and, if stored, turn Timed Fight on. Several reads write a default
 * back when the stored text is absent or unusable. shutDown writes the player's options back and
 * syncs the store.
 */
#include "shell/shell.h"

#include "besttimes/besttimes.h"
#include "fight/fight.h"
#include "fight/services.h"
#include "settings/settingsstore.h"
#include "settings/settingvalues.h"
#include "theme/theme.h"

#include <algorithm>
#include <cmath>

namespace {
const QString Section = QStringLiteral("Settings");

// A window larger than the screen keeps its top-left corner, and with it the
// title bar, on the screen.
double clampCoordinate(double value, double limit)
{
    // When the window is wider than the screen, the limit is negative and the result is 0; for
    // example, a limit of -640 gives 0, while x = 20000 with a limit of 14000 gives 14000.
    return std::max(0.0, std::min(value, limit));
}
} // namespace

Shell::Shell(Options &options, Theme &theme, SettingsStore &store, Fight &fight, SoundPlayer &sound)
    : m_options(options), m_theme(theme), m_store(store), m_fight(fight), m_sound(sound)
{
}

QString Shell::read(const QString &key, const QString &defaultText) const
{
    return m_store.value(Section, key, defaultText);
}

void Shell::write(const QString &key, const QString &text)
{
    m_store.setValue(Section, key, text);
}

bool Shell::readBoolean(const QString &key, bool defaultValue) const
{
    // The default is passed as text, so a missing key and unreadable text both end in
    // defaultValue.
    return toBoolean(read(key, booleanText(defaultValue))).value_or(defaultValue);
}

QPointF Shell::storedWindowPosition(const QSizeF &screen, const QSizeF &window) const
{
    const double x = toNumber(read(QStringLiteral("Window_X"), QStringLiteral("0"))).value_or(0);
    const double y = toNumber(read(QStringLiteral("Window_Y"), QStringLiteral("0"))).value_or(0);
    // An unreadable coordinate counts as 0 before clamping.
    return {clampCoordinate(x, screen.width() - window.width()), clampCoordinate(y, screen.height() - window.height())};
}

bool Shell::startUp(const ThemeFolders &themeFolders, const QString &programFolder)
{
    // Best times are ensured before the theme is checked, so they happen even when start-up fails.
    ensureBestTimes(m_store);

    const auto custom = toInteger16(read(QStringLiteral("Custom"), QStringLiteral("1")));
    // A missing, unreadable or non-positive value gives 1; for example, "0" or "-5" both become 1.
    m_options.customDelay = custom && *custom >= 1 ? *custom : 1;

    ThemeLoad theme = loadTheme(m_store, themeFolders);
    if (!theme.fatal.isEmpty()) {
        m_fatal = theme.fatal;
        // On a fatal theme, m_theme and the other options are left as they were, and Fight Now is
        // never enabled.
        return false;
    }
    m_theme = theme.theme;
    m_warnings = theme.warnings;

    readOptions();
    const bool firstRun = readBoolean(QStringLiteral("First Run"), true);
    m_fight.setFirstRun(firstRun);
    if (firstRun) {
        // The mark is cleared at once, so only this start counts as the first run.
        write(QStringLiteral("First Run"), QStringLiteral("False"));
        write(QStringLiteral("Path"), programFolder);
    }
    readAnimationSpeed();
    // This must follow the Custom read above, because chooseLevel copies customDelay for the
    // Custom level.
    applyStoredDifficulty();
    m_fight.enableFightNow();
    // Timed Fight is turned on through the same toggle that the menu command uses.
    if (readBoolean(QStringLiteral("Timed Fight"), false))
        m_fight.toggleTimedFight();
    return true;
}

void Shell::readOptions()
{
    // Without an audio output, sound effects are off whatever the store says, and shutDown then
    // stores that false value.
    m_options.soundEffects = readBoolean(QStringLiteral("Sound Effects"), true) && m_sound.outputCount() > 0;
    m_options.messages = readBoolean(QStringLiteral("Messages"), true);
    m_options.blood = readBoolean(QStringLiteral("Blood"), true);
    m_options.clearScreen = readBoolean(QStringLiteral("Clear Screen"), false);
    m_options.aimLines = readBoolean(QStringLiteral("Aim"), false);
    m_options.scramble = readBoolean(QStringLiteral("Scramble"), false);
    m_options.smoothAnimation = readBoolean(QStringLiteral("Animation"), true);
    m_options.fullScreenHolds = readBoolean(QStringLiteral("Not During Full Screen"), true);
    m_options.trayIcon = readBoolean(QStringLiteral("Tray Icon"), true);
    m_options.startWithDesktop = readBoolean(QStringLiteral("Start With Desktop"), false);
}

void Shell::readAnimationSpeed()
{
    const QString key = QStringLiteral("Animation Speed");
    // The default "0" makes a missing key go the same way as a stored 0.
    auto speeds = toIntervalPair(read(key, QStringLiteral("0")));
    if (!speeds) {
        // Absent, 0, or unreadable: the default, written back at once.
        speeds = IntervalPair{1, 1};
        write(key, QStringLiteral("1,1"));
    }
    m_options.attackInterval = speeds->attack;
    m_options.deathInterval = speeds->death;
}

void Shell::applyStoredDifficulty()
{
    const QString stored = read(QStringLiteral("Difficulty"), QStringLiteral("Intermediate"));
    for (const LevelInfo &info : difficultyLevels()) {
        // The comparison is exact, so a name that matches no level leaves both the level and the
        // delay unchanged.
        if (stored == QLatin1String(info.name))
            chooseLevel(info.level);
    }
}

void Shell::chooseLevel(Level level)
{
    m_options.level = level;
    if (level == Level::Custom) {
        // Custom uses the delay read at start-up, not a key of its own.
        m_options.difficultyDelay = m_options.customDelay;
        return;
    }
    for (const LevelInfo &info : difficultyLevels()) {
        if (info.level != level)
            continue;
        const QString key = QString::fromLatin1(info.name);
        // Each level's delay is read from the key named after the level, every time that level is
        // chosen.
        const auto delay = toInteger16(read(key, QStringLiteral("0")));
        // 0, absent, or no usable interval: the level's default, stored.
        if (delay && *delay > 0) {
            m_options.difficultyDelay = *delay;
        } else {
            m_options.difficultyDelay = info.defaultDelay;
            write(key, QString::number(info.defaultDelay));
        }
    }
}

void Shell::shutDown(const QPointF *windowTwips)
{
    if (windowTwips) {
        write(QStringLiteral("Window_X"), QString::number(windowTwips->x()));
        write(QStringLiteral("Window_Y"), QString::number(windowTwips->y()));
    }
    // Timed Fight and the animation speed are not written here; only the keys below are.
    write(QStringLiteral("Custom"), QString::number(m_options.customDelay));
    write(QStringLiteral("Difficulty"), levelName(m_options.level));
    write(QStringLiteral("Sound Effects"), booleanText(m_options.soundEffects));
    write(QStringLiteral("Messages"), booleanText(m_options.messages));
    write(QStringLiteral("Blood"), booleanText(m_options.blood));
    write(QStringLiteral("Clear Screen"), booleanText(m_options.clearScreen));
    write(QStringLiteral("Aim"), booleanText(m_options.aimLines));
    write(QStringLiteral("Scramble"), booleanText(m_options.scramble));
    write(QStringLiteral("Animation"), booleanText(m_options.smoothAnimation));
    write(QStringLiteral("Not During Full Screen"), booleanText(m_options.fullScreenHolds));
    write(QStringLiteral("Tray Icon"), booleanText(m_options.trayIcon));
    write(QStringLiteral("Start With Desktop"), booleanText(m_options.startWithDesktop));
    // sync flushes every write above to the store before the program ends.
    m_store.sync();
}
