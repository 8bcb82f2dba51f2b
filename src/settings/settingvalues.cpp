/*
 * Parses settings text into numbers, 16-bit integers, booleans and interval pairs; toInteger16 and
 * toIntervalPair are built from toNumber, roundHalfEven and fitInteger16, and every parser returns
 * nothing on text it cannot read.
 */
#include "settings/settingvalues.h"

#include <QLocale>
#include <cmath>
#include <limits>

double roundHalfEven(double value)
{
    // remainder() rounds the quotient to the nearest integer, a half to the
    // even one, whatever the floating-point rounding mode is.
    if (!std::isfinite(value))
        return value;
    // For 2.5 the quotient rounds to the even 2, the remainder is 0.5 and the result 2; for 3.5 it
    // rounds to 4, the remainder is -0.5 and the result 4.
    return value - std::remainder(value, 1.0);
}

std::optional<double> toNumber(QStringView text)
{
    // "1,000" is no number: a comma separates values here.
    static const QLocale plain = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    bool ok = false;
    // The C locale reads a point as the decimal separator in every player language, and the
    // trimming lets blanks around the number pass.
    const double value = plain.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int16_t> fitInteger16(double value)
{
    if (!std::isfinite(value) || value < std::numeric_limits<int16_t>::min()
        || value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    // The range check before this keeps the cast within int16_t.
    return static_cast<int16_t>(value);
}

std::optional<int16_t> toInteger16(QStringView text)
{
    const auto number = toNumber(text);
    if (!number)
        return std::nullopt;
    return fitInteger16(roundHalfEven(*number));
}

std::optional<bool> toBoolean(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // So "0.0" reads false and "2" or "-1" reads true.
    if (const auto number = toNumber(t))
        return *number != 0.0;
    return std::nullopt;
}

QString booleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<IntervalPair> toIntervalPair(QStringView text)
{
    // Only the first comma splits the text; everything after it must read as one number.
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    const auto attack = toInteger16(text.left(comma));
    const auto death = toInteger16(text.mid(comma + 1));
    // An interval of zero or below makes the whole pair unreadable, so the caller falls back to
    // the key's default.
    if (!attack || !death || *attack < 1 || *death < 1)
        return std::nullopt;
    return IntervalPair{*attack, *death};
}
