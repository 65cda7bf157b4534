// LAN timer lines from the socket to the queue: CP 540 "TN" lines that have arrived at the set-up's
// TCP client are taken by the shared tick, shown in the raw data, parsed, mapped and queued. The
// lines are sent by a timer of the benchmark's own on 127.0.0.1 while the clock is paused; the
// clock times the tick's work. Goal: under 20 µs a line (items_per_second above 50 000).
// Run: QT_QPA_PLATFORM=offscreen build/tests/bench/bench_lantimer
#include "hardware/rules/LanTimer.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimingStation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <benchmark/benchmark.h>

using namespace pistora;

namespace {

constexpr int LinesPerRound = 64;

QByteArray Line(int i)
{
    const int s = i % 86400;
    return QStringLiteral("TN  0001  M1 %1 %2:%3:%4.12345\r\n")
        .arg(1 + i % 2, 2, 10, QLatin1Char('0'))
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

bool WaitFor(const std::function<bool()> &condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

void BM_LanLineToQueue(benchmark::State &state)
{
    ThePortNumbers().SetDeviceLister([] { return QStringList(); });
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    TimingStation station;
    TimingDataType t;
    t.SerialLAN = 1;
    t.LANTimerIndex = 1;
    t.TimerMapping = LANTimer(1).Mapping;
    t.LANTimerIP = QStringLiteral("127.0.0.1");
    t.LANTimerPort = server.serverPort();
    station.Setup.TimingData = t;
    station.Lan.LANConnectButtonClick();
    if (!WaitFor([&] { return server.hasPendingConnections() && station.Lan.Connected(); })) {
        state.SkipWithError("no connection");
        return;
    }
    QTcpSocket *timer = server.nextPendingConnection();
    int sent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QByteArray round;
        for (int i = 0; i < LinesPerRound; ++i)
            round += Line(sent++);
        timer->write(round);
        timer->flush();
        WaitFor([&] { return station.Lan.LANTimerClient->bytesAvailable() >= round.size(); });
        state.ResumeTiming();
        station.Lan.Poll();
    }
    state.SetItemsProcessed(state.iterations() * LinesPerRound);
    ThePortNumbers().SetDeviceLister(nullptr);
}
BENCHMARK(BM_LanLineToQueue);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
