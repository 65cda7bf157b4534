// The single-course screen's outputs on a timing station: they deliver to the station's devices,
// and the video events follow the race (a USCSA event with its switch on), not the window.

#include "core/model/RaceData.h"
#include "core/order/VideoFeed.h"
#include "core/ports/WindowState.h"
#include "hardware/rules/ScoreboardTypes.h"
#include "hardware/rules/TimerTypes.h"
#include "hardware/rules/TimingStation.h"
#include "timing/rules/SingleCourseTiming.h"
#include "support/CleanProgram.h"
#include "support/PtyPair.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "timing/rules/SingleCourseOutputs.h"

#include <QSerialPort>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// Reports itself active with 4096 bytes free, so a closed or full port cannot be what turns a row
// of the next test false.
class OpenVideoPort : public LogSerialPort {
public:
    bool Active() const override { return true; }
    int WriteBufFree() const override { return 4096; }
    void WriteText(const QByteArray &text) override { written += text; }
    QByteArray written;
};

class SingleCourseOutputsTest : public test::CleanProgramTest {};

TEST_F(SingleCourseOutputsTest, VideoEventsFollowTheRaceWhateverTheWindowShows)
{
    TimingStation station; // its log output is the video port: ours replaces it below
    OpenVideoPort port;
    InstallLogSerialPort(&port);
    const SingleCourseOutputs outputs(&station);
    // Enabled is expected only where the event and the setting are both true. Those two rows
    // differ in boxShown alone and the three refused rows all have it true, so code that followed
    // the window would fail four of the five.
    const struct {
        bool uscsaEvent;
        bool setting;
        bool boxShown; // what the window last showed: never the deciding value
        bool enabled;
    } rows[] = {
        {false, false, true, false}, {true, false, true, false}, {false, true, true, false},
        {true, true, false, true},   {true, true, true, true},
    };
    for (const auto &row : rows) {
        CurrentHeader().USCSAEvent = row.uscsaEvent;
        Race.USCSAVideoOutput = row.setting;
        WindowState().USCSAOutputForVideoVisible = row.boxShown;
        EXPECT_EQ(outputs.VideoEventsEnabled(), row.enabled) << row.uscsaEvent << " " << row.setting << " " << row.boxShown;
    }
    // The port is a local of this test while the installed pointer outlives it, so it is cleared
    // before the port is destroyed. The rows use EXPECT, which lets a failing row still get here.
    InstallLogSerialPort(nullptr);
}

TEST_F(SingleCourseOutputsTest, PrinterAndBoardsAreTheStationsAndThereAreNoneWithoutOne)
{
    TimingStation station;
    const SingleCourseOutputs outputs(&station);
    EXPECT_FALSE(outputs.TimerHasPrinter());
    EXPECT_EQ(outputs.NumberOfBoards(), 1);
    // The setup changes after the outputs were built, so the answers below must come from the
    // station at the time of the call and not from a copy taken in the constructor.
    station.Setup.TimingData.TimerSerialPort = 1;
    station.Setup.TimingData.TimerIndex = TimerKind::AlgeTimy;
    station.Setup.TimingData.SBIndex = BoardKind::TwoAlge;
    EXPECT_TRUE(outputs.TimerHasPrinter());
    EXPECT_EQ(outputs.NumberOfBoards(), 2);

    // With no station the answers equal those of an unconfigured one: no printer, and one board
    // rather than zero.
    const SingleCourseOutputs none;
    EXPECT_FALSE(none.TimerHasPrinter());
    EXPECT_EQ(none.NumberOfBoards(), 1);
}

} // namespace

namespace {

// The screen's Daktronics frame reaches the controller's UDP target on this computer.
TEST_F(SingleCourseOutputsTest, TheDakFrameGoesToTheControllersTargetAsItsSinglePage)
{
    clock.setNow(QDateTime(QDate(2024, 1, 20), QTime(10, 0, 30)));
    Race.CurrentSex = 1;
    Race.Sex[1].NonComp.Header.NumRuns = 1;
    CompetitorType &racer = Race.Sex[1].Comp[1];
    racer.Bib = QStringLiteral("7");
    racer.Name = QStringLiteral("Racer, Ann");
    Race.Sex[1].NumberComps = 1;
    QUdpSocket board;
    // Port 0 lets the system pick a free port. The socket must be bound before the target is set,
    // because localPort() is only known from then on.
    ASSERT_TRUE(board.bind(QHostAddress::LocalHost, 0));
    TimingStation station;
    ASSERT_TRUE(station.Dak.SetTarget(0, QStringLiteral("127.0.0.1"), QString::number(board.localPort()), true));
    SingleCourseTiming timing;
    timing.SetStation(&station);
    timing.FormShow(QStringLiteral("Pistora"));
    ASSERT_TRUE(timing.Outputs().DakControlsAvailable());
    timing.BibToDak = QStringLiteral("7");
    timing.UpdateDakCompetitorFrame();
    EXPECT_EQ(station.Dak.Display(), DakDisplay::SinglePage);
    ASSERT_TRUE(board.waitForReadyRead(5000));
    QByteArray datagram(int(board.pendingDatagramSize()), '\0');
    board.readDatagram(datagram.data(), datagram.size());
    // The bib fills four columns, so "7" is followed by three blanks before the name.
    EXPECT_TRUE(datagram.contains("7   Racer, Ann")) << datagram.toStdString();
    timing.FormClose();
}

} // namespace

namespace {

// The overlay shows the time to beat on its serial port once the racer on course nears it.
TEST_F(SingleCourseOutputsTest, TheOverlayGetsTheTimeToBeatOnItsPort)
{
    PISTORA_NEED_SOCAT();
    test::PtyPair pty;
    ASSERT_TRUE(pty.Start());
    // Port number 2 is pointed at the program's end of the pair before ChoosePort(2) below uses
    // that number.
    ThePortNumbers().SetDevice(2, pty.ProgramEnd());
    QSerialPort peer;
    peer.setPortName(pty.TestEnd());
    ASSERT_TRUE(peer.open(QIODevice::ReadWrite));
    Race.CurrentSex = 1;
    Race.Sex[1].NonComp.Header.NumRuns = 1;
    SexType &half = Race.Sex[1];
    half.NumberComps = 2;
    half.Comp[1].Bib = QStringLiteral("1");
    half.Comp[2].Bib = QStringLiteral("2");
    TimeType &best = half.Comp[1].Time[1];
    // The run lasts 62,500,000 µs, which is the 1:02.50 expected on the port.
    best.Status = StatusTime, best.Start = 9LL * 3600 * 1000000, best.Finish = best.Start + 62500000;
    TimingStation station;
    ASSERT_TRUE(station.Codi.ChoosePort(2));
    SingleCourseTiming timing;
    timing.SetStation(&station);
    clock.setNow(QDateTime(QDate(2024, 1, 20), QTime(10, 0, 0)));
    timing.FormShow(QStringLiteral("Pistora"));
    timing.EnterGateBib(QStringLiteral("2"));
    // Bib 2's start waits in the queue until the tick on the next line handles it and puts the bib
    // in slot 7.
    station.Setup.Impulses->AddTimerInput(1, 0, 10LL * 3600 * 1000000, 1);
    timing.Timer1Timer();
    ASSERT_EQ(timing.SlotBib(7), "2");
    timing.BibToCodi = QStringLiteral("2");
    // One minute into bib 2's run leaves 2.5 s to the best time of 62.5 s, near enough for the
    // time to beat to be sent.
    clock.setNow(QDateTime(QDate(2024, 1, 20), QTime(10, 1, 0)));
    // Discards whatever opening the screen and the start have already sent, so that only
    // UpdateCodi's output is judged.
    peer.readAll();
    timing.UpdateCodi();
    QByteArray received;
    // Serial data can arrive in pieces, so it is gathered until the time is seen or 3 s have
    // passed.
    test::WaitFor([&] {
        peer.waitForReadyRead(10);
        received += peer.readAll();
        return received.contains("1:02.50");
    }, 3000);
    EXPECT_TRUE(received.endsWith("\\TU\\2\\1:02.50\\\\")) << received.toStdString();
    timing.FormClose();
}

} // namespace
