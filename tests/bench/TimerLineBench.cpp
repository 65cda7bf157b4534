// One timer line in, its impulse queued: the bytes of a read handed to timer 1's receive handler,
// through the raw data, the line parser and the mapping into the impulse queue. The parser alone,
// the whole path with the set-up window closed (race day: the timing screens read the queue), and
// with the window showing its raw data and grids (painted or not). Goal: 20 µs a line.
// Run: QT_QPA_PLATFORM=offscreen build/tests/bench/bench_timerline
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimerParsers.h"
#include "hardware/rules/TimerLink.h"
#include "hardware/rules/TimerSetup.h"
#include "hardware/rules/TimerSimulator.h"
#include "hardware/rules/TimingStation.h"
#include "hardware/windows/TimingTestForm.h"

#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <vector>

using namespace pistora;

namespace {

constexpr qint64 TenOClock = 36000000000LL;

// A day's worth of CP 520 "T" lines on inputs 1 and 2, three seconds apart.
const std::vector<QByteArray> &Lines()
{
    static const std::vector<QByteArray> lines = [] {
        std::vector<QByteArray> list;
        for (int i = 0; i < 4096; ++i)
            list.push_back(SimulatedTimerLine(1 + i % 2, TenOClock + i * 3000000LL, i % 999));
        return list;
    }();
    return lines;
}

void BM_ParseOneLine(benchmark::State &state)
{
    QString buffer;
    size_t i = 0;
    for (auto _ : state) {
        const QByteArray &line = Lines()[i++ % Lines().size()];
        TimerCharacterResult r;
        for (char c : line)
            r = TakeTimerCharacter(TimerKind::TagCp520, buffer, QChar(uchar(c)));
        benchmark::DoNotOptimize(r);
    }
}

void Receive(benchmark::State &state, TimerSetup &setup, TimerLink &link, bool runEventLoop)
{
    setup.TimingData.TimerIndex = TimerKind::TagCp520;
    setup.TimingData.TimerMapping = ExternalTimer(TimerKind::TagCp520).Mapping;
    size_t i = 0;
    for (auto _ : state) {
        link.TimerSerialRxChar(Lines()[i++ % Lines().size()]);
        if (runEventLoop)
            QCoreApplication::processEvents();
    }
    state.counters["rows"] = setup.Impulses->TimesGrid.RowCount();
}

void BM_LineToQueue(benchmark::State &state)
{
    TimerSetup setup;
    TimerLink link(setup);
    Receive(state, setup, link, false);
}

// With the window showing: the handler's own work (the memo and the grid take the new text and
// row), and that with the event loop run after each line, which paints the window.
void WithTheSetupWindowShowing(benchmark::State &state, bool paint)
{
    TimingStation station;
    TTimingTestForm form(station);
    station.Initialize();
    station.TickTimer->stop();
    form.show();
    QCoreApplication::processEvents();
    Receive(state, form.Setup, form.Link, paint);
    form.hide();
}

void BM_LineToQueueWithTheSetupWindowShowing(benchmark::State &state)
{
    WithTheSetupWindowShowing(state, false);
}

void BM_LineToQueueWithTheSetupWindowShowingAndPainted(benchmark::State &state)
{
    WithTheSetupWindowShowing(state, true);
}

} // namespace

BENCHMARK(BM_ParseOneLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineToQueue)->Unit(benchmark::kMicrosecond)->Iterations(4000)->Repetitions(5);
BENCHMARK(BM_LineToQueueWithTheSetupWindowShowing)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(3);
BENCHMARK(BM_LineToQueueWithTheSetupWindowShowingAndPainted)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500)
    ->Repetitions(3);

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
