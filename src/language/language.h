#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

class ThemeFolders;

// The language the game speaks: the first of the desktop's languages that the
// game has a translation for, English when it meets English first or none.
struct GameLanguage
{
    QString code;  // "de", "fr", "es"...; empty for English, the source language
    QLocale locale; // the desktop's entry that chose it, region included (de_AT)

    bool isEnglish() const { return code.isEmpty(); }
};

// uiLanguages: the desktop's languages in order of preference, as
// QLocale::uiLanguages() gives them ("de-AT", "fr", "xx"); translated: the
// codes of the languages the game has a translation for. A region variant
// uses its language's translation; an entry that names no language is passed
// over.
GameLanguage chooseLanguage(const QStringList &uiLanguages, const QStringList &translated);

// The file a translation of the named file would have: "Trigoza.hlp" in German
// is "Trigoza_de.hlp"; in English the name as it is.
QString translatedFileName(const QString &fileName, const GameLanguage &language);

// Where the theme folders hold the file's translation, or, when none holds
// one, the file itself (see ThemeFolders::path).
QString translatedPath(const ThemeFolders &folders, const QString &fileName, const GameLanguage &language);

// The game's translations and Qt's own, installed into the application for as
// long as the object lives. The game's lie in the "translations" folder of the
// theme folders (trigoza_de.qm); Qt's in Qt's own folder.
class Translations
{
public:
    explicit Translations(const ThemeFolders &folders);
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    // Chooses the language from the desktop's (LANGUAGE, LC_ALL, LC_MESSAGES,
    // LANG, in this order) and installs its translations. Numbers and dates
    // then follow the chosen language's conventions; in English they stay
    // the desktop's.
    GameLanguage install();
    // The codes of the languages the theme folders hold a translation for.
    QStringList available() const;

    static QString gameFileName(const QString &code);

private:
    QString find(const QString &code) const;

    const ThemeFolders &m_folders;
    QTranslator m_game;
    QTranslator m_qt;
};
