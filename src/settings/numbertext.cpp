/*
 * Turns numbers into text: a locale-free form for storing, and the player's locale form for
 * showing.
 */
#include "settings/numbertext.h"

#include <QLocale>

QString generalNumberText(double value)
{
    return QString::number(value, 'G', 7);
}

QString shownNumberText(double value, char format, int precision)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, format, precision);
}
