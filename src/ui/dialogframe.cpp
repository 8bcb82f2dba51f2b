/*
 * Sizes the game's dialogs from twips and, once their controls are laid out, widens a dialog by
 * one common factor until every caption fits. captionWidth() gives the width each control's
 * caption needs. widenToFit() takes the largest ratio of needed to actual width over all child
 * widgets.
 */
#include "ui/dialogframe.h"

#include "ui/twips.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <cmath>

void setUpGameDialog(QDialog *dialog, const QString &name, const QString &caption, double widthTwips,
                     double heightTwips)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    QFont font = dialog->font();
    font.setPointSizeF(8.25);
    dialog->setFont(font);
    // A fixed size sets both the minimum and the maximum, so the user cannot resize the dialog.
    dialog->setFixedSize(twipsToPixelsX(widthTwips), twipsToPixelsY(heightTwips));
}

int captionWidth(const QWidget *widget)
{
    if (qobject_cast<const QGroupBox *>(widget))
        return widget->minimumSizeHint().width();
    // A push button's size hint has a style's minimum width; its caption
    // needs only the text and the button's margins.
    if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
        const QStyle *style = button->style();
        const int margins = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
                            + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        // TextShowMnemonic keeps the '&' marker out of the measured text width.
        return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() + margins;
    }
    const auto *label = qobject_cast<const QLabel *>(widget);
    // A word-wrapped label can grow taller instead, so it demands no width. Other buttons, such as
    // check and radio boxes, use their size hint.
    if ((label && !label->wordWrap()) || qobject_cast<const QAbstractButton *>(widget))
        return widget->sizeHint().width();
    return 0;
}

void widenToFit(QDialog *dialog)
{
    const QList<QWidget *> controls = dialog->findChildren<QWidget *>();
    double factor = 1;
    for (const QWidget *control : controls) {
        // Controls of zero width are skipped to avoid a division by zero. For example, a caption
        // needing 130 px in a 100 px control raises the factor to 1.3.
        if (!control->isWindow() && control->width() > 0)
            factor = std::max(factor, double(captionWidth(control)) / control->width());
    }
    if (factor <= 1)
        return;
    const auto scaled = [factor](int x) { return int(std::ceil(x * factor)); };
    // X positions scale along with widths, so the gaps between controls grow in proportion; y and
    // heights stay as they are.
    for (QWidget *control : controls) {
        if (control->isWindow())
            continue;
        const QRect g = control->geometry();
        control->setGeometry(scaled(g.x()), g.y(), scaled(g.width()), g.height());
    }
    dialog->setFixedWidth(scaled(dialog->width()));
}
