// The single-course screen's share of one timing impulse: from a finish impulse queued to the
// result stored, logged and drawn in the screen's grids, in a race of 400 competitors with two on
// course. The rules alone (the grids' models), and the window showing them (offscreen, with the
// event loop run after each tick so the views repaint). The screen's 100 ms poll comes on top; the
// goal is 200 µs for the rest. An idle tick (the running times, and every third tick the leaders)
// is timed too, as it runs ten times a second all day, and so is a split (four on course in a race
// of 500), and the Daktronics frame with the overlay's update of one tick (500 competitors; goal 1 ms).
// Run: QT_QPA_PLATFORM=offscreen build/tests/bench/bench_singlecourse
#include "core/model/RaceData.h"
#include "core/model/TimingLogData.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimerSetup.h"
#include "hardware/rules/TimerTypes.h"
#include "bench/SingleCourseBenchRace.h"
#include "timing/rules/SingleCourseOutputs.h"
#include "timing/rules/SingleCourseTiming.h"
#include "timing/windows/SingleCourseForm.h"

#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

using namespace pistora;

namespace {

constexpr qint64 Second = 1000000;

using bench::MakeRace;

void ConfigureTimer(TimerSetup &setup)
{
    setup.TimingData.TimerSerialPort = 3;
    setup.TimingData.TimerIndex = TimerKind::AlgeS4At4800;
    setup.TimingData.TimerMapping = ExternalTimer(TimerKind::AlgeS4At4800).Mapping;
}

// Drives one open screen: impulses 3 s apart (beyond the double-impulse filter), a start after
// every finish, the field started again once everybody has run.
class Driver {
public:
    Driver(SingleCourseTiming &timing, TimerSetup &setup) : timing_(timing), setup_(setup)
    {
        timing_.Timer1->stop(); // ticked by hand
        timing_.EnterGateBib(QStringLiteral("1"));
        impulse(1);
        impulse(1);
    }
    void impulse(qint64 code)
    {
        setup_.Impulses->AddTimerInput(code, 0, t_, code);
        t_ += 3 * Second;
        timing_.Timer1Timer();
    }
    // A start for the gate, whatever needs setting up first (not timed).
    void nextStart()
    {
        bench::GateForTheNextStart(timing_);
        impulse(1);
    }

private:
    SingleCourseTiming &timing_;
    TimerSetup &setup_;
    qint64 t_ = 36000000000LL;
};

void FinishToStored(benchmark::State &state, SingleCourseTiming &timing, TimerSetup &setup, bool runEventLoop)
{
    Driver driver(timing, setup);
    for (auto _ : state) {
        driver.impulse(2);
        if (runEventLoop)
            QCoreApplication::processEvents();
        state.PauseTiming();
        driver.nextStart();
        if (runEventLoop)
            QCoreApplication::processEvents();
        ClearLog();
        state.ResumeTiming();
    }
    state.counters["finished"] = timing.FinishedGrid.RowCount();
}

void BM_FinishImpulseToStoredAndDrawn(benchmark::State &state)
{
    MakeRace();
    TimerSetup setup;
    ConfigureTimer(setup);
    SingleCourseTiming timing;
    timing.SetTimerSetup(&setup);
    timing.FormShow(QStringLiteral("Bench"));
    FinishToStored(state, timing, setup, false);
    timing.FormClose();
}

void BM_FinishImpulseToStoredAndShownInTheWindow(benchmark::State &state)
{
    MakeRace();
    TimerSetup setup;
    ConfigureTimer(setup);
    TSingleCourseForm form;
    form.Timing.SetTimerSetup(&setup);
    form.show();
    QCoreApplication::processEvents();
    FinishToStored(state, form.Timing, setup, true);
    form.Timing.FormClose();
    form.hide();
}

// A split from the queue to stored, logged and shown: four on course in a race of 500 with three
// intermediates; once all four have split 1 it is taken from them again (not timed).
void SplitToStored(benchmark::State &state, SingleCourseTiming &timing, TimerSetup &setup, bool runEventLoop)
{
    Driver driver(timing, setup);
    driver.impulse(1);
    driver.impulse(1);
    int taken = 0;
    int stored = 0;
    for (auto _ : state) {
        driver.impulse(3);
        if (runEventLoop)
            QCoreApplication::processEvents();
        if (++taken < 4)
            continue;
        state.PauseTiming();
        stored = 0;
        for (int slot : OnCourseSlots) {
            qint64 &split = Race.Sex[1].Comp[timing.SlotBib(slot).toInt()].Time[1].Interval[1];
            stored += split != 0;
            split = 0;
        }
        ClearLog();
        taken = 0;
        state.ResumeTiming();
    }
    state.counters["stored of 4"] = stored;
}

void MakeSplitRace()
{
    MakeRace(500);
    Race.Sex[1].NonComp.Header.NumIntervals = 3;
}

void BM_SplitImpulseToStoredAndDrawn(benchmark::State &state)
{
    MakeSplitRace();
    TimerSetup setup;
    ConfigureTimer(setup);
    setup.TimingData.TimerMapping[1][3] = 3;
    SingleCourseTiming timing;
    timing.SetTimerSetup(&setup);
    timing.FormShow(QStringLiteral("Bench"));
    SplitToStored(state, timing, setup, false);
    timing.FormClose();
}

void BM_SplitImpulseToStoredAndShownInTheWindow(benchmark::State &state)
{
    MakeSplitRace();
    TimerSetup setup;
    ConfigureTimer(setup);
    setup.TimingData.TimerMapping[1][3] = 3;
    TSingleCourseForm form;
    form.Timing.SetTimerSetup(&setup);
    form.show();
    QCoreApplication::processEvents();
    SplitToStored(state, form.Timing, setup, true);
    form.Timing.FormClose();
    form.hide();
}

void BM_IdleTickInTheWindow(benchmark::State &state)
{
    MakeRace();
    TimerSetup setup;
    ConfigureTimer(setup);
    TSingleCourseForm form;
    form.Timing.SetTimerSetup(&setup);
    form.show();
    Driver driver(form.Timing, setup);
    for (int i = 0; i < 20; ++i) {
        driver.impulse(2);
        driver.nextStart();
    }
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form.Timing.Timer1Timer();
        QCoreApplication::processEvents();
    }
    form.Timing.FormClose();
    form.hide();
}

// The Daktronics frame and the overlay's update of one tick: the competitor on course longest
// followed by both, in a race of 500 with half of them finished (the time to beat looks at all).
class SwallowingDisplays : public SingleCourseOutputs {
public:
    bool DakControlsAvailable() const override { return true; }
    bool DakFastOutput() const override { return true; }
    void DakSinglePage(int, const QString &text) override { sent += text.size(); }
    CodiSettings CodiChoices() const override
    {
        CodiSettings settings;
        settings.FreezeInterval = 1;
        settings.FreezeIntervalB = 2;
        return settings;
    }
    void CodiDisplayTimeToBeat(qint32) override {}
    void AddLogLine(const QString &) override {}
    qint64 sent = 0;
};

void BM_DakFrameAndCodiUpdateOfOneTick(benchmark::State &state)
{
    MakeSplitRace();
    SexType &half = Race.Sex[1];
    for (int p = 3; p <= half.NumberComps; p += 2) {
        TimeType &t = half.Comp[p].Time[1];
        t.Status = StatusTime;
        t.Start = 36000000000LL;
        t.Finish = t.Start + 60 * Second + p * 1000;
        t.Interval[1] = t.Start + 20 * Second + p * 1000;
    }
    TimerSetup setup;
    ConfigureTimer(setup);
    SwallowingDisplays outputs;
    SingleCourseTiming timing;
    timing.SetTimerSetup(&setup);
    timing.SetOutputs(&outputs);
    timing.FormShow(QStringLiteral("Bench"));
    Driver driver(timing, setup);
    timing.BibToDak = timing.BibToCodi = timing.SlotBib(7);
    for (auto _ : state) {
        timing.UpdateDakCompetitorFrame();
        timing.UpdateCodi();
    }
    state.counters["frame characters"] = double(outputs.sent) / double(state.iterations());
    timing.FormClose();
}

} // namespace

BENCHMARK(BM_DakFrameAndCodiUpdateOfOneTick)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(3);
BENCHMARK(BM_FinishImpulseToStoredAndDrawn)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(5);
BENCHMARK(BM_FinishImpulseToStoredAndShownInTheWindow)->Unit(benchmark::kMicrosecond)->Iterations(1000)->Repetitions(3);
BENCHMARK(BM_SplitImpulseToStoredAndDrawn)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(5);
BENCHMARK(BM_SplitImpulseToStoredAndShownInTheWindow)->Unit(benchmark::kMicrosecond)->Iterations(1000)->Repetitions(3);
BENCHMARK(BM_IdleTickInTheWindow)->Unit(benchmark::kMicrosecond)->Iterations(1500)->Repetitions(3);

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
