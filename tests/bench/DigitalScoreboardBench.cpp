// One leaders tick of the digital scoreboard and one tick of the posting board over a full half of
// 500 competitors with two timed runs (they run twice a second: the goal is well under 2 ms).
// Run: build/tests/bench/bench_digitalscoreboard
#include "core/model/RaceData.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimingStation.h"
#include "hardware/windows/DSTimingForms.h"
#include "core/results/RunTimes.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace pistora;

namespace {

class Screen : public SingleCourseScreenView {
public:
    bool Showing() const override { return true; }
    int RunNumber() const override { return 2; }
    QString BibOnCourseLongest() const override { return QString(); }
    QString GateBib() const override { return QString(); }
    QString GateName() const override { return QString(); }
    bool ClubInsteadOfClass() const override { return false; }
};

TimingStation &Station()
{
    // Made once and left for the process's end (the application goes first).
    static TimingStation *station = nullptr;
    static Screen screen;
    if (!station) {
        station = new TimingStation;
        // A timed race: every competitor finished both runs, in an order unlike the list's.
        Race.CurrentSex = 1;
        SexType &half = Race.Sex[1];
        half.NonComp.Header = HeaderDataType();
        half.NonComp.Header.NumRuns = 2;
        half.NumberComps = MaxCompetitors;
        for (int p = 1; p <= MaxCompetitors; ++p) {
            CompetitorType &c = half.Comp[p];
            c.Bib = p % 50 == 0 ? QStringLiteral("F%1").arg(p / 50) : QString::number(MaxCompetitors + 1 - p);
            c.Name = QStringLiteral("Racer %1, Name").arg(p);
            c.CompClass = QStringLiteral("U16");
            for (int run = 1; run <= 2; ++run) {
                SetRunTimeMs(c, run, 60000 + (p * 7919) % 20000);
                c.Time[run].Status = StatusTime;
                c.Time[run].SystemStart = 10 * 3600 * 1000 - p * 1000;
            }
        }
        station->Displays.SetScreenView(&screen);
    }
    return *station;
}

void BM_DigitalScoreboardLeadersTick500(benchmark::State &state)
{
    TDSTimingForm form(Station(), nullptr);
    form.show();
    for (auto _ : state)
        form.LeadersTick();
    state.counters["leaders"] = double(DSLeaders(CurrentHalf(), 2).size());
}

void BM_PostingBoardTick500(benchmark::State &state)
{
    TDSPostingBoardForm form(Station(), nullptr);
    form.show();
    for (auto _ : state)
        form.Tick();
}

} // namespace

BENCHMARK(BM_DigitalScoreboardLeadersTick500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PostingBoardTick500)->Unit(benchmark::kMicrosecond);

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
