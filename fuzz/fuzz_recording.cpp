// A fight's recording as it may come back from a damaged history: any bytes.
// The decoder accepts only what encodes to the very same bytes, and rejects
// anything else with a reason. A small recording that decodes is also run
// again through the fight rules, which must come through whatever it holds.
#include "fight/fightrecording.h"
#include "fuzzcheck.h"
#include "fuzzreplay.h"
#include "replay/fightreplay.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startGuiApplication(argc, argv);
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

    const auto theme = smallThemeFor(*decoded.recording);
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
