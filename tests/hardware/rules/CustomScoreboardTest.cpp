/*
 * Checks the scoreboard output whose texts the user writes as templates, sent to a serial port and
 * to a UDP target. Results enter through the station's ordinary board, which passes them on to the
 * custom one. The fixture plugs in both targets and reads back what reaches them. Leader pages are
 * driven by calling the timer's handler by hand, one call for one second. The remaining tests
 * cover escapes, template errors and the choice of port and address.
 */
#include "hardware/rules/CustomScoreboard.h"

#include "core/model/RaceData.h"
#include "core/records/TimingWindowSettings.h"
#include "support/HandTimed.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimingStation.h"
#include "support/CleanProgram.h"
#include "support/PtyPair.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QSerialPort>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace pistora;
using test::WaitFor;

namespace {

constexpr int CustomPort = 6;
// Quoted pieces are sent as text, with #13. becoming a carriage return. The bracketed fields take
// a name, an alignment and a width: the bib on the left of 3 characters, the time on the right of
// 16.
const QString TimeTemplate = QStringLiteral("'#13.'+[BIB,L,3]+[TIME,R,16]+'   #13.'");

// The custom board of a station, its port the program's end of a pseudo-terminal pair and its UDP
// target a socket of the test's own on 127.0.0.1. The half holds four competitors, bibs 1 to 4.
class CustomScoreboardTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        SerialPort::SetReopenQuietMs(50);
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
        ClearSexHalf(Race.Sex[1]);
        Race.CurrentSex = 1;
        Race.Sex[1].NumberComps = 4;
        for (int p = 1; p <= 4; ++p) {
            Race.Sex[1].Comp[p].Bib = QString::number(p);
            Race.Sex[1].Comp[p].Name = QStringLiteral("RACER%1, Ann").arg(p);
        }
        data.CustomSBTime = TimeTemplate;
    }
    void TearDown() override
    {
        // The test closes its end of the pair before the port settings are put back.
        peer.close();
        SerialPort::SetReopenQuietMs(500);
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }

    bool plugPort()
    {
        if (!pty.Start())
            return false;
        // The number needs its device before the setup looks for ports and the board opens one.
        ThePortNumbers().SetDevice(CustomPort, pty.ProgramEnd());
        station.Setup.SetAvailableSerialPorts();
        data.CustomSBPort = CustomPort;
        custom.ApplyCustomSBPort();
        // The port may open a little later than the call, so the test waits before opening its own
        // end.
        if (!WaitFor([&] { return custom.CustomSBSerial->IsOpen(); }))
            return false;
        peer.setPortName(pty.TestEnd());
        return peer.open(QIODevice::ReadWrite);
    }
    bool listenUdp()
    {
        // Port 0 takes a free port; its real number then goes into the settings, which must be
        // filled in before the box is ticked.
        if (!udp.bind(QHostAddress::LocalHost, 0))
            return false;
        data.CustomSBUDPIP = QStringLiteral("127.0.0.1");
        data.CustomSBUDPPort = QString::number(udp.localPort());
        return custom.UDPCheckBox1Click(true);
    }
    QByteArray received()
    {
        QByteArray got;
        QElapsedTimer settle;
        settle.start();
        // Runs for the full 200 ms even after bytes have come, because the tests also use an empty
        // result as proof of silence.
        while (settle.elapsed() < 200) {
            QCoreApplication::processEvents();
            peer.waitForReadyRead(10);
            got += peer.readAll();
        }
        return got;
    }
    QList<QByteArray> datagrams()
    {
        QList<QByteArray> got;
        // Ends at the first datagram, or after half a second when none comes; then all that are
        // waiting are taken.
        WaitFor([&] { return udp.waitForReadyRead(10) || udp.hasPendingDatagrams(); }, 500);
        while (udp.hasPendingDatagrams())
            got << udp.receiveDatagram().data();
        return got;
    }

    // The station must stay ahead of the three references below, which are set from it in the
    // order of declaration.
    TimingStation station;
    TimingDataType &data = station.Setup.TimingData;
    CustomScoreboard &custom = station.Custom;
    Scoreboard &board = station.Board;
    test::PtyPair pty;
    QSerialPort peer;
    QUdpSocket udp;
};

TEST_F(CustomScoreboardTest, AFinishReachesThePortAndTheUdpTarget)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugPort());
    ASSERT_TRUE(listenUdp());
    EXPECT_EQ(custom.CustomSBSerial->Settings(), (SerialSettings{9600, QLatin1Char('N'), 8, 1, false}));
    data.SBIndex = 2; // an ALGE board beside it, on no port
    board.ResultToScoreboard(1, QStringLiteral("1"), 1, 65320, 1);
    // 65320 ms is 1:05.32, seven characters, so nine spaces fill the width of 16.
    const QByteArray expected = QByteArray("\r1  ") + QByteArray(9, ' ') + "1:05.32   \r";
    EXPECT_EQ(received(), expected);
    EXPECT_EQ(datagrams(), QList<QByteArray>{expected});

    // Board 1 blanks: the clear template goes out too.
    data.CustomSBClear = QStringLiteral("'$0D.$0A.'");
    board.ClearScoreboard(1);
    EXPECT_EQ(received(), "\r\n");
    EXPECT_EQ(datagrams(), QList<QByteArray>{"\r\n"});

    // "Send Test Data": the first competitor at 1:23:45.678.
    custom.SendTestTime();
    EXPECT_EQ(board.CustomSBTimeMs, 5025678);
    // 5025678 ms is 1:23:45.678. The last digit is cut, and the ten characters left need six
    // spaces.
    EXPECT_EQ(received(), QByteArray("\r1  ") + QByteArray(6, ' ') + "1:23:45.67   \r");
}

TEST_F(CustomScoreboardTest, EscapesBecomeTheirCharacters)
{
    // A code needs its closing dot, otherwise the text stays as it is. Too many digits also leave
    // it alone, but wrong digits before a dot, as in #1a., fail and give an empty text.
    const struct {
        const char *text, *expected;
        bool ok;
    } cases[] = {
        {"$0D.$0A.", "\r\n", true}, {"#65.", "A", true},        {"#1234.", "#1234.", true},
        {"a#66.#67.d", "aBCd", true}, {"$41.$42", "A$42", true}, {"#.", "#.", true},
        {"#1a.", "", false},         {"$zz.", "", false},        {"price $5 or #3", "price $5 or #3", true},
    };
    for (const auto &c : cases) {
        // Starting with the opposite of the expected value shows that the function really sets it.
        bool ok = !c.ok;
        EXPECT_EQ(ExpandCharCodes(QString::fromLatin1(c.text), &ok), QString::fromLatin1(c.expected)) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    EXPECT_EQ(ExpandCharCodes(QStringLiteral("$20AC.")), QStringLiteral("$20AC."));
    EXPECT_EQ(ExpandCharCodes(QStringLiteral("$FF.")), QString(QChar(0xFF)));
}

TEST_F(CustomScoreboardTest, LeaderPagesReadTheStandingsWithoutReorderingTheHalf)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugPort());
    SexType &half = Race.Sex[1];
    // The times put the bibs in the order 2, 4, 1, and bib 3 has none.
    test::Finished(half.Comp[1], 1, 70000);
    test::Finished(half.Comp[2], 1, 65000);
    test::Finished(half.Comp[4], 1, 68000);
    data.CustomSBLStart = QStringLiteral("'<'");
    data.CustomSBLData = QStringLiteral("[BIB,R,3]");
    data.CustomSBLAlt = QStringLiteral("'---'");
    data.CustomSBLEnd = QStringLiteral("'>'");
    data.CustomSBLNum = 5;
    data.CustomSBLFreeze = 3;
    custom.SetCustomSBRadio(1);
    EXPECT_TRUE(custom.CustomSBTimer.isActive());
    EXPECT_FALSE(custom.DisplayCompetitor());
    custom.CustomSBTimer.stop(); // the test runs the seconds

    // Three results, five places: three data pieces, then the alternate for bib 3 (no time) and
    // for the place past the list.
    custom.CustomSBTimerTimer();
    EXPECT_EQ(received(), "<  2  4  1------>");
    // The next page would begin after the five places just shown.
    EXPECT_EQ(custom.LeaderPageStart, 6);
    // The half keeps its order: screens holding list positions still find their competitors.
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(half.Comp[p].Bib, QString::number(p));
    // Nothing until the page has been shown for its seconds; then the pages start again at the
    // leader, sorted anew.
    custom.CustomSBTimerTimer();
    // With a freeze of 3, pages go out on ticks 1 and 4, so ticks 2 and 3 are silent. Place 6 is
    // past the four competitors, and tick 4 begins again at place 1.
    custom.CustomSBTimerTimer();
    EXPECT_EQ(received(), "");
    test::Finished(half.Comp[3], 1, 60000);
    custom.CustomSBTimerTimer();
    EXPECT_EQ(received(), "<  3  2  4  1--->");
    EXPECT_EQ(custom.LeaderTick, 4);

    // No competitors: no page, and the counter waits.
    half.NumberComps = 0;
    // Tick 7 would be the next one due for a page, so the counter staying at 6 shows the wait.
    custom.LeaderTick = 6;
    custom.CustomSBTimerTimer();
    EXPECT_EQ(custom.LeaderTick, 6);
    EXPECT_EQ(received(), "");

    // While the leader board shows, a finish sends no time.
    half.NumberComps = 4;
    board.ResultToScoreboard(1, QStringLiteral("1"), 1, 65320, 1);
    EXPECT_EQ(received(), "");
    custom.SetCustomSBRadio(0);
    EXPECT_FALSE(custom.CustomSBTimer.isActive());
    EXPECT_TRUE(custom.DisplayCompetitor());
}

TEST_F(CustomScoreboardTest, ATemplateErrorIsToldOnceOutsideTheTickAndClearedByAnEdit)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugPort());
    data.CustomSBTime = QStringLiteral("[BIB]");
    board.ResultToScoreboard(1, QStringLiteral("1"), 1, 65320, 1);
    // Not inside the call: the box waits for the event loop.
    EXPECT_TRUE(prompts.texts.isEmpty());
    custom.SendCustomSBTime();
    // Reading the port also runs the event loop, which lets the box appear. Two sends have failed
    // by now, but there is one message.
    EXPECT_EQ(received(), "");
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Comma Expected in []\r\rBIB\r\rFrom  Line 0")});

    // Corrected: the board gets it again.
    data.CustomSBTime = QStringLiteral("[BIB,L,3]");
    // Correcting the text is not enough: nothing goes out until TemplateEdited clears the error.
    custom.SendCustomSBTime();
    EXPECT_EQ(received(), "");
    custom.TemplateEdited();
    custom.SendCustomSBTime();
    EXPECT_EQ(received(), "1  ");
    EXPECT_EQ(prompts.texts.size(), 1);
}

TEST_F(CustomScoreboardTest, PortsInUseOrMissingAreRefusedOrKept)
{
    data.TimerSerialPort = 1;
    data.SBSerialPort = 2;
    TimingWindowSettings.LogSerialPort = 3;
    const struct {
        int port;
        const char *warning;
    } cases[] = {
        {1, "Sorry, that serial port is already\rassigned to the Timer"},
        {2, "Sorry, that serial port is already\rassigned to the other Scoreboard output"},
        {3, "Sorry, that serial port is already\rassigned to the Timing Log output"},
    };
    for (const auto &c : cases) {
        prompts.texts.clear();
        // An earlier choice is put in place first, to show that a refusal sets the port to 0 and
        // does not go back to it.
        data.CustomSBPort = 9;
        custom.CustomSBPortComboChange(c.port);
        EXPECT_EQ(prompts.texts, QStringList{QString::fromLatin1(c.warning)}) << c.port;
        EXPECT_EQ(data.CustomSBPort, 0) << c.port;
    }
    // This setting lies outside the station, so it is cleared by hand.
    TimingWindowSettings.LogSerialPort = 0;

    // A port whose adapter is not there keeps its number.
    prompts.texts.clear();
    custom.CustomSBPortComboChange(7);
    // The message about the missing port comes through the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Serial Port 7 for Custom Scoreboard cannot be found")});
    EXPECT_EQ(data.CustomSBPort, 7);
    EXPECT_FALSE(custom.Active());
}

TEST_F(CustomScoreboardTest, UdpNeedsAnAddressAndAPortThatFits)
{
    const struct {
        const char *address, *port, *message;
    } cases[] = {
        {"", "4000", "IP and Port number must be entered first!"},
        {"127.0.0.1", "", "IP and Port number must be entered first!"},
        {"127.0.0.1", "0", "IP and Port number must be entered first!"},
        {"127.0.0.1", "70000", "The UDP Port number must be from 1 to 65535"},
    };
    for (const auto &c : cases) {
        prompts.texts.clear();
        data.CustomSBUDPIP = QString::fromLatin1(c.address);
        data.CustomSBUDPPort = QString::fromLatin1(c.port);
        // The box starts out ticked, so each refusal has to untick it. A port of 0 counts as not
        // entered, while 70000 has a message of its own.
        data.CustomSBUDPChecked = true;
        EXPECT_FALSE(custom.UDPCheckBox1Click(true)) << c.port;
        EXPECT_FALSE(data.CustomSBUDPChecked) << c.port;
        EXPECT_FALSE(custom.UDPActive()) << c.port;
        EXPECT_EQ(prompts.texts, QStringList{QString::fromLatin1(c.message)}) << c.port;
    }
    data.CustomSBUDPPort = QStringLiteral("4000");
    // The return value is the state the box ends up in, so unticking gives false without being an
    // error.
    EXPECT_TRUE(custom.UDPCheckBox1Click(true));
    EXPECT_TRUE(data.CustomSBUDPChecked);
    EXPECT_FALSE(custom.UDPCheckBox1Click(false));
    EXPECT_FALSE(data.CustomSBUDPChecked);
}

} // namespace
