/*
 * Runs a scoreboard against a clock that the tests set by hand and compares the bytes that come
 * out of its serial port with the exact lines expected. The fixture joins the board's port to a
 * pseudo-terminal pair. A test plugs in a board type, reports starts and finishes, moves the clock
 * tick by tick, then drains the far end. Draining empties the buffer, so an expectation covers
 * just what arrived since the previous one, and the order of ticks and reads matters. A second
 * fixture adds a competitor to the global race data for boards that print names.
 */
#include "hardware/rules/Scoreboard.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/records/ScoreboardSettings.h"
#include "core/records/TimingWindowSettings.h"
#include "hardware/rules/MicrogateFormats.h"
#include "hardware/rules/ScoreboardFormats.h"
#include "hardware/rules/ScoreboardTextFormats.h"
#include "hardware/rules/ScoreboardTypes.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimerSetup.h"
#include "hardware/rules/TimerTypes.h"
#include "hardware/rules/TimingStation.h"
#include "support/CleanProgram.h"
#include "support/FakeTimerLibraries.h"
#include "support/PtyPair.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;
using test::WaitFor;

namespace {

// Taking the literal as an array keeps its length, so embedded NUL bytes survive and only the
// terminator is dropped. The Southern Cross lines begin with a NUL; built from a plain char
// pointer they would come out empty.
template <size_t N>
QByteArray B(const char (&text)[N])
{
    return QByteArray(text, qsizetype(N - 1));
}

constexpr qint32 TenOClock = 10 * 3600 * 1000;
constexpr int BoardPort = 5;

// A board on port 5: the program's end of a real pseudo-terminal pair, the test reading what the
// board receives. The clock stands still between the ticks the test runs.
class ScoreboardTest : public test::CleanProgramTest {
protected:
    // The base set-up runs first, then the fixture's own values go on top. Reopening is shortened
    // from 500 to 50 ms because the port works in real time even though the board's clock is set
    // by hand.
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        SerialPort::SetReopenQuietMs(50);
        // An empty device list and a blank path for each port number keep the machine's real
        // serial devices out of the test. Only ports that a test maps itself can be opened.
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
        // The clock takes microseconds. Ten o'clock is 36,000,000 ms, and a thousand times that no
        // longer fits 32 bits, hence the widening before the multiplication.
        clock.setTimeOfDayMicro(qint64(TenOClock) * 1000);
    }
    // The quiet time and the device lister outlive the fixture, so they are put back here;
    // otherwise the next test in the process would inherit them.
    void TearDown() override
    {
        peer.close();
        SerialPort::SetReopenQuietMs(500);
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }

    // The board of `type` on its own port, opened.
    bool plugBoard(int type, int baud = 0, int freezeSeconds = 5)
    {
        if (!pty.Start())
            return false;
        // The path has to be mapped and the settings filled in before ApplyScoreboardPort, which
        // opens the port from them. A baud of 0 leaves the rate to the board type: the
        // Electronumerics board, plugged in without one, comes up at 1200 baud.
        ThePortNumbers().SetDevice(BoardPort, pty.ProgramEnd());
        setup.SetAvailableSerialPorts();
        setup.TimingData.SBSerialPort = BoardPort;
        setup.TimingData.SBIndex = quint8(type);
        setup.TimingData.SBBaud = quint16(baud);
        setup.TimingData.SBDisplayTime = quint16(freezeSeconds);
        board.ApplyScoreboardPort();
        if (!setup.SBSerial->IsOpen())
            return false;
        peer.setPortName(pty.TestEnd());
        return peer.open(QIODevice::ReadWrite);
    }

    // The clock at `ms` after ten o'clock (modulo a day), and one tick.
    void tickAt(qint64 ms)
    {
        setClock(ms);
        board.CheckScoreboard();
    }
    void setClock(qint64 ms)
    {
        // The remainder of a negative number is negative in C++, so a day is added and the
        // remainder taken again. With ms = 50,401,700 the sum passes midnight and gives 1700; a
        // time before midnight of the previous day would also land in range.
        const qint64 of = ((TenOClock + ms) % MsPerDay + MsPerDay) % MsPerDay;
        clock.setTimeOfDayMicro(of * 1000);
    }
    // A tick every 100 ms after `from` up to and including `to`.
    void ticks(qint64 from, qint64 to)
    {
        // The start is left out and the end included, so consecutive calls that share a boundary
        // neither repeat nor skip a tick: ticks(0, 3000) runs thirty, from 100 to 3000.
        for (qint64 t = from + 100; t <= to; t += 100)
            tickAt(t);
    }

    // Every byte the board received: at least `bytes`, and whatever follows within a short while.
    QByteArray received(qsizetype bytes)
    {
        // The result of the wait is ignored on purpose of the comparison that follows: after ten
        // seconds without enough bytes the short buffer is returned and the caller's expectation
        // shows what is absent.
        WaitFor(
            [&] {
                peer.waitForReadyRead(10);
                got_ += peer.readAll(); // also what the event loop already took in
                return got_.size() >= bytes;
            },
            10000);
        QElapsedTimer settle;
        settle.start();
        // The further 150 ms catch bytes beyond the number asked for, so a line sent twice or out
        // of turn makes the comparison fail instead of slipping into the next one.
        while (settle.elapsed() < 150) {
            QCoreApplication::processEvents();
            peer.waitForReadyRead(10);
            got_ += peer.readAll();
        }
        const QByteArray all = got_;
        got_.clear();
        return all;
    }
    // With nothing to wait for, this rests on the settling time alone. It also serves to prove
    // silence, by comparing with an empty array.
    QByteArray receivedNow() { return received(0); }

    // Must stay ahead of the two references below, which are bound to its parts during
    // construction. The peer comes after the pair, so it is destroyed before the pair it is
    // attached to.
    TimingStation station;
    TimerSetup &setup = station.Setup;
    Scoreboard &board = station.Board;
    test::PtyPair pty;
    QSerialPort peer;
    QByteArray got_;
};

// The separators stand in the same columns as in a time line, with the digits blank. Unlike the
// time lines it has no leading carriage return.
const QByteArray AlgeBlank = B("          :  :  .   \r");

TEST_F(ScoreboardTest, AShortRunReachesTheBoardByteForByte)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugBoard(BoardKind::Alge));

    // Bib 7 starts at ten o'clock: the running time each whole second, the first at once.
    board.ScoreboardCountFrom(1, QStringLiteral("7"), TenOClock, 1);
    EXPECT_EQ(board.SBDisplay[1].CurrentMode, BoardMode::Running);
    // A new second goes out only once it has been passed: the lines for 0, 1 and 2 leave at 100,
    // 1100 and 2100 ms. The tick at exactly 3000 sends nothing, which is why the expected text
    // ends at 2.
    ticks(0, 3000);
    // 61.4 s shows one minute and one second; the next line follows just after 62.0 s.
    tickAt(61400);
    ticks(61400, 62000);
    EXPECT_EQ(receivedNow(), B("\r  7       :  : 0.\r"
                               "\r  7       :  : 1.\r"
                               "\r  7       :  : 2.\r"
                               "\r  7       : 1:01.\r"));
    ticks(62000, 62300);
    // The finish, and bib 8 starting while the result is frozen on the board.
    board.ResultToScoreboard(1, QStringLiteral("7"), 1, 62340, 1);
    // The mode changes as soon as the result is reported, while its line waits for the next tick,
    // at 62400.
    EXPECT_EQ(board.SBDisplay[1].CurrentMode, BoardMode::Results);
    ticks(62300, 63000);
    board.ScoreboardCountFrom(1, QStringLiteral("8"), TenOClock + 63000, 1);
    EXPECT_EQ(board.SBDisplay[1].CurrentMode, BoardMode::Results);
    // The result stays for the 5 s freeze, then bib 8's running time takes over.
    ticks(63000, 67400);
    EXPECT_EQ(board.SBDisplay[1].CurrentMode, BoardMode::Results);
    // The freeze runs from the tick that showed the result and must be exceeded: 62400 + 5000 =
    // 67400 still holds, 67500 releases. Bib 8 started at 63000 and is then 4.5 s on course, so
    // its first line shows 4, and 5 follows at 68100.
    ticks(67400, 68100);
    EXPECT_EQ(board.SBDisplay[1].CurrentMode, BoardMode::Running);
    // Nobody on course any more.
    board.ClearScoreboardCount(1);
    EXPECT_EQ(board.SBDisplay[1].CurrentMode, BoardMode::Blank);
    ticks(68100, 70000);

    EXPECT_EQ(receivedNow(), B("\r  7       : 1:02.\r"
                               "\r  7       : 1:02.340 1\r"
                               "\r  8       :  : 4.\r"
                               "\r  8       :  : 5.\r") +
                                 AlgeBlank);
}

TEST_F(ScoreboardTest, ACompetitorOnCourseAcrossMidnightRunsOn)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugBoard(BoardKind::Alge));
    const qint64 toMidnight = MsPerDay - TenOClock; // ms from ten o'clock to midnight
    setClock(toMidnight - 1500);
    board.ScoreboardCountFrom(1, QStringLiteral("7"), qint32((TenOClock + toMidnight - 1500) % MsPerDay), 1);
    tickAt(toMidnight - 1400);
    // The clock jumps over seconds 1 and 2. The board sends only the current second and does not
    // catch up on skipped ones, so two lines are expected.
    tickAt(toMidnight + 1700); // 3.2 s on course
    EXPECT_EQ(receivedNow(), B("\r  7       :  : 0.\r"
                               "\r  7       :  : 3.\r"));

    // A result shown just before midnight is blanked after its freeze, just after.
    board.ResultToScoreboard(1, QStringLiteral("7"), 1, 3210, 1);
    // Moves the clock back without a tick, so the freeze begins at the next tick, 900 ms before
    // midnight. At 4000 ms after midnight 4.9 s have gone and the result stays; at 4200 it is 5.1
    // s and the board blanks.
    setClock(toMidnight - 1000);
    tickAt(toMidnight - 900);
    tickAt(toMidnight + 4000);
    EXPECT_EQ(board.SBDisplay[1].CurrentMode, BoardMode::Results);
    tickAt(toMidnight + 4200);
    EXPECT_EQ(board.SBDisplay[1].CurrentMode, BoardMode::Blank);
    EXPECT_EQ(receivedNow(), B("\r  7       :  : 3.210 1\r") + AlgeBlank);
}

TEST_F(ScoreboardTest, EachQueuedResultIsShownForTheFreezeTime)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugBoard(BoardKind::Alge, 0, 10));
    // A finish while the board is blank shows at the next tick.
    board.ResultToScoreboard(1, QStringLiteral("1"), 1, 50000, 1);
    board.ResultToScoreboard(1, QStringLiteral("2"), 2, 51000, 1);
    tickAt(100);
    EXPECT_EQ(receivedNow(), B("\r  1       :  :50.000 1\r"));
    ticks(100, 10100);
    // An empty read shows that a frozen result is sent once and not repeated. The tick at 10100 is
    // exactly 10 s after the first result and is still too early for the second.
    EXPECT_EQ(receivedNow(), QByteArray());
    tickAt(10200);
    EXPECT_EQ(receivedNow(), B("\r  2       :  :51.000 2\r"));
    ticks(10200, 20300);
    EXPECT_EQ(board.SBDisplay[1].CurrentMode, BoardMode::Blank);
    EXPECT_EQ(receivedNow(), AlgeBlank);

    // Twenty results wait; the twenty-first is dropped.
    for (int n = 1; n <= 21; ++n)
        board.ResultToScoreboard(1, QString::number(n), n, 1000 * n, 1);
    // No tick runs during the loop, so nothing leaves the queue. Entries count from 1, and index
    // 20 still holding bib 20 shows that the surplus result did not overwrite the last place.
    EXPECT_EQ(board.SBDisplay[1].NumInQueue, ScoreboardQueueLength);
    EXPECT_EQ(board.SBDisplay[1].Queue[20], NumericResultLine(BoardKind::Alge, 1, QStringLiteral("20"), 20, 20000, 0));
}

TEST_F(ScoreboardTest, TheFreezeTimeIsTheSetUpsOrTenSeconds)
{
    setup.TimingData.SBDisplayTime = 0;
    EXPECT_EQ(board.FreezeSeconds(), 10);
    setup.TimingData.SBDisplayTime = 3;
    EXPECT_EQ(board.FreezeSeconds(), 3);
}

TEST_F(ScoreboardTest, TheTagBoardAt1200BaudGetsResultsButNoRunningTime)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugBoard(BoardKind::TagHeuer, 1200));
    EXPECT_EQ(setup.SBSerial->Settings(), (SerialSettings{1200, QLatin1Char('N'), 8, 1, true}));
    board.ScoreboardCountFrom(1, QStringLiteral("7"), TenOClock, 1);
    ticks(0, 2500);
    board.ResultToScoreboard(1, QStringLiteral("7"), 12, 65320, 1);
    tickAt(2600);
    // The comparison covers the 2.5 s of running too, so any running line would appear ahead of
    // this one. The time goes out as bare digits: 65320 ms is 1:05.32, hence 10532, followed by
    // place 12.
    EXPECT_EQ(receivedNow(), B("\xFF??70?10532 12\r"));
}

TEST_F(ScoreboardTest, DigitBoardsGetOneCharacterPerBoardAPassRightmostFirst)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugBoard(BoardKind::TwoDigits));
    board.ResetScoreboards();
    // After start-up every position differs: ten blanks, one per pass of more than 200 ms.
    ticks(0, 3000);
    QByteArray blanks;
    // A message is the board digit, 0 for board 1 and 1 for board 2, then the position counted
    // from the right, the character and a carriage return. At 100 ms a tick, a gap of more than
    // 200 ms takes three ticks, so thirty ticks give the ten passes.
    for (char p = '0'; p <= '9'; ++p)
        blanks += QByteArray("0") + p + " \r" + QByteArray("1") + p + " \r";
    EXPECT_EQ(receivedNow(), blanks);

    // A start shows the bib: only the changed position goes out.
    board.ScoreboardCountFrom(2, QStringLiteral("F3"), TenOClock + 3000, 1);
    EXPECT_EQ(board.SBDisplay[2].ToSend, "  3       ");
    tickAt(3100); // the running line of 0 s: "  3    0  "
    EXPECT_EQ(board.SBDisplay[2].ToSend, "  3    0  ");
    ticks(3100, 3800);
    // Board 2 is addressed as 1. In "  3    0  " the 0 is at position 2 from the right and the 3
    // at position 7, so the messages are 1-2-0 and 1-7-3, and the unchanged blanks are not sent.
    EXPECT_EQ(receivedNow(), B("120\r173\r"));
    EXPECT_EQ(board.SBDisplay[2].Sent, "  3    0  ");

    // A result is shown through the same ten characters.
    board.ResultToScoreboard(2, QStringLiteral("F3"), 120, 5320, 1);
    ticks(3800, 4200);
    // The bib loses its letter, place 120 comes out as 99, and 5320 ms becomes 532 in hundredths.
    EXPECT_EQ(board.SBDisplay[2].ToSend, "  399  532");
}

TEST_F(ScoreboardTest, SelfClockingBoardsAreStartedAndToldTheTimeOnce)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugBoard(BoardKind::TwoSouthernCross));
    board.ScoreboardCountFrom(2, QStringLiteral("7"), TenOClock, 1);
    const QByteArray start = B("\0S2  7                      \n\0");
    // The start line arrives before any tick has run, so the read waits for its length.
    EXPECT_EQ(received(start.size()), start);
    // Two seconds on, the board is told to count on from the elapsed time, once.
    ticks(0, 4000);
    // The first tick past two seconds is at 2100, which is the elapsed time handed over.
    // RunningStart then drops to 0, and the ticks up to 4000 add nothing.
    EXPECT_EQ(receivedNow(), ToCp1252(SouthernCrossCountFrom(2, 2100)));
    EXPECT_EQ(board.SBDisplay[2].RunningStart, 0);
    board.ResultToScoreboard(2, QStringLiteral("7"), 1, 65320, 1);
    tickAt(4100);
    EXPECT_EQ(receivedNow(), B("\0S2  7     1       1005.32  \n\0"));
}

TEST_F(ScoreboardTest, TheHl990ShowsAResultAtOnceAndAgainWhenItsTurnComes)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugBoard(BoardKind::TagHl990));
    board.ResultToScoreboard(1, QStringLiteral("7"), 1, 65320, 1);
    const QByteArray line = B("\x02L0\tA  7\t    1:05.320\t\r\n");
    EXPECT_EQ(received(line.size()), line);
    tickAt(100);
    EXPECT_EQ(receivedNow(), line);
}

TEST_F(ScoreboardTest, TextOutputsRepeatTheirLineEverySecond)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugBoard(BoardKind::TextOutput2));
    // This output is built from the race data, so the competitor must exist there. Start and
    // Finish are in microseconds and 65,320,000 apart, to agree with the 65320 ms reported to the
    // board.
    ClearSexHalf(Race.Sex[1]);
    Race.CurrentSex = 1;
    SexType &half = Race.Sex[1];
    half.NumberComps = 1;
    half.Comp[1].Bib = QStringLiteral("4");
    half.Comp[1].Name = QStringLiteral("Delta, Dan");
    half.Comp[1].Time[1].Status = StatusTime;
    half.Comp[1].Time[1].Start = 1000000;
    half.Comp[1].Time[1].Finish = 1000000 + 65320000;
    const QString packet = TextOutputResultLine(BoardKind::TextOutput2, QStringLiteral("4"), 1);
    ASSERT_EQ(packet.size(), 80);

    board.ResultToScoreboard(1, QStringLiteral("4"), 1, 65320, 1);
    tickAt(100);
    EXPECT_EQ(board.RTNMScoreboardString, packet);
    ticks(100, 2500);
    EXPECT_EQ(receivedNow(), ToCp1252(packet + packet + packet));

    // Blanked after the freeze: 98 blanks and CR, also repeated.
    ticks(2500, 7000);
    EXPECT_EQ(board.SBDisplay[1].CurrentMode, BoardMode::Blank);
    const QByteArray blank = QByteArray(98, ' ') + "\r";
    // Only the tail is compared, because the result line is still being repeated until its freeze
    // ends shortly after 5100 ms.
    EXPECT_EQ(receivedNow().right(blank.size() * 2), blank + blank);

    // A bib nobody has: nothing more reaches the board.
    board.ResultToScoreboard(1, QStringLiteral("99"), 1, 65320, 1);
    ticks(7000, 9000);
    // An unknown bib empties the repeated line itself, so even the blank line stops going out.
    EXPECT_EQ(board.RTNMScoreboardString, QString());
    EXPECT_EQ(receivedNow(), QByteArray());
}

TEST_F(ScoreboardTest, ALineThatDoesNotFitIsDropped)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugBoard(BoardKind::Alge));
    // The result line is 24 bytes long and is refused at a capacity of 24, so a line has to be
    // shorter than the buffer. The read below finds only the ten blanks: a refused line leaves no
    // partial output.
    setup.SBSerial->SetTxCapacity(24);
    EXPECT_FALSE(board.SendToScoreboard(NumericResultLine(BoardKind::Alge, 1, QStringLiteral("7"), 1, 65320, 0)));
    EXPECT_TRUE(board.SendToScoreboard(AlgeBlank.left(10)));
    EXPECT_EQ(receivedNow(), AlgeBlank.left(10));
    setup.SBSerial->Close();
    EXPECT_FALSE(board.SendToScoreboard(QStringLiteral("x")));
}

TEST_F(ScoreboardTest, ABoardSharingTheTimersPortGetsItsLinesThere)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(pty.Start());
    ThePortNumbers().SetDevice(3, pty.ProgramEnd());
    setup.SetAvailableSerialPorts();
    // Board and timer are given the same port number. The timer opens it and the board's own port
    // stays closed, so plugBoard, which expects the board's port to open, cannot be used here.
    setup.TimingData.SBSerialPort = 3;
    setup.TimingData.SBIndex = BoardKind::Alge;
    setup.ApplyTimerSettings(3, TimerKind::AlgeS4At4800);
    ASSERT_TRUE(WaitFor([&] { return setup.TimerSerial->IsOpen(); }));
    EXPECT_FALSE(setup.SBSerial->IsOpen());
    EXPECT_TRUE(board.SharesTimerPort());
    peer.setPortName(pty.TestEnd());
    ASSERT_TRUE(peer.open(QIODevice::ReadWrite));
    board.ResultToScoreboard(1, QStringLiteral("7"), 1, 65320, 1);
    tickAt(100);
    EXPECT_EQ(received(24), B("\r  7       : 1:05.320 1\r"));
}

TEST_F(ScoreboardTest, ABoardOnTheVendorTimersPortShowsOnItsDisplayLine)
{
    test::FakePtbLibrary ptb;
    setup.TimingData.SBSerialPort = 2;
    setup.TimingData.SBIndex = BoardKind::Alge;
    setup.ApplyTimerSettings(2, TimerKind::PtbLibrary);
    ASSERT_TRUE(setup.PTBSelected);
    EXPECT_TRUE(board.TypeChoiceEnabled());
    // Discards the calls made while the timer was being set up, leaving only the display line to
    // compare. That line has 24 characters, so the cut to 23 removes just its closing carriage
    // return.
    ptb.Calls.clear();
    board.ResultToScoreboard(1, QStringLiteral("7"), 1, 65320, 1);
    tickAt(100);
    // A line feed, then the line cut to 23 characters.
    EXPECT_EQ(ptb.Calls, QStringList{QStringLiteral("WriteToLine 7 \n\r  7       : 1:05.320 1")});
}

TEST_F(ScoreboardTest, ThePortTakesTheTypesSettingsAndAMissingOneIsTold)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugBoard(BoardKind::Electronumerics));
    EXPECT_EQ(setup.SBSerial->Settings(), (SerialSettings{1200, QLatin1Char('E'), 7, 1, true}));
    EXPECT_TRUE(board.TypeChoiceEnabled());
    setup.TimingData.SBIndex = BoardKind::Alge;
    setup.TimingData.SBBaud = 2400;
    // Applied while the port is still open, to show that new settings reach it without closing it
    // first.
    board.ApplyScoreboardPort();
    EXPECT_EQ(setup.SBSerial->Settings(), (SerialSettings{2400, QLatin1Char('N'), 8, 1, true}));

    // A port whose device is gone: told, and the setting kept.
    setup.SBSerial->Close();
    ThePortNumbers().SetDevice(6, QStringLiteral("/nonexistent/ttyUSB9"));
    setup.TimingData.SBSerialPort = 6;
    setup.PortsApplied = true;
    board.ApplyScoreboardPort();
    ASSERT_TRUE(WaitFor([&] { return !prompts.texts.isEmpty(); }));
    EXPECT_EQ(prompts.texts.last(), "Serial Port 6 for Scoreboard cannot be found");
    EXPECT_EQ(setup.TimingData.SBSerialPort, 6);
    EXPECT_FALSE(board.TypeChoiceEnabled());

    // None closes the port.
    setup.TimingData.SBSerialPort = 0;
    board.ApplyScoreboardPort();
    EXPECT_FALSE(setup.SBSerial->IsOpen());
    EXPECT_EQ(setup.SBSerial->PortNumber(), 0);
}

TEST_F(ScoreboardTest, ALostBoardPortIsAskedAboutOnceAndTakenBackWhenItReturns)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugBoard(BoardKind::Alge));
    setup.PortsApplied = true;
    prompts.answer(PromptButton::No);
    peer.close();
    pty.Stop();
    ASSERT_TRUE(WaitFor([&] {
        station.Tick();
        return !setup.SBSerial->IsOpen();
    }));
    // Further ticks with the event loop running give a second question the chance to appear. After
    // the answer No the count must stay at one.
    for (int n = 0; n < 5; ++n) {
        station.Tick();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(prompts.texts.count(QStringLiteral("Serial Port for Scoreboard (5) could not be opened.\r\rTry again?")),
              1);
    // The adapter is plugged in again: the port is taken without a question.
    ASSERT_TRUE(pty.Start());
    // Port 5 is not mapped again, so this relies on the restarted pair offering the same path at
    // the program's end.
    ASSERT_TRUE(WaitFor([&] {
        station.Tick();
        return setup.SBSerial->IsOpen();
    }));
}

// A custom board that records what it is handed.
class RecordingCustomBoard : public CustomScoreboardLink {
public:
    bool Active() const override { return true; }
    bool DisplayCompetitor() const override { return true; }
    // Puts the competitor and the milliseconds into the text unformatted, so the recorded list
    // shows exactly what the board passed on.
    QString TimeText(int competitor, qint32 timeMs) const override
    {
        return QStringLiteral("%1 %2").arg(competitor).arg(timeMs);
    }
    void SendText(const QString &text) override { sent << text; }
    void SendClear() override { sent << QStringLiteral("clear"); }
    QStringList sent;
};

TEST_F(ScoreboardTest, TheCustomBoardGetsEachRunningSecondOnce)
{
    ClearSexHalf(Race.Sex[1]);
    Race.CurrentSex = 1;
    Race.Sex[1].NumberComps = 2;
    Race.Sex[1].Comp[1].Bib = QStringLiteral("5");
    // Bib 7 sits in place 2, so the recorded texts show that the custom board is given the place
    // in the list and not the bib.
    Race.Sex[1].Comp[2].Bib = QStringLiteral("7");
    RecordingCustomBoard custom;
    board.CustomBoard = &custom;
    setup.TimingData.SBIndex = BoardKind::Alge;
    setup.TimingData.SBDisplayTime = 3;

    board.ScoreboardCountFrom(1, QStringLiteral("7"), TenOClock, 1);
    ticks(0, 4500); // handed over from 2 s after the start, on every tick
    // The 26 ticks from 2000 to 4500 give three texts: repeats within the same second are held
    // back.
    EXPECT_EQ(custom.sent, (QStringList{"2 2000", "2 3000", "2 4000"}));
    EXPECT_EQ(board.CustomSBCompetitor, 2);
    board.ResultToScoreboard(1, QStringLiteral("7"), 1, 4567, 1);
    // A result goes over at once, without a tick, and keeps its full milliseconds, unlike the
    // running time.
    EXPECT_EQ(custom.sent.last(), "2 4567");
    EXPECT_EQ(board.CustomSBTimeMs, 4567);
    ticks(4500, 10000);
    EXPECT_EQ(custom.sent.last(), "clear");
    // The recorder is local to this test while the board lives on in the fixture, so the pointer
    // must be cleared before the recorder goes out of scope.
    board.CustomBoard = nullptr;
}

TEST_F(ScoreboardTest, ATestPatternHoldsTheOutputOff)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugBoard(BoardKind::Alge));
    board.ScoreboardCountFrom(1, QStringLiteral("7"), TenOClock, 1);
    tickAt(100);
    EXPECT_EQ(receivedNow(), B("\r  7       :  : 0.\r"));

    board.BeginTest();
    // A direct send still gets through during the test pattern; only the board's own output is
    // held back.
    EXPECT_TRUE(board.SendToScoreboard(QStringLiteral("pattern\r")));
    ticks(100, 2500);
    board.ResultToScoreboard(1, QStringLiteral("7"), 1, 2400, 1);
    board.ScoreboardCountFrom(1, QStringLiteral("8"), TenOClock + 2450, 1);
    board.ClearScoreboardCount(1);
    ticks(2500, 3000);
    // Only the pattern has arrived, although a running bib, a result, a start and a clear were
    // handled meanwhile.
    EXPECT_EQ(receivedNow(), B("pattern\r"));

    // Afterwards: the board blanked, then the result that came meanwhile.
    board.EndTest();
    tickAt(3100);
    EXPECT_EQ(receivedNow(), AlgeBlank + B("\r  7       :  : 2.400 1\r"));
}

TEST_F(ScoreboardTest, BoardTypesAndTheirBoards)
{
    const struct {
        int type;
        int boards;
    } cases[] = {{0, 1}, {3, 1}, {4, 2}, {6, 2}, {12, 2}, {17, 2}, {21, 2}, {22, 2}, {23, 1}, {99, 1}};
    // The value 99 belongs to the cases so that a type outside the known ones is seen to count as
    // a single board.
    for (const auto &c : cases) {
        setup.TimingData.SBIndex = quint8(c.type);
        EXPECT_EQ(board.NumberOfBoards(), c.boards) << c.type;
    }
    setup.TimingData.SBIndex = BoardKind::Micrograph;
    // The type alone does not make it such a board; a port number must be set as well. The port
    // need not be open.
    EXPECT_FALSE(board.MicroGraphScoreboard());
    setup.TimingData.SBSerialPort = 4;
    EXPECT_TRUE(board.MicroGraphScoreboard());
}

TEST(ScoreboardClock, DifferencesOfTimesOfDayWrapAtMidnight)
{
    EXPECT_EQ(MsOfDayBetween(1000, 3000), 2000);
    // The plain difference is negative here, so a day is added: 500 ms before midnight plus 700
    // after it make 1200.
    EXPECT_EQ(MsOfDayBetween(MsPerDay - 500, 700), 1200);
    EXPECT_EQ(MsOfDayBetween(-65000, 5000), 70000); // a start reference reduced by a first run
}

} // namespace

namespace {

// The Microgate boards on their port: bib 7 "RACER, Ann" of the current half.
class MicrogateBoardTest : public ScoreboardTest {
protected:
    void SetUp() override
    {
        ScoreboardTest::SetUp();
        ClearSexHalf(Race.Sex[1]);
        Race.CurrentSex = 1;
        Race.Sex[1].NumberComps = 1;
        Race.Sex[1].Comp[1].Bib = QStringLiteral("7");
        Race.Sex[1].Comp[1].Name = QStringLiteral("RACER, Ann");
        ScoreboardSettings.MicrotabBoardsWide = QStringLiteral("2");
        ScoreboardSettings.MicrotabScrollSpeed = QStringLiteral("5");
        ScoreboardSettings.MicrotabNumericOnly = false;
    }
    // The scroll values expected for the width of 2 and speed of 5 set above; changing either
    // setting means changing these too.
    const MicrotabScroll scroll{QStringLiteral("18"), QStringLiteral("05")};
};

TEST_F(MicrogateBoardTest, TheDisplayScrollsResultsAndShowsRunningSeconds)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugBoard(BoardKind::MicrogateDisplay));
    EXPECT_EQ(setup.SBSerial->Settings(), (SerialSettings{1200, QLatin1Char('N'), 8, 1, true}));
    // The start stops whatever scrolled; then the running second.
    board.ScoreboardCountFrom(1, QStringLiteral("7"), TenOClock, 1);
    ticks(0, 1000);
    EXPECT_EQ(receivedNow(), MicrotabResetA() + MicrotabTextLine(QStringLiteral("7     :00")));
    // The result scrolls; bib 8 starting meanwhile takes the display after the freeze: the scroll
    // is stopped first, once.
    board.ResultToScoreboard(1, QStringLiteral("7"), 1, 65320, 1);
    tickAt(1100);
    board.ScoreboardCountFrom(1, QStringLiteral("8"), TenOClock + 1200, 1);
    // The result shown at 1100 is released at 6200, when bib 8 has been on course exactly 5 s. The
    // next second is passed at 7300, so the display shows 05 and then 06.
    ticks(1100, 7300);
    EXPECT_EQ(receivedNow(), MicrotabScrollMessage(QStringLiteral("7   1:05.32 (1)  RACER, Ann"), scroll) +
                                 MicrotabResetA() + MicrotabTextLine(QStringLiteral("8     :05")) +
                                 MicrotabTextLine(QStringLiteral("8     :06")));
    board.ClearScoreboardCount(1);
    EXPECT_EQ(receivedNow(), MicrotabResetA());
    board.SendMicrotabMessage(QStringLiteral("Welcome"));
    // The short text is filled out with three blanks, and a reset goes ahead of it.
    EXPECT_EQ(receivedNow(), MicrotabResetA() + MicrogateFrame("AO0018005Welcome   "));
    // "Numeric Data Only" leaves the name out.
    ScoreboardSettings.MicrotabNumericOnly = true;
    board.ResultToScoreboard(1, QStringLiteral("7"), 0, 5320, 1);
    tickAt(7400);
    EXPECT_EQ(receivedNow(), MicrotabScrollMessage(QStringLiteral("7   05.32 (0)  "), scroll));
}

TEST_F(MicrogateBoardTest, TheTwoDisplaysUseTheirOwnLetters)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugBoard(BoardKind::MicrogateDisplay2, 9600));
    EXPECT_EQ(setup.SBSerial->Settings().Baud, 9600);
    // Board 1 may scroll at program start: its first running second stops display B first.
    board.ScoreboardCountFrom(1, QStringLiteral("7"), TenOClock, 1);
    ticks(0, 1100);
    EXPECT_EQ(receivedNow(), MicrotabBoardReset(QLatin1Char('B')) + MicrotabBoardText(QLatin1Char('B'), QStringLiteral("7     :00")) +
                                 MicrotabBoardText(QLatin1Char('B'), QStringLiteral("7     :01")));
    // Board 2 answers to letter C where board 1 uses B. The place of 0 is left out here, while the
    // single display prints it as (0).
    board.ResultToScoreboard(2, QStringLiteral("7"), 0, 5320, 3);
    tickAt(1200);
    EXPECT_EQ(receivedNow(), MicrotabBoardScroll(QLatin1Char('C'), QStringLiteral("7   5.32  RACER, Ann"), scroll));
    board.ClearScoreboard(2);
    EXPECT_EQ(receivedNow(), MicrotabBoardReset(QLatin1Char('C')));
    // The message goes to display A.
    board.SendMicrotabMessage(QString());
    EXPECT_EQ(receivedNow(), MicrotabResetA() + MicrogateFrame("AO0018005   "));
}

TEST_F(MicrogateBoardTest, MicrographBoardsPlaceRunningTimesResultsAndBlanks)
{
    PISTORA_NEED_SOCAT();
    // The port is opened once; the loop only changes the type and resets the boards, so each case
    // starts without anything remembered from the one before.
    ASSERT_TRUE(plugBoard(BoardKind::Micrograph));
    const QString name = QStringLiteral("RACER, Ann");
    const QString bib = QStringLiteral("7");
    const auto nothing = QString();
    const struct {
        int type;
        QByteArray running, result, blank;
    } cases[] = {
        {BoardKind::Micrograph, MicroGraphBibTimeRank(20, 1, bib, nothing, QStringLiteral("   0.  ")),
         MicroGraphBibTimeRank(20, 1, bib, QStringLiteral(" 3"), QStringLiteral("1:05.32")),
         MicroGraphSBString(1, nothing) + MicroGraphSBString(2, nothing) + MicroGraphSBString(3, nothing) +
             MicroGraphSBString(4, nothing)},
        {BoardKind::Micrograph2High,
         MicroGraphBibTimeRank(21, 1, bib, nothing, QStringLiteral("   0.  ")) + MicroGraphNameRow(1, name),
         MicroGraphBibTimeRank(21, 1, bib, QStringLiteral(" 3"), QStringLiteral("1:05.32")) + MicroGraphNameRow(1, name),
         MicroGraphBibTimeRank(21, 1, nothing, nothing, nothing) + MicroGraphNameRow(1, nothing) +
             MicroGraphBibTimeRank(21, 2, nothing, nothing, nothing) + MicroGraphNameRow(2, nothing)},
        {BoardKind::Micrograph2High2Wide, MicroGraphRowString(22, 1, 0, bib, name, QStringLiteral("    0.00"), true),
         MicroGraphRowString(22, 1, 3, bib, name, QStringLiteral(" 1:05.32"), false),
         MicroGraphSBString(1, nothing) + MicroGraphSBString(2, nothing) + MicroGraphSBString(3, nothing) +
             MicroGraphSBString(4, nothing)},
    };
    qint64 t = 0;
    for (const auto &c : cases) {
        setup.TimingData.SBIndex = quint8(c.type);
        board.ResetScoreboards();
        board.ScoreboardCountFrom(1, bib, qint32(TenOClock + t), 1);
        tickAt(t + 100);
        EXPECT_EQ(receivedNow(), c.running) << c.type;
        board.ResultToScoreboard(1, bib, 3, 65320, 1);
        tickAt(t + 200);
        EXPECT_EQ(receivedNow(), c.result) << c.type;
        board.ClearScoreboard(1);
        EXPECT_EQ(receivedNow(), c.blank) << c.type;
        // Moves the next case ten seconds on, so its start lies after everything the previous case
        // did and the clock never runs backwards.
        t += 10000;
    }
    // While the single-course screen is open its leader board keeps rows 2 to 4 of the wide board.
    board.SingleCourseScreenOpen = true;
    board.ClearScoreboard(1);
    // The type is still the wide board of the last case, whose clear sent four rows before; now
    // only row 1 is blanked.
    EXPECT_EQ(receivedNow(), MicroGraphSBString(1, nothing));
}

} // namespace
