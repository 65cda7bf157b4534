/*
 * Drives a SerialPort through real pseudo-terminals: opening, reading, writing, settings, the wait
 * before reopening, loss of the device and changes of port number. Each fixture maps port 4 to one
 * end of a pair and opens the other end as a plain QSerialPort, so what one side writes can be
 * compared byte for byte on the other. Much of this depends on the event loop, so the tests poll
 * with WaitFor instead of checking straight after a call. The port-number table, the reopen delay
 * and the error trace are shared by the whole process and outlive a single test.
 */
#include "hardware/rules/SerialPort.h"

#include "core/base/ErrorTrace.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "support/PtyPair.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QThread>

#include <gtest/gtest.h>

using namespace pistora;
using test::WaitFor;

namespace {

// Port 4 is the program's end of a real pseudo-terminal pair; the test drives the other end.
class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PISTORA_NEED_SOCAT();
        ASSERT_TRUE(pty.Start());
        // The pair must have started before this, because its device name is what port 4 stands
        // for in the tests.
        ThePortNumbers().SetDevice(4, pty.ProgramEnd());
        peer.setPortName(pty.TestEnd());
        ASSERT_TRUE(peer.open(QIODevice::ReadWrite));
        // One test compares the beginning of the trace, so entries left by an earlier test would
        // make it fail.
        ClearErrorTrace();
        SetErrorTraceOn(true);
    }
    void TearDown() override
    {
        peer.close();
        // The delay is static and shared by all ports; the test that lowers it to 300 ms would
        // otherwise pass its value on.
        SerialPort::SetReopenQuietMs(500);
    }

    // Members are destroyed in reverse order, so the peer goes before the pair whose end it had
    // open.
    test::PtyPair pty;
    QSerialPort peer;
};

TEST_F(SerialPortTest, BytesGoBothWaysOnTheMainThread)
{
    SerialPort port(QStringLiteral("Timer"));
    port.SetPortNumber(4);
    EXPECT_EQ(port.Device(), pty.ProgramEnd());
    ASSERT_EQ(port.Open(), SerialPort::OpenResult::Opened);
    QByteArray received;
    QObject::connect(&port, &SerialPort::Received, [&](const QByteArray &bytes) {
        // Received has to arrive on the application's own thread, since the handler touches the
        // test's local data without a lock.
        EXPECT_TRUE(QThread::currentThread() == QCoreApplication::instance()->thread());
        received += bytes;
    });
    peer.write("T 0001 01 09:15:02.3456\r");
    ASSERT_TRUE(WaitFor([&] { return received.size() >= 24; }));
    EXPECT_EQ(received, QByteArray("T 0001 01 09:15:02.3456\r"));

    // Text goes out in the code page, one byte a character.
    ASSERT_TRUE(port.WriteText(QStringLiteral("Zoë 1:02.34\r")));
    // 17 is hex 11, the last byte expected below. The text gives 12 bytes, with ë as the single
    // byte EB, and this one makes 13; in UTF-8 the ë would take two bytes and the comparison would
    // fail.
    ASSERT_TRUE(port.WriteChar(17));
    QByteArray echoed;
    ASSERT_TRUE(WaitFor([&] {
        peer.waitForReadyRead(10); // what the event loop took in already counts too
        echoed += peer.readAll();
        return echoed.size() >= 13;
    }));
    EXPECT_EQ(echoed, QByteArray("Zo\xEB 1:02.34\r\x11"));
}

TEST_F(SerialPortTest, FreeTransmitSpaceIsTheCapacityLessWhatWaits)
{
    SerialPort port(QStringLiteral("Scoreboard"));
    port.SetPortNumber(4);
    EXPECT_EQ(port.FreeTxSpace(), 0); // closed
    ASSERT_EQ(port.Open(), SerialPort::OpenResult::Opened);
    port.SetTxCapacity(1000);
    EXPECT_EQ(port.FreeTxSpace(), 1000);
    ASSERT_TRUE(port.WriteBytes(QByteArray(300, 'x')));
    // 1000 less the 300 waiting bytes is 700. WriteBytes queues and returns, so the space comes
    // back once the event loop has sent them.
    EXPECT_EQ(port.FreeTxSpace(), 700); // nothing has left before the event loop runs
    ASSERT_TRUE(WaitFor([&] { return port.FreeTxSpace() == 1000; }));
}

TEST_F(SerialPortTest, SettingsReachTheDevice)
{
    SerialPort port(QStringLiteral("Timer"));
    port.SetPortNumber(4);
    port.SetSettings({4800, QLatin1Char('E'), 7, 2});
    ASSERT_EQ(port.Open(), SerialPort::OpenResult::Opened);
    EXPECT_EQ(port.Settings(), (SerialSettings{4800, QLatin1Char('E'), 7, 2}));
    // Changing the settings of an open port must not close it; the check below looks at nothing
    // more than that.
    port.SetSettings({9600, QLatin1Char('N'), 8, 1}); // also while open
    EXPECT_TRUE(port.IsOpen());
}

TEST_F(SerialPortTest, AnOutputPortWithTheControlLinesOffStillOpensAndWrites)
{
    // A pseudo-terminal has no modem lines to drop; the port must open and send all the same.
    SerialPort port(QStringLiteral("Scoreboard"));
    port.SetPortNumber(4);
    SerialSettings settings;
    settings.DtrRtsOff = true;
    port.SetSettings(settings);
    ASSERT_EQ(port.Open(), SerialPort::OpenResult::Opened);
    ASSERT_TRUE(port.WriteText(QStringLiteral("12  1:02.34\r")));
    QByteArray echoed;
    ASSERT_TRUE(WaitFor([&] {
        peer.waitForReadyRead(10); // what the event loop took in already counts too
        echoed += peer.readAll();
        return echoed.size() >= 12;
    }));
    EXPECT_EQ(echoed, QByteArray("12  1:02.34\r"));
}

TEST_F(SerialPortTest, ADeviceIsLeftAloneForAWhileAfterItIsClosed)
{
    // Long enough that the second Open surely falls inside the quiet time and has to answer
    // Pending.
    SerialPort::SetReopenQuietMs(300);
    SerialPort port(QStringLiteral("Timer"));
    port.SetPortNumber(4);
    ASSERT_EQ(port.Open(), SerialPort::OpenResult::Opened);
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    bool finished = false, opened = false;
    QObject::connect(&port, &SerialPort::OpenFinished, [&](bool ok) {
        finished = true;
        opened = ok;
    });
    QElapsedTimer waited;
    waited.start();
    // A pending open gives its result later through OpenFinished, so the handler is connected
    // before this call.
    ASSERT_EQ(port.Open(), SerialPort::OpenResult::Pending);
    EXPECT_TRUE(port.OpenPending());
    EXPECT_EQ(port.Open(), SerialPort::OpenResult::Pending); // asking again changes nothing
    ASSERT_TRUE(WaitFor([&] { return finished; }));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(port.IsOpen());
    // The stopwatch starts a little after Close, so slightly less than 300 ms may be measured; 250
    // leaves room for that and still proves a wait.
    EXPECT_GE(waited.elapsed(), 250);

    // Another port may take another device at once.
    ThePortNumbers().SetDevice(5, pty.TestEnd());
    // The peer holds the device that port 5 now names, so it has to let go before the other port
    // can open it.
    peer.close();
    SerialPort other(QStringLiteral("2nd Timer"));
    other.SetPortNumber(5);
    EXPECT_EQ(other.Open(), SerialPort::OpenResult::Opened);
}

TEST_F(SerialPortTest, APulledOutDeviceClosesThePortAndSaysSo)
{
    SerialPort port(QStringLiteral("Timer"));
    port.SetPortNumber(4);
    ASSERT_EQ(port.Open(), SerialPort::OpenResult::Opened);
    bool lost = false;
    QObject::connect(&port, &SerialPort::Lost, [&] { lost = true; });
    // Both ends go: first the test's own handle, then the pair itself, so that the program's
    // device vanishes while its port is open.
    peer.close();
    pty.Stop();
    ASSERT_TRUE(WaitFor([&] { return lost; }));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.DevicePresent());
    EXPECT_FALSE(port.WriteText(QStringLiteral("x")));
}

TEST_F(SerialPortTest, ADeviceThatIsNotThereFailsAndIsLogged)
{
    SerialPort port(QStringLiteral("Timer"));
    // A new port has no number until SetPortNumber is called, and opening it fails at once instead
    // of waiting.
    EXPECT_EQ(port.Open(), SerialPort::OpenResult::Failed); // no number
    ThePortNumbers().SetDevice(6, QStringLiteral("/nonexistent/ttyUSB9"));
    port.SetPortNumber(6);
    EXPECT_FALSE(port.DevicePresent());
    EXPECT_EQ(port.Open(), SerialPort::OpenResult::Failed);
    EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("TimingTest 302 EInOutError"))) << ErrorTrace().toStdString();
}

TEST_F(SerialPortTest, ChangingTheNumberClosesThePort)
{
    SerialPort port(QStringLiteral("Timer"));
    port.SetPortNumber(4);
    ASSERT_EQ(port.Open(), SerialPort::OpenResult::Opened);
    // Setting the number already in force is no change and leaves the port open; 0 below stands
    // for no port and closes it.
    port.SetPortNumber(4);
    EXPECT_TRUE(port.IsOpen());
    port.SetPortNumber(0);
    EXPECT_FALSE(port.IsOpen());
}

} // namespace
