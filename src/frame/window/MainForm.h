#pragma once

#include "core/ports/MainView.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QAbstractButton;
class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QToolButton;
class QMenu;
class QTabWidget;
class QTimer;

namespace pistora {

class SettingsWindows;
class TCompetitorsTab;
class THeaderTab;
class TFactorsTab;
class TOfficialsTab;
class TRunDataTab;
class TIntervalsTab;
class TZentrovaTab;
class TFISLiveTab;
class TSkeynaTab;
// The settings tabs' controllers (window-tabs).
class TSettingsTabsController;
class THeaderFieldsController;
class TOfficialsLookupController;
class TRunDataController;
class TPointsListsController;
struct EditCompOutcome;

// One entry of the main window's menus: its place ("&File" or "&File/Copy Race"), the component
// name that identifies it, its caption and shortcut. An empty name and caption make a separator.
struct MenuEntryType {
    const char *Path;
    const char *Name;
    const char *Caption;
    const char *Shortcut = nullptr;
};

// A key of the competitor grid and the button whose command it runs: a key (Insert, Delete) or
// a letter typed without Ctrl or Alt (I, E, D, F, M).
struct GridKeyBindingType {
    int Key;
    QChar Letter;
    const char *Button;
};
// The grid's keys, as the window binds them (ControlCommands.cpp).
QList<GridKeyBindingType> GridKeyBindings();

// The main window: the tabs of the current half, the menus that dispatch to every subsystem and the
// status bar. A menu command is disabled until a handler is installed for it, so a command whose
// work is not there never pretends to succeed.
class TMainForm : public QMainWindow, public MainView {
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // Menu commands by component name ("Save1"); nullptr when there is no such item.
    QAction *Action(const QString &name) const;
    // The same, and the items and submenus of the Sort pop-up.
    QAction *CommandItem(const QString &name) const;
    QMenu *Menu(const QString &path) const;
    // Pop-up menus are places whose first part ends in "PopUp" or "PopUpMenu" ("PrintPopUp"); they
    // are not on the menu bar.
    static bool IsPopUpPlace(const QString &topLevel);
    // Installs the handler of a command and enables it.
    void SetCommand(const QString &name, std::function<void()> handler);
    bool HasCommand(const QString &name) const;
    // The names of the installed commands.
    QStringList CommandNames() const { return handlers_.keys(); }
    // The buttons of the window run commands too (ControlCommands.cpp holds the one table of them
    // and of the grid's keys): a button is enabled only while its command has a handler and the
    // window wants it enabled. Sort and Other Options run theirs on any mouse button's release.
    void BindButton(QAbstractButton *button, const QString &command, bool onMouseUp = false);
    // Installs the handler of a button's command (SetCommand under the button's command name).
    void SetButtonCommand(QAbstractButton *button, std::function<void()> handler);
    // The command of a bound button; empty for a button that is not bound.
    QString ButtonCommand(const QAbstractButton *button) const;
    // The buttons bound to a command.
    QList<QAbstractButton *> CommandButtons(const QString &command) const;
    // What the window wants of a button (a list command needs competitors); a bound button stays
    // disabled while its command has no handler.
    void SetButtonEnabled(QAbstractButton *button, bool enabled);
    // A key of the competitor grid (Qt key, and the text it typed): the command of its button,
    // nothing while that button is disabled.
    void RunGridKey(int key, const QString &text);
    // Makes an item of a menu built elsewhere (a tab's pop-up) a command like the others: found
    // by its object name, enabled exactly while it has a handler.
    void RegisterAction(QAction *action);
    // Adds menu entries; places are created as needed ("&File/Copy Race"; "\\/" keeps a "/" in a
    // caption). The items start disabled.
    void addMenuEntries(const MenuEntryType *entries, int count);

    // The tab pages, in the order they show; while no race is open the welcome panel shows instead.
    QTabWidget *PageControl1 = nullptr;
    // The tab shown on a page of PageControl1 (each page scrolls its tab), and showing a tab.
    QWidget *TabPage(int index) const;
    void ShowTab(QWidget *tab);
    QWidget *WelcomePanel = nullptr;
    TCompetitorsTab *CompetitorsTab = nullptr;
    THeaderTab *HeaderTab = nullptr;
    TFactorsTab *FactorsTab = nullptr;
    TOfficialsTab *OfficialsTab = nullptr;
    TRunDataTab *RunDataTab = nullptr;
    TIntervalsTab *IntervalsTab = nullptr;
    TZentrovaTab *ZentrovaTab = nullptr;
    TFISLiveTab *FISLiveTab = nullptr;
    TSkeynaTab *SkeynaTab = nullptr;

    // Status bar panels 0..3 (3 is the clock, 2 the live-results queue).
    QLabel *StatusPanel(int index) const;
    QString StatusPanelText(int index) const;

    // The 300 ms clock.
    QTimer *Timer1 = nullptr;

    // What the core asks of the main window.
    void SetStatusText(int panel, const QString &text) override;
    QString StatusText(int panel) const override { return StatusPanelText(panel); }
    // Paints the window synchronously; runs no event of the queue (no input, no timer).
    void LetWindowRepaint() override;

    // Each area of the main window below is defined in its own source file; add declarations
    // only inside your area's section.

    // --- Start-up, shut-down and the clock (MainFormLife.cpp) ---
    // The start-up sequence, run once when the window is first shown.
    void FormShow();
    void FormActivate();
    void FormResize();
    // The close step; false when the close is refused.
    bool FormClose();
    void Exit1Click();
    void Timer1Timer();
    void StatusBar1Click();
    void StatsButtonClick();
    void CheckSeasonHousekeeping();
    void RenameOldDefaultsFile();
    void OfferClassAgeUpdate();
    void About1Click();
    // Report-language entries of the report menu.
    void SetReportLanguage(int language);
    void English1Click();
    void French1Click();

    // Connects the clock, the status bar and the commands of this area; run by the constructor.
    void InstallLifeCommands();
    // The window's size and place as the user left it at the last close (a size that fits a
    // 1024 x 768 screen the first time); run by the constructor.
    void RestoreWindowGeometry();
    // What reading the settings asks of the windows (report-language menu, companion port label,
    // points-list boxes), answered by this window while it exists.
    std::unique_ptr<SettingsWindows> SettingsWindowsLink;

    bool InTimer1 = false;
    QString StartTimeToSet;
    QString RTExtraHeaderSent;
    bool KeypadsOpen = false;
    // The competitor grid's column widths before the resize spread (21 columns).
    QList<int> CompGridColWidths;
    // How long the splash stays at least (tests shorten it).
    int SplashMinimumMs = 3000;
    // Set when the user chose to close at once during start-up or after an update offer.
    bool QuitRequested = false;
    bool Started = false;

    // What other areas of the window add to start-up and the clock, set by their Install
    // functions; empty hooks are skipped.
    struct StartupHooksType {
        std::function<void()> LoadHistoryDropDowns; // the header and officials history boxes
        std::function<void()> SetRT;                // the Zentrova tab for the current half
        std::function<void()> StartTimingHardware;  // ports, set-up copy, timer set-up (after the clock)
        std::function<void()> StartCompanionServer; // the companion program's listener and header timer
    } StartupHooks;

    // --- Competitor grid, race-file commands, sort menu, small dialogs
    //     (CompetitorGrid.cpp, RaceFileCommands.cpp, SortMenu.cpp) ---
    void FillCompetitorGrid() override;
    void RefreshRaceView() override;
    void LoadPointsLists() override;
    void SetMainTitle() override;
    void ShowCompetitorCounts() override;
    void EnableRaceCommands(bool enabled) override;
    void AddRecentFile(const QString &fileName) override;
    void SelectFirstCompetitorRow() override;
    void ShowPageControl(bool visible) override;
    // Whether a race is open on screen (the tabs show, not the welcome panel).
    bool RaceShown() const;
    // After a load that read nothing: the earlier race shown again with its commands, or no race
    // with the welcome panel; the status bar no longer says a race is loading.
    void ReturnAfterFailedLoad(bool raceWasShown);
    // Connects the grid's events, installs the file commands, the sort pop-up and the
    // alternate-column choices, and builds the recent-file items; run once by the constructor.
    void InstallCompetitorGridAndFileCommands();

    // The block commands' range: a selected block of two or more rows, or the whole list (rows 1
    // to the last) when a single row is selected.
    int GridSelectionStart();
    int GridSelectionEnd();
    // The alternate points column: ticks the choice (0..6) and refills the grid.
    void SetRacePtsColumnUse(int code);
    int RacePtsColumnUse() const;
    QString RacePtsColumnTitle() const;
    QString RacePtsColumnText(int position) const;
    void AltUseRacePtsClick() { SetRacePtsColumnUse(0); }
    void AltUseAmountPaidClick() { SetRacePtsColumnUse(1); }
    void AltUseCustom1Click() { SetRacePtsColumnUse(2); }
    void AltUseCustom2Click() { SetRacePtsColumnUse(3); }
    void AltUseCrossReference1Click() { SetRacePtsColumnUse(4); }
    void AltUseCrossReference2Click() { SetRacePtsColumnUse(5); }
    void AltUseParaClassClick() { SetRacePtsColumnUse(6); }
    // Grid events (title column -1 when the pointer is over a competitor row).
    void CompGridMouseMove(int titleColumn);
    void CompGridMouseUp(const QPoint &viewportPos, const QPoint &globalPos);
    void CompGridClick();
    void CompGridDblClick();
    void CompGridClickCell(int col, int row);
    void CompGridKeyDown(int key);
    void CompGridKeyPress(const QString &key);
    void PageControl1Change(int index);
    // The "Other Options" pop-up under its button.
    void OtherOptionsButtonMouseUp();

    // Race-file commands and recent files.
    void New1Click();
    void Open1Click();
    void OpenVolaFile1Click();
    // Open Vola Race after the event choice: opens (or creates) the event's race file.
    void OpenVolaRace(int eventNumber);
    void Save1Click();
    void SaveAs1Click();
    void Tospecify1Click();
    void Fromspecify1Click();
    void EMailRaceFile1Click();
    void ChangeSex1Click();
    void Reopen1Click(QAction *item);
    void RebuildRecentFilesMenu();
    int FileMenuOriginalSize = 15;
    // The pause of Reopen while the upload timer is stopped (tests shorten it).
    int ReopenPauseMs = 500;
    // Chooses a Vola event for Open Vola Race (0 = cancelled); the command stays disabled until
    // the Vola event window sets it.
    std::function<int()> ChooseVolaEvent;

    // Sort pop-up.
    void SortButtonMouseUp();
    void SortMenuClick(const QString &name);
    void Masters2ndRunSortOptions1Click();
    void Bibboon1st1Click();
    // A Sort pop-up entry or submenu by component name; nullptr when there is none.
    QAction *SortMenuItem(const QString &name) const;
    QHash<QString, QAction *> SortMenuItems;
    class TMasters2ndRunOptionsSortOnlyForm *Masters2ndRunOptionsSortOnlyForm = nullptr;
    // The notes window, created with the main window and kept.
    class TNotesForm *NotesForm = nullptr;

    // --- Settings tabs, their field handlers and the points lists (window-tabs) ---
    // SettingsTabsController.h, HeaderFieldsController.h, OfficialsLookupController.h,
    // RunDataController.h, PointsListsController.h.
    TSettingsTabsController *SettingsTabs() const { return settingsTabs_.get(); }
    THeaderFieldsController *HeaderFields() const { return headerFields_.get(); }
    TOfficialsLookupController *OfficialsLookup() const { return officialsLookup_.get(); }
    TRunDataController *RunData() const { return runData_.get(); }
    TPointsListsController *PointsLists() const { return pointsLists_.get(); }
    // MainView's, answered by the settings tabs (until the MainView adapter answers it).
    void ConfigureMainFormForRace() override;
    // The timing set-up shows the input mapping of the Run Data tab.
    void showInputMappingState();

    // --- Results files for the federations and e-mail through the relay page
    //     (SkiDataCommands.cpp) ---
    void InstallSkiDataCommands();
    // "Send SkiData (XML) Files": checks the bibs, prepares a masters race, writes both results
    // files of the current half and shows them in the results dialog.
    void SendSkiDataFile1Click();
    // Set by the send: masters results go to the national federation one sex at a time.
    bool MastersByGender = false;

    // --- Online services: the Zentrova live-results link, diagnostics capture, change list
    //     (OnlineCommands.cpp) ---
    // Builds the Zentrova link controls and its upload timer, connects the Zentrova tab's buttons
    // and installs the diagnostics and change-list commands; run once, after the field handlers.
    void InstallOnlineCommands();
    // The link part of the Zentrova tab for the current half, and its upload timer (from SetRT).
    void SetRTLink();
    // At close: offers the captured diagnostics for sending, then empties them.
    void SendCapturedDiagnostics();
    void CaptureDiagnostics1Click();
    void ListofImprovements1Click();
    class TZentrovaClient *ZentrovaClient = nullptr;
    class TZentrovaLinkPanel *ZentrovaLink = nullptr;
    class TCaptureDiagnosticsForm *CaptureDiagnosticsForm = nullptr;
    // The 1000 ms upload tick of the live results.
    QTimer *RTTimer = nullptr;
    // --- The report windows (ReportWindows.cpp) ---
    // The print preview of every text report and the two report option windows, which live for
    // the whole run, and what answers the reports' option questions with them. Run once by the
    // constructor; the report commands show PrintForm after a report has written its lines.
    void InstallReportWindows();
    class TPrintForm *PrintForm = nullptr;
    class TReportOptionsForm *ReportOptionsForm = nullptr;
    class TCondensedReportOptionsForm *CondensedReportOptionsForm = nullptr;
    // --- The graphic report windows (GraphicReportWindows.cpp) ---
    // The options window of the graphic reports (which also lays them out, uploads and previews
    // them), its progress window and the page viewer, which live for the whole run. Run once by
    // the constructor.
    void InstallGraphicReportWindows();
    class TPrintGraphicsNewForm *PrintGraphicsNewForm = nullptr;
    class TGraphicsReportProgressForm *GraphicsReportProgressForm = nullptr;
    class TPrintGraphicsPreviewForm *PrintGraphicsPreviewForm = nullptr;
    // --- The report menu (ReportMenuCommands.cpp) ---
    // Builds the report pop-up of the Competitors tab (every report's entry, disabled until its
    // command is installed) and installs the commands of the reports that are built; run once by
    // the constructor, after the report windows.
    void InstallReportMenuCommands();
    void PrintButtonMouseUp();
    // Whether a report sorts its rows first: always with the automatic sort option, else the
    // user's answer to "Sort first ?".
    bool AskSortFirst();
    // The second-run lists of a combined or national race ask whether the run-1 non-finishers
    // are listed; false without asking on other races.
    bool AskIncludeNonFinishers();
    // A text report's command: the report over the grid's selected rows (the whole list for one
    // row), the preview when it made its report (or always), then the grid refilled.
    void RunTextReport(bool sortFirst, const std::function<bool(int first, int last, bool sortFirst)> &report,
                       bool previewAlways = false);
    // A graphic report's command: the options window under the report's title (and condensed
    // list), and on "Generate Report" the report over the grid's selected rows, laid out when it
    // made its rows (or always); the grid refilled after "Generate Report" (or always).
    struct GraphicReportRun {
        bool GenerateAlways = false;
        bool RedrawAlways = false;
    };
    void RunGraphicReport(const QString &title, int condensedNum, bool sortFirst,
                          const std::function<bool(int first, int last, bool sortFirst)> &report, GraphicReportRun run);
    void TellMastersListNotAvailable();
    // --- Competitor import and export (ImportExportCommands.cpp) ---
    // Installs the delimited import and the export; run once by the constructor.
    void InstallImportExportCommands();
    // The import dialog, then the grid refilled.
    void ImportCustomClick();
    // The export dialog for the grid's selected block (the whole list for a single row).
    void Export1Click();
    // --- Competitor commands of the Competitors tab (CompetitorCommands.cpp) ---
    // Builds the items of the grid's pop-up and of the Other Options pop-up that the competitor,
    // start-order, import and reload commands run, and installs the competitor commands; run once
    // by the constructor, before the other areas below.
    void InstallCompetitorCommands();
    // Insert: the editor on an empty competitor, stored below the current row.
    void InsertCompetitor();
    // Edit: the editor for the current row; the block editor for a selected block.
    void EditCompetitor();
    // Follows the editor's requests (insert next, next, previous, time of day) until it closes
    // without one; the outcome names the position the editor last stored.
    void ContinueCompetitorEditing(const EditCompOutcome &outcome);
    void DeleteClick();
    void FindClick();
    void ReassignBibs2Click();
    void ClearBibs1Click();
    void ReassignStartNumbers2Click();
    void ClearStartNumbers1Click();
    void ClearTimes1Click();
    void HideButtonClick();
    void ExposeButtonClick();
    void HideHelpButtonClick();
    void CanHideButtonClick();
    void CanHideHelpButtonClick();
    void Classes1Click();
    // The last text Find looked for, offered again.
    QString FindText;
    // --- Start-order and start-time tools (StartOrderTools.cpp) ---
    void InstallStartOrderTools();
    void AutomaticallyAssignBibsStartNumbers1Click();
    void SetManually1Click();
    void AssignedStartsClick();
    void CopyAssignedStartsClick();
    void SetStartTimeClick();
    void AssignTimes1Click();
    void AssignSnowSeed1Click();
    void PursuitSet2ndRunStartTimes1Click();
    void XC2ndRunAdjustmentforASC1Click();
    void MoveButtonClick();
    // Installs what opens the elapsed-time entry window of the timing screens (run 1 or 2, with its
    // caption) and returns it shown, and with it the "Enter Times (Elapsed)" command; the window is
    // placed beside the grid.
    void SetTimeEntryOpener(std::function<QWidget *(int runNumber, const QString &caption)> open);
    std::function<QWidget *(int runNumber, const QString &caption)> TimeEntryOpener;
    class TMoveForm *MoveForm = nullptr; // created with the window, kept
    class TManualStartNumberEntryForm *ManualStartNumberEntryForm = nullptr; // created when first needed
    // --- Competitor imports of the File > Import menu (CompetitorImports.cpp) ---
    void InstallCompetitorImports();
    void CompImportclickfordetails1Click();
    void CompImport2Click();
    void RegistrationfilefromUSSA1Click();
    // --- Timing set-up (TimingCommands.cpp) ---
    // The timing station (every timing device and their tick) and the set-up window that shows
    // it, created with the main window and kept for the whole run.
    class TimingStation *Station = nullptr;
    class TTimingTestForm *TimingTestForm = nullptr;
    // Creates both, installs the timing set-up command and the start-up step of the timing hardware.
    void InstallTimingCommands();
    // The set-up window, modal; afterwards its set-up becomes the stored one.
    void SetupAndTestClick();
    // --- Timing log, timer printers and the companion server (TimingLogCommands.cpp) ---
    // The timing log window (with the log's outputs) and the companion server's window, created
    // with the main window and kept for the whole run; the echo-port window, made when first needed.
    class TTimingLogForm *TimingLogForm = nullptr;
    class TLogSerialOutputForm *LogSerialOutputForm = nullptr;
    class TSkeynaServerForm *SkeynaServerForm = nullptr;
    // Creates them and installs the timing-log, printing-timer and companion commands and the
    // start-up step of the companion server; run by the constructor after InstallTimingCommands.
    void InstallTimingLogCommands();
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
    // Adds "1st/2nd Run to Scoreboard" to the competitor grid's pop-up; run once by the constructor,
    // after the timing set-up.
    void InstallScoreboardCommands();
    // The run's result of the competitor at the top of the grid's selection, on scoreboard 1.
    void RunToScoreboard(int run);
    // --- The results commands of the report pop-up (ResultsCommands.cpp) ---
    // Installs them; run once by the constructor.
    void InstallResultsCommands();
    // A results command: the sort-first question, the report over the grid's range, the preview
    // when the report was made, the grid refilled.
    void RunResultsReport(const std::function<bool(int st, int fini, bool sortFirst)> &report);
    void PenaltyReport1Click();
    void Results1Click();
    void Results2Click();
    void TrainingResults1Click();
    void RaceResults1Click();
    // --- The timing screens (TimingScreenCommands.cpp) ---
    // The single-course screen, created with the main window and kept for the whole run.
    class TSingleCourseForm *SingleCourseForm = nullptr;
    // Creates it and installs the "1st Run" and "2nd Run" timing commands; run once by the
    // constructor.
    void InstallTimingScreenCommands();
    void FirstRunTimingClick();
    void SecondRunTimingClick();
    // Opens the single-course screen for a run, unless the half is empty or a screen already times.
    void StartSingleCourseTiming(int run);
    // Restores and raises a timing screen that is showing.
    void BringTimingScreenToFront(TimingScreen screen) override;
    // --- Commands that only open a window, and the tips of what is not built
    //     (WindowOpeners.cpp, UnbuiltItems.cpp) ---
    // The judges' scores, cross ranks, notes and logo help; run by the constructor after the
    // competitor and online commands.
    void InstallWindowOpeners();
    // Every item and button of a command that is not built gets the tip that says so; run last.
    void ShowUnbuiltCommands();

Q_SIGNALS:
    // A click on the status bar (the half switch).
    void statusBarClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The timing command of a run: the header stored, then the screen for the race's kind.
    void startTimingForRun(int run);
    void buildPages();
    void buildMenus();
    void bindWindowButtons();
    void updateButton(QAbstractButton *button);
    void updateButtonsOf(const QString &command);
    void runCommand(const QString &name);
    QMenu *menuFor(const QString &path);

    QHash<QString, QAction *> actions_;
    QHash<QString, QMenu *> menus_;
    QHash<QString, std::function<void()>> handlers_;
    QHash<const QAbstractButton *, QString> buttonCommands_;
    QLabel *panels_[4] = {};
    // The settings tabs' controllers (window-tabs), made by the constructor.
    std::unique_ptr<TSettingsTabsController> settingsTabs_;
    std::unique_ptr<THeaderFieldsController> headerFields_;
    std::unique_ptr<TOfficialsLookupController> officialsLookup_;
    std::unique_ptr<TRunDataController> runData_;
    std::unique_ptr<TPointsListsController> pointsLists_;
};

} // namespace pistora
