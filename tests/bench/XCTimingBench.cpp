// The cross-country screen's queues at their largest: Load Start of 1,000 bibs (both halves of 500)
// into the start queue, and one start impulse matched with the oldest of 1,000 waiting bibs, in the
// rules alone and with the window showing the queue (offscreen, the event loop run after each
// impulse). Goals: the load under 200 ms, the match under 1 ms (the 200 ms poll comes on top).
// Run: QT_QPA_PLATFORM=offscreen build/tests/bench/bench_xctiming
#include "core/model/RaceData.h"
#include "core/model/TimingLogData.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "timing/rules/XCTiming.h"
#include "timing/windows/XCTimingForm.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace pistora;

namespace {

// 500 competitors in each half, bibs 1..500 and 501..1000, none started.
void MakeRace()
{
    int bib = 0;
    for (int h = 1; h <= 2; ++h) {
        SexType &half = Race.Sex[h];
        ClearSexHalf(half);
        half.NonComp.Header.XC = true;
        half.NonComp.Header.NumRuns = 1;
        for (int p = 1; p <= 500; ++p) {
            half.Comp[p].Bib = QString::number(++bib);
            half.Comp[p].Name = QStringLiteral("Skier%1, First").arg(bib);
        }
        half.NumberComps = 500;
    }
    Race.CurrentSex = 1;
}

void ClearStarts()
{
    for (int h = 1; h <= 2; ++h)
        for (int p = 1; p <= Race.Sex[h].NumberComps; ++p)
            Race.Sex[h].Comp[p].Time[1] = TimeType();
}

void BM_LoadStartOfAThousand(benchmark::State &state)
{
    MakeRace();
    XCTiming timing(false);
    timing.FormShow();
    for (auto _ : state) {
        timing.Queues[XCTiming::Start].Clear();
        timing.LoadStart(0, 0);
        benchmark::DoNotOptimize(timing.Queues[XCTiming::Start].Count());
    }
    state.counters["waiting"] = timing.Queues[XCTiming::Start].Count();
    timing.FormClose();
    ClearLog();
}

// One impulse matched with the oldest of 1,000 waiting bibs; the queue is topped up again between
// impulses, outside the timing.
template <typename Show>
void MatchWithAThousandWaiting(benchmark::State &state, XCTiming &timing, Show &&show)
{
    MakeRace();
    timing.FormShow();
    timing.LoadStart(0, 0);
    qint32 ms = 10 * 3600 * 1000;
    int next = 1;
    for (auto _ : state) {
        timing.StartTimeReceived(1, ms += 3000);
        show();
        state.PauseTiming();
        // The started competitor joins the queue again, at its top.
        XCQueueItem item;
        item.Half = next <= 500 ? 1 : 2;
        item.Position = next <= 500 ? next : next - 500;
        item.Bib = QString::number(next);
        next = next % 1000 + 1;
        timing.StartBibEntered(item);
        if (state.iterations() % 200 == 0)
            ClearLog();
        state.ResumeTiming();
    }
    state.counters["waiting"] = timing.Queues[XCTiming::Start].Count();
    timing.FormClose();
    ClearStarts();
    ClearLog();
}

void BM_ImpulseMatchedWithAThousandWaiting(benchmark::State &state)
{
    XCTiming timing(false);
    MatchWithAThousandWaiting(state, timing, [] {});
}

void BM_ImpulseMatchedWithAThousandWaitingInTheWindow(benchmark::State &state)
{
    TXCTimingForm form;
    form.show();
    QCoreApplication::processEvents();
    MatchWithAThousandWaiting(state, form.Timing, [] { QCoreApplication::processEvents(); });
    form.hide();
}

} // namespace

BENCHMARK(BM_LoadStartOfAThousand)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(BM_ImpulseMatchedWithAThousandWaiting)->Unit(benchmark::kMicrosecond)->Iterations(1000)->Repetitions(3);
BENCHMARK(BM_ImpulseMatchedWithAThousandWaitingInTheWindow)->Unit(benchmark::kMicrosecond)->Iterations(300)->Repetitions(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ThePortNumbers().SetDeviceLister([] { return QStringList(); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
