#pragma once

// The single-course timing screen's rules: what the screen knows (the start gate, up to four
// competitors on course, the finished, the leaders, the DNF list), how it pairs each impulse with
// a competitor, writes the run record and pushes the result to the outputs, and what its grids and
// labels show. Its window only shows this and forwards the user's input.
//
// The screen lives for the whole run of the program; FormShow opens it for a run and FormClose
// ends the session. While it is open its 100 ms tick (Timer1) polls the impulse queue with the
// screen's own cursor, dispatches the impulses and redraws the grids. Every entry point runs under
// the screen's busy guard (TimingScreenKit.h): a question asked inside a handler never lets a
// later impulse in; the impulses wait in the queue.
//
// Bibs on the grids are in their shown form (a run-2 forerunner "FA", stored as "FM"); the race's
// records hold the stored form. Grid cells other than the bib column are drawn from the race.

#include "core/base/Array1.h"
#include "core/base/Clock.h"
#include "core/results/Lookup.h"
#include "hardware/rules/ImpulseQueue.h"
#include "timing/rules/TimingGrid.h"
#include "timing/rules/TimingScreenKit.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QTimer;

namespace pistora {

class LiveServiceOutputs;
class SingleCourseOutputs;
class TimerSetup;
class TimingStation;

using SingleCrsColWidthsDataType = Array1<qint32, 9>;

// The on-course slots, the oldest (the next to finish) first; the row below each shows its
// intermediates and speeds.
inline constexpr int OnCourseSlots[] = {7, 5, 3, 1};
inline constexpr int MaxFinishedRows = 20;
inline constexpr int MaxLeaders = 20;

struct IntervalMinTimesValues {
    Array1<qint64, MaxIntervals> IntervalMinTime;
    Array1<qint64, MaxSpeedTraps> STMinTime;
    Array1<qint64, MaxSpeedTraps> STMinSpeed;
    Array1<qint64, MaxSpeedTraps> STMaxSpeed;
};

class SingleCourseTiming : public QObject, public SpeedTrapScreen {
    Q_OBJECT

public:
    explicit SingleCourseTiming(QObject *parent = nullptr);
    ~SingleCourseTiming() override;

    // The timing station whose set-up (queue, ports, settings) and outputs the screen uses; the
    // caller keeps it. A set-up alone (no station: no printer, no board) and outputs of one's own
    // may be given instead; the outputs given win over the station's.
    void SetStation(TimingStation *station);
    void SetTimerSetup(TimerSetup *setup) { setup_ = setup; }
    TimerSetup *Setup() const { return setup_; }
    void SetOutputs(SingleCourseOutputs *outputs) { outputs_ = outputs; }
    // The live services for the station's outputs (the caller keeps them).
    void SetLiveServices(LiveServiceOutputs *live);
    SingleCourseOutputs &Outputs() const;

    // ---- what the screen holds --------------------------------------------------------------

    qint32 RunNumber = 1;          // the run being timed; set before FormShow
    QString StartBibKeep;          // the bib in the start gate, shown form
    bool PracticeMode = false;     // no timer configured: impulses come from buttons and keys
    DateTimeValue DNFTime = 0;     // when the last competitor newly became DNF; 0 = none
    DateTimeValue UpdateStatusBarTime = 0;
    bool IgnoreFinishedGridClick = false;
    qint32 DakDisplayCount = 0;    // ticks since the screen opened
    QString BibToDak;
    QString DakDiffString;
    QString BibToCodi;
    bool CodiToBeatDisplayed = false;
    bool CodiIntToBeatDisplayed = false;
    qint32 CodiIntFreezeTime = 0;  // ms of the day; 0 = none
    qint32 MicrographLeadersPage = 0;
    SingleCrsColWidthsDataType ColWidthsDefault;
    bool StartBlocked = false;
    bool FinishBlocked = false;
    int RefreshCounter = 0;

    // The screen's cursor in the impulse queue (the last sequence handed to it: TimeSequence).
    ImpulseCursor Cursor;
    qint32 TimeSequence() const { return Cursor.Sequence(); }
    // The one guard of the screen's handlers.
    ScreenBusyGuard Guard;

    // The grids: the start gate (row 1, cell (1, 1) the gate bib), on course (slots 1, 3, 5, 7),
    // finished (row 0 the newest, at most 20), leaders (rows 1..20), the DNF list (row 1 newest).
    TTimingGrid StartGrid{1};
    TTimingGrid OnCourseGrid{1};
    TTimingGrid FinishedGrid{0};
    TTimingGrid LeadersGrid{1};
    TTimingGrid TrashGrid{1};

    // What the window tells the rules.
    bool IgnoreSnowSeed = false;  // "Ignore Snow Seed" ticked
    bool GateBeingEdited = false; // the gate bib is being typed

    // What the window shows beside the grids.
    // The status bar's panels 0 (counts), 1 (the half), 2 (the clock).
    std::array<QString, 3> StatusPanels;
    bool CautionShown = false;
    // While the timer's port is lost: what the screen shows of it (taken back by itself); empty
    // otherwise. The timing log has the loss and the return.
    QString TimerPortText;
    bool FalseStartEnabled = false;
    bool FalseFinishEnabled = false;
    bool NetTimePanelShown = false;
    QString NetTimerName;
    QString Caption;
    QString MinimumTimeText;
    QString IntermediatesText;
    bool IntermediateControlsShown = false;
    // The on-course rows' lines below (intermediates, speeds) hold something: the race has
    // intermediates or speed traps. Without, the window shows the four slots alone.
    bool LinesBelowShown = false;
    QString IntervalMinTimesText;
    QString SpeedLimitsText;
    bool SnowSeedShown = false;
    bool TextOutputScreensShown = false;
    bool CustomScoreboardShown = false;

    // ---- opening and closing ---------------------------------------------------------------

    // Opens a timing session for RunNumber. `mainCaption` is the main window's caption.
    void FormShow(const QString &mainCaption);
    // Ends it; false when the user keeps the screen open (competitors on course) or a handler is
    // still busy.
    bool FormClose();
    bool IsOpen() const { return open_; }
    // The forerunner bib forms in force for the screen's run.
    ForerunnerForms Forms() const;

    // ---- the tick ----------------------------------------------------------------------------

    QTimer *Timer1 = nullptr;
    // Status bar, poll and dispatch, refresh, caution. Passes while the screen is busy.
    void Timer1Timer();

    // ---- impulses ----------------------------------------------------------------------------

    // True when the impulse was given to a competitor (false: refused and logged why).
    bool StartReceived(qint32 Sequence, qint32 STime, qint64 MicroTime);
    bool FinishReceived(qint32 Sequence, qint64 MicroTime);
    // A split goes to the oldest competitor on course without it who has been on course longer
    // than the split's minimum (a split exactly at the minimum is not taken).
    void IntermediateReceived(qint32 Sequence, int IntNum, qint64 MicroTime);
    // A hand start goes to the newest on course when within 2 s of its start, else to the gate; a
    // hand finish to the latest finisher when within 2 s of its finish, else to slot 7.
    void HandStartReceived(qint64 MicroTime);
    void HandFinishReceived(qint64 MicroTime);
    // A run time from a net-time timer (NetTime in ms, -1 did not finish) for a bib.
    void NetTimeReceived(int Bib, qint64 NetTime);
    // A trap start goes to the oldest on course without one (past the minimum of the split the
    // trap shares its sensor with); a trap end to the oldest with a started trap, and its speed
    // is removed again when outside the trap's limits.
    void SpeedTrapStartReceived(int SpeedNum, qint64 MicroTime) override;
    void SpeedTrapEndReceived(int SpeedNum, qint64 MicroTime) override;
    // The intermediate (1..6) whose code the input starting speed trap SpeedNum is mapped to, 0
    // when none; the speed trap (1..3) that starts at an input mapped to intermediate IntNum.
    int SpeedTrapIntermediate(int SpeedNum) const;
    int IntermediateSpeedTrap(int IntNum) const;

    // ---- corrections ---------------------------------------------------------------------------

    // "False Start": the newest on course goes back into the gate, its start kept for an undo.
    void FalseStartButtonClick();
    // "False Finish": the last finisher goes back on course as the oldest, its finish kept.
    void FalseFinishButtonClick();
    // The undos replay the newest kept time as a new impulse; a replay that is refused keeps it.
    void UndoFSButtonClick();
    void UndoFFButtonClick();
    // The block buttons make the screen refuse every start (finish) impulse until clicked again.
    void BlockStartButtonClick();
    void BlockFinishButtonClick();

    // "Min. Time": the typed entry (see ReadMinimumTimeEntry); false when it could not be read,
    // the minimum then stays as it was.
    bool SetMinimumTimeEntry(const QString &entry);
    // "Int / Sp Trp Settings": the split minimums (whole seconds) of the run being timed and the
    // speed traps' minimum seconds and speed limits of the half, as the dialog shows and reads
    // them; a value beyond 32 bits is refused with the values after it.
    IntervalMinTimesValues IntervalMinTimes() const;
    void SetIntervalMinTimes(const IntervalMinTimesValues &values);

    // The bib for the start gate after Bib started: the next forerunner the run's data names (a
    // forerunner is proposed only when named), or the next competitor in the list's order without
    // a result in the run and not on course (snow seeds first, in reverse order), at the end of
    // the list a named forerunner or one passed over; empty when nobody is left.
    QString NextStarter(const QString &Bib);
    // The gate's bib when the screen opens: the first forerunner the run names, else the first
    // competitor without a result in the run; empty when nobody is left.
    QString FirstProposal() const;
    // Scoreboard 1 counts for the competitor in slot 7, or stops when nobody is on course.
    void UpdateScoreboardRunningTime();

    // Practice mode: a start or finish now, to the whole second (nothing outside practice mode).
    void PracticeStart();
    void PracticeFinish();

    // ---- competitor actions (SingleCourseActions.cpp) -----------------------------------------

    // The competitor pop-up's actions for a bib in its shown form. `type` is the grid clicked (1
    // gate, 2 on course, 3 finished, 4 leaders), `row` the clicked on-course or finished row.
    void DNFAction(const QString &bib);
    // On-course row `row` and its older (row + 2) or newer (row - 2) neighbour change places.
    bool PassedBibAction(int row);
    bool WasPassedByAction(int row);
    // The two competitors' runs change places (their audit lines stay with each competitor).
    bool SwapWithStarterAction(const QString &bib, int type, int row);
    // From the gate the runs change places; from the course the bib takes the last finisher's
    // finish and the finisher goes back on course without a result.
    bool SwapWithFinisherAction(const QString &bib, int type, int row);
    void ToDakAction(const QString &bib);
    // The overlay follows the bib; from the course its clock runs from the bib's start.
    void ToCodiAction(const QString &bib, int row);
    // The intermediate pop-up: split n removed, marked missed (or the mark undone), speed k removed.
    void FalseIntermediateAction(const QString &bib, int n);
    void MissedIntermediateAction(const QString &bib, int n);
    void FalseSpeedAction(const QString &bib, int k);
    // The DNF list's "undo DNF": back on course in start order; only while slot 1 is free and the
    // run has a start.
    bool UndoDNFAction(const QString &bib);
    // After an editor or the fix changed a bib clicked on grid `type` (0 the DNF list): a run now
    // timed leaves the course or the DNF list for the top of the finished list.
    void AfterTimeFix(const QString &bib, int type);

    // ---- the start gate ------------------------------------------------------------------------

    // The gate cell as typed; committed at once.
    void EnterGateBib(const QString &bib);
    // Takes the gate cell as the gate bib when it names a competitor (a forerunner is created,
    // another bib not in the list is asked about), else puts StartBibKeep back.
    void CommitStartGate();

    // ---- grid operations -----------------------------------------------------------------------

    void RemoveFromCourse(const QString &bib);
    void InsertFinished(const QString &bib, int row);
    void RemoveFromFinished(const QString &bib);
    void AddToDNFList(const QString &bib);
    void RemoveFromDNFList(const QString &bib);
    bool IsBibOnCourse(const QString &bib) const;
    // The bib of an on-course slot (empty when the slot is free).
    QString SlotBib(int slot) const { return OnCourseGrid.Cell(slot, 1); }

    // ---- drawing --------------------------------------------------------------------------------

    void FillTimingRow(TTimingGrid &grid, int row, const QString &bib);
    void RefreshOnCourseRows();
    void RefreshFinishedRows();
    void RefreshLeadersGrid();
    // "Minimum Time: 0:45" / "Minimum Time: none"; "Int: none,12" and "Spd: 40-90".
    void ShowMinimumTime();
    void ShowIntervalMinTimes();

    // One line to the timing log.
    void AddLogLine(const QString &line);

    // ---- the Daktronics board, the overlay and the other displays (SingleCourseBoards.cpp) ----

    // The "Dak" group: "Hold Time" and "Int Hold Time" (seconds a finish or DNF, a split or speed
    // stays on the board), "Auto Next Bib", "Leaders" instead of "Competitor", "Swap First/Last".
    int DakHoldSeconds = 10;
    int DakIntHoldSeconds = 10;
    bool DakAutoNextBib = true;
    bool DakLeaders = false;
    bool DakSwapFirstLast = false;
    // The posting board shows clubs instead of classes (kept as a setting by the window).
    bool ClubInsteadOfClass = false;
    // The 165-character frame of the Dak competitor now; empty when BibToDak names nobody.
    QString DakCompetitorFrame() const;
    // Auto Next Bib moves BibToDak on once its hold has run out; then the frame goes to the board
    // (not while "Leaders" is chosen).
    void UpdateDakCompetitorFrame();
    // The leaders as pages of five lines on the board's series.
    void DakLeadersSeries();
    // The overlay follows BibToCodi: the times to beat shortly before them, the release of a
    // frozen split or speed, the next competitor once the finish has been held.
    void UpdateCodi();
    void CodiNextCompetitor();
    // The companion program's live frame of the grids.
    QString SkeynaData() const;
    // The leader pages of a Micrograph 2 High 2 Wide board, while the screen is open.
    QTimer *MicrographLeadersTimer = nullptr;
    void MicrographLeadersTimerTimer();

Q_SIGNALS:
    // Something the window shows beside the grids may have changed.
    void Changed();
    // A session opened for its run (true) or ended (false): the window tells the rest of the
    // program (the forerunner forms and the half-switch refusal follow it).
    void SessionShowing(bool showing, int run);

private:
    void tick();
    // The on-course rows every tick, the finished rows and the leaders by the refresh counter.
    void refreshGrids();
    void updateStatusBar();
    void dispatch(qint32 sequence, qint32 channel, qint64 microTime, qint32 systemTime);
    void commitGate();
    void setUpGrids();
    void restoreOnCourse(QStringList &restored);
    void keepForerunners();
    bool findShown(const QString &shownBib, int &position) const;
    // Whether the competitor at a position can start next: no result in the run, not on course,
    // not the bib given (upper case).
    bool withoutResult(int position, const QString &exceptBibUpper) const;
    // The first such competitor from a position on (shown bib), empty when none.
    QString firstWithoutResult(int from, const QString &exceptBibUpper) const;
    // The first forerunner from a letter on that the run's data names ("FA".."FJ"), empty when none.
    QString namedForerunnerFrom(QChar letter) const;
    QString shown(const QString &storedBib) const;
    void checkSpeedTrap(int code, qint64 microTime);
    // The oldest on course (slots 7, 5, 3, 1) whose run `takes` accepts: its list position and
    // shown bib; false when there is none.
    bool oldestOnCourse(const std::function<bool(const TimeType &)> &takes, int &position, QString &bib) const;
    void scoreboardsAtFinish(const CompetitorType &competitor, int position);
    void printAtFinish(const CompetitorType &competitor);

    // What one redraw of the grids looks up many times: the list by bib and the ranks. Held only
    // while a refresh runs, so it never outlives a change of the race.
    class DisplayPass;
    class DisplayScope;
    bool findForDisplay(const QString &shownBib, int &position);
    int rankForDisplay(const CompetitorType &competitor, int position, int code);
    QString resultWithRankForDisplay(const CompetitorType &competitor, int code);

    void setShowing(bool showing);

    TimerSetup *setup_ = nullptr;
    SingleCourseOutputs *outputs_ = nullptr;
    std::unique_ptr<SingleCourseOutputs> stationOutputs_;
    LiveServiceOutputs *live_ = nullptr;
    bool open_ = false;
    DisplayPass *pass_ = nullptr;
};

} // namespace pistora
