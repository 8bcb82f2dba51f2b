// Micro-benchmarks of the fight's drawing on the real code: the attack and
// death ticks, the shot, the blood overlay, the scramble, the composition of a
// new battlefield, and the theme loading.

#include "battlefield/raster.h"
#include "settings/settingsstore.h"
#include "support/benchfight.h"
#include "support/benchmain.h"
#include "theme/theme.h"

#include <benchmark/benchmark.h>

namespace {

const QSize FullHd(1920, 1080);
const QSize Uhd(3840, 2160);

// A fight in Stand-off: the battlefield composed, frame 1 shown.
std::unique_ptr<BenchFight> standOff(QSize screen, double ratio = 1.0)
{
    auto f = std::make_unique<BenchFight>(screen, ratio);
    f->fight.fightNow();
    return f;
}

// One attack tick's drawing: save-under restore, mask AND, image XOR of a
// 40x70 frame (frame 2: neither the shot nor the end).
void BM_AttackTick(benchmark::State &st, QSize screen, double ratio)
{
    auto f = standOff(screen, ratio);
    for (auto _ : st) {
        f->view()->showFrame(f->theme.attackStrip, 2);
        benchmark::DoNotOptimize(f->view()->image.constBits());
    }
}
BENCHMARK_CAPTURE(BM_AttackTick, 1920x1080, FullHd, 1.0);
BENCHMARK_CAPTURE(BM_AttackTick, 3840x2160_at_2x, Uhd, 2.0);

void BM_DieTick(benchmark::State &st)
{
    auto f = standOff(FullHd);
    for (auto _ : st) {
        f->view()->showFrame(f->theme.dieStrip, 2);
        benchmark::DoNotOptimize(f->view()->image.constBits());
    }
}
BENCHMARK(BM_DieTick);

// One shot: the bullet hole, the recoil and the hit test. A miss costs no
// bullet (unlimited armor); a hit starts the death animation's timer, and the
// next fight (not timed) is set up for the next one.
void BM_Shot(benchmark::State &st, bool hit)
{
    BenchFight f(FullHd);
    f.options.unlimitedArmor = true;
    f.fight.fightNow();
    for (auto _ : st) {
        if (hit) {
            st.PauseTiming();
            f.fight.leave();
            f.fight.fightNow();
            st.ResumeTiming();
        }
        f.desktop.cursor = hit ? f.target() : f.offTarget();
        f.fight.fireShot(1000);
        benchmark::DoNotOptimize(f.view()->image.constBits());
    }
}
BENCHMARK_CAPTURE(BM_Shot, miss, false);
// Each hit needs a new fight, set up outside the timing: a fixed count keeps
// the set-ups from taking minutes.
BENCHMARK_CAPTURE(BM_Shot, hit, true)->Iterations(2000);

void BM_BloodOverlay(benchmark::State &st)
{
    auto f = standOff(FullHd);
    QImage &surface = f->view()->image;
    const QRect all(QPoint(0, 0), FullHd);
    for (auto _ : st) {
        keepRedOnly(surface, all);
        benchmark::DoNotOptimize(surface.constBits());
    }
    st.SetBytesProcessed(st.iterations() * surface.sizeInBytes());
}
BENCHMARK(BM_BloodOverlay)->Unit(benchmark::kMicrosecond);

// One tick of the scramble timer: 100 blocks of a fifteenth of the screen.
void BM_ScrambleTick(benchmark::State &st)
{
    auto f = standOff(FullHd);
    for (auto _ : st) {
        f->fight.scrambleTick();
        benchmark::DoNotOptimize(f->view()->image.constBits());
    }
}
BENCHMARK(BM_ScrambleTick)->Unit(benchmark::kMicrosecond);

// A fight's start: the capture's copy into the battlefield's picture, the
// save-under and the first frame.
void BM_FightStart(benchmark::State &st, QSize screen)
{
    BenchFight f(screen);
    for (auto _ : st) {
        st.PauseTiming();
        f.fight.leave();
        st.ResumeTiming();
        f.fight.fightNow();
        benchmark::DoNotOptimize(f.view()->image.constBits());
    }
}
BENCHMARK_CAPTURE(BM_FightStart, 1920x1080, FullHd)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_CAPTURE(BM_FightStart, 3840x2160, Uhd)->Unit(benchmark::kMillisecond)->Iterations(100);

// The default theme from the program folder, with an empty settings store.
void BM_LoadTheme(benchmark::State &st)
{
    QTemporaryDir dir;
    const SettingsStore store(dir.path() + QStringLiteral("/Trigoza.ini"));
    const ThemeFolders appDir({QStringLiteral(TRIGOZA_BENCH_APPDIR)});
    if (!loadTheme(store, appDir).fatal.isEmpty()) {
        st.SkipWithError("the default theme is not in the program folder");
        return;
    }
    for (auto _ : st) {
        ThemeLoad load = loadTheme(store, appDir);
        benchmark::DoNotOptimize(load.theme.attackStrip.constBits());
    }
}
BENCHMARK(BM_LoadTheme)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
