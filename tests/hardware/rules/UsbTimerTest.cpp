/*
 * Drives the USB timer link with a fake control in place of the real driver. First the line parser
 * is checked alone; then whole stations are built, and the control's events are followed through
 * the link into the impulse grids, the message lists and the status text. Commands go the other
 * way and are read back from the fake's list of calls. A fake has to exist before its station,
 * because the station looks for the control and its devices while it is being built.
 */
#include "hardware/rules/UsbTimer.h"

#include "hardware/rules/ImpulseQueue.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimingStation.h"
#include "support/CleanProgram.h"
#include "support/FakeTimyUsb.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// 12:34:56 is 45,296 seconds, or 45,296,000 ms. The LL keeps the later step to microseconds in 64
// bits, where 32 would overflow.
constexpr qint64 At123456 = ((12LL * 60 + 34) * 60 + 56) * 1000; // ms of the day

TEST(UsbTimerLines, WhatAnInputLineGives)
{
    // Channels count from 0 and inputs from 1, so channel 7 gives input 8, while 8 and 9 give
    // nothing. With decimals 7899 the time is 789 ms plus 9 times 100 microseconds. A blank in
    // place of a decimal counts as zero, and a number ahead of the channel is passed over.
    const struct {
        const char *line;
        qint64 input; // 0: nothing
        qint64 micro;
    } cases[] = {
        // The four decimals: thousandths, then the ten-thousandths digit.
        {"0  12:34:56.7890 00\r", 1, (At123456 + 789) * 1000},
        {"0  12:34:56.7899 00\r", 1, (At123456 + 789) * 1000 + 900},
        {"0  12:34:56.789  00\r", 1, (At123456 + 789) * 1000},
        {"0  12:34:56.7    00\r", 1, (At123456 + 700) * 1000},
        {" 0001 3  12:34:56.7895 00\r", 4, (At123456 + 789) * 1000 + 500},
        {"7  12:34:56.7890 00\r", 8, (At123456 + 789) * 1000},
        {"8  12:34:56.7890 00\r", 0, 0},
        {"9  12:34:56.7890 00\r", 0, 0},
        {"0  12:34:56,7890 00\r", 0, 0}, // no point before the decimals
        {"T  12:34:56.7890 00\r", 0, 0},
        {"12:34:56.7890 00\r", 0, 0}, // too short
        {"", 0, 0},
    };
    for (const auto &c : cases) {
        const std::optional<TimerReading> r = USBTimyLineReading(QString::fromLatin1(c.line));
        EXPECT_EQ(r.has_value(), c.input != 0) << c.line;
        // Leaves before the reading is used: an empty optional must not be dereferenced, and a
        // wrong result has already been reported above.
        if (!r || c.input == 0)
            continue;
        EXPECT_EQ(r->Number, c.input) << c.line;
        EXPECT_EQ(r->MicroTime, c.micro) << c.line;
    }
}

class UsbTimerTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // No serial ports are listed, so a station built here does not depend on those of the
        // machine.
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
    }
    void TearDown() override
    {
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }
    TimingDataType usbSetup()
    {
        TimingDataType t;
        // 2 selects the USB link; with 0, the serial link, the tick opens no USB device.
        t.SerialLAN = 2;
        t.USBTimerIndex = 1;
        // The mapping is copied from the timer type, because the impulses are coded by the setup's
        // own mapping.
        t.TimerMapping = USBTimer(1).Mapping;
        return t;
    }
};

TEST_F(UsbTimerTest, WithoutTheControlTheDriverIsSaidToBeMissing)
{
    TimingStation station; // the stand-in control
    EXPECT_FALSE(station.Usb.Usable());
    EXPECT_EQ(station.Usb.Messages, USBTimyDriverMissingLines());
    EXPECT_EQ(station.Usb.Messages.size(), 5);
    EXPECT_EQ(station.Usb.Messages[0], "Error - TIMY USB Driver may not have been installed");
    EXPECT_TRUE(station.Usb.Devices.isEmpty());
    EXPECT_FALSE(station.Usb.OpenEnabled);
    // The button handler can be called even with no driver, and answers with a message.
    station.Usb.FlashClick(QStringLiteral("Timy.bin"));
    EXPECT_EQ(station.Usb.Messages.last(), "No device open!");
}

TEST_F(UsbTimerTest, OpenCloseAndTheTimysLinesIntoTheQueue)
{
    test::FakeTimyUsb control;
    // Set before the station is built, since that is when the device list is filled.
    control.Devices = 2;
    TimingStation station;
    TimyUsbLink &usb = station.Usb;
    ASSERT_TRUE(usb.Usable());
    EXPECT_EQ(usb.Messages, QStringList{"Init done"});
    EXPECT_EQ(usb.Devices, (QStringList{"Timy1", "Timy2"}));
    EXPECT_EQ(usb.SelectedDevice, 0);

    // Flash without an open device says so and does nothing else.
    usb.FlashClick(QStringLiteral("Timy.bin"));
    EXPECT_EQ(usb.Messages.last(), "No device open!");
    // Init is still the only call, so the refused flash never reached the control.
    EXPECT_EQ(control.Calls, QStringList{"Init"});

    // The selection counts from 0: 1 is the second entry, "Timy2", and goes to the control
    // unchanged.
    usb.SelectedDevice = 1;
    usb.OpenClick();
    EXPECT_EQ(control.Calls.last(), "OpenConnection 1");
    EXPECT_EQ(usb.StatusText, "ALGE Timy Status : connected");
    EXPECT_FALSE(usb.OpenEnabled);
    EXPECT_TRUE(usb.Messages.contains(QStringLiteral("Connection opend (updated)")));
    EXPECT_TRUE(usb.Messages.contains(QStringLiteral("Driver Version: 1.4 Build:77 Flags:0")));

    // A carriage return, not a backslash and an "r", ends the command.
    usb.SendCommandClick(QStringLiteral("NSF?"), true);
    usb.SendCommandClick(QStringLiteral("NSF?"), false);
    EXPECT_EQ(control.Calls.mid(control.Calls.size() - 2), (QStringList{"SendCommand NSF?\r", "SendCommand NSF?"}));

    // The Timy's lines: its own are shown only, the time lines reach the queue by the mapping.
    station.Setup.TimingData = usbSetup();
    control.Events->OnUSBInput(QStringLiteral("TIMY V 1.9"));
    control.Events->OnUSBInput(QStringLiteral("1  12:34:56.7899 00\r"));
    control.Events->OnUSBInput(QStringLiteral("4  12:34:57.0000 00\r"));
    const ImpulseGrid &dual = station.Setup.Impulses->DualGrid;
    const ImpulseGrid &times = station.Setup.Impulses->TimesGrid;
    ASSERT_EQ(times.RowCount(), 1); // channel 1 is input 2, the finish; channel 4 maps to no single code
    EXPECT_EQ(times.Row(0).Code, 2);
    EXPECT_EQ(times.Row(0).MicroTime, (At123456 + 789) * 1000 + 900);
    // The two-course mapping has a code for both channels, so both impulses are in this grid,
    // while the single-course grid above took just one.
    ASSERT_EQ(dual.RowCount(), 2);
    EXPECT_EQ(dual.Row(1).Code, 4); // channel 4, input 5: right finish
    // The memo takes all three lines, the device's own text included.
    EXPECT_EQ(usb.USBInput.size(), 3);

    usb.CloseClick();
    EXPECT_EQ(usb.StatusText, "ALGE Timy Status : not connected");
    EXPECT_TRUE(usb.Messages.contains(QStringLiteral("Close done")));
    // With the timer stopped, no later tick can open the device again after a wanted close.
    EXPECT_FALSE(station.Link.LANUSBTimer->isActive());
}

TEST_F(UsbTimerTest, TheInputMemosKeepTheirThirtyMostRecentLines)
{
    test::FakeTimyUsb control;
    TimingStation station;
    // One line more than the memos hold, so exactly the oldest must drop out of each.
    for (int i = 1; i <= 31; ++i) {
        // The raw event carries no text; the link fetches the chunk from the control, so it has to
        // be in place before the event is raised.
        control.RawChunk = QStringLiteral("chunk %1").arg(i);
        control.Events->OnUSBInputRaw();
        control.Events->OnUSBInput(QStringLiteral("TIMY %1").arg(i));
    }
    EXPECT_EQ(station.Usb.USBInput.size(), 30);
    EXPECT_EQ(station.Usb.USBInput.first(), "TIMY 2");
    EXPECT_EQ(station.Usb.USBInput.last(), "TIMY 31");
    EXPECT_EQ(station.Usb.RawChunk.size(), 30);
    EXPECT_EQ(station.Usb.RawChunk.first(), "chunk 2");
    // Lines starting with "TIMY" carry no time and leave no impulse.
    EXPECT_TRUE(station.Setup.Impulses->TimesGrid.RowCount() == 0);
}

TEST_F(UsbTimerTest, ALostTimyIsOpenedAgainOnTheTickUntilClose)
{
    test::FakeTimyUsb control;
    TimingStation station;
    // Start sees the USB link in the setup and sets the one-second timer going.
    station.Start(usbSetup());
    EXPECT_TRUE(station.Link.LANUSBTimer->isActive());
    EXPECT_EQ(station.Link.LANUSBTimer->interval(), 1000);
    // The tick is called by hand, so the test neither waits a second nor depends on the event
    // loop.
    station.Link.LANUSBTimerTimer();
    EXPECT_EQ(station.Usb.StatusText, "ALGE Timy Status : connected");

    // Unplugged: the control reports it closed; the next tick opens it again.
    control.Open = false;
    control.Events->OnConnectionClosed();
    EXPECT_EQ(station.Usb.StatusText, "ALGE Timy Status : not connected");
    station.Link.LANUSBTimerTimer();
    EXPECT_EQ(station.Usb.StatusText, "ALGE Timy Status : connected");
    // One opening from the first tick and one after the loss.
    EXPECT_EQ(control.Calls.count(QStringLiteral("OpenConnection 0")), 2);

    // The serial link chosen: nothing is opened.
    control.Open = false;
    control.Events->OnConnectionClosed();
    // The device is closed and the timer may still tick, but the link type is looked at each time,
    // so neither the tick nor Poll opens it and the count stays 2.
    station.Setup.TimingData.SerialLAN = 0;
    station.Link.LANUSBTimerTimer();
    station.Usb.Poll();
    EXPECT_EQ(control.Calls.count(QStringLiteral("OpenConnection 0")), 2);
}

TEST_F(UsbTimerTest, FlashWritesAnExistingFileOnly)
{
    test::FakeTimyUsb control;
    TimingStation station;
    // Without an open device the next call would stop at "No device open!" and never look for the
    // file.
    station.Usb.OpenClick();
    station.Usb.FlashClick(QStringLiteral("/nonexistent/Timy.bin"));
    EXPECT_EQ(station.Usb.Messages.last(), "Flash File not found!");
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Timy.bin"));
    ASSERT_TRUE(test::WriteBytes(file, "firmware"));
    station.Usb.FlashClick(file);
    EXPECT_EQ(control.Calls.last(), QStringLiteral("FlashUpdate ") + file);
    EXPECT_EQ(station.Usb.Messages.last(), "Flash ok");
    // Flashing is disabled once an update has begun, which keeps a second one from being started
    // over it.
    EXPECT_FALSE(station.Usb.FlashEnabled);
    // 50 of 200 is shown as 25 percent, and the first report makes the bar visible.
    control.Events->OnProgress(50, 200);
    EXPECT_TRUE(station.Usb.ProgressVisible);
    EXPECT_EQ(station.Usb.Progress, 25);
    // "Flash ok" told only that the update had started; this event ends it and hides the bar.
    control.Events->OnUpdateCompleted();
    EXPECT_FALSE(station.Usb.ProgressVisible);
    EXPECT_EQ(station.Usb.Messages.last(), "Update Complete");
}

} // namespace
