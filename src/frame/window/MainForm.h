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

// The life cycle's and the window openers' controllers (life helper).
class TLifeCycleController;
class TWindowOpenersController;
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
// FIS live timing and the Zentrova options (online).
class TFISLiveController;
class TZentrovaOptionsController;
class TTimeOfDayToolsController;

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

    // What the core asks of the main window.
    void SetStatusText(int panel, const QString &text);
    // Paints the window synchronously; runs no event of the queue (no input, no timer).
    void LetWindowRepaint();

    // Each area of the main window below is defined in its own source file; add declarations
    // only inside your area's section.

    // --- Start-up, shut-down and the clock (LifeCycleController.h) ---
    TLifeCycleController *Life() const { return life_.get(); }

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
    TTimeOfDayToolsController *TimeOfDayTools() const { return timeOfDayTools_.get(); }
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

    // --- FIS live timing and the Zentrova options (FISLiveController.h, ZentrovaOptionsController.h) ---
    TFISLiveController *FISLive() const { return fisLive_.get(); }
    TZentrovaOptionsController *ZentrovaOptions() const { return zentrovaOptions_.get(); }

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

    // The life cycle's controller (life helper), made first of the controllers; the window
    // openers' (WindowOpenersController.h), made last.
    std::unique_ptr<TLifeCycleController> life_;
    std::unique_ptr<TWindowOpenersController> windowOpeners_;
    // The list areas' controllers (lists helper), made by the constructor in this order.
    std::unique_ptr<TMainViewAdapter> view_;
    std::unique_ptr<TCompetitorListController> competitorList_;
    std::unique_ptr<TRaceFileController> raceFile_;
    std::unique_ptr<TOnlineController> online_;
    std::unique_ptr<TReportMenuController> reportMenu_;
    std::unique_ptr<TImportController> imports_;
    std::unique_ptr<TStartOrderController> startOrder_;
    std::unique_ptr<TTimeOfDayToolsController> timeOfDayTools_;
    // The settings tabs' controllers (window-tabs), made by the constructor.
    std::unique_ptr<TSettingsTabsController> settingsTabs_;
    std::unique_ptr<THeaderFieldsController> headerFields_;
    std::unique_ptr<TOfficialsLookupController> officialsLookup_;
    std::unique_ptr<TRunDataController> runData_;
    std::unique_ptr<TPointsListsController> pointsLists_;
    // The timing launchers (timinglaunch), made by the constructor after the points-list reload.
    std::unique_ptr<TTimingLaunchersController> timingLaunchers_;
    std::unique_ptr<TFISLiveController> fisLive_;
    std::unique_ptr<TZentrovaOptionsController> zentrovaOptions_;
};

} // namespace pistora
