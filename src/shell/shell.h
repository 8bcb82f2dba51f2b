#pragma once

#include "settings/options.h"

#include <QPointF>
#include <QSizeF>
#include <QStringList>

class Fight;
class SettingsStore;
class SoundPlayer;
class ThemeFolders;
struct Theme;

// The main window's rules without the window: the start-up configuration
// (options and theme from the store), the shutdown writes and the difficulty
// levels.
class Shell
{
public:
    Shell(Options &options, Theme &theme, SettingsStore &store, Fight &fight, SoundPlayer &sound);

    // The main window's top-left corner in twips from "Window_X"/"Window_Y",
    // clamped to the screen (sizes in twips, the window's outer size).
    QPointF storedWindowPosition(const QSizeF &screen, const QSizeF &window) const;

    // Start-up after the main window is shown. Returns false when the program
    // cannot start (fatalMessage() says why); warnings() lists theme values
    // that fell back to their defaults.
    bool startUp(const ThemeFolders &themeFolders, const QString &programFolder);
    QString fatalMessage() const { return m_fatal; }
    QStringList warnings() const { return m_warnings; }

    // Shutdown: the window position (skipped when minimized, i.e. null), then
    // the other settings the player can change.
    void shutDown(const QPointF *windowTwips);

    // The Difficulty commands; the level counts from the next fight.
    void chooseLevel(Level level);

private:
    QString read(const QString &key, const QString &defaultText = QString()) const;
    void write(const QString &key, const QString &text);
    bool readBoolean(const QString &key, bool defaultValue) const;
    void readOptions();
    void readAnimationSpeed();
    void applyStoredDifficulty();

    Options &m_options;
    Theme &m_theme;
    SettingsStore &m_store;
    Fight &m_fight;
    SoundPlayer &m_sound;
    QString m_fatal;
    QStringList m_warnings;
};
