// Queueing one timing impulse and handing it to a timing screen's cursor, with 5,000 rows already
// in the queue: the queue alone, and the set-up window's grid showing it (offscreen, with the event
// loop run after each impulse, as the program returns to it). Goal: well under 50 µs an impulse.
// Run: QT_QPA_PLATFORM=offscreen build/tests/bench/bench_impulsequeue
#include "hardware/rules/ImpulseQueue.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimingStation.h"
#include "hardware/windows/TimingTestForm.h"

#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

using namespace pistora;

namespace {

constexpr int RowsBefore = 5000;
constexpr qint64 TenOClock = 36000000000LL;

// Rows of a busy day: starts, finishes and intermediates, some marked by a screen.
qint64 Fill(ImpulseQueue &queue)
{
    qint64 t = TenOClock;
    for (int i = 0; i < RowsBefore; ++i) {
        const qint64 code = 1 + i % 3;
        queue.AddTimerInput(code, code, t, code);
        if (i % 2 == 0)
            queue.SetTimeAction(queue.TimeSequence, QStringLiteral("Start 12"));
        t += 3000000;
    }
    return t;
}

// One impulse in, the screen's poll takes it and marks it.
void QueueAndHandOut(benchmark::State &state, ImpulseQueue &queue, bool runEventLoop)
{
    qint64 t = Fill(queue);
    qint32 cursor = queue.TimeSequence; // the screen opens now
    qint32 channel = 0, system = 0;
    qint64 micro = 0;
    for (auto _ : state) {
        queue.AddTimerInput(2, 2, t, 2);
        t += 3000000;
        while (queue.TimeAvailable(cursor, channel, micro, system))
            queue.SetTimeAction(cursor, QStringLiteral("Finish 12"));
        if (runEventLoop)
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(micro);
    }
    state.counters["rows"] = queue.TimesGrid.RowCount();
}

void BM_QueueAndHandOut(benchmark::State &state)
{
    TimingDataType timing;
    ImpulseQueue queue(timing);
    QueueAndHandOut(state, queue, false);
}

// The set-up window's grids follow the queue; on race day the window is closed while the timing
// screens read it, and open while the crew tests the timers.
void WithSetupWindow(benchmark::State &state, bool shown)
{
    TimingStation station;
    TTimingTestForm form(station);
    station.Initialize();
    station.TickTimer->stop();
    if (shown)
        form.show();
    QCoreApplication::processEvents();
    QueueAndHandOut(state, *form.Setup.Impulses, true);
    form.hide();
}

void BM_QueueAndHandOutWithTheSetupWindowClosed(benchmark::State &state)
{
    WithSetupWindow(state, false);
}

void BM_QueueAndHandOutWithTheSetupWindowShowing(benchmark::State &state)
{
    WithSetupWindow(state, true);
}

// A reader that opened at the start of the day and polls through all of it at once.
void BM_HandOutFromTheStartOfTheDay(benchmark::State &state)
{
    TimingDataType timing;
    ImpulseQueue queue(timing);
    Fill(queue);
    qint32 channel = 0, system = 0;
    qint64 micro = 0;
    for (auto _ : state) {
        qint32 cursor = 0;
        int handed = 0;
        while (queue.TimeAvailable(cursor, channel, micro, system))
            ++handed;
        benchmark::DoNotOptimize(handed);
    }
}

} // namespace

BENCHMARK(BM_QueueAndHandOut)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(5);
BENCHMARK(BM_QueueAndHandOutWithTheSetupWindowClosed)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(5);
BENCHMARK(BM_QueueAndHandOutWithTheSetupWindowShowing)->Unit(benchmark::kMicrosecond)->Iterations(500)->Repetitions(3);
BENCHMARK(BM_HandOutFromTheStartOfTheDay)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The machine's serial devices are not numbered by a benchmark run: the user's table stays.
    ThePortNumbers().SetDeviceLister([] { return QStringList(); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
