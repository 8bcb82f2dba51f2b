/*
 * Splits "left,top,right,bottom" at its first three commas and reads each part as a 16-bit
 * integer.
 */
#include "theme/theme.h"
#include "settings/settingvalues.h"

bool parseTargetSize(const QString &text, TargetBox *box)
{
    const qsizetype p1 = text.indexOf(u',');
    const qsizetype p2 = p1 < 0 ? -1 : text.indexOf(u',', p1 + 1);
    const qsizetype p3 = p2 < 0 ? -1 : text.indexOf(u',', p2 + 1);
    // Text with fewer than three commas fails here.
    if (p3 < 0)
        return false;
    const QStringView view(text);
    const auto left = toInteger16(view.first(p1));
    const auto top = toInteger16(view.sliced(p1 + 1, p2 - p1 - 1));
    const auto right = toInteger16(view.sliced(p2 + 1, p3 - p2 - 1));
    const auto bottom = toInteger16(view.sliced(p3 + 1));
    // The box is written only when all four parts read, so a failure leaves *box as it was.
    if (!left || !top || !right || !bottom)
        return false;
    *box = TargetBox{*left, *top, *right, *bottom};
    return true;
}
