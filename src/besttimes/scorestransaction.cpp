#include "besttimes/scorestransaction.h"

#include "settings/settingsstore.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

namespace {

// A copy holds the lock for a few milliseconds. One killed before it could
// write its process id into the lock file leaves a lock that only its age
// shows to be dead; so an old lock is taken over, and waiting longer than
// that means the other copy hangs: the change then goes ahead without the
// lock rather than being lost.
constexpr int StaleLockMs = 2000;
constexpr int LockWaitMs = 3000;

// QLockFile's own waiting sleeps 100 ms and more between attempts; the table
// is locked for a few milliseconds only, so look again more often.
bool takeLock(QLockFile &lock)
{
    const QDeadlineTimer deadline(LockWaitMs);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(2);
    }
    return true;
}

QDateTime modifiedTime(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.lastModified() : QDateTime();
}

// The store takes a file whose size and modification time (in milliseconds)
// it has seen before for the one it holds. A table of the same size written
// within the same clock tick, or a read that overlapped a write, would go
// unnoticed; a later time makes every copy read the file again.
void advanceModifiedTime(const QString &path, const QDateTime &than)
{
    if (!than.isValid() || modifiedTime(path) > than)
        return;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        file.setFileTime(than.addMSecs(1), QFileDevice::FileModificationTime);
}

} // namespace

ScoresTransaction::ScoresTransaction(SettingsStore &store)
    : m_store(store)
{
    const QString path = store.fileName();
    // Only a store kept in a file needs the lock (not the Windows registry).
    if (QFileInfo(path).isFile()) {
        m_lock = std::make_unique<QLockFile>(path + QStringLiteral(".scores.lock"));
        m_lock->setStaleLockTime(StaleLockMs);
        if (!takeLock(*m_lock))
            m_lock.reset();
        advanceModifiedTime(path, modifiedTime(path));
    }
    m_store.sync();
    m_seenModified = modifiedTime(path);
}

ScoresTransaction::~ScoresTransaction() = default;

bool ScoresTransaction::commit()
{
    const bool written = m_store.sync();
    advanceModifiedTime(m_store.fileName(), m_seenModified);
    return written;
}
