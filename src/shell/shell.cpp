#include "shell/shell.h"

#include "besttimes/besttimes.h"
#include "fight/fight.h"
#include "fight/services.h"
#include "settings/settingsstore.h"
#include "settings/settingvalues.h"

#include <cmath>

namespace {
const QString Section = QStringLiteral("Settings");

struct LevelInfo
{
    GameState::Level level;
    const char *name;
    int16_t defaultDelay;
};
constexpr LevelInfo Levels[] = {
    {GameState::Level::Beginner, "Beginner", 600},
    {GameState::Level::Intermediate, "Intermediate", 300},
    {GameState::Level::Expert, "Expert", 1},
    {GameState::Level::Custom, "Custom", 1},
};

double clampCoordinate(double value, double limit)
{
    if (value < 0)
        value = 0;
    if (value > limit)
        value = limit;
    return value;
}
} // namespace

QString levelName(GameState::Level level)
{
    for (const LevelInfo &info : Levels) {
        if (info.level == level)
            return QString::fromLatin1(info.name);
    }
    return {};
}

Shell::Shell(GameState &state, SettingsStore &store, Fight &fight, SoundPlayer &sound)
    : m_state(state), m_store(store), m_fight(fight), m_sound(sound)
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
    return toBoolean(read(key, booleanText(defaultValue))).value_or(defaultValue);
}

QPointF Shell::storedWindowPosition(const QSizeF &screen, const QSizeF &window) const
{
    const double x = toNumber(read(QStringLiteral("Window_X"), QStringLiteral("0"))).value_or(0);
    const double y = toNumber(read(QStringLiteral("Window_Y"), QStringLiteral("0"))).value_or(0);
    return {clampCoordinate(x, screen.width() - window.width()), clampCoordinate(y, screen.height() - window.height())};
}

bool Shell::startUp(const QString &appDir, const QString &programFolder)
{
    m_state.AppDir = appDir;
    m_state.NoMoveTriggerYet = true;
    ensureBestTimes(m_store);

    const auto custom = toInteger16(read(QStringLiteral("Custom"), QStringLiteral("1")));
    m_state.CustomLevelDelay = custom && *custom >= 1 ? *custom : 1;

    ThemeLoad theme = loadTheme(m_store, appDir);
    if (!theme.fatal.isEmpty()) {
        m_fatal = theme.fatal;
        return false;
    }
    m_state.theme = theme.theme;
    m_warnings = theme.warnings;
    m_fight.sizeContentHdc();

    readOptions();
    m_state.FirstRunPending = readBoolean(QStringLiteral("First Run"), true);
    if (m_state.FirstRunPending) {
        write(QStringLiteral("First Run"), QStringLiteral("False"));
        write(QStringLiteral("Path"), programFolder);
    }
    readAnimationSpeed();
    applyStoredDifficulty();
    m_state.FightNowEnabled = true;
    if (readBoolean(QStringLiteral("Timed Fight"), false))
        m_fight.toggleTimedFight();
    return true;
}

void Shell::readOptions()
{
    m_state.SoundEffects = readBoolean(QStringLiteral("Sound Effects"), true) && m_sound.outputCount() > 0;
    m_state.Messages = readBoolean(QStringLiteral("Messages"), true);
    m_state.Blood = readBoolean(QStringLiteral("Blood"), true);
    m_state.ClearScreen = readBoolean(QStringLiteral("Clear Screen"), false);
    m_state.AimLines = readBoolean(QStringLiteral("Aim"), false);
    m_state.Scramble = readBoolean(QStringLiteral("Scramble"), false);
    m_state.SmoothAnimation = readBoolean(QStringLiteral("Animation"), true);
    m_state.UsePalette = readBoolean(QStringLiteral("Palette"), true);
}

void Shell::readAnimationSpeed()
{
    const QString key = QStringLiteral("Animation Speed");
    auto speeds = toIntervalPair(read(key, QStringLiteral("0")));
    if (!speeds) {
        // Absent, 0, or unreadable: the default, written back at once.
        speeds = IntervalPair{1, 1};
        write(key, QStringLiteral("1,1"));
    }
    m_fight.attackTimer().setInterval(speeds->attack);
    m_state.AttackFrameInterval = speeds->attack;
    m_fight.deathTimer().setInterval(speeds->death);
}

void Shell::applyStoredDifficulty()
{
    const QString stored = read(QStringLiteral("Difficulty"), QStringLiteral("Intermediate"));
    for (const LevelInfo &info : Levels) {
        if (stored == QLatin1String(info.name))
            chooseLevel(info.level);
    }
}

void Shell::chooseLevel(GameState::Level level)
{
    m_state.CheckedLevel = level;
    if (level == GameState::Level::Custom) {
        m_state.DifficultyDelay = m_state.CustomLevelDelay;
    } else {
        for (const LevelInfo &info : Levels) {
            if (info.level != level)
                continue;
            const QString key = QString::fromLatin1(info.name);
            const auto delay = toInteger16(read(key, QStringLiteral("0")));
            // 0, absent, or no usable interval: the level's default, stored.
            if (delay && *delay > 0) {
                m_state.DifficultyDelay = *delay;
            } else {
                m_state.DifficultyDelay = info.defaultDelay;
                write(key, QString::number(info.defaultDelay));
            }
        }
    }
    if (m_fight.onShellChanged)
        m_fight.onShellChanged();
}

void Shell::shutDown(const QPointF *windowTwips)
{
    if (windowTwips) {
        write(QStringLiteral("Window_X"), QString::number(windowTwips->x()));
        write(QStringLiteral("Window_Y"), QString::number(windowTwips->y()));
    }
    write(QStringLiteral("Custom"), QString::number(m_state.CustomLevelDelay));
    write(QStringLiteral("Difficulty"), levelName(m_state.CheckedLevel));
    write(QStringLiteral("Sound Effects"), booleanText(m_state.SoundEffects));
    write(QStringLiteral("Messages"), booleanText(m_state.Messages));
    write(QStringLiteral("Blood"), booleanText(m_state.Blood));
    write(QStringLiteral("Clear Screen"), booleanText(m_state.ClearScreen));
    write(QStringLiteral("Aim"), booleanText(m_state.AimLines));
    write(QStringLiteral("Scramble"), booleanText(m_state.Scramble));
    write(QStringLiteral("Animation"), booleanText(m_state.SmoothAnimation));
    m_store.sync();
}
