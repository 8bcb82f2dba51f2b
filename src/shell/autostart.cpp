/*
 * Writes, checks and removes a desktop entry that starts the game at log-in, and quotes the
 * program's path for the entry's Exec line. write() leaves the file alone when it already holds
 * the same bytes. Otherwise it replaces the file through QSaveFile, so a failed write leaves the
 * old entry in place. applyStartWithDesktop() applies the option, and after a failure reports it
 * and sets the option to whether the entry exists.
 */
#include "shell/autostart.h"

#include "platform/savefailure.h"
#include "settings/options.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The icon's name as the package's desktop entry gives it.
constexpr char IconName[] = "io.github.trigoza.Trigoza";

bool isReserved(QChar c)
{
    // An argument containing whitespace or any of these characters is wrapped in double quotes.
    return c.isSpace() || QStringLiteral("\"'\\><~|&;$*?#()`").contains(c);
}

} // namespace

AutostartEntry::AutostartEntry(const QString &configFolder)
    : m_path(QDir(configFolder).filePath(QStringLiteral("autostart/trigoza.desktop")))
{
}

QString AutostartEntry::defaultConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

bool AutostartEntry::exists() const
{
    return QFile::exists(m_path);
}

// Example: "a$b" needs quotes and its $ takes a backslash, giving "a\$b" in quotes. Doubling
// backslashes then gives "a\\$b" in quotes. An empty argument becomes two double quotes.
QString execArgument(const QString &argument)
{
    QString quoted;
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument) {
        needsQuotes = needsQuotes || isReserved(c);
        // Inside double quotes, these four characters each take a backslash.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    QString arg = needsQuotes ? u'"' + quoted + u'"' : argument;
    // A per cent sign would start a field code; the string value then takes
    // its own escapes, which undo before the quotes are read.
    arg.replace(u'%', QStringLiteral("%%"));
    // Doubling runs after quoting, so the backslashes added above are doubled as well.
    arg.replace(u'\\', QStringLiteral("\\\\"));
    arg.replace(u'\n', QStringLiteral("\\n"));
    arg.replace(u'\t', QStringLiteral("\\t"));
    arg.replace(u'\r', QStringLiteral("\\r"));
    return arg;
}

QByteArray AutostartEntry::text(const QString &programPath)
{
    const QString lines[] = {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=Trigoza"),
        QStringLiteral("Comment=Outdraw a gunslinger who appears on your desktop"),
        QStringLiteral("Exec=%1 --minimized").arg(execArgument(programPath)),
        QStringLiteral("Icon=") + QLatin1String(IconName),
        QStringLiteral("Terminal=false"),
        QStringLiteral("Categories=Game;"),
        QStringLiteral("X-GNOME-Autostart-enabled=true"),
    };
    QByteArray text;
    // Each line is UTF-8 and ends with a newline, the last one included.
    for (const QString &line : lines)
        text += line.toUtf8() + '\n';
    return text;
}

bool AutostartEntry::write(const QString &programPath) const
{
    const QByteArray content = text(programPath);
    QFile current(m_path);
    // An entry that is absent or unreadable simply fails this test and is written.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content)
        return true;
    // Creates the autostart folder, and any folders above it, when missing.
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    QSaveFile file(m_path);
    // QSaveFile::commit() misses a write that fails as it closes the file
    // (seen with Qt 6.4): the flush finds it first.
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush() && file.commit())
        return true;
    // Discards the temporary file, so any entry that was there stays as it was.
    file.cancelWriting();
    return false;
}

bool AutostartEntry::apply(bool on, const QString &programPath) const
{
#ifdef Q_OS_WIN
    Q_UNUSED(on);
    Q_UNUSED(programPath);
    return true;
#else
    if (on)
        return write(programPath);
    // Turning the option off succeeds when no entry exists; otherwise it succeeds only if the
    // removal does.
    return !exists() || QFile::remove(m_path);
#endif
}

void applyStartWithDesktop(Options &options, const AutostartEntry &entry, SaveFailures &failures)
{
    const bool on = options.startWithDesktop;
    if (entry.apply(on, QCoreApplication::applicationFilePath()))
        return;
    const QString folder = QDir::toNativeSeparators(QFileInfo(entry.filePath()).absolutePath());
    const QString what = on ? QCoreApplication::translate("SaveFailures",
                                                          "Trigoza could not be set to start with the desktop in %1.")
                            : QCoreApplication::translate("SaveFailures",
                                                          "Trigoza could not be kept from starting with the desktop: "
                                                          "its entry in %1 could not be removed.");
    failures.report(QStringLiteral("autostart"), entry.filePath(), what.arg(folder));
    // The option then follows the file. A failed write with no entry turns it off, and a failed
    // removal keeps it on.
    options.startWithDesktop = entry.exists();
}
