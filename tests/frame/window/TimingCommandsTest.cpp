/*
 * Drives the timing part of the main window and checks how the stored set-up travels between
 * ProgramDefaults, the timing station and the windows that show it. Each test builds its own
 * TMainForm on top of clean program globals and reaches the windows through the form's launchers
 * controller. Values put into ProgramDefaults before StartTimingHardware end up in the station's
 * Setup, and a window accepted by the user sends its changes back to the defaults and their file.
 * The last test guards the order in which the form's children are destroyed.
 */
#include "frame/window/MainForm.h"
#include "frame/window/TimingLaunchersController.h"

#include "core/files/DefaultsFile.h"
#include "core/model/Defaults.h"
#include "core/ports/WindowState.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimerTypes.h"
#include "hardware/rules/TimingStation.h"
#include "frame/tabs/HeaderTab.h"
#include "hardware/windows/TimerSimulatorForm.h"
#include "hardware/windows/SkeynaServerForm.h"
#include "hardware/windows/TimingLogForm.h"
#include "hardware/windows/TimingTestForm.h"
#include "support/CleanProgram.h"
#include "timing/windows/SingleCourseForm.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class TimingCommandsTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // The list of devices is empty and each port number gets a blank device, so the serial
        // ports of the machine that runs the tests play no part in the results.
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
    }
    void TearDown() override
    {
        // The port numbers are a global that outlives the test, so the lister set above is taken
        // out again.
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }
};

TEST_F(TimingCommandsTest, StartUpHandsTheStoredSetUpToTheTimingHardware)
{
    // The defaults are filled before the form exists, as a start with an earlier stored set-up
    // would find them.
    ProgramDefaults.TimingData.TimerIndex = TimerKind::AlgeS4At4800;
    ProgramDefaults.TimingData.TimerMapping[1][9] = 3;
    ProgramDefaults.TimingData.InputDelay[1][1] = 1500;
    TMainForm form;
    ASSERT_NE(form.TimingLaunchers(), nullptr);
    ASSERT_NE(form.TimingLaunchers()->TimingTestForm, nullptr);
    ASSERT_NE(form.TimingLaunchers()->Station, nullptr);
    form.TimingLaunchers()->StartTimingHardware();

    // The set-up window shows the station's set-up.
    const TimerSetup &setup = form.TimingLaunchers()->Station->Setup;
    // Compares addresses, not contents: the window must work on the station's own set-up, since a
    // copy would let the two drift apart after an edit.
    EXPECT_EQ(&form.TimingLaunchers()->TimingTestForm->Setup, &setup);
    EXPECT_EQ(setup.TimingData.TimerIndex, TimerKind::AlgeS4At4800);
    EXPECT_EQ(setup.TimingData.TimerMapping[1][9], 3); // kept: the type did not change
    // The stored delay is in milliseconds and arrives unchanged, 1500 in and 1500 out.
    EXPECT_EQ(setup.Impulses->StartDelayMs(), 1500);
    EXPECT_TRUE(form.TimingLaunchers()->Station->TickTimer->isActive());
    EXPECT_TRUE(setup.PortsApplied);
    EXPECT_TRUE(WindowState().InputMappingAvailable);
}

TEST_F(TimingCommandsTest, SetupAndTestStoresWhatTheWindowChanged)
{
    TMainForm form;
    form.TimingLaunchers()->StartTimingHardware();
    QAction *command = form.Commands().Action(QStringLiteral("SetupAndTest"));
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->isEnabled());
    // With the timer of the clean defaults there is no input mapping to offer. The same check
    // turns true below, which shows that the command refreshes the window state after another
    // timer is chosen.
    EXPECT_FALSE(WindowState().InputMappingAvailable);

    bool shown = false;
    // Triggering the command does not return until the modal window closes, so the edit is
    // scheduled beforehand and runs inside the window's own event loop. Without the accept the
    // test would hang.
    QTimer::singleShot(50, [&] {
        TTimingTestForm *window = form.TimingLaunchers()->TimingTestForm;
        shown = window->isVisible() && window->isModal();
        // The delays are given as seconds in text and stored in milliseconds: "1.20" becomes 1200
        // and "3.00" becomes 3000 in the file read below.
        window->Setup.StoreDelays(QStringLiteral("1.20"), QStringLiteral("3.00"));
        window->Setup.TimingData.TimerIndex = TimerKind::TagCp520;
        window->accept();
    });
    command->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(ProgramDefaults.TimingData, form.TimingLaunchers()->TimingTestForm->Setup.TimingData);
    EXPECT_TRUE(WindowState().InputMappingAvailable);

    // The defaults file has the new set-up.
    QFile file(DefaultsFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("<InputDelay101>1200</InputDelay101>"));
    EXPECT_TRUE(text.contains("<InputDelay102>3000</InputDelay102>"));
    EXPECT_TRUE(text.contains("<TimerIndex>1</TimerIndex>"));
}

} // namespace

namespace {

TEST_F(TimingCommandsTest, TheManualTimerIsOfferedForAStoredPtb605Only)
{
    TMainForm form;
    form.TimingLaunchers()->StartTimingHardware();
    auto *button = form.HeaderTab->findChild<QPushButton *>(QStringLiteral("ManualTimerButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Manual Timer (SS only)");
    auto *simulator = form.findChild<TTimerSimulatorForm *>(QStringLiteral("TimerSimulatorForm"));
    ASSERT_NE(simulator, nullptr);

    // The timer type fits but the port is 0, so the click must be refused. The button looks at the
    // defaults at the moment of the click, as they change here after the hardware was started.
    ProgramDefaults.TimingData.TimerSerialPort = 0;
    ProgramDefaults.TimingData.TimerIndex = TimerKind::TagPtb605;
    button->click();
    EXPECT_EQ(prompts.texts.last(), "Need to have a timer serial port selected and timer index must be 2 (PTB605)");
    EXPECT_FALSE(simulator->isVisible());

    // Only the stored port number counts for opening the simulator; the fixture has left port 3
    // without a device.
    ProgramDefaults.TimingData.TimerSerialPort = 3;
    button->click();
    EXPECT_TRUE(simulator->isVisible());
    EXPECT_FALSE(simulator->isModal());

    // Its inputs go through timer 1 of the set-up in force.
    TimerSetup &setup = form.TimingLaunchers()->TimingTestForm->Setup;
    // The changes above touched the defaults only. The set-up in force needs the timer type and
    // its mapping too before an input can find its way to the grid.
    setup.TimingData.TimerIndex = TimerKind::TagPtb605;
    setup.TimingData.TimerMapping = ExternalTimer(TimerKind::TagPtb605).Mapping;
    simulator->InputButtons[1]->click();
    ASSERT_EQ(setup.Impulses->TimesGrid.RowCount(), 1);
    EXPECT_EQ(setup.Impulses->TimesGrid.Row(0).Code, 2);
    simulator->hide();
}

} // namespace

namespace {

// The windows hold the station by reference: Qt deletes a window's children in the order they
// came, so the station must come after every window that holds it.
TEST_F(TimingCommandsTest, TheStationIsTheLastTimingChildOfTheWindow)
{
    TMainForm form;
    const TTimingLaunchersController &timing = *form.TimingLaunchers();
    const QObjectList children = form.children();
    const qsizetype station = children.indexOf(timing.Station);
    ASSERT_GE(station, 0);
    const QObject *holders[] = {timing.TimingTestForm, timing.TimingLogForm, timing.SkeynaServerForm,
                                timing.SingleCourseForm,
                                form.findChild<TTimerSimulatorForm *>(QStringLiteral("TimerSimulatorForm"))};
    for (const QObject *holder : holders) {
        // A null holder has to stop the test here, because indexOf would give -1 for it and that
        // would pass as coming before the station.
        ASSERT_NE(holder, nullptr);
        EXPECT_LT(children.indexOf(holder), station) << holder->objectName().toStdString();
    }
}

} // namespace
