#pragma once

// "Single Course Timing": the window of the single-course timing screen. One instance lives for
// the whole run; the main window sets the run (Timing.RunNumber) and shows it, modeless and on
// top of the other windows. The window shows what SingleCourseTiming holds and forwards the
// user's input; every rule is there.
//
// The buttons and menu items that open a window of another part ("Timing Log", "Zentrova
// Message", "Notes", the display windows) are enabled once the main window installs what opens it.

#include "core/model/UndoBuffers.h"
#include "timing/rules/SingleCourseTiming.h"

#include <QWidget>

#include <functional>
#include <memory>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableView;

namespace pistora {

class TRadioGroup;
class TRTNMCustomForm;
class GateDelegate;
class SingleCourseScreenView;
class CompanionLiveFrame;
class TimingStation;
class TSingleCourseAnnouncerForm;

class TSingleCourseForm : public QWidget, public UndoButtonView {
    Q_OBJECT

public:
    // The screen times with the station's set-up and outputs (none: a test gives its own).
    explicit TSingleCourseForm(TimingStation *station = nullptr, QWidget *parent = nullptr);
    ~TSingleCourseForm() override;

    SingleCourseTiming Timing;

    // What opens the windows of other parts; a button stays disabled while its opener is empty.
    std::function<void()> ShowTimingLog;
    std::function<void()> ShowZentrovaMessage;
    std::function<void()> ShowNotes;
    // The display windows of the "Announcer / Digital Scoreboards" menu: whether one shows, and
    // its toggle (close it when it shows, else show it). A menu stays disabled without its toggle.
    struct DisplayWindowOpener {
        std::function<bool()> Showing;
        std::function<void()> Toggle;
    };
    DisplayWindowOpener AnnouncerDisplay, DigitalScoreboard, PostingBoard, TimeOfDayDisplay;
    std::function<void()> ShowDisplayImage;  // "Display Image instead of Rankings", modal
    std::function<void()> EditTimeOfDayText; // "Edit Text on Display"
    std::function<void()> ShowDakControl;    // the Dak group's "Dak Control"
    // Shows the text-output board's custom-text window modally (a test answers in its place).
    std::function<void(TRTNMCustomForm &)> ExecCustomText;

    // The undo buttons follow the undo buffers.
    void SetUndoButtonVisible(UndoButton button, bool visible) override;

    // The announcer's mirror of this screen, shown and hidden from the "Announcer / Digital
    // Scoreboards" menu (the screen installs its own AnnouncerDisplay opener).
    TSingleCourseAnnouncerForm *AnnouncerForm = nullptr;

    // Redraws everything beside the grids from Timing.
    void ShowState();
    // The layout for the window's size and "Larger Text".
    void FormResize();
    // "Announcer / Digital Scoreboards": the menu's items enabled by the windows' state, then the
    // menu under the button.
    void DigitalSBButtonMouseUp();
    QMenu *DigitalScoreboardPopup = nullptr;
    // A screen chosen in the text-output combo: its command, and 100 ms later the command again or,
    // for the custom-text screen, the two lines typed.
    void RTNMComboChange(int index);
    TRTNMCustomForm *CustomTextForm = nullptr;
    // The Dak group.
    QPushButton *DakControlButton = nullptr;
    QSpinBox *SecondsPerPageEdit = nullptr;
    QSpinBox *IntHoldTimeEdit = nullptr;
    QCheckBox *DakAutoNextBib = nullptr;
    TRadioGroup *DakSelectionRadio = nullptr;
    QCheckBox *DakFirstLastCheckBox = nullptr;

    // "Min. Time" and "Int / Sp Trp Settings": their dialogs, modal.
    void MinimumTimeButtonClick();
    void IntervalMinTimesButtonClick();

    // ---- competitor actions (SingleCourseFormActions.cpp) ----
    // A click on a competitor of grid `type` (1 gate, 2 on course, 3 finished, 4 leaders) at its
    // row: the competitor pop-up `offset` pixels below the screen's top, then the chosen action.
    void CompetitorPopup(int type, int offset, const QString &bib, int row);
    // A click on the line below an on-course competitor: false or missed splits and speeds.
    void IntermediatePopup(const QString &bib);
    // A click on a row of the DNF list.
    void TrashGridClick(int row);
    // The audit trail viewer the editors offer (the main window's).
    std::function<void(const CompetitorType &competitor, int run)> ShowAuditTrail;

    // The grids.
    QTableView *StartGrid = nullptr;
    QTableView *OnCourseGrid = nullptr;
    QTableView *FinishedGrid = nullptr;
    QTableView *LeadersGrid = nullptr;
    QTableView *TrashGrid = nullptr;
    QGroupBox *StartBox = nullptr;
    QGroupBox *OnCourseBox = nullptr;
    QGroupBox *FinishedBox = nullptr;
    QGroupBox *LeadersBox = nullptr;
    QWidget *TopPanel = nullptr;

    // Buttons.
    QPushButton *FalseStartButton = nullptr;
    QPushButton *UndoFSButton = nullptr;
    QPushButton *FalseFinishButton = nullptr;
    QPushButton *UndoFFButton = nullptr;
    QPushButton *BlockStartButton = nullptr;
    QPushButton *BlockFinishButton = nullptr;
    QPushButton *PracticeStartButton = nullptr;
    QPushButton *PracticeFinishButton = nullptr;
    QPushButton *TimingLogButton = nullptr;
    QPushButton *MinimumTimeButton = nullptr;
    QPushButton *IntervalMinTimesButton = nullptr;
    QPushButton *ZentrovaMessageButton = nullptr;
    QPushButton *NotesButton = nullptr;
    QPushButton *DisplaysButton = nullptr;
    QPushButton *CloseButton = nullptr;

    // Labels, boxes and panels.
    QLabel *MinimumTimeLabel = nullptr;
    QLabel *IntermediatesLabel = nullptr;
    QLabel *IntervalMinTimesLabel = nullptr;
    QLabel *SpeedLimitsLabel = nullptr;
    QLabel *CautionLabel = nullptr;
    QLabel *TimerPortLabel = nullptr;      // the timer's port lost, over the whole width
    QLabel *GateHelpLabel = nullptr;       // "Key in Bib Number to change Comp at start. "
    QLabel *ForerunnerHelpLabel = nullptr; // "Forunners start with 'F' ..."
    QLabel *EnterHelpLabel = nullptr;      // "Press [Enter]  when finished"
    QLabel *IntermediateHelpLabel = nullptr;
    QCheckBox *IgnoreSnowSeedCheckBox = nullptr;
    QCheckBox *LargerTextCheckBox = nullptr;
    QLabel *LargerTextNote = nullptr;
    TRadioGroup *CustomScoreboardRadio = nullptr;
    QComboBox *TextOutputScreensCombo = nullptr;
    QGroupBox *DakControlBox = nullptr;
    QWidget *NetTimePanel = nullptr;
    QLabel *NetTimerNameLabel = nullptr;
    QLabel *StatusPanel[3] = {};

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildDisplayControls(); // the Dak group, the display menu, the text-output combo
    void showDisplayState();
    QTableView *makeGrid(TTimingGrid &model, const QString &name, bool header);
    void showCourseRows();
    void gateEditStarted();
    void gateEditEnded(bool committed);
    void showBlockLook(QPushButton *button, bool blocked, const QString &what, const QString &impulses);
    void connectGridClicks();
    // The editor actions of the pop-ups (2 edit, 9 TOD edit, 10 TOD fix) for a bib; false when the
    // bib is not in the list.
    bool editorAction(int action, const QString &bib);

    GateDelegate *gateDelegate_ = nullptr;
    QBoxLayout *blockRow_ = nullptr;
    // What the digital scoreboards read of the screen, installed in the station while it lives.
    TimingStation *station_ = nullptr;
    std::unique_ptr<SingleCourseScreenView> displayView_;
    // The live frame for the companion program, installed while a session runs.
    std::unique_ptr<CompanionLiveFrame> liveFrame_;
};

} // namespace pistora
