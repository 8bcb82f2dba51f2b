/*
 * Mounts a size-limited tmpfs over a temporary folder so that tests can make writes fail. apply()
 * brings on a fault and makeRoom() takes it away again. Both run mount through one helper that
 * waits for a zero exit, or else fill or delete a filler file.
 */
#pragma once

// A small tmpfs at a temporary folder, made full or read-only on request, for
// the tests of writes that fail; unmounted at the end. Mounting needs root:
// elsewhere isMounted() is false and the test skips.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <unistd.h>

enum class Fault { DiskFull, ReadOnly };

class SmallFileSystem
{
public:
    explicit SmallFileSystem(const QString &size = QStringLiteral("1m"))
    {
        // The mount is tried only as root. Its success decides both what isMounted() reports and
        // whether the destructor unmounts.
        m_mounted = geteuid() == 0 && run({"-t", "tmpfs", "-o", "size=" + size, "tmpfs", m_folder.path()});
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            runProgram(QStringLiteral("umount"), {m_folder.path()});
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool isMounted() const { return m_mounted; }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

    bool apply(Fault fault)
    {
        if (fault == Fault::ReadOnly)
            return run({"-o", "remount,ro", m_folder.path()});
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(4096, 'x');
        // Writes 4096-byte blocks until a write or flush comes up short, which means the tmpfs is
        // full. The result is true because a full disk is the aim.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        return true;
    }
    bool makeRoom(Fault fault)
    {
        // Undoes apply(): either remounts the folder writable, or deletes the filler file to free
        // its space.
        return fault == Fault::ReadOnly ? run({"-o", "remount,rw", m_folder.path()})
                                        : QFile::remove(filePath(QStringLiteral("filler")));
    }

private:
    static bool runProgram(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        // Returns true only for a normal exit with code 0. A program that fails to start or
        // crashes gives false.
        return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    static bool run(const QStringList &mountArguments) { return runProgram(QStringLiteral("mount"), mountArguments); }

    QTemporaryDir m_folder;
    bool m_mounted = false;
};
