/*
 * Lets the first copy of the game listen on a local socket and later copies hand their fight
 * argument to it. handOver connects, writes the argument as UTF-8 and disconnects. receive
 * collects each connection's bytes in a buffer shared by its readyRead and disconnected handlers,
 * and on disconnect passes the text to onFight if it is non-empty and within MaxMessage.
 */
#include "shell/singlecopy.h"

#include "fightfile/fightfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <memory>

namespace {

constexpr int WaitMs = 3000;
// A link is base64 of a fight file: a third more than the file's bytes.
constexpr qint64 MaxMessage = FightFile::MaxBytes * 2;

} // namespace

QString SingleCopy::socketName()
{
    const QString settings = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The first 12 hex digits of the settings folder's hash keep copies that use different
    // settings folders apart.
    const QByteArray digest = QCryptographicHash::hash(settings.toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // An empty runtime location falls back to the temporary folder.
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/trigoza-") + QString::fromLatin1(digest);
}

bool SingleCopy::handOver(const QString &fightArgument)
{
    QLocalSocket socket;
    socket.connectToServer(socketName());
    // Each step waits at most WaitMs, and any timeout returns false.
    if (!socket.waitForConnected(WaitMs))
        return false;
    socket.write(fightArgument.toUtf8());
    if (!socket.waitForBytesWritten(WaitMs))
        return false;
    socket.disconnectFromServer();
    // A socket that is already unconnected counts as a successful handover.
    return socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(WaitMs);
}

SingleCopy::SingleCopy(QObject *parent) : QObject(parent), m_server(new QLocalServer(this))
{
    // UserAccessOption limits the socket to the same user.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleCopy::receive);
}

SingleCopy::~SingleCopy() = default;

bool SingleCopy::listen()
{
    const QString name = socketName();
    if (m_server->listen(name))
        return true;
    // Another copy answers: it listens, not this one.
    QLocalSocket probe;
    probe.connectToServer(name);
    // A copy that answers within 500 ms keeps the name; otherwise the leftover socket file is
    // removed and listening is tried again.
    if (probe.waitForConnected(500))
        return false;
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

void SingleCopy::receive()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        auto message = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [socket, message] {
            message->append(socket->readAll());
            // Past the limit, the buffer is cleared and the socket aborted, so nothing reaches
            // onFight.
            if (message->size() > MaxMessage) {
                message->clear();
                socket->abort();
            }
        });
        // The sender writes the whole argument, then closes.
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, message] {
            message->append(socket->readAll());
            socket->deleteLater();
            if (!message->isEmpty() && message->size() <= MaxMessage && onFight)
                onFight(QString::fromUtf8(*message));
        });
    }
}
