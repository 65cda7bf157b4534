/*
 * Drives the timing commands of a real main window and checks which screen opens, for which run,
 * and when the program refuses. A test sets up the race header and competitors, has the form take
 * the header over, then triggers menu actions by name. The outcome is read from the launchers
 * controller, the showing flags in WindowState() and the texts of the scripted prompts. Those
 * flags are shared by the whole program: while one is up, further timing commands are turned down,
 * so a test closes its screen or lowers the flag before it ends.
 */
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "frame/window/ZentrovaOptionsController.h"
#include "online/windows/RTMessageForm.h"
#include "frame/window/SettingsTabsController.h"
#include "frame/window/TimingLaunchersController.h"

#include "core/base/Prompts.h"
#include "core/files/RaceSession.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/windows/TimingLogForm.h"
#include "hardware/windows/TimingTestForm.h"
#include "timing/SingleCourseFixture.h"
#include "timing/windows/SingleCourseForm.h"
#include "timing/windows/XCTimingForm.h"

#include <QAction>
#include <QPushButton>

using namespace pistora;
using namespace pistora::test;

namespace {

// Runs the menu commands on a program that has no serial ports, so no timer hardware of the
// machine takes part.
class TimingScreenCommandsTest : public CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // Both sources of ports are emptied: the lister finds no devices, and each port number
        // loses the device it may have had.
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
        Race.CurrentSex = 1;
    }
    void TearDown() override
    {
        // Takes the empty lister out again, so that it does not outlive the test.
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }
    // Fills positions 1 to n of half 1 with equal bibs. The count is set and not added to, so a
    // second call replaces the first field of racers.
    void addCompetitors(int n)
    {
        for (int p = 1; p <= n; ++p)
            Race.Sex[1].Comp[p].Bib = QString::number(p);
        Race.Sex[1].NumberComps = n;
    }
    // Triggers a command as the menu would. Qt ignores trigger() on a disabled action, which would
    // look just like a refusal, so the action is first required to be enabled. A failed ASSERT
    // leaves this helper only; the calling test goes on.
    void run(TMainForm &form, const char *command)
    {
        QAction *action = form.Commands().Action(QString::fromLatin1(command));
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
    }
};

TEST_F(TimingScreenCommandsTest, TheTimingCommandsOpenTheScreenForTheirRunOnce)
{
    TMainForm form;
    ASSERT_NE(form.TimingLaunchers()->SingleCourseForm, nullptr);
    // The command is enabled even with an empty list; the refusal comes as a message when it is
    // chosen.
    run(form, "FirstRunTiming");
    EXPECT_EQ(prompts.texts.last(), "Sorry, can't time a race without any competitors");
    EXPECT_FALSE(form.TimingLaunchers()->SingleCourseForm->isVisible());

    addCompetitors(3);
    CurrentHeader().NumRuns = 2;
    // The form was built before the header had two runs. Writing the header to it brings the
    // commands in line, which the later second-run command depends on.
    form.SettingsTabs()->WriteHeaderToMainForm();
    run(form, "FirstRunTiming");
    TSingleCourseForm &screen = *form.TimingLaunchers()->SingleCourseForm;
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.Timing.RunNumber, 1);
    EXPECT_TRUE(WindowState().SingleCourseShowing);
    EXPECT_EQ(WindowState().SingleCourseRun, 1);
    // Two texts in all: the refusal above and one more from the opening itself.
    EXPECT_EQ(prompts.texts.size(), 2) << "practice mode: no timer set";

    // Asks for run 2 while run 1 is on screen. The command stays enabled, is answered with a
    // message, and leaves the screen on its run.
    run(form, "SecondRunTiming");
    EXPECT_EQ(prompts.texts.last(), "Already Timing!");
    EXPECT_EQ(screen.Timing.RunNumber, 1) << "the run is not switched";

    // While the screen shows the program does not close and the half does not change.
    EXPECT_FALSE(form.Life()->FormClose());
    EXPECT_EQ(prompts.texts.last(), "Can't close program while timing screen is open!");
    // Refused with a message as well; the half in use must still be 1 afterwards.
    EXPECT_FALSE(ChangeGender(Race));
    EXPECT_EQ(prompts.texts.last(), "Sorry, Can't change sex while timing screen is enabled");
    EXPECT_EQ(Race.CurrentSex, 1);

    screen.close();
    EXPECT_FALSE(WindowState().SingleCourseShowing);
    // Closing lowered the flag, so the command turned down before now works. The same screen
    // object is shown again, this time for run 2.
    run(form, "SecondRunTiming");
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.Timing.RunNumber, 2);
    EXPECT_EQ(WindowState().SingleCourseRun, 2);
    screen.close();
}

TEST_F(TimingScreenCommandsTest, ACrossCountryRaceOpensTheCrossCountryScreensOneAtATime)
{
    addCompetitors(2);
    // The header decides which kind of screen the ordinary run commands open: with XC set, the
    // single-course screen stays hidden.
    CurrentHeader().XC = true;
    CurrentHeader().NumRuns = 2;
    TMainForm form;
    form.SettingsTabs()->WriteHeaderToMainForm();
    TTimingLaunchersController &launchers = *form.TimingLaunchers();
    run(form, "SecondRunTiming");
    EXPECT_FALSE(launchers.SingleCourseForm->isVisible());
    ASSERT_TRUE(launchers.XCTimingForm);
    // Kept as a plain pointer, so later checks can tell whether a command left this screen in
    // place or made another.
    TXCTimingForm *screen = launchers.XCTimingForm;
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->windowTitle(), "Cross Country Timing");
    EXPECT_EQ(screen->Timing.RunNumber, 2);
    EXPECT_TRUE(WindowState().XCTimingShowing);

    // Any other timing command is refused while it shows, and nothing else opens.
    for (const char *command : {"FirstRunTiming", "N1stRunDualStarts1"}) {
        // Emptied before each command, so that comparing the whole list proves exactly one message
        // and no second question.
        prompts.texts.clear();
        run(form, command);
        EXPECT_EQ(prompts.texts, QStringList{"Already Timing!"}) << command;
        EXPECT_EQ(launchers.XCTimingForm, screen) << command;
        EXPECT_EQ(screen->Timing.RunNumber, 2) << command;
        EXPECT_FALSE(launchers.XCTiming2StartForm) << command;
    }
    EXPECT_FALSE(form.Life()->FormClose());
    EXPECT_FALSE(ChangeGender(Race));
    EXPECT_EQ(Race.CurrentSex, 1);

    // A queue that holds a bib asks before closing; No keeps the screen.
    screen->Timing.BibTyped(XCTiming::Start, QStringLiteral("1"));
    prompts.answer(PromptButton::No);
    screen->close();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(prompts.texts.last(),
              "Data may be lost!\r\r- The start queue is not empty\r\r\rAre you sure you want to close?");
    prompts.answer(PromptButton::Yes);
    // The same close with Yes as the answer: the bib still waiting does not hold the screen any
    // longer, and its flag goes down.
    screen->close();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(WindowState().XCTimingShowing);

    // The two-start screen: a new one for run 1, which the other commands respect in turn.
    run(form, "N1stRunDualStarts1");
    ASSERT_TRUE(launchers.XCTiming2StartForm);
    TXCTiming2StartForm *dual = launchers.XCTiming2StartForm;
    EXPECT_TRUE(dual->isVisible());
    EXPECT_EQ(dual->windowTitle(), "Cross Country Timing - Dual Start");
    EXPECT_EQ(dual->Timing.RunNumber, 1);
    EXPECT_TRUE(WindowState().XCTiming2StartShowing);
    // The two-start screen has its own flag. Changing the half, closing the program and opening
    // the ordinary screen must respect it too.
    EXPECT_FALSE(ChangeGender(Race)) << "the half stays while the two-start screen shows";
    EXPECT_FALSE(form.Life()->FormClose());
    prompts.texts.clear();
    run(form, "FirstRunTiming");
    EXPECT_EQ(prompts.texts, QStringList{"Already Timing!"});
    EXPECT_FALSE(screen->isVisible());
    dual->close();
    EXPECT_FALSE(WindowState().XCTiming2StartShowing);

    // Each opening makes a new screen.
    run(form, "FirstRunTiming");
    EXPECT_TRUE(launchers.XCTimingForm);
    EXPECT_NE(launchers.XCTimingForm.data(), screen);
    EXPECT_EQ(launchers.XCTimingForm->Timing.RunNumber, 1);
    launchers.XCTimingForm->close();
}

TEST_F(TimingScreenCommandsTest, ACrossCountryRaceWithoutCompetitorsIsNotTimed)
{
    CurrentHeader().XC = true;
    TMainForm form;
    form.SettingsTabs()->WriteHeaderToMainForm();
    for (const char *command : {"FirstRunTiming", "N1stRunDualStarts1"}) {
        prompts.texts.clear();
        run(form, command);
        EXPECT_EQ(prompts.texts, QStringList{"Sorry, can't time a race without any competitors"}) << command;
    }
    // The screens are made when they are opened, so pointers still null show that the refusal came
    // before anything was built.
    EXPECT_FALSE(form.TimingLaunchers()->XCTimingForm);
    EXPECT_FALSE(form.TimingLaunchers()->XCTiming2StartForm);
}

TEST_F(TimingScreenCommandsTest, TheScreensLogButtonOpensTheTimingLog)
{
    TMainForm form;
    addCompetitors(3);
    form.SettingsTabs()->WriteHeaderToMainForm();
    run(form, "FirstRunTiming");
    TSingleCourseForm &screen = *form.TimingLaunchers()->SingleCourseForm;
    ASSERT_TRUE(screen.isVisible());
    // click() on a disabled button does nothing in Qt, so the button is required to be enabled
    // first; otherwise a failure below would not tell the two causes apart.
    ASSERT_TRUE(screen.TimingLogButton->isEnabled());
    ASSERT_NE(form.TimingLaunchers()->TimingLogForm, nullptr);
    // Hidden before the click, so that its being visible afterwards is the button's doing.
    EXPECT_FALSE(form.TimingLaunchers()->TimingLogForm->isVisible());
    screen.TimingLogButton->click();
    EXPECT_TRUE(form.TimingLaunchers()->TimingLogForm->isVisible());
    // The listing's message window opens from the screen too.
    ASSERT_TRUE(screen.ZentrovaMessageButton->isEnabled());
    screen.ZentrovaMessageButton->click();
    EXPECT_TRUE(form.ZentrovaOptions()->MessageForm->isVisible());
    screen.close();
}

TEST_F(TimingScreenCommandsTest, EveryOpenerRefusesWhileTheDualCourseScreenShows)
{
    // Two screens would read the one impulse queue and time each impulse twice.
    addCompetitors(2);
    TMainForm form;
    TTimingLaunchersController &launchers = *form.TimingLaunchers();
    // Raising the flag is enough to stand for the open screen: the openers go by the flag and no
    // dual-course window is made.
    WindowState().DualCourseShowing = true;
    CurrentHeader().NumRuns = 2;
    for (const bool xc : {false, true}) {
        CurrentHeader().XC = xc;
        form.SettingsTabs()->WriteHeaderToMainForm();
        // The set of commands depends on the kind of race, so the form is configured again after
        // each change of XC; without it run() could meet a disabled action.
        form.SettingsTabs()->ConfigureMainFormForRace();
        for (const char *command : {"FirstRunTiming", "SecondRunTiming", "N1stRunDualStarts1"}) {
            // Names the command and the kind of race in each failure, since the same checks run
            // for several pairs.
            SCOPED_TRACE(std::string(command) + (xc ? " cross-country" : ""));
            // The two-start screen is a cross-country race's only.
            if (!xc && QByteArray(command) == "N1stRunDualStarts1")
                continue;
            prompts.texts.clear();
            run(form, command);
            EXPECT_EQ(prompts.texts, QStringList{"Already Timing!"});
            EXPECT_FALSE(launchers.SingleCourseForm->isVisible());
            EXPECT_FALSE(launchers.XCTimingForm);
            EXPECT_FALSE(launchers.XCTiming2StartForm);
        }
    }
    // No screen is there to lower the flag on closing, so it is done by hand before the main form
    // goes.
    WindowState().DualCourseShowing = false;
}

} // namespace
