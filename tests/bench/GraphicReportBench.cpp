// A 500-row graphic results report: the table filled, laid out on its pages and written as PDF.
// The aim is under 1 s for the whole.

#include "reports/rules/GraphicReportEngine.h"
#include "reports/rules/GraphicReportFiles.h"
#include "reports/GraphicReportTestSupport.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace pistora;

namespace {

// Fills the shared race once per process: each benchmark calls this first, and the library may
// enter a benchmark function several times while it settles the number of iterations.
void Prepare()
{
    static bool done = false;
    if (done)
        return;
    Race.CurrentSex = 1;
    test::FillResultsHalf(500);
    done = true;
}

void BM_GraphicResultsLaidOut(benchmark::State &state)
{
    Prepare();
    int pages = 0;
    for (auto _ : state) {
        // The global report is replaced in each turn, so a turn starts from a fresh one, and the
        // reset and the table's filling count in the measured time.
        GraphicReport() = TGraphicReport();
        test::FillResultsTable(1, 500);
        pages = PrepareGraphicReport(GraphicReport(), true).PageCount();
    }
    state.counters["pages"] = pages;
}

void BM_GraphicResultsToPdf(benchmark::State &state)
{
    Prepare();
    // The directory and the PDF in it are removed when the function returns; each turn writes to
    // the same path.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.pdf"));
    qint64 bytes = 0;
    for (auto _ : state) {
        GraphicReport() = TGraphicReport();
        test::FillResultsTable(1, 500);
        const PreparedReportType prepared = PrepareGraphicReport(GraphicReport(), true);
        if (!WriteGraphicReportPdf(path, prepared, GraphicReportPdfInfo(CurrentHalf(), QStringLiteral("Race Results"))))
            state.SkipWithError("not written");
        // Holds the size after the last turn, so the counter is one file's size and not a sum.
        bytes = QFileInfo(path).size();
    }
    state.counters["bytes"] = double(bytes);
}

// Times the hex conversion alone: the PDF is laid out and written once before the loop, and each
// turn converts that same file.
void BM_GraphicResultsHexForUpload(benchmark::State &state)
{
    Prepare();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.pdf"));
    GraphicReport() = TGraphicReport();
    test::FillResultsTable(1, 500);
    WriteGraphicReportPdf(path, PrepareGraphicReport(GraphicReport(), true),
                          GraphicReportPdfInfo(CurrentHalf(), QStringLiteral("Race Results")));
    for (auto _ : state)
        benchmark::DoNotOptimize(ConvertToHex(path));
}

} // namespace

BENCHMARK(BM_GraphicResultsLaidOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphicResultsToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphicResultsHexForUpload)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The platform is chosen when the application object is constructed, so this must come first;
    // a value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
