// The main window's judges' keypad commands: "HP / SS with KeyPads" (run 1, 2 or 3 of the current
// round) and the "Key Pad Log" menu; the keypad log and the judged announcer's screen, kept for
// the whole run.

#include "frame/window/TimingLaunchersController.h"

#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsView.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/TimingLogData.h"
#include "core/ports/WindowState.h"
#include "frame/tabs/HeaderTab.h"
#include "hardware/rules/KeyPadLog.h"
#include "hardware/rules/TimerTypes.h"
#include "hardware/rules/TimingStation.h"
#include "hardware/windows/AnnouncerScreenForm.h"
#include "hardware/windows/DakForm.h"
#include "hardware/windows/KeyPadForm.h"
#include "hardware/windows/KeyPadLogForm.h"
#include "widgets/WindowRoom.h"

#include <QComboBox>

namespace pistora {

namespace {

// Opens and closes the judges' keypad window for one run and keeps the log it feeds. The menu
// commands for runs 1, 2 and 3 meet in OpenJudgesKeypads, which checks the timer type, reads the
// tabs back, then builds the keypad window and a poller that share one log window. Station's
// KeypadsOpen flag and the two form pointers mark an open session, and the window's Closed signal
// resets all three. The log and announcer windows must exist before the first session, since the
// keypad window is handed both.
const char *const Module = "Main";

} // namespace

void TTimingLaunchersController::installKeypadCommands()
{
    KeyPadLogForm = new TKeyPadLogForm(&shell_);
    KeyPadLogForm->MainCaption = [this] { return shell_.windowTitle(); };
    AnnouncerScreenForm = new TAnnouncerScreenForm(&shell_);
    shell_.Commands().SetCommand(QStringLiteral("N1stRun1"), [this] { N1stRun1Click(); });
    // Runs 2 and 3 go straight to the opening; the Header's number of runs is checked for run 1
    // alone.
    shell_.Commands().SetCommand(QStringLiteral("N2ndRun1"), [this] {
        GuardedVoid(Module, 7601, [this] { OpenJudgesKeypads(2); });
    });
    shell_.Commands().SetCommand(QStringLiteral("N3rdRun1"), [this] {
        GuardedVoid(Module, 7602, [this] { OpenJudgesKeypads(3); });
    });
    shell_.Commands().SetCommand(QStringLiteral("View1"), [this] { View1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("Clear1"), [this] { Clear1Click(); });
}

void TTimingLaunchersController::N1stRun1Click()
{
    GuardedVoid(Module, 7603, [this] {
        // A missing tab or box gives an empty text here instead of a null access. The box is read
        // directly because the tabs are not read back until OpenJudgesKeypads; a shown "2" passes
        // the test below, "0" brings the warning.
        const QString runs = shell_.HeaderTab && shell_.HeaderTab->bestOfBox ? shell_.HeaderTab->bestOfBox->currentText()
                                                                            : QString();
        if (StrToInt64Safe(TrimBlanks(runs)) > 0)
            OpenJudgesKeypads(1);
        else
            ThePrompts().warning(QStringLiteral(
                "You must set the number of Runs for Half Pipe\rin the Header before you can use this option"));
    });
}

void TTimingLaunchersController::OpenJudgesKeypads(int run)
{
    GuardedVoid(Module, 7604, [&] {
        if (Station->Setup.TimingData.TimerIndex != TimerKind::SummitSrt1000) {
            ThePrompts().warning(QStringLiteral("HP / SS with KeyPads needs the Summit Systems SRT1000 timers:\r"
                                                "choose them in Setup and Test Timing first."));
            return;
        }
        // One keypad window at a time.
        if (KeyPadForms) {
            // The open window keeps its run: choosing run 2 while run 1 is open shows the run 1
            // window again and the new number is dropped.
            ShowBeside(KeyPadForms);
            return;
        }
        // Comes after both early returns, so a refused or repeated request leaves the half as it
        // was.
        tabs_.ReadHeaderFromMainForm();
        Station->Setup.KeypadsOpen = true;
        KeyPadForms = new TKeyPadForm(KeyPadLogForm, AnnouncerScreenForm, &shell_);
        KeyPadForms->InitialRunNumber = run;
        KeyPadForms->Scoring.Dak = DakForm;
        KeyPadForms->RankingsByHeat = [] { return WindowState().RankingsByHeat; };
        KeyPadLogTimerForm = new KeyPadLogPoller(this);
        connect(KeyPadLogTimerForm, &KeyPadLogPoller::RowAdded, KeyPadLogForm, &TKeyPadLogForm::Refresh);
        connect(KeyPadForms, &TKeyPadForm::LogChanged, KeyPadLogForm, &TKeyPadLogForm::Refresh);
        // Once the window has closed, the poll stops and both go; the set-up reads the library again.
        connect(KeyPadForms, &TKeyPadForm::Closed, this, [this] {
            // This runs while the window is still emitting Closed, so deleteLater puts off its
            // destruction until control is back in the event loop. Clearing the pointers at once
            // lets the next command build a new session.
            GuardedVoid(Module, 7605, [this] {
                if (KeyPadLogTimerForm)
                    KeyPadLogTimerForm->Stop();
                Station->Setup.KeypadsOpen = false;
                if (KeyPadLogTimerForm)
                    KeyPadLogTimerForm->deleteLater();
                if (KeyPadForms)
                    KeyPadForms->deleteLater();
                KeyPadLogTimerForm = nullptr;
                KeyPadForms = nullptr;
            });
        });
        // Polling starts only after the signals are connected, so a row added at once still
        // refreshes the log window.
        KeyPadLogTimerForm->Start();
        KeyPadForms->show();
    });
}

void TTimingLaunchersController::View1Click()
{
    GuardedVoid(Module, 7606, [this] {
        KeyPadLogForm->show();
        KeyPadLogForm->raise();
    });
}

void TTimingLaunchersController::Clear1Click()
{
    GuardedVoid(Module, 7607, [this] {
        if (ThePrompts().confirmYesNo(
                QStringLiteral("This will permanently remove all entries in the Key Pad Log\r\rAre you sure?")))
            KeyPadLogForm->Clear();
    });
}

} // namespace pistora
