// Ordering a full half of 500 competitors (two timed runs, full audit trails) by bib, by name and by
// final result. Run: build/tests/bench/bench_sort
#include "core/model/RaceData.h"
#include "support/RaceSamples.h"
#include "core/order/Sort.h"

#include <benchmark/benchmark.h>

using namespace pistora;

namespace {

void Prepare()
{
    static bool ready = false;
    if (ready)
        return;
    ready = true;
    Race.CurrentSex = 1;
    test::FillSampleHalf(Race.Sex[1], 1, MaxCompetitors, 0);
    Race.Sex[1].NonComp.Header.NumRuns = 2;
}

template <typename Sort>
void Run(benchmark::State &state, Sort sort)
{
    Prepare();
    bool ascending = true;
    for (auto _ : state) {
        // Each pass reverses the order of the last one, so every pass has work to do.
        sort(ascending);
        ascending = !ascending;
    }
}

void BM_SortByBib500(benchmark::State &state)
{
    Run(state, [](bool up) { SortByBib(1, MaxCompetitors, up); });
}

void BM_SortByName500(benchmark::State &state)
{
    Run(state, [](bool up) { SortByName(1, MaxCompetitors, up); });
}

void BM_SortFinalResults500(benchmark::State &state)
{
    Run(state, [](bool up) {
        if (up)
            SortFinalResults(1, MaxCompetitors);
        else
            SortByBib(1, MaxCompetitors, false);
    });
}

} // namespace

BENCHMARK(BM_SortByBib500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByName500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortFinalResults500)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
