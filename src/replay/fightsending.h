#pragma once

#include <QString>
#include <optional>

class QWidget;
struct FightSummary;
struct Theme;

// Sending a fight of the player's own history to another player.

// Asks whether the fight goes out with the player's name (proposedName
// filled in, the box unticked); the name to send, empty for none, or
// nothing on Cancel. The box's object name is "SenderNameBox".
std::optional<QString> askSenderName(QWidget *parent, const QString &proposedName);

// A fight that does not replay, or is too large for a fight file, is not
// sent: a box says why.

// "Save Fight As...": the name box, a file dialog for a "*.trigoza" file, and
// the file written through a temporary one; a failure is told in a box.
// Returns whether the fight was saved.
bool saveFightAs(QWidget *parent, const FightSummary &fight, const Theme &theme, const QString &proposedName);

// "Copy Fight Link": the name box, then the link on the clipboard.
bool copyFightLink(QWidget *parent, const FightSummary &fight, const Theme &theme, const QString &proposedName);
