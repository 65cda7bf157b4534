/*
 * Checks the text and the route of what a timer's printer gets, first through plain functions and
 * then through the sending code. A test chooses a timer by writing into TimingData, calls
 * SendToPrinter or PrintTimerReport on the station's printer, and compares what reaches a
 * pseudo-terminal, a fake library or a recording LAN link. The fixture owns the station, and
 * OpenTimerOnPty has to succeed before a test reads from the serial side.
 */
#include "hardware/rules/TimerPrinter.h"

#include "core/records/TimingWindowSettings.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimerSetup.h"
#include "hardware/rules/TimerTypes.h"
#include "hardware/rules/TimingStation.h"
#include "support/CleanProgram.h"
#include "support/FakeTimerLibraries.h"
#include "support/PtyPair.h"

#include <QSerialPort>

#include <gtest/gtest.h>

using namespace pistora;
using test::WaitFor;

namespace {

// Stays installed in the printer for as long as it lives and takes itself out in the destructor,
// so the printer keeps no dangling pointer. As a local of a test it goes before the fixture's
// station does.
class RecordingLanLink : public TimerPrinterLanLink {
public:
    explicit RecordingLanLink(TimerPrinter &printer) : printer_(printer) { printer_.InstallLanLink(this); }
    ~RecordingLanLink() override { printer_.InstallLanLink(nullptr); }
    bool Connected() const override { return connected; }
    void WriteLine(const QByteArray &bytes) override { lines << bytes; }
    bool connected = true;
    QList<QByteArray> lines;

private:
    TimerPrinter &printer_;
};

class TimerPrinterTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // The quiet time and the device lister outlast a single test, so TearDown sets both again.
        SerialPort::SetReopenQuietMs(50);
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
    }
    void TearDown() override
    {
        // Lines that a failed test left waiting are dropped first, while the station and its port
        // still exist.
        station.Printer.Queue.Clear();
        SerialPort::SetReopenQuietMs(500);
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }
    // Timer 1 of the set-up on a real pseudo-terminal; the test reads what the "timer" gets.
    bool OpenTimerOnPty(int type)
    {
        if (!pty.Start())
            return false;
        // Port 2 has to stand for the pseudo-terminal before Open is called on it.
        ThePortNumbers().SetDevice(2, pty.ProgramEnd());
        setup.TimingData.TimerSerialPort = 2;
        setup.TimingData.TimerIndex = qint8(type);
        setup.TimerSerial->SetPortNumber(2);
        peer.setPortName(pty.TestEnd());
        return setup.TimerSerial->Open() == SerialPort::OpenResult::Opened && peer.open(QIODevice::ReadWrite);
    }
    // Returns once size bytes are in, or with whatever came when the time is up. Extra bytes are
    // kept, so a comparison also catches too much output.
    QByteArray Read(qsizetype size, int timeoutMs = 10000)
    {
        QByteArray received;
        WaitFor(
            [&] {
                peer.waitForReadyRead(10); // what the event loop took in already counts too
                received += peer.readAll();
                return received.size() >= size;
            },
            timeoutMs);
        return received;
    }

    TimingStation station;
    // Refers into station, which therefore has to be declared above it.
    TimerSetup &setup = station.Setup;
    test::PtyPair pty;
    QSerialPort peer;
};

TEST_F(TimerPrinterTest, EachTimerGetsItsOwnPrinterLine)
{
    EXPECT_EQ(CP540Checksum("PL A"), "00FD"); // 80 + 76 + 32 + 65 = 253
    EXPECT_EQ(CP540SerialPrinterLine("A"), QByteArray("#PL A\t00FD\r\n"));
    EXPECT_EQ(CP540LanPrinterLine("A"), QByteArray("#PL A\t"));
    // The sum wraps at 16 bits: 188 + 73200 = 73388, less 65536 leaves 7852, which is 1EAC in
    // hexadecimal.
    EXPECT_EQ(CP540Checksum("PL " + QString(600, QLatin1Char('z'))), "1EAC"); // (188 + 600 * 122) mod 65536
    const QString long120 = QString(100, QLatin1Char('a')) + QString(20, QLatin1Char('b'));
    // The text is cut to 99 characters, so even the hundredth "a" goes; with DTP and the carriage
    // return that makes 103 bytes.
    EXPECT_EQ(TimyPrinterLine(long120), "DTP" + QByteArray(99, 'a') + "\r");
    // The two UTF-8 bytes of the accented letter become one Latin-1 byte, EB. The literal is split
    // after the leading byte because the hex escape would otherwise swallow the digit 1.
    EXPECT_EQ(Rei2PrinterLine(QString::fromUtf8("1 Zo\xc3\xab 1:02.34")), QByteArray("\x19" "1 Zo\xeb 1:02.34\r\n"));
}

TEST_F(TimerPrinterTest, TheLineFollowsThePrimaryTimer)
{
    // The rows share one 30-character text, so the cut to 24 for the PTB605 stands out against
    // timers that take it whole. An empty PrinterLine means there is nothing to print.
    const struct {
        const char *name;
        std::function<void(TimerSetup &)> set;
        PrinterLine line;
    } rows[] = {
        {"PTB605 library: 24 characters",
         [](TimerSetup &s) { s.PTBSelected = true; },
         {PrinterRoute::Ptb, QByteArray("123456789012345678901234")}},
        {"serial Timy",
         [](TimerSetup &s) { s.TimingData.TimerSerialPort = 1, s.TimingData.TimerIndex = TimerKind::AlgeTimy; },
         {PrinterRoute::Serial, QByteArray("DTP123456789012345678901234567890\r")}},
        {"USB Timy: no printer command",
         [](TimerSetup &s) { s.TimingData.SerialLAN = 2, s.TimingData.USBTimerIndex = 1; },
         {}},
        {"REI2",
         [](TimerSetup &s) { s.TimingData.TimerSerialPort = 1, s.TimingData.TimerIndex = TimerKind::MicroGateRei2; },
         {PrinterRoute::Serial, QByteArray("\x19" "123456789012345678901234567890\r\n")}},
        {"CP 540 on the serial link",
         [](TimerSetup &s) { s.TimingData.TimerSerialPort = 1, s.TimingData.TimerIndex = 23; },
         {PrinterRoute::Serial, CP540SerialPrinterLine("123456789012345678901234567890")}},
        {"CP 540 on the LAN",
         [](TimerSetup &s) { s.TimingData.SerialLAN = 1, s.TimingData.LANTimerIndex = 2; },
         {PrinterRoute::Lan, QByteArray("#PL 123456789012345678901234567890\t")}},
        {"a timer without a printer",
         [](TimerSetup &s) { s.TimingData.TimerSerialPort = 1, s.TimingData.TimerIndex = TimerKind::AlgeS4At4800; },
         {}},
        {"no timer", [](TimerSetup &) {}, {}},
    };
    for (const auto &row : rows) {
        TimerSetup s;
        row.set(s);
        EXPECT_EQ(PrinterLineFor(s, "123456789012345678901234567890"), row.line) << row.name;
    }
}

TEST_F(TimerPrinterTest, ATimyPrintsOnItsSerialPortWhileThereIsRoom)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(OpenTimerOnPty(TimerKind::AlgeTimy));
    const QString line = QString(100, QLatin1Char('a')) + QString(20, QLatin1Char('b'));
    station.Printer.SendToPrinter(line);
    EXPECT_EQ(Read(103), "DTP" + QByteArray(99, 'a') + "\r");

    // "Enable Timer Printing" off: nothing.
    TimingWindowSettings.TimerPrinting = false;
    station.Printer.SendToPrinter("off");
    TimingWindowSettings.TimerPrinting = true;
    // No room for the line (its length plus 4): dropped, the timer never waits.
    setup.TimerSerial->SetTxCapacity(10);
    // Six characters plus 4 make 10, exactly the capacity, and that already counts as no room.
    station.Printer.SendToPrinter("123456");
    setup.TimerSerial->SetTxCapacity(4096);
    station.Printer.SendToPrinter("next");
    // Either of the dropped lines would have arrived ahead of this one, so reading just these 8
    // bytes proves that both are gone.
    EXPECT_EQ(Read(8), "DTPnext\r");
}

TEST_F(TimerPrinterTest, ThePTB605PrintsThroughItsLibrary)
{
    test::FakePtbLibrary library;
    setup.PTBSelected = true;
    setup.PTBHandle = 7;
    station.Printer.SendToPrinter("Start List - MEN 30 characters");
    EXPECT_EQ(library.Calls, QStringList{"WriteToPrinter 7 Start List - MEN 30 char"});
    station.Printer.SendToPrinter("short");
    EXPECT_EQ(library.Calls.last(), "WriteToPrinter 7 " + QString("short").leftJustified(24));

    // With printing off the timing screens' lines stay off the printer, but a report from the
    // preview still prints.
    library.Calls.clear();
    TimingWindowSettings.TimerPrinting = false;
    station.Printer.SendToPrinter("result");
    EXPECT_TRUE(library.Calls.isEmpty());
    station.Printer.PrintTimerReport({"line 1", "line 2"}, 2);
    EXPECT_EQ(library.Calls.size(), 4);
    EXPECT_EQ(library.Calls[2], "WriteToPrinter 7 " + QString("line 1").leftJustified(24));
}

TEST_F(TimerPrinterTest, ACP540OnTheLANPrintsOnlyWhileConnected)
{
    RecordingLanLink link(station.Printer);
    setup.TimingData.SerialLAN = 1;
    setup.TimingData.LANTimerIndex = 1;
    station.Printer.SendToPrinter("1  12 Smith     1:02.34");
    link.connected = false;
    station.Printer.SendToPrinter("lost");
    // The link records whatever it is handed, so the printer itself has to ask Connected, in this
    // call as in SendToPrinter.
    station.Printer.SendTo540Printer("also lost");
    EXPECT_EQ(link.lines, QList<QByteArray>{"#PL 1  12 Smith     1:02.34\t"});
}

TEST_F(TimerPrinterTest, AReportNeverLosesLinesToAFullSendBuffer)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(OpenTimerOnPty(23)); // a CP 540 on the serial link
    QStringList report;
    // A line takes 26 bytes on the wire, or 27 from number 10 on: 4 for the command, 15 or 16 of
    // text, a tab, 4 checksum digits and the line end.
    for (int n = 1; n <= 40; ++n)
        report << QStringLiteral("%1 Competitor %2").arg(n, 2).arg(n);
    QByteArray expected;
    for (int copy = 1; copy <= 2; ++copy)
        for (const QString &line : report)
            expected += CP540SerialPrinterLine(line);
    // Room for about three lines at a time: the rest wait for the port.
    setup.TimerSerial->SetTxCapacity(80);
    station.Printer.PrintTimerReport(report, 2);
    // PrintTimerReport returns before the report is out; the queue empties while Read below waits.
    EXPECT_TRUE(station.Printer.Queue.Busy());
    // A result printed meanwhile follows the report instead of cutting into it.
    station.Printer.SendToPrinter("result");
    expected += CP540SerialPrinterLine("result");
    EXPECT_EQ(Read(expected.size(), 20000), expected);
    EXPECT_FALSE(station.Printer.Queue.Busy());

    // No copies, nothing.
    station.Printer.PrintTimerReport(report, 0);
    EXPECT_FALSE(station.Printer.Queue.Busy());
    // Silence can only be shown by waiting, here 200 ms for a single byte.
    EXPECT_EQ(Read(1, 200), QByteArray());
}

} // namespace
