/*
 * Tests the timers that send their lines over the network, in three layers. The first feeds single
 * lines to the parser for each timer type, and the second checks what is accepted as an address.
 * The third runs a whole timing station against a small TCP server on this machine and follows a
 * line from the socket to the impulse queue, along with connecting, retrying, dropping the link
 * and printing. Connecting and reading go through Qt's event loop, so these tests wait for a state
 * or a row count instead of checking at once.
 */
#include "hardware/rules/LanTimer.h"

#include "core/base/ErrorTrace.h"
#include "core/records/TimingWindowSettings.h"
#include "hardware/rules/ImpulseQueue.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimingStation.h"
#include "support/CleanProgram.h"
#include "support/PtyPair.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;
using test::WaitFor;

namespace {

// A CP 540 "TN" line: the input's two characters at 14-15, the time of day from 17 on.
QString TN(const char *input, const char *time = "10:15:30.12345")
{
    // The fixed part is 13 characters long, which puts the input at 14 and 15 counted from 1 and,
    // after one blank, the time at 17. The whole line has 30 characters with the default time.
    return QStringLiteral("TN  0001  M1 ") + QLatin1String(input) + QLatin1Char(' ') + QLatin1String(time);
}

// An REI line: the channel code just before the time (HHMMSSmmm and a digit), ten characters after.
QString REI(const char *code, const char *time = "1015301234")
{
    return QStringLiteral("0001 ") + QLatin1String(code) + QLatin1String(time) + QStringLiteral("  00001 A ");
}

constexpr qint64 At101530 = ((10LL * 60 + 15) * 60 + 30) * 1000 + 123; // ms of the day

TEST(LanTimerLines, EachTimerTypesLines)
{
    using O = TimerCharacterOutcome;
    // Type 1 takes TN lines, 2 net times and 3 REI lines, while type 0 clears what it is given.
    // Cleared means the line holds nothing to use; Malformed means it is too short or has a time
    // that cannot be read. REI start and stop become inputs 1 and 2 and laps follow from there, so
    // lap 6 is input 8. The net time 1:05.43210 is 65432100 microseconds.
    const struct {
        const char *what;
        int type;
        QString line;
        O outcome;
        qint64 number; // raw input or bib
        qint64 micro;
        // Preset, so only the net time case has to name its kind.
        TimerReading::Kind kind = TimerReading::Kind::Input;
    } cases[] = {
        {"TN 07", 1, TN("07"), O::Reading, 7, At101530 * 1000 + 450},
        {"TN blank 7", 1, TN(" 7"), O::Reading, 7, At101530 * 1000 + 450},
        {"TN 12", 1, TN("12"), O::Reading, 12, At101530 * 1000 + 450},
        {"TN input 0", 1, TN("00"), O::Cleared, 0, 0},
        {"TN blank 30th", 1, TN("02", "10:15:30.1234 "), O::Reading, 2, At101530 * 1000 + 400},
        {"LF before TN", 1, QStringLiteral("\n") + TN("01"), O::Reading, 1, At101530 * 1000 + 450},
        {"TN too short", 1, TN("01").left(28), O::Malformed, 0, 0},
        {"TN letter in time", 1, TN("01", "10:1x:30.12345"), O::Malformed, 0, 0},
        {"RR on TN type", 1, QStringLiteral("RR    ") + QStringLiteral("  42    00:01:05.43210"), O::Cleared, 0, 0},
        {"RR bib 42", 2, QStringLiteral("RR      ") + QStringLiteral("  42    00:01:05.43210"), O::Reading, 42,
         65432100, TimerReading::Kind::NetTime},
        {"RR blank bib", 2, QStringLiteral("RR      ") + QStringLiteral("        00:01:05.43210"), O::Cleared, 0, 0},
        {"REI start", 3, REI("0000"), O::Reading, 1, At101530 * 1000 + 400},
        {"REI stop", 3, REI("2550"), O::Reading, 2, At101530 * 1000 + 400},
        {"REI lap 6", 3, REI("0060"), O::Reading, 8, At101530 * 1000 + 400},
        {"REI older code", 3, QStringLiteral("0001 1115xyz1015301234  00001 A "), O::Reading, 2, At101530 * 1000 + 400},
        {"REI no code", 3, REI("9999"), O::Cleared, 0, 0},
        {"REI short", 3, QStringLiteral("2550101530123400001"), O::Malformed, 0, 0},
        {"REI short for the older code", 3, QStringLiteral("99991015301234  00001 "), O::Malformed, 0, 0},
        {"none", 0, TN("01"), O::Cleared, 0, 0},
    };
    for (const auto &c : cases) {
        const TimerCharacterResult r = LANProcessLine(c.type, c.line);
        EXPECT_EQ(r.Outcome, c.outcome) << c.what;
        // Number and time are compared only where a reading is expected; the zeros in the other
        // cases are fillers.
        if (c.outcome != O::Reading)
            continue;
        ASSERT_TRUE(r.Reading) << c.what;
        EXPECT_EQ(r.Reading->What, c.kind) << c.what;
        EXPECT_EQ(r.Reading->Number, c.number) << c.what;
        EXPECT_EQ(r.Reading->MicroTime, c.micro) << c.what;
    }
}

TEST(LanTimerLines, TheCp540RuleIsTheSerialOne)
{
    // The same line through the serial type 23 parser, ended by its CR.
    QString buffer;
    // The serial parser collects text in the buffer until the CR ends the line, while the LAN
    // parser is handed a line without its ending. Both must give the same reading.
    const QList<TimerReading> serial = TakeTimerText(23, buffer, QString(TN("07") + QLatin1Char('\r')));
    ASSERT_EQ(serial.size(), 1);
    EXPECT_EQ(LANProcessLine(1, TN("07")).Reading, serial[0]);
}

TEST(LanTimerAddress, WhatChangeIPTakes)
{
    const struct {
        const char *answer;
        const char *error; // nullptr: accepted
    } cases[] = {
        {"192.168.1.50", nullptr}, {" 10.0.0.7 ", nullptr},      {"0.0.0.0", nullptr},
        {"255.255.255.255", nullptr}, {"192.168.1", "Invalid format for IP!"}, {"999.1.1.1", "Invalid format for IP!"},
        {"1..2.3", "Invalid format for IP!"}, {"1.2.3.4.", "Invalid format for IP!"}, {"1.2.3.256", "Invalid format for IP!"},
        {"1.2.3.a", "Invalid characters in IP!"}, {"1.2.3.-4", "Invalid characters in IP!"},
    };
    for (const auto &c : cases) {
        // Spaces around the answer are dropped, and the address comes back without them.
        const LANAddressCheck check = CheckLANTimerIP(QString::fromLatin1(c.answer));
        EXPECT_EQ(check.Accepted, c.error == nullptr) << c.answer;
        if (c.error)
            EXPECT_TRUE(check.Error.contains(QLatin1String(c.error))) << c.answer << " " << check.Error.toStdString();
        else
            EXPECT_EQ(check.IP, QString::fromLatin1(c.answer).trimmed());
    }
    EXPECT_EQ(CheckLANTimerIP(QStringLiteral("1.2")).Error,
              QStringLiteral("1.2\r\rInvalid format for IP!\r\rmust be nnn.nnn.nnn.nnn"));
    // This answer also has too few parts, yet the message is about the characters, so that check
    // comes first. Both messages open with the answer as typed.
    EXPECT_EQ(CheckLANTimerIP(QStringLiteral("x")).Error,
              QStringLiteral("x\r\rInvalid characters in IP!\r\rMay only contain digits and periods"));
}

// A timer of the test's own on 127.0.0.1: it keeps every connection and what it received.
class FakeLanTimer : public QObject {
public:
    FakeLanTimer()
    {
        // Without a port given, the system picks a free one, which Port() then reports.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the loop takes them all.
            while (QTcpSocket *s = server.nextPendingConnection()) {
                peers << s;
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { received += s->readAll(); });
            }
        });
    }
    quint16 Port() const { return server.serverPort(); }
    void Send(const QByteArray &bytes)
    {
        // Writes to the newest connection, so a test must be connected before it sends.
        peers.last()->write(bytes);
        // Starts sending at once instead of at the next turn of the event loop.
        peers.last()->flush();
    }

    QTcpServer server;
    // The server is the parent of these sockets and deletes them; the list only points to them.
    QList<QTcpSocket *> peers;
    QByteArray received;
};

class LanTimerTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // No device is listed and each port number is emptied, so serial ports on the machine
        // running the tests play no part.
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
    }
    void TearDown() override
    {
        // The lister is shared through ThePortNumbers(), so it is taken out before the base class
        // cleans up.
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }
    // A set-up with the LAN link on a CP 540 at the fake timer.
    TimingDataType lanSetup(int type = 1)
    {
        TimingDataType t;
        t.SerialLAN = 1;
        t.LANTimerIndex = type;
        // The mapping goes with the timer type, so it is set together with the type; address and
        // port then point to the fake timer.
        t.TimerMapping = LANTimer(type).Mapping;
        t.LANTimerIP = QStringLiteral("127.0.0.1");
        t.LANTimerPort = timer.Port();
        return t;
    }
    const ImpulseGrid &times() const { return station.Setup.Impulses->TimesGrid; }
    bool connected() { return WaitFor([this] { return station.Lan.State() == QLatin1String("Connected"); }); }

    // Declared before the station, so it is destroyed after it and outlives the station's link.
    FakeLanTimer timer;
    TimingStation station;
};

TEST_F(LanTimerTest, AStoredLanTimerConnectsAtStartUpAndItsLinesReachTheQueue)
{
    QStringList states;
    // Hooked up before the start, because the first state is reported during Start().
    QObject::connect(&station.Lan, &LanTimerLink::StateChanged, [&](const QString &s) { states << s; });
    station.Start(lanSetup());
    EXPECT_EQ(station.Lan.State(), "Connecting...");
    ASSERT_TRUE(connected());
    EXPECT_EQ(states, (QStringList{"Connecting...", "Connected"}));
    EXPECT_TRUE(station.Link.LANUSBTimer->isActive());
    // The link is read on a 250 ms tick, so the 300 ms wait below is sure to span one.
    EXPECT_EQ(station.Link.LANUSBTimer->interval(), 250);

    // A line split across packets, then a line after a line feed of its own, then a foreign line.
    const QByteArray first = TN("01").toLatin1() + "\r\n";
    timer.Send(first.left(12));
    WaitFor([] { return false; }, 300); // a tick passes with half a line
    EXPECT_EQ(times().RowCount(), 0);
    // Completes the first line. The lone line feed after it must neither make a row nor spoil the
    // TN line behind it.
    timer.Send(first.mid(12) + "\n" + TN("02", "10:15:31.00000").toLatin1() + "\r\nXX nothing\r\n");
    ASSERT_TRUE(WaitFor([this] { return times().RowCount() == 2; }));
    EXPECT_EQ(times().Row(0).Code, 1); // input 1: Start
    EXPECT_EQ(times().Row(0).MicroTime, At101530 * 1000 + 450);
    EXPECT_EQ(times().Row(1).Code, 2); // input 2: Finish
    EXPECT_EQ(times().Row(1).MicroTime, ((10LL * 60 + 15) * 60 + 31) * 1000000);
    // The foreign line adds no row, but it stays in the raw text.
    EXPECT_TRUE(station.Setup.RawDataText[1].endsWith(QStringLiteral("XX nothing\r\n")));
    EXPECT_EQ(timer.peers.size(), 1);
}

TEST_F(LanTimerTest, NetTimesAndReiLinesReachTheQueue)
{
    station.Start(lanSetup(2));
    ASSERT_TRUE(connected());
    timer.Send("RR        42    00:01:05.43210\r\n");
    ASSERT_TRUE(WaitFor([this] { return times().RowCount() == 1; }));
    // A net time is queued as 1000 plus the bib, which keeps it apart from the input codes 1 and 2
    // seen above.
    EXPECT_EQ(times().Row(0).Code, 1042);
    EXPECT_EQ(times().Row(0).MicroTime, 65432100);

    // Another type drops the link and takes that type's address and port.
    station.Lan.LANTimerTypeChange(3);
    EXPECT_EQ(station.Lan.State(), "Not Connected");
    EXPECT_EQ(station.Setup.TimingData.LANTimerIP, "192.168.1.50");
    EXPECT_EQ(station.Setup.TimingData.LANTimerPort, 21968);
    EXPECT_EQ(station.Setup.TimingData.TimerMapping, LANTimer(3).Mapping);

    // The type change replaced the address and port, so the fake timer has to be entered again
    // before connecting.
    station.Setup.TimingData.LANTimerIP = QStringLiteral("127.0.0.1");
    station.Setup.TimingData.LANTimerPort = timer.Port();
    station.Lan.LANConnectButtonClick();
    ASSERT_TRUE(connected());
    // A short REI line costs only itself, and is noted.
    timer.Send(REI("2550").right(20).toLatin1() + "\r\n" + REI("2550").toLatin1() + "\r\n");
    // One row from the net time before and one from the complete line.
    ASSERT_TRUE(WaitFor([this] { return times().RowCount() == 2; }));
    EXPECT_EQ(times().Row(1).Code, 2);
    EXPECT_TRUE(ErrorTrace().contains(QStringLiteral("LANTimer 111 EConvertError"))) << ErrorTrace().toStdString();
}

TEST_F(LanTimerTest, OneConnectionAtATimeAndADroppedOneIsNotTakenUpAgain)
{
    station.Setup.TimingData = lanSetup();
    station.Lan.LANConnectButtonClick();
    station.Lan.LANConnectButtonClick(); // while connecting: nothing
    ASSERT_TRUE(connected());
    station.Lan.LANConnectButtonClick(); // while connected: nothing
    // The condition is never true, so this simply lets 200 ms pass, in which a second connection
    // would show up.
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(timer.peers.size(), 1);

    timer.peers.last()->disconnectFromHost();
    ASSERT_TRUE(WaitFor([this] { return station.Lan.State() == QLatin1String("Not Connected"); }));
    // Leaves time for a new attempt, which must not come: after a drop, connecting is up to the
    // operator.
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(timer.peers.size(), 1);
    EXPECT_EQ(station.Lan.State(), "Not Connected");
}

TEST_F(LanTimerTest, FiveRefusedAttemptsEndNotConnected)
{
    station.Setup.TimingData = lanSetup();
    station.Setup.TimingData.LANTimerPort = timer.Port();
    // Closed only after the port was read, since a server that no longer listens reports port 0.
    timer.server.close(); // the port now refuses
    QStringList states;
    QObject::connect(&station.Lan, &LanTimerLink::StateChanged, [&](const QString &s) { states << s; });
    station.Lan.LANConnectButtonClick();
    ASSERT_TRUE(WaitFor([this] { return station.Lan.State() == QLatin1String("Not Connected"); }));
    EXPECT_EQ(station.Lan.AttemptsMade(), 5);
    // The retries are not reported one by one; five attempts give a single pair of states.
    EXPECT_EQ(states, (QStringList{"Connecting...", "Not Connected"}));
}

TEST_F(LanTimerTest, AnAttemptThatTakesTooLongCountsAsFailed)
{
    // An address that never answers: each attempt ends at its time-out (or at once where the
    // network says it is unreachable), five in all.
    station.Setup.TimingData = lanSetup();
    station.Setup.TimingData.LANTimerIP = QStringLiteral("192.0.2.1");
    // Shortened so that five time-outs take about 300 ms in all; the limit of 3000 below leaves
    // room for anything between them.
    station.Lan.ConnectTimeoutMs = 60;
    QElapsedTimer clock;
    clock.start();
    station.Lan.LANConnectButtonClick();
    EXPECT_EQ(station.Lan.State(), "Connecting...");
    ASSERT_TRUE(WaitFor([this] { return station.Lan.State() == QLatin1String("Not Connected"); }, 5000));
    EXPECT_EQ(station.Lan.AttemptsMade(), 5);
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST_F(LanTimerTest, TheCp540PrintsOverTheLan)
{
    TimingWindowSettings.TimerPrinting = true;
    station.Setup.TimingData = lanSetup();
    station.Lan.LANConnectButtonClick();
    ASSERT_TRUE(connected());
    ASSERT_TRUE(station.Printer.CP540());
    station.Printer.SendToPrinter(QStringLiteral("Bib 7  1:02.34"));
    // TCP may deliver the text in pieces, so the test waits for the line ending before it
    // compares.
    ASSERT_TRUE(WaitFor([this] { return timer.received.endsWith("\r\n"); }));
    // The text goes out between the "#PL " command and a tab, closed by CR and LF.
    EXPECT_EQ(timer.received, QByteArray("#PL Bib 7  1:02.34\t\r\n"));
}

TEST_F(LanTimerTest, ChangeIPDropsTheLinkAndRefusesABadAddress)
{
    station.Setup.TimingData = lanSetup();
    station.Lan.LANConnectButtonClick();
    ASSERT_TRUE(connected());
    // ChangeIP answers with an error text, or an empty one when it accepts. A refused address
    // leaves both the link and the stored address as they were.
    EXPECT_FALSE(station.Lan.ChangeIP(QStringLiteral("999.1.1.1")).isEmpty());
    EXPECT_EQ(station.Lan.State(), "Connected");
    EXPECT_EQ(station.Setup.TimingData.LANTimerIP, "127.0.0.1");
    EXPECT_TRUE(station.Lan.ChangeIP(QStringLiteral(" 192.168.1.60 ")).isEmpty());
    EXPECT_EQ(station.Setup.TimingData.LANTimerIP, "192.168.1.60");
    // The accepted address is stored, but the link is only dropped; no new connection starts by
    // itself.
    EXPECT_EQ(station.Lan.State(), "Not Connected");
}

} // namespace
