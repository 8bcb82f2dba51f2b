#include "theme/themenumber.h"

#include <QLocale>
#include <cmath>
#include <limits>

double roundHalfEven(double value)
{
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return std::round(value);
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
