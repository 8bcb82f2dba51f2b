#include "theme/themenumber.h"

#include <QLocale>
#include <cmath>
#include <limits>

double roundHalfEven(double value)
{
    // remainder() rounds the quotient to the nearest integer, a half to the
    // even one, whatever the floating-point rounding mode is.
    if (!std::isfinite(value))
        return value;
    return value - std::remainder(value, 1.0);
}

std::optional<int16_t> toInt16(double value)
{
    if (!std::isfinite(value) || value < std::numeric_limits<int16_t>::min()
        || value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(value);
}

std::optional<int16_t> parseThemeInteger(QStringView text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return toInt16(roundHalfEven(value));
}
