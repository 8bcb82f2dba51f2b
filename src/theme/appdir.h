#pragma once

#include <QString>

// The folder text with exactly one trailing separator: "/" is appended unless
// the text already ends in "/" or "\" (as a root folder does).
QString appDirWithSeparator(const QString &dir);

// The program's folder, where the theme files and the help file lie, with its
// trailing separator. The environment variable TRIGOZA_APPDIR, when set,
// names it instead of the executable's folder.
QString programDir();

// The player's own data folder (themes, the fight history), with its trailing
// separator; empty where the system names none.
QString playerDataDir();

// "major.minor.patch".
QString programVersion();
