// The custom scoreboard's time template, evaluated on every 100 ms tick while a competitor runs:
// a template of eight fields for one competitor, then the same with its escapes expanded, as the
// board sends it. Goal: 20 µs a template.
// Run: build/tests/bench/bench_customtemplate
#include "core/model/RaceData.h"
#include "core/results/RunTimes.h"
#include "hardware/rules/CustomScoreboard.h"
#include "hardware/rules/ReportDefinition.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace pistora;

namespace {

const QString EightFields = QStringLiteral(
    "'#2.'+[BIB,R,3]+' '+[LASTNAME,L,12]+' '+[FIRSTNAME,L,8]+[TEAM,C,5]+[CLASS,L,4]+[RANK1,R,3]+[RESULT1,R,9]+"
    "[TIME,R,12]+'#13.'");

const SexType &Half()
{
    static const std::unique_ptr<SexType> half = [] {
        auto h = std::make_unique<SexType>();
        ClearSexHalf(*h);
        h->NumberComps = 60;
        for (int p = 1; p <= h->NumberComps; ++p) {
            CompetitorType &c = h->Comp[p];
            c.Bib = QString::number(p);
            c.Name = QStringLiteral("RACER%1, Ann").arg(p);
            c.Team = QStringLiteral("NOR");
            c.CompClass = QStringLiteral("U16");
            SetRunTimeMs(c, 1, 60000 + p * 137);
            c.Time[1].Status = StatusTime;
        }
        return h;
    }();
    return *half;
}

// The template each second of a run; `asSent` also unquotes it and expands its escapes.
void BM_TimeTemplate(benchmark::State &state, bool asSent)
{
    ReportDefinition definition;
    ReportDefinition::Context context;
    context.Half = &Half();
    qint32 ms = 0;
    for (auto _ : state) {
        context.TimeMs = (ms += 1000);
        const QString value = definition.Evaluate(EightFields, 7, context);
        if (asSent)
            benchmark::DoNotOptimize(ExpandCharCodes(StripQuotes(value)));
        else
            benchmark::DoNotOptimize(value);
    }
}
BENCHMARK_CAPTURE(BM_TimeTemplate, evaluated, false);
BENCHMARK_CAPTURE(BM_TimeTemplate, as_sent, true);

} // namespace

BENCHMARK_MAIN();
