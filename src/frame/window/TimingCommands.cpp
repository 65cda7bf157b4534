// The main window's timing launchers (TimingLaunchersController.h) and their timing set-up: the
// timing station and the set-up window they keep for the whole run, the start-up step that hands
// the stored set-up to the station, the "Setup and Test" command and the manual timer of the
// header tab.

#include "frame/window/TimingLaunchersController.h"

#include "frame/window/MainForm.h"

#include "frame/window/RaceFileView.h"

#include "core/base/ErrorTrace.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/Defaults.h"
#include "core/base/Prompts.h"
#include "core/ports/WindowState.h"
#include "frame/tabs/HeaderTab.h"
#include "widgets/TabControls.h"
#include "hardware/rules/TimingStation.h"
#include "hardware/windows/InputMappingForm.h"
#include "hardware/windows/TimerSimulatorForm.h"
#include "hardware/windows/TimingTestForm.h"

#include <QPushButton>

namespace pistora {

namespace {

const char *const Module = "Main";

// What the main window follows of the set-up: the Input Mapping button of the Intermediates tab
// and the printing-timer reports.
void PublishTimingState(const TimingStation &station)
{
    WindowState().InputMappingAvailable = station.Setup.MappingButtonEnabled();
    WindowState().PrintingTimerSelected = station.PrintingTimerSelected();
}

} // namespace

// The station's windows come before the screen that re-parents the station last.
TTimingLaunchersController::TTimingLaunchersController(TMainForm &shell, CompetitorListView &list, RaceFileView &file,
                                                       SettingsTabsView &tabs)
    : shell_(shell), list_(list), file_(file), tabs_(tabs)
{
    installTimingCommands();
    installTimingLogCommands();
    installScoreboardCommands();
    installDisplayCommands();
    installTimingScreenCommands();
    installKeypadCommands();
}

void TTimingLaunchersController::installTimingCommands()
{
    // The windows made after it hold it; it goes after them (see installTimingScreenCommands).
    Station = new TimingStation(&shell_);
    TimingTestForm = new TTimingTestForm(*Station, &shell_);
    shell_.Commands().SetCommand(QStringLiteral("SetupAndTest"), [this] { SetupAndTestClick(); });
    shell_.Commands().SetCommand(QStringLiteral("MappingButton"), [this] { MappingButtonClick(); });
    // The manual timer fires impulses as a PTB605 on timer 1 would; it is offered only for that
    // stored timer, so a real timer's impulses are never mixed with made-up ones.
    auto *simulator = new TTimerSimulatorForm(Station->Link, &shell_);
    // Below every other control of the tab (shown or not), so no race kind's shaping puts one over it;
    // the tab's right column, beside or under them, makes room for it.
    int below = 0;
    for (const QWidget *w : shell_.HeaderTab->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != shell_.HeaderTab->Column())
            below = qMax(below, w->geometry().bottom());
    auto *manualTimer =
        PlaceButton(shell_.HeaderTab, "ManualTimerButton", QStringLiteral("Manual Timer (SS only)"), 8, below + 8, 160);
    shell_.HeaderTab->Spread();
    shell_.Commands().BindButton(manualTimer, manualTimer->objectName());
    shell_.Commands().SetCommand(manualTimer->objectName(), [simulator] {
        GuardedVoid(Module, 2603, [simulator] {
            const TimingDataType &stored = ProgramDefaults.TimingData;
            if (stored.TimerSerialPort != 0 && stored.TimerIndex == 2) {
                simulator->show();
                simulator->raise();
            } else {
                ThePrompts().warning(
                    QStringLiteral("Need to have a timer serial port selected and timer index must be 2 (PTB605)"));
            }
        });
    });
}

void TTimingLaunchersController::StartTimingHardware()
{
    GuardedVoid(Module, 2601, [this] {
        Station->Start(ProgramDefaults.TimingData);
        PublishTimingState(*Station);
        shell_.showInputMappingState();
    });
}

void TTimingLaunchersController::SetupAndTestClick()
{
    GuardedVoid(Module, 2602, [this] {
        TimingTestForm->exec();
        ProgramDefaults.TimingData = Station->Setup.TimingData;
        SaveDefaults();
        file_.SetMainTitle();
        PublishTimingState(*Station);
        shell_.showInputMappingState();
    });
}

void TTimingLaunchersController::MappingButtonClick()
{
    GuardedVoid(Module, 2604, [this] {
        if (!OpenInputMapping(Station->Setup.TimingData, 1, &shell_))
            return;
        ProgramDefaults.TimingData = Station->Setup.TimingData;
        SaveDefaults();
    });
}

} // namespace pistora
