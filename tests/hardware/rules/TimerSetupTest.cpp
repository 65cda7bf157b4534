/*
 * Drives the timer set-up as its window would and checks what is stored, opened and told to the
 * user. A choice goes in through TimerPortChange, TimerPort2Change or TimerType2Change, lands in
 * TimingData, and leads to a serial port or a timer library being opened; messages collect in
 * prompts. Ticks are mostly called by hand, so a test decides when libraries are polled and lost
 * ports looked after. Serial tests need plugTimer first, then a wait for timerOpen, because a port
 * may open later than the call that asked for it.
 */
#include "hardware/rules/TimerSetup.h"

#include "core/base/ErrorTrace.h"
#include "core/model/Defaults.h"
#include "core/records/TimingWindowSettings.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimerTypes.h"
#include "hardware/rules/TimingStation.h"
#include "support/LineSinkFunction.h"
#include "support/CleanProgram.h"
#include "support/FakeTimerLibraries.h"
#include "support/PtyPair.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;
using test::WaitFor;

namespace {

// Stands in for the set-up window: it counts the windows asked for and keeps the raw lines. Its
// showing flag starts as true because the port lists ignore changes while the window is hidden.
class RecordingSetupView : public TimerSetupView {
public:
    bool Showing() const override { return showing; }
    void ShowSetup() override { ++shown; }
    void AddRawDataLine(int timer, const QString &line) override
    {
        // The timer's number goes in front, so lines of the two timers could be told apart in one
        // list.
        rawLines << QStringLiteral("%1:").arg(timer) + line;
    }
    void ShowSrt1000Initialisation() override { ++srtWindows; }

    bool showing = true;
    int shown = 0;
    int srtWindows = 0;
    QStringList rawLines;
};

// Writes one row of a mapping as "input:code" pairs and leaves out inputs with code 0, which are
// unmapped. Inputs count from 1. A row with code 3 at input 4 gives "4:3", and a row without codes
// gives an empty string.
QString Mapped(const TimerMappingType &map, int course)
{
    QStringList pairs;
    for (int input = 1; input <= TimerMappingInputs; ++input)
        if (map[course][input] != 0)
            pairs << QStringLiteral("%1:%2").arg(input).arg(map[course][input]);
    return pairs.join(u' ');
}

class TimerSetupTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // Shortens the wait before a port is opened again, so tests that change settings several
        // times stay quick. The value is static, hence the 500 in TearDown.
        SerialPort::SetReopenQuietMs(50);
        // Only the test's own devices count as the machine's.
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        // Each number loses its device, so a port exists in a test only after SetDevice has named
        // one.
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
        // Without a showing view the port lists would not act, so it is set before a test body
        // runs.
        setup.SetView(&window);
    }
    void TearDown() override
    {
        SerialPort::SetReopenQuietMs(500);
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }

    // Port 3 becomes the program's end of a real pseudo-terminal pair.
    bool plugTimer()
    {
        if (!pty.Start())
            return false;
        // The device is put in place before the set-up takes stock of the ports, so that port 3 is
        // among them.
        ThePortNumbers().SetDevice(3, pty.ProgramEnd());
        setup.SetAvailableSerialPorts();
        return true;
    }
    // Kept apart from plugTimer because a test may have to open the far end again after the pair
    // was stopped and restarted.
    bool openPeer()
    {
        peer.setPortName(pty.TestEnd());
        return peer.open(QIODevice::ReadWrite);
    }
    // What the timer's end received: `bytes` of it, or whatever came within the time.
    QByteArray readPeer(int bytes, int timeoutMs = 10000)
    {
        // Gathers pieces until enough bytes are in. When the time runs out the partial result is
        // returned, so a failed comparison shows what did arrive, and an empty result stands for
        // silence.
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
    // Opening can be pending for a while after a change of settings, so this waits instead of
    // looking once.
    bool timerOpen() { return WaitFor([this] { return setup.TimerSerial->IsOpen(); }); }
    // Gives the messages from index from on; with the earlier size of the list as from, it is
    // empty when nothing new was said.
    QStringList promptsSince(int from) const { return prompts.texts.mid(from); }

    TimingStation station;
    // Bound to the station above, so the two must keep this order.
    TimerSetup &setup = station.Setup;
    RecordingSetupView window;
    test::LineSinkFunction sink;
    test::PtyPair pty;
    QSerialPort peer;
};

TEST_F(TimerSetupTest, StoredPortsThatAreMissingAtStartKeepTheirSettings)
{
    // Three different port numbers, none of which has a device, so the first timer, the second
    // timer and the scoreboard are each reported missing.
    TimingDataType stored;
    stored.TimerSerialPort = 3;
    stored.TimerIndex = 1;
    stored.TimerMapping[1][5] = 4;
    stored.TimerSerialPortTwo = 4;
    stored.TimerIndexTwo = 3;
    stored.SBSerialPort = 5;
    setup.TimingData = stored;
    station.Initialize();

    EXPECT_EQ(prompts.texts,
              (QStringList{"Serial Port 3\r\rSerial port for Timer not found. The setting is kept, and the port is "
                           "opened as soon as it is back.",
                           "Serial Port 4\r\rSerial port for 2nd Timer not found. The setting is kept, and the port "
                           "is opened as soon as it is back.",
                           "Serial Port 5\r\rSerial port for Scoreboard not found. The setting is kept, and the port "
                           "is opened as soon as it is back."}));
    // Nothing of the set-up is lost, apart from the delays taking their default.
    stored.InputDelay[1][1] = 2500;
    // The stored delays were 0 and come back as 2500. Putting that into the expected copy lets the
    // whole record be compared at once, which catches a loss in fields not named here.
    stored.InputDelay[1][2] = 2500;
    EXPECT_EQ(setup.TimingData, stored);
    EXPECT_TRUE(setup.PortMissing(3));
    EXPECT_TRUE(setup.PortsApplied);
    // The tick runs although no port could be opened; it is what takes a port again later.
    EXPECT_TRUE(station.TickTimer->isActive());

    // The set-up's steps of the tick do not ask about a timer port the user was just told is missing.
    const int told = int(prompts.texts.size());
    setup.ReadLibraryTimers();
    setup.LookAfterTimerPorts();
    // A question about a lost port is put off until after the tick, so pending events have to run
    // before its absence means anything.
    QCoreApplication::processEvents();
    EXPECT_EQ(promptsSince(told), QStringList());
}

TEST_F(TimerSetupTest, ChoosingATypeSetsItsPortSettingsAndItsMapping)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugTimer());
    station.Initialize();
    // The port is chosen while the type is still "none", which opens it at 2400 baud; the type
    // chosen next has to bring its own speed.
    setup.TimerPortChange(TimerSetupBox::TimerPort, 3);
    ASSERT_TRUE(timerOpen());
    EXPECT_EQ(setup.TimerSerial->Settings(), (SerialSettings{2400, QLatin1Char('N'), 8, 1})); // "none"

    setup.TimerPortChange(TimerSetupBox::TimerType, TimerKind::AlgeS4At4800);
    ASSERT_TRUE(timerOpen());
    EXPECT_EQ(setup.TimerSerial->Settings(), (SerialSettings{4800, QLatin1Char('N'), 8, 1}));
    EXPECT_EQ(Mapped(setup.TimingData.TimerMapping, 1), "1:1 2:2");
    // The two rows of a type's mapping may differ: this one adds inputs 4 and 5 with codes 3 and 4
    // to the pairs of the first row.
    EXPECT_EQ(Mapped(setup.TimingData.TimerMapping, 2), "1:1 2:2 4:3 5:4");
    const TimerPanelState panel = setup.Timer1Panel();
    // Joins the four settings into one string: "4800", "N", "8" and "1" give "4800N81".
    EXPECT_EQ(panel.Baud + panel.Parity + panel.Bits + panel.StopBits, "4800N81");
    EXPECT_TRUE(panel.SettingsEnabled);
    EXPECT_EQ(panel.OptionsCaption, "Change S4 Baud Rate");

    // The same type again leaves a mapping the user made alone; another type brings its own.
    setup.TimingData.TimerMapping[1][7] = 5;
    setup.TimerPortChange(TimerSetupBox::TimerType, TimerKind::AlgeS4At4800);
    EXPECT_EQ(setup.TimingData.TimerMapping[1][7], 5);
    setup.TimerPortChange(TimerSetupBox::TimerType, TimerKind::TagCp520);
    EXPECT_EQ(Mapped(setup.TimingData.TimerMapping, 2), "1:1 2:2 3:3 4:4");
    // The user's code 5 on input 7 survived choosing the same type but goes with the new type,
    // whose mapping replaces the whole table.
    EXPECT_EQ(setup.TimingData.TimerMapping[1][7], 0);
    ASSERT_TRUE(timerOpen());
    EXPECT_EQ(setup.TimerSerial->Settings().Baud, 9600);
    EXPECT_EQ(prompts.texts, QStringList());
}

TEST_F(TimerSetupTest, APortChangeChecksThePortOfTheListThatChanged)
{
    TimingWindowSettings.LogSerialPort = 3;
    const QString taken = QStringLiteral("Sorry, that serial port is already\rassigned to the Timing Log output");
    // A row holds the ports in force, the list that changed and its new value. The third row is
    // the telling one: the scoreboard sits on the log's port 3, yet a timer type change passes
    // because the timer itself is on port 4.
    const struct {
        const char *name;
        int timerPort, sbPort;
        TimerSetupBox box;
        int value;
        bool refused;
    } cases[] = {
        {"the timer port chosen is the log's", 0, 0, TimerSetupBox::TimerPort, 3, true},
        {"a type change on the log's port", 3, 0, TimerSetupBox::TimerType, 1, true},
        {"a type change while the scoreboard has the log's port", 4, 3, TimerSetupBox::TimerType, 1, false},
        {"a baud change of the scoreboard on the log's port", 4, 3, TimerSetupBox::SBBaud, 9600, true},
        {"the scoreboard port chosen is the log's", 4, 0, TimerSetupBox::SBPort, 3, true},
        {"another timer port", 0, 0, TimerSetupBox::TimerPort, 5, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.texts.clear();
        // Starts each row from an empty set-up, so an accepted change cannot influence the next
        // row.
        setup.TimingData = TimingDataType();
        setup.TimingData.TimerSerialPort = qint8(c.timerPort);
        setup.TimingData.SBSerialPort = quint8(c.sbPort);
        const TimingDataType before = setup.TimingData;
        setup.TimerPortChange(c.box, c.value);
        // Looks for the one message instead of comparing the list, since a change that is accepted
        // may still report a port that cannot be opened.
        EXPECT_EQ(prompts.texts.contains(taken), c.refused);
        if (c.refused) {
            EXPECT_EQ(setup.TimingData, before); // the setting in force stays, and the list shows it
        }
    }
}

TEST_F(TimerSetupTest, WhileTheSrt1000IsTheTimerAnotherChoiceAsksForARestart)
{
    test::FakeSrt1000Library srt;
    const QString restart = QStringLiteral("Because of the way the SRT1000 Timer interfaces\rwith the software you'll "
                                           "need to restart the\rsoftware to change to a different timer.\rThe timer "
                                           "settings have been disabled for now...");
    for (const auto box : {TimerSetupBox::TimerPort, TimerSetupBox::TimerType}) {
        prompts.texts.clear();
        setup.TimingData.TimerIndex = TimerKind::SummitSrt1000;
        setup.TimingData.TimerSerialPort = 3;
        // The new value has to suit the list: port 4 for the port list, another timer type for the
        // type list.
        setup.TimerPortChange(box, box == TimerSetupBox::TimerPort ? 4 : TimerKind::TagCp520);
        EXPECT_EQ(prompts.texts, QStringList{restart});
        // Neither the old nor the new choice stays: type and port both go to 0 until the restart.
        EXPECT_EQ(setup.TimingData.TimerIndex, 0);
        EXPECT_EQ(setup.TimingData.TimerSerialPort, 0);
    }
    // "none" as the type applies as usual.
    prompts.texts.clear();
    // The port is 0 here, and choosing "none" only lets the timer go, so no restart is asked for.
    setup.TimingData.TimerIndex = TimerKind::SummitSrt1000;
    setup.TimingData.TimerSerialPort = 0;
    setup.TimerPortChange(TimerSetupBox::TimerType, TimerKind::None);
    EXPECT_FALSE(prompts.texts.contains(restart));
    EXPECT_EQ(setup.TimingData.TimerIndex, 0);
}

TEST_F(TimerSetupTest, ThePortListsActOnlyWhileTheWindowShows)
{
    // Changes that arrive while the window is hidden are ignored by all three lists, so the record
    // still equals a fresh one.
    window.showing = false;
    setup.TimerPortChange(TimerSetupBox::TimerPort, 3);
    setup.TimerPort2Change(4);
    setup.TimerType2Change(3);
    EXPECT_EQ(setup.TimingData, TimingDataType());
}

TEST_F(TimerSetupTest, TheSecondTimerRefusesAPortInUseAndStartsWithNoInputMapped)
{
    setup.TimingData.TimerSerialPort = 3;
    setup.TimingData.SBSerialPort = 5;
    TimingWindowSettings.LogSerialPort = 6;
    // Each row pairs a port with the words that end the refusal, so the message has to name the
    // right owner.
    const struct {
        int port;
        const char *owner;
    } taken[] = {{3, "1st Timer"}, {5, "Scoreboard"}, {6, "Timing Log output"}};
    for (const auto &t : taken) {
        prompts.texts.clear();
        setup.TimerPort2Change(t.port);
        EXPECT_EQ(prompts.texts,
                  QStringList{QStringLiteral("Sorry, that serial port is already\rassigned to the ") +
                              QString::fromLatin1(t.owner)});
        EXPECT_EQ(setup.TimingData.TimerSerialPortTwo, 0);
    }
    // A code is planted first to show that choosing a type clears the table. The second timer does
    // not take over the type's own mapping as the first one does, so the inputs are left for the
    // user to map.
    setup.TimingData.TimerMappingTwo[1][1] = 3;
    setup.TimerType2Change(TimerKind::TagCp520);
    EXPECT_EQ(setup.TimingData.TimerIndexTwo, TimerKind::TagCp520);
    EXPECT_EQ(Mapped(setup.TimingData.TimerMappingTwo, 1) + Mapped(setup.TimingData.TimerMappingTwo, 2), "");
    EXPECT_TRUE(setup.MappingButton2Enabled());
}

TEST_F(TimerSetupTest, APortThatCannotBeOpenedIsReportedAndKeepsItsSetting)
{
    // The port number has a device, but its path does not exist, so it is the opening that fails.
    ThePortNumbers().SetDevice(3, QStringLiteral("/nonexistent/ttyUSB0"));
    setup.TimingData.TimerIndex = TimerKind::TagCp520;
    setup.TimerPortChange(TimerSetupBox::TimerPort, 3);
    EXPECT_EQ(prompts.texts, QStringList{"Serial Port 3 for Timer cannot be found"});
    EXPECT_TRUE(view.calls.contains(QStringLiteral("Beep")));
    // The number stays stored after the failure, so the user need not choose it again once the
    // device is there.
    EXPECT_EQ(setup.TimingData.TimerSerialPort, 3);

    prompts.texts.clear();
    // With no type chosen yet, this only has to store port 4. The device is named afterwards, and
    // the type change below is what tries to open it.
    setup.TimerPort2Change(4);
    ThePortNumbers().SetDevice(4, QStringLiteral("/nonexistent/ttyUSB1"));
    setup.TimerType2Change(TimerKind::TagCp520);
    // Only the last message is compared, because the earlier steps may have left others.
    EXPECT_EQ(prompts.texts.last(), "Serial 2 Port 4 for Timer cannot be found");
    EXPECT_EQ(setup.TimingData.TimerSerialPortTwo, 4);
}

TEST_F(TimerSetupTest, WithoutTheSrt1000LibraryAnotherTimerIsChosenAsUsual)
{
    // The missing library took no line, so nothing waits for a restart.
    setup.TimingData.TimerSerialPort = 3;
    // No fake library exists in this test, so the type cannot be started. The user gets one
    // message, and the panel stays usable instead of being locked until a restart.
    setup.TimerPortChange(TimerSetupBox::TimerType, TimerKind::SummitSrt1000);
    EXPECT_EQ(prompts.texts, QStringList{Srt1000LibraryMissingText()});
    EXPECT_TRUE(setup.Timer1Panel().SettingsEnabled);
    prompts.texts.clear();
    ThePortNumbers().SetDevice(4, QStringLiteral("/nonexistent/ttyUSB0"));
    setup.TimerPortChange(TimerSetupBox::TimerPort, 4);
    setup.TimerPortChange(TimerSetupBox::TimerType, TimerKind::TagCp520);
    for (const QString &text : prompts.texts)
        EXPECT_FALSE(text.contains(QStringLiteral("restart"))) << text.toStdString();
    // Type, port and mapping are all those of the newly chosen timer, so nothing of the failed
    // choice remains.
    EXPECT_EQ(setup.TimingData.TimerIndex, TimerKind::TagCp520);
    EXPECT_EQ(setup.TimingData.TimerSerialPort, 4);
    EXPECT_EQ(setup.TimingData.TimerMapping, ExternalTimer(TimerKind::TagCp520).Mapping);
}

TEST_F(TimerSetupTest, WithoutThePtbLibraryTheUserIsToldItIsNotInstalled)
{
    setup.TimingData.TimerSerialPort = 3;
    setup.TimerPortChange(TimerSetupBox::TimerType, TimerKind::PtbLibrary);
    EXPECT_EQ(prompts.texts, QStringList{PtbLibraryMissingText()});
    EXPECT_TRUE(view.calls.contains(QStringLiteral("Beep")));
    EXPECT_FALSE(setup.PTBSelected);
    EXPECT_EQ(setup.PTBHandle, 0);
    // The failed type costs the user only the timer itself; the port chosen for it is kept.
    EXPECT_EQ(setup.TimingData.TimerSerialPort, 3);

    // With the library there, a timer that does not answer on the port is not found.
    test::FakePtbLibrary ptb;
    // A handle of 0 is the library's way of saying that no timer was opened on the port. That
    // leads to the ordinary "cannot be found" message, not to the one about a missing library.
    ptb.HandleToGive = 0;
    prompts.texts.clear();
    setup.ApplyTimerSettings(3, TimerKind::PtbLibrary);
    EXPECT_EQ(prompts.texts, QStringList{"Serial Port 3 for Timer cannot be found"});
    EXPECT_FALSE(setup.PTBSelected);
}

TEST_F(TimerSetupTest, ThePtbLibraryTimerIsOpenedAndReadByTheTick)
{
    test::FakePtbLibrary ptb;
    QStringList parsed;
    // Flattens the four arguments into one string, so timer 1 of type 15 with a closing carriage
    // return reads "1 15", the text, then 13.
    sink.take = [&](int timer, int type, QString &line, QChar c) {
        parsed << QStringLiteral("%1 %2 %3 %4").arg(timer).arg(type).arg(line).arg(c.unicode());
    };
    setup.SetLineSink(&sink);
    setup.TimingData.TimerSerialPort = 3;
    setup.TimerPortChange(TimerSetupBox::TimerType, TimerKind::PtbLibrary);
    EXPECT_EQ(ptb.Calls, (QStringList{"Open 3", "EnableMessage 7 -1"}));
    EXPECT_TRUE(setup.PTBSelected);
    // The library has port 3 in its own hands, so the set-up's serial port must stay closed.
    EXPECT_FALSE(setup.TimerSerial->IsOpen());
    EXPECT_TRUE(setup.Timer1Panel().PrinterControlsVisible);
    EXPECT_EQ(prompts.texts, QStringList());

    const QByteArray full = "T 0001 01 09:15:02.3456 00 ABCDE"; // 32 characters
    // The second message is 40 characters long and is cut to the first 32, so "overflow" does not
    // reach the parser or the raw data. One tick takes both waiting messages.
    ptb.Messages = {"T  12 03 10:00:00.1000", full + "overflow"};
    station.Tick();
    EXPECT_EQ(parsed, (QStringList{"1 15 T  12 03 10:00:00.1000 13", "1 15 " + QString::fromLatin1(full) + " 13"}));
    EXPECT_EQ(setup.RawDataText[1], "T  12 03 10:00:00.1000\r\n" + QString::fromLatin1(full) + "\r\n");
    EXPECT_EQ(window.rawLines.size(), 2);

    // Another port moves the library's timer there; another type lets it go.
    ptb.Calls.clear();
    ptb.HandleToGive = 8;
    setup.TimerPortChange(TimerSetupBox::TimerPort, 4);
    // The old handle is closed before the new port is opened, and messages are enabled again for
    // the new handle 8.
    EXPECT_EQ(ptb.Calls, (QStringList{"Close 7", "Open 4", "EnableMessage 8 -1"}));
    EXPECT_EQ(setup.PTBHandle, 8);
    setup.TimerPortChange(TimerSetupBox::TimerType, TimerKind::TagCp520);
    EXPECT_EQ(ptb.Calls.last(), "Close 8");
    EXPECT_FALSE(setup.PTBSelected);
}

TEST_F(TimerSetupTest, WithoutTheSrt1000LibraryTheUserIsTold)
{
    setup.TimingData.TimerSerialPort = 3;
    setup.TimerPortChange(TimerSetupBox::TimerType, TimerKind::SummitSrt1000);
    EXPECT_EQ(prompts.texts, QStringList{Srt1000LibraryMissingText()});
    // The initialisation window is skipped when there is no library to initialise.
    EXPECT_EQ(window.srtWindows, 0);
}

TEST_F(TimerSetupTest, Srt1000RecordsArePolledQuietlyAndLeftToTheKeypadsWhileTheyAreOpen)
{
    test::FakeSrt1000Library srt;
    setup.TimingData.TimerSerialPort = 3;
    setup.TimerPortChange(TimerSetupBox::TimerType, TimerKind::SummitSrt1000);
    EXPECT_EQ(window.srtWindows, 1);
    setup.TimingData.TimerMapping[1][11] = 3; // device 2 input 3 is raw input 11
    setup.TimingData.TimerMapping[2][11] = 4;
    // One good record, one from a device that has no mapping, and one whose minutes cannot be
    // read. The closing X is not part of the time and is missing from the raw text below.
    srt.Records = {test::TimerRecord(2, 3, "9:05:03.123X"), test::TimerRecord(7, 1, "9:05:04.000X"),
                   test::TimerRecord(1, 1, "9:0x:05.000X")};
    // The check below looks at the start of the trace, so earlier entries have to go.
    ClearErrorTrace();
    // A tick asks for a single record, so three records need three ticks.
    for (int i = 0; i < 3; ++i)
        station.Tick();

    ASSERT_EQ(setup.Impulses->TimesGrid.RowCount(), 1);
    const ImpulseRow &row = setup.Impulses->TimesGrid.Row(0);
    EXPECT_EQ(row.Code, 3);
    // 9:05:03.123 is 32703 seconds, which gives 32703123000 microseconds. That does not fit in 32
    // bits, hence the qint64 at the start of the sum.
    EXPECT_EQ(row.MicroTime, (qint64(9 * 3600 + 5 * 60 + 3) * 1000 + 123) * 1000);
    // The same impulse takes its code from the second mapping row for this grid, 4 instead of 3.
    EXPECT_EQ(setup.Impulses->DualGrid.Row(0).Code, 4);
    // Raw data lists device 7 although its input is unmapped and gives no impulse; the garbled
    // record is in neither place.
    EXPECT_EQ(setup.RawDataText[1], "Device 2 Input 3 at 9:05:03.123\r\nDevice 7 Input 1 at 9:05:04.000\r\n");
    // The garbled time raised no box inside the poll; the trace has it.
    EXPECT_EQ(prompts.texts, QStringList());
    EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("SummitSRT1000 102 EConvertError"))) << ErrorTrace().toStdString();
    EXPECT_EQ(srt.Requests, (QList<qint32>{1, 1, 1}));

    setup.KeypadsOpen = true;
    srt.Records = {test::TimerRecord(1, 1, "9:06:00.000X")};
    station.Tick();
    // The count of requests stays at 3 and the record stays in the library, so the keypads can
    // fetch it themselves.
    EXPECT_EQ(srt.Requests.size(), 3);
    EXPECT_EQ(srt.Records.size(), 1);
}

TEST_F(TimerSetupTest, ALostTimerPortIsAskedAboutOnceAndTakenAgainWhenItIsBack)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugTimer());
    int ticks = 0;
    QObject::connect(&station, &TimingStation::Ticked, [&] { ++ticks; });
    setup.TimingData.TimerSerialPort = 3;
    setup.TimingData.TimerIndex = TimerKind::TagCp520;
    station.Initialize();
    ASSERT_TRUE(timerOpen());
    ASSERT_TRUE(openPeer());

    peer.close();
    // The far end is closed first; stopping the pair then takes the program's device away while
    // its port is still open.
    pty.Stop(); // the adapter is pulled out
    ASSERT_TRUE(WaitFor([this] { return !setup.TimerSerial->IsOpen(); }));

    // The tick goes on and does not ask inside itself; the question comes once, after it.
    const QString question = QStringLiteral("Serial Port for Timer (3) could not be opened.\r\rTry again?");
    // The answer is laid ready before the question can come, since the box appears while events
    // are processed.
    prompts.answer(PromptButton::No);
    station.Tick();
    EXPECT_EQ(prompts.texts, QStringList());
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.texts, QStringList{question});
    for (int i = 0; i < 20; ++i) {
        station.Tick();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(prompts.texts, QStringList{question});
    // One tick before the loop and 20 inside it: the lost port and its question cut none of them
    // short.
    EXPECT_EQ(ticks, 21);
    EXPECT_EQ(setup.TimingData.TimerSerialPort, 3);

    // Applying the settings again tells once more, and only once.
    prompts.texts.clear();
    setup.ApplyTimerSettings(3, TimerKind::TagCp520);
    // The renewed attempt has to be over before the ticks below, otherwise its message could still
    // be on its way.
    ASSERT_TRUE(WaitFor([this] { return !setup.TimerSerial->OpenPending(); }));
    for (int i = 0; i < 5; ++i) {
        station.Tick();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(prompts.texts, QStringList{"Serial Port 3 for Timer cannot be found"});

    // The adapter is plugged in again: the port is taken again without a question.
    prompts.texts.clear();
    ASSERT_TRUE(pty.Start());
    // The tick is what tries the port again, so it has to run inside the wait.
    ASSERT_TRUE(WaitFor([this] {
        station.Tick();
        return setup.TimerSerial->IsOpen();
    }));
    EXPECT_EQ(prompts.texts, QStringList());
    ASSERT_TRUE(openPeer());
    QByteArray received;
    // An open port is not proof enough: bytes sent from the new far end must also come through the
    // same SerialPort object.
    QObject::connect(setup.TimerSerial, &SerialPort::Received, [&](const QByteArray &bytes) { received += bytes; });
    peer.write("back\r");
    EXPECT_TRUE(WaitFor([&] { return received == "back\r"; }));
}

TEST_F(TimerSetupTest, ThePortMonitorTellsOfRemovedAndAddedPortsAndKeepsTheSettings)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugTimer());
    setup.TimingData.TimerSerialPort = 3;
    setup.TimingData.TimerIndex = TimerKind::TagCp520;
    station.Initialize();
    ASSERT_TRUE(timerOpen());
    setup.FormShow();
    EXPECT_TRUE(setup.PortManagerTimer->isActive());

    pty.Stop();
    // The timer's handler is called directly, so the test does not wait for its interval.
    setup.PortManagerTimerTimer();
    EXPECT_EQ(prompts.texts, QStringList{"Serial port 3 has been removed!"});
    EXPECT_FALSE(setup.TimerSerial->IsOpen());
    // Removal closes the port but leaves its number in the set-up, which is how the port can be
    // opened again below without a new choice.
    EXPECT_EQ(setup.TimingData.TimerSerialPort, 3);
    EXPECT_TRUE(setup.PortMissing(3));
    EXPECT_TRUE(setup.PortManagerTimer->isActive());

    ASSERT_TRUE(pty.Start());
    setup.PortManagerTimerTimer();
    EXPECT_EQ(prompts.texts.last(), "Serial port 3 has been added!");
    EXPECT_FALSE(setup.PortMissing(3));
    // The monitor only starts the opening, so the test waits for it.
    EXPECT_TRUE(timerOpen());

    setup.FormHide();
    EXPECT_FALSE(setup.PortManagerTimer->isActive());
}

TEST_F(TimerSetupTest, TheS4BaudRateCodeGoesToTheTimer)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugTimer());
    ASSERT_TRUE(openPeer());
    // The type in force decides the direction: a timer set to 2400 is offered 4800 and the other
    // way round, each with its own code byte followed by a carriage return.
    const struct {
        int type;
        const char *from, *to;
        QByteArray code;
    } cases[] = {{TimerKind::AlgeS4At2400, "2400", "4800", QByteArray("\x89\r")},
                 {TimerKind::AlgeS4At4800, "4800", "2400", QByteArray("\x8A\r")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        setup.ApplyTimerSettings(3, c.type);
        ASSERT_TRUE(timerOpen());
        prompts.texts.clear();
        prompts.answer(PromptButton::Ok);
        setup.ChangeS4BaudRate();
        // Must hold before both texts are read by index: the first is the question, the second
        // tells the user what to do after sending.
        ASSERT_EQ(prompts.texts.size(), 2);
        EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral(
            "Press OK to send a code to the S4 to change the Baud rate\rfrom %1 to %2.\r\r").arg(c.from, c.to)));
        EXPECT_TRUE(prompts.texts[1].startsWith(QStringLiteral("The S4 should now be at %1\r\r").arg(c.to)));
        EXPECT_EQ(readPeer(2), c.code);
    }
    prompts.answer(PromptButton::Cancel);
    setup.ChangeS4BaudRate();
    // After Cancel no byte may reach the timer; 300 ms of silence stand for that.
    EXPECT_EQ(readPeer(1, 300), QByteArray());
}

TEST_F(TimerSetupTest, ShowingTheWindowSendsXonToATagHeuerTimer)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugTimer());
    ASSERT_TRUE(openPeer());
    setup.ApplyTimerSettings(3, TimerKind::TagCp520);
    ASSERT_TRUE(timerOpen());
    setup.FormShow();
    // Hexadecimal 11 is the XON character, which lets a sender that was halted by flow control go
    // on.
    EXPECT_EQ(readPeer(1), QByteArray("\x11"));
    setup.ApplyTimerSettings(3, TimerKind::AlgeS4At4800);
    ASSERT_TRUE(timerOpen());
    setup.FormShow();
    // Another make of timer gets nothing when the window is shown, although its port is open just
    // the same.
    EXPECT_EQ(readPeer(1, 300), QByteArray());
}

TEST_F(TimerSetupTest, WhatTheTimerChoiceMakesTheWindowOffer)
{
    // The link is 0 for serial, 1 for LAN and 2 for USB, and decides which of the type columns
    // counts. Mapping and printer are separate answers: a USB Timy has inputs to map but no
    // printer, while LAN type 2 has a printer but no mapping.
    const struct {
        const char *name;
        int link, port, type, lanType, usbType;
        bool timy, rei2, cp540, mapping, printer;
    } cases[] = {
        {"no timer", 0, 0, 0, 0, 0, false, false, false, false, false},
        {"serial Timy", 0, 3, 14, 0, 0, true, false, false, true, true},
        {"Timy type without a port", 0, 0, 14, 0, 0, false, false, false, true, false},
        {"USB Timy", 2, 0, 0, 0, 1, true, false, false, true, false},
        {"REI2", 0, 3, 16, 0, 0, false, true, false, true, true},
        {"serial CP 540", 0, 3, 23, 0, 0, false, false, true, true, true},
        {"net times", 0, 3, 20, 0, 0, false, false, false, false, false},
        {"LAN CP 540", 1, 0, 0, 1, 0, false, false, true, true, true},
        {"LAN type 2", 1, 0, 0, 2, 0, false, false, true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The record is not reset between rows, so a row has to write all five fields that the
        // answers depend on.
        TimingDataType &t = setup.TimingData;
        t.SerialLAN = c.link;
        t.TimerSerialPort = qint8(c.port);
        t.TimerIndex = qint8(c.type);
        t.LANTimerIndex = c.lanType;
        t.USBTimerIndex = c.usbType;
        EXPECT_EQ(setup.TIMY(), c.timy);
        EXPECT_EQ(setup.REI2(), c.rei2);
        EXPECT_EQ(setup.CP540(), c.cp540);
        EXPECT_EQ(setup.MappingButtonEnabled(), c.mapping);
        EXPECT_EQ(setup.Timer1Panel().PrinterControlsVisible, c.printer);
        EXPECT_EQ(setup.Timer1Panel().TimyGuideVisible, c.timy);
    }
}

TEST_F(TimerSetupTest, TheDelayEditsStoreBothDelays)
{
    // The edits hold seconds as text and the record holds milliseconds, so "1.20" becomes 1200.
    // The first value is also handed on to the impulses as the start delay.
    setup.StoreDelays(QStringLiteral("1.20"), QStringLiteral("3.00"));
    EXPECT_EQ(setup.TimingData.InputDelay[1][1], 1200);
    EXPECT_EQ(setup.TimingData.InputDelay[1][2], 3000);
    EXPECT_EQ(setup.Impulses->StartDelayMs(), 1200);
}

} // namespace
