// The time-of-day fix on a long timing log: the log of 20,000 lines read into the fix's lines and
// times, and the window opened on it (offscreen: parsed, positioned at the start, the view filled).
// Goal: opening under 100 ms.
// Run: QT_QPA_PLATFORM=offscreen build/tests/bench/bench_todfix
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/model/TimingLogData.h"
#include "timing/rules/TODFixRules.h"
#include "timing/windows/TODFixForm.h"

#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

using namespace pistora;

namespace {

constexpr qint64 Sec = 1000000;

// A log of a long day: starts, finishes and splits of many bibs, the competitor's start near the end.
void MakeLog()
{
    ClearLog();
    const qint64 t0 = 8LL * 3600 * Sec;
    for (int i = 0; i < 20000; ++i) {
        const QString t = FormatTime64(15, t0 + i * Sec / 2);
        const QString bib = PadRight(QString::number(1 + i % 300), 4);
        switch (i % 4) {
        case 0: AddToLog(QStringLiteral("Bib ") + bib + QStringLiteral(" start assigned ") + t + QStringLiteral(" run 1"), false); break;
        case 1: AddToLog(QStringLiteral("Bib ") + bib + QStringLiteral(" intermediate 1 ") + t + QStringLiteral(" run 1"), false); break;
        case 2: AddToLog(QStringLiteral("Bib ") + bib + QStringLiteral(" finish assigned ") + t + QStringLiteral(" run 1"), false); break;
        default: AddToLog(QStringLiteral("Bib ") + bib + QStringLiteral(" elapsed    1:02.34"), false); break;
        }
    }
    Race.CurrentSex = 1;
    SexType &half = Race.Sex[1];
    half.NumberComps = 1;
    half.Comp[1].Bib = QStringLiteral("7");
    half.Comp[1].Time[1].Start = t0 + 19000 * Sec / 2;
}

void BM_ParseTwentyThousandLines(benchmark::State &state)
{
    MakeLog();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseTimingLog(TimingLogLines()).Count());
}

void BM_OpenTheFixOnTwentyThousandLines(benchmark::State &state)
{
    MakeLog();
    for (auto _ : state) {
        TTODFixForm form;
        form.Who = 1;
        QTimer::singleShot(0, &form, [&form] { form.reject(); });
        form.exec();
        benchmark::DoNotOptimize(form.LogStart);
    }
}

BENCHMARK(BM_ParseTwentyThousandLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTheFixOnTwentyThousandLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ClearLog();
    return 0;
}
