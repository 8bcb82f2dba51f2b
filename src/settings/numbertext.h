#pragma once

#include <QString>

// A number in its general decimal form: at most seven significant digits, a
// point as decimal separator, no leading blank and no trailing zeros
// ("999999", "187.3456", "1234568"). Very large or very small magnitudes get
// an exponent ("1.234568E+07").
QString generalNumberText(double value);

// A number as the player reads it: the decimal separator of the default
// locale (the player's language), no group separators, so that in English the
// general form ('G', 7) reads exactly as generalNumberText gives it.
QString shownNumberText(double value, char format = 'G', int precision = 7);
