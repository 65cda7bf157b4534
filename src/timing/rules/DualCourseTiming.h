#pragma once

// The dual-course timing screen's rules: two courses side by side, each with its own start gate,
// up to four competitors on course and a finished list, and a DNF list they share. A start
// impulse of a course starts the competitor in that course's gate, a finish impulse finishes the
// one on that course longest. The left course is the blue course and stores run 1, the right the
// red course and run 2, so the combined time is the sum of the two courses. The window only shows
// this and forwards the user's input.
//
// A session runs from FormShow to FormClose; its 100 ms tick (DualCourseTimer) polls the dual
// impulse queue with the screen's own cursor. Every entry point runs under the screen's busy guard
// (TimingScreenKit.h), so a question asked inside a handler never lets a later impulse in.
//
// Bibs are in their plain form on both courses: forerunners alternate between the courses
// ("FA" left, "FB" right, ...) rather than keep run-2 forms.

#include "core/model/RaceData.h"
#include "core/model/UndoBuffers.h"
#include "timing/rules/TimingGrid.h"
#include "timing/rules/TimingScreenKit.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QTimer;

namespace pistora {

class SingleCourseOutputs;
class TimerSetup;
class TimingDisplayPass;
class TimingStation;

// What differs between the two courses.
struct DualCourseSpec {
    const char *ColourWord;  // the course's word in the timing log, whatever its colour
    int Run;                 // the run record written
    int StartCode;           // dual queue codes
    int FinishCode;
    const char *Letter;      // of the DNF list
    const char *LiveStart;   // live-results codes
    const char *LiveFinish;
    int Board;               // scoreboard
};

inline constexpr DualCourseSpec DualCourses[2] = {
    {"Blue", 1, 1, 2, "L", "A1", "R1", 1},
    {"Red", 2, 3, 4, "R", "A2", "R2", 2},
};

inline constexpr int DualOnCourseRows = 9;
// The finished grid's rows, its header row included: nine finishers show.
inline constexpr int DualFinishedRows = 10;

// One course of the screen: its grids (column 0 of every row a bib; the others drawn from the
// race), its gate and its undo buffers.
struct DualCourseState {
    const DualCourseSpec *Spec = nullptr;
    int Number = 1; // 1 left, 2 right
    // The gate: row 1, column 0; header row 0.
    TTimingGrid StartGrid{1};
    // Rows 0..8 without a header; competitors in rows 7 (the next to finish), 5, 3, 1.
    TTimingGrid OnCourseGrid{0};
    // Header row 0; finishers from row 1, newest first.
    TTimingGrid FinishedGrid{1};
    QString StartBibKeep; // the bib committed to the gate (LeftStartBibKeep / RightStartBibKeep)
    FalseImpulseUndoType *FalseStartUndo = nullptr;
    FalseImpulseUndoType *FalseFinishUndo = nullptr;
    bool FalseStartEnabled = false;
    bool FalseFinishEnabled = false;
    bool GateBeingEdited = false;

    QString OnCourseBib(int row) const { return OnCourseGrid.Cell(row, 0); }
    QString GateBib() const { return StartGrid.Cell(1, 0); }
    QString LastFinisher() const { return FinishedGrid.Cell(1, 0); }
};

// The colours of a course by its name ("Red", "Blue", "Green", "Yellow", any case); any other
// name has the button face and black captions.
struct DualCourseColour {
    bool ButtonFace = true;
    int Red = 0, Green = 0, Blue = 0;
    bool WhiteText = false;
};
DualCourseColour DualCourseColourByName(const QString &name);

// The column widths of the six course grids in a window of a width: the base widths 40, 110, 60,
// 60, 60 and, beyond a width of 800, half the extra pixels dealt out one at a time from column 0.
std::array<int, 5> DualColumnWidths(int windowWidth);
// The width of the left half: 396 and half the extra pixels.
int DualLeftPanelWidth(int windowWidth);

// The pop-up kinds, by the grid clicked: 1 left gate, 2 left on course, 3 left finished, 4..6 the
// same on the right.
enum class DualPopUpAction { None = 0, DNF, Edit, PassedBib, WasPassedBy, SwapWithStart, SwapWithFinisher };

struct DualPopUpItems {
    bool DNF = false;
    bool Edit = false;
    bool PassedBib = false;
    bool WasPassedBy = false;
    bool SwapWithStart = false;
    bool SwapWithFinisher = false;
    QString PassedBibCaption = QStringLiteral("&Passed bib . . .");
    QString WasPassedByCaption = QStringLiteral("&Was passed by . . .");
};

class DualCourseTiming : public QObject {
    Q_OBJECT

public:
    explicit DualCourseTiming(QObject *parent = nullptr);
    ~DualCourseTiming() override;

    // As SingleCourseTiming: the station's set-up and outputs, or a set-up and outputs of one's own.
    void SetStation(TimingStation *station);
    void SetTimerSetup(TimerSetup *setup) { setup_ = setup; }
    TimerSetup *Setup() const { return setup_; }
    void SetOutputs(SingleCourseOutputs *outputs) { outputs_ = outputs; }
    SingleCourseOutputs &Outputs() const;

    // ---- what the screen holds ----------------------------------------------------------------

    std::array<DualCourseState, 2> Courses;
    DualCourseState &Left() { return Courses[0]; }
    DualCourseState &Right() { return Courses[1]; }
    DualCourseState &Course(int number) { return Courses[number == 2 ? 1 : 0]; }
    const DualCourseState &Course(int number) const { return Courses[number == 2 ? 1 : 0]; }

    // The DNF list: column 0 the course letter, 1 the bib, 2 the name; rows from 1, newest first.
    TTimingGrid TrashGrid{1};

    ImpulseCursor Cursor; // TimeSequence
    qint32 TimeSequence() const { return Cursor.Sequence(); }
    ScreenBusyGuard Guard; // BusyWorking
    qint32 MinimumTime = 0; // ms, 0 = none; 0 at every opening
    int ActiveCourse = 1;   // the gate that gets the focus back after an action
    bool IgnoreFinishedGridClick = false;
    int RefreshCounter = 0;

    // What the window shows beside the grids.
    QString Caption;
    QString MinimumTimeText;
    QString ClockText; // the status bar's third panel
    bool RTMessageEnabled = false;

    // ---- opening and closing -------------------------------------------------------------------

    void FormShow(const QString &mainCaption);
    // False while a competitor is on either course (the user is told) or a handler is busy.
    bool FormClose();
    bool IsOpen() const { return open_; }

    // ---- the tick and the impulses -------------------------------------------------------------

    QTimer *DualCourseTimer = nullptr;
    void DualCourseTimerTimer();
    // True when the impulse was given to a competitor; false: refused and logged why.
    bool LeftStartReceived(qint32 Sequence, qint32 SystemTime, qint64 MicroTime);
    bool RightStartReceived(qint32 Sequence, qint32 SystemTime, qint64 MicroTime);
    bool LeftFinishReceived(qint32 Sequence, qint64 MicroTime);
    bool RightFinishReceived(qint32 Sequence, qint64 MicroTime);
    bool StartReceived(int course, qint32 Sequence, qint32 SystemTime, qint64 MicroTime);
    bool FinishReceived(int course, qint32 Sequence, qint64 MicroTime);

    // The default next bib for a gate: forerunners two letters on (they alternate between the
    // courses, up to "FY"), a competitor two list positions on (round the end of the list).
    QString NextDualStarter(const QString &bib) const;

    // ---- drawing ----------------------------------------------------------------------------------

    // Fills a row of a course grid from the race data (the grid is one of the course's three).
    void ShowBibRow(DualCourseState &course, TTimingGrid &grid, int row, const QString &bib);
    void RefreshOnCourseRows();
    void RefreshFinishedRows();
    void UpdateRunningScoreboards();
    // "Minimum Time:  0:45.00" / "Minimum Time: none".
    void ShowMinimumTime();
    void AddLogLine(const QString &line);

    // ---- the gates -------------------------------------------------------------------------------

    void EnterGateBib(int course, const QString &bib);
    void CommitStartGate(int course);

    // "Min. Time": the typed entry; false when unreadable (the minimum stays).
    bool SetMinimumTimeEntry(const QString &entry);

    // ---- corrections -----------------------------------------------------------------------------

    // The buttons of each course; false when the screen was busy (the window then only gives the
    // focus back).
    bool FalseStartButtonClick(int course);
    bool FalseFinishButtonClick(int course);
    bool UndoFSButtonClick(int course);
    bool UndoFFButtonClick(int course);

    // What the pop-up of a kind offers for a bib in a row of the clicked grid.
    DualPopUpItems PopUpItems(int kind, int row, const QString &bib) const;
    // Carries out a pop-up's choice (not Edit, which is the window's); then commits the course's
    // gate. Runs inside the caller's guard.
    void DoPopUpAction(int kind, int row, const QString &bib, DualPopUpAction action);
    // A click on a DNF-list row: puts the competitor back on course when a place is free and the
    // user agrees. False when the screen was busy.
    bool TrashGridClick(int row);

    void AddToDNFList(const QString &letter, const QString &bib);
    void RemoveFromDNFList(const QString &letter, const QString &bib);
    // Takes a bib off a course (the rows above move down by two) and off its finished grid.
    void RemoveFromCourse(DualCourseState &course, const QString &bib);
    void RemoveFromFinished(DualCourseState &course, const QString &bib);

    // The course of a pop-up kind (1..3 left, 4..6 right).
    static int CourseOfKind(int kind) { return kind <= 3 ? 1 : 2; }

Q_SIGNALS:
    // Something the window shows beside the grids may have changed.
    void Changed();
    // A session opened (true) or ended (false).
    void SessionShowing(bool showing);

private:
    void tick();
    // A correction's work under the busy guard, then the redraw; false when the screen was busy.
    bool runCorrection(int traceLine, const std::function<void()> &work);
    // The on-course rows of both courses and, when asked, their finished rows.
    void redraw(bool finishedToo);
    void setUpGrids();
    void commitGate(DualCourseState &course);
    void keepForerunners();
    void updateButtons();
    void insertFinished(DualCourseState &course, const QString &bib);
    void printAtFinish(const DualCourseState &course, const CompetitorType &competitor);
    void swapRuns(int run, CompetitorType &a, CompetitorType &b);
    bool find(const QString &bib, int &position) const;
    void queueLive(int position, const QString &toSend);
    void setShowing(bool showing);

    TimerSetup *setup_ = nullptr;
    SingleCourseOutputs *outputs_ = nullptr;
    std::unique_ptr<SingleCourseOutputs> stationOutputs_;
    bool open_ = false;
    TimingDisplayPass *pass_ = nullptr; // while a redraw runs
};

} // namespace pistora
