#pragma once

#include <QString>

struct Options;
class SaveFailures;

// Starting with the desktop: "trigoza.desktop" in the autostart folder of the
// user's configuration folder, the place where GNOME, KDE, XFCE and the
// autostart tools of other desktops (dex, systemd's xdg-autostart generator)
// look at log-in. The entry starts the game with --minimized.
//
// On Windows nothing is written: every call succeeds and does nothing.
class AutostartEntry
{
public:
    // The entry in configFolder/autostart; by default the user's
    // configuration folder ($XDG_CONFIG_HOME, else ~/.config).
    explicit AutostartEntry(const QString &configFolder = defaultConfigFolder());
    static QString defaultConfigFolder();

    QString filePath() const { return m_path; }
    bool exists() const;

    // The entry's text, for the program at programPath.
    static QByteArray text(const QString &programPath);
    // Writes the entry, or removes it; false when the file could not be
    // written or removed. Nothing is done when the file is already as asked.
    bool apply(bool on, const QString &programPath) const;

private:
    bool write(const QString &programPath) const;

    QString m_path;
};

// One argument of a desktop entry's Exec line, quoted where it needs to be
// and escaped for the entry's string value.
QString execArgument(const QString &argument);

// The option "Start with the desktop" applied to the entry for this program.
// A failure is told through failures, and the option then says whether the
// entry is there.
void applyStartWithDesktop(Options &options, const AutostartEntry &entry, SaveFailures &failures);
