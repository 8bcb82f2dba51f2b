/*
 * Finds a running screen locker of this user on this Wayland display by scanning a proc-style
 * folder. Each numeric entry's comm name is matched against lockerNames and its owner against this
 * user. When its environ can be read, its display and runtime folder are matched against ours too.
 * setLocked reports each change through tell. It keeps a one-second timer running only while a
 * locker is found, so the locker's end is noticed by rescanning.
 */
#include "platform/wayland/lockerwatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// A variable of a process's environment (its NUL-separated environ file);
// fallback when it is not set.
QString environmentValue(const QByteArray &environ, const QByteArray &name, const QString &fallback)
{
    // The "=" keeps a longer variable whose name merely begins with this one from matching.
    const QByteArray prefix = name + '=';
    // The first matching entry wins. An empty environ yields a single empty entry, and so the
    // fallback.
    for (const QByteArray &entry : environ.split('\0')) {
        if (entry.startsWith(prefix))
            return QString::fromLocal8Bit(entry.mid(prefix.size()));
    }
    return fallback;
}

QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Reads at most 64 KiB. A variable past that cut reads as unset and takes its fallback.
    return file.read(64 * 1024);
}

} // namespace

const QStringList &LockerWatch::lockerNames()
{
    static const QStringList names{QStringLiteral("swaylock"), QStringLiteral("waylock"),
                                   QStringLiteral("gtklock"), QStringLiteral("hyprlock")};
    return names;
}

QString LockerWatch::waylandDisplay()
{
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    // The same default that isLockerOfThisSession assumes for a locker without WAYLAND_DISPLAY, so
    // both sides of the comparison agree.
    return display.isEmpty() ? QStringLiteral("wayland-0") : display;
}

LockerWatch::LockerWatch(QString procRoot, QString display, QObject *parent)
    : HoldWatch(parent)
    , m_procRoot(std::move(procRoot))
    , m_display(std::move(display))
    , m_runtimeDir(qEnvironmentVariable("XDG_RUNTIME_DIR"))
{
    m_whileLocked.setInterval(1000);
    // Each tick rescans. Once no locker is found, setLocked stops the timer again.
    connect(&m_whileLocked, &QTimer::timeout, this, [this] { setLocked(lockerRuns()); });
}

void LockerWatch::start()
{
    setLocked(lockerRuns());
}

std::optional<Hold> LockerWatch::checkNow()
{
    setLocked(lockerRuns());
    // Rescans on every call rather than trusting the last known state.
    return m_locked ? std::optional(Hold::ScreenLocked) : std::nullopt;
}

bool LockerWatch::lockerRuns() const
{
    const QStringList processes = QDir(m_procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : processes) {
        // Only entries starting with a digit are processes; names such as "self" or "sys" are
        // skipped.
        if (pid.front().isDigit() && isLockerOfThisSession(m_procRoot + u'/' + pid))
            return true;
    }
    return false;
}

// A locker of another user, or on another Wayland display of this user (a
// nested compositor, another seat), locks some other screen.
bool LockerWatch::isLockerOfThisSession(const QString &processDir) const
{
    const QString name = QString::fromLocal8Bit(readSmallFile(processDir + QStringLiteral("/comm"))).trimmed();
    // The process directory's owner is taken as the process's user.
    if (!lockerNames().contains(name) || QFileInfo(processDir).ownerId() != uint(getuid()))
        return false;
    const QByteArray environ = readSmallFile(processDir + QStringLiteral("/environ"));
    if (environ.isEmpty())
        return true; // unreadable: a locker of this user all the same
    // Unset variables count as the defaults. A locker without XDG_RUNTIME_DIR therefore matches,
    // but one with WAYLAND_DISPLAY=wayland-1 does not when ours is wayland-0.
    return environmentValue(environ, "WAYLAND_DISPLAY", QStringLiteral("wayland-0")) == m_display
        && environmentValue(environ, "XDG_RUNTIME_DIR", m_runtimeDir) == m_runtimeDir;
}

void LockerWatch::setLocked(bool locked)
{
    // Starting an already running timer restarts it, which only delays its next tick.
    if (locked)
        m_whileLocked.start();
    else
        m_whileLocked.stop();
    // tell is called only on a change, not on every rescan.
    if (locked == m_locked)
        return;
    m_locked = locked;
    tell(Hold::ScreenLocked, locked);
}
