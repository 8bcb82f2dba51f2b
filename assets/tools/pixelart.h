#pragma once

#include <QImage>
#include <QString>

// A picture written as text: a palette legend ("c #rrggbb name" per line),
// the line "pixels:", then one character per pixel. '.' is the background
// (transparent); lines starting with '#' are comments. Black (#000000) is
// reserved for the background, so a palette colour may not be black.
struct PixelArt
{
    QImage image; // Format_ARGB32, transparent where '.' stands
    QString error; // empty on success; names the file and line
};

PixelArt readPixelArt(const QString &path, QSize size);
