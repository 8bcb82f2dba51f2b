#include "platform/wayland/swayipc.h"

#include <QJsonDocument>
#include <cstring>

namespace {

constexpr char Magic[] = "i3-ipc";
constexpr qsizetype MagicSize = sizeof Magic - 1;
constexpr qsizetype HeaderSize = MagicSize + 2 * sizeof(quint32);
// Far more than the tree of any desktop; a length beyond it is no message.
constexpr quint32 MaxPayload = 64 * 1024 * 1024;

quint32 numberAt(const QByteArray &bytes, qsizetype at)
{
    quint32 number = 0;
    std::memcpy(&number, bytes.constData() + at, sizeof number);
    return number;
}

} // namespace

SwayIpc::SwayIpc()
{
    QObject::connect(&m_socket, &QLocalSocket::connected, &m_socket, [this] {
        if (onConnected)
            onConnected();
    });
    QObject::connect(&m_socket, &QLocalSocket::readyRead, &m_socket, [this] { read(); });
    QObject::connect(&m_socket, &QLocalSocket::errorOccurred, &m_socket,
                     [this] { lose(m_socket.errorString()); });
    QObject::connect(&m_socket, &QLocalSocket::disconnected, &m_socket,
                     [this] { lose(QStringLiteral("sway closed the connection")); });
}

// The socket tells of its end as it goes, to a connection that is gone by then.
SwayIpc::~SwayIpc()
{
    m_socket.disconnect();
}

void SwayIpc::connectTo(const QString &path)
{
    m_socket.connectToServer(path);
}

void SwayIpc::send(Type type, const QByteArray &payload)
{
    if (m_socket.state() != QLocalSocket::ConnectedState)
        return;
    const quint32 numbers[] = {quint32(payload.size()), type};
    QByteArray message(Magic, MagicSize);
    message.append(reinterpret_cast<const char *>(numbers), sizeof numbers);
    message.append(payload);
    m_socket.write(message);
}

void SwayIpc::read()
{
    m_buffer += m_socket.readAll();
    while (!m_lost && m_buffer.size() >= HeaderSize) {
        if (!m_buffer.startsWith(Magic)) {
            lose(QStringLiteral("sway sent no IPC message"));
            return;
        }
        const quint32 length = numberAt(m_buffer, MagicSize);
        const quint32 type = numberAt(m_buffer, MagicSize + sizeof(quint32));
        if (length > MaxPayload) {
            lose(QStringLiteral("sway announced a message of %1 bytes").arg(length));
            return;
        }
        if (m_buffer.size() < HeaderSize + qsizetype(length))
            return;
        const QJsonDocument payload = QJsonDocument::fromJson(m_buffer.mid(HeaderSize, length));
        m_buffer.remove(0, HeaderSize + qsizetype(length));
        if (payload.isObject() && onMessage)
            onMessage(type, payload.object());
    }
}

void SwayIpc::lose(const QString &why)
{
    if (m_lost)
        return;
    m_lost = true;
    m_buffer.clear();
    m_socket.abort();
    if (onLost)
        onLost(why);
}
