#pragma once

// The main window's timing area: the timing station the program makes and the windows that show
// it (the set-up, the timing log, the echo port, the companion server's window and the
// single-course screen), and the commands that open them (TimingCommands.cpp,
// TimingLogCommands.cpp, ScoreboardCommands.cpp, TimingScreenCommands.cpp; the constructor is in
// TimingCommands.cpp).

#include "frame/window/TimingScreensView.h"

#include <QObject>
#include <QPointer>

namespace pistora {

class CompetitorListView;
class KeyPadLogPoller;
class TAnnouncerScreenForm;
class TKeyPadForm;
class TKeyPadLogForm;
class RaceFileView;
class SettingsTabsView;
class TimingStation;
class TLogSerialOutputForm;
class TMainForm;
class TSingleCourseForm;
class TSkeynaServerForm;
class TCodiForm;
class TDakForm;
class TDSDisplayImageForm;
class TDSPostingBoardForm;
class TDSTimeForm;
class TDSTimingForm;
class TDSTODEditForm;
class TDSTODForm;
class TDualCourseForm;
class TEditCourseForm;
class TTimingLogForm;
class TTimingTestForm;
class TXCTiming2StartForm;
class TXCTimingForm;

class TTimingLaunchersController : public QObject, public TimingScreensView {
    Q_OBJECT

public:
    // Creates the station and the windows (children of the shell, the station last, so Qt deletes
    // it after every window that holds it) and installs the timing commands.
    TTimingLaunchersController(TMainForm &shell, CompetitorListView &list, RaceFileView &file, SettingsTabsView &tabs);

    // The start-up steps, run by the shell after its clock: the stored set-up handed to the
    // station (ports, timer set-up), then the companion program's listener and header timer.
    void StartTimingHardware();
    void StartCompanionServer();

    // --- Timing set-up (TimingCommands.cpp) ---
    // The timing station (every timing device and their tick) and the set-up window that shows
    // it, kept for the whole run.
    TimingStation *Station = nullptr;
    TTimingTestForm *TimingTestForm = nullptr;
    // The set-up window, modal; afterwards its set-up becomes the stored one.
    void SetupAndTestClick();
    // The Intermediates tab's "Input Mapping": timer 1's mapping window; OK stores the defaults.
    void MappingButtonClick();

    // --- Timing log, timer printers and the companion server (TimingLogCommands.cpp) ---
    // The timing log window (with the log's outputs) and the companion server's window, kept for
    // the whole run; the echo-port window, made when first needed.
    TTimingLogForm *TimingLogForm = nullptr;
    TLogSerialOutputForm *LogSerialOutputForm = nullptr;
    TSkeynaServerForm *SkeynaServerForm = nullptr;
    void View2Click();
    void Clear2Click();
    void OutputtoSerialPort1Click();
    void ServerButtonClick();
    void PortButtonClick();
    void StartList4Click();
    void N2ndRunStartList1Click();
    void Results4Click();
    // What the defaults reader asks of the echo-port window.
    bool LogSerialPortOffered(int port) const;
    void OpenLogSerialPort(int port);

    // --- Results to the scoreboard (ScoreboardCommands.cpp) ---
    // The run's result of the competitor at the top of the grid's selection, on scoreboard 1.
    void RunToScoreboard(int run);

    // --- The Daktronics controller, the overlay and the digital scoreboards (DisplayCommands.cpp) ---
    // Made with the main window and kept for the whole run.
    TDakForm *DakForm = nullptr;
    TCodiForm *CodiForm = nullptr;
    TDSTimingForm *DSTimingForm = nullptr;
    TDSPostingBoardForm *DSPostingBoardForm = nullptr;
    TDSTODForm *DSTODForm = nullptr;
    TDSTODEditForm *DSTODEditForm = nullptr;
    TDSTimeForm *DSTimeForm = nullptr;
    TDSDisplayImageForm *DSDisplayImageForm = nullptr;
    // Start-up: the stored Daktronics port and targets and the overlay's settings into their
    // windows, the ports opened and the overlay reset.
    void StartDisplayOutputs();
    // Close: their settings back into the defaults (saved by the caller).
    void StoreDisplaySettings();
    void DakButton1Click();
    void CodiButtonClick();
    void Display1Click();
    void EditTextonDisplay1Click();

    // --- The timing screens (TimingScreenCommands.cpp) ---
    // The single-course screen, kept for the whole run.
    TSingleCourseForm *SingleCourseForm = nullptr;
    void FirstRunTimingClick();
    void SecondRunTimingClick();
    // Opens the single-course screen for a run, unless the half is empty or a screen already times.
    void StartSingleCourseTiming(int run);
    // The cross-country screens, made anew at each opening (the previous one freed).
    QPointer<TXCTimingForm> XCTimingForm;
    QPointer<TXCTiming2StartForm> XCTiming2StartForm;
    // Opens the cross-country screen for a run, or the two-start screen for run 1, unless the half
    // is empty or a screen already times.
    void StartXCTiming(int run);
    void N1stRunDualStarts1Click();
    // The dual-course screen, made anew at each opening (the previous one freed); the settings
    // tabs' "PGS Dual Qualifier" checks the half and the other screens first.
    QPointer<TDualCourseForm> DualCourseForm;
    void OpenDualCourseScreen();
    // "Course Colors for Duals" (also the dual screen's "Change Colors"): made once, modal; OK
    // writes the defaults file, recolours a showing dual screen and the grid's course headers.
    TEditCourseForm *EditCourseForm = nullptr;
    void CourseColorsforDual1Click();
    void BringTimingScreenToFront(TimingScreen screen) override;
    bool WhileTimingScreensWait(const std::function<void()> &work) override;

    // --- Judges' keypads (KeypadCommands.cpp) ---
    // The keypad log and the judged announcer's screen, kept for the whole run; the keypad window
    // and the keypads' poll, made at each opening and freed once the window has closed (the
    // station's Setup.KeypadsOpen says meanwhile that the log reads the SRT1000 records).
    TKeyPadLogForm *KeyPadLogForm = nullptr;
    TAnnouncerScreenForm *AnnouncerScreenForm = nullptr;
    TKeyPadForm *KeyPadForms = nullptr;
    KeyPadLogPoller *KeyPadLogTimerForm = nullptr;
    // The keypad window for a run of the current round, when the primary timer is the SRT1000.
    void OpenJudgesKeypads(int run);
    void N1stRun1Click();
    void View1Click();
    void Clear1Click();

private:
    // What the constructor runs, in this order: each area's windows and commands.
    void installKeypadCommands();
    void installTimingCommands();
    void installTimingLogCommands();
    void installScoreboardCommands();
    void installDisplayCommands();
    // The single-course screen's Dak Control button and its display menu open these windows.
    void installScreenDisplayOpeners();
    void installTimingScreenCommands();
    // The printing timer's report over the grid's range, in its preview, then the grid refilled.
    template <typename Fill>
    void showPrintingTimerReport(Fill &&fill);
    // The timing command of a run: the header stored, then the screen for the race's kind.
    void startTimingForRun(int run);
    void openXCScreen(bool dualStart, int run);

    TMainForm &shell_;
    CompetitorListView &list_;
    RaceFileView &file_;
    SettingsTabsView &tabs_;
};

} // namespace pistora
