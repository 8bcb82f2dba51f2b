/*
 * Turns a CaptureProblem into text for the player. whatHappened describes the problem's kind,
 * filling the detail into %1 for the missing Pictures folder and for a general failure. whatToDo
 * adds advice chosen by kind and desktop family. captureProblemText joins the two around the
 * plain-background sentence. Two more functions give the fixed texts for the screenshot permission
 * request. Every text goes through translate in the "CaptureAdvice" context.
 */
#include "fight/captureadvice.h"

#include <QCoreApplication>

namespace {

QString whatHappened(const CaptureProblem &problem)
{
    switch (problem.kind) {
    // None has no description, so the joined text starts with a space before the plain-background
    // sentence.
    case CaptureProblem::None:
        break;
    case CaptureProblem::NotAllowed:
        return QCoreApplication::translate("CaptureAdvice", "Your desktop did not allow Trigoza to take a picture of the screen.");
    case CaptureProblem::Cancelled:
        return QCoreApplication::translate("CaptureAdvice", "The picture of your desktop was cancelled.");
    case CaptureProblem::NoAnswer:
        return QCoreApplication::translate("CaptureAdvice", "Your desktop did not answer in time when Trigoza asked for a picture of the screen.");
    case CaptureProblem::NoService:
        return QCoreApplication::translate("CaptureAdvice", "Your desktop has no screenshot service (the desktop portal) that Trigoza could ask "
                              "for a picture of the screen.");
    case CaptureProblem::NoPicturesFolder:
        return QCoreApplication::translate("CaptureAdvice", "Your desktop saves every screenshot in your Pictures folder first, and there is "
                              "no such folder (%1).")
            .arg(problem.detail);
    case CaptureProblem::Failed:
        return QCoreApplication::translate("CaptureAdvice", "Trigoza could not take a picture of your desktop: %1.").arg(problem.detail);
    }
    // Reached only for a kind outside the enum.
    return {};
}

QString whatToDo(const CaptureProblem &problem, DesktopFamily family)
{
    switch (problem.kind) {
    case CaptureProblem::NotAllowed:
        // The advice for a refusal depends on the desktop family.
        if (family == DesktopFamily::Gnome)
            return QCoreApplication::translate("CaptureAdvice", "GNOME keeps this answer for all programs that are not sandboxed.");
        return QCoreApplication::translate("CaptureAdvice", "Your desktop may ask you to allow screenshots for Trigoza in its privacy settings.");
    case CaptureProblem::NoAnswer:
        return QCoreApplication::translate("CaptureAdvice", "If your desktop showed a question, answer it before the next fight.");
    case CaptureProblem::NoService:
        if (family == DesktopFamily::Gnome)
            return QCoreApplication::translate("CaptureAdvice", "Install the packages xdg-desktop-portal and xdg-desktop-portal-gnome.");
        if (family == DesktopFamily::Kde)
            return QCoreApplication::translate("CaptureAdvice", "Install the packages xdg-desktop-portal and xdg-desktop-portal-kde.");
        return QCoreApplication::translate("CaptureAdvice", "Install xdg-desktop-portal with the portal of your desktop (for example "
                              "xdg-desktop-portal-wlr).");
    case CaptureProblem::NoPicturesFolder:
        return QCoreApplication::translate("CaptureAdvice", "Create the folder %1, and the next fight shows your desktop.").arg(problem.detail);
    // These kinds have no advice, so captureProblemText ends after the plain-background sentence.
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
    // Example for NoAnswer: the sentence saying the desktop did not answer in time, then the
    // plain-background sentence, then the advice to answer the question before the next fight.
    QString text = whatHappened(problem) + u' '
                   + QCoreApplication::translate("CaptureAdvice", "The fight was shown on a plain background.");
    const QString advice = whatToDo(problem, family);
    // The advice is appended only when there is some, so the text never ends in a stray space.
    if (!advice.isEmpty())
        text += u' ' + advice;
    return text;
}

QString screenshotPermissionExplanation()
{
    // The blank line splits the reason from the request to allow screenshots.
    return QCoreApplication::translate("CaptureAdvice", "At the start of every fight Trigoza freezes your desktop and puts the enemy on it, so "
                          "it needs a picture of your screen.\n\nYour desktop will now ask whether programs may take "
                          "screenshots. Please allow it; otherwise every fight is shown on a plain background.");
}

QString askAgainQuestion()
{
    return QCoreApplication::translate("CaptureAdvice", "Ask your desktop again now?");
}
