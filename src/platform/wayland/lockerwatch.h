#pragma once

#include "platform/holdwatch.h"

#include <QString>
#include <QStringList>
#include <QTimer>

// A screen locker of a Wayland compositor that tells no other program (swaylock
// and its kind: the compositor hides the session behind it, and nothing on the
// bus changes): a running locker of this user on this Wayland display is
// looked for among the processes, at checkNow() only, then once a second while
// it runs, so that its end is seen. Never on a timer of its own: an idle game
// does not wake for it.
class LockerWatch final : public HoldWatch
{
public:
    // The lockers' process names (as the kernel keeps them, 15 bytes at most).
    static const QStringList &lockerNames();

    // procRoot: where the processes are listed (the system's /proc; a test's
    // folder). display: this program's Wayland display ("wayland-0" when unset).
    explicit LockerWatch(QString procRoot = QStringLiteral("/proc"), QString display = waylandDisplay(),
                         QObject *parent = nullptr);

    void start() override;
    std::optional<Hold> checkNow() override;

    static QString waylandDisplay();

private:
    bool lockerRuns() const;
    bool isLockerOfThisSession(const QString &processDir) const;
    void setLocked(bool locked);

    QString m_procRoot;
    QString m_display;
    QString m_runtimeDir;
    QTimer m_whileLocked;
    bool m_locked = false;
};
