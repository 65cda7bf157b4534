// Filling the competitor grid of the main window for 500 competitors of a two-run race with
// times, and re-sorting it from a title click, offscreen with the window shown (so the visible
// rows are painted). Run: QT_QPA_PLATFORM=offscreen build/tests/bench/bench_competitorgrid
#include "frame/tabs/CompetitorsTab.h"
#include "frame/window/CompetitorListController.h"
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"

#include "core/ports/MainView.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include <memory>

using namespace pistora;

namespace {

constexpr qint64 TenOClock = 36000000000LL;

void FillRace()
{
    ClearSexHalf(Race.Sex[1]);
    Race.CurrentSex = 1;
    SexType &half = Race.Sex[1];
    HeaderDataType &h = half.NonComp.Header;
    h.NumRuns = 2;
    h.RaceType = 2;
    h.RaceLevel = QLatin1Char('U');
    h.ScoredRace = true;
    half.NonComp.FFactors.FNumber[2] = 720;
    for (int i = 1; i <= MaxCompetitors; ++i) {
        CompetitorType &c = half.Comp[i];
        c.Bib = QString::number((i * 7919) % 997 + 1);
        c.StartNumber = c.Bib;
        c.Name = QStringLiteral("Racer%1, Name").arg((i * 31) % 500, 3, 10, QLatin1Char('0'));
        c.Team = QStringLiteral("T%1").arg(i % 17);
        c.ClubQuota = QStringLiteral("Club %1").arg(i % 23);
        c.CompClass = QStringLiteral("U%1").arg(12 + i % 8);
        c.YearOfBirth = 2000 + i % 12;
        c.UssaPoints[2] = 2000 + (i * 13) % 9000;
        for (int run = 1; run <= 2; ++run) {
            c.Time[run].Status = i % 23 == 0 ? 2 : 1;
            c.Time[run].Start = TenOClock + i * 60000000LL;
            c.Time[run].Finish = c.Time[run].Start + 45000000LL + ((i * 104729) % 9000) * 1000LL;
            c.Time[run].Audit[1] = QStringLiteral("1/14/2023,10:02:11 am, 45.12, Electronic Time");
        }
    }
    half.NumberComps = MaxCompetitors;
}

struct Fixture {
    TMainForm form;
    Fixture()
    {
        form.Life()->Started = true;
        InstallMainView(&form.View());
        FillRace();
        form.resize(1280, 800);
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
        form.CompetitorList()->FillCompetitorGrid();
        QApplication::processEvents();
    }
};

// Made by the first benchmark and ended by main while the application still runs: a window
// must go before the application it belongs to.
std::unique_ptr<Fixture> TheFixtureHeld;

Fixture &TheFixture()
{
    if (!TheFixtureHeld)
        TheFixtureHeld = std::make_unique<Fixture>();
    return *TheFixtureHeld;
}

// One fill, with the rows the window shows painted.
void BM_FillGrid500(benchmark::State &state)
{
    Fixture &f = TheFixture();
    for (auto _ : state) {
        f.form.CompetitorList()->FillCompetitorGrid();
        f.form.CompetitorsTab->CompGrid->viewport()->repaint();
    }
}

// A click on the "Name" title: the sort of the whole list (ascending, or descending when that
// changed nothing), the refill and the repaint.
void BM_TitleClickResort500(benchmark::State &state)
{
    Fixture &f = TheFixture();
    f.form.CompetitorsTab->CompGrid->SelectRows(1, 1);
    for (auto _ : state) {
        f.form.CompetitorList()->CompGridClickCell(3, 0);
        f.form.CompetitorsTab->CompGrid->viewport()->repaint();
    }
}

// For comparison: every cell of all 500 rows made (what a fill would cost if it wrote every
// cell instead of letting the view ask for the rows it shows).
void BM_AllCells500(benchmark::State &state)
{
    Fixture &f = TheFixture();
    for (auto _ : state) {
        f.form.CompetitorList()->FillCompetitorGrid();
        TCompetitorGrid &grid = *f.form.CompetitorsTab->CompGrid;
        for (int row = 1; row < grid.RowCount(); ++row)
            benchmark::DoNotOptimize(grid.Cells(12, row));
    }
}


// The parts of a fill: the fill without painting, the header tab's write inside it, and the
// repaint of the visible rows.
void BM_FillWithoutPaint500(benchmark::State &state)
{
    Fixture &f = TheFixture();
    for (auto _ : state)
        f.form.CompetitorList()->FillCompetitorGrid();
}

void BM_HeaderTabWrite(benchmark::State &state)
{
    Fixture &f = TheFixture();
    for (auto _ : state)
        f.form.SettingsTabs()->WriteHeaderToMainForm();
}

void BM_RepaintVisibleRows(benchmark::State &state)
{
    Fixture &f = TheFixture();
    f.form.CompetitorList()->FillCompetitorGrid();
    for (auto _ : state)
        f.form.CompetitorsTab->CompGrid->viewport()->repaint();
}

} // namespace

BENCHMARK(BM_FillGrid500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleClickResort500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllCells500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillWithoutPaint500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaderTabWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintVisibleRows)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    InstallMainView(nullptr);
    TheFixtureHeld.reset();
    return 0;
}
