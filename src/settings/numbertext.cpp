#include "settings/numbertext.h"

QString generalNumberText(double value)
{
    return QString::number(value, 'G', 7);
}
