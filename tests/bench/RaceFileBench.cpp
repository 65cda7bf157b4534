// Saving and opening a full race: 2 halves of 500 competitors and 500 hidden ones, both runs timed
// with 6 intermediates and 20 audit lines each (27.6 MB), beside a plain copy of the same bytes:
// written by the same safe writer, and read back whole. Run: build/tests/bench/bench_racefile
// (a machine shared with other work is best measured with --benchmark_repetitions=10, taking the
// best, and with valgrind --tool=callgrind for instruction counts).
#include "core/files/RaceFile.h"

#include "core/model/ChangeStamps.h"
#include "core/model/CompanionQueue.h"
#include "core/files/OpenRace.h"
#include "core/base/Secrets.h"
#include "core/base/SafeFile.h"
#include "core/base/ErrorTrace.h"
#include "core/model/TimingLogData.h"
#include "support/RaceSamples.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

using namespace pistora;

namespace {

// Resident memory of this process in kB ("VmRSS" or "VmHWM" of /proc/self/status).
long ProcessMemoryKb(const char *field)
{
    FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kb = -1;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            kb = std::atol(line + length + 1);
    std::fclose(status);
    return kb;
}

struct Fixture {
    QTemporaryDir dir;
    QString file;
    Fixture()
    {
        SetSecretKeyFile(dir.filePath("secret.key"));
        file = dir.filePath("full.Pistora");
        ClearRace(Race);
        test::FillSampleRace(Race, MaxCompetitors, MaxHidden, 2000);
        QString name = file;
        if (!SaveRaceFile(name).Saved)
            std::fprintf(stderr, "the sample race could not be saved\n");
    }
};

Fixture &TheFixture()
{
    static Fixture fixture;
    return fixture;
}

void BM_SaveFullRace(benchmark::State &state)
{
    Fixture &f = TheFixture();
    for (auto _ : state) {
        QString name = f.file;
        const SaveRaceResult saved = SaveRaceFile(name);
        benchmark::DoNotOptimize(saved);
    }
    state.counters["file_kB"] = double(QFile(f.file).size()) / 1024.0;
}

void BM_OpenFullRace(benchmark::State &state)
{
    Fixture &f = TheFixture();
    for (auto _ : state) {
        ClearChangeQueue();
        const OpenRaceResult opened = OpenRaceFile(f.file);
        if (!opened.Complete)
            state.SkipWithError("the race did not read back whole");
        benchmark::DoNotOptimize(opened);
    }
    state.counters["competitors"] = Race.Sex[1].NumberComps + Race.Sex[1].NumberHidden + Race.Sex[2].NumberComps +
                                    Race.Sex[2].NumberHidden;
    state.counters["rss_MB"] = double(ProcessMemoryKb("VmRSS")) / 1024.0;
    state.counters["peak_rss_MB"] = double(ProcessMemoryKb("VmHWM")) / 1024.0;
}

// The floor under both: the same bytes written by the same safe writer (temporary file, flush,
// rename) and read back whole, with no race behind them.
void BM_CopyFullRaceBytes(benchmark::State &state)
{
    Fixture &f = TheFixture();
    QByteArray bytes;
    ReadWholeFile(f.file, &bytes);
    const QString copy = f.dir.filePath("copy.Pistora");
    for (auto _ : state) {
        const bool written = WriteFileSafely(copy, bytes);
        benchmark::DoNotOptimize(written);
    }
    state.counters["file_kB"] = double(bytes.size()) / 1024.0;
}

void BM_ReadFullRaceBytes(benchmark::State &state)
{
    Fixture &f = TheFixture();
    for (auto _ : state) {
        QByteArray bytes;
        const bool read = ReadWholeFile(f.file, &bytes);
        benchmark::DoNotOptimize(read);
        benchmark::DoNotOptimize(bytes.constData());
    }
}

} // namespace

BENCHMARK(BM_SaveFullRace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFullRaceBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFullRace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFullRaceBytes)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    std::printf("process memory before the race is filled: %ld kB\n", ProcessMemoryKb("VmRSS"));
    TheFixture();
    std::printf("process memory with the full race in memory: %ld kB\n", ProcessMemoryKb("VmRSS"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
