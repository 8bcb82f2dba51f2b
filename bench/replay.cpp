// Micro-benchmarks of fight replays: recording one pointer move, the size of
// the recording of a 3-second duel with a 1000 Hz mouse, and running a
// 10-second fight again from its recording (once through, and to a picture),
// opening the Replay window on it, and on it as a received fight file; the
// size of a typical duel's fight file and link.
//
//   QT_QPA_PLATFORM=offscreen build-bench/bench/trigoza_bench_replay

#include "fight/fightrecorder.h"
#include "fightfile/fightfile.h"
#include "platform/clock.h"
#include "replay/fightreplay.h"
#include "replay/receivedfight.h"
#include "replay/replaywindow.h"
#include "support/benchfight.h"
#include "support/benchmain.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

const QSize FullHd(1920, 1080);

// A won duel on a 1920x1080 screen that lasts `seconds`: a mouse reporting
// every millisecond (its events handled 0 to 0.6 ms late) sweeps to the enemy
// in 250 ms, hits him, and goes on moving until movingMs (by default to the
// leave); the attack and death ticks come on their schedule. Returns the
// history row.
FightSummary recordedDuel(double seconds, int movingMs = 1 << 30)
{
    BenchFight f(FullHd);
    f.options.attackInterval = 60;
    f.options.deathInterval = 60;
    // As the real clock reads: whole nanoseconds, in milliseconds.
    const qint64 startNs = 123456789012;
    f.clock.now = double(startNs) / 1e6;
    f.fight.fightNow();
    const QPoint from(100, 900);
    const QPoint to = f.target();
    bool hit = false;
    int attackTicks = 0;
    int dieTicks = 0;
    for (int ms = 1; ms <= int(seconds * 1000); ++ms) {
        const qint64 lateNs = qint64((ms * 7919) % 600) * 1000;
        f.clock.now = double(startNs + qint64(ms) * 1000000 + lateNs) / 1e6;
        const double along = std::min(1.0, ms / 250.0);
        const QPoint pos = from + (to - from) * along + QPoint(ms % 3, (ms / 3) % 2);
        if (ms > 250)
            f.desktop.cursor = to + QPoint((ms / 7) % 40 - 20, (ms / 11) % 30 - 15);
        else
            f.desktop.cursor = pos;
        if (ms <= movingMs)
            f.fight.mouseMove(f.desktop.cursor, quint64(1000000 + ms));
        if (!hit && ms == 270) {
            f.desktop.cursor = to;
            f.fight.fireShot(quint64(1000000 + ms));
            hit = true;
        }
        if (!hit && ms % 60 == 0 && attackTicks < 4) {
            ++attackTicks;
            f.fight.runTick(Fight::Tick::Attack);
        }
        if (hit && ms % 60 == 0 && dieTicks < 6) {
            ++dieTicks;
            f.fight.runTick(Fight::Tick::Death);
        }
    }
    f.clock.now += 5;
    f.fight.leave();
    return f.log.fights.value(0);
}

// Recording one pointer move, with the clock reading it takes; the recording
// starts afresh before it would reach its bound.
void BM_RecordMove(benchmark::State &st)
{
    SteadyClock clock;
    FightRecorder recorder;
    FightRecording header;
    header.screen = FullHd;
    int n = 0;
    int x = 500;
    recorder.start(header, 0);
    for (auto _ : st) {
        if (++n == FightRecording::MaxEvents) {
            st.PauseTiming();
            recorder.start(header, 0);
            n = 0;
            st.ResumeTiming();
        }
        x += (n & 1) ? 1 : -1;
        recorder.add(RecordedEvent::Kind::Move, clock.nowMs(), quint64(n), QPoint(x, 300));
    }
    benchmark::DoNotOptimize(recorder.isRecording());
}
BENCHMARK(BM_RecordMove);

// Encoding the 3-second duel; "bytes" is the size of its recording with the
// mouse moving all the time, "typical_bytes" with the mouse still after the
// hit, as a duel mostly goes.
void BM_RecordingOf3sDuel(benchmark::State &st)
{
    const FightSummary row = recordedDuel(3.0);
    const FightRecording recording = *decodeRecording(row.replay).recording;
    for (auto _ : st)
        benchmark::DoNotOptimize(encodeRecording(recording));
    st.counters["bytes"] = double(row.replay.size());
    st.counters["events"] = double(recording.events.size());
    st.counters["typical_bytes"] = double(recordedDuel(3.0, 300).replay.size());
}
BENCHMARK(BM_RecordingOf3sDuel)->Unit(benchmark::kMicrosecond);

// A 10-second fight run again once through: decoding, the re-run with its
// checks, the moments and the numbers.
void BM_ReplayTenSecondFight(benchmark::State &st)
{
    BenchFight themed(FullHd);
    const FightSummary row = recordedDuel(10.0);
    for (auto _ : st) {
        const FightReplay replay(themed.theme, row);
        if (!replay.canReplay())
            st.SkipWithError(qPrintable(replay.problem()));
        benchmark::DoNotOptimize(replay.numbers());
    }
    st.counters["bytes"] = double(row.replay.size());
}
BENCHMARK(BM_ReplayTenSecondFight)->Unit(benchmark::kMillisecond);

// The picture at the end of the 10-second fight: a run from its start.
void BM_ReplayFrameOfTenSecondFight(benchmark::State &st)
{
    BenchFight themed(FullHd);
    const FightReplay replay(themed.theme, recordedDuel(10.0));
    for (auto _ : st)
        benchmark::DoNotOptimize(replay.frameAt(replay.durationMs()));
}
BENCHMARK(BM_ReplayFrameOfTenSecondFight)->Unit(benchmark::kMillisecond);

// The Replay window on the 10-second fight, from the history row to its first
// picture drawn: the re-run, the first frame, the layout and the painting.
void BM_OpenReplayWindow(benchmark::State &st)
{
    BenchFight themed(FullHd);
    const FightSummary row = recordedDuel(10.0);
    SteadyClock clock;
    for (auto _ : st) {
        ReplayWindow window(themed.theme, row, clock);
        window.resize(window.sizeHint());
        if (!window.replay().canReplay())
            st.SkipWithError(qPrintable(window.replay().problem()));
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_OpenReplayWindow)->Unit(benchmark::kMillisecond);

// The 10-second fight received as a fight file, from the file on disk to the
// Replay window's first picture: reading and decoding it, the theme check, the
// re-run that checks it, then the window with its own re-run, its layout and
// its painting.
void BM_OpenFightFile(benchmark::State &st)
{
    BenchFight themed(FullHd);
    const QByteArray bytes = encodeFightFile(fightFileOf(recordedDuel(10.0), themed.theme, QString()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("duel.trigoza"));
    if (const QString failure = writeFightFile(path, bytes); !failure.isEmpty()) {
        st.SkipWithError(qPrintable(failure));
        return;
    }
    SteadyClock clock;
    for (auto _ : st) {
        const ReceivedFightOpen opened = openReceivedArgument(path, themed.theme);
        if (!opened.received) {
            st.SkipWithError(qPrintable(opened.detail));
            break;
        }
        ReplayWindow window(themed.theme, opened.received->fight, clock);
        window.showAsReceived(receivedFightTitle(*opened.received));
        window.resize(window.sizeHint());
        benchmark::DoNotOptimize(window.grab());
    }
    st.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_OpenFightFile)->Unit(benchmark::kMillisecond);

// A typical duel sent: the 3-second one with the mouse still after the hit,
// encoded as a fight file and as a link; "file_bytes" and "link_chars" are
// their sizes.
void BM_SendTypicalDuel(benchmark::State &st)
{
    BenchFight themed(FullHd);
    const FightSummary row = recordedDuel(3.0, 300);
    QByteArray bytes;
    QString link;
    for (auto _ : st) {
        bytes = encodeFightFile(fightFileOf(row, themed.theme, QString()));
        link = fightLink(bytes);
        benchmark::DoNotOptimize(link);
    }
    st.counters["file_bytes"] = double(bytes.size());
    st.counters["link_chars"] = double(link.size());
}
BENCHMARK(BM_SendTypicalDuel)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
