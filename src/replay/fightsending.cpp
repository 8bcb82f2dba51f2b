/*
 * Sends a fight from the player's history to another player, either as a written ".trigoza" file
 * or as a link put on the clipboard. Both entry points keep the same order. First canBeSent
 * replays the fight and measures its file. Then askSenderName lets the player choose whether a
 * name goes with it. Only after that is the fight encoded through fightFileOf and encodeFightFile.
 * A failed check or a failed write is told in a box; Cancel in the name box or an empty file
 * dialog just returns false without a message.
 */
#include "replay/fightsending.h"

#include "fight/fightsummary.h"
#include "fightfile/fightfile.h"
#include "replay/fightreplay.h"
#include "ui/dialoginset.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// The file is suggested in the user's documents folder and named by the fight's local start time
// down to the second, so two fights started in different seconds get different names.
QString suggestedPath(const FightSummary &fight)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString stamp = fight.startedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    return folder + QStringLiteral("/fight-%1.trigoza").arg(stamp);
}

// Only a fight that replays and fits a fight file with any name goes out:
// the other player's game would refuse any other. Says so in a box.
bool canBeSent(QWidget *parent, const FightSummary &fight, const Theme &theme)
{
    QString why;
    // A whole FightReplay is built only to ask canReplay, and then dropped. The size test runs
    // before the player has typed a name, so it encodes with a name as long as the name box
    // accepts.
    if (!FightReplay(theme, fight).canReplay())
        why = FightReplay::cannotReplayText();
    else if (encodeFightFile(fightFileOf(fight, theme, QString(FightFile::MaxNameLength, u'M'))).size()
             > FightFile::MaxBytes)
        why = fightFileProblemText(FightFileProblem::Oversized);
    // An empty reason means both tests passed. A fight that does not replay is reported as such,
    // because the size is only tried when it replays.
    if (why.isEmpty())
        return true;
    QMessageBox box(QMessageBox::Information, QStringLiteral("Trigoza"), why, QMessageBox::Ok, parent);
    insetDialog(box);
    box.exec();
    return false;
}

} // namespace

// Returns one of three results: nullopt on Cancel or when the box is closed, an empty string when
// the box is unticked, and otherwise the trimmed text. The trimmed text can itself be empty if
// only spaces were typed.
std::optional<QString> askSenderName(QWidget *parent, const QString &proposedName)
{
    QDialog box(parent);
    box.setObjectName(QStringLiteral("SenderNameBox"));
    box.setWindowTitle(QCoreApplication::translate("FightSending", "Send a Fight"));
    auto *text =
        new QLabel(QCoreApplication::translate("FightSending",
                                               "The fight holds your moves and times, never a picture of your desktop. "
                                               "It goes out with your name only if you tick the box."),
                   &box);
    text->setWordWrap(true);
    auto *include = new QCheckBox(QCoreApplication::translate("FightSending", "&Include my name:"), &box);
    include->setObjectName(QStringLiteral("includeNameCheck"));
    auto *name = new QLineEdit(proposedName, &box);
    name->setObjectName(QStringLiteral("senderNameEdit"));
    // This is the same limit canBeSent measured with, so the typed name never makes the file
    // longer than that test allowed for.
    name->setMaxLength(FightFile::MaxNameLength);
    // The field starts disabled to match the unticked box, and the toggle below keeps the two in
    // step.
    name->setEnabled(false);
    QObject::connect(include, &QCheckBox::toggled, name, &QLineEdit::setEnabled);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    auto *layout = new QVBoxLayout(&box);
    layout->addWidget(text);
    layout->addWidget(include);
    layout->addWidget(name);
    layout->addWidget(buttons);
    insetDialog(box);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    // For example, "  Ana " comes back as "Ana". An unticked box gives an empty name even when the
    // field holds text.
    return include->isChecked() ? name->text().trimmed() : QString();
}

// Returns true only when writeFightFile reports no failure. Each earlier refusal returns false,
// and only the check and the write show a box.
bool saveFightAs(QWidget *parent, const FightSummary &fight, const Theme &theme, const QString &proposedName)
{
    if (!canBeSent(parent, fight, theme))
        return false;
    const std::optional<QString> sender = askSenderName(parent, proposedName);
    if (!sender)
        return false;
    QString path = QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("FightSending", "Save Fight As"), suggestedPath(fight),
        QCoreApplication::translate("FightSending", "Trigoza fights (*.trigoza)"));
    if (path.isEmpty())
        return false;
    // The extension is compared without regard to case, so "duel" becomes "duel.trigoza" while
    // "Duel.TRIGOZA" is left as it is.
    if (!path.endsWith(QLatin1String(".trigoza"), Qt::CaseInsensitive))
        path += QLatin1String(".trigoza");
    // An empty string from writeFightFile means it succeeded. Otherwise the text is the reason,
    // and the box shows it under the native form of the path.
    const QString failure = writeFightFile(path, encodeFightFile(fightFileOf(fight, theme, *sender)));
    if (failure.isEmpty())
        return true;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Trigoza"),
                    QCoreApplication::translate("FightSending", "The fight was not saved to %1.")
                            .arg(QDir::toNativeSeparators(path))
                        + QStringLiteral("\n\n") + failure,
                    QMessageBox::Ok, parent);
    insetDialog(box);
    box.exec();
    return false;
}

// Uses the same checks and name box as saveFightAs. The clipboard gets the link made from the same
// encoded bytes a file would hold, and true is returned without any confirmation.
bool copyFightLink(QWidget *parent, const FightSummary &fight, const Theme &theme, const QString &proposedName)
{
    if (!canBeSent(parent, fight, theme))
        return false;
    const std::optional<QString> sender = askSenderName(parent, proposedName);
    if (!sender)
        return false;
    QApplication::clipboard()->setText(fightLink(encodeFightFile(fightFileOf(fight, theme, *sender))));
    return true;
}
