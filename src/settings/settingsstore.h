#pragma once

#include <QMap>
#include <QString>
#include <memory>

class QSettings;

// The per-user settings store: text values addressed by section and key under
// the application name "Trigoza". On Linux an INI file in the user's
// configuration folder, on Windows the registry under Software\Trigoza.
//
// Values are plain text, read back exactly as they stand in the file: a value
// typed by hand with commas ("3,13,22,68") stays one text. A value with blanks
// at either end is written in double quotes so that the blanks survive; a
// line break inside a value is written as a blank.
//
// Section and key names match whatever their letter case ("[data]",
// "attack sprites"); a value written goes under the name as the caller spells
// it and replaces any differently-cased one.
class SettingsStore
{
public:
    // The user's own store.
    SettingsStore();
    // A store in the given INI file (tests, tools).
    explicit SettingsStore(const QString &iniPath);
    ~SettingsStore();

    QString value(const QString &section, const QString &key,
                        const QString &defaultText = QString()) const;
    void setValue(const QString &section, const QString &key, const QString &text);
    bool contains(const QString &section, const QString &key) const;

    // Writes pending changes and takes in what another process wrote since;
    // false when they could not be written. They are then kept for the run,
    // read back as written, and written by the next sync() that succeeds.
    bool sync();
    // Whether a value of section is kept for the run only, after a write failed.
    bool keepsUnsavedIn(const QString &section) const;
    QString fileName() const;

private:
    QString storedKey(const QString &section, const QString &key) const;
    std::unique_ptr<QSettings> openSettings() const;

    QString m_iniPath;
    std::unique_ptr<QSettings> m_settings;
    // The values set since the last write that succeeded.
    QMap<QString, QString> m_unsaved;
    bool m_lastSyncFailed = false;
};
