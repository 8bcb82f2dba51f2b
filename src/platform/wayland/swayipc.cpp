/*
 * Speaks sway's i3-ipc protocol over a non-blocking Unix socket, driven by QSocketNotifiers.
 * connectTo starts the connection, and the write notifier completes it in connected, which starts
 * reading and calls onConnected. send frames a message into m_unsent, and flush writes as much as
 * the socket takes. read drains the socket into m_buffer, and parse cuts whole messages out of it
 * for onMessage. Each error goes through lose, which acts once: it clears the buffers, closes the
 * socket and calls onLost. After that, send does nothing.
 */
#include "platform/wayland/swayipc.h"

#include <QFile>
#include <QJsonDocument>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char Magic[] = "i3-ipc";
// Without the terminating NUL: 6 bytes.
constexpr qsizetype MagicSize = sizeof Magic - 1;
// The magic, then the payload length and the message type: 6 + 4 + 4 = 14 bytes.
constexpr qsizetype HeaderSize = MagicSize + 2 * sizeof(quint32);
// Far more than the tree of any desktop; a length beyond it is no message.
constexpr quint32 MaxPayload = 64 * 1024 * 1024;

quint32 numberAt(const QByteArray &bytes, qsizetype at)
{
    quint32 number = 0;
    // memcpy because the offset need not be aligned; the numbers are in native byte order.
    std::memcpy(&number, bytes.constData() + at, sizeof number);
    return number;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

SwayIpc::SwayIpc() = default;

SwayIpc::~SwayIpc()
{
    close();
}

void SwayIpc::connectTo(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must keep room for a terminating NUL, hence the >=. The zeroed address supplies
    // that NUL.
    if (name.isEmpty() || name.size() >= qsizetype(sizeof address.sun_path)) {
        lose(QStringLiteral("no usable socket path: %1").arg(path));
        return;
    }
    std::memcpy(address.sun_path, name.constData(), name.size());
    // SOCK_NONBLOCK lets connect return at once; the outcome is read later in connected.
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        lose(systemError(errno));
        return;
    }
    // EINPROGRESS or EAGAIN means the connection is still being made.
    if (::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 && errno != EINPROGRESS
        && errno != EAGAIN) {
        lose(systemError(errno));
        return;
    }
    // Told once the socket can be written to, from the event loop, as a
    // connection that is still being made is.
    m_writable = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Write);
    // The notifier is also the context, so the lambda goes away with it when close deletes it.
    QObject::connect(m_writable.get(), &QSocketNotifier::activated, m_writable.get(), [this] {
        if (!m_connected)
            connected();
        else
            flush();
    });
}

void SwayIpc::connected()
{
    int error = 0;
    socklen_t size = sizeof error;
    // SO_ERROR holds the outcome of the non-blocking connect. If getsockopt itself fails, errno
    // gives the reason.
    if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
        lose(systemError(error ? error : errno));
        return;
    }
    m_connected = true;
    // The write notifier stays on only while data waits; a writable socket would otherwise keep
    // firing it.
    m_writable->setEnabled(!m_unsent.isEmpty());
    m_readable = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    QObject::connect(m_readable.get(), &QSocketNotifier::activated, m_readable.get(), [this] { read(); });
    if (onConnected)
        onConnected();
}

void SwayIpc::send(Type type, const QByteArray &payload)
{
    // Before connected() or after lose(), a message is dropped rather than queued, so onConnected
    // is the first point at which to send.
    if (!m_connected || m_lost)
        return;
    // Length first, then type. For example, GetTree with an empty payload is a 14-byte message.
    const quint32 numbers[] = {quint32(payload.size()), type};
    m_unsent.append(Magic, MagicSize);
    m_unsent.append(reinterpret_cast<const char *>(numbers), sizeof numbers);
    m_unsent.append(payload);
    flush();
}

void SwayIpc::flush()
{
    while (!m_unsent.isEmpty()) {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE.
        const ssize_t sent = ::send(m_fd, m_unsent.constData(), size_t(m_unsent.size()), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                lose(systemError(errno));
            break;
        }
        // A partial send leaves the rest queued for the next pass or the next writable notice.
        m_unsent.remove(0, sent);
    }
    if (m_writable && !m_lost)
        m_writable->setEnabled(!m_unsent.isEmpty());
}

void SwayIpc::read()
{
    char chunk[16384];
    for (;;) {
        // Drains until EAGAIN, so one notification takes in everything buffered.
        const ssize_t got = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (got > 0) {
            m_buffer.append(chunk, got);
            continue;
        }
        if (got == 0) {
            // Parses what came before the end of file, so the last messages are still delivered
            // before the loss is reported.
            parse();
            lose(QStringLiteral("sway closed the connection"));
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            lose(systemError(errno));
            return;
        }
        break;
    }
    parse();
}

void SwayIpc::parse()
{
    // m_lost is checked on each pass, because onMessage may send, and a failed send calls lose.
    while (!m_lost && m_buffer.size() >= HeaderSize) {
        if (!m_buffer.startsWith(Magic)) {
            lose(QStringLiteral("sway sent no IPC message"));
            return;
        }
        const quint32 length = numberAt(m_buffer, MagicSize);
        const quint32 type = numberAt(m_buffer, MagicSize + sizeof(quint32));
        // Checked before waiting for the payload, so a corrupt length cannot make the buffer grow
        // towards 4 GiB.
        if (length > MaxPayload) {
            lose(QStringLiteral("sway announced a message of %1 bytes").arg(length));
            return;
        }
        // A partial message stays buffered until more bytes arrive.
        if (m_buffer.size() < HeaderSize + qsizetype(length))
            return;
        const QJsonDocument payload = QJsonDocument::fromJson(m_buffer.mid(HeaderSize, length));
        m_buffer.remove(0, HeaderSize + qsizetype(length));
        // A payload that is not a JSON object is removed without being delivered.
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
    m_unsent.clear();
    close();
    // onLost runs after close, so its handler sees the connection already closed.
    if (onLost)
        onLost(why);
}

// The notifiers may be in the middle of telling of their socket: they go
// from the event loop.
void SwayIpc::close()
{
    for (std::unique_ptr<QSocketNotifier> *notifier : {&m_readable, &m_writable}) {
        if (*notifier) {
            (*notifier)->setEnabled(false);
            // The notifier may be the one whose signal is running, so it is released and deleted
            // later from the event loop.
            notifier->release()->deleteLater();
        }
    }
    if (m_fd >= 0)
        ::close(m_fd);
    // Reset to -1 so that a second close, as in the destructor, closes nothing.
    m_fd = -1;
    m_connected = false;
}
