/*
 * Replaces a KDE portal's refusal or cancellation with a missing Pictures folder problem when that
 * folder does not exist. Every other problem passes through unchanged. The two-argument form looks
 * the folder up through QStandardPaths.
 */
#include "platform/wayland/portalrefusal.h"

#include <QDir>
#include <QStandardPaths>

CaptureProblem explainRefusal(const CaptureProblem &problem, DesktopFamily family, const QString &picturesFolder)
{
    const bool refused = problem.kind == CaptureProblem::NotAllowed || problem.kind == CaptureProblem::Cancelled;
    // An empty path cannot be checked, so the problem is left as it is.
    if (!refused || family != DesktopFamily::Kde || picturesFolder.isEmpty() || QDir(picturesFolder).exists())
        return problem;
    return {CaptureProblem::NoPicturesFolder, QDir::toNativeSeparators(picturesFolder)};
}

CaptureProblem explainRefusal(const CaptureProblem &problem, DesktopFamily family)
{
    return explainRefusal(problem, family, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}
