/*
 * Checks the records and datagrams sent to a Daktronics board, the clock and page texts in them,
 * and the rules for choosing a port or a target. The first tests call the free formatting
 * functions; the fixture tests drive a DakOutput by hand with its timer stopped, through calls
 * such as SendToDak, TimerTick and StartSeries. What goes out is read back from two loopback UDP
 * sockets and, in one test, from a pseudo-terminal. Each target counts its own datagrams, so the
 * digit a test expects depends on the sends before it.
 */
#include "hardware/rules/Daktronics.h"

#include "core/model/Defaults.h"
#include "hardware/rules/CodiOverlay.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "support/CleanProgram.h"
#include "support/PtyPair.h"

#include <QSerialPort>
#include <QTimer>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace pistora;
using test::WaitFor;

namespace {

constexpr qint64 TenOClock = 10LL * 3600 * 1000000; // µs of the day

// Builds an expected record: the head, the text padded with blanks or cut to the width, and a
// closing carriage return. A head holds the opening carriage return, one change digit, the frame
// number in two digits and four blanks.
QByteArray Serial(const char *head, const QString &text, int width = DakSerialTextWidth)
{
    return QByteArray(head) + text.leftJustified(width, QLatin1Char(' '), true).toLatin1() + '\r';
}

TEST(DaktronicsRecords, FrameTextAndWidthsAreTheControllers)
{
    const QString longText = QString(300, QLatin1Char('x'));
    const struct {
        int frame;
        QString text;
        QByteArray serial, datagram;
    } rows[] = {
        {0, QStringLiteral("AB"), Serial("\r001    ", "AB"), Serial("\r301    ", "AB", DakUdpTextWidth)},
        {12, QStringLiteral("AB"), Serial("\r001    ", "AB"), Serial("\r301    ", "AB", DakUdpTextWidth)},
        {7, QStringLiteral("AB"), Serial("\r007    ", "AB"), Serial("\r307    ", "AB", DakUdpTextWidth)},
        {9, longText, Serial("\r009    ", longText.left(220)), Serial("\r309    ", longText.left(280), DakUdpTextWidth)},
    };
    // Frames 0 and 12 both go out as frame 1, while 7 and 9 keep their number. The 3 given to
    // DakDatagram comes right after the carriage return, where the serial record has 0.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.frame);
        EXPECT_EQ(DakSerialRecord(r.frame, r.text), r.serial);
        EXPECT_EQ(DakDatagram(3, r.frame, r.text), r.datagram);
    }
    // The 300 characters are cut to 220 for the serial record, 229 bytes in all, and to 280 for
    // the datagram, 289 bytes in all.
    EXPECT_EQ(DakSerialRecord(1, longText).size(), 1 + 3 + 4 + 220 + 1);
    EXPECT_EQ(DakDatagram(0, 1, longText).size(), 1 + 3 + 4 + 280 + 1);
}

TEST(DaktronicsRecords, BlankTypeDropsTheClockAndEveryTypeBlanksParentheses)
{
    const qint64 ms = 9LL * 3600000 + 5 * 60000 + 3000;
    // Each parenthesis turns into one blank instead of vanishing, so the columns of the text stay
    // put. Behind the clock that blank follows the two separating ones, which makes three before
    // the 12.
    EXPECT_EQ(DakLineText(QStringLiteral("(12) Smith"), true, ms), QStringLiteral(" 12  Smith"));
    EXPECT_EQ(DakLineText(QStringLiteral("(12) Smith"), false, ms), QStringLiteral("09:05:03   12  Smith"));
    // Without text the clock and its two blanks remain, ten characters in all.
    EXPECT_EQ(DakLineText(QString(), false, 23LL * 3600000), QStringLiteral("23:00:00  "));
}

TEST(DaktronicsRecords, TheRulerLinesUpWithTheTextAfterTheMarker)
{
    const QStringList ruler = DakMonitorRuler();
    ASSERT_EQ(ruler.size(), 3);
    EXPECT_TRUE(ruler[0].startsWith(QStringLiteral("Sent to Dak:")));
    // Column c of the text stands at c + 1 of the line, after ">>".
    EXPECT_EQ(ruler[2].mid(2, 10), QStringLiteral("1234567890"));
    // From top to bottom the ruler lines hold the hundreds, tens and units of the column number,
    // so column 120 reads 1 and then 2 at index 121.
    EXPECT_EQ(ruler[1].at(21), QLatin1Char('2'));  // column 20
    EXPECT_EQ(ruler[0].at(121), QLatin1Char('1')); // column 120
    EXPECT_EQ(ruler[1].at(121), QLatin1Char('2'));
    EXPECT_EQ(ruler[2].size(), 302);
}

class DakOutputTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // TearDown puts 500 back, since this setting belongs to the class and would outlive the
        // test.
        SerialPort::SetReopenQuietMs(50);
        // With no devices listed and every number cleared, the result does not depend on the ports
        // of the machine running the test.
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
        clock.setTimeOfDayMicro(TenOClock);
        dak = std::make_unique<DakOutput>();
        dak->Timer->stop(); // ticks are driven by hand
        // Port 0 lets the system pick a free port; TickTargets asks each socket which one it got.
        for (QUdpSocket &s : peers)
            ASSERT_TRUE(s.bind(QHostAddress::LocalHost, 0));
    }
    void TearDown() override
    {
        // The output goes first, while the settings it ran under are still in force.
        dak.reset();
        SerialPort::SetReopenQuietMs(500);
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }
    void TickTargets()
    {
        ASSERT_TRUE(dak->SetTarget(0, QStringLiteral("127.0.0.1"), QString::number(peers[0].localPort()), true));
        ASSERT_TRUE(dak->SetTarget(1, QStringLiteral("127.0.0.1"), QString::number(peers[1].localPort()), true));
    }
    // Takes the next waiting datagram. An empty array means that none came within the wait, which
    // lets a test show that nothing more was sent.
    static QByteArray Datagram(QUdpSocket &s)
    {
        if (!WaitFor([&] { return s.hasPendingDatagrams(); }, 3000))
            return QByteArray();
        QByteArray bytes(int(s.pendingDatagramSize()), '\0');
        s.readDatagram(bytes.data(), bytes.size());
        return bytes;
    }

    std::unique_ptr<DakOutput> dak;
    QUdpSocket peers[2];
};

TEST_F(DakOutputTest, OneLineGoesToThePortAndBothTargetsWithTheirOwnChangeDigits)
{
    PISTORA_NEED_SOCAT();
    test::PtyPair pty;
    ASSERT_TRUE(pty.Start());
    ThePortNumbers().SetDevice(5, pty.ProgramEnd());
    QSerialPort peer;
    peer.setPortName(pty.TestEnd());
    ASSERT_TRUE(peer.open(QIODevice::ReadWrite));
    ASSERT_TRUE(dak->ChoosePort(5));
    ASSERT_TRUE(dak->Port->IsOpen());
    EXPECT_EQ(dak->Port->Settings(), (SerialSettings{9600, QLatin1Char('E'), 8, 1, true}));
    TickTargets();

    dak->SetDisplay(DakDisplay::Blank);
    // Stopped again after the change of display, so that no tick adds a datagram and shifts the
    // digits counted below.
    dak->Timer->stop();
    dak->SendToDak(12, QStringLiteral("(3) Dahl"));
    const QByteArray expected = Serial("\r001    ", QStringLiteral(" 3  Dahl"));
    QByteArray received;
    // The record may arrive in pieces, so bytes are gathered until the expected length is there.
    ASSERT_TRUE(WaitFor([&] {
        peer.waitForReadyRead(10);
        received += peer.readAll();
        return received.size() >= expected.size();
    }));
    EXPECT_EQ(received, expected);
    // Both targets begin at change digit 0, and frame 12 has become frame 1 here too.
    EXPECT_EQ(Datagram(peers[0]), Serial("\r001    ", QStringLiteral(" 3  Dahl"), DakUdpTextWidth));
    EXPECT_EQ(Datagram(peers[1]), Serial("\r001    ", QStringLiteral(" 3  Dahl"), DakUdpTextWidth));
    EXPECT_EQ(dak->MonitorLine5, QStringLiteral("  Sent to RTD frame: 1"));

    // Target 1 goes on through its digits while target 2 is left out for a while.
    dak->SetTarget(1, QString(), QString(), false);
    for (int n = 1; n <= 10; ++n)
        dak->SendToDak(2, QStringLiteral("x"));
    // The first datagram carried 0, so these ten carry 1 to 9 and then 0 again.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(Datagram(peers[0]).at(1), char('0' + n % 10)) << n;
    EXPECT_TRUE(dak->SetTarget(1, QStringLiteral("127.0.0.1"), QString::number(peers[1].localPort()), true));
    dak->SendToDak(2, QStringLiteral("x"));
    // Target 2 has sent one datagram so far and goes on with 1: switching it off and entering its
    // address anew did not reset its count. Target 1 shows 1 as well, but for its twelfth
    // datagram, 11 % 10.
    EXPECT_EQ(Datagram(peers[1]).at(1), '1');
    EXPECT_EQ(Datagram(peers[0]).at(1), '1');

    // The record needs more than its text + 230 bytes free; the datagrams go regardless.
    while (peer.waitForReadyRead(50))
        peer.readAll();
    dak->SetDisplay(DakDisplay::Time);
    dak->Timer->stop();
    // The 240 bytes equal the sum and do not exceed it, so the serial record is held back. The 10
    // is the length of the text before padding.
    dak->Port->SetTxCapacity(10 + 230);
    dak->SendToDak(3, QString()); // "10:00:00  " is 10 long
    EXPECT_FALSE(peer.waitForReadyRead(300));
    // Counted from 0 the 13th is number 12, so the digit is 2, followed by frame 03.
    EXPECT_EQ(Datagram(peers[0]), Serial("\r203    ", QStringLiteral("10:00:00  "), DakUdpTextWidth)); // its 13th
}

TEST_F(DakOutputTest, WithoutPortOrTargetTheMonitorSaysSo)
{
    dak->SendToDak(1, QStringLiteral("x"));
    EXPECT_EQ(dak->MonitorLine4, QStringLiteral(">>"));
    EXPECT_EQ(dak->MonitorLine5, QStringLiteral("Serial Port to Dak not Active"));
}

TEST_F(DakOutputTest, ThreePagesRotateEveryTenSecondsAndGoOutEverySecond)
{
    TickTargets();
    dak->StartSeries(4); // an empty series changes nothing
    EXPECT_EQ(dak->Display(), DakDisplay::Time);
    EXPECT_FALSE(peers[0].waitForReadyRead(100));

    for (const char *page : {"one", "two", "three"})
        dak->AddToSeries(QString::fromLatin1(page));
    dak->StartSeries(4);
    dak->Timer->stop();
    EXPECT_EQ(dak->Display(), DakDisplay::Series);
    QStringList shown;
    // The page text begins at byte 18, after 8 bytes of head and 10 of clock text. This first
    // reading comes from StartSeries itself, before any tick.
    shown << QString::fromLatin1(Datagram(peers[0]).mid(18, 6)).trimmed();
    // A page is still up when exactly 10 s have passed, so "one" covers seconds 0 to 10, "two" 11
    // to 21 and "three" 22 to 32; second 33 shows "one" again. With the reading at the start that
    // makes 34.
    for (int second = 1; second <= 33; ++second) {
        clock.advanceMs(1000);
        dak->TimerTick();
        shown << QString::fromLatin1(Datagram(peers[0]).mid(18, 6)).trimmed();
    }
    // Each page stays while its 10 s are not over, then the next follows; back to 1 after 3.
    QStringList expected;
    for (const char *page : {"one", "two", "three", "one"})
        for (int n = 0; n < 11 && expected.size() < 34; ++n)
            expected << QString::fromLatin1(page);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(dak->Series.FrameLabel(), QStringLiteral("Page 1 of 3 to frame 4"));
    EXPECT_EQ(Datagram(peers[0]), QByteArray()); // nothing extra went out

    // A click on a row puts it up at once.
    dak->ShowPage(3);
    EXPECT_EQ(QString::fromLatin1(Datagram(peers[0]).mid(18, 6)).trimmed(), QStringLiteral("three"));
}

TEST_F(DakOutputTest, TheUserCannotPickTheProgramsPageTypes)
{
    // A refused choice leaves the display as it was; the series type is reached through
    // StartSeries.
    EXPECT_FALSE(dak->ChooseDisplay(DakDisplay::Series));
    EXPECT_FALSE(dak->ChooseDisplay(DakDisplay::SinglePage));
    EXPECT_EQ(dak->Display(), DakDisplay::Time);
    EXPECT_TRUE(dak->ChooseDisplay(DakDisplay::Custom));
    EXPECT_EQ(dak->Display(), DakDisplay::Custom);
}

TEST_F(DakOutputTest, TheTestTypeSendsOnceAndStops)
{
    TickTargets();
    dak->ChooseDisplay(DakDisplay::Test);
    EXPECT_TRUE(dak->Timer->isActive());
    dak->TimerTick();
    // In the head the first 0 is the change digit and 02 the frame.
    EXPECT_EQ(Datagram(peers[0]), Serial("\r002    ", QStringLiteral("10:00:00  "), DakUdpTextWidth));
    EXPECT_FALSE(dak->Timer->isActive());
}

TEST_F(DakOutputTest, ATargetNeedsAnAddressAndAPortNumber)
{
    const struct {
        const char *address, *port;
        bool taken;
    } rows[] = {{"", "5000", false}, {"127.0.0.1", "", false}, {"127.0.0.1", "0", false},
                {"127.0.0.1", "x1", false}, {"127.0.0.1", "5000", true}};
    for (const auto &r : rows) {
        SCOPED_TRACE(std::string(r.address) + ":" + r.port);
        EXPECT_EQ(dak->SetTarget(0, QString::fromLatin1(r.address), QString::fromLatin1(r.port), true), r.taken);
        EXPECT_EQ(dak->Target[0].On, r.taken);
    }
}

TEST_F(DakOutputTest, APortAnotherFunctionHoldsIsRefused)
{
    ProgramDefaults.TimingData.TimerSerialPort = 3;
    QStringList holders;
    EXPECT_FALSE(dak->ChoosePort(3, &holders));
    EXPECT_EQ(holders, QStringList{QStringLiteral("Timer")});
    EXPECT_EQ(dak->PortNumber(), 0);

    CodiOverlay codi;
    ASSERT_TRUE(codi.ChoosePort(4)); // no device: set, not open
    EXPECT_FALSE(dak->ChoosePort(4, &holders));
    // The list is filled afresh: "Timer" from the earlier refusal is gone.
    EXPECT_EQ(holders, QStringList{QStringLiteral("CODI")});
    // The overlay, in turn, cannot take the board's stored port; its own stored one is its own.
    ProgramDefaults.DakPortNum = 6;
    ProgramDefaults.CodiPortNum = 4;
    EXPECT_FALSE(codi.ChoosePort(6));
    EXPECT_TRUE(codi.ChoosePort(4));
    // The stored number alone kept the overlay off port 6; it does not stop the board, whose
    // number it is.
    EXPECT_TRUE(dak->ChoosePort(6));
}

} // namespace
