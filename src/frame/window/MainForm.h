#pragma once

#include "core/ports/MainView.h"
#include "frame/window/WindowCommands.h"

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
// The list areas' controllers and their views (lists helper).
class CompetitorListView;
class LiveResultsView;
class RaceFileView;
class TCompetitorListController;
class TImportController;
class TMainViewAdapter;
class TOnlineController;
class TRaceFileController;
class TReportMenuController;
class TStartOrderController;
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
// The timing launchers' controller (timinglaunch).
class TTimingLaunchersController;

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
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // The window's commands: its menus, pop-ups and bound buttons (WindowCommands.h).
    TWindowCommands &Commands() const { return *commands_; }
    // A command's item, and the items and submenus of the Sort pop-up.
    QAction *CommandItem(const QString &name) const;
    // A key of the competitor grid (Qt key, and the text it typed): the command of its button,
    // nothing while that button is disabled.
    void RunGridKey(int key, const QString &text);
    // A double click on the grid: the command of its button (Edit Comp).
    void CompGridDblClick();
    // The tab pages, in the order they show; while no race is open the welcome panel shows instead.
    QTabWidget *PageControl1 = nullptr;
    // The tab shown on a page of PageControl1 (each page scrolls its tab), and showing a tab.
    QWidget *TabPage(int index) const;
    void ShowTab(QWidget *tab);
    // Whether a race is open on screen (the tabs show, not the welcome panel).
    bool RaceShown() const;
    // The notes window, created with the main window and kept.
    class TNotesForm *NotesForm = nullptr;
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
    void SetStatusText(int panel, const QString &text);
    // Paints the window synchronously; runs no event of the queue (no input, no timer).
    void LetWindowRepaint();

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
    } StartupHooks;

    // --- The core's port and the list areas' controllers (lists helper) ---
    // The core's port (MainViewAdapter.h): main and the tests install it.
    MainView &View() const;
    // The narrow interfaces the other areas use.
    CompetitorListView &ListView() const;
    RaceFileView &FileView() const;
    LiveResultsView &LiveView() const;
    TRaceFileController *RaceFile() const { return raceFile_.get(); }
    TCompetitorListController *CompetitorList() const { return competitorList_.get(); }
    TStartOrderController *StartOrder() const { return startOrder_.get(); }
    TReportMenuController *ReportMenu() const { return reportMenu_.get(); }
    TOnlineController *Online() const { return online_.get(); }
    TImportController *Imports() const { return imports_.get(); }

    // --- Settings tabs, their field handlers and the points lists (window-tabs) ---
    // SettingsTabsController.h, HeaderFieldsController.h, OfficialsLookupController.h,
    // RunDataController.h, PointsListsController.h.
    TSettingsTabsController *SettingsTabs() const { return settingsTabs_.get(); }
    THeaderFieldsController *HeaderFields() const { return headerFields_.get(); }
    TOfficialsLookupController *OfficialsLookup() const { return officialsLookup_.get(); }
    TRunDataController *RunData() const { return runData_.get(); }
    TPointsListsController *PointsLists() const { return pointsLists_.get(); }
    // The timing set-up shows the input mapping of the Run Data tab.
    void showInputMappingState();

    // --- The timing launchers (timinglaunch) ---
    // The timing station, the timing windows and their commands (TimingLaunchersController.h).
    TTimingLaunchersController *TimingLaunchers() const { return timingLaunchers_.get(); }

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
    void buildPages();
    void buildMenus();
    void bindWindowButtons();

    std::unique_ptr<TWindowCommands> commands_;
    QLabel *panels_[4] = {};

    // The list areas' controllers (lists helper), made by the constructor in this order.
    std::unique_ptr<TMainViewAdapter> view_;
    std::unique_ptr<TCompetitorListController> competitorList_;
    std::unique_ptr<TRaceFileController> raceFile_;
    std::unique_ptr<TOnlineController> online_;
    std::unique_ptr<TReportMenuController> reportMenu_;
    std::unique_ptr<TImportController> imports_;
    std::unique_ptr<TStartOrderController> startOrder_;
    // The settings tabs' controllers (window-tabs), made by the constructor.
    std::unique_ptr<TSettingsTabsController> settingsTabs_;
    std::unique_ptr<THeaderFieldsController> headerFields_;
    std::unique_ptr<TOfficialsLookupController> officialsLookup_;
    std::unique_ptr<TRunDataController> runData_;
    std::unique_ptr<TPointsListsController> pointsLists_;
    // The timing launchers (timinglaunch), made by the constructor after the points-list reload.
    std::unique_ptr<TTimingLaunchersController> timingLaunchers_;
};

} // namespace pistora
