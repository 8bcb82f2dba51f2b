/*
 * Returns a NamePrompt that shows a modal input box over parent for each call.
 */
#include "besttimes/nameprompt.h"

#include "ui/dialoginset.h"

#include <QInputDialog>
#include <QPointer>

NamePrompt nameInputBox(QWidget *parent)
{
    // The QPointer turns null when parent is deleted, so the box then opens without an owner.
    QPointer<QWidget> owner(parent);
    return [owner](const QString &title, const QString &prompt, const QString &suggested) {
        QInputDialog box(owner);
        box.setObjectName(QStringLiteral("NamePrompt"));
        box.setWindowTitle(title);
        box.setLabelText(prompt);
        box.setTextValue(suggested);
        insetDialog(box);
        return box.exec() == QDialog::Accepted ? box.textValue() : QString();
    };
}
