/*
 * Works out why a file write failed by looking at the file system of the nearest existing folder,
 * turns that into the player's words, and lets SaveFailures show a box only once per kind of file
 * and cause. writeProblemAt() feeds both writeFailureReason() and report(), and causeText() is
 * their shared wording, empty when nothing is known.
 */
#include "platform/savefailure.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTextStream>

namespace {

// Less room than this counts as a full disk: a write that failed with it
// ran out of room.
constexpr qint64 FullBelowBytes = 1024 * 1024;

// Walks up from the file's folder to the first one that exists, since a folder not yet created has
// no storage to ask; the root ends the walk.
QString existingFolder(const QString &path)
{
    QFileInfo folder(QFileInfo(path).absolutePath());
    while (!folder.exists() && !folder.isRoot())
        folder.setFile(folder.absolutePath());
    return folder.absoluteFilePath();
}

} // namespace

WriteProblem writeProblemAt(const QString &path)
{
    const QString folder = existingFolder(path);
    const QStorageInfo storage(folder);
    // Read-only is checked first, so a full disk that is also read-only reports ReadOnly.
    if (storage.isReadOnly() || !QFileInfo(folder).isWritable())
        return WriteProblem::ReadOnly;
    // Storage that Qt cannot resolve is never taken for full.
    if (storage.isValid() && storage.bytesAvailable() < FullBelowBytes)
        return WriteProblem::DiskFull;
    return WriteProblem::Unknown;
}

namespace {

// The cause in the player's words; empty when the file system does not show it.
QString causeText(WriteProblem problem)
{
    switch (problem) {
    case WriteProblem::DiskFull:
        return QCoreApplication::translate("SaveFailures", "The disk is full.");
    case WriteProblem::ReadOnly:
        return QCoreApplication::translate("SaveFailures", "The folder is read-only.");
    case WriteProblem::Unknown:
        break;
    }
    return QString();
}

} // namespace

QString writeFailureReason(const QString &path, const QString &systemError)
{
    const QString cause = causeText(writeProblemAt(path));
    return cause.isEmpty() ? systemError : cause;
}

QString saveFailureText(const QString &whatFailed, WriteProblem problem)
{
    const QString cause = causeText(problem);
    return cause.isEmpty() ? whatFailed : whatFailed + QStringLiteral("\n\n") + cause;
}

void SaveFailures::report(const QString &kind, const QString &path, const QString &whatFailed,
                          const std::function<void(const QString &)> &showBox)
{
    const WriteProblem problem = writeProblemAt(path);
    const QString text = saveFailureText(whatFailed, problem);
    // The key joins kind and the problem's enum value, e.g. "settings" with DiskFull gives
    // "settings/0".
    const QString cause = kind + u'/' + QString::number(static_cast<int>(problem));
    const auto &show = showBox ? showBox : m_showBox;
    // Repeats, and any report with no box to show, go to standard error with the blank line
    // flattened to a space; the latter are not remembered, so a later report that has a box still
    // shows one.
    if (m_told.contains(cause) || !show) {
        QTextStream(stderr) << "trigoza: " << QString(text).replace(QStringLiteral("\n\n"), QStringLiteral(" ")) << '\n';
        return;
    }
    m_told.insert(cause);
    show(text);
}
