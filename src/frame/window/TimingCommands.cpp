// The main window's timing set-up: the set-up window it keeps for the whole run, the start-up step
// that hands the stored set-up to the timing hardware, and the "Setup and Test" command.

#include "frame/window/MainForm.h"

#include "core/base/ErrorTrace.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/Defaults.h"
#include "core/ports/WindowState.h"
#include "hardware/windows/TimingTestForm.h"

namespace pistora {

namespace {

const char *const Module = "Main";

// What the main window follows of the set-up: the Input Mapping button of the Intermediates tab
// and the printing-timer reports.
void PublishTimingState(const TimerSetup &setup)
{
    WindowState().InputMappingAvailable = setup.MappingButtonEnabled();
    WindowState().PrintingTimerSelected = setup.PTBSelected || setup.CP540() || setup.TIMY() || setup.REI2();
}

} // namespace

void TMainForm::InstallTimingCommands()
{
    TimingTestForm = new TTimingTestForm(this);
    SetCommand(QStringLiteral("SetupAndTest"), [this] { SetupAndTestClick(); });
    StartupHooks.StartTimingHardware = [this] {
        GuardedVoid(Module, 2601, [this] {
            TimerSetup &setup = TimingTestForm->Setup;
            setup.SetAvailableSerialPorts();
            setup.TimingData = ProgramDefaults.TimingData;
            setup.Initialize();
            PublishTimingState(setup);
            showInputMappingState();
        });
    };
}

void TMainForm::SetupAndTestClick()
{
    GuardedVoid(Module, 2602, [this] {
        TimingTestForm->exec();
        TimerSetup &setup = TimingTestForm->Setup;
        ProgramDefaults.TimingData = setup.TimingData;
        SaveDefaults();
        SetMainTitle();
        PublishTimingState(setup);
        showInputMappingState();
    });
}

} // namespace pistora
