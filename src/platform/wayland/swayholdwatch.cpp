/*
 * Tracks whether a full-screen window of another program has the focus on sway. Once connected, it
 * subscribes to window and workspace events and asks for the tree. The tree's focused node, and
 * window events that concern focus or the focused window's full-screen mode, go to follow. follow
 * stores the focused id and reports through setFullScreen. Closing the focused window, or a
 * workspace focus change, asks for the tree again. A lost connection clears the hold and prints
 * why.
 */
#include "platform/wayland/swayholdwatch.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTextStream>

namespace {

// The node that has the focus: a window, or a workspace without any.
QJsonObject focusedNode(const QJsonObject &node)
{
    // Depth first, tiled children before floating ones, and the first focused node found wins. An
    // empty object means none below this node.
    if (node.value(u"focused").toBool())
        return node;
    for (const char16_t *children : {u"nodes", u"floating_nodes"}) {
        for (const QJsonValue child : node.value(children).toArray()) {
            const QJsonObject found = focusedNode(child.toObject());
            if (!found.isEmpty())
                return found;
        }
    }
    return {};
}

} // namespace

SwayHoldWatch::SwayHoldWatch(const QString &socketPath, QObject *parent)
    : HoldWatch(parent), m_socketPath(socketPath)
{
    m_ipc.onConnected = [this] {
        m_ipc.send(SwayIpc::Subscribe, R"(["window","workspace"])");
        m_ipc.send(SwayIpc::GetTree);
    };
    m_ipc.onMessage = [this](quint32 type, const QJsonObject &message) { handle(type, message); };
    m_ipc.onLost = [this](const QString &why) {
        // Nothing more will be heard from sway, so any hold ends here.
        setFullScreen(false);
        QTextStream(stderr) << "trigoza: sway's IPC socket " << m_socketPath << ": " << why
                            << ": a full-screen program in front is not noticed\n";
    };
}

void SwayHoldWatch::start()
{
    m_ipc.connectTo(m_socketPath);
}

void SwayHoldWatch::handle(quint32 type, const QJsonObject &message)
{
    switch (type) {
    case SwayIpc::GetTree:
        follow(focusedNode(message));
        break;
    case SwayIpc::WindowEvent:
        handleWindowEvent(message);
        break;
    case SwayIpc::WorkspaceEvent:
        // Another workspace may have no window to focus, which no window
        // event tells.
        if (message.value(u"change").toString() == u"focus")
            m_ipc.send(SwayIpc::GetTree);
        break;
    default:
        break;
    }
}

void SwayHoldWatch::handleWindowEvent(const QJsonObject &event)
{
    const QString change = event.value(u"change").toString();
    const QJsonObject window = event.value(u"container").toObject();
    const bool focused = window.value(u"id").toInteger(-1) == m_focusedId;
    // Full-screen changes of windows without the focus are ignored.
    if (change == u"focus" || (change == u"fullscreen_mode" && focused))
        follow(window);
    else if (change == u"close" && focused)
        m_ipc.send(SwayIpc::GetTree); // what has the focus now
}

void SwayHoldWatch::follow(const QJsonObject &window)
{
    m_focusedId = window.value(u"id").toInteger(-1);
    // A window without a pid gives -1, which is no process's pid.
    const bool ours = window.value(u"pid").toInteger(-1) == QCoreApplication::applicationPid();
    // Any nonzero full-screen mode counts.
    setFullScreen(window.value(u"fullscreen_mode").toInt() != 0 && !ours);
}

void SwayHoldWatch::setFullScreen(bool fullScreen)
{
    // tell is called only on a change.
    if (fullScreen == m_fullScreen)
        return;
    m_fullScreen = fullScreen;
    tell(Hold::FullScreen, fullScreen);
}
