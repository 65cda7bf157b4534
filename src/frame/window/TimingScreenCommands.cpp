// The timing screens the main window opens: the single-course screen, created with the main
// window and kept for the whole run, and the "1st Run" / "2nd Run" commands of the Timing menu.

#include "frame/window/TimingLaunchersController.h"

#include "frame/window/CompetitorListView.h"
#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"
#include "frame/window/SettingsTabsView.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/files/DefaultsFile.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "frame/dialogs/NotesForm.h"
#include "frame/window/TimeOfDayToolsController.h"
#include "timing/rules/TimingScreenKit.h"
#include "hardware/rules/TimingStation.h"
#include "timing/windows/DualCourseForm.h"
#include "timing/windows/SingleCourseForm.h"
#include "timing/windows/XCTimingForm.h"

namespace pistora {

namespace {

const char *const Module = "Main";

// showNormal is called only for a minimized window, so a maximized one keeps its size. Raising
// changes the stacking order; activating also asks for the keyboard focus.
void Restore(QWidget *screen)
{
    if (screen->isMinimized())
        screen->showNormal();
    screen->raise();
    screen->activateWindow();
}

} // namespace

// Needs Station from installTimingCommands, and the shell's time-of-day tools and settings tabs
// already made, since both are used here without a null check.
void TTimingLaunchersController::installTimingScreenCommands()
{
    SingleCourseForm = new TSingleCourseForm(Station, &shell_);
    // The station goes after every window that holds it (children go in the order they came).
    Station->setParent(nullptr);
    // Setting the parent it already has would change nothing in Qt, so the station is detached
    // first and then joins the end of the child list. Children "station, set-up, single course"
    // become "set-up, single course, station", and deletion follows that order.
    Station->setParent(&shell_);
    // The notes window is looked up at the click, not now, so it may be made later; until then the
    // button does nothing. Its headers are refreshed before each showing.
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
    installScreenDisplayOpeners();
    // The editors of the screen's pop-ups show a run's audit trail in the main window's viewer.
    SingleCourseForm->ShowAuditTrail = shell_.TimeOfDayTools()->AuditViewer();
    shell_.Commands().SetCommand(QStringLiteral("FirstRunTiming"), [this] { FirstRunTimingClick(); });
    shell_.Commands().SetCommand(QStringLiteral("SecondRunTiming"), [this] { SecondRunTimingClick(); });
    shell_.Commands().SetCommand(QStringLiteral("N1stRunDualStarts1"), [this] { N1stRunDualStarts1Click(); });
    // Made after the station moved to the end, which is harmless: this window is not given the
    // station.
    EditCourseForm = new TEditCourseForm(&shell_);
    shell_.Commands().SetCommand(QStringLiteral("CourseColorsforDual1"), [this] { CourseColorsforDual1Click(); });
    // The settings tabs get only a function to call, and do their own checks before calling it.
    shell_.SettingsTabs()->SetDualCourseOpener([this] { OpenDualCourseScreen(); });
}

// Makes no check of its own for an empty half or another open screen; the caller has to do that.
void TTimingLaunchersController::OpenDualCourseScreen()
{
    GuardedVoid(Module, 9701, [this] {
        // Deleting is a no-op on the first opening, and the QPointer turns null by itself when its
        // form goes. The new form is appended after the station in the shell's children, so the
        // station must be moved to the end once more.
        delete DualCourseForm.data();
        DualCourseForm = new TDualCourseForm(Station, &shell_);
        DualCourseForm->ShowAuditTrail = shell_.TimeOfDayTools()->AuditViewer();
        // The station goes after every window that holds it (children go in the order they came).
        Station->setParent(nullptr);
        Station->setParent(&shell_);
        DualCourseForm->ShowTimingLog = [this] {
            if (TimingLogForm)
                View2Click();
        };
        DualCourseForm->ShowNotes = [this] {
            if (!shell_.NotesForm)
                return;
            shell_.NotesForm->SetHeaders();
            shell_.NotesForm->show();
            shell_.NotesForm->raise();
        };
        // All callbacks are in place before show, so the screen never appears with a button that
        // is not wired.
        DualCourseForm->ChangeColors = [this] { CourseColorsforDual1Click(); };
        DualCourseForm->RefreshCompetitorGrid = [this] { list_.FillCompetitorGrid(); };
        DualCourseForm->show();
    });
}

void TTimingLaunchersController::CourseColorsforDual1Click()
{
    GuardedVoid(Module, 9702, [this] {
        // Cancelling leaves the defaults file, the dual screen and the grid alone.
        if (!EditCourseForm->Edit())
            return;
        SaveDefaultsFile();
        // The form can still exist after being closed, hence the test for visible as well as for
        // null.
        if (DualCourseForm && DualCourseForm->isVisible())
            DualCourseForm->SetColors();
        // The grid's course columns are named by the colours.
        list_.FillCompetitorGrid();
    });
}

void TTimingLaunchersController::FirstRunTimingClick()
{
    GuardedVoid(Module, 3401, [this] { startTimingForRun(1); });
}

void TTimingLaunchersController::SecondRunTimingClick()
{
    GuardedVoid(Module, 3402, [this] { startTimingForRun(2); });
}

// The header is read from the tabs first, so a change of race kind just made there already decides
// which screen opens.
void TTimingLaunchersController::startTimingForRun(int run)
{
    tabs_.ReadHeaderFromMainForm();
    if (CurrentHeader().XC) {
        StartXCTiming(run);
        return;
    }
    StartSingleCourseTiming(run);
}

void TTimingLaunchersController::StartSingleCourseTiming(int run)
{
    GuardedVoid(Module, 3403, [&] {
        const WindowStateType &w = WindowState();
        // Two screens must never read the same impulses: any showing screen refuses this one.
        const TimingOpenCheck check = CheckTimingOpen(CurrentHalf(), w.AnyTimingScreenShowing());
        // There are two kinds of refusal: when a screen is already timing, it is brought forward
        // after the message; otherwise only a warning appears.
        if (!check.Allowed) {
            if (check.AlreadyTiming) {
                ThePrompts().information(check.Message);
                // The flags are tried in turn and the dual screen is what remains when none of the
                // three is set. BringTimingScreenToFront tests visibility again, so a wrong guess
                // raises nothing.
                BringTimingScreenToFront(w.SingleCourseShowing     ? TimingScreen::SingleCourse
                                         : w.XCTimingShowing       ? TimingScreen::XCTiming
                                         : w.XCTiming2StartShowing ? TimingScreen::XCTiming2Start
                                                                   : TimingScreen::DualCourse);
            } else {
                ThePrompts().warning(check.Message);
            }
            return;
        }
        // The run is set before the screen shows, as the same window serves both runs and would
        // otherwise still hold the last one.
        SingleCourseForm->Timing.RunNumber = run;
        SingleCourseForm->show();
    });
}

// Does not read the header from the tabs; startTimingForRun has done so before it calls this.
void TTimingLaunchersController::StartXCTiming(int run)
{
    GuardedVoid(Module, 3405, [&] { openXCScreen(false, run); });
}

// Reached straight from the menu, so it reads the header itself before opening.
void TTimingLaunchersController::N1stRunDualStarts1Click()
{
    GuardedVoid(Module, 3406, [&] {
        tabs_.ReadHeaderFromMainForm();
        openXCScreen(true, 1);
    });
}

// Opens either cross-country screen after the same check as the single-course one, here trying the
// cross-country flags first. It has no guard of its own; both callers supply one.
void TTimingLaunchersController::openXCScreen(bool dualStart, int run)
{
    const WindowStateType &w = WindowState();
    const TimingOpenCheck check = CheckTimingOpen(CurrentHalf(), w.AnyTimingScreenShowing());
    if (!check.Allowed) {
        if (check.AlreadyTiming) {
            ThePrompts().information(check.Message);
            BringTimingScreenToFront(w.XCTimingShowing          ? TimingScreen::XCTiming
                                     : w.XCTiming2StartShowing ? TimingScreen::XCTiming2Start
                                     : w.SingleCourseShowing   ? TimingScreen::SingleCourse
                                                               : TimingScreen::DualCourse);
        } else {
            ThePrompts().warning(check.Message);
        }
        return;
    }
    // The shared base type lets the wiring below be written once for both screens.
    TXCTimingScreen *screen = nullptr;
    if (dualStart) {
        // Only the earlier screen of the same kind is freed; a closed one of the other kind stays
        // until its own next opening.
        delete XCTiming2StartForm.data();
        XCTiming2StartForm = new TXCTiming2StartForm(Station, &shell_);
        screen = XCTiming2StartForm;
    } else {
        delete XCTimingForm.data();
        XCTimingForm = new TXCTimingForm(Station, &shell_);
        screen = XCTimingForm;
    }
    // The station goes after every window that holds it (children go in the order they came).
    Station->setParent(nullptr);
    Station->setParent(&shell_);
    screen->ShowTimingLog = [this] {
        if (TimingLogForm)
            View2Click();
    };
    // The two-start screen times run 1 whatever run was passed.
    screen->Timing.RunNumber = dualStart ? 1 : run;
    screen->show();
}

// Asking for a screen that is closed or hidden does nothing: this never opens one.
void TTimingLaunchersController::BringTimingScreenToFront(TimingScreen screen)
{
    GuardedVoid(Module, 3404, [&] {
        if (screen == TimingScreen::SingleCourse && SingleCourseForm && SingleCourseForm->isVisible())
            Restore(SingleCourseForm);
        if (screen == TimingScreen::XCTiming && XCTimingForm && XCTimingForm->isVisible())
            Restore(XCTimingForm);
        if (screen == TimingScreen::XCTiming2Start && XCTiming2StartForm && XCTiming2StartForm->isVisible())
            Restore(XCTiming2StartForm);
        if (screen == TimingScreen::DualCourse && DualCourseForm && DualCourseForm->isVisible())
            Restore(DualCourseForm);
    });
}

// Wraps the work in one guard per open screen, the later ones outside. With the single and dual
// screens open, the call goes dual guard, single guard, work. The result is true only if every
// guard let it through; a refusal anywhere means the work did not run.
bool TTimingLaunchersController::WhileTimingScreensWait(const std::function<void()> &work)
{
    // Each open screen's tick waits while the work runs.
    std::function<bool()> run = [&work] {
        work();
        return true;
    };
    // Each layer captures the previous run by value. Captured by reference, it would see the new
    // function assigned to it and call itself without end.
    if (SingleCourseForm && SingleCourseForm->Timing.IsOpen())
        run = [run, this] {
            // The guard's own result covers only its layer, so the inner result is carried out in
            // done: if the outer guard runs but an inner one refuses, done stays false and so does
            // the answer.
            bool done = false;
            return SingleCourseForm->Timing.Guard.TryRun([&] { done = run(); }) && done;
        };
    if (DualCourseForm && DualCourseForm->Timing.IsOpen())
        run = [run, this] {
            bool done = false;
            return DualCourseForm->Timing.Guard.TryRun([&] { done = run(); }) && done;
        };
    // The casts give both pointers the common base type the list needs. A form that was never
    // made, or has been freed, is null here and is skipped.
    for (TXCTimingScreen *screen : {static_cast<TXCTimingScreen *>(XCTimingForm.data()),
                                    static_cast<TXCTimingScreen *>(XCTiming2StartForm.data())})
        if (screen && screen->Timing.IsOpen())
            run = [run, screen] {
                bool done = false;
                return screen->Timing.Guard.TryRun([&] { done = run(); }) && done;
            };
    // With no screen open, this calls the work directly and returns true. The call happens before
    // the method returns, so holding work by reference is enough.
    return run();
}

} // namespace pistora
