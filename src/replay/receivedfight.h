#pragma once

#include "fight/fightsummary.h"
#include "fightfile/fightfile.h"

#include <QString>
#include <optional>

struct Theme;

// A fight another player sent, checked all through: the file or link reads,
// it was fought against this theme, and its recording runs again through the
// rules to the outcome and time it states. Opening one writes nothing.
struct ReceivedFight
{
    FightSummary fight;
    QString senderName; // empty when the sender gave none
};

struct ReceivedFightOpen
{
    std::optional<ReceivedFight> received;
    FightFileProblem problem = FightFileProblem::None;
    QString detail; // for the log; empty when it opened
};

ReceivedFightOpen openReceivedFight(const QByteArray &bytes, const Theme &theme);
ReceivedFightOpen openReceivedLink(const QString &link, const Theme &theme);
// A command line's or another copy's argument: a link, or a file's path.
ReceivedFightOpen openReceivedArgument(const QString &fileOrLink, const Theme &theme);

// The Replay window's title for it: "Replay — Ana, 245 ms".
QString receivedFightTitle(const ReceivedFight &received);
