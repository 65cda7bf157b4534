// One impulse along the whole way with no window at all: the timer's lines go into a real
// pseudo-terminal, the timing station's timer port reads them and parses them into the impulse
// queue, the single-course rules pair them with the gate bib and store the run, the audit line
// and the timing log lines are written, and the station's tick puts the result on the scoreboard,
// whose bytes come out of a second pseudo-terminal.

#include "core/base/Cp1252.h"
#include "core/model/RaceData.h"
#include "core/model/TimingLogData.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "hardware/rules/ScoreboardFormats.h"
#include "hardware/rules/ScoreboardTypes.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimerSimulator.h"
#include "hardware/rules/TimerTypes.h"
#include "hardware/rules/TimingStation.h"
#include "support/NoSerialDevices.h"
#include "support/PtyPair.h"
#include "timing/SingleCourseFixture.h"

#include <QSerialPort>
#include <QTimer>

#include <optional>

using namespace pistora;
using namespace pistora::test;

namespace {

constexpr int TimerPort = 3;
constexpr int BoardPort = 5;

class ImpulsePathTest : public CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        noDevices.emplace();
        clock.setNow(QDateTime(QDate(2024, 1, 20), QTime(10, 0, 0)));
        SexType &half = Race.Sex[1];
        Race.CurrentSex = 1;
        half.NonComp.Header.NumRuns = 1;
        for (int p = 1; p <= 3; ++p) {
            half.Comp[p].Bib = QString::number(p);
            half.Comp[p].Name = QStringLiteral("Racer%1, First").arg(p);
        }
        half.NumberComps = 3;
    }
    void TearDown() override
    {
        noDevices.reset();
        CleanProgramTest::TearDown();
    }
    // What the board's end of the pair has received, waiting until it holds `expected`.
    QByteArray boardReceives(QSerialPort &board, const QByteArray &expected)
    {
        WaitFor([&] {
            board.waitForReadyRead(10);
            boardBytes += board.readAll();
            return boardBytes.contains(expected);
        });
        return boardBytes;
    }

    std::optional<NoSerialDevices> noDevices;
    QByteArray boardBytes;
};

TEST_F(ImpulsePathTest, AFinishLineOnTheTimerPortIsStoredLoggedAndShownOnTheScoreboard)
{
    PISTORA_NEED_SOCAT();
    PtyPair timerPair;
    PtyPair boardPair;
    ASSERT_TRUE(timerPair.Start());
    ASSERT_TRUE(boardPair.Start());
    ThePortNumbers().SetDevice(TimerPort, timerPair.ProgramEnd());
    ThePortNumbers().SetDevice(BoardPort, boardPair.ProgramEnd());

    // A CP 520 on timer 1 (input 1 the start, 2 the finish), an ALGE board on its own port.
    TimingDataType stored;
    stored.TimerSerialPort = TimerPort;
    stored.TimerIndex = TimerKind::TagCp520;
    stored.TimerMapping = ExternalTimer(TimerKind::TagCp520).Mapping;
    stored.SBSerialPort = BoardPort;
    stored.SBIndex = BoardKind::Alge;
    stored.SBDisplayTime = 5;
    TimingStation station;
    station.Start(stored);
    ASSERT_TRUE(WaitFor([&] { return station.Setup.TimerSerial->IsOpen() && station.Setup.SBSerial->IsOpen(); }));
    EXPECT_TRUE(station.TickTimer->isActive());

    QSerialPort timer;
    timer.setPortName(timerPair.TestEnd());
    ASSERT_TRUE(timer.open(QIODevice::ReadWrite));
    QSerialPort board;
    board.setPortName(boardPair.TestEnd());
    ASSERT_TRUE(board.open(QIODevice::ReadWrite));

    SingleCourseTiming timing;
    timing.SetStation(&station);
    timing.RunNumber = 1;
    timing.FormShow(QStringLiteral("Pistora"));
    ASSERT_FALSE(timing.PracticeMode);
    // The Micrograph boards know the screen's leader board has rows of theirs.
    EXPECT_TRUE(station.Board.SingleCourseScreenOpen);
    timing.EnterGateBib(QStringLiteral("1"));

    const qint64 start = At(10, 0, 0, 123000);
    const qint64 finish = At(10, 1, 2, 468000);
    timer.write(SimulatedTimerLine(1, start, 0));
    ASSERT_TRUE(timer.waitForBytesWritten(1000));
    ASSERT_TRUE(WaitFor([&] { return timing.SlotBib(7) == QLatin1String("1"); }));
    timer.write(SimulatedTimerLine(2, finish, 0));
    ASSERT_TRUE(timer.waitForBytesWritten(1000));

    // Stored in the race.
    const CompetitorType &racer = Race.Sex[1].Comp[1];
    ASSERT_TRUE(WaitFor([&] { return racer.Time[1].Status == StatusTime; }));
    EXPECT_EQ(racer.Time[1].Start, start);
    EXPECT_EQ(racer.Time[1].Finish, finish);
    EXPECT_EQ(RunTimeMs(racer, 1), 62340); // to the hundredth
    // The audit line of the run and the timing log.
    ASSERT_EQ(AuditLineCount(racer.Time[1]), 1);
    EXPECT_TRUE(racer.Time[1].Audit[1].endsWith(", Electronic Time (via Single Course Timing)"));
    const QStringList log = TimingLogLines();
    EXPECT_TRUE(log.contains("Bib 1    start assigned " + FormatTime64(15, start) + " run 1")) << log.join('|').toStdString();
    EXPECT_TRUE(log.contains("Bib 1    finish assigned " + FormatTime64(15, finish) + " run 1"));
    EXPECT_TRUE(log.contains("Bib 1    elapsed " + RunResultText(racer, 1)));
    // The result on the board, sent by the station's tick.
    const QByteArray result = ToCp1252(NumericResultLine(BoardKind::Alge, 1, QStringLiteral("1"), 1, RunTimeMs(racer, 1), 0));
    EXPECT_TRUE(boardReceives(board, result).contains(result)) << boardBytes.toStdString();

    EXPECT_TRUE(timing.FormClose());
    EXPECT_FALSE(station.Board.SingleCourseScreenOpen);
}

} // namespace
