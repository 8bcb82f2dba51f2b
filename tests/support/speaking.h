#pragma once

// The game's and Qt's translations of one language, installed while a
// Speaking lives; "en" installs none. For the tests that look at the game in
// each of its languages.
#include "language/language.h"
#include "theme/appdir.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

class Speaking
{
public:
    explicit Speaking(const QString &language)
    {
        if (language == QLatin1String("en"))
            return;
        if (!m_game.load(programDir() + Translations::gameFileName(language)))
            qFatal("no translation %s in %s", qPrintable(language), qPrintable(programDir()));
        QCoreApplication::installTranslator(&m_game);
        if (m_qt.load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&m_qt);
        QLocale::setDefault(QLocale(language));
    }
    ~Speaking()
    {
        QCoreApplication::removeTranslator(&m_qt);
        QCoreApplication::removeTranslator(&m_game);
        QLocale::setDefault(QLocale::c());
    }
    Speaking(const Speaking &) = delete;
    Speaking &operator=(const Speaking &) = delete;

private:
    QTranslator m_game;
    QTranslator m_qt;
};
