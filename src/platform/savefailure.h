#pragma once

#include <QSet>
#include <QString>
#include <functional>

// Why a file could not be written, as far as its folder's file system shows.
enum class WriteProblem { DiskFull, ReadOnly, Unknown };

// Looks at the file system of path's folder after a write failed there.
WriteProblem writeProblemAt(const QString &path);

// Why a write to path failed, in the player's words where the file system
// shows it ("The disk is full."), else systemError.
QString writeFailureReason(const QString &path, const QString &systemError);

// The player's words for a failed save: what was not saved (a sentence that
// names the path), then why.
QString saveFailureText(const QString &whatFailed, WriteProblem problem);

// Tells the player of the first failed save of each kind and cause in a box;
// later ones of the same kind and cause go to standard error only, so that a
// full disk shows one box and not one per fight.
class SaveFailures
{
public:
    explicit SaveFailures(std::function<void(const QString &text)> showBox) : m_showBox(std::move(showBox)) {}

    // kind: a fixed name of what was written ("settings", "best time", ...);
    // whatFailed: the player's sentence for it, with the path. showBox, when
    // given, shows this box in place of the one given at construction.
    void report(const QString &kind, const QString &path, const QString &whatFailed,
                const std::function<void(const QString &text)> &showBox = {});

private:
    std::function<void(const QString &)> m_showBox;
    QSet<QString> m_told;
};
