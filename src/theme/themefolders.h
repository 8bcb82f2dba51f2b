#pragma once

#include <QString>
#include <QStringList>

// The folders a theme's files and the help file are looked up in, in order.
// A relative name is found in the first folder that holds it; an absolute
// name is taken as it is.
class ThemeFolders
{
public:
    ThemeFolders() = default;
    // Each folder with its trailing separator (see appDirWithSeparator).
    explicit ThemeFolders(QStringList folders);

    // The program's lookup order: the player's data folder
    // ($XDG_DATA_HOME/Trigoza), the program's folder, then the installed data
    // folder (share/trigoza beside the program's bin folder).
    static ThemeFolders forProgram(const QString &programDir);

    const QStringList &folders() const { return m_folders; }

    // The file in the first folder that holds it; when none does, where the
    // first folder would hold it.
    QString path(const QString &fileName) const;
    // Every place the file is looked for, in order.
    QStringList candidates(const QString &fileName) const;

private:
    QStringList m_folders;
};
