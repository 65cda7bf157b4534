// The main window's Daktronics, overlay and digital scoreboard windows (TimingLaunchersController.h):
// made with the main window on the station's outputs, the header tab's "Dak Control" and "CODI
// Control", the time-of-day display items of the Timing menu, the Skeyna tab's older clock window,
// and their settings at start-up and close.

#include "frame/window/TimingLaunchersController.h"

#include "frame/window/MainForm.h"

#include "core/base/ErrorTrace.h"
#include "frame/tabs/HeaderTab.h"
#include "hardware/rules/TimingStation.h"
#include "hardware/windows/CodiForm.h"
#include "hardware/windows/DSClockForms.h"
#include "hardware/windows/DSTimingForms.h"
#include "hardware/windows/DakForm.h"
#include "timing/windows/SingleCourseForm.h"
#include "widgets/TabControls.h"
#include "widgets/WindowRoom.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace pistora {

namespace {

// Creates the display windows once, binds header-tab buttons and menu commands to them, and lends
// the same windows to the single-course timing screen. The handlers share the window pointers set
// in installDisplayCommands, so that method has to run before any handler, before
// installScreenDisplayOpeners and before settings are restored or stored. Most handlers just show
// a window; the time-of-day clock and the timing screen's openers also close one that is already
// showing.
const char *const Module = "Main";

} // namespace

void TTimingLaunchersController::installDisplayCommands()
{
    // Station is dereferenced here, so it must be set before this call. The shell is passed to
    // every window below as an argument.
    DakForm = new TDakForm(Station->Dak, &shell_);
    CodiForm = new TCodiForm(Station->Codi, &shell_);
    DSTimingForm = new TDSTimingForm(*Station, &shell_, &shell_);
    // Setting a window flag hides a widget that is already showing, so the flags go on here,
    // before anything is shown.
    DSTimingForm->setWindowFlag(Qt::Tool);
    DSPostingBoardForm = new TDSPostingBoardForm(*Station, &shell_, &shell_);
    DSPostingBoardForm->setWindowFlag(Qt::Tool);
    DSTODForm = new TDSTODForm(&shell_, &shell_);
    DSTODForm->setWindowFlag(Qt::Tool);
    DSTODEditForm = new TDSTODEditForm(&shell_);
    DSTimeForm = new TDSTimeForm(&shell_, &shell_);
    DSTimeForm->setWindowFlag(Qt::Tool);
    DSDisplayImageForm = new TDSDisplayImageForm(&shell_);

    // Beside the manual timer's button, under every other control of the header tab.
    const QPushButton *manual = shell_.HeaderTab->findChild<QPushButton *>(QStringLiteral("ManualTimerButton"));
    // right() is the last pixel inside the button: one at x 8 and 110 wide gives 117, so left
    // becomes 125 and the second button starts at 243. Without the manual timer's button both fall
    // back to 8.
    const int top = manual ? manual->y() : 8;
    const int left = manual ? manual->geometry().right() + 8 : 8;
    auto *dak = PlaceButton(shell_.HeaderTab, "DakButton1", QStringLiteral("Dak Control"), left, top, 110);
    auto *codi = PlaceButton(shell_.HeaderTab, "CodiButton", QStringLiteral("CODI Control"), left + 118, top, 110);
    shell_.HeaderTab->Spread();
    // The object name doubles as the command name for both binding and handler, so renaming a
    // button keeps the two together.
    shell_.Commands().BindButton(dak, dak->objectName());
    shell_.Commands().SetCommand(dak->objectName(), [this] { DakButton1Click(); });
    shell_.Commands().BindButton(codi, codi->objectName());
    shell_.Commands().SetCommand(codi->objectName(), [this] { CodiButtonClick(); });

    shell_.Commands().SetCommand(QStringLiteral("Display1"), [this] { Display1Click(); });
    // "Hide" closes the clock window as "Display" does when it shows.
    shell_.Commands().SetCommand(QStringLiteral("Hide1"), [this] {
        GuardedVoid(Module, 7407, [this] { DSTODForm->close(); });
    });
    shell_.Commands().SetCommand(QStringLiteral("EditTextonDisplay1"), [this] { EditTextonDisplay1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("DSTimeButton"), [this] {
        GuardedVoid(Module, 7409, [this] { ShowBeside(DSTimeForm); });
    });
    // If no menu has this path nothing is connected, and the two items keep whatever enabled state
    // they have. The path must therefore follow any change to the menu's captions.
    if (QMenu *menu = shell_.Commands().Menu(QStringLiteral("&Timing/Digital Scoreboards/Time of Day (with optional text)")))
        connect(menu, &QMenu::aboutToShow, this, [this] {
            GuardedVoid(Module, 7408, [this] {
                // Read on each opening of the menu, because the clock can also be closed from its
                // own frame or from the timing screen.
                const bool showing = DSTODForm->isVisible();
                if (QAction *display = shell_.Commands().Action(QStringLiteral("Display1")))
                    display->setEnabled(!showing);
                if (QAction *hide = shell_.Commands().Action(QStringLiteral("Hide1")))
                    hide->setEnabled(showing);
            });
        });
}

// Needs SingleCourseForm and the display windows to exist already: the form is dereferenced and
// the window pointers are copied into the openers, so a window made later would not be picked up.
void TTimingLaunchersController::installScreenDisplayOpeners()
{
    auto toggle = [](QWidget *window) {
        // A pair of functions: the first tells whether the window shows, the second closes it if
        // so and opens it otherwise.
        return TSingleCourseForm::DisplayWindowOpener{[window] { return window->isVisible(); }, [window] {
                                                          GuardedVoid(Module, 9802, [window] {
                                                              if (window->isVisible())
                                                                  window->close();
                                                              else
                                                                  ShowBeside(window);
                                                          });
                                                      }};
    };
    TSingleCourseForm &screen = *SingleCourseForm;
    screen.DigitalScoreboard = toggle(DSTimingForm);
    screen.PostingBoard = toggle(DSPostingBoardForm);
    screen.TimeOfDayDisplay = toggle(DSTODForm);
    // exec() is modal, so this returns only once the image window is closed.
    screen.ShowDisplayImage = [this] { GuardedVoid(Module, 9803, [this] { DSDisplayImageForm->exec(); }); };
    screen.EditTimeOfDayText = [this] { EditTextonDisplay1Click(); };
    screen.ShowDakControl = [this] { DakButton1Click(); };
}

void TTimingLaunchersController::StartDisplayOutputs()
{
    // Both windows share one guard, so an exception from the first call leaves the second undone.
    GuardedVoid(Module, 7401, [this] {
        DakForm->RestoreSettings();
        CodiForm->RestoreSettings();
    });
}

void TTimingLaunchersController::StoreDisplaySettings()
{
    GuardedVoid(Module, 7402, [this] {
        DakForm->StoreSettings();
        CodiForm->StoreSettings();
    });
}

void TTimingLaunchersController::DakButton1Click()
{
    GuardedVoid(Module, 7403, [this] { ShowBeside(DakForm); });
}

void TTimingLaunchersController::CodiButtonClick()
{
    GuardedVoid(Module, 7404, [this] { ShowBeside(CodiForm); });
}

// Works as a toggle, unlike the Dak and CODI handlers, which show their window and never close it.
void TTimingLaunchersController::Display1Click()
{
    GuardedVoid(Module, 7405, [this] {
        if (DSTODForm->isVisible())
            DSTODForm->close();
        else
            ShowBeside(DSTODForm);
    });
}

void TTimingLaunchersController::EditTextonDisplay1Click()
{
    GuardedVoid(Module, 7406, [this] { ShowBeside(DSTODEditForm); });
}

} // namespace pistora
