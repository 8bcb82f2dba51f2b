#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// Reading the text values of the settings and the theme. Each returns nothing
// when the text cannot be read in its format; the caller then uses the key's
// default.

// Rounds to the nearest whole number; a half goes to the even neighbour.
double roundHalfEven(double value);

// Decimal text with a point (no group separators), blanks around it ignored;
// nothing when it is no finite number.
std::optional<double> toNumber(QStringView text);
// Decimal text to a 16-bit integer; a fraction is rounded half to even.
std::optional<int16_t> toInteger16(QStringView text);
// A whole number that fits 16 bits, or nothing.
std::optional<int16_t> fitInteger16(double value);
// "True"/"False" in any letter case, or a number (0 is false, any other true).
std::optional<bool> toBoolean(QStringView text);
QString booleanText(bool value);

// "attack,death": two intervals in milliseconds, each 1 to 32767.
struct IntervalPair
{
    int16_t attack;
    int16_t death;
};
std::optional<IntervalPair> toIntervalPair(QStringView text);
