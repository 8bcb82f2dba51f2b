#pragma once

// What the fuzz targets that run fights again share: a theme made of a
// recording's own numbers, and the application the battlefield needs.

#include "fight/fightrecording.h"
#include "support/fightfixture.h"
#include "theme/theme.h"

#include <QGuiApplication>
#include <optional>

// A theme with the recording's numbers, when they are small enough to draw
// quickly.
inline std::optional<Theme> smallThemeFor(const FightRecording &r)
{
    const RecordedTheme &t = r.theme;
    if (t.attackFrameCount > 12 || t.dieFrameCount > 12 || t.frameWidth > 80 || t.frameHeight > 80
        || r.screen.width() > 800 || r.screen.height() > 600)
        return std::nullopt;
    Theme theme;
    theme.attackStrip = makeStrip(t.attackFrameCount, t.frameWidth, t.frameHeight);
    theme.dieStrip = makeStrip(t.dieFrameCount, t.frameWidth, t.frameHeight);
    theme.attackFrameCount = t.attackFrameCount;
    theme.dieFrameCount = t.dieFrameCount;
    theme.frameWidth = t.frameWidth;
    theme.frameHeight = t.frameHeight;
    theme.hitBox = t.hitBox;
    theme.holeMask = holeImage(true);
    theme.holeImage = holeImage(false);
    return theme;
}

// The battlefield's plain background takes its colour from the palette, which
// wants a GUI application; one for the run, without Qt's warnings about broken
// input, which come by the thousand.
inline void startGuiApplication(int *argc, char ***argv)
{
    static QGuiApplication app(*argc, *argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}
