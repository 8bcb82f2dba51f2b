// A fight's recording as it may come back from a damaged history: any bytes.
// The decoder accepts only what encodes to the very same bytes, and rejects
// anything else with a reason. A small recording that decodes is also run
// again through the fight rules, which must come through whatever it holds.
#include "fight/fightrecording.h"
#include "fuzzcheck.h"
#include "replay/fightreplay.h"
#include "support/fightfixture.h"

#include <QGuiApplication>

namespace {

// A theme with the recording's numbers, when they are small enough to draw
// quickly.
std::optional<Theme> themeFor(const FightRecording &r)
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

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The battlefield's plain background takes its colour from the palette.
    static QGuiApplication app(*argc, *argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = inputBytes(data, size);
    const RecordingDecode decoded = decodeRecording(bytes);
    if (!decoded.recording) {
        check(!decoded.error.isEmpty(), "a rejection says why");
        return 0;
    }
    check(decoded.error.isEmpty(), "an accepted recording has no error");
    check(encodeRecording(*decoded.recording) == bytes, "a decoded recording encodes to the same bytes",
          QString::fromLatin1(bytes.toHex()));

    const auto theme = themeFor(*decoded.recording);
    if (!theme)
        return 0;
    FightSummary row;
    row.replay = bytes;
    const FightReplay replay(*theme, row);
    check(replay.canReplay() || !replay.problem().isEmpty(), "a fight that cannot be replayed says why");
    if (replay.canReplay())
        replay.frameAt(replay.durationMs() / 2);
    return 0;
}
