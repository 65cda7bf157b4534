#pragma once

// "Dual Course Timing": the window of the dual-course timing screen, made anew at each opening
// and shown modeless, on top of the other windows. It shows what DualCourseTiming holds and
// forwards the user's input; every rule is there. Its action pop-up (TDualTimingPopUpForm) and
// the course colours dialog (TEditCourseForm) are here too.

#include "core/model/UndoBuffers.h"
#include "timing/rules/DualCourseTiming.h"
#include "timing/windows/SingleCoursePopUps.h"

#include <QComboBox>
#include <QDialog>
#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace pistora {

class DualGateDelegate;
class TimingStation;

// The competitor pop-up of the dual screen's grids; puAction 1 DNF .. 6 Swap with Finisher.
class TDualTimingPopUpForm : public TSingleCoursePopUp {
    Q_OBJECT

public:
    explicit TDualTimingPopUpForm(QWidget *parent = nullptr);
    // Enables and captions the items as the screen's rules say.
    void Offer(const DualPopUpItems &items);

    TPopUpItem *DNFLabel = nullptr;
    TPopUpItem *EditLabel = nullptr;
    TPopUpItem *PassedBibLabel = nullptr;
    TPopUpItem *PassedByLabel = nullptr;
    TPopUpItem *SwapWithStartLabel = nullptr;
    TPopUpItem *SwapWithFinisherLabel = nullptr;
    TPopUpItem *CancelLabel = nullptr;
};

// "Course Colors for Duals": the colours of the left and the right course. It edits a copy of the
// settings: OK stores the boxes (the caller writes the defaults file), Cancel leaves the settings
// as they were.
class TEditCourseForm : public QDialog {
    Q_OBJECT

public:
    explicit TEditCourseForm(QWidget *parent = nullptr);

    // Shows the stored colours (unset: "Red" left, "Blue" right) and, on OK, stores the boxes.
    // True on OK.
    bool Edit();
    // The boxes from the stored colours, and the boxes into them.
    void Load();
    void Store() const;

    QComboBox *LeftComboBox = nullptr;  // chosen from the list only
    QComboBox *RightComboBox = nullptr; // takes a typed name too
    QPushButton *SpeedButton1 = nullptr; // "Swap"
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
};

class TDualCourseForm : public QWidget, public UndoButtonView {
    Q_OBJECT

public:
    explicit TDualCourseForm(TimingStation *station = nullptr, QWidget *parent = nullptr);
    ~TDualCourseForm() override;

    DualCourseTiming Timing;

    // What opens the windows of other parts; a button stays disabled while its opener is empty.
    std::function<void()> ShowTimingLog;
    std::function<void()> ShowNotes;
    std::function<void()> ShowZentrovaMessage;
    // "Change Colors": the course colours dialog (it calls SetColors when the user chose OK).
    std::function<void()> ChangeColors;
    // "&Close" first refreshes the main window's grid.
    std::function<void()> RefreshCompetitorGrid;
    // The editors of the pop-up show a run's audit trail in the main window's viewer.
    std::function<void(const CompetitorType &competitor, int run)> ShowAuditTrail;

    void SetUndoButtonVisible(UndoButton button, bool visible) override;

    // The course colours of the settings on both halves of the screen.
    void SetColors();
    void ShowState();
    void FormResize();
    void SetActiveControl();
    void MinimumTimeButtonClick();
    // The pop-up of a grid row: kind 1..6 (part of the course table), the grid row and its bib.
    void ShowCompetitorActions(int kind, int offset, int row, const QString &bib);

    // Per course (index 0 left, 1 right).
    QTableView *StartGrid[2] = {};
    QTableView *OnCourseGrid[2] = {};
    QTableView *FinishedGrid[2] = {};
    QGroupBox *StartBox[2] = {};
    QGroupBox *OnCourseBox[2] = {};
    QGroupBox *FinishedBox[2] = {};
    QWidget *ButtonPanel[2] = {}; // Panel1, Panel2
    QPushButton *FalseStartButton[2] = {};
    QPushButton *UndoFSButton[2] = {};
    QPushButton *FalseFinishButton[2] = {};
    QPushButton *UndoFFButton[2] = {};
    QWidget *PanelLeft = nullptr;
    QWidget *PanelRight = nullptr;
    QTableView *TrashGrid = nullptr;

    QPushButton *SpeedButton3 = nullptr; // "Change Colors"
    QPushButton *SpeedButton2 = nullptr; // "Min. Time"
    QPushButton *SpeedButton1 = nullptr; // "Timing Log"
    QPushButton *NotesButton = nullptr;
    QPushButton *RTMessageButton = nullptr;
    QPushButton *CloseButton = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *MinimumTimeLabel = nullptr;
    QLabel *StartMessageLabel = nullptr;
    QLabel *PressEnterLabel = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *StatusPanel[3] = {};
    QTimer *SecondTimer = nullptr;

    // The pop-up while it shows (tests answer it).
    TDualTimingPopUpForm *PopUp = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QTableView *makeGrid(TTimingGrid &model, const QString &name, bool header);
    void gateEditEnded(int course, bool entered);
    void onCourseClicked(int course, int viewRow);
    void finishedClicked(int course, int viewRow);
    void gateClicked(int course, int column);

    DualGateDelegate *gateDelegate_[2] = {};
};

} // namespace pistora
