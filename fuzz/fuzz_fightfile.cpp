// A fight file or link as it may arrive from anyone: any bytes. The decoder
// accepts only what encodes to the very same bytes, and refuses anything
// else with a reason and its own words for the player; a link of the bytes
// reads as the bytes do. A small fight that decodes is also opened against
// a theme of its numbers, which must come through whatever it holds. Each
// input is tried once more with its checksum made anew, so that the fuzzer
// reaches what lies behind the checksum.
#include "fight/fightrecording.h"
#include "fightfile/fightfile.h"
#include "fuzzcheck.h"
#include "fuzzreplay.h"
#include "replay/fightreplay.h"
#include "replay/receivedfight.h"

#include <QCryptographicHash>

namespace {

std::optional<Theme> themeFor(const QByteArray &recording)
{
    const RecordingDecode decoded = decodeRecording(recording);
    return decoded.recording ? smallThemeFor(*decoded.recording) : std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startGuiApplication(argc, argv);
    return 0;
}

namespace {

void checkBytes(const QByteArray &bytes)
{
    const FightFileDecode decoded = decodeFightFile(bytes);
    const FightFileDecode linked = decodeFightLink(fightLink(bytes));
    check(linked.problem == decoded.problem, "a link reads as its bytes do");
    if (!decoded.file) {
        check(decoded.problem != FightFileProblem::None, "a refusal has a problem");
        check(!decoded.detail.isEmpty(), "a refusal says why");
        check(!fightFileProblemText(decoded.problem).isEmpty(), "a refusal has words for the player");
        return;
    }
    check(decoded.problem == FightFileProblem::None && decoded.detail.isEmpty(), "an accepted file has no problem");
    check(encodeFightFile(*decoded.file) == bytes, "a decoded fight encodes to the same bytes",
          QString::fromLatin1(bytes.toHex()));

    auto theme = themeFor(decoded.file->fight.replay);
    if (!theme)
        return;
    const ReceivedFightOpen opened = openReceivedFight(bytes, *theme);
    check(opened.received || (opened.problem != FightFileProblem::None && !opened.detail.isEmpty()),
          "a fight that cannot be opened says why");
    // The theme's pictures are not the sender's: the re-run itself, as the
    // opening runs it for a fight of this theme.
    const FightReplay replay(*theme, decoded.file->fight);
    check(replay.canReplay() || !replay.problem().isEmpty(), "a fight that cannot be replayed says why");
}

QByteArray resealed(const QByteArray &bytes)
{
    const QByteArray body = bytes.chopped(4);
    return body + QCryptographicHash::hash(body, QCryptographicHash::Sha256).left(4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = inputBytes(data, size);
    checkBytes(bytes);
    if (bytes.size() > 4)
        checkBytes(resealed(bytes));
    return 0;
}
