// The single-course screen's session: opening and closing, the tick, the start gate and practice
// impulses.

#include "timing/rules/SingleCourseTiming.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/files/RaceSession.h"
#include "core/model/Defaults.h"
#include "core/model/UndoBuffers.h"
#include "core/ports/MainView.h"
#include "core/results/RunStatus.h"
#include "hardware/rules/ScoreboardTypes.h"
#include "hardware/rules/TimerSetup.h"
#include "hardware/rules/TimingStation.h"
#include "timing/rules/SingleCourseOutputs.h"

#include <QTimer>

#include <algorithm>

namespace pistora {

namespace {

// Runs the timing session around a 100 ms timer: each tick takes the waiting impulses from Cursor
// and dispatches them by channel to the start, finish, intermediate, hand and net-time handlers.
// FormShow resets the session state, rebuilds the grids and starts the timer; FormClose stops it
// and stores the forerunners' runs. Practice impulses and gate entries go through the same Guard
// as the tick, because they change the same grids, StartBibKeep and competitor records. The
// conversion between stored and shown forerunner bibs depends on open_, so bib work belongs
// between setting it on opening and clearing it on closing.
const char *const Module = "SingleCourse";

const char *const PracticeModeText =
    "Practice Mode\r\rBecause a timer has not been configured via the\r'Timing | Setup and Test' menu option the "
    "Timing\rScreen will be in practice mode.\r\rThis allows you to do manual starts and finishes\rvia clicking "
    "buttons (in red) or function keys\rso that timing scenarios can be practiced without\ra timer attached."
    "\r\rTimes are always to the whole second and a time\raudit entry showing it as a practice time is\rcreated."
    "\r\rNEVER USE PRACTICE TIMES AS REAL TIMES!";

const char *const CompetitorsOnCourseText =
    "CAUTION\r\rThere are still competitors on course\r\rClosing will lose times ! Close anyway ?";

// Date-time values are compared in days, so one second is 1/86400 of a unit.
constexpr DateTimeValue OneSecond = 1.0 / 86400.0;

} // namespace

SingleCourseTiming::SingleCourseTiming(QObject *parent) : QObject(parent)
{
    // ColWidthsDefault is filled from index 1, so column 3 takes widths[2], which is 150.
    const qint32 widths[] = {30, 40, 150, 40, 40, 40, 67, 67, 67};
    for (int c = 1; c <= 9; ++c)
        ColWidthsDefault[c] = widths[c - 1];
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Ten ticks a second; tick relies on this rate when it counts ten of them for the slower
    // display update. The timer is not started before FormShow.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    MicrographLeadersTimer = new QTimer(this);
    MicrographLeadersTimer->setObjectName(QStringLiteral("MicrographLeadersTimer"));
    // If a handler holds the guard, this turn is dropped and the next timeout tries again. The
    // interval is set in setShowing, when the board type is known.
    connect(MicrographLeadersTimer, &QTimer::timeout, this, [this] {
        Guard.TryRun([this] { MicrographLeadersTimerTimer(); });
    });
    StartGrid.SetEditableCell(1, 1);
    StartGrid.CellEdited = [this](const QString &text) { EnterGateBib(text); };
}

// Covers destruction without FormClose. FormShow handed this object to Impulses as the speed trap
// screen, and that pointer must be taken back before the object is gone.
SingleCourseTiming::~SingleCourseTiming()
{
    if (open_) {
        setShowing(false);
        if (TimerSetup *setup = Setup(); setup && setup->Impulses)
            setup->Impulses->SetSpeedTrapScreen(nullptr);
    }
}

// setup_ points into the station itself, so the station must outlive its use here or be replaced
// with another call. The live services are remembered in live_, which lets this method and
// SetLiveServices be called in either order.
void SingleCourseTiming::SetStation(TimingStation *station)
{
    setup_ = station ? &station->Setup : nullptr;
    stationOutputs_ = station ? std::make_unique<SingleCourseOutputs>(station) : nullptr;
    if (stationOutputs_)
        stationOutputs_->SetLiveServices(live_);
}

void SingleCourseTiming::SetLiveServices(LiveServiceOutputs *live)
{
    live_ = live;
    if (stationOutputs_)
        stationOutputs_->SetLiveServices(live);
}

// Outputs set directly win over the station's, and the default set is the last resort. A reference
// comes back in each case, so callers need no null check.
SingleCourseOutputs &SingleCourseTiming::Outputs() const
{
    if (outputs_)
        return *outputs_;
    return stationOutputs_ ? *stationOutputs_ : DefaultSingleCourseOutputs();
}

// Shared by opening, closing and the destructor. The leaders timer is stopped and its page reset
// in both directions, and it restarts only when showing on a Micrograph board. The display time is
// in seconds, so 5 becomes an interval of 5,000 ms.
void SingleCourseTiming::setShowing(bool showing)
{
    if (setup_ && setup_->Impulses)
        setup_->Impulses->SetSingleCourseShowing(showing);
    Outputs().SetScreenOpen(showing);
    MicrographLeadersPage = 0;
    MicrographLeadersTimer->stop();
    if (showing && IsMicrographType(Outputs().ScoreboardType())) {
        MicrographLeadersTimer->setInterval(Outputs().ScoreboardDisplaySeconds() * 1000);
        MicrographLeadersTimer->start();
    }
    Q_EMIT SessionShowing(showing, RunNumber);
}

ForerunnerForms SingleCourseTiming::Forms() const
{
    return ForerunnerFormsWhile(open_, RunNumber);
}

void SingleCourseTiming::AddLogLine(const QString &line)
{
    Outputs().AddLogLine(line);
}

// ---- opening and closing ----------------------------------------------------------------------

void SingleCourseTiming::FormShow(const QString &mainCaption)
{
    GuardedVoid(Module, 101, [&] {
        // RunNumber indexes the per-run data, so whatever is not 2 is brought back to 1 before its
        // first use.
        if (RunNumber != 2)
            RunNumber = 1;
        // Must be set before a bib is converted or looked up, since Forms passes it on and the
        // grid setup below already uses shown bibs.
        open_ = true;
        setShowing(true);
        TimerSetup *setup = Setup();
        const TimingDataType timing = setup ? setup->TimingData : TimingDataType();
        const QString r = QString::number(RunNumber);

        ClearUndoBuffer(FalseStartUndo);
        ClearUndoBuffer(FalseFinishUndo);
        PracticeMode = !TimerSet(timing);
        if (PracticeMode)
            ThePrompts().information(QString::fromLatin1(PracticeModeText));
        DNFTime = 0;
        DakDisplayCount = 0;
        // The pistora:: qualifier is needed to reach the free function NetTimerName, because
        // inside the class the plain name means the member being assigned.
        NetTimePanelShown = pistora::NetTimeMode(timing);
        NetTimerName = NetTimePanelShown ? pistora::NetTimerName(timing) : QString();
        UpdateStatusBarTime = NowDateTime();
        IgnoreFinishedGridClick = false;
        TimerPortText = setup ? setup->LostTimerPortText() : QString();
        ShowMinimumTime();

        // Clears the grids, so it has to run before restoreOnCourse writes bibs into one of them.
        setUpGrids();
        // A competitor left on course by an earlier session is back on course, in start order.
        QStringList restored;
        restoreOnCourse(restored);

        const HeaderDataType &header = CurrentHeader();
        Caption = mainCaption;
        if (header.NumRuns == 2)
            Caption += QStringLiteral(" - ") + OrdinalSuffix(r) + QStringLiteral(" RUN");
        const int intervals = header.NumIntervals;
        IntermediateControlsShown = intervals > 0;
        LinesBelowShown = intervals > 0 || header.ST.STNumSTs > 0;
        IntermediatesText = intervals > 0 ? QString::number(intervals) + Plural(QStringLiteral(" Intermediate"), intervals)
                                          : QStringLiteral("No Intermediates");
        ShowIntervalMinTimes();
        const SexType &half = CurrentHalf();
        SnowSeedShown = AnySnowSeedInRange(half, 1, half.NumberComps);

        RefreshCounter = 0;
        StartBibKeep = FirstProposal();
        StartGrid.SetCell(1, 1, StartBibKeep);
        FillTimingRow(StartGrid, 1, StartBibKeep);

        AddLogLine(QString());
        AddLogLine(QStringLiteral("Starting timing session, run ") + r + QStringLiteral(", ") + GenderName(Race));
        AddLogLine(QString());
        for (const QString &bib : restored)
            AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" back on course run ") + r);

        Cursor.Open(setup ? setup->Impulses : nullptr);
        if (setup)
            SendXonToTagTimer(*setup);
        BibToDak.clear();
        DakDiffString.clear();
        BibToCodi.clear();
        CodiToBeatDisplayed = false;
        CodiIntToBeatDisplayed = false;
        CodiIntFreezeTime = 0;
        if (setup && setup->Impulses)
            setup->Impulses->SetSpeedTrapScreen(this);
        // Started only after the grids, the gate and Cursor are ready, as the first tick may
        // already dispatch impulses to handlers that use them.
        Timer1->start();

        TextOutputScreensShown = timing.TimerSerialPort != 0 && (timing.SBIndex == 14 || timing.SBIndex == 15);
        CustomScoreboardShown = timing.CustomSBUDPChecked;
        RefreshOnCourseRows();
    });
    Q_EMIT Changed();
}

void SingleCourseTiming::setUpGrids()
{
    const bool twoRuns = CurrentHeader().NumRuns == 2;
    // Six common columns plus either three for two runs and combined, or one for the time.
    const int columns = twoRuns ? 9 : 7;
    QStringList headers = {QStringLiteral("Rank"), QStringLiteral("Bib"), QStringLiteral("Name"),
                           QStringLiteral("Team"), QStringLiteral("Club"), QStringLiteral("Class")};
    if (twoRuns)
        headers << QStringLiteral("1st Run") << QStringLiteral("2nd Run") << QStringLiteral("Combined");
    else
        headers << QStringLiteral("Time");
    for (TTimingGrid *grid : {&StartGrid, &OnCourseGrid, &FinishedGrid, &LeadersGrid}) {
        grid->SetColumnCount(columns);
        grid->ClearAll();
    }
    StartGrid.SetHeaders(headers);
    LeadersGrid.SetHeaders(headers);
    OnCourseGrid.SetHeaders({});
    FinishedGrid.SetHeaders({});
    // Row counts include row 0: the gate in row 1 needs a count of 2, and on-course slots 1, 3, 5
    // and 7 fit into 9.
    StartGrid.SetRowCount(2);
    OnCourseGrid.SetRowCount(9);
    FinishedGrid.SetRowCount(1);
    FinishedGrid.ClearAll();
    LeadersGrid.SetRowCount(2);
    LeadersGrid.ClearAll();

    TrashGrid.SetRowCount(2);
    if (RunNumber == 2) {
        TrashGrid.SetColumnCount(3);
        TrashGrid.SetHeaders({QStringLiteral("Bib"), QStringLiteral("Name"), QStringLiteral("1st Run")});
    } else {
        TrashGrid.SetColumnCount(2);
        TrashGrid.SetHeaders({QStringLiteral("Bib"), QStringLiteral("Name")});
    }
    TrashGrid.ClearAll();
    // The DNF list is rebuilt from the stored statuses, so it survives closing and reopening the
    // screen. This has to follow the clearing of TrashGrid.
    SexType &half = CurrentHalf();
    for (int p = 1; p <= half.NumberComps; ++p)
        if (half.Comp[p].Time[RunNumber].Status == StatusDNF)
            AddToDNFList(shown(half.Comp[p].Bib));
}

void SingleCourseTiming::restoreOnCourse(QStringList &restored)
{
    const SexType &half = CurrentHalf();
    QList<int> started;
    for (int p = 1; p <= half.NumberComps; ++p) {
        const TimeType &run = half.Comp[p].Time[RunNumber];
        // A start time without a result marks a competitor who was on course. Only positions up to
        // NumberComps are scanned, so forerunners, who are kept in slots above the field, are not
        // restored.
        if (run.Status == StatusDNS && run.Start > 0 && !half.Comp[p].Bib.isEmpty())
            started << p;
    }
    std::stable_sort(started.begin(), started.end(), [&half, this](int a, int b) {
        return half.Comp[a].Time[RunNumber].Start < half.Comp[b].Time[RunNumber].Start;
    });
    // At most four fit: the newest starts, the oldest of them next to finish.
    if (started.size() > 4)
        started = started.mid(started.size() - 4);
    int slot = 0;
    for (int p : started) {
        const QString bib = shown(half.Comp[p].Bib);
        OnCourseGrid.SetCell(OnCourseSlots[slot++], 1, bib);
        restored << bib;
    }
}

// Returns true when the screen is closed, including when it was not open to begin with. False
// means that a handler was busy or the operator chose to stay, and the session then goes on
// unchanged.
bool SingleCourseTiming::FormClose()
{
    bool closed = false;
    GuardedVoid(Module, 102, [&] {
        if (!open_) {
            closed = true;
            return;
        }
        if (Guard.Busy())
            return;
        const QString r = QString::number(RunNumber);
        if (Timer1->isActive() && !SlotBib(7).isEmpty()) {
            // The tick goes on while the question waits, so a finish that comes meanwhile counts.
            if (!ThePrompts().confirmYesNo(QString::fromLatin1(CompetitorsOnCourseText), PromptButton::No))
                return;
            // Ticks went on during the question, so a handler may have begun since the first
            // check; closing under it would take away the state it works on.
            if (Guard.Busy())
                return;
            AddLogLine(QStringLiteral("Operator closed timing screen with competitors still on course"));
            for (int slot : OnCourseSlots)
                if (const QString bib = SlotBib(slot); !bib.isEmpty())
                    AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" left on course run ") + r);
        }
        Timer1->stop();
        Cursor.Close();
        if (TimerSetup *setup = Setup(); setup && setup->Impulses)
            setup->Impulses->SetSpeedTrapScreen(nullptr);
        // Must come before open_ is cleared, because the shown letter of a forerunner depends on
        // it.
        keepForerunners();
        open_ = false;
        setShowing(false);
        closed = true;
    });
    if (closed)
        TheMainView().FillCompetitorGrid();
    Q_EMIT Changed();
    return closed;
}

void SingleCourseTiming::keepForerunners()
{
    SexType &half = CurrentHalf();
    RunDataType &runData = half.NonComp.RunData[RunNumber];
    const QString r = QString::number(RunNumber);
    // Forerunners fill the slots from the top down, so the first empty bib ends the search. The
    // test against NumberComps keeps the loop out of the regular field. Each slot visited is
    // cleared, whether its run could be kept or not, and a run that is lost is logged only if it
    // held a start or a status other than DNS.
    for (int slot = MaxCompetitors; slot >= LowestForerunnerSlot && slot > half.NumberComps; --slot) {
        CompetitorType &forerunner = half.Comp[slot];
        if (forerunner.Bib.isEmpty())
            break;
        // Kept under the letter it was shown with: a run-2 "FA" is stored as "FM".
        const QString bib = shown(UpperCaseAscii(forerunner.Bib));
        if (!KeepForerunnerRun(runData, forerunner, bib, RunNumber) &&
            (forerunner.Time[RunNumber].Start != 0 || forerunner.Time[RunNumber].Status != StatusDNS)) {
            AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" forerunner time not kept run ") + r +
                       QStringLiteral(" (only FA to FJ are kept)"));
        }
        ClearCompetitor(forerunner);
    }
}

// ---- the tick ---------------------------------------------------------------------------------

void SingleCourseTiming::Timer1Timer()
{
    if (!Guard.TryRun([this] { tick(); }))
        return; // a handler is still busy: the impulses wait for the next tick
    Q_EMIT Changed();
}

void SingleCourseTiming::tick()
{
    GuardedVoid(Module, 103, [this] {
        if (NowDateTime() - UpdateStatusBarTime > OneSecond)
            updateStatusBar();
        qint32 sequence = 0;
        qint32 channel = 0;
        qint64 microTime = 0;
        qint32 systemTime = 0;
        // Takes all waiting impulses in one tick, so several that arrived since the last one do
        // not queue up over later ticks.
        while (Cursor.Next(sequence, channel, microTime, systemTime)) {
            dispatch(sequence, channel, microTime, systemTime);
            // refreshGrids sees 2 in this tick, 1 in the next and then 0, as the counter drops by
            // one after each refresh. Without new impulses it goes on below zero.
            RefreshCounter = 2;
        }
        refreshGrids();
        --RefreshCounter;
        ++DakDisplayCount;
        if (Outputs().DakControlsAvailable()) {
            // Every tenth tick is about once a second; a board with fast output is updated on each
            // tick.
            if (DakDisplayCount % 10 == 0 || Outputs().DakFastOutput())
                UpdateDakCompetitorFrame();
            UpdateCodi();
        }
        if (TimerSetup *setup = Setup())
            TimerPortText = setup->LostTimerPortText();
        // The caution tells the operator that the bib in the gate already has a time in this run.
        // It is left as it was while the cell is being edited, or when the bib is not found.
        if (!GateBeingEdited) {
            int position = 0;
            if (findShown(StartBibKeep, position))
                CautionShown = CurrentHalf().Comp[position].Time[RunNumber].Status == StatusTime;
        }
    });
}

// Channels 3 to 8 become intermediates 1 to 6. Above NetTimeCode the offset is the number passed
// on, so NetTimeCode + 7 gives 7, with the time cut from microseconds to milliseconds. Other
// channels are dropped without a log line.
void SingleCourseTiming::dispatch(qint32 sequence, qint32 channel, qint64 microTime, qint32 systemTime)
{
    if (channel == 1)
        StartReceived(sequence, systemTime, microTime);
    else if (channel == 2)
        FinishReceived(sequence, microTime);
    else if (channel >= 3 && channel <= 8)
        IntermediateReceived(sequence, channel - 2, microTime);
    else if (channel == 9)
        HandStartReceived(microTime);
    else if (channel == 10)
        HandFinishReceived(microTime);
    else if (channel > NetTimeCode)
        NetTimeReceived(channel - int(NetTimeCode), microTime / 1000);
}

// Also ages both undo buffers, so their lifetime is tied to the rate of about one call a second
// from tick. Competitors on course are counted under DNS, since StartReceived stores that status
// until the finish.
void SingleCourseTiming::updateStatusBar()
{
    AgeUndoBuffer(FalseStartUndo);
    AgeUndoBuffer(FalseFinishUndo);
    const SexType &half = CurrentHalf();
    int withTime = 0, dns = 0, dnf = 0, dsq = 0, dnq = 0;
    for (int p = 1; p <= half.NumberComps; ++p) {
        switch (half.Comp[p].Time[RunNumber].Status) {
        case StatusTime: ++withTime; break;
        case StatusDNS: ++dns; break;
        case StatusDNF: ++dnf; break;
        case StatusDSQ: ++dsq; break;
        case StatusDNQ: ++dnq; break;
        default: break;
        }
    }
    QString counts = QStringLiteral("Number with a time=") + QString::number(withTime) + QStringLiteral("  DNS=") +
                     QString::number(dns) + QStringLiteral("  DNF=") + QString::number(dnf) +
                     QStringLiteral("  DSQ=") + QString::number(dsq);
    if (dnq != 0)
        counts += QStringLiteral("  DNQ=") + QString::number(dnq);
    StatusPanels[0] = counts;
    StatusPanels[1] = GenderName(Race);
    StatusPanels[2] = TwelveHourClock(TimeOfDayMs()) + Blanks(6);
    UpdateStatusBarTime = NowDateTime();
}

// ---- practice ---------------------------------------------------------------------------------

void SingleCourseTiming::PracticeStart()
{
    Guard.RunOrDefer([this] {
        GuardedVoid(Module, 104, [this] {
            if (!PracticeMode || !open_)
                return;
            const qint64 ms = TimeOfDayMs();
            // The integer division cuts to the whole second before scaling to microseconds:
            // 36,012,345 ms becomes 36,012,000,000. The system time keeps its milliseconds.
            StartReceived(0, qint32(ms), ms / 1000 * 1000000);
        });
    });
    Q_EMIT Changed();
}

void SingleCourseTiming::PracticeFinish()
{
    Guard.RunOrDefer([this] {
        GuardedVoid(Module, 105, [this] {
            if (!PracticeMode || !open_)
                return;
            // Both ends are cut to the second, so a start at 10.9 s and a finish at 12.1 s give 2
            // seconds, though only 1.2 have passed.
            FinishReceived(0, TimeOfDayMs() / 1000 * 1000000);
        });
    });
    Q_EMIT Changed();
}

// ---- the start gate ---------------------------------------------------------------------------

void SingleCourseTiming::EnterGateBib(const QString &bib)
{
    // The bib is captured by value because the work may be deferred, and the caller's string could
    // be gone by then.
    Guard.RunOrDefer([this, bib] {
        StartGrid.SetCell(1, 1, UpperCaseAscii(TrimBlanks(bib)));
        commitGate();
    });
    Q_EMIT Changed();
}

void SingleCourseTiming::CommitStartGate()
{
    Guard.RunOrDefer([this] { commitGate(); });
    Q_EMIT Changed();
}

// Makes the cell's bib the gate's bib if it can be found or created; an empty or refused entry
// puts the previous StartBibKeep back. StartReceived calls this directly while handling an
// impulse, whereas operator actions come in through CommitStartGate and its guard.
void SingleCourseTiming::commitGate()
{
    GuardedVoid(Module, 106, [this] {
        GateBeingEdited = false;
        SexType &half = CurrentHalf();
        const QString cell = StartGrid.Cell(1, 1);
        int position = 0;
        if (!cell.isEmpty() && FindOrCreateBib(half, cell, position, RunNumber, Forms()))
            StartBibKeep = cell;
        else
            StartGrid.SetCell(1, 1, StartBibKeep);
        FillTimingRow(StartGrid, 1, StartBibKeep);
        SingleCourseOutputs &out = Outputs();
        if (out.VideoEventsEnabled() && findShown(StartBibKeep, position))
            out.SendVideoEvent(position, RunNumber, QStringLiteral("StartGate"));
        if (out.FISLiveActive() && !IsForerunnerBib(StartBibKeep))
            out.FISLiveNextStart(StartBibKeep);
    });
}

// Takes the bib as the grids and StartBibKeep hold it, not as it is stored; the two can differ for
// forerunners.
bool SingleCourseTiming::findShown(const QString &shownBib, int &position) const
{
    return FindCompetitorByBib(CurrentHalf(), shownBib, position, Forms());
}

// The reverse direction: a stored bib has to pass through here before it is written to a grid or
// compared with one.
QString SingleCourseTiming::shown(const QString &storedBib) const
{
    return ForerunnerBibToDisplay(storedBib, Forms());
}

} // namespace pistora
