// A 500-competitor text report built, paginated and saved as text, as RTF and as PDF. The aim is
// under 100 ms for the text and RTF saves; the PDF draws every page and takes longer.

#include "reports/rules/ReportFiles.h"
#include "reports/rules/ReportPages.h"
#include "reports/ReportTestSupport.h"
#include "support/RaceSamples.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace pistora;

namespace {

void Prepare()
{
    static bool done = false;
    if (done)
        return;
    test::FillSampleHalf(Race.Sex[1], 1, 500, 0);
    Race.CurrentSex = 1;
    done = true;
}

void BuildAndSave(benchmark::State &state, ReportFileType type)
{
    Prepare();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report") + ReportFileExtension(type));
    TReportWriter report;
    for (auto _ : state) {
        test::WriteSampleReport(report, 1, 500);
        if (!WriteReportFile(path, type, report.Lines(), {}))
            state.SkipWithError("not saved");
    }
    state.counters["lines"] = report.LineCount();
}

void BM_ReportAsText(benchmark::State &state) { BuildAndSave(state, ReportFileType::Text); }
void BM_ReportAsRtf(benchmark::State &state) { BuildAndSave(state, ReportFileType::Rtf); }
void BM_ReportAsPdf(benchmark::State &state) { BuildAndSave(state, ReportFileType::Pdf); }

} // namespace

BENCHMARK(BM_ReportAsText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportAsRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportAsPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
