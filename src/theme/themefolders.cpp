/*
 * Builds an ordered list of lookup folders and resolves file names against it. candidates() joins
 * each folder with the name, and path() returns the first candidate that exists as a file.
 */
#include "theme/themefolders.h"

#include "theme/appdir.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

ThemeFolders::ThemeFolders(QStringList folders) : m_folders(std::move(folders))
{
}

ThemeFolders ThemeFolders::forProgram(const QString &programDir)
{
    QStringList folders;
    // An empty data folder is left out, so the lookup then starts at the program's folder.
    if (const QString own = playerDataDir(); !own.isEmpty())
        folders.append(own);
    folders.append(programDir);
    // TRIGOZA_INSTALLED_DATA: the installed data folder relative to the program's folder.
    folders.append(appDirWithSeparator(
        QDir::cleanPath(programDir + QStringLiteral(TRIGOZA_INSTALLED_DATA))));
    return ThemeFolders(folders);
}

QStringList ThemeFolders::candidates(const QString &fileName) const
{
    if (QDir::isAbsolutePath(fileName))
        return {fileName};
    QStringList paths;
    for (const QString &folder : m_folders)
        paths.append(folder + fileName);
    return paths;
}

QString ThemeFolders::path(const QString &fileName) const
{
    const QStringList paths = candidates(fileName);
    for (const QString &candidate : paths) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    // With no folders at all, the name itself comes back unchanged.
    return paths.value(0, fileName);
}
