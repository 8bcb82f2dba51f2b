#include "settings/options.h"

const std::array<LevelInfo, 4> &difficultyLevels()
{
    static constexpr std::array<LevelInfo, 4> levels{{
        {Level::Beginner, "Beginner", 600},
        {Level::Intermediate, "Intermediate", 300},
        {Level::Expert, "Expert", 1},
        {Level::Custom, "Custom", 1},
    }};
    return levels;
}

QString levelName(Level level)
{
    for (const LevelInfo &info : difficultyLevels()) {
        if (info.level == level)
            return QString::fromLatin1(info.name);
    }
    return {};
}
