// The set-up window's link choice and raw data, its options windows and the manual timer window.

#include "core/base/VersionInfo.h"
#include "core/records/TimingWindowSettings.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimerTypes.h"
#include "hardware/windows/PTBOptionsForm.h"
#include "hardware/windows/SRT1000Forms.h"
#include "hardware/windows/SerialPortNumbersForm.h"
#include "hardware/windows/TimerLinkHelpForm.h"
#include "hardware/windows/TimerSimulatorForm.h"
#include "hardware/windows/TimingTestForm.h"
#include "hardware/windows/TimingTestFormFixture.h"
#include "support/CleanProgram.h"
#include "support/FakeTimerLibraries.h"
#include "vendor-interfaces/Srt1000Library.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace pistora;

namespace {

// Gives each test a fresh station and set-up window on a machine that appears to have no serial
// ports, so that whatever is plugged into the host cannot affect the result. The reopen delay and
// the device lister are shared beyond one test, so TearDown has to put them back.
class TimerLinkFormTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // Shortens the quiet time before a port is reopened, so the tests do not have to sit
        // through the 500 ms that TearDown restores.
        SerialPort::SetReopenQuietMs(50);
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        // Port numbers start at 1 and include MaxSerialPortNumber. Each gets an empty device name,
        // which removes any mapping.
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
        // The station comes first because the window is built on a reference to it.
        station = std::make_unique<TimingStation>();
        form = std::make_unique<TTimingTestForm>(*station);
    }
    void TearDown() override
    {
        // The window goes before the station it refers to.
        form.reset();
        station.reset();
        SerialPort::SetReopenQuietMs(500);
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }
    // Runs `inside` on the modal window that the action opens, then closes it; whether one opened.
    static bool WithModal(const std::function<void()> &action, const std::function<void(QWidget *)> &inside)
    {
        return test::WithModal(action, inside);
    }

    // Declared before the window, so that without the resets it would still be destroyed after it.
    std::unique_ptr<TimingStation> station; // the program's devices, which the window shows
    std::unique_ptr<TTimingTestForm> form;
};

TEST_F(TimerLinkFormTest, TheLinkRadiosShowTheirPanelsAndOnlyInstalledLinksCanBeChosen)
{
    form->Station.Initialize();
    form->show();
    EXPECT_TRUE(form->TimerSerialRadio->isEnabled());
    EXPECT_TRUE(form->TimerSerialRadio->isChecked());
    EXPECT_TRUE(form->TimerSerialPanel->isVisible());
    EXPECT_FALSE(form->TimerLANPanel->isVisible());
    // The station's LAN and USB links are installed.
    EXPECT_TRUE(form->TimerLANRadio->isEnabled());
    EXPECT_TRUE(form->TimerUSBRadio->isEnabled());
    // A link that is not installed could read nothing.
    form->Link.InstallLANLink(nullptr);
    // With both links taken out, ShowSetup is called so that the radios reflect the change before
    // they are checked.
    form->Link.InstallUSBLink(nullptr);
    form->ShowSetup();
    EXPECT_FALSE(form->TimerLANRadio->isEnabled());
    EXPECT_FALSE(form->TimerUSBRadio->isEnabled());

    // A link that does nothing when polled is enough to count as installed, and it brings in no
    // data that could disturb the test.
    struct : NetworkTimerLink {
        void Poll() override {}
    } lan;
    form->Link.InstallLANLink(&lan);
    form->ShowSetup();
    ASSERT_TRUE(form->TimerLANRadio->isEnabled());
    form->TimerLANRadio->click();
    // SerialLAN holds the choice: 0 for serial, 1 for LAN and, as the next test uses it, 2 for
    // USB.
    EXPECT_EQ(form->Setup.TimingData.SerialLAN, 1);
    EXPECT_TRUE(form->TimerLANPanel->isVisible());
    EXPECT_FALSE(form->TimerSerialPanel->isVisible());
    // The LAN link is read by polling, so its timer runs while that link is chosen and must stop
    // on the return to serial.
    EXPECT_TRUE(form->Link.LANUSBTimer->isActive());

    form->TimerSerialRadio->click();
    EXPECT_EQ(form->Setup.TimingData.SerialLAN, 0);
    EXPECT_TRUE(form->TimerSerialPanel->isVisible());
    EXPECT_FALSE(form->Link.LANUSBTimer->isActive());
}

TEST_F(TimerLinkFormTest, AStoredUsbLinkShowsItsPanelAndSerialCanBeChosenAgain)
{
    // Stored before Initialize, so the window has to pick the radio and panel from the setting
    // rather than from a click.
    form->Setup.TimingData.SerialLAN = 2;
    form->Station.Initialize();
    form->show();
    EXPECT_TRUE(form->TimerUSBRadio->isChecked());
    EXPECT_TRUE(form->TimerUSBPanel->isVisible());
    form->TimerSerialRadio->click();
    EXPECT_EQ(form->Setup.TimingData.SerialLAN, 0);
    EXPECT_TRUE(form->TimerSerialPanel->isVisible());
}

TEST_F(TimerLinkFormTest, TheRawDataMemosShowWhatArrivesAndKeepItForTheNextShowing)
{
    form->Station.Initialize();
    form->show();
    // A carriage return is not shown at once but becomes a line break when the next character
    // arrives. Here the 3 follows in the same block, so the break appears straight away.
    form->Link.TimerSerialRxChar("12\r3");
    EXPECT_EQ(form->RawData->toPlainText(), "12\n3");
    // Byte 7 is unprintable and is shown as its decimal value in brackets. The return after it is
    // held back, and the next block brings a second one, so the two breaks leave an empty line
    // before the 5.
    form->Link.TimerSerialRxChar(QByteArray("4\x07\r", 3));
    form->Link.TimerSerialRxChar("\r5");
    EXPECT_EQ(form->RawData->toPlainText(), "12\n34(7)\n\n5");
    // The second timer has its own memo with its own pending return: "ab" shows no break until "c"
    // arrives.
    form->Link.TimerSerial2RxChar("ab\r");
    EXPECT_EQ(form->RawData2->toPlainText(), "ab");
    form->Link.TimerSerial2RxChar("c");
    EXPECT_EQ(form->RawData2->toPlainText(), "ab\nc");

    // Data that comes in while the window is hidden must not be lost. The 6 joins the 5 on the
    // last line, and the return after it is still pending when the window shows again, so the 7
    // starts a new line.
    form->hide();
    form->Link.TimerSerialRxChar("6\r");
    form->show();
    EXPECT_EQ(form->RawData->toPlainText(), "12\n34(7)\n\n56");
    form->Link.TimerSerialRxChar("7");
    EXPECT_EQ(form->RawData->toPlainText(), "12\n34(7)\n\n56\n7");
}

TEST_F(TimerLinkFormTest, TheOptionsButtonOfAPtbTimerOpensItsClockWindow)
{
    // Created before the station is initialised, so the fake is in place by the time the timer
    // type is chosen.
    test::FakePtbLibrary ptb;
    form->Station.Initialize();
    form->show();
    form->Setup.TimingData.TimerSerialPort = 3;
    form->Setup.TimerPortChange(TimerSetupBox::TimerType, TimerKind::PtbLibrary);
    ASSERT_TRUE(form->PTBOptionsButton->isEnabled());
    EXPECT_EQ(form->PTBOptionsButton->text(), "605/520/705 &Options");
    // Drops the calls made while the timer was being set up, leaving just those from the options
    // window for the comparison below.
    ptb.Calls.clear();
    // Fixes the time, because the options window is expected to start with the current hour and
    // minute.
    clock.setNow(QDateTime(QDate(2024, 3, 15), QTime(7, 5)));
    QString title;
    // The click blocks until the window closes, so the checks run inside it. A failed ASSERT there
    // leaves just the inner function, which is why the outcome is also checked afterwards.
    const bool opened = WithModal([&] { form->PTBOptionsButton->click(); },
                                  [&](QWidget *w) {
                                      auto *options = qobject_cast<TPTBOptionsForm *>(w);
                                      ASSERT_NE(options, nullptr);
                                      title = options->windowTitle();
                                      EXPECT_EQ(options->HourEdit->value(), 7);
                                      EXPECT_EQ(options->MinuteEdit->value(), 5);
                                      options->SendButton->click();
                                      options->ClearMemoryButton->click();
                                  });
    EXPECT_TRUE(opened);
    EXPECT_EQ(title, "PTB605 / CP705");
    EXPECT_EQ(ptb.Calls, (QStringList{"SetDateTime 7", "ClearMemory 7"}));
    // The recorded call text says nothing of the minute, so the time that was sent is checked
    // through LastClock.
    EXPECT_EQ(ptb.LastClock.Hour, 7);
    EXPECT_EQ(ptb.LastClock.Minute, 5);
    EXPECT_TRUE(form->PTBOptionsButton2->isEnabled());
}

TEST_F(TimerLinkFormTest, TheSrt1000IsStartedFromItsWindowWhenTheTypeIsChosen)
{
    test::FakeSrt1000Library srt;
    form->Station.Initialize();
    form->show();
    form->Setup.TimingData.TimerSerialPort = 3;
    // The number of devices is stored as text, and the window is expected to open with it
    // selected.
    TimingWindowSettings.SRTNumDevices = QStringLiteral("2");
    QStringList seen;
    // Choosing this type opens the start window by itself, so the change of type is the action
    // that is wrapped.
    const bool opened = WithModal(
        [&] { form->Setup.TimerPortChange(TimerSetupBox::TimerType, TimerKind::SummitSrt1000); },
        [&](QWidget *w) {
            auto *init = qobject_cast<TSummitSRT1000Form *>(w);
            ASSERT_NE(init, nullptr);
            seen << init->windowTitle() << init->ComPortCombo->currentText() << init->NumDevicesCombo->currentText();
            // OK becomes available once the library has been started, and from then on giving up
            // the timer is no longer offered.
            EXPECT_FALSE(init->OKButton->isEnabled());
            // With the box cleared the start consists of the four calls compared below, with none
            // for a reset.
            init->ResetCheckBox->setChecked(false);
            init->InitializeButton->click();
            seen << init->InitializeButton->text();
            EXPECT_TRUE(init->OKButton->isEnabled());
            EXPECT_FALSE(init->NoTimerButton->isEnabled());
            init->OKButton->click();
        });
    ASSERT_TRUE(opened);
    // In the order collected: the title, the port, the number of devices, and the button's text
    // after the start.
    EXPECT_EQ(seen, (QStringList{"Pistora, Version " + VersionNumber, "3", "2", "Running"}));
    EXPECT_EQ(srt.Calls, (QStringList{"initialize", "timers 2", "port 3", "start"}));
    EXPECT_EQ(form->Setup.TimingData.TimerIndex, TimerKind::SummitSrt1000);

    // Its options button sets the devices' clocks.
    ASSERT_TRUE(form->PTBOptionsButton->isEnabled());
    EXPECT_EQ(form->PTBOptionsButton->text(), "SRT 1000 &Options");
    srt.Calls.clear();
    const bool options = WithModal([&] { form->PTBOptionsButton->click(); },
                                   [&](QWidget *w) {
                                       auto *o = qobject_cast<TSRT1000OptionsForm *>(w);
                                       ASSERT_NE(o, nullptr);
                                       o->HourEdit->setValue(7);
                                       o->MinuteEdit->setValue(5);
                                       o->SendButton->click();
                                       // The hour and minute are sent without leading zeros, so 7
                                       // and 5 give "7:5:00".
                                       EXPECT_STREQ(srt.LastSync.data(), "7:5:00");
                                       o->SyncButton->click();
                                       // The sync button sends an empty text, so the first
                                       // character is already the terminator.
                                       EXPECT_EQ(srt.LastSync[0], '\0');
                                   });
    EXPECT_TRUE(options);
    EXPECT_EQ(srt.Calls, (QStringList{"sync 1", "sync 0"}));
}

// No fake library is created here, so choosing the type leads to a message instead of the start
// window. The options window must still open, with its library-dependent buttons disabled and the
// reason on show.
TEST_F(TimerLinkFormTest, WithoutTheSrt1000LibraryOnlyTheOptionsThatNeedItAreDisabled)
{
    form->Station.Initialize();
    form->show();
    form->Setup.TimingData.TimerSerialPort = 3;
    form->Setup.TimerPortChange(TimerSetupBox::TimerType, TimerKind::SummitSrt1000);
    EXPECT_EQ(prompts.texts.last(), Srt1000LibraryMissingText());
    ASSERT_TRUE(form->PTBOptionsButton->isEnabled());
    // Each flag starts with the opposite of what is expected, so the test also fails if the checks
    // inside the window never run.
    bool sendEnabled = true, syncEnabled = true, toldWhy = false;
    const bool options = WithModal([&] { form->PTBOptionsButton->click(); },
                                   [&](QWidget *w) {
                                       auto *o = qobject_cast<TSRT1000OptionsForm *>(w);
                                       ASSERT_NE(o, nullptr);
                                       sendEnabled = o->SendButton->isEnabled();
                                       syncEnabled = o->SyncButton->isEnabled();
                                       // Read while the window is open, because a label in a
                                       // closed window does not count as visible.
                                       toldWhy = o->LibraryMissingLabel->isVisible() &&
                                                 o->LibraryMissingLabel->text().contains(QStringLiteral("not installed"));
                                       EXPECT_TRUE(o->OKButton->isEnabled());
                                   });
    EXPECT_TRUE(options);
    EXPECT_FALSE(sendEnabled);
    EXPECT_FALSE(syncEnabled);
    EXPECT_TRUE(toldWhy);

    // Another timer is taken as usual: no restart, and the lists show it.
    prompts.texts.clear();
    form->Setup.TimerPortChange(TimerSetupBox::TimerType, TimerKind::TagCp520);
    for (const QString &text : prompts.texts)
        EXPECT_FALSE(text.contains(QStringLiteral("restart"))) << text.toStdString();
    EXPECT_EQ(form->TimerType->currentText(), ExternalTimer(TimerKind::TagCp520).Name);
    // The port number is kept in the entry's data. Changing the timer must leave port 3 as it was.
    EXPECT_EQ(form->TimerPort->currentData().toInt(), 3);
}

// Works on the start window that the set-up window owns, shown directly rather than through a
// change of type. A port already in use must be refused, a free one taken over, and giving up the
// timer must clear both settings.
TEST_F(TimerLinkFormTest, TheSrt1000WindowChecksThePortAndCanGiveUpTheTimer)
{
    test::FakeSrt1000Library srt;
    form->Setup.TimingData.TimerSerialPort = 3;
    form->Setup.TimingData.TimerIndex = TimerKind::SummitSrt1000;
    // Port 5 is given to the timing log, so choosing it for the timer must fail.
    TimingWindowSettings.LogSerialPort = 5;
    TSummitSRT1000Form &init = *form->SummitSRT1000Form;
    init.show();
    EXPECT_EQ(init.ComPortCombo->currentText(), "3");
    const int five = init.ComPortCombo->findText(QStringLiteral("5"));
    init.ComPortCombo->setCurrentIndex(five);
    // Setting the index from code does not make Qt emit activated, which is kept for a choice by
    // the user, so the test emits it by hand.
    Q_EMIT init.ComPortCombo->activated(five);
    EXPECT_EQ(prompts.texts.last(), "Sorry, that serial port is already\rassigned to the Timing Log output");
    // After the refusal the list goes back to 3 and the stored port is untouched.
    EXPECT_EQ(init.ComPortCombo->currentText(), "3");
    EXPECT_EQ(form->Setup.TimingData.TimerSerialPort, 3);
    const int four = init.ComPortCombo->findText(QStringLiteral("4"));
    init.ComPortCombo->setCurrentIndex(four);
    Q_EMIT init.ComPortCombo->activated(four);
    EXPECT_EQ(form->Setup.TimingData.TimerSerialPort, 4);
    // An accepted port must also appear in the set-up window's own list, so that the two windows
    // agree.
    EXPECT_EQ(form->TimerPort->currentData().toInt(), 4);

    init.NoTimerButton->click();
    EXPECT_FALSE(init.isVisible());
    EXPECT_EQ(form->Setup.TimingData.TimerIndex, 0);
    EXPECT_EQ(form->Setup.TimingData.TimerSerialPort, 0);
    EXPECT_EQ(form->TimerType->currentText(), "none");
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("The Timer and Serial Port have been set to 'none'")));
}

TEST_F(TimerLinkFormTest, TheDeviceManagerButtonOpensThePortNumberTable)
{
    form->Station.Initialize();
    form->show();
    bool table = false;
    // The window's type is all that matters here; the cast gives null for any other window.
    const bool opened = WithModal([&] { form->DeviceManagerButton->click(); },
                                  [&](QWidget *w) { table = qobject_cast<TSerialPortNumbersForm *>(w) != nullptr; });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(table);
}

TEST_F(TimerLinkFormTest, TheManualTimerWindowHasEightInputs)
{
    TTimerSimulatorForm simulator(form->Link);
    EXPECT_EQ(simulator.windowTitle(), "Input");
    EXPECT_TRUE(simulator.windowFlags() & Qt::Tool);
    ASSERT_EQ(simulator.InputButtons.size(), 8);
    // The inputs are numbered from 1 and the buttons stored from 0, so input 1 is InputButtons[0].
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(simulator.InputButtons[n - 1]->text(), QString::number(n));
    // A timer type and its mapping are set by hand before the press, so that the input is handled
    // as that timer's would be.
    form->Setup.TimingData.TimerIndex = TimerKind::TagPtb605;
    form->Setup.TimingData.TimerMapping = ExternalTimer(TimerKind::TagPtb605).Mapping;
    simulator.InputButtons[0]->click();
    // One press must give exactly one impulse, with code 1 for input 1. The row count is asserted
    // first because Row(0) needs a row.
    ASSERT_EQ(form->Setup.Impulses->TimesGrid.RowCount(), 1);
    EXPECT_EQ(form->Setup.Impulses->TimesGrid.Row(0).Code, 1);
}

// Uses no fixture, because the help window is built without a station or ports.
TEST(ScoreboardTextFormats, TheHelpListsBothFormatsFieldByField)
{
    TScoreboardTextFormatsForm help;
    EXPECT_EQ(help.windowTitle(), "Scoreboard Text Formats");
    EXPECT_TRUE(help.FormatsText->isReadOnly());
    const QString text = help.FormatsText->toPlainText();
    // The columns add up to the packets the outputs send.
    EXPECT_TRUE(text.contains(QStringLiteral("Packet length: 97 characters"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Packet length: 80 characters")));
    // The tenth field starts at 92 and is 5 wide, so it ends at 96. The closing carriage return
    // makes up the 97.
    EXPECT_TRUE(text.contains(QStringLiteral("   10   92    5  Club")));
    EXPECT_TRUE(text.contains(QStringLiteral("    9   65   10  Combined time")));
    EXPECT_TRUE(text.contains(QStringLiteral("(CR, 13 decimal)")));
}

} // namespace
