// The timing screens the main window opens: the single-course screen, created with the main
// window and kept for the whole run, and the "1st Run" / "2nd Run" commands of the Timing menu.

#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"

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

void TMainForm::InstallTimingScreenCommands()
{
    SingleCourseForm = new TSingleCourseForm(Station, this);
    // The station goes after every window that holds it (children go in the order they came).
    Station->setParent(nullptr);
    Station->setParent(this);
    SingleCourseForm->ShowNotes = [this] {
        if (!NotesForm)
            return;
        NotesForm->SetHeaders();
        NotesForm->show();
        NotesForm->raise();
    };
    // The crew checks the raw impulses while timing: the screen's log button opens the log window.
    SingleCourseForm->ShowTimingLog = [this] {
        if (TimingLogForm)
            View2Click();
    };
    SetCommand(QStringLiteral("FirstRunTiming"), [this] { FirstRunTimingClick(); });
    SetCommand(QStringLiteral("SecondRunTiming"), [this] { SecondRunTimingClick(); });
}

void TMainForm::FirstRunTimingClick()
{
    GuardedVoid(Module, 3401, [this] { startTimingForRun(1); });
}

void TMainForm::SecondRunTimingClick()
{
    GuardedVoid(Module, 3402, [this] { startTimingForRun(2); });
}

void TMainForm::startTimingForRun(int run)
{
    SettingsTabs()->ReadHeaderFromMainForm();
    if (CurrentHeader().XC) {
        // The cross-country screens are not part of this program yet.
        ThePrompts().warning(QStringLiteral("Cross Country Timing is not available yet"));
        return;
    }
    StartSingleCourseTiming(run);
}

void TMainForm::StartSingleCourseTiming(int run)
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

void TMainForm::BringTimingScreenToFront(TimingScreen screen)
{
    GuardedVoid(Module, 3404, [&] {
        if (screen == TimingScreen::SingleCourse && SingleCourseForm && SingleCourseForm->isVisible())
            Restore(SingleCourseForm);
    });
}

} // namespace pistora
