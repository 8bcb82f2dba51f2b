#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

// Rounds to the nearest whole number; a half goes to the even neighbour.
double roundHalfEven(double value);

// Reads a number of the theme: blanks around it are ignored and a fraction is
// rounded half to even. Empty when the text is no number or the result does
// not fit 16 bits.
std::optional<int16_t> parseThemeInteger(QStringView text);

// The value as a 16-bit integer when it is a whole number that fits.
std::optional<int16_t> toInt16(double value);
