#include "fight/captureadvice.h"

namespace {

QString whatHappened(const CaptureProblem &problem)
{
    switch (problem.kind) {
    case CaptureProblem::None:
        break;
    case CaptureProblem::NotAllowed:
        return QStringLiteral("Your desktop did not allow Trigoza to take a picture of the screen.");
    case CaptureProblem::Cancelled:
        return QStringLiteral("The picture of your desktop was cancelled.");
    case CaptureProblem::NoAnswer:
        return QStringLiteral("Your desktop did not answer in time when Trigoza asked for a picture of the screen.");
    case CaptureProblem::NoService:
        return QStringLiteral("Your desktop has no screenshot service (the desktop portal) that Trigoza could ask "
                              "for a picture of the screen.");
    case CaptureProblem::NoPicturesFolder:
        return QStringLiteral("Your desktop saves every screenshot in your Pictures folder first, and there is "
                              "no such folder (%1).")
            .arg(problem.detail);
    case CaptureProblem::Failed:
        return QStringLiteral("Trigoza could not take a picture of your desktop: %1.").arg(problem.detail);
    }
    return {};
}

QString whatToDo(const CaptureProblem &problem, DesktopFamily family)
{
    switch (problem.kind) {
    case CaptureProblem::NotAllowed:
        if (family == DesktopFamily::Gnome)
            return QStringLiteral("GNOME keeps this answer for all programs that are not sandboxed.");
        return QStringLiteral("Your desktop may ask you to allow screenshots for Trigoza in its privacy settings.");
    case CaptureProblem::NoAnswer:
        return QStringLiteral("If your desktop showed a question, answer it before the next fight.");
    case CaptureProblem::NoService:
        if (family == DesktopFamily::Gnome)
            return QStringLiteral("Install the packages xdg-desktop-portal and xdg-desktop-portal-gnome.");
        if (family == DesktopFamily::Kde)
            return QStringLiteral("Install the packages xdg-desktop-portal and xdg-desktop-portal-kde.");
        return QStringLiteral("Install xdg-desktop-portal with the portal of your desktop (for example "
                              "xdg-desktop-portal-wlr).");
    case CaptureProblem::NoPicturesFolder:
        return QStringLiteral("Create the folder %1, and the next fight shows your desktop.").arg(problem.detail);
    case CaptureProblem::None:
    case CaptureProblem::Cancelled:
    case CaptureProblem::Failed:
        break;
    }
    return {};
}

} // namespace

QString captureProblemText(const CaptureProblem &problem, DesktopFamily family)
{
    QString text = whatHappened(problem) + QStringLiteral(" The fight was shown on a plain background.");
    const QString advice = whatToDo(problem, family);
    if (!advice.isEmpty())
        text += u' ' + advice;
    return text;
}

QString screenshotPermissionExplanation()
{
    return QStringLiteral("At the start of every fight Trigoza freezes your desktop and puts the enemy on it, so "
                          "it needs a picture of your screen.\n\nYour desktop will now ask whether programs may take "
                          "screenshots. Please allow it; otherwise every fight is shown on a plain background.");
}

QString askAgainQuestion()
{
    return QStringLiteral("Ask your desktop again now?");
}
