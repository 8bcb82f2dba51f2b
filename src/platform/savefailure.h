#pragma once

#include <QSet>
#include <QString>
#include <functional>

// Why a file could not be written, as far as its folder's file system shows.
enum class WriteProblem { DiskFull, ReadOnly, Unknown };

// Looks at the file system of path's folder after a write failed there.
WriteProblem writeProblemAt(const QString &path);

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
    // whatFailed: the player's sentence for it, with the path.
    void report(const QString &kind, const QString &path, const QString &whatFailed);

private:
    std::function<void(const QString &)> m_showBox;
    QSet<QString> m_told;
};
