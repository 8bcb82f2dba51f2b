// Micro-benchmarks of the fight's drawing on the real code: the attack and
// death ticks, the shot, the blood overlay, the scramble, the composition of a
// new battlefield, and the theme loading.

#include "battlefield/raster.h"
#include "settings/settingsstore.h"
#include "support/benchfight.h"
#include "theme/theme.h"

#include <QGuiApplication>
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

// One attack tick: save-under restore, mask AND, image XOR of a 40x70 frame.
void BM_AttackTick(benchmark::State &st, QSize screen, double ratio)
{
    auto f = standOff(screen, ratio);
    for (auto _ : st) {
        f->state().attackFrame = 1; // draws frame 2: neither the shot nor the end
        f->fight.attackTick();
        benchmark::DoNotOptimize(f->view()->image.constBits());
    }
}
BENCHMARK_CAPTURE(BM_AttackTick, 1920x1080, FullHd, 1.0);
BENCHMARK_CAPTURE(BM_AttackTick, 3840x2160_at_2x, Uhd, 2.0);

void BM_DieTick(benchmark::State &st)
{
    auto f = standOff(FullHd);
    for (auto _ : st) {
        f->state().dieFrame = 1; // draws frame 2: no sound, not the last frame
        f->fight.dieTick();
        benchmark::DoNotOptimize(f->view()->image.constBits());
    }
}
BENCHMARK(BM_DieTick);

// One shot: the bullet hole, the recoil and the hit test. A miss costs no
// bullet (unlimited armor); a hit starts the death animation's timer.
void BM_Shot(benchmark::State &st, bool hit)
{
    auto f = standOff(FullHd);
    f->options.unlimitedArmor = true;
    const QPoint aim = hit ? f->target() : f->offTarget();
    for (auto _ : st) {
        f->desktop.cursor = aim;
        f->state().fightLive = true;
        f->state().enemyAlive = true;
        f->fight.fireShot(1000);
        benchmark::DoNotOptimize(f->view()->image.constBits());
    }
}
BENCHMARK_CAPTURE(BM_Shot, miss, false);
BENCHMARK_CAPTURE(BM_Shot, hit, true);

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

// StartFight's own work: the snapshot into a new battlefield surface, the
// save-under and the first frame. The capture itself is not timed: a fresh
// image is ready before each fight, as a screen grab would hand over.
void BM_StartFight(benchmark::State &st, QSize screen)
{
    BenchFight f(screen);
    for (auto _ : st) {
        st.PauseTiming();
        f.fight.endFight(2);
        f.desktop.prepareGrab();
        st.ResumeTiming();
        f.fight.fightNow();
        benchmark::DoNotOptimize(f.view()->image.constBits());
    }
}
BENCHMARK_CAPTURE(BM_StartFight, 1920x1080, FullHd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartFight, 3840x2160, Uhd)->Unit(benchmark::kMillisecond);

// The default theme from the program folder, with an empty settings store.
void BM_LoadTheme(benchmark::State &st)
{
    QTemporaryDir dir;
    const SettingsStore store(dir.path() + QStringLiteral("/Trigoza.ini"));
    const QString appDir = QStringLiteral(TRIGOZA_BENCH_APPDIR);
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
