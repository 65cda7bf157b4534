/*
 * Checks the path from received bytes to queued impulses, and the switch between serial, LAN and
 * USB timers. TimerLink takes the characters of a read one by one, adds their readable form to the
 * raw data and hands them to a line sink or to the parser, which fills the grids of the
 * TimerSetup. Some tests call the receive methods directly with a recording sink, while others
 * send bytes over a pseudo-terminal. Choosing another link also changes the polling timer, the
 * serial port and the input mapping. The setup, view and link belong to one fixture, and each test
 * fills in the timing data it needs before acting.
 */
#include "hardware/rules/TimerLink.h"

#include "core/base/ErrorTrace.h"
#include "core/records/TimingWindowSettings.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimerSetup.h"
#include "support/LineSinkFunction.h"
#include "online/net/Diagnostics.h"
#include "support/CleanProgram.h"
#include "support/FakeTimerLibraries.h"
#include "support/PtyPair.h"

#include <QSerialPort>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;
using test::WaitFor;

namespace {

// Stands in for the set-up window and records what it is told. Clearing showing lets a test act as
// if the window were closed.
class RawDataView : public TimerSetupView {
public:
    bool Showing() const override { return showing; }
    void ShowSetup() override { ++shown; }
    void AppendRawData(int timer, const QString &text) override { appended[timer] += text; }

    bool showing = true;
    int shown = 0;
    // Indexed by the timer number, 1 or 2, so element 0 stays unused.
    QString appended[3];
};

// Gives each test a setup, a recording window and a link, with no serial device assigned until
// plugTimer or the test does so.
class TimerLinkTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        SerialPort::SetReopenQuietMs(50);
        // With an empty device list and every port number cleared, the serial devices of the
        // machine running the tests cannot influence the result.
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
        setup.SetView(&window);
        // The capture is global; it is reset here and again in TearDown so that text gathered in
        // one test does not appear in the next.
        DiagnosticsCapture() = DiagnosticsCaptureType();
    }
    void TearDown() override
    {
        DiagnosticsCapture() = DiagnosticsCaptureType();
        SerialPort::SetReopenQuietMs(500);
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }
    // Timer 1 on port 3, the program's end of a real pseudo-terminal pair, with the type given.
    bool plugTimer(int type)
    {
        if (!pty.Start())
            return false;
        // The device is assigned before the available ports are worked out, and port, type and
        // mapping are filled in before Initialize, which works from them.
        ThePortNumbers().SetDevice(3, pty.ProgramEnd());
        setup.SetAvailableSerialPorts();
        setup.TimingData.TimerSerialPort = 3;
        setup.TimingData.TimerIndex = qint8(type);
        setup.TimingData.TimerMapping = ExternalTimer(type).Mapping;
        setup.Initialize();
        peer.setPortName(pty.TestEnd());
        // The peer is opened once the program's own port is open. If that wait runs out, && stops
        // here and the caller's assertion reports the failure.
        return WaitFor([this] { return setup.TimerSerial->IsOpen(); }) && peer.open(QIODevice::ReadWrite);
    }
    void send(const QByteArray &bytes)
    {
        peer.write(bytes);
        // QSerialPort buffers writes, so this pushes the bytes out without waiting for the event
        // loop.
        peer.waitForBytesWritten(1000);
    }

    // Declared before the link, which is constructed from a reference to it and so must also be
    // destroyed first.
    TimerSetup setup;
    RawDataView window;
    TimerLink link{setup};
    test::LineSinkFunction sink;
    test::PtyPair pty;
    QSerialPort peer;
};

TEST(TimerLinkText, HowReceivedCharactersShow)
{
    // The raw text turns CR into a line break, shows nothing for 255 and puts other special
    // characters in brackets as numbers, such as (7). The diagnostics give the bare number
    // instead. Being printable is not enough to be shown as itself: '#' comes out as 35.
    const struct {
        quint8 c;
        const char *raw;
        const char *diagnostics;
    } cases[] = {
        {'1', "1", "1"},   {'a', "a", "a"},      {'Z', "Z", "Z"},    {' ', " ", " "},  {':', ":", ":"},
        {'.', ".", "."},   {13, "\r\n", "13"},   {10, "(10)", "10"}, {7, "(7)", "7"},  {'#', "(35)", "35"},
        {255, "", "255"},  {200, "(200)", "200"}, {0, "(0)", "0"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RawCharacterText(c.c), QString::fromLatin1(c.raw)) << int(c.c);
        EXPECT_EQ(DiagnosticsCharacterText(c.c), QString::fromLatin1(c.diagnostics)) << int(c.c);
    }
}

TEST(TimerLinkText, WhetherAPrimaryTimerIsSet)
{
    // The chosen link decides which fields count. Serial (0) needs both a port and a type, LAN (1)
    // needs its own index and USB (2) its own. The row 2, 3, 1, 1, 0 is therefore false although
    // serial and LAN are both filled in, because the USB index is 0.
    const struct {
        int link, port, type, lan, usb;
        bool set;
    } cases[] = {
        {0, 3, 1, 0, 0, true}, {0, 3, 0, 0, 0, false}, {0, 0, 1, 0, 0, false}, {1, 0, 0, 2, 0, true},
        {1, 3, 1, 0, 0, false}, {2, 0, 0, 0, 1, true}, {2, 3, 1, 1, 0, false},
    };
    for (const auto &c : cases) {
        TimingDataType t;
        t.SerialLAN = c.link;
        t.TimerSerialPort = qint8(c.port);
        t.TimerIndex = qint8(c.type);
        t.LANTimerIndex = c.lan;
        t.USBTimerIndex = c.usb;
        EXPECT_EQ(TimerSet(t), c.set) << c.link << " " << c.port << " " << c.type;
    }
}

TEST_F(TimerLinkTest, EachCharacterIsShownAndParsedWithTheDiagnosticsOfTimer1)
{
    QStringList parsed;
    setup.SetLineSink(&sink);
    // The line is passed by reference and this sink appends to it, which is how the buffer checked
    // below comes to hold all the characters.
    sink.take = [&](int timer, int type, QString &line, QChar c) {
        line += c;
        parsed << QStringLiteral("%1 %2 %3").arg(timer).arg(type).arg(c.unicode());
    };
    setup.TimingData.TimerIndex = 14;
    setup.TimingData.TimerIndexTwo = 3;
    DiagnosticsCapture().Capture = true;
    // The byte ff must arrive as character 255 and not as a negative value; it reaches the parser
    // although the raw data shows nothing for it.
    link.TimerSerialRxChar(QByteArray("1a\x07\r\xff", 5));
    EXPECT_EQ(setup.RawDataText[1], "1a(7)\r\n");
    EXPECT_EQ(window.appended[1], "1a(7)\r\n");
    EXPECT_EQ(parsed, (QStringList{"1 14 49", "1 14 97", "1 14 7", "1 14 13", "1 14 255"}));
    EXPECT_EQ(setup.TimerInString1, QString::fromLatin1("1a\x07\r\xff", 5));
    // Each character is bracketed by an Rx B entry and an Rx E entry, so five characters leave ten
    // entries, each ended by CR.
    EXPECT_EQ(DiagnosticsCapture().Diagnostics,
              "Rx B 1\rRx E 1\rRx B a\rRx E a\rRx B 7\rRx E 7\rRx B 13\rRx E 13\rRx B 255\rRx E 255\r");

    // The 2nd timer: its own raw data, buffer and type, and no diagnostics.
    parsed.clear();
    link.TimerSerial2RxChar("12\r");
    EXPECT_EQ(setup.RawDataText[2], "12\r\n");
    EXPECT_EQ(window.appended[2], "12\r\n");
    EXPECT_EQ(parsed, (QStringList{"2 3 49", "2 3 50", "2 3 13"}));
    EXPECT_EQ(setup.TimerInString2, "12\r");
    // Still the ten entries of timer 1: the three characters of the 2nd timer added none.
    EXPECT_EQ(DiagnosticsCapture().Diagnostics.count(QLatin1Char('\r')), 10);

    // While the window is closed the raw data is kept for its next showing.
    window.showing = false;
    link.TimerSerialRxChar("3");
    EXPECT_EQ(setup.RawDataText[1], "1a(7)\r\n3");
    EXPECT_EQ(window.appended[1], "1a(7)\r\n");
}

TEST_F(TimerLinkTest, ACharacterThatFailsCostsOnlyItself)
{
    QString seen;
    setup.SetLineSink(&sink);
    sink.take = [&](int, int, QString &, QChar c) {
        // The exception is caught for each character separately, so 3 still reaches the sink after
        // 2 has failed. The raw data keeps all three, and the trace names the exception.
        if (c == QLatin1Char('2'))
            throw ERangeError("test");
        seen += c;
    };
    link.TimerSerialRxChar("123");
    EXPECT_EQ(seen, "13");
    EXPECT_EQ(setup.RawDataText[1], "123");
    EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("TimingTest 2203 ERangeError"))) << ErrorTrace().toStdString();
}

TEST_F(TimerLinkTest, NoOtherEventRunsBetweenTheCharactersOfARead)
{
    // Were events let run between characters, this timer would fire in the middle of the read.
    QString seenWhenTimerRan;
    QString seen;
    // A zero timeout fires as soon as the event loop runs, so it would reveal any processing of
    // events inside TimerSerialRxChar.
    QTimer::singleShot(0, [&] { seenWhenTimerRan = seen; });
    setup.SetLineSink(&sink);
    sink.take = [&](int, int, QString &, QChar c) { seen += c; };
    link.TimerSerialRxChar("T 123\r");
    EXPECT_EQ(seen, "T 123\r");
    // Had the timer fired too early, it would have copied a partial text, or an empty one that
    // makes this wait run out; both fail the comparison below.
    WaitFor([&] { return !seenWhenTimerRan.isEmpty(); }, 500);
    EXPECT_EQ(seenWhenTimerRan, "T 123\r");
}

TEST_F(TimerLinkTest, ChoosingLanOrUsbTakesTimer1OffItsSerialPort)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugTimer(TimerKind::TagCp520));
    // Leaving the serial link clears the port number as well as closing the port. The polling
    // timer then runs every 250 ms for LAN, and every 1000 ms once USB is chosen.
    link.TimerSerialRadioClick(TimerLinkKind::LAN);
    EXPECT_EQ(setup.TimingData.SerialLAN, 1);
    EXPECT_EQ(setup.TimingData.TimerSerialPort, 0);
    EXPECT_FALSE(setup.TimerSerial->IsOpen());
    EXPECT_TRUE(link.LANUSBTimer->isActive());
    EXPECT_EQ(link.LANUSBTimer->interval(), 250);

    link.TimerSerialRadioClick(TimerLinkKind::USB);
    EXPECT_EQ(setup.TimingData.SerialLAN, 2);
    EXPECT_EQ(link.LANUSBTimer->interval(), 1000);
    EXPECT_TRUE(link.LANUSBTimer->isActive());
}

TEST_F(TimerLinkTest, ChoosingSerialDisconnectsTheLanTimerAndStopsReading)
{
    int ticks = 0;
    QStringList disconnects;
    QString state = QStringLiteral("Connected");
    // Holds references to the test's own variables, so the test can set the state from outside and
    // count the polls. Disconnect notes the state it was called in before changing it.
    struct LanClient : NetworkTimerLink {
        int &ticks;
        QStringList &disconnects;
        QString &state;
        LanClient(int &t, QStringList &d, QString &s) : ticks(t), disconnects(d), state(s) {}
        void Poll() override { ++ticks; }
        QString State() const override { return state; }
        void Disconnect() override
        {
            disconnects << state;
            state = QStringLiteral("Not Connected");
        }
    } client(ticks, disconnects, state);
    link.InstallLANLink(&client);
    link.TimerSerialRadioClick(TimerLinkKind::LAN);
    // A first poll proves that the running timer really reaches the installed client before the
    // link is changed back.
    ASSERT_TRUE(WaitFor([&] { return ticks > 0; }));
    link.TimerSerialRadioClick(TimerLinkKind::Serial);
    EXPECT_EQ(disconnects, QStringList{"Connected"});
    EXPECT_FALSE(link.LANUSBTimer->isActive());
    EXPECT_EQ(setup.TimingData.SerialLAN, 0);
    // A link that is not connected is left as it is.
    link.TimerSerialRadioClick(TimerLinkKind::LAN);
    // The first Disconnect left the state at Not Connected, so this change back to serial does not
    // call it again and the list keeps one entry.
    link.TimerSerialRadioClick(TimerLinkKind::Serial);
    EXPECT_EQ(disconnects.size(), 1);
    // One still connecting is dropped.
    state = QStringLiteral("Connecting...");
    link.TimerSerialRadioClick(TimerLinkKind::LAN);
    link.TimerSerialRadioClick(TimerLinkKind::Serial);
    EXPECT_EQ(disconnects, (QStringList{"Connected", "Connecting..."}));
}

TEST_F(TimerLinkTest, OnlyAChangeOfLinkGivesTheDefaultMapping)
{
    // Each link has a type index of its own, so the default mapping expected after every switch
    // can be told from the other two.
    setup.TimingData.TimerIndex = TimerKind::AlgeTimy;
    setup.TimingData.USBTimerIndex = 1;
    setup.TimingData.LANTimerIndex = 3;
    setup.TimingData.TimerMapping[1][5] = 4; // the user's own: input 5 is intermediate 2
    // A copy to compare with, since the mapping in the setup is overwritten by the switches below.
    const TimerMappingType custom = setup.TimingData.TimerMapping;

    // The link in force clicked again: the user's mapping stays.
    link.TimerSerialRadioClick(TimerLinkKind::Serial);
    EXPECT_EQ(setup.TimingData.TimerMapping, custom);

    link.TimerSerialRadioClick(TimerLinkKind::USB);
    EXPECT_EQ(setup.TimingData.TimerMapping, USBTimer(1).Mapping);
    EXPECT_EQ(setup.TimingData.TimerMapping[2][4], 3); // the Timy's c3 starts the right course
    // A second change by hand, made under USB, shows that a repeated click spares the mapping for
    // this link too and not just for serial.
    setup.TimingData.TimerMapping[1][6] = 5;
    const TimerMappingType customUsb = setup.TimingData.TimerMapping;
    link.TimerSerialRadioClick(TimerLinkKind::USB);
    EXPECT_EQ(setup.TimingData.TimerMapping, customUsb);

    link.TimerSerialRadioClick(TimerLinkKind::LAN);
    EXPECT_EQ(setup.TimingData.TimerMapping, LANTimer(3).Mapping);
    link.TimerSerialRadioClick(TimerLinkKind::Serial);
    EXPECT_EQ(setup.TimingData.TimerMapping, ExternalTimer(TimerKind::AlgeTimy).Mapping);

    // Not while the window is closed.
    window.showing = false;
    // The switch back to serial had put the Timy's default here, so the custom mapping is restored
    // first. The link does change from serial to USB next, which leaves the closed window as the
    // reason why the mapping stays.
    setup.TimingData.TimerMapping = custom;
    link.TimerSerialRadioClick(TimerLinkKind::USB);
    EXPECT_EQ(setup.TimingData.TimerMapping, custom);
}

TEST(TimerLinkText, TheLanAndUsbTimerTypes)
{
    EXPECT_EQ(LANTimer(1).Name, "TAG Heuer CP 540/545");
    EXPECT_EQ(LANTimer(2).Name, "TAG Heuer CP 540/545  Net Times Only");
    EXPECT_EQ(LANTimer(3).Port, 21968);
    EXPECT_EQ(LANTimer(3).InputNames[4], "Lap 2/Aux");
    // An index outside the list gives the entry named none.
    EXPECT_EQ(LANTimer(9).Name, "none");
    // Inputs count from 1 and the Timy's channels from 0, so input 8 is channel 7.
    EXPECT_EQ(USBTimer(1).InputNames[8], "Channel 7");
    EXPECT_EQ(USBTimer(1).Mapping[2][5], 4);
    EXPECT_EQ(USBTimer(1).Mapping[2][3], 0);
}

TEST_F(TimerLinkTest, ThePtbLibrarysMessagesAreParsedAsTLines)
{
    // The fake has to exist before the library type is chosen below, as that choice is what
    // selects the library.
    test::FakePtbLibrary ptb;
    setup.TimingData.TimerSerialPort = 3;
    setup.TimerPortChange(TimerSetupBox::TimerType, TimerKind::PtbLibrary);
    ASSERT_TRUE(setup.PTBSelected);
    // Two messages but one row expected: the garbled one is dropped without disturbing the good
    // one.
    ptb.Messages = {"T     00000 02 09:15:02.345600", "garbled"};
    setup.ReadLibraryTimers();
    ASSERT_EQ(setup.Impulses->TimesGrid.RowCount(), 1);
    EXPECT_EQ(setup.Impulses->TimesGrid.Row(0).Code, 2);
    // 09:15:02 is 9 * 3600 + 15 * 60 + 2 = 33302 seconds; with .345600 that makes 33302345600
    // microseconds.
    EXPECT_EQ(setup.Impulses->TimesGrid.Row(0).MicroTime, ((33302LL * 1000) + 345) * 1000 + 600);
    EXPECT_TRUE(setup.TimerInString1.isEmpty());
}

// Real lines over a pseudo-terminal, as three kinds of timer send them, into the impulse queue.
struct WireCase {
    const char *name;
    int type;
    QByteArray bytes;
    QList<std::pair<qint64, qint64>> rows; // single-course code and time of the queued rows
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of a
// dump of the struct's bytes.
void PrintTo(const WireCase &c, std::ostream *os)
{
    *os << c.name;
}

// Joins the fixture with the parameter, so that TEST_P can use plugTimer and GetParam together.
class TimerLinkWireTest : public TimerLinkTest, public ::testing::WithParamInterface<WireCase> {};

TEST_P(TimerLinkWireTest, LinesFromTheTimerReachTheQueue)
{
    PISTORA_NEED_SOCAT();
    const WireCase &c = GetParam();
    ASSERT_TRUE(plugTimer(c.type));
    // Sent in pieces, as a slow line delivers them.
    for (qsizetype i = 0; i < c.bytes.size(); i += 7) {
        // Seven bytes do not match any line's length, so lines are cut in the middle. The Timy's
        // first piece is " 0017 C", without the channel digit, and the parser must keep it until
        // the rest has come.
        send(c.bytes.mid(i, 7));
        // The condition is never true, so this simply lets the event loop run for 5 ms and the
        // piece be read before the next is sent.
        WaitFor([] { return false; }, 5);
    }
    // Waits for at least the expected rows; the further 50 ms give surplus rows time to appear,
    // and the exact count is checked after that.
    ASSERT_TRUE(WaitFor([&] { return setup.Impulses->TimesGrid.RowCount() >= c.rows.size(); })) << c.name;
    WaitFor([] { return false; }, 50);
    ASSERT_EQ(setup.Impulses->TimesGrid.RowCount(), c.rows.size()) << c.name;
    for (int i = 0; i < c.rows.size(); ++i) {
        EXPECT_EQ(setup.Impulses->TimesGrid.Row(i).Code, c.rows[i].first) << c.name << " row " << i;
        EXPECT_EQ(setup.Impulses->TimesGrid.Row(i).MicroTime, c.rows[i].second) << c.name << " row " << i;
    }
    // The raw data shows what came, a line break for each CR.
    EXPECT_TRUE(setup.RawDataText[1].startsWith(QString::fromLatin1(c.bytes.left(8)))) << c.name;
    // A line feed does not count here: it shows as (10), so the CR LF lines of the CP 540 still
    // give one break each.
    EXPECT_EQ(setup.RawDataText[1].count(QStringLiteral("\r\n")), c.bytes.count('\r')) << c.name;
}

// Each case lists the code and the time in microseconds. For the Timy, 10:00:00.1234 is 36000
// seconds and 123400 microseconds, and channel C0 is input 1. Net times carry 1000 + bib as their
// code, so bib 42 gives 1042 with 65432000 for 1:05.432, and a competitor without a time gets -1.
INSTANTIATE_TEST_SUITE_P(
    Timers, TimerLinkWireTest,
    ::testing::Values(
        // An ALGE Timy: a start and a finish, each line ended by CR, taken at its fourth decimal.
        WireCase{"Timy", TimerKind::AlgeTimy, " 0017 C0  10:00:00.1234 00\r 0017 C1  10:01:05.5670 00\r",
                 {{1, 36000123400}, {2, 36065567000}}},
        // A TAG Heuer CP 540: lines with their checksum after the time, CR LF ended.
        WireCase{"CP540", 23,
                 "TN 0017 0001 01 10:00:00.12345 4F\r\nTN 0018 0001 02 10:01:05.56789 5A\r\n",
                 {{1, 36000123450}, {2, 36065567890}}},
        // A TAG 520/705 sending net times: a run time and a competitor who did not finish.
        WireCase{"TAG net times", TimerKind::TagNetTimes,
                 "R 0001   42    00:01:05.432   \rTA0001   43                   \r",
                 {{1042, 65432000}, {1043, -1}}}),
    [](const ::testing::TestParamInfo<WireCase> &info) {
        // Test names may hold just letters, digits and underscores, so "TAG net times" becomes
        // TAG_net_times.
        std::string name = info.param.name;
        for (char &ch : name)
            if (!isalnum(uchar(ch)))
                ch = '_';
        return name;
    });

} // namespace
