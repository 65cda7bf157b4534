/*
 * Builds the main window and then acts as a switchboard between Qt, the core and the controllers.
 * The constructor makes the tabs, status panels and menus first and the controllers after them,
 * since these take the window and often one another by reference. Window events go on to the
 * life-cycle controller, and a left click on the status bar becomes a signal. Calls from the core
 * arrive through TMainViewAdapter, which passes them to the controller in charge or back to the
 * window's own status and repaint methods.
 */
#include "frame/window/MainForm.h"

#include "frame/dialogs/NotesForm.h"
#include "frame/window/CompetitorListController.h"
#include "frame/window/FISLiveController.h"
#include "frame/window/HeaderFieldsController.h"
#include "frame/window/ImportController.h"
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainViewAdapter.h"
#include "frame/window/OfficialsLookupController.h"
#include "frame/window/OnlineController.h"
#include "frame/window/PointsListsController.h"
#include "frame/window/RaceFileController.h"
#include "frame/window/ReportMenuController.h"
#include "frame/window/RunDataController.h"
#include "frame/window/SettingsTabsController.h"
#include "frame/window/StartOrderController.h"
#include "frame/window/TimeOfDayToolsController.h"
#include "frame/window/TimingLaunchersController.h"
#include "frame/window/WindowOpenersController.h"
#include "frame/window/ZentrovaOptionsController.h"

#include "frame/tabs/CompetitorsTab.h"
#include "frame/tabs/FISLiveTab.h"
#include "frame/tabs/FactorsTab.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/tabs/IntervalsTab.h"
#include "frame/tabs/OfficialsTab.h"
#include "frame/tabs/RunDataTab.h"
#include "frame/tabs/SkeynaTab.h"
#include "frame/tabs/ZentrovaTab.h"
#include "core/base/ErrorTrace.h"
#include <QCloseEvent>

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

namespace pistora {

namespace {

// The main menu. Submenus are named where the program enables or shows them as a whole.
const MenuEntryType MainMenu[] = {
    // File: its first 15 items as designed; the recent files follow them.
    {"&File", "New1", "&New Race"},
    {"&File", "Open1", "&Open Race"},
    {"&File", "OpenVolaFile1", "Open &Vola Race"},
    {"&File", "Save1", "Sa&ve", "Ctrl+Alt+S"},
    {"&File", "SaveAs1", "Save &As"},
    {"&File/Copy Race", "Tospecify1", "To... (specify)"},
    {"&File/Copy Race", "Fromspecify1", "From... (specify)"},
    {"&File", "EMailRaceFile1", "Email Race File"},
    {"&File", "", ""},
    {"&File", "ChangeSex1", "Change &Gender", "Ctrl+S"},
    {"&File", "SwapCompetitorstotheotherSex1", "Swap all data with the other Gender"},
    {"&File", "", ""},
    {"&File/&Import", "CompImportclickfordetails1", "&Comp Import  (click for details)"},
    {"&File/&Import", "CompImport2", "Comp Import &2 (click for details - name separated)"},
    {"&File/&Import", "RegistrationfilefromUSSA1", "&Registration file from USSA (Nor-Am+)"},
    {"&File/&Import", "ImportCustom", "&Import from any Comma or Tab separated file"},
    {"&File", "Export1", "&Export"},
    {"&File", "", ""},
    {"&File", "Exit1", "E&xit"},

    {"&Edit", "Options1", "&Options"},
    {"&Edit", "Defaults1", "&Defaults"},
    {"&Edit", "Classes1", "&Classes"},
    {"&Edit", "Notes2", "&Notes", "Ctrl+N"},
    {"&Edit", "CourseColorsforDual1", "Course Colors for Duals"},

    {"&Timing/&Time", "FirstRunTiming", "&1st Run"},
    {"&Timing/&Time", "SecondRunTiming", "&2nd Run"},
    {"&Timing/&Time", "N1stRunDualStarts1", "1st Run (Dual Starts)"},
    {"&Timing/&Time", "PGSDualQualifier1", "PGS &Dual Qualifier"},
    {"&Timing", "SetupAndTest", "&Setup and Test"},
    {"&Timing/HP \\/ SS with KeyPads", "N1stRun1", "1st Run"},
    {"&Timing/HP \\/ SS with KeyPads", "N2ndRun1", "2nd Run"},
    {"&Timing/HP \\/ SS with KeyPads", "N3rdRun1", "3rd Run"},
    {"&Timing", "HalfPipeKeyPadDivider", "-"},
    {"&Timing/Key Pad Log", "View1", "&View"},
    {"&Timing/Key Pad Log", "Clear1", "&Clear"},
    {"&Timing/Timing Log", "View2", "&View"},
    {"&Timing/Timing Log", "Clear2", "&Clear"},
    {"&Timing/Timing Log", "OutputtoSerialPort1", "&Output to Serial Port"},
    {"&Timing/Digital Scoreboards/Time of Day (with optional text)", "Display1", "Display"},
    {"&Timing/Digital Scoreboards/Time of Day (with optional text)", "Hide1", "Hide"},
    {"&Timing/Digital Scoreboards/Time of Day (with optional text)", "EditTextonDisplay1", "Edit Text on Display"},

    {"&Activities", "SendSkiDataFile1", "Send SkiData (XML) Files"},
    {"&Activities", "LoadPointsLists1", "&Load Points Lists"},

    {"PrintPopUp/Report Language (English)", "English1", "Change to English"},
    {"PrintPopUp/Report Language (English)", "French1", "Change to French"},
    {"PrintPopUp", "DefineHeaderandFooterGraphics1", "Define Header and Footer Graphics"},
    {"PrintPopUp/Reports to Printing Timer", "StartList4", "Start List"},
    {"PrintPopUp/Reports to Printing Timer", "N2ndRunStartList1", "2nd Run Start List"},
    {"PrintPopUp/Reports to Printing Timer", "Results4", "Results"},
    {"PrintPopUp/First Run/Results", "Results1", "&Original Format"},
    {"PrintPopUp/First Run", "TrainingResults1", "Training Results"},
    {"PrintPopUp/Second Run/Results", "Results2", "&Original Format"},
    {"PrintPopUp/Race Results", "RaceResultsOriginalFormat1", "&Original Format"},
    {"PrintPopUp/Penalty Report", "PenaltyReportOriginalFormat1", "&Original Format"},

    {"&Help", "About1", "&About Pistora Software"},
    {"&Help", "CaptureDiagnostics1", "&Capture Diagnostics"},
    {"&Help", "ListofImprovements1", "&List of Improvements"},
};

// Names of the submenus the program enables, shows or hides as a whole.
const struct {
    // Must match the group text in MainMenu character for character, with its ampersands and
    // escapes. In the HP and SS path the escaped slash belongs to the caption, so that path has
    // two parts, not three.
    const char *Path;
    // The name under which the program later finds the submenu, independent of its caption.
    const char *Name;
} NamedSubmenus[] = {
    {"&File/Copy Race", "CopyRace1"},
    {"PrintPopUp/Report Language (English)", "ReportLanguage1"},
    {"PrintPopUp/Reports to Printing Timer", "ReportstoPTB605ver131"},
    {"PrintPopUp/First Run", "PrintFirstRun1"},
    {"PrintPopUp/Second Run", "PrintSecondRun1"},
    {"PrintPopUp/Penalty Report", "PenaltyReport1"},
    {"&File/&Import", "Import1"},
    {"&Timing/&Time", "Time1"},
    {"&Timing/HP \\/ SS with KeyPads", "HalfPipewithKeyPads1"},
    {"&Timing/Key Pad Log", "KeyPadLog1"},
    {"&Timing/Timing Log", "TimingLog1"},
    {"&Timing/Digital Scoreboards", "DigitalScoreboards1"},
    {"&Timing/Digital Scoreboards/Time of Day (with optional text)", "imeofDaywithoptionaltext1"},
};

// A path's parts, split at "/" (a "\/" stays a "/" of the caption).
} // namespace

// The order of the steps below matters. commands_ is made in the initializer list because the
// menus, the buttons and the controllers reach it through Commands(); each controller then needs
// those it receives as arguments to exist already.
TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent), commands_(std::make_unique<TWindowCommands>(this))
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Pistora"));

    auto *central = new QWidget(this);
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The welcome panel and the tabs share one vertical layout, so hiding one gives its room to
    // the other.
    WelcomePanel = new QWidget(central);
    WelcomePanel->setObjectName(QStringLiteral("WelcomePanel"));
    {
        auto *welcome = new QVBoxLayout(WelcomePanel);
        auto *text = new QLabel(QStringLiteral("No race is open: start a new race or open one from the File menu, "
                                               "or set the defaults that new races start from."),
                                WelcomePanel);
        text->setObjectName(QStringLiteral("WelcomeText"));
        text->setAlignment(Qt::AlignCenter);
        auto *buttons = new QHBoxLayout;
        // Their commands are those of the File and Edit menus (ControlCommands.cpp).
        const struct {
            const char *name, *caption;
        } items[] = {{"WelcomeNewButton", "&New Race"}, {"WelcomeOpenButton", "&Open Race"}, {"SpeedButton2", "&Defaults"}};
        // Equal stretches on both sides keep the three buttons together in the middle.
        buttons->addStretch(1);
        for (const auto &item : items) {
            auto *button = new QPushButton(QString::fromLatin1(item.caption), WelcomePanel);
            button->setObjectName(QString::fromLatin1(item.name));
            buttons->addWidget(button);
        }
        buttons->addStretch(1);
        // The spare height is split 1 to 2 with the stretch below the buttons: of 300 spare pixels
        // about 100 go above the text and 200 beneath, so the block sits a little above the
        // middle.
        welcome->addStretch(1);
        welcome->addWidget(text);
        welcome->addLayout(buttons);
        welcome->addStretch(2);
    }
    WelcomePanel->hide();
    centralLayout->addWidget(WelcomePanel);
    centralLayout->addWidget(PageControl1);
    setCentralWidget(central);
    // The tabs come before the buttons are bound and before any controller is made, since
    // controllers reach fields through the tab pointers, which are null until this call.
    buildPages();
    bindWindowButtons();

    // Panel 1 alone has a stretch factor, so it takes the spare width and the other three stay as
    // wide as their text needs. The count must match the size of panels_ and the range check in
    // StatusPanel.
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        statusBar()->addWidget(panels_[i], i == 1 ? 1 : 0);
    }
    // The panels ignore mouse clicks, so every click reaches the status bar itself once.
    statusBar()->installEventFilter(this);

    buildMenus();
    // The adapter is made before the controllers its calls lead to, so the core must not use the
    // port until this constructor has finished.
    view_ = std::make_unique<TMainViewAdapter>(*this);
    // From here on activation and resize events are forwarded; earlier ones stop at the null tests
    // in changeEvent and resizeEvent.
    life_ = std::make_unique<TLifeCycleController>(*this);
    // A child of the window, deleted by Qt and not by a smart pointer.
    NotesForm = new TNotesForm(this);
    // First of the list controllers, because the race file, online, report, import, start-order
    // and timing controllers all take a reference to it.
    competitorList_ = std::make_unique<TCompetitorListController>(*this);
    raceFile_ = std::make_unique<TRaceFileController>(*this, *competitorList_);
    // The settings tabs, then their field handlers (window-tabs).
    settingsTabs_ = std::make_unique<TSettingsTabsController>(*this);
    headerFields_ = std::make_unique<THeaderFieldsController>(*this, *settingsTabs_);
    officialsLookup_ = std::make_unique<TOfficialsLookupController>(*this, *settingsTabs_, *headerFields_);
    runData_ = std::make_unique<TRunDataController>(*this, *settingsTabs_, *headerFields_);
    pointsLists_ = std::make_unique<TPointsListsController>(*this);
    // The two sides need each other: the header fields take the settings tabs by reference when
    // made, so the settings tabs can only be given the fields and the points lists afterwards.
    settingsTabs_->SetFields(headerFields_.get());
    settingsTabs_->SetPointsLists(pointsLists_.get());
    online_ = std::make_unique<TOnlineController>(*this, *competitorList_);
    // The race file controller is made before the live-results link and so receives it late, by
    // pointer.
    raceFile_->SetLiveResults(online_.get());
    reportMenu_ = std::make_unique<TReportMenuController>(*this, *competitorList_, *online_);
    imports_ = std::make_unique<TImportController>(*this, *competitorList_, *reportMenu_);
    competitorList_->InstallCompetitorCommands();
    startOrder_ = std::make_unique<TStartOrderController>(*this, *competitorList_);
    timeOfDayTools_ = std::make_unique<TTimeOfDayToolsController>(*this, *competitorList_, *startOrder_);
    pointsLists_->InstallReloadFromSeedList();
    timingLaunchers_ = std::make_unique<TTimingLaunchersController>(*this, *competitorList_, *raceFile_, *settingsTabs_);
    // Closes another circle: the report menu exists before the timing launchers and learns of them
    // only now.
    reportMenu_->SetTimingScreens(timingLaunchers_.get());
    fisLive_ = std::make_unique<TFISLiveController>(*this, *settingsTabs_);
    // The link and the single-course window are read out of online_ and timingLaunchers_ at this
    // moment, so both controllers must be complete; moving this line up would dereference a null
    // pointer.
    zentrovaOptions_ =
        std::make_unique<TZentrovaOptionsController>(*this, *online_->ZentrovaLink, *reportMenu_,
                                                     timingLaunchers_->SingleCourseForm, *fisLive_);
    reportMenu_->InstallResultsCommands();
    windowOpeners_ = std::make_unique<TWindowOpenersController>(*this);
    windowOpeners_->ShowUnbuiltCommands();
    life_->RestoreWindowGeometry();
}

// Defined here because the header only forward-declares the controllers, and unique_ptr needs the
// full types to delete them. The members go in reverse order of declaration, before the base class
// deletes the child widgets, so a controller's destructor can still reach the tabs.
TMainForm::~TMainForm() = default;

// Qt sends this on every show, not just the first, so work meant to run once has to be guarded on
// the life-cycle side. life_ is not tested, as the window is shown only after it is built.
void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    life_->Shown();
}

// ActivationChange comes when the window gains activation and also when it loses it; Activated()
// is not told which.
void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && life_)
        life_->Activated();
}

// Qt can send a resize while the constructor is still at work, hence the null test.
void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (life_)
        life_->Resized();
}

// The life-cycle controller has the last word: an ignored event leaves the window open. The base
// class is not called, so nothing else decides.
void TMainForm::closeEvent(QCloseEvent *event)
{
    if (life_->FormClose())
        event->accept();
    else
        event->ignore();
}

MainView &TMainForm::View() const
{
    return *view_;
}

CompetitorListView &TMainForm::ListView() const
{
    return *competitorList_;
}

RaceFileView &TMainForm::FileView() const
{
    return *raceFile_;
}

LiveResultsView &TMainForm::LiveView() const
{
    return *online_;
}

// isHidden() looks at the tab control's own state, so the answer stays the same while the main
// window itself is hidden; isVisible() would then say false.
bool TMainForm::RaceShown() const
{
    return !PageControl1->isHidden();
}

// The tabs are made first and wrapped afterwards. The order of the add calls is the order on
// screen, so page indexes change when a line is moved.
void TMainForm::buildPages()
{
    CompetitorsTab = new TCompetitorsTab(PageControl1);
    HeaderTab = new THeaderTab(PageControl1);
    FactorsTab = new TFactorsTab(PageControl1);
    OfficialsTab = new TOfficialsTab(PageControl1);
    RunDataTab = new TRunDataTab(PageControl1);
    IntervalsTab = new TIntervalsTab(PageControl1);
    ZentrovaTab = new TZentrovaTab(PageControl1);
    FISLiveTab = new TFISLiveTab(PageControl1);
    SkeynaTab = new TSkeynaTab(PageControl1);
    // Every tab scrolls when the window is smaller than what it holds, so a small screen never
    // hides a field.
    const auto add = [this](QWidget *tab, const QString &caption) {
        // What PageControl1 holds is this area and not the tab, which is why code that has an
        // index must go through TabPage. setWidget and addTab hand ownership on, from the tab to
        // the area and from the area to PageControl1.
        auto *area = new QScrollArea(PageControl1);
        // The tab keeps its own object name, and the area gets that name with Scroll added, so the
        // two can be looked up apart.
        area->setObjectName(tab->objectName() + QStringLiteral("Scroll"));
        area->setFrameShape(QFrame::NoFrame);
        // Tab goes from field to field; the area scrolls to the field that has the focus.
        area->setFocusPolicy(Qt::NoFocus);
        // Lets the tab grow with the area; scroll bars appear only once the area is smaller than
        // the tab's minimum size.
        area->setWidgetResizable(true);
        area->setWidget(tab);
        PageControl1->addTab(area, caption);
    };
    add(CompetitorsTab, TCompetitorsTab::Caption());
    add(HeaderTab, THeaderTab::Caption());
    add(FactorsTab, TFactorsTab::Caption());
    add(OfficialsTab, TOfficialsTab::Caption());
    add(RunDataTab, TRunDataTab::Caption());
    add(IntervalsTab, TIntervalsTab::Caption());
    add(ZentrovaTab, TZentrovaTab::Caption());
    add(FISLiveTab, TFISLiveTab::Caption());
    add(SkeynaTab, TSkeynaTab::Caption());
}

// Unwraps the scroll area and falls back to the page itself if it is not one. An index out of
// range gives null, because QTabWidget::widget does.
QWidget *TMainForm::TabPage(int index) const
{
    auto *area = qobject_cast<QScrollArea *>(PageControl1->widget(index));
    return area ? area->widget() : PageControl1->widget(index);
}

// Compares the tabs inside the pages, so the caller passes CompetitorsTab and the like, not the
// scroll area. A widget that is on no page leaves the current tab as it is.
void TMainForm::ShowTab(QWidget *tab)
{
    for (int i = 0; i < PageControl1->count(); ++i)
        if (TabPage(i) == tab)
            PageControl1->setCurrentIndex(i);
}

void TMainForm::buildMenus()
{
    // The entries come first, because their paths create the submenus that the loop below then
    // names.
    Commands().AddMenuEntries(MainMenu, int(std::size(MainMenu)));
    for (const auto &sub : NamedSubmenus)
        Commands().NameSubmenu(QString::fromUtf8(sub.Path), QString::fromUtf8(sub.Name));
}

// A window command wins over a Sort pop-up item of the same name. The fallback uses the competitor
// list controller, so a name that is no command may be asked for only once that controller exists.
QAction *TMainForm::CommandItem(const QString &name) const
{
    if (QAction *action = Commands().Action(name))
        return action;
    return ListView().SortMenuItem(name);
}

// Valid for 0 to 3; -1 or 4 gives null, which the text methods below rely on instead of checking
// the range themselves.
QLabel *TMainForm::StatusPanel(int index) const
{
    return index >= 0 && index < 4 ? panels_[index] : nullptr;
}

// An index without a panel reads as an empty text, the same as a blank panel.
QString TMainForm::StatusPanelText(int index) const
{
    const QLabel *panel = StatusPanel(index);
    return panel ? panel->text() : QString();
}

void TMainForm::SetStatusText(int panel, const QString &text)
{
    // An unknown panel is ignored, and an equal text is left alone, so a caller on a timer can
    // repeat it without touching the label.
    if (QLabel *p = StatusPanel(panel); p && p->text() != text)
        p->setText(text);
}

void TMainForm::LetWindowRepaint()
{
    // repaint() paints at once, through the backing store, without going back to the event loop:
    // a click or a timer that is due waits until the load, save or switch that asks is done.
    if (isVisible())
        repaint();
}

// Reacts to the release of the left button only. The event is then passed on as usual, so the
// status bar still handles it itself.
bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == statusBar() && event->type() == QEvent::MouseButtonRelease) {
        // The cast is sound because the event type was tested just above.
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            Q_EMIT statusBarClicked();
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- The core's port ---

// The points lists and the shape of the window by race type are the settings tabs' areas.
void TMainViewAdapter::LoadPointsLists()
{
    // The adapter keeps no controller of its own; here and below it asks the shell at each call,
    // so it follows whatever the shell holds then.
    shell_.PointsLists()->LoadPointsLists();
}

void TMainViewAdapter::ConfigureMainFormForRace()
{
    shell_.SettingsTabs()->ConfigureMainFormForRace();
}

void TMainViewAdapter::RefreshRaceView()
{
    shell_.CompetitorList()->RefreshRaceView();
}

void TMainViewAdapter::FillCompetitorGrid()
{
    shell_.CompetitorList()->FillCompetitorGrid();
}

void TMainViewAdapter::ShowCompetitorCounts()
{
    shell_.CompetitorList()->ShowCompetitorCounts();
}

void TMainViewAdapter::SelectFirstCompetitorRow()
{
    shell_.CompetitorList()->SelectFirstCompetitorRow();
}

void TMainViewAdapter::SetMainTitle()
{
    shell_.RaceFile()->SetMainTitle();
}

void TMainViewAdapter::EnableRaceCommands(bool enabled)
{
    shell_.RaceFile()->EnableRaceCommands(enabled);
}

void TMainViewAdapter::AddRecentFile(const QString &fileName)
{
    shell_.RaceFile()->AddRecentFile(fileName);
}

void TMainViewAdapter::ShowPageControl(bool visible)
{
    shell_.RaceFile()->ShowPageControl(visible);
}

void TMainViewAdapter::SetStatusText(int panel, const QString &text)
{
    // Goes through the window's own method, so an unknown panel number from the core has no
    // effect.
    shell_.SetStatusText(panel, text);
}

QString TMainViewAdapter::StatusText(int panel) const
{
    // Gives the core an empty text when the panel number is out of range.
    return shell_.StatusPanelText(panel);
}

void TMainViewAdapter::LetWindowRepaint()
{
    shell_.LetWindowRepaint();
}

void TMainViewAdapter::BringTimingScreenToFront(TimingScreen screen)
{
    shell_.TimingLaunchers()->BringTimingScreenToFront(screen);
}

void TMainViewAdapter::SetEETMenuCaption(int n, const QString &caption)
{
    // The number becomes part of the command name, so n = 2 looks up N2unused1. A number without
    // such a menu item is skipped.
    if (QAction *item = shell_.Commands().Action(QStringLiteral("N%1unused1").arg(n)))
        item->setText(caption);
}

} // namespace pistora
