/*
 * Drives the keypad commands through the main form's actions and checks the windows, station flags
 * and prompts that result. The timer kind and the current header decide whether a keypad window
 * opens, so each test sets these before triggering. Opening it also starts the log timer and marks
 * the keypads open on the station, and closing it undoes both. The other tests follow display data
 * from the keypad window to the station's board, and the log from viewing to clearing.
 */
#include "frame/window/MainForm.h"
#include "frame/window/TimingLaunchersController.h"

#include "core/model/RaceData.h"
#include "core/model/TimingLogData.h"
#include "frame/tabs/HeaderTab.h"
#include "hardware/rules/KeyPadLog.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimerTypes.h"
#include "hardware/rules/TimingStation.h"
#include "hardware/rules/Daktronics.h"
#include "hardware/windows/DakForm.h"
#include "hardware/windows/KeyPadForm.h"
#include "hardware/windows/KeyPadLogForm.h"
#include "support/CleanProgram.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class KeypadCommandsTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // An empty device list keeps the serial ports of the machine running the tests out of the
        // results. TearDown takes the lister away again, since the port numbers are reached
        // through a global accessor.
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
    }
    void TearDown() override
    {
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }
    // A disabled QAction ignores trigger(), so the enabled check turns a silent no-op into a
    // failure. The ASSERTs leave only this helper: after one fails, the calling test carries on.
    void trigger(TMainForm &form, const char *name)
    {
        QAction *command = form.Commands().Action(QString::fromLatin1(name));
        ASSERT_NE(command, nullptr) << name;
        ASSERT_TRUE(command->isEnabled()) << name;
        command->trigger();
    }
};

TEST_F(KeypadCommandsTest, TheKeypadsOpenOnlyWithTheSrt1000AndTheRunsOfTheRoundSet)
{
    TMainForm form;
    TTimingLaunchersController &timing = *form.TimingLaunchers();
    timing.Station->Setup.TimingData.TimerIndex = TimerKind::AlgeS4At4800;
    trigger(form, "N2ndRun1");
    EXPECT_EQ(timing.KeyPadForms, nullptr);
    EXPECT_TRUE(prompts.texts.last().contains(QStringLiteral("SRT1000"))) << prompts.texts.last().toStdString();

    timing.Station->Setup.TimingData.TimerIndex = TimerKind::SummitSrt1000;
    // The timer kind now passes, so the refusal comes from the next condition: index -1 leaves the
    // runs box with nothing selected.
    form.HeaderTab->bestOfBox->setCurrentIndex(-1);
    trigger(form, "N1stRun1");
    EXPECT_EQ(timing.KeyPadForms, nullptr);
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("You must set the number of Runs for Half Pipe\rin the Header before "
                                                   "you can use this option"));

    // With three runs set for round 1, the third-run command is accepted and the window starts at
    // run 3.
    CurrentHeader().SnowboardBestOf = 3;
    CurrentHeader().SnowboardNumJudges = 3;
    CurrentHeader().SnowboardCurrentRound = 1;
    trigger(form, "N3rdRun1");
    ASSERT_NE(timing.KeyPadForms, nullptr);
    EXPECT_TRUE(timing.KeyPadForms->isVisible());
    EXPECT_EQ(timing.KeyPadForms->InitialRunNumber, 3);
    EXPECT_TRUE(timing.Station->Setup.KeypadsOpen); // the log reads the SRT1000 now
    ASSERT_NE(timing.KeyPadLogTimerForm, nullptr);
    EXPECT_TRUE(timing.KeyPadLogTimerForm->KeyPadTimer->isActive());

    // Closing resets both pointers to null, so the window must not be reached through them
    // afterwards.
    timing.KeyPadForms->close();
    EXPECT_EQ(timing.KeyPadForms, nullptr);
    EXPECT_EQ(timing.KeyPadLogTimerForm, nullptr);
    EXPECT_FALSE(timing.Station->Setup.KeypadsOpen);
}

// The keypad window sends to the station's Daktronics output through the "Dak Control" window.
TEST_F(KeypadCommandsTest, TheKeypadWindowDrivesTheStationsDaktronicsBoard)
{
    TMainForm form;
    TTimingLaunchersController &timing = *form.TimingLaunchers();
    timing.Station->Setup.TimingData.TimerIndex = TimerKind::SummitSrt1000;
    CurrentHeader().SnowboardBestOf = 3;
    CurrentHeader().SnowboardNumJudges = 3;
    CurrentHeader().SnowboardCurrentRound = 1;
    trigger(form, "N2ndRun1");
    ASSERT_NE(timing.KeyPadForms, nullptr);
    TKeyPadForm &keypads = *timing.KeyPadForms;
    EXPECT_TRUE(keypads.DakControlButton->isEnabled());
    EXPECT_TRUE(keypads.LeadersToDakButton->isEnabled());
    ASSERT_NE(keypads.Scoring.Dak, nullptr);

    // Starting from an empty series makes the two added pages the whole expected list. Reading
    // them back from the station's own Dak shows that the window writes to that object.
    keypads.Scoring.Dak->ClearSeries();
    keypads.Scoring.Dak->AddToSeries(QStringLiteral("page one"));
    keypads.Scoring.Dak->AddToSeries(QStringLiteral("page two"));
    EXPECT_EQ(timing.Station->Dak.Series.Pages, QStringList({QStringLiteral("page one"), QStringLiteral("page two")}));
    keypads.Scoring.Dak->SetDisplayType(int(DakDisplay::SinglePage));
    EXPECT_EQ(timing.Station->Dak.Display(), DakDisplay::SinglePage);
    keypads.Scoring.Dak->SetDisplayType(99); // not a type: nothing changes
    EXPECT_EQ(timing.Station->Dak.Display(), DakDisplay::SinglePage);

    EXPECT_FALSE(timing.DakForm->isVisible());
    keypads.DakControlButton->click();
    EXPECT_TRUE(timing.DakForm->isVisible());
    keypads.close();
}

TEST_F(KeypadCommandsTest, TheKeyPadLogIsShownAndClearedAfterAsking)
{
    TMainForm form;
    TTimingLaunchersController &timing = *form.TimingLaunchers();
    // One row goes in first; with an empty log, the final IsEmpty check would pass even if
    // clearing did nothing.
    AppendKeyPadRow(KeyPadLog(), CurrentHalf(), QDateTime::currentDateTime(), 2, QStringLiteral("1"),
                    QStringLiteral("5"));
    trigger(form, "View1");
    EXPECT_TRUE(timing.KeyPadLogForm->isVisible());
    EXPECT_FALSE(timing.KeyPadLogForm->isModal());
    // The answer is set before the trigger because the question is asked during it. No keeps the
    // row, Yes empties the log.
    prompts.answer(PromptButton::No);
    trigger(form, "Clear1");
    EXPECT_EQ(prompts.texts.last(),
              QStringLiteral("This will permanently remove all entries in the Key Pad Log\r\rAre you sure?"));
    EXPECT_FALSE(KeyPadLog().IsEmpty());
    prompts.answer(PromptButton::Yes);
    trigger(form, "Clear1");
    EXPECT_TRUE(KeyPadLog().IsEmpty());
}

} // namespace
