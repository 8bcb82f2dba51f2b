#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Reading the settings' text values. Each returns nothing when the text cannot
// be read in its format; the caller then uses the key's default.

// Decimal text to a 16-bit integer; a fraction is rounded to the nearest
// integer, a half going to the even neighbour.
std::optional<int16_t> toInteger16(const QString &text);
// Decimal text to a number (window coordinates in twips).
std::optional<double> toNumber(const QString &text);
// "True"/"False" in any letter case, or a number (0 is false, any other true).
std::optional<bool> toBoolean(const QString &text);
QString booleanText(bool value);

// "attack,death": two intervals in milliseconds, each 1 to 32767.
struct IntervalPair
{
    int16_t attack;
    int16_t death;
};
std::optional<IntervalPair> toIntervalPair(const QString &text);
