/*
 * Picks the game's language from the desktop's ordered language list and the translation files the
 * theme folders hold, then installs the game's and Qt's translators. chooseLanguage stops at the
 * first English entry or the first whose language has a game translation. install feeds it
 * available(), loads the chosen file through find, and only on success adds Qt's own catalogue and
 * changes the default locale. translatedFileName and translatedPath build and look up per-language
 * variants of other files, falling back to the untranslated file.
 */
#include "language/language.h"

#include "theme/themefolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>

namespace {

const QString Folder = QStringLiteral("translations");
const QString GameStem = QStringLiteral("trigoza_");

// The first of the places the folders would hold the file in that holds it.
QString existingFile(const ThemeFolders &folders, const QString &fileName)
{
    for (const QString &path : folders.candidates(fileName)) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

} // namespace

GameLanguage chooseLanguage(const QStringList &uiLanguages, const QStringList &translated)
{
    for (const QString &entry : uiLanguages) {
        const QLocale locale(entry);
        if (locale.language() == QLocale::C)
            continue; // "xx", "C", "POSIX": no language
        if (locale.language() == QLocale::English)
            return {QString(), locale};
        // The region is dropped here, so "de-AT" matches the "de" translation while the returned
        // locale keeps de_AT.
        const QString code = QLocale::languageToCode(locale.language());
        if (translated.contains(code))
            return {code, locale};
    }
    return {};
}

QString translatedFileName(const QString &fileName, const GameLanguage &language)
{
    if (language.isEnglish())
        return fileName;
    const QFileInfo name(fileName);
    const QString suffix = name.completeSuffix();
    // completeSuffix is everything after the first dot: "Trigoza.hlp" gives "hlp" and stem size
    // 11-3-1=7, "Trigoza", so the result is "Trigoza_de.hlp"; "a.b.c" would give stem "a".
    const QString stem = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    return stem + u'_' + language.code + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

QString translatedPath(const ThemeFolders &folders, const QString &fileName, const GameLanguage &language)
{
    const QString translated = existingFile(folders, translatedFileName(fileName, language));
    return translated.isEmpty() ? folders.path(fileName) : translated;
}

Translations::Translations(const ThemeFolders &folders)
    : m_folders(folders)
{
}

Translations::~Translations()
{
    // Both translators are removed before the QTranslator members are destroyed, so the
    // application keeps no pointer to them.
    QCoreApplication::removeTranslator(&m_qt);
    QCoreApplication::removeTranslator(&m_game);
}

QString Translations::gameFileName(const QString &code)
{
    return Folder + u'/' + GameStem + code + QStringLiteral(".qm");
}

QString Translations::find(const QString &code) const
{
    return existingFile(m_folders, gameFileName(code));
}

QStringList Translations::available() const
{
    // Stricter than the glob below: only two or three lowercase letters, so a file such as
    // "trigoza_pt_BR.qm" is listed by the glob but skipped here.
    static const QRegularExpression name(QStringLiteral("^trigoza_([a-z]{2,3})\\.qm$"));
    QStringList codes;
    for (const QString &folder : m_folders.folders()) {
        // The folder is joined to "translations" with no separator added, so each folder path must
        // already end in one.
        const QStringList files = QDir(folder + Folder).entryList({QStringLiteral("trigoza_*.qm")}, QDir::Files);
        for (const QString &file : files) {
            const QRegularExpressionMatch match = name.match(file);
            // A code found in several folders is listed once, in the order the folders come.
            if (match.hasMatch() && !codes.contains(match.captured(1)))
                codes.append(match.captured(1));
        }
    }
    return codes;
}

GameLanguage Translations::install()
{
    const GameLanguage language = chooseLanguage(QLocale::system().uiLanguages(), available());
    // If the chosen file fails to load, English is returned, nothing is installed and the default
    // locale stays the desktop's.
    if (language.isEnglish() || !m_game.load(find(language.code)))
        return {};
    QCoreApplication::installTranslator(&m_game);
    // Qt's own texts (OK, Cancel, the command line's help): from Qt's folder,
    // or from the game's where the game brings them along.
    const QString qtName = QStringLiteral("qtbase_") + language.code;
    // Qt's translations folder is tried first, then the folder holding the game's own file;
    // failing both, only the game's texts are translated.
    if (m_qt.load(qtName, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || m_qt.load(qtName, QFileInfo(find(language.code)).absolutePath()))
        QCoreApplication::installTranslator(&m_qt);
    QLocale::setDefault(language.locale);
    return language;
}
