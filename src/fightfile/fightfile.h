#pragma once

#include "fight/fightsummary.h"

#include <QByteArray>
#include <QString>
#include <optional>

struct Theme;

// A fight to send to another player: a "*.trigoza" file, or the same bytes
// as a "trigoza:" link. It holds the fight's recording as the history keeps
// it, how the fight ended, when, which game and theme fought it, and the
// sender's name only when the sender chose to give it; nothing else of the
// sender's computer.
//
// The bytes: the tag "TgF", the format version and the length of the rest as
// variable-length numbers; then a flags byte (1: a name follows), the
// outcome, for a won fight the measured and the shown time (IEEE doubles,
// little-endian), the bullets used, the start (milliseconds since 1970 UTC),
// the game's version (three numbers), the theme's digest (8 bytes), the
// name (its UTF-8 length, then its bytes) when given, the recording (its
// length, then its bytes); last, the first 4 bytes of the SHA-256 of all
// before them.
struct FightFile
{
    static constexpr int FormatVersion = 1;
    // Far above a long duel (a ten-second one at a 1000 Hz mouse takes some
    // tens of kilobytes) and below what a message box or a link should carry.
    static constexpr qsizetype MaxBytes = 1024 * 1024;
    // The sender's name, in characters (as long as a best time's name may be).
    static constexpr int MaxNameLength = 25;
    static constexpr int ThemeDigestBytes = 8;

    // Outcome, measured and shown time, bullets used, start and the
    // recording; the rest of it is the recording's own (the options).
    FightSummary fight;
    QString senderName; // empty: not given
    int gameVersion[3] = {0, 0, 0};
    QByteArray themeDigest;
};

// Why a fight file or link was refused.
enum class FightFileProblem { None, Unreadable, Damaged, Truncated, Oversized, NewerVersion, OtherTheme, Unfaithful };

// The player's words for a problem (one sentence or two).
QString fightFileProblemText(FightFileProblem problem);

struct FightFileDecode
{
    std::optional<FightFile> file;
    FightFileProblem problem = FightFileProblem::None;
    QString detail; // for the log and the curious; empty when accepted
};

// The theme's identity in a fight file: a digest of what shapes a duel (the
// frames' count and size, the hit box, the enemy's pictures and the bullet
// hole), so that a fight fought against other pictures is told apart.
QByteArray themeDigest(const Theme &theme);

// A history row (with its recording) as a fight file of this game and theme.
FightFile fightFileOf(const FightSummary &fight, const Theme &theme, const QString &senderName);

QByteArray encodeFightFile(const FightFile &file);

// Reads encodeFightFile()'s bytes; anything else is refused with its problem.
// Only the canonical bytes are accepted: a decoded file encodes to the very
// bytes it came from. The theme and the re-run are not checked here.
FightFileDecode decodeFightFile(const QByteArray &bytes);

// "trigoza:" and the bytes in URL-safe base64 without padding.
QString fightLink(const QByteArray &bytes);
bool isFightLink(const QString &text);
// The bytes of a link; a link that is not canonical base64 is damaged.
FightFileDecode decodeFightLink(const QString &link);

// The theme check: OtherTheme when the file's digest is not the theme's.
FightFileProblem checkTheme(const FightFile &file, const Theme &theme);

// Writes a fight file through a temporary file, so that a failed write leaves
// what the file held before; the reason when it fails (see
// writeFailureReason), empty when it was written.
QString writeFightFile(const QString &path, const QByteArray &bytes);

// Reads and decodes the fight file at path: at most one byte more than a
// fight file may hold is read. Unreadable when it cannot be opened.
FightFileDecode readFightFile(const QString &path);
