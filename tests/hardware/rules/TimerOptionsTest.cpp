// The manual timer, the PTB605 / CP 520/705 clock commands and the SRT1000 start-up.

#include "core/base/ErrorTrace.h"
#include "core/records/TimingWindowSettings.h"
#include "hardware/rules/PTBOptions.h"
#include "hardware/rules/SRT1000Setup.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/SummitSrt1000.h"
#include "hardware/rules/TimerLink.h"
#include "hardware/rules/TimerSetup.h"
#include "hardware/rules/TimerSimulator.h"
#include "hardware/rules/TimerTypes.h"
#include "support/CleanProgram.h"
#include "support/FakeTimerLibraries.h"
#include "support/PtyPair.h"

#include <QSerialPort>

#include <gtest/gtest.h>

using namespace pistora;
using test::WaitFor;

namespace {

// A window that is always open. It counts the calls of ShowSetup, so that a test can tell whether
// the display was refreshed.
class ShowingView : public TimerSetupView {
public:
    bool Showing() const override { return true; }
    void ShowSetup() override { ++shown; }
    int shown = 0;
};

// Prepares a setup without any serial device, as the machine's own ports must not matter, and
// offers a pseudo-terminal to tests that need a timer on the line.
class TimerOptionsTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        SerialPort::SetReopenQuietMs(50);
        // The lister and the reopen delay are shared by the whole process, which is why TearDown
        // puts both back before the base class cleans up.
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
        setup.SetView(&window);
    }
    void TearDown() override
    {
        SerialPort::SetReopenQuietMs(500);
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }
    // Puts a timer of the given type on port 3 and returns true once both ends are open. The
    // mapping is left alone, since these tests look at what is sent to the timer.
    bool plugTimer(int type)
    {
        if (!pty.Start())
            return false;
        ThePortNumbers().SetDevice(3, pty.ProgramEnd());
        setup.SetAvailableSerialPorts();
        setup.TimingData.TimerSerialPort = 3;
        setup.TimingData.TimerIndex = qint8(type);
        setup.Initialize();
        peer.setPortName(pty.TestEnd());
        return WaitFor([this] { return setup.TimerSerial->IsOpen(); }) && peer.open(QIODevice::ReadWrite);
    }
    // Returns as soon as enough bytes are there, or whatever has come when the time runs out. An
    // empty result after a short timeout thus shows that nothing was sent.
    QByteArray readPeer(int bytes, int timeoutMs = 2000)
    {
        QByteArray got;
        WaitFor(
            [&] {
                peer.waitForReadyRead(10); // what the event loop took in already counts too
                got += peer.readAll();
                return got.size() >= bytes;
            },
            timeoutMs);
        return got;
    }

    TimerSetup setup;
    ShowingView window;
    TimerLink link{setup};
    test::PtyPair pty;
    QSerialPort peer;
};

TEST(TimerSimulatorLine, IsATagHeuerTLineOf31Characters)
{
    // The time is in microseconds and the last argument supplies the final three digits:
    // 10:00:00.500 with 7 ends in .500007. The length of 31 includes the CR.
    EXPECT_EQ(SimulatedTimerLine(3, 36000500000, 7), "T     00000 03 10:00:00.500007\r");
    EXPECT_EQ(SimulatedTimerLine(8, 33302345000, 998), "T     00000 08 09:15:02.345998\r");
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(SimulatedTimerLine(n, 0, 0).size(), 31) << n;
}

TEST_F(TimerOptionsTest, TheManualTimerFiresImpulsesAsTheTimerWould)
{
    setup.TimingData.TimerIndex = TimerKind::TagPtb605;
    setup.TimingData.TimerMapping = ExternalTimer(TimerKind::TagPtb605).Mapping;
    clock.setTimeOfDayMicro(36000500000); // 10:00:00.500
    // Fixes the random number that fills the last three digits of the next simulated line, so the
    // text can be compared exactly.
    clock.queueRandom({7});
    SimulateTimerInput(link, 3);
    EXPECT_EQ(setup.RawDataText[1], "T     00000 03 10:00:00.500007\r\n");
    // Input 3 starts the right course; the random digits begin with 0.
    ASSERT_EQ(setup.Impulses->DualGrid.RowCount(), 1);
    EXPECT_EQ(setup.Impulses->DualGrid.Row(0).Code, 3);
    // The parser keeps four decimals, so .500007 is queued as .5000 and the 7 is lost. With 412
    // further down, .500412 keeps its 4 and gives 400 microseconds more.
    EXPECT_EQ(setup.Impulses->DualGrid.Row(0).MicroTime, 36000500000);
    EXPECT_EQ(setup.Impulses->TimesGrid.RowCount(), 0);

    // Twice within the start delay: the second is kept but marked.
    clock.queueRandom({412, 3});
    SimulateTimerInput(link, 1);
    // The second impulse on the same input comes 300 ms after the first, inside the start delay,
    // so it gets a row of its own with the Ignored mark.
    clock.advanceMs(300);
    SimulateTimerInput(link, 1);
    ASSERT_EQ(setup.Impulses->TimesGrid.RowCount(), 2);
    EXPECT_EQ(setup.Impulses->TimesGrid.Row(0).MicroTime, 36000500000 + 400);
    EXPECT_EQ(setup.Impulses->TimesGrid.Row(0).Action, "");
    EXPECT_EQ(setup.Impulses->TimesGrid.Row(1).Action, "Ignored (delay)");
    EXPECT_TRUE(setup.TimerInString1.isEmpty());
}

TEST_F(TimerOptionsTest, ATimerOfAnotherFamilyReadsTheManualLineByItsOwnRule)
{
    setup.TimingData.TimerIndex = 3; // TAG Heuer 503
    setup.TimingData.TimerMapping = ExternalTimer(3).Mapping;
    // This type reads nine digits without separators just before the CR, where the simulated line
    // has a decimal point, so no impulse results.
    SimulateTimerInput(link, 1);
    EXPECT_EQ(setup.Impulses->TimesGrid.RowCount(), 0);
    EXPECT_EQ(setup.Impulses->DualGrid.RowCount(), 0);
}

TEST(PtbOptionsLine, SetsTheDateAndTheTimeToStartFrom)
{
    // The date goes out as day, month and two-digit year, and every field is padded to two digits,
    // so 7 and 5 become 07h05.
    EXPECT_EQ(PtbSetTimeLine(QDate(2024, 3, 15), 7, 5), "BDMY15.03.24 07h05\r");
    EXPECT_EQ(PtbSetTimeLine(QDate(2009, 12, 1), 23, 59), "BDMY01.12.09 23h59\r");
}

TEST_F(TimerOptionsTest, ASerialTimerTakesTheClockAndTheClearAsCommands)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugTimer(TimerKind::TagCp520));
    // Empties the line first, as a stray byte would otherwise stand in front of the command
    // compared below.
    readPeer(1, 200); // the XON a shown window may have sent
    // The date comes from the clock and the time from the arguments: the line says 07h05 although
    // the clock stands at 06:58.
    clock.setNow(QDateTime(QDate(2024, 3, 15), QTime(6, 58)));
    EXPECT_TRUE(PtbSendTime(setup, 7, 5));
    EXPECT_EQ(readPeer(19), "BDMY15.03.24 07h05\r");
    EXPECT_TRUE(PtbClearMemory(setup));
    EXPECT_EQ(readPeer(1), "C");

    // A time outside the day and a full transmit buffer send nothing.
    ClearErrorTrace();
    EXPECT_FALSE(PtbSendTime(setup, 24, 0));
    EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("PTBOptions 101 ERangeError"))) << ErrorTrace().toStdString();
    // The command is exactly 19 bytes long, and 19 bytes of free space are still refused, so
    // nothing is sent.
    setup.TimerSerial->SetTxCapacity(19);
    EXPECT_FALSE(PtbSendTime(setup, 7, 5));
    // One silent wait covers both refused commands, the impossible hour and the lack of space.
    EXPECT_EQ(readPeer(1, 200), "");
}

TEST_F(TimerOptionsTest, TheLibraryTimerTakesTheClockAndTheClearThroughTheLibrary)
{
    test::FakePtbLibrary ptb;
    setup.TimingData.TimerSerialPort = 3;
    setup.TimerPortChange(TimerSetupBox::TimerType, TimerKind::PtbLibrary);
    ASSERT_TRUE(setup.PTBSelected);
    clock.setNow(QDateTime(QDate(2024, 3, 15), QTime(6, 58)));
    // Choosing the library timer may already have called the library, so the list is emptied to
    // leave the two commands under test.
    ptb.Calls.clear();
    EXPECT_TRUE(PtbSendTime(setup, 7, 5));
    EXPECT_TRUE(PtbClearMemory(setup));
    EXPECT_EQ(ptb.Calls, (QStringList{"SetDateTime 7", "ClearMemory 7"}));
    PtbClockRecord expected;
    // The record holds the year without its century, as the serial command does.
    expected.Year = 24;
    expected.Month = 3;
    expected.Day = 15;
    expected.Hour = 7;
    expected.Minute = 5;
    EXPECT_EQ(ptb.LastClock, expected);
}

TEST(Srt1000Start, RunsTheStepsInOrderAndResetsOnlyWhenAsked)
{
    test::FakeSrt1000Library srt;
    QStringList steps;
    // The callback gets a text for each step and Running at the end. Without the reset there is no
    // Step 5, and Running follows Step 4 directly.
    InitializeSrt1000Timers(srt, 3, 4, true, [&](const QString &s) { steps << s; });
    EXPECT_EQ(srt.Calls, (QStringList{"initialize", "timers 3", "port 4", "start", "reset"}));
    EXPECT_EQ(steps, (QStringList{"Step 1", "Step 2", "Step 3", "Step 4", "Step 5", "Running"}));

    // Both lists collect across calls, so they are cleared before the second run.
    srt.Calls.clear();
    steps.clear();
    InitializeSrt1000Timers(srt, 1, 2, false, [&](const QString &s) { steps << s; });
    EXPECT_EQ(srt.Calls, (QStringList{"initialize", "timers 1", "port 2", "start"}));
    EXPECT_EQ(steps, (QStringList{"Step 1", "Step 2", "Step 3", "Step 4", "Running"}));
}

TEST(Srt1000Start, TheTimeToSynchroniseToHasNoLeadingZeros)
{
    test::FakeSrt1000Library srt;
    EXPECT_EQ(Srt1000SyncTime(7, 5), "7:5:00");
    EXPECT_EQ(Srt1000SyncTime(14, 30), "14:30:00");
    // The text is passed on unchanged, so the library receives 7:5:00 with the seconds fixed at
    // 00.
    SyncTimers(srt, 1, Srt1000SyncTime(7, 5));
    EXPECT_EQ(srt.Calls, QStringList{"sync 1"});
    EXPECT_STREQ(srt.LastSync.data(), "7:5:00");
}

TEST_F(TimerOptionsTest, TheSrt1000PortIsCheckedAsTheSetUpChecksIt)
{
    // Ports 5 and 6 are taken by the log output and the 2nd timer. Choosing either gives a message
    // and false, and timer 1 keeps port 2.
    TimingWindowSettings.LogSerialPort = 5;
    setup.TimingData.TimerSerialPortTwo = 6;
    setup.TimingData.TimerSerialPort = 2;
    EXPECT_FALSE(Srt1000ChoosePort(setup, 5));
    EXPECT_FALSE(Srt1000ChoosePort(setup, 6));
    EXPECT_EQ(prompts.texts, (QStringList{"Sorry, that serial port is already\rassigned to the Timing Log output",
                                          "Sorry, that serial port is already\rassigned to the 2nd Timer"}));
    EXPECT_EQ(setup.TimingData.TimerSerialPort, 2);
    // The refused choices may have refreshed the window too, so the count is taken here and the
    // accepted port must raise it further.
    const int shown = window.shown;
    EXPECT_TRUE(Srt1000ChoosePort(setup, 4));
    EXPECT_EQ(setup.TimingData.TimerSerialPort, 4);
    EXPECT_GT(window.shown, shown);
}

TEST_F(TimerOptionsTest, NoSrt1000LeavesTimer1WithoutPortAndType)
{
    setup.TimingData.TimerSerialPort = 4;
    setup.TimingData.TimerIndex = TimerKind::SummitSrt1000;
    // Clears port and type together, because 0 means none for both, and then tells the user
    // through a prompt.
    Srt1000NoTimer(setup);
    EXPECT_EQ(setup.TimingData.TimerSerialPort, 0);
    EXPECT_EQ(setup.TimingData.TimerIndex, 0);
    EXPECT_EQ(prompts.texts, QStringList{"The Timer and Serial Port have been set to 'none'\rTo set to a different "
                                         "timer use the menu and go to Timer | Setup and Test"});
}

} // namespace
