#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>

class QSocketNotifier;

// A connection to sway's IPC socket (the protocol i3 began): each message is
// the magic "i3-ipc", then the payload's length and the message's type as
// 32-bit numbers in the machine's byte order, then the payload, JSON. A reply
// has its request's type; an event has the type's high bit set.
//
// A plain Unix socket watched by the event loop: Qt's own local socket would
// bring its network library into memory for these few bytes.
class SwayIpc
{
public:
    enum Type : quint32 {
        Subscribe = 2,
        GetTree = 4,
        WorkspaceEvent = 0x80000000,
        WindowEvent = 0x80000003,
    };

    SwayIpc();
    ~SwayIpc();
    SwayIpc(const SwayIpc &) = delete;
    SwayIpc &operator=(const SwayIpc &) = delete;

    void connectTo(const QString &path);
    void send(Type type, const QByteArray &payload = {});

    std::function<void()> onConnected;
    // Each message whose payload is a JSON object; others are passed over.
    std::function<void(quint32 type, const QJsonObject &payload)> onMessage;
    // The connection failed or ended, or what came was no message: nothing
    // more comes. Told once.
    std::function<void(const QString &why)> onLost;

private:
    void connected();
    void read();
    void parse();
    void flush();
    void lose(const QString &why);
    void close();

    int m_fd = -1;
    bool m_connected = false;
    std::unique_ptr<QSocketNotifier> m_readable;
    std::unique_ptr<QSocketNotifier> m_writable;
    QByteArray m_buffer;
    QByteArray m_unsent;
    bool m_lost = false;
};
