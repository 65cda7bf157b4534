// One impulse along the whole way with no window, beyond the wire: a finish line as the timer
// port's read hands it to the timing station (raw data, parser, impulse queue), the single-course
// rules' tick (paired, stored, audit and log lines, the board's result queued) and the station's
// tick (the result line written to the scoreboard's port, a real pseudo-terminal). The line's own
// time on the wire (31 characters: 65 ms at 4800 baud) and the two 100 ms polls come on top; the
// goal is 1 ms for the rest, in a race of 400 with a field on course.
// Run: QT_QPA_PLATFORM=offscreen build/tests/bench/bench_impulsepath
#include "bench/SingleCourseBenchRace.h"
#include "core/model/RaceData.h"
#include "core/model/TimingLogData.h"
#include "core/results/RunStatus.h"
#include "hardware/rules/ScoreboardTypes.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimerSimulator.h"
#include "hardware/rules/TimerTypes.h"
#include "hardware/rules/TimingStation.h"
#include "timing/rules/SingleCourseTiming.h"

#include <QCoreApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace pistora;

namespace {

constexpr qint64 Second = 1000000;
constexpr int BoardPort = 5;

using bench::MakeRace;

// The board's far end: a pseudo-terminal whose master side is read empty between turns.
class BoardTerminal {
public:
    BoardTerminal()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            return;
        fcntl(master_, F_SETFL, O_NONBLOCK);
        device_ = QString::fromLocal8Bit(ptsname(master_));
    }
    ~BoardTerminal()
    {
        if (master_ >= 0)
            close(master_);
    }
    QString Device() const { return device_; }
    // The bytes the board got since the last look.
    qint64 Drain()
    {
        qint64 total = 0;
        char buffer[4096];
        for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;)
            total += n;
        return total;
    }

private:
    int master_ = -1;
    QString device_;
};

void BM_FinishLineToStoredLoggedAndOnTheBoard(benchmark::State &state)
{
    MakeRace();
    BoardTerminal terminal;
    ThePortNumbers().SetDevice(BoardPort, terminal.Device());
    TimingStation station;
    TimingDataType stored;
    stored.TimerIndex = TimerKind::TagCp520;
    stored.TimerSerialPort = 3; // configured; its bytes are handed in as the port's reads are
    stored.TimerMapping = ExternalTimer(TimerKind::TagCp520).Mapping;
    stored.SBSerialPort = BoardPort;
    stored.SBIndex = BoardKind::Alge;
    station.Start(stored);
    station.TickTimer->stop(); // ticked by hand
    if (!station.Setup.SBSerial->IsOpen()) {
        state.SkipWithError("the board's pseudo-terminal did not open");
        return;
    }
    SingleCourseTiming timing;
    timing.SetStation(&station);
    timing.FormShow(QStringLiteral("Bench"));
    timing.Timer1->stop();

    qint64 t = 36000000000LL;
    int random = 0;
    const auto line = [&](int input) {
        station.Link.TimerSerialRxChar(SimulatedTimerLine(input, t, random++ % 999));
        t += 3 * Second; // beyond the double-impulse filter
    };
    const auto nextStart = [&] {
        bench::GateForTheNextStart(timing);
        line(1);
        timing.Timer1Timer();
    };
    timing.EnterGateBib(QStringLiteral("1"));
    nextStart();
    nextStart();
    qint64 boardBytes = 0;
    for (auto _ : state) {
        line(2);
        timing.Timer1Timer();
        station.Tick();
        state.PauseTiming();
        QCoreApplication::processEvents(); // the port's write goes out
        boardBytes += terminal.Drain();
        station.Board.ResetScoreboards(); // the next result is shown at once, not after the freeze
        nextStart();
        ClearLog();
        state.ResumeTiming();
    }
    state.counters["board bytes"] = benchmark::Counter(double(boardBytes), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_FinishLineToStoredLoggedAndOnTheBoard)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(5);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ThePortNumbers().SetDeviceLister([] { return QStringList(); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
