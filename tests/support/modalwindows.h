#pragma once

// For tests of the game's windows: a label's text by its object name, and
// answers to the modal boxes and dialogs that block until they are answered.
#include <QApplication>
#include <QLabel>
#include <QTimer>

inline QString labelText(const QWidget &window, const char *name)
{
    const auto *label = window.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Calls act(dialog) once a modal Dialog shows, from the event loop it runs.
template <class Dialog, class Act>
void whenModalShows(Act act)
{
    QTimer::singleShot(0, [act] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget()))
            act(dialog);
        else
            whenModalShows<Dialog>(act);
    });
}
