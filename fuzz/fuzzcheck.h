#pragma once

// What the fuzz targets share: a failed check aborts with a message, which
// libFuzzer reports as a crash and keeps the input of.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void checkFailed(const char *what, const QString &detail)
{
    std::fprintf(stderr, "fuzz check failed: %s\n  %s\n", what, qUtf8Printable(detail));
    std::abort();
}

inline void check(bool holds, const char *what, const QString &detail = QString())
{
    if (!holds)
        checkFailed(what, detail);
}

// Timers and the settings store want an application object; one for the run.
// Qt's warnings about broken input are expected by the thousand and only slow
// the run down.
inline void startApplication(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

inline QByteArray inputBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Writes bytes as the whole file at path; what may not fail, fails the run.
inline void writeFile(const QString &path, const QByteArray &bytes, const char *what)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        checkFailed(what, file.errorString());
    file.write(bytes);
}

// A settings file of its own for each input, removed with its locks at the
// end: the store takes a file of the same size and modification time as one
// it has read before for that one, and inputs follow each other within a
// millisecond.
class SettingsFile
{
public:
    explicit SettingsFile(const QTemporaryDir &dir)
    {
        static quint64 count = 0;
        m_path = dir.filePath(QStringLiteral("Trigoza-%1.ini").arg(++count));
    }
    ~SettingsFile()
    {
        for (const char *suffix : {"", ".lock", ".scores.lock"})
            QFile::remove(m_path + QLatin1String(suffix));
    }
    SettingsFile(const SettingsFile &) = delete;
    SettingsFile &operator=(const SettingsFile &) = delete;

    const QString &path() const { return m_path; }
    void write(const QByteArray &text) const { writeFile(m_path, text, "the settings file can be written"); }

private:
    QString m_path;
};
