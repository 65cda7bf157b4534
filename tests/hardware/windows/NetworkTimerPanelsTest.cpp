// The set-up window's LAN and USB panels, the USB Timy control window and the input mapping
// buttons.

#include "core/files/ProgramDefaults.h"
#include "core/model/Defaults.h"
#include "hardware/rules/LanTimer.h"
#include "hardware/rules/TimerTypes.h"
#include "hardware/windows/InputMappingForm.h"
#include "hardware/windows/TimingTestFormFixture.h"
#include "hardware/windows/USBTimyForm.h"
#include "support/FakeTimyUsb.h"
#include "support/PtyPair.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace pistora;

namespace {

// Gives these tests a suite name of their own; the form, the station and the choose helper come
// from the base fixture.
class NetworkTimerPanelsTest : public test::TimingTestFormFixture {};

using test::WithModal;

TEST_F(NetworkTimerPanelsTest, TheLanPanelConnectsChangesTheAddressAndInforms)
{
    QTcpServer timer;
    // No port is given, so the system picks a free one, which is read back with serverPort below.
    ASSERT_TRUE(timer.listen(QHostAddress::LocalHost));
    test::ScriptedPrompts prompts;
    form->Station.Initialize();
    form->show();
    form->TimerLANRadio->click();
    ASSERT_TRUE(form->TimerLANPanel->isVisible());
    EXPECT_EQ(form->LANTimerStatusLabel->text(), "Not Connected");
    EXPECT_EQ(form->LANTimerType->count(), 4);
    choose(form->LANTimerType, QStringLiteral("TAG Heuer CP 540/545"));
    EXPECT_EQ(form->LANTimerIPLabel->text(), "192.168.1.50");
    EXPECT_TRUE(form->LANInfoButton->isVisible());
    EXPECT_TRUE(form->MappingButton->isEnabled());

    // A bad address is refused with its box; a good one is shown.
    prompts.input(QStringLiteral("192.168.1"));
    form->ChangeIPButton->click();
    EXPECT_EQ(prompts.texts.last(), "192.168.1\r\rInvalid format for IP!\r\rmust be nnn.nnn.nnn.nnn");
    // Refused input leaves the earlier address both in the settings label and on view.
    EXPECT_EQ(form->LANTimerIPLabel->text(), "192.168.1.50");
    prompts.input(QStringLiteral("127.0.0.1"));
    form->ChangeIPButton->click();
    EXPECT_EQ(form->LANTimerIPLabel->text(), "127.0.0.1");
    // Set directly in the settings because the port is known just at run time. It has to be there
    // before Connect is clicked.
    form->Setup.TimingData.LANTimerPort = timer.serverPort();

    form->LANConnectButton->click();
    // The click returns before the link is up, so the label passes through this state. WaitFor
    // then repeats its check until the connection has come about.
    EXPECT_EQ(form->LANTimerStatusLabel->text(), "Connecting...");
    ASSERT_TRUE(test::WaitFor([&] { return form->LANTimerStatusLabel->text() == QLatin1String("Connected"); }));

    form->LANInfoButton->click();
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("TAG Heuer CP 540\r\rThe data from the 540")));

    // The net-time type has no mapping; the REI hides the CP 540's information.
    choose(form->LANTimerType, QStringLiteral("TAG Heuer CP 540/545  Net Times Only"));
    // Choosing another type drops the connection that was open.
    EXPECT_EQ(form->LANTimerStatusLabel->text(), "Not Connected");
    EXPECT_FALSE(form->MappingButton->isEnabled());
    choose(form->LANTimerType, QStringLiteral("Microgate REI Pro and REI 2"));
    EXPECT_FALSE(form->LANInfoButton->isVisible());
    EXPECT_TRUE(form->MappingButton->isEnabled());
}

TEST_F(NetworkTimerPanelsTest, TheUsbPanelAndItsControlWindowWithoutTheControl)
{
    form->Station.Initialize();
    form->show();
    form->TimerUSBRadio->click();
    ASSERT_TRUE(form->TimerUSBPanel->isVisible());
    EXPECT_FALSE(form->USBTimyControl->isVisible());
    choose(form->USBTimerType, QStringLiteral("ALGE Timy"));
    EXPECT_TRUE(form->USBTimyControl->isVisible());
    EXPECT_EQ(form->USBTimyStatusLabel->text(), "ALGE Timy Status : not connected");
    EXPECT_TRUE(form->TIMY3GuideButton->isVisible());
    // Choosing the type also loads that timer's own mapping into the settings, replacing the
    // earlier one.
    EXPECT_EQ(form->Setup.TimingData.TimerMapping, USBTimer(1).Mapping);

    // No control on this machine: the window says the driver is missing; Open cannot be used.
    EXPECT_TRUE(WithModal([&] { form->USBTimyControl->click(); }, [](QWidget *modal) {
        auto *usb = qobject_cast<TUSBTimyForm *>(modal);
        ASSERT_TRUE(usb);
        EXPECT_EQ(usb->windowTitle(), "USB Timy Control - courtesy of ALGE");
        EXPECT_TRUE(usb->Messages->toPlainText().startsWith(
            QStringLiteral("Error - TIMY USB Driver may not have been installed\nDriver must be downloaded")));
        EXPECT_FALSE(usb->Open->isEnabled());
        EXPECT_EQ(usb->CommandEdit->text(), "NSF?");
        EXPECT_EQ(usb->FlashFileEdit->text(), "Timy.bin");
        EXPECT_FALSE(usb->ProgressBar1->isVisible());
        // With no device open, Flash adds a line instead of starting. The driver error stays at
        // the top, hence startsWith before and endsWith here.
        usb->Flash->click();
        EXPECT_TRUE(usb->Messages->toPlainText().endsWith(QStringLiteral("No device open!")));
    }));

    // The guide opens on its introduction.
    EXPECT_TRUE(WithModal([&] { form->TIMY3GuideButton->click(); }, [](QWidget *modal) {
        auto *guide = qobject_cast<TTIMY3GuideForm *>(modal);
        ASSERT_TRUE(guide);
        EXPECT_EQ(guide->PageControl1->tabText(guide->PageControl1->currentIndex()), "Introduction");
    }));
}

TEST_F(NetworkTimerPanelsTest, TheUsbControlWindowDrivenByTheControl)
{
    // The fixture built its form and station before the fake control existed, so both are dropped
    // and built again once it does. The form goes first because it was made with a reference to
    // the station.
    form.reset();
    station.reset();
    test::FakeTimyUsb control;
    // Set before the station is built, so that the two devices are there when the window fills its
    // list.
    control.Devices = 2;
    station = std::make_unique<TimingStation>();
    form = std::make_unique<TTimingTestForm>(*station);
    // Refers to a window owned by the form, so it must not be used after the form is reset at the
    // end.
    TUSBTimyForm &usb = *form->USBTimyForm;
    usb.show();
    EXPECT_EQ(usb.Messages->toPlainText(), "Init done");
    EXPECT_EQ(usb.ComboBox1->count(), 2);
    EXPECT_EQ(usb.ComboBox1->itemText(1), "Timy2");
    EXPECT_TRUE(usb.Open->isEnabled());
    usb.Open->click();
    EXPECT_FALSE(usb.Open->isEnabled());
    EXPECT_EQ(form->Station.Usb.StatusText, "ALGE Timy Status : connected");
    usb.WithCR->setChecked(true);
    usb.SendCommand->click();
    // The command box starts with "NSF?", and the ticked WithCR box adds the carriage return.
    EXPECT_EQ(control.Calls.last(), "SendCommand NSF?\r");
    usb.TimyLog->click();
    EXPECT_EQ(usb.TimyLog->text(), "Timy Log ON");
    usb.TimyLog->click();
    EXPECT_EQ(usb.TimyLog->text(), "Timy Log OFF");
    for (int i = 1; i <= 31; ++i)
        control.Events->OnUSBInput(QStringLiteral("TIMY %1").arg(i));
    // The box keeps the latest 30 lines: of the 31 sent, "TIMY 1" drops out and the text starts at
    // "TIMY 2".
    EXPECT_EQ(usb.USBInput->document()->blockCount(), 30);
    EXPECT_TRUE(usb.USBInput->toPlainText().startsWith(QStringLiteral("TIMY 2\n")));
    // Device events are raised by calling the handler directly, so their effect can be checked on
    // the next line.
    control.Events->OnError(3, QStringLiteral("lost"));
    EXPECT_EQ(usb.ErrorMemo->toPlainText(), "lost");
    usb.Close->click();
    EXPECT_TRUE(usb.Open->isEnabled());
    EXPECT_FALSE(usb.Close->isEnabled());
    // Close has to reach the station's status as well as the window's own buttons.
    EXPECT_EQ(form->Station.Usb.StatusText, "ALGE Timy Status : not connected");
    // The station holds the control: it goes first.
    form.reset();
    // The fake control is a local of this test and would be destroyed before the fixture's
    // members, leaving them with a control that is gone. That is why they are released here by
    // hand.
    station.reset();
}

TEST_F(NetworkTimerPanelsTest, EachInputMappingButtonOpensItsTimersMappingAndOKStoresTheDefaults)
{
    // The second timer gets its own type before the form is shown, so that its mapping button has
    // a timer to work on.
    form->Setup.TimingData.TimerIndexTwo = 3;
    form->Station.Initialize();
    form->show();
    form->TimerLANRadio->click();
    choose(form->LANTimerType, QStringLiteral("Microgate REI Pro and REI 2"));
    ASSERT_TRUE(form->MappingButton->isEnabled());
    QString caption;
    EXPECT_TRUE(WithModal([&] { form->MappingButton->click(); }, [&](QWidget *modal) {
        auto *mapping = qobject_cast<TInputMappingForm *>(modal);
        ASSERT_TRUE(mapping);
        caption = mapping->windowTitle();
        EXPECT_EQ(mapping->MaxInputs, 8);
        mapping->MyComboBox[1][3]->setCurrentIndex(3);
        // Emitted by hand because setting the index does not send activated, the signal that
        // stands for a user's choice.
        Q_EMIT mapping->MyComboBox[1][3]->activated(3);
        mapping->OKButton->click();
    }));
    EXPECT_EQ(caption, "Input Mapping for LAN Microgate REI Pro and REI 2");
    EXPECT_EQ(form->Setup.TimingData.TimerMapping[1][3], 3);
    // OK stores the mapping twice: in the settings of this set-up and in the program defaults.
    EXPECT_EQ(ProgramDefaults.TimingData.TimerMapping[1][3], 3);

    ASSERT_TRUE(form->MappingButton2->isEnabled());
    // This handler reads the title and presses nothing; closing the window is left to WithModal.
    EXPECT_TRUE(WithModal([&] { form->MappingButton2->click(); },
                          [&](QWidget *modal) { caption = modal->windowTitle(); }));
    // Timer 1 is on the LAN here, yet the second button goes by TimerIndexTwo and leaves "LAN" out
    // of its caption.
    EXPECT_EQ(caption, "2nd Timer Input Mapping for TAG Heuer 503");
}

} // namespace
