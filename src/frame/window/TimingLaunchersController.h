#pragma once

// The main window's timing area: the timing station the program makes and the windows that show
// it (the set-up, the timing log, the echo port, the companion server's window and the
// single-course screen), and the commands that open them (TimingCommands.cpp,
// TimingLogCommands.cpp, ScoreboardCommands.cpp, TimingScreenCommands.cpp; the constructor is in
// TimingCommands.cpp).

#include "frame/window/TimingScreensView.h"

#include <QObject>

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
class TTimingLogForm;
class TTimingTestForm;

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

    // --- The timing screens (TimingScreenCommands.cpp) ---
    // The single-course screen, kept for the whole run.
    TSingleCourseForm *SingleCourseForm = nullptr;
    void FirstRunTimingClick();
    void SecondRunTimingClick();
    // Opens the single-course screen for a run, unless the half is empty or a screen already times.
    void StartSingleCourseTiming(int run);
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
    void installTimingScreenCommands();
    // The printing timer's report over the grid's range, in its preview, then the grid refilled.
    template <typename Fill>
    void showPrintingTimerReport(Fill &&fill);
    // The timing command of a run: the header stored, then the screen for the race's kind.
    void startTimingForRun(int run);

    TMainForm &shell_;
    CompetitorListView &list_;
    RaceFileView &file_;
    SettingsTabsView &tabs_;
};

} // namespace pistora
