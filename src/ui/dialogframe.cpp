#include "ui/dialogframe.h"

#include "ui/twips.h"

#include <QDialog>

void setUpGameDialog(QDialog *dialog, const QString &name, const QString &caption, double widthTwips,
                     double heightTwips)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    QFont font = dialog->font();
    font.setPointSizeF(8.25);
    dialog->setFont(font);
    dialog->setFixedSize(twipsToPixelsX(widthTwips), twipsToPixelsY(heightTwips));
}
