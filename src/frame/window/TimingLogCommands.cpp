// The main window's timing log, timer-printer and companion commands: the log window and the
// companion server's window, which live for the whole run; the timing-log menu, the echo port,
// the printing-timer reports, the Skeyna tab's buttons and the start-up step of the server.

#include "frame/window/TimingLaunchersController.h"

#include "frame/window/MainForm.h"

#include "frame/window/CompetitorListView.h"
#include "frame/window/ReportSorting.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/files/DefaultsFile.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/model/TimingLogData.h"
#include "core/ports/WindowState.h"
#include "core/records/TimingWindowSettings.h"
#include "frame/tabs/SkeynaTab.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimingStation.h"
#include "hardware/windows/LogSerialOutputForm.h"
#include "hardware/windows/PTBReportForm.h"
#include "hardware/windows/SkeynaServerForm.h"
#include "hardware/windows/TimingLogForm.h"
#include "hardware/windows/TimingTestForm.h"
#include "widgets/WindowRoom.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace pistora {

namespace {

const char *const Module = "Main";

} // namespace

// Runs after installTimingCommands, which makes Station: both windows here are built on parts of
// it, its log output and its companion, and so must be deleted before it. The Skeyna tab's buttons
// must exist too.
void TTimingLaunchersController::installTimingLogCommands()
{
    TimingLogForm = new TTimingLogForm(Station->LogOutput, &shell_);
    SkeynaServerForm = new TSkeynaServerForm(Station->Companion, &shell_);

    shell_.Commands().SetCommand(QStringLiteral("View2"), [this] { View2Click(); });
    shell_.Commands().SetCommand(QStringLiteral("Clear2"), [this] { Clear2Click(); });
    shell_.Commands().SetCommand(QStringLiteral("OutputtoSerialPort1"), [this] { OutputtoSerialPort1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("StartList4"), [this] { StartList4Click(); });
    shell_.Commands().SetCommand(QStringLiteral("N2ndRunStartList1"), [this] { N2ndRunStartList1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("Results4"), [this] { Results4Click(); });
    shell_.Commands().SetButtonCommand(shell_.SkeynaTab->ServerButton, [this] { ServerButtonClick(); });
    shell_.Commands().SetButtonCommand(shell_.SkeynaTab->PortButton, [this] { PortButtonClick(); });

    // The echo port follows the machine's ports as the set-up sees them.
    connect(&Station->Setup, &TimerSetup::PortsChanged, this, [this] {
        GuardedVoid(Module, 4101, [this] {
            // The log output hears of the change even when the echo-port window has not been made
            // yet; that window gets the current list when it is opened.
            Station->LogOutput.PortsChanged();
            if (LogSerialOutputForm)
                LogSerialOutputForm->SetAvailablePorts(Station->Setup.AvailablePorts);
        });
    });

}

// The port is read from the settings here, at start-up, which is why a number given later through
// PortButtonClick waits for the next start.
void TTimingLaunchersController::StartCompanionServer()
{
    GuardedVoid(Module, 4102, [this] { Station->StartCompanion(TimingWindowSettings.SkeynaPort); });
}

// Refreshes the port list before looking, so a port plugged in since the last look counts. If the
// check itself fails the answer is true, and the port is treated as offered.
bool TTimingLaunchersController::LogSerialPortOffered(int port) const
{
    return Guarded(Module, 4103, true, [&] {
        ThePortNumbers().Refresh();
        return ThePortNumbers().Present(port);
    });
}

void TTimingLaunchersController::OpenLogSerialPort(int port)
{
    GuardedVoid(Module, 4104, [&] { Station->LogOutput.OpenLogSerialPort(port); });
}

// Also the target of the log buttons on the timing screens, so they and the menu show the same
// window.
void TTimingLaunchersController::View2Click()
{
    GuardedVoid(Module, 4105, [this] {
        ShowBeside(TimingLogForm);
    });
}

void TTimingLaunchersController::Clear2Click()
{
    GuardedVoid(Module, 4106, [this] {
        if (!ThePrompts().confirmOkCancel(
                QStringLiteral("Clear the timing log and the raw data list?\r\r(this cannot be undone!)")))
            return;
        // Past the confirmation, the log and the copies of the raw data go together: the shared
        // lines, the set-up's text at index 1 and the text box of the set-up window. Leaving one
        // out would keep old impulses on view after the message says the log is cleared.
        ClearLog();
        RawDataLines().clear();
        Station->Setup.RawDataText[1].clear();
        TimingTestForm->RawData->clear();
        ThePrompts().information(QStringLiteral("Timing Log Cleared"));
    });
}

void TTimingLaunchersController::OutputtoSerialPort1Click()
{
    GuardedVoid(Module, 4107, [this] {
        // Made at the first use and then kept. The ports are handed over at every opening, since
        // changes signalled before the window existed never reached it.
        if (!LogSerialOutputForm)
            LogSerialOutputForm = new TLogSerialOutputForm(Station->LogOutput, &shell_);
        LogSerialOutputForm->SetAvailablePorts(Station->Setup.AvailablePorts);
        LogSerialOutputForm->exec();
        // Saved however the window was closed; the result of exec is not looked at.
        SaveDefaults();
    });
}

void TTimingLaunchersController::ServerButtonClick()
{
    GuardedVoid(Module, 4108, [this] {
        SkeynaServerForm->show();
        SkeynaServerForm->raise();
    });
}

void TTimingLaunchersController::PortButtonClick()
{
    GuardedVoid(Module, 4109, [this] {
        QString value = QString::number(TimingWindowSettings.SkeynaPort);
        // Asks until the text is a positive whole number or the user cancels. "abc", "0" and "-5"
        // ask again, with the typed text still in the box; surrounding spaces are ignored. Digits
        // too many for 64 bits fail the conversion and ask again too.
        for (;;) {
            if (!ThePrompts().inputQuery(QStringLiteral("Give port number"), QStringLiteral("Port"), value))
                return;
            bool ok = false;
            const qint64 port = value.trimmed().toLongLong(&ok);
            if (!ok || port <= 0)
                continue;
            // Compared while still 64 bits wide: cast to quint16 first, 70000 would turn into 4464
            // and pass. A number above the range is logged and ends the command with the old port
            // kept.
            if (port > 65535) {
                LogErrorTrace(QStringLiteral("Main"), 4110, QStringLiteral("ERangeError"));
                return;
            }
            TimingWindowSettings.SkeynaPort = quint16(port);
            shell_.SkeynaTab->PortLabel->setText(QStringLiteral("Port : ") + QString::number(port));
            // The server goes on listening on its port until the program starts again.
            SaveDefaultsFile();
            return;
        }
    });
}

// The common course of the three printing-timer reports, which differ only in the fill they pass.
// The lines are made before exec, so the preview opens filled; the grid is refilled once it
// closes. There is no guard inside: each caller wraps it under its own number. The template is
// defined here, so it can be used only in this source file.
template <typename Fill>
void TTimingLaunchersController::showPrintingTimerReport(Fill &&fill)
{
    // The sort question comes before anything is built; whether a timing screen shows is passed
    // along, as sorting must not disturb the list that screen follows.
    const ReportSortChoice order = AskReportSort(PromptButton::No, WindowState().AnyTimingScreenShowing());
    TPTBReportForm preview(Station->Printer, &shell_);
    const int first = list_.GridSelectionStart();
    const int last = list_.GridSelectionEnd();
    // The fill takes sortFirst from MakeReportLines, not from the answer above, and reports
    // success each time because the PTB calls give no result to pass on.
    MakeReportLines(order, this, [&](bool sortFirst) {
        fill(preview, first, last, sortFirst);
        return true;
    });
    preview.exec();
    list_.FillCompetitorGrid();
}

void TTimingLaunchersController::StartList4Click()
{
    // The selected grid range arrives as s and e, the sorting decision as sort; the two reports
    // below follow the same pattern.
    GuardedVoid(Module, 4111, [this] {
        showPrintingTimerReport([](TPTBReportForm &f, int s, int e, bool sort) { f.PTBStartList(s, e, sort); });
    });
}

void TTimingLaunchersController::N2ndRunStartList1Click()
{
    GuardedVoid(Module, 4112, [this] {
        showPrintingTimerReport([](TPTBReportForm &f, int s, int e, bool sort) { f.PTB2ndRunStartList(s, e, sort); });
    });
}

void TTimingLaunchersController::Results4Click()
{
    GuardedVoid(Module, 4113, [this] {
        showPrintingTimerReport([](TPTBReportForm &f, int s, int e, bool sort) { f.PTBFinalResults(s, e, sort); });
    });
}

} // namespace pistora
