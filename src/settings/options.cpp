/*
 * Holds the table of difficulty levels, maps a level to its stored name, and maps a stored name to
 * the player's translated text.
 */
#include "settings/options.h"

#include <QCoreApplication>

const std::array<LevelInfo, 4> &difficultyLevels()
{
    // QT_TRANSLATE_NOOP only marks each name for translation and leaves it plain text, so the
    // table stays constexpr.
    static constexpr std::array<LevelInfo, 4> levels{{
        {Level::Beginner, QT_TRANSLATE_NOOP("Difficulty", "Beginner"), 600},
        {Level::Intermediate, QT_TRANSLATE_NOOP("Difficulty", "Intermediate"), 300},
        {Level::Expert, QT_TRANSLATE_NOOP("Difficulty", "Expert"), 1},
        {Level::Custom, QT_TRANSLATE_NOOP("Difficulty", "Custom"), 1},
    }};
    return levels;
}

QString levelName(Level level)
{
    for (const LevelInfo &info : difficultyLevels()) {
        if (info.level == level)
            return QString::fromLatin1(info.name);
    }
    // Level::None has no entry in the table, so it yields an empty name.
    return {};
}

QString shownLevelName(const QString &storedName)
{
    return QCoreApplication::translate("Difficulty", storedName.toUtf8().constData());
}
