/*
 * Opens a fight another player sent, whether it comes as file bytes, as a link, or as a
 * command-line argument. Every route runs through one check that stops at the first failure:
 * decoding, then the theme, then a full replay through the rules. A fight that passes all three
 * comes back with its sender's name. Otherwise the result carries the problem kind and a detail
 * for the log.
 */
#include "replay/receivedfight.h"

#include "replay/fightreplay.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

ReceivedFightOpen check(FightFileDecode decoded, const Theme &theme)
{
    if (!decoded.file)
        return {std::nullopt, decoded.problem, decoded.detail};
    const FightFile &file = *decoded.file;
    // Any theme problem is reported as OtherTheme, whatever checkTheme returned.
    if (checkTheme(file, theme) != FightFileProblem::None)
        return {std::nullopt, FightFileProblem::OtherTheme, QStringLiteral("the theme's digest differs")};
    // A recording whose re-run does not reach its stated outcome is Unfaithful, and the replay's
    // own reason becomes the detail.
    const FightReplay replay(theme, file.fight);
    if (!replay.canReplay())
        return {std::nullopt, FightFileProblem::Unfaithful, replay.problem()};
    return {ReceivedFight{file.fight, file.senderName}, FightFileProblem::None, QString()};
}

} // namespace

ReceivedFightOpen openReceivedFight(const QByteArray &bytes, const Theme &theme)
{
    return check(decodeFightFile(bytes), theme);
}

ReceivedFightOpen openReceivedLink(const QString &link, const Theme &theme)
{
    return check(decodeFightLink(link), theme);
}

ReceivedFightOpen openReceivedArgument(const QString &fileOrLink, const Theme &theme)
{
    // An argument that isFightLink accepts goes the link route. Anything else is read as a file
    // path.
    if (isFightLink(fileOrLink))
        return openReceivedLink(fileOrLink, theme);
    return check(readFightFile(fileOrLink), theme);
}

// Joins whichever of the sender's name and the rounded, locale-formatted measured time exist,
// giving "Replay — Ana, 245 ms". With neither, the title is just "Replay".
QString receivedFightTitle(const ReceivedFight &received)
{
    QStringList parts;
    if (!received.senderName.isEmpty())
        parts.append(received.senderName);
    if (received.fight.measuredMs)
        parts.append(QCoreApplication::translate("ReceivedFight", "%1 ms")
                         .arg(QLocale().toString(qRound(*received.fight.measuredMs))));
    if (parts.isEmpty())
        return QCoreApplication::translate("ReceivedFight", "Replay");
    return QCoreApplication::translate("ReceivedFight", "Replay — %1").arg(parts.join(QStringLiteral(", ")));
}
