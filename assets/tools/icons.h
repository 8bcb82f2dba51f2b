#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

enum class IconKind { Main, TimedFight };

// The sizes every icon comes in, smallest first.
const QList<int> &iconSizes();

// File stem of an icon: "main" or "timed" (main_16.png, timed_256.png).
QString iconStem(IconKind kind);

// Draws one size of an icon. The 16-pixel images are pixel art read from
// <assetsDir>/icons/<stem>_16.txt; the larger ones are painted. A null image
// and an error text when the pixel art cannot be read.
QImage renderIcon(IconKind kind, int size, const QString &assetsDir, QString *error);

// A Windows icon file holding one PNG image per size.
QByteArray encodeIco(const QList<QByteArray> &pngs, const QList<int> &sizes);

// The PNG images of an icon file written by encodeIco; empty on any fault.
QList<QByteArray> decodeIco(const QByteArray &ico);
