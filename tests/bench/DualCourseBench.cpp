// The dual-course screen's share of one timing impulse: a finish from the dual queue to the result
// stored, logged and drawn, with four on each course in a race of 500, in the rules alone (the
// grids' models) and with the window showing them (offscreen, the event loop run after each
// tick). The 100 ms poll comes on top; the goal is 200 µs for the rest.
// Run: QT_QPA_PLATFORM=offscreen build/tests/bench/bench_dualcourse
#include "core/model/RaceData.h"
#include "core/model/TimingLogData.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimerSetup.h"
#include "hardware/rules/TimerTypes.h"
#include "timing/rules/DualCourseTiming.h"
#include "timing/windows/DualCourseForm.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace pistora;

namespace {

constexpr qint64 Second = 1000000;

void MakeRace()
{
    SexType &half = Race.Sex[1];
    ClearSexHalf(half);
    half.NonComp.Header.NumRuns = 2;
    for (int p = 1; p <= 500; ++p) {
        half.Comp[p].Bib = QString::number(p);
        half.Comp[p].Name = QStringLiteral("Racer%1, First").arg(p);
    }
    half.NumberComps = 500;
    Race.CurrentSex = 1;
}

// Four on each course; each timed finish is followed (not timed) by a start on that course, so
// four stay on it.
void FinishToStored(benchmark::State &state, DualCourseTiming &timing, TimerSetup &setup, bool runEventLoop)
{
    timing.DualCourseTimer->stop(); // ticked by hand
    qint64 t = 36000000000LL;
    auto impulse = [&](qint64 code) {
        setup.Impulses->AddTimerInput(0, code, t, code);
        t += 3 * Second;
        timing.DualCourseTimerTimer();
    };
    timing.EnterGateBib(1, QStringLiteral("1"));
    timing.EnterGateBib(2, QStringLiteral("2"));
    for (int i = 0; i < 4; ++i) {
        impulse(1);
        impulse(3);
    }
    int course = 0;
    for (auto _ : state) {
        impulse(course == 0 ? 2 : 4);
        if (runEventLoop)
            QCoreApplication::processEvents();
        state.PauseTiming();
        impulse(course == 0 ? 1 : 3);
        course = 1 - course;
        if (runEventLoop)
            QCoreApplication::processEvents();
        ClearLog();
        state.ResumeTiming();
    }
    state.counters["on course"] = timing.Left().OnCourseBib(1).isEmpty() ? 0 : 4;
}

void ConfigureTimer(TimerSetup &setup)
{
    setup.TimingData.TimerSerialPort = 3;
    setup.TimingData.TimerIndex = TimerKind::AlgeS4At4800;
    setup.TimingData.TimerMapping = ExternalTimer(TimerKind::AlgeS4At4800).Mapping;
}

void BM_DualFinishToStoredAndDrawn(benchmark::State &state)
{
    MakeRace();
    TimerSetup setup;
    ConfigureTimer(setup);
    DualCourseTiming timing;
    timing.SetTimerSetup(&setup);
    timing.FormShow(QStringLiteral("Bench"));
    FinishToStored(state, timing, setup, false);
}

void BM_DualFinishToStoredAndShownInTheWindow(benchmark::State &state)
{
    MakeRace();
    TimerSetup setup;
    ConfigureTimer(setup);
    TDualCourseForm form;
    form.Timing.SetTimerSetup(&setup);
    form.show();
    QCoreApplication::processEvents();
    FinishToStored(state, form.Timing, setup, true);
    form.hide();
}

} // namespace

BENCHMARK(BM_DualFinishToStoredAndDrawn)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(3);
BENCHMARK(BM_DualFinishToStoredAndShownInTheWindow)->Unit(benchmark::kMicrosecond)->Iterations(1000)->Repetitions(3);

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
