#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

// One copy of the game per user and settings folder takes the fights that
// later copies are started with: the first copy listens on a local socket,
// and a later one started with a fight file or link hands it over and ends.
class SingleCopy : public QObject
{
    Q_OBJECT
public:
    // The socket's path: in the user's runtime folder, named for the
    // settings folder (so that tests with folders of their own never meet).
    static QString socketName();

    // Gives the argument to the running copy; false when none took it.
    static bool handOver(const QString &fightArgument);

    explicit SingleCopy(QObject *parent = nullptr);
    ~SingleCopy() override;

    // Starts listening; a socket left behind by a copy that ended without
    // removing it is taken over. False when it cannot listen.
    bool listen();

    // A fight handed over by another copy.
    std::function<void(const QString &fightArgument)> onFight;

private:
    void receive();

    QLocalServer *m_server = nullptr;
};
