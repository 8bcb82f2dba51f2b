// Micro-benchmarks of the fight history: adding one fight to the file, reading
// 10,000 fights and computing their statistics, exporting them as CSV, and the
// Statistics window over them (building it, and one change of the filter).
//
//   QT_QPA_PLATFORM=offscreen build-bench/bench/trigoza_bench_history

#include "history/historydatabase.h"
#include "history/statistics.h"
#include "history/statisticsdialog.h"
#include "support/benchmain.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int ManyFights = 10000;

FightRecord fight(int i)
{
    FightRecord record;
    record.startedAt = QDateTime::currentDateTimeUtc().addSecs(i - ManyFights);
    record.outcome = i % 5 == 0 ? FightRecord::Outcome::Lost
                     : i % 7 == 0 ? FightRecord::Outcome::Cowardice
                                  : FightRecord::Outcome::Won;
    if (record.outcome == FightRecord::Outcome::Won) {
        record.measuredMs = 180 + (i * 37) % 400 + 0.25;
        record.shownMs = *record.measuredMs + 1 + i % 21;
    }
    record.bulletsUsed = 1 + i % 5;
    const char *levels[] = {"Beginner", "Intermediate", "Expert", "Custom"};
    record.difficulty = QLatin1String(levels[i % 4]);
    record.attackIntervalMs = 60;
    record.deathIntervalMs = 60;
    return record;
}

// A history file of 10,000 fights, written once (each fight is a transaction
// of its own, a few milliseconds) and copied for every benchmark that needs it.
const QString &manyFightsFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("many.sqlite"));
        HistoryDatabase database(file);
        for (int i = 0; i < ManyFights; ++i)
            database.add(fight(i));
        return file;
    }();
    return path;
}

// A history file of count fights (0 or ManyFights) in a folder of its own.
struct HistoryFixture
{
    QTemporaryDir dir;
    std::unique_ptr<HistoryDatabase> database;

    explicit HistoryFixture(int count)
    {
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        if (count > 0)
            QFile::copy(manyFightsFile(), file);
        database = std::make_unique<HistoryDatabase>(file);
    }
};

void BM_AddFight(benchmark::State &st)
{
    HistoryFixture history(0);
    int i = 0;
    for (auto _ : st) {
        if (!history.database->add(fight(i++)))
            st.SkipWithError("the fight could not be added");
    }
}
BENCHMARK(BM_AddFight)->Unit(benchmark::kMicrosecond);

void BM_LoadAndCompute(benchmark::State &st)
{
    HistoryFixture history(ManyFights);
    for (auto _ : st) {
        const FightStatistics statistics = computeStatistics(history.database->records());
        benchmark::DoNotOptimize(statistics.summary);
    }
}
BENCHMARK(BM_LoadAndCompute)->Unit(benchmark::kMillisecond);

void BM_OpenStatisticsDialog(benchmark::State &st)
{
    HistoryFixture history(ManyFights);
    for (auto _ : st) {
        StatisticsDialog dialog(*history.database);
        dialog.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OpenStatisticsDialog)->Unit(benchmark::kMillisecond);

void BM_ExportHistory(benchmark::State &st)
{
    HistoryFixture history(ManyFights);
    for (auto _ : st) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        history.database->exportCsv(out);
        benchmark::DoNotOptimize(out.data().size());
    }
}
BENCHMARK(BM_ExportHistory)->Unit(benchmark::kMillisecond);

void BM_ChangeFilter(benchmark::State &st)
{
    HistoryFixture history(ManyFights);
    StatisticsDialog dialog(*history.database);
    dialog.show();
    auto *difficulty = dialog.findChild<QComboBox *>(QStringLiteral("difficultyFilter"));
    int level = 0;
    for (auto _ : st) {
        level = (level + 1) % difficulty->count();
        difficulty->setCurrentIndex(level);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ChangeFilter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
