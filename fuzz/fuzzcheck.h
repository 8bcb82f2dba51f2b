#pragma once

// What the fuzz targets share: a failed check aborts with a message, which
// libFuzzer reports as a crash and keeps the input of.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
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
