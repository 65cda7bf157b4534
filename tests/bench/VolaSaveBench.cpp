// Writing run results back to a Vola times database: 1,000 changed runs (both halves full, one run
// each), and a save with nothing changed. Run: build/tests/bench/bench_volasave
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/results/RunStatus.h"
#include "entries/rules/Vola2Form.h"
#include "support/RaceSamples.h"
#include "support/VolaFiles.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace pistora;

namespace {

struct Event {
    QTemporaryDir dir;
    TVola2Form link;

    Event()
    {
        test::Sql(dir.filePath(QStringLiteral("Event001Ex.scdb")), test::TimesTableSql(1) + test::TimesTableSql(2));
        ProgramDefaults.CurrentRace = dir.filePath(QStringLiteral("Event001.Pistora"));
        test::FillSampleRace(Race, MaxCompetitors, 0);
        for (int i = 1; i <= MaxCompetitors; ++i)
            Race.Sex[2].Comp[i].Bib = QString::number(MaxCompetitors + i);
        link.OpenVolaEvent();
        RaceSnapshot = Race;
    }
};

void TimeEveryRun1(int hundredths)
{
    for (int h = 1; h <= 2; ++h)
        for (int i = 1; i <= MaxCompetitors; ++i)
            StatusFromText(Race.Sex[h].Comp[i].Time[1], QStringLiteral("60.%1").arg(hundredths % 100, 2, 10, QLatin1Char('0')));
}

void BM_VolaSave1000ChangedRuns(benchmark::State &state)
{
    Event event;
    int pass = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TimeEveryRun1(++pass);
        state.ResumeTiming();
        event.link.Vola2SaveTimes();
    }
}

void BM_VolaSaveNoChange(benchmark::State &state)
{
    Event event;
    event.link.Vola2SaveTimes();
    for (auto _ : state)
        event.link.Vola2SaveTimes();
}

} // namespace

BENCHMARK(BM_VolaSave1000ChangedRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VolaSaveNoChange)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
