// The timing screens the main window opens: the single-course screen, created with the main
// window and kept for the whole run, and the "1st Run" / "2nd Run" commands of the Timing menu.

#include "frame/window/TimingLaunchersController.h"

#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsView.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "frame/dialogs/NotesForm.h"
#include "timing/rules/TimingScreenKit.h"
#include "hardware/rules/TimingStation.h"
#include "timing/windows/SingleCourseForm.h"

namespace pistora {

namespace {

const char *const Module = "Main";

void Restore(QWidget *screen)
{
    if (screen->isMinimized())
        screen->showNormal();
    screen->raise();
    screen->activateWindow();
}

} // namespace

void TTimingLaunchersController::installTimingScreenCommands()
{
    SingleCourseForm = new TSingleCourseForm(Station, &shell_);
    // The station goes after every window that holds it (children go in the order they came).
    Station->setParent(nullptr);
    Station->setParent(&shell_);
    SingleCourseForm->ShowNotes = [this] {
        if (!shell_.NotesForm)
            return;
        shell_.NotesForm->SetHeaders();
        shell_.NotesForm->show();
        shell_.NotesForm->raise();
    };
    // The crew checks the raw impulses while timing: the screen's log button opens the log window.
    SingleCourseForm->ShowTimingLog = [this] {
        if (TimingLogForm)
            View2Click();
    };
    shell_.Commands().SetCommand(QStringLiteral("FirstRunTiming"), [this] { FirstRunTimingClick(); });
    shell_.Commands().SetCommand(QStringLiteral("SecondRunTiming"), [this] { SecondRunTimingClick(); });
}

void TTimingLaunchersController::FirstRunTimingClick()
{
    GuardedVoid(Module, 3401, [this] { startTimingForRun(1); });
}

void TTimingLaunchersController::SecondRunTimingClick()
{
    GuardedVoid(Module, 3402, [this] { startTimingForRun(2); });
}

void TTimingLaunchersController::startTimingForRun(int run)
{
    tabs_.ReadHeaderFromMainForm();
    if (CurrentHeader().XC) {
        // The cross-country screens are not part of this program yet.
        ThePrompts().warning(QStringLiteral("Cross Country Timing is not available yet"));
        return;
    }
    StartSingleCourseTiming(run);
}

void TTimingLaunchersController::StartSingleCourseTiming(int run)
{
    GuardedVoid(Module, 3403, [&] {
        const WindowStateType &w = WindowState();
        const TimingOpenCheck check = CheckTimingOpen(CurrentHalf(), w.SingleCourseShowing || w.XCTimingShowing);
        if (!check.Allowed) {
            if (check.AlreadyTiming) {
                ThePrompts().information(check.Message);
                BringTimingScreenToFront(w.SingleCourseShowing ? TimingScreen::SingleCourse : TimingScreen::XCTiming);
            } else {
                ThePrompts().warning(check.Message);
            }
            return;
        }
        SingleCourseForm->Timing.RunNumber = run;
        SingleCourseForm->show();
    });
}

void TTimingLaunchersController::BringTimingScreenToFront(TimingScreen screen)
{
    GuardedVoid(Module, 3404, [&] {
        if (screen == TimingScreen::SingleCourse && SingleCourseForm && SingleCourseForm->isVisible())
            Restore(SingleCourseForm);
    });
}

bool TTimingLaunchersController::WhileTimingScreensWait(const std::function<void()> &work)
{
    if (!SingleCourseForm || !SingleCourseForm->Timing.IsOpen()) {
        work();
        return true;
    }
    return SingleCourseForm->Timing.Guard.TryRun(work);
}

} // namespace pistora
