#pragma once

#include "platform/holdwatch.h"
#include "platform/wayland/swayipc.h"

// A full-screen program in front on sway, through its IPC socket: the window
// that has the focus is read from the tree at start, then followed through
// sway's window events (focus, fullscreen_mode, close) and workspace events.
// This program's own windows (their pid is ours: the battlefield is full
// screen) never hold. A socket that cannot be reached, or that breaks, holds
// nothing, which is said once on standard error.
class SwayHoldWatch final : public HoldWatch
{
public:
    explicit SwayHoldWatch(const QString &socketPath, QObject *parent = nullptr);

    void start() override;

private:
    void handle(quint32 type, const QJsonObject &message);
    void handleWindowEvent(const QJsonObject &event);
    void follow(const QJsonObject &window);
    void setFullScreen(bool fullScreen);

    QString m_socketPath;
    SwayIpc m_ipc;
    qint64 m_focusedId = -1;
    bool m_fullScreen = false;
};
