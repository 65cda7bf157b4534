// libFuzzer target of the custom scoreboard's template language. The input is a template (one
// byte a character); it is evaluated for a competitor of a small half and its escapes expanded.
// Whatever it holds, the evaluator must not crash, hang or run out of stack, and it gives a quoted
// value or nothing.
//
// The test command replays the seeds (FuzzReplay.fuzz_report_definition, any compiler); in a clang
// build run e.g.:
//   build-clang/tests/hardware/fuzz/fuzz_report_definition -max_total_time=60 tests/hardware/fuzz/template-corpus
#include "hardware/rules/CustomScoreboard.h"
#include "hardware/rules/ReportDefinition.h"

#include "core/model/RaceData.h"
#include "core/results/RunTimes.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace pistora;

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

const SexType &Half()
{
    static const std::unique_ptr<SexType> half = [] {
        auto h = std::make_unique<SexType>();
        ClearSexHalf(*h);
        h->NumberComps = 2;
        h->Comp[1].Bib = QStringLiteral("12");
        h->Comp[1].Name = QStringLiteral("RACER, Ann");
        SetRunTimeMs(h->Comp[1], 1, 65320);
        h->Comp[1].Time[1].Status = StatusTime;
        h->Comp[2].Bib = QStringLiteral("5");
        return h;
    }();
    return *half;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    ReportDefinition definition;
    int told = 0;
    definition.SetErrorSink([&](const QString &) { ++told; });
    ReportDefinition::Context context;
    context.Half = &Half();
    context.TimeMs = 5025678;
    const QString result = definition.Evaluate(text, 1 + int(size % 2), context);
    Require(result.isEmpty() || IsQuotedValue(result));
    Require(told <= 1);
    Require(told == 0 || result.isEmpty());
    // Expanding never makes a text longer.
    bool ok = true;
    const QString expanded = ExpandCharCodes(text, &ok);
    Require(expanded.size() <= text.size());
    Require(ok || expanded.isEmpty());
    return 0;
}
