// libFuzzer target of the competitor files of the import menu: the bytes are read as the import
// reads a file (code page lines) and taken as both competitor formats and as a registration file,
// into an empty half, against small points lists that hold the numbers "11111" and "22222".
// Whatever a file holds, an import must not crash or hang, and the half keeps to its capacity
// with a competitor for every one counted.
//
// The test command replays the seeds (FuzzReplay.fuzz_competitor_import, any compiler). The libFuzzer binary
// exists in a clang build; run it on the corpus, e.g.:
//   build-clang/tests/frame/fuzz/fuzz_competitor_import -max_total_time=60 tests/frame/fuzz/corpus
#include "frame/rules/CompetitorFileImport.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/RaceData.h"
#include "entries/rules/DelimitedText.h"
#include "reports/rules/ReportWriter.h"

#include <cstddef>
#include <cstdint>

using namespace pistora;

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Confirms every question and keeps every message to itself.
class ConfirmingPrompts : public Prompts {
public:
    void showMessage(const QString &, PromptKind) override {}
    PromptButton ask(const QString &, PromptKind, const QList<PromptButton> &buttons, PromptButton) override
    {
        return buttons.isEmpty() ? PromptButton::Ok : buttons.first();
    }
    bool inputQuery(const QString &, const QString &, QString &) override { return false; }
    QString chooseOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString chooseSaveFile(const QString &, const QString &, const QString &, const QString &) override { return {}; }
    QString chooseFolder(const QString &, const QString &) override { return {}; }
};

void SetUpOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    static ConfirmingPrompts prompts;
    InstallPrompts(&prompts);
    SetErrorTraceOn(false);
    FISList.Count = 1;
    FISList.Entry[1].FISCode = QStringLiteral("11111");
    FISList.Entry[1].Name = QStringLiteral("LISTED, Fis");
    FISList.Entry[1].YearOfBirth = 2001;
    USSAList.Count = 1;
    USSAList.Entry[1].USSANumber = QStringLiteral("22222");
    USSAList.Entry[1].Name = QStringLiteral("LISTED, National");
    USSAList.Entry[1].NumberPrefix = u'E';
}

// Empties the slots an import filled (a whole race is slow to clear for every input).
void EmptyHalf()
{
    Race.CurrentSex = 1;
    SexType &half = CurrentHalf();
    for (int p = 1; p <= half.NumberComps; ++p)
        half.Comp[p] = CompetitorType();
    half.NumberComps = 0;
}

int CountedCompetitors()
{
    const SexType &half = CurrentHalf();
    Require(half.NumberComps >= 0 && half.NumberComps <= MaxCompetitors);
    return half.NumberComps;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SetUpOnce();
    const QStringList lines =
        DecodeTextLines(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), false);
    for (const CompImportFormat format : {CompImportFormat::OneNameField, CompImportFormat::NameSeparated}) {
        EmptyHalf();
        const CompImportResult result = ImportCompLines(lines, format, 2026);
        Require(result.Imported == CountedCompetitors());
        Require(result.Imported <= lines.size());
    }
    EmptyHalf();
    TReportWriter report;
    const RegistrationImportResult result = ImportRegistrationLines(lines, QStringLiteral("fuzz.usr"), report);
    Require(result.Imported == CountedCompetitors());
    Require(result.NotFound <= result.Imported);
    return 0;
}
