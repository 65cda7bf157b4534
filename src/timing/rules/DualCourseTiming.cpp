// The dual-course screen's session and main road: opening and closing, the tick, a start to the
// competitor in the course's gate, a finish to the one on that course longest, the gates and the
// grids.

#include "timing/rules/DualCourseTiming.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/ChangeStamps.h"
#include "core/model/NameParts.h"
#include "core/results/Lookup.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "hardware/rules/ImpulseQueue.h"
#include "hardware/rules/TimerSetup.h"
#include "hardware/rules/TimerTypes.h"
#include "hardware/rules/TimingStation.h"
#include "timing/rules/MinimumTimeEntry.h"
#include "timing/rules/SingleCourseOutputs.h"
#include "timing/rules/TimingDisplayPass.h"

#include <QLocale>
#include <QTimer>

namespace pistora {

namespace {

const char *const Module = "DualCourse";

const char *const TdC4000Text = "ALGE TdC4000\r\rThis simply expects elapsed times from the TdC 4000\rNothing needs to "
                                "be done except watch the screen and\rresults should appear in the Finished Window.";
const char *const OnCourseText =
    "There are still competitors on course\r\rYou cannot exit the timing screen until the course is cleared";

// Bib, name, run 1, run 2 and combined, in that order, in the three grids of a course. The DNF
// list has three columns of its own.
constexpr int Columns = 5;

// A race counts as registered when its race ID is not 0. Queueing live tasks and RTMessageEnabled
// both depend on it.
bool Registered()
{
    return CurrentHalf().NonComp.RTData.RTRaceID != 0;
}

QString Word(const DualCourseState &course)
{
    return QString::fromLatin1(course.Spec->ColourWord);
}

} // namespace

// Compares after trimming and upper-casing, so "red" with blanks around it is found. An empty or
// unknown name gives the default-constructed colour.
DualCourseColour DualCourseColourByName(const QString &name)
{
    const QString upper = UpperCaseAscii(TrimBlanks(name));
    if (upper == QLatin1String("RED"))
        return {false, 255, 0, 0, true};
    if (upper == QLatin1String("BLUE"))
        return {false, 0, 0, 255, true};
    if (upper == QLatin1String("GREEN"))
        return {false, 0, 128, 0, true};
    if (upper == QLatin1String("YELLOW"))
        return {false, 255, 255, 0, false};
    return {};
}

// Shares out half the width beyond 800, a pixel at a time from the left. At 824 d is 12: two
// pixels for each column and a third for the first two, which gives 43, 113, 62, 62 and 62. At 800
// or less the loop does not run and the defaults stay.
std::array<int, 5> DualColumnWidths(int windowWidth)
{
    std::array<int, 5> widths = {40, 110, 60, 60, 60};
    const int d = (windowWidth - 800) / 2;
    for (int i = 0; i < d; ++i)
        ++widths[size_t(i % 5)];
    return widths;
}

// Grows by the same half of the extra width as the columns, to 408 at 824. Unlike them it also
// shrinks below 800: at 700 it is 346.
int DualLeftPanelWidth(int windowWidth)
{
    return 396 + (windowWidth - 800) / 2;
}

// Ties each course to its fixed data, its number and its two undo buffers. The buffers are members
// of this object reached by pointer, so the corrections can work on a course without asking which
// side it is.
DualCourseTiming::DualCourseTiming(QObject *parent) : QObject(parent)
{
    FalseImpulseUndoType *undo[2][2] = {{&LeftFalseStartUndo, &LeftFalseFinishUndo},
                                        {&RightFalseStartUndo, &RightFalseFinishUndo}};
    for (int i = 0; i < 2; ++i) {
        DualCourseState &course = Courses[size_t(i)];
        course.Spec = &DualCourses[i];
        course.Number = i + 1;
        course.FalseStartUndo = undo[i][0];
        course.FalseFinishUndo = undo[i][1];
        // The bib cell is made editable in each gate. An edit comes back through EnterGateBib with
        // the course number, 1 or 2, not the index.
        course.StartGrid.SetEditableCell(1, 0);
        course.StartGrid.CellEdited = [this, i](const QString &text) { EnterGateBib(i + 1, text); };
    }
    // Created stopped: FormShow starts it and FormClose stops it. At 100 ms it ticks about ten
    // times a second.
    DualCourseTimer = new QTimer(this);
    DualCourseTimer->setObjectName(QStringLiteral("DualCourseTimer"));
    DualCourseTimer->setInterval(100);
    connect(DualCourseTimer, &QTimer::timeout, this, [this] { DualCourseTimerTimer(); });
}

// Covers a screen destroyed while still open, so that listeners hear the session has ended. After
// FormClose open_ is false and the signal is not sent a second time.
DualCourseTiming::~DualCourseTiming()
{
    if (open_)
        setShowing(false);
}

// Keeps a pointer into the station, so the station must outlive its use here or be replaced by
// null first. FormShow hands the impulse queue to the cursor, so set the station before opening.
void DualCourseTiming::SetStation(TimingStation *station)
{
    setup_ = station ? &station->Setup : nullptr;
    stationOutputs_ = station ? std::make_unique<SingleCourseOutputs>(station) : nullptr;
}

// Outputs set directly go first, then the station's, then the shared default, so callers get an
// object to write to even without a station.
SingleCourseOutputs &DualCourseTiming::Outputs() const
{
    if (outputs_)
        return *outputs_;
    return stationOutputs_ ? *stationOutputs_ : DefaultSingleCourseOutputs();
}

void DualCourseTiming::AddLogLine(const QString &line)
{
    Outputs().AddLogLine(line);
}

void DualCourseTiming::setShowing(bool showing)
{
    Q_EMIT SessionShowing(showing);
}

// Looks up without creating a competitor or asking, unlike FindOrCreateBib. The position is to be
// used only when the result is true.
bool DualCourseTiming::find(const QString &bib, int &position) const
{
    return FindCompetitorByBib(CurrentHalf(), bib, position, ForerunnerForms::Plain);
}

// The test for a registered race is made here, so callers queue without asking.
void DualCourseTiming::queueLive(int position, const QString &toSend)
{
    if (Registered())
        Outputs().QueueRTTask(position, toSend);
}

// ---- opening and closing ----------------------------------------------------------------------

void DualCourseTiming::FormShow(const QString &mainCaption)
{
    // The order matters: the grids are cleared before the gates are written, and the cursor is
    // opened before the timer starts to read from it. If the guard is busy, the whole opening is
    // skipped.
    GuardedVoid(Module, 101, [&] {
        Guard.TryRun([&] {
            open_ = true;
            setShowing(true);
            for (DualCourseState &course : Courses) {
                // Impulses kept from an earlier session must not be replayed into this one.
                ClearUndoBuffer(*course.FalseStartUndo);
                ClearUndoBuffer(*course.FalseFinishUndo);
            }
            TimerSetup *setup = Setup();
            // Without a station the default settings stand in, and the cursor is opened on a null
            // queue further down.
            const TimingDataType timing = setup ? setup->TimingData : TimingDataType();
            if (timing.SerialLAN == 0 && timing.TimerIndex == TimerKind::AlgeTdC4000)
                ThePrompts().information(QString::fromLatin1(TdC4000Text));
            IgnoreFinishedGridClick = false;
            ShowMinimumTime();
            setUpGrids();
            Caption = mainCaption;
            RefreshCounter = 0;
            for (DualCourseState &course : Courses) {
                // NextDualStarter goes on by two, so from these bibs the left gate runs FA, FC, FE
                // and the right one FB, FD, FF.
                const QString first = course.Number == 1 ? QStringLiteral("FA") : QStringLiteral("FB");
                course.StartBibKeep = first;
                course.StartGrid.SetCell(1, 0, first);
                // Showing the bib also creates the forerunner in the race if he is not there yet.
                ShowBibRow(course, course.StartGrid, 1, first);
            }
            ActiveCourse = 1;
            const QLocale locale = QLocale::system();
            const QDateTime now = TheClock().now();
            AddLogLine(QString());
            AddLogLine(locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                       locale.toString(now.time(), QLocale::LongFormat) + QStringLiteral(" Starting Timing - Dual Course"));
            AddLogLine(QString());
            Cursor.Open(setup ? setup->Impulses : nullptr, ImpulseCursor::Queue::Dual);
            if (setup)
                SendXonToTagTimer(*setup);
            DualCourseTimer->start();
            RTMessageEnabled = Registered();
            updateButtons();
        });
    });
    Q_EMIT Changed();
}

void DualCourseTiming::setUpGrids()
{
    // The arrows mark the run timed on that course: run 1 on the left, run 2 on the right. The
    // column order is the same on both sides.
    const QStringList leftHeaders = {QStringLiteral("Bib"), QStringLiteral("Name"), QStringLiteral(">> Blue <<"),
                                     QStringLiteral("   Red   "), QStringLiteral("Combined")};
    const QStringList rightHeaders = {QStringLiteral("Bib"), QStringLiteral("Name"), QStringLiteral("   Blue   "),
                                      QStringLiteral(">> Red <<"), QStringLiteral("Combined")};
    for (DualCourseState &course : Courses) {
        const QStringList &headers = course.Number == 1 ? leftHeaders : rightHeaders;
        for (TTimingGrid *grid : {&course.StartGrid, &course.OnCourseGrid, &course.FinishedGrid}) {
            grid->SetColumnCount(Columns);
            grid->ClearAll();
        }
        course.StartGrid.SetHeaders(headers);
        course.FinishedGrid.SetHeaders(headers);
        course.OnCourseGrid.SetHeaders({});
        // Two rows are the heading and one blank line, the smallest size at which the finished
        // lists and the DNF list are kept.
        course.StartGrid.SetRowCount(2);
        course.OnCourseGrid.SetRowCount(DualOnCourseRows);
        course.FinishedGrid.SetRowCount(2);
        for (TTimingGrid *grid : {&course.StartGrid, &course.OnCourseGrid, &course.FinishedGrid})
            grid->ClearAll();
        course.GateBeingEdited = false;
    }
    TrashGrid.SetColumnCount(3);
    TrashGrid.SetHeaders({QString(), QStringLiteral("Bib"), QStringLiteral("Name")});
    TrashGrid.SetRowCount(2);
    TrashGrid.ClearAll();
}

// The result tells whether the window may close. It is false while a handler is running or a
// competitor is still on course, and true at once for a session already closed.
bool DualCourseTiming::FormClose()
{
    bool closed = false;
    GuardedVoid(Module, 102, [&] {
        if (!open_) {
            closed = true;
            return;
        }
        if (Guard.Busy())
            return;
        // Rows are filled from 7 downwards and close up towards 7, so an empty row 7 means an
        // empty course.
        if (DualCourseTimer->isActive() && (!Left().OnCourseBib(7).isEmpty() || !Right().OnCourseBib(7).isEmpty())) {
            ThePrompts().error(QString::fromLatin1(OnCourseText));
            return;
        }
        // The timer stops before the cursor closes, so that no tick reads from a closed cursor.
        DualCourseTimer->stop();
        Cursor.Close();
        keepForerunners();
        open_ = false;
        setShowing(false);
        closed = true;
    });
    Q_EMIT Changed();
    return closed;
}

void DualCourseTiming::keepForerunners()
{
    // Each course's forerunners ran one run: the run-1 list keeps the left ones' times, the run-2
    // list the right ones'.
    SexType &half = CurrentHalf();
    // Forerunners fill the table from its top slot downwards, so the first empty slot ends the
    // walk. Staying above NumberComps keeps the entered competitors out of it.
    for (int slot = MaxCompetitors; slot >= LowestForerunnerSlot && slot > half.NumberComps; --slot) {
        CompetitorType &forerunner = half.Comp[slot];
        if (forerunner.Bib.isEmpty())
            break;
        const QString bib = UpperCaseAscii(forerunner.Bib);
        for (int run = 1; run <= 2; ++run) {
            const TimeType &t = forerunner.Time[run];
            // A run without a start and still at StatusDNS was not used: FA on the left course has
            // no run 2 to keep.
            if (t.Start == 0 && t.Status == StatusDNS)
                continue;
            if (!KeepForerunnerRun(half.NonComp.RunData[run], forerunner, bib, run))
                AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" forerunner time not kept run ") +
                           QString::number(run) + QStringLiteral(" (only FA to FJ are kept)"));
        }
        // The slot is emptied even when a run could not be kept, so the next session creates its
        // forerunners anew.
        ClearCompetitor(forerunner);
    }
}

// ---- the tick ---------------------------------------------------------------------------------

void DualCourseTiming::DualCourseTimerTimer()
{
    if (!Guard.TryRun([this] { tick(); }))
        return; // a handler is still busy: the impulses wait for the next tick
    Q_EMIT Changed();
}

// Takes the waiting impulses out of the queue in order and draws once afterwards, so several
// impulses in one tick cost a single redraw.
void DualCourseTiming::tick()
{
    GuardedVoid(Module, 103, [this] {
        ClockText = TwelveHourClock(TimeOfDayMs()) + Blanks(6);
        // With a simultaneous start, an impulse on either start channel starts both courses with
        // the same time. Each course checks its own gate and places, so one may refuse what the
        // other takes.
        const bool simultaneous = Setup() && Setup()->TimingData.DualSimultaneousStart;
        qint32 sequence = 0, channel = 0, systemTime = 0;
        qint64 microTime = 0;
        while (Cursor.Next(sequence, channel, microTime, systemTime)) {
            switch (channel) {
            case 1:
                LeftStartReceived(sequence, systemTime, microTime);
                if (simultaneous)
                    RightStartReceived(sequence, systemTime, microTime);
                break;
            case 2: LeftFinishReceived(sequence, microTime); break;
            case 3:
                RightStartReceived(sequence, systemTime, microTime);
                if (simultaneous)
                    LeftStartReceived(sequence, systemTime, microTime);
                break;
            case 4: RightFinishReceived(sequence, microTime); break;
            default: break; // net times and anything else are no dual impulses
            }
            // Makes the redraw below include the finished lists in this same tick.
            RefreshCounter = 2;
        }
        redraw(RefreshCounter == 2);
        // Without impulses the counter runs 2, 1, 0 and again 2, so the finished lists are drawn
        // on every third tick, about every 300 ms, and the on-course rows on each tick.
        if (RefreshCounter <= 0)
            RefreshCounter = 3;
        --RefreshCounter;
    });
}

// ---- impulses ---------------------------------------------------------------------------------

bool DualCourseTiming::LeftStartReceived(qint32 Sequence, qint32 SystemTime, qint64 MicroTime)
{
    return StartReceived(1, Sequence, SystemTime, MicroTime);
}

bool DualCourseTiming::RightStartReceived(qint32 Sequence, qint32 SystemTime, qint64 MicroTime)
{
    return StartReceived(2, Sequence, SystemTime, MicroTime);
}

bool DualCourseTiming::LeftFinishReceived(qint32 Sequence, qint64 MicroTime)
{
    return FinishReceived(1, Sequence, MicroTime);
}

bool DualCourseTiming::RightFinishReceived(qint32 Sequence, qint64 MicroTime)
{
    return FinishReceived(2, Sequence, MicroTime);
}

// Gives the start to the bib in the gate, puts him on course and moves the gate on. True means
// assigned; a refusal is logged and leaves the impulse unmarked. UndoFSButtonClick relies on this
// result to know whether the kept time is used up.
bool DualCourseTiming::StartReceived(int courseNumber, qint32 Sequence, qint32 SystemTime, qint64 MicroTime)
{
    return Guarded(Module, 201, false, [&] {
        DualCourseState &course = Course(courseNumber);
        const QString word = Word(course);
        const QString t = LogTime(MicroTime);
        // Row 1 is the last to be filled, so a bib there means that all four places are taken.
        if (!course.OnCourseBib(1).isEmpty()) {
            AddLogLine(word + QStringLiteral(" Start ") + t + QStringLiteral(" not assigned, too many on course"));
            return false;
        }
        // One look-up on both courses: a forerunner is created, another bib not in the list is
        // asked about; a refusal leaves the gate as it is.
        const QString gate = course.StartBibKeep;
        int position = 0;
        if (gate.isEmpty() ||
            !FindOrCreateBib(CurrentHalf(), gate, position, course.Spec->Run, ForerunnerForms::Plain) ||
            position == 0) {
            AddLogLine(word + QStringLiteral(" Start ") + t + QStringLiteral(" not assigned, bib ") + gate +
                       QStringLiteral(" not in the list"));
            return false;
        }
        CompetitorType &competitor = CurrentHalf().Comp[position];
        const QString bib = competitor.Bib;
        AddLogLine(word + QStringLiteral(" Start ") + t + QStringLiteral(" bib ") + LogBib(bib));
        // commitGate takes the new bib into StartBibKeep. Without it the next impulse would start
        // the same competitor again.
        course.StartGrid.SetCell(1, 0, NextDualStarter(bib));
        commitGate(course);

        const int run = course.Spec->Run;
        SetRunStatus(competitor, run, StatusDNS);
        SetStartTOD(competitor, run, MicroTime, SystemTime, Sequence);
        // One who starts again after a DNF must leave the list, or a click there could put him on
        // course a second time.
        RemoveFromDNFList(QString::fromLatin1(course.Spec->Letter), bib);
        Cursor.MarkUsed(Sequence, word + QStringLiteral(" St to ") + bib);
        int row = 1;
        // Takes the free row nearest the finish. Row 1 needs no test, as it was found empty above.
        for (int r : {7, 5, 3})
            if (course.OnCourseBib(r).isEmpty()) {
                row = r;
                break;
            }
        course.OnCourseGrid.SetCell(row, 0, bib);
        UpdateRunningScoreboards();
        queueLive(position, QString::fromLatin1(course.Spec->LiveStart));
        // Timed backups and the companion feed follow the change stamp.
        MarkCompetitorChanged(competitor);
        updateButtons();
        return true;
    });
}

// Goes on by two because the other course takes the one between. FA gives FC; in a list of 5,
// position 4 gives position 1 and position 5 gives position 2. An unknown bib or an empty list
// gives FA.
QString DualCourseTiming::NextDualStarter(const QString &bib) const
{
    return Guarded(Module, 202, QStringLiteral("FA"), [&] {
        if (bib.size() == 2 && bib[0] == u'F' && bib[1] >= u'A' && bib[1] <= u'X') {
            // "FY" is the last forerunner bib: "FX" stops there.
            const char16_t next = qMin<char16_t>(bib[1].unicode() + 2, u'Y');
            return QStringLiteral("F") + QChar(next);
        }
        const SexType &half = CurrentHalf();
        int p = 0;
        if (!find(bib, p) || half.NumberComps <= 0)
            return QStringLiteral("FA");
        for (int step = 0; step < 2; ++step)
            p = p >= half.NumberComps ? 1 : p + 1;
        return half.Comp[p].Bib;
    });
}

// Gives the finish to the competitor in row 7. The checks come before the first change to his run,
// so a false result leaves him on course and the impulse unmarked; UndoFFButtonClick relies on
// that.
bool DualCourseTiming::FinishReceived(int courseNumber, qint32 Sequence, qint64 MicroTime)
{
    return Guarded(Module, 203, false, [&] {
        DualCourseState &course = Course(courseNumber);
        const QString word = Word(course);
        const QString t = LogTime(MicroTime);
        const QString onCourse = course.OnCourseBib(7);
        if (onCourse.isEmpty()) {
            AddLogLine(word + QStringLiteral(" Finish at ") + t + QStringLiteral(" not assigned, nobody on course"));
            return false;
        }
        const int run = course.Spec->Run;
        SexType &half = CurrentHalf();
        int position = 0;
        if (!FindOrCreateBib(half, onCourse, position, run, ForerunnerForms::Plain) || position == 0) {
            AddLogLine(word + QStringLiteral(" Finish at ") + t + QStringLiteral(" not assigned, bib ") + onCourse +
                       QStringLiteral(" not in the list"));
            return false;
        }
        CompetitorType &competitor = half.Comp[position];
        TimeType &times = competitor.Time[run];
        const int precision = TimePrecisionOf(half.NonComp.Header);
        // MicroTime is in microseconds, MinimumTime in milliseconds. With a minimum of 20000, a
        // finish 15000000 after the start gives 15000 and is ignored, and the competitor waits for
        // the next impulse. A minimum of 0 turns the check off.
        if (MinimumTime != 0 && (MicroTime - times.Start) / 1000 < MinimumTime) {
            const QString minimum = TrimBlanks(FormatTimeMs(MinimumTime, 12, precision));
            if (courseNumber == 1)
                AddLogLine(QStringLiteral("BlueFin ") + t + QStringLiteral(" ignored, ") +
                           QStringLiteral(" less than minimum of ") + minimum);
            else
                AddLogLine(QStringLiteral("Red Fin ") + t + QStringLiteral(" ignored, elapsed (") +
                           TrimBlanks(FormatTime64(15, MicroTime - times.Start)) +
                           QStringLiteral(") less than minimum of ") + minimum);
            return false;
        }
        const QString bib = competitor.Bib;
        SetFinishTOD(competitor, run, MicroTime, Sequence);
        Cursor.MarkUsed(Sequence, word + QStringLiteral(" Fin to ") + bib);
        // A disqualification given during the run stands, though the finish time is stored.
        if (times.Status != StatusDSQ)
            SetRunStatus(competitor, run, StatusTime);
        // The row is found by the text read from the grid, while the finished list gets the bib as
        // the race list has it.
        RemoveFromCourse(course, onCourse);
        insertFinished(course, bib);
        AddLogLine(word + QStringLiteral(" Fin ") + FormatTime64(15, times.Finish) + QStringLiteral(" bib ") +
                   LogBib(bib));
        AddLogLine(word + QStringLiteral(" Elapsed bib ") + bib + QLatin1Char(' ') +
                   FormatTimeMs(RunTimeMs(competitor, run), 12, precision));
        printAtFinish(course, competitor);
        SingleCourseOutputs &out = Outputs();
        const int board = course.Spec->Board;
        // Rank and time are worked out here, after the finish and the status are in the run, so
        // that the new result counts.
        out.ResultToScoreboard(board, bib, RunRank(competitor, position, run), RunTimeMs(competitor, run),
                               course.Number);
        // With two boards the combined result follows the run's result on the same board, once
        // there is one.
        if (out.NumberOfBoards() == 2 && RunTimeMs(competitor, CodeCombined) != 0)
            out.ResultToScoreboard(board, bib, RunRank(competitor, position, CodeCombined),
                                   RunTimeMs(competitor, CodeCombined), course.Number);
        UpdateRunningScoreboards();
        queueLive(position, QString::fromLatin1(course.Spec->LiveFinish));
        AddAuditLine(times, RunResultTextWithGate(competitor, run),
                     QStringLiteral("Electronic Time (via Dual Course Timing)"));
        MarkCompetitorChanged(competitor);
        updateButtons();
        return true;
    });
}

void DualCourseTiming::printAtFinish(const DualCourseState &course, const CompetitorType &competitor)
{
    SingleCourseOutputs &out = Outputs();
    if (!out.TimerHasPrinter())
        return;
    out.SendToPrinter(PadRight(competitor.Bib, 4) + PadRight(competitor.Name, 20));
    // The other course's run only once it has a time.
    if (course.Spec->Run == 1 || RunTimeMs(competitor, CodeRun1) != 0)
        out.SendToPrinter(QStringLiteral("   1st Run") + RunResultTextWithRank(competitor, CodeRun1));
    if (course.Spec->Run == 2 || RunTimeMs(competitor, CodeRun2) != 0)
        out.SendToPrinter(QStringLiteral("   2nd Run") + RunResultTextWithRank(competitor, CodeRun2));
    if (RunTimeMs(competitor, CodeCombined) != 0)
        out.SendToPrinter(Blanks(10) + RunResultTextWithRank(competitor, CodeCombined));
    // The empty line sets this competitor's block apart from the next.
    out.SendToPrinter(QString());
}

// Lets each course's board count from the start of the competitor in row 7, the next to finish.
// Whatever changes row 7 must call this afterwards, or the board goes on counting for the former
// bib. Without two boards it does nothing.
void DualCourseTiming::UpdateRunningScoreboards()
{
    GuardedVoid(Module, 204, [this] {
        SingleCourseOutputs &out = Outputs();
        if (out.NumberOfBoards() != 2)
            return;
        for (const DualCourseState &course : Courses) {
            const int board = course.Spec->Board;
            const QString bib = course.OnCourseBib(7);
            int position = 0;
            if (bib.isEmpty())
                out.ClearScoreboardCount(board);
            else if (find(bib, position))
                out.ScoreboardCountFrom(board, bib, CurrentHalf().Comp[position].Time[course.Spec->Run].SystemStart,
                                        course.Number);
        }
    });
}

// ---- the grids --------------------------------------------------------------------------------

void DualCourseTiming::RemoveFromCourse(DualCourseState &course, const QString &bib)
{
    const QString upper = UpperCaseAscii(bib);
    // With 10 in row 7, 12 in row 5 and 14 in row 3, removing 12 moves 14 to row 5 and leaves 10
    // in place. An empty bib is refused because it would match a free row.
    for (int row : {7, 5, 3, 1}) {
        if (bib.isEmpty() || UpperCaseAscii(course.OnCourseBib(row)) != upper)
            continue;
        // The ones who started later close up towards the finish.
        for (int r = row; r > 1; r -= 2)
            course.OnCourseGrid.SetCell(r, 0, course.OnCourseBib(r - 2));
        course.OnCourseGrid.ClearRow(1);
        return; // the moved rows are drawn by the redraw that follows every change
    }
}

// Removes the first row with this bib, whatever its case. The last entry is blanked instead, so
// that a row stays under the heading for insertFinished to fill.
void DualCourseTiming::RemoveFromFinished(DualCourseState &course, const QString &bib)
{
    const QString upper = UpperCaseAscii(bib);
    TTimingGrid &grid = course.FinishedGrid;
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (bib.isEmpty() || UpperCaseAscii(grid.Cell(row, 0)) != upper)
            continue;
        if (grid.RowCount() > 2)
            grid.RemoveRow(row);
        else
            grid.ClearRow(row);
        return;
    }
}

void DualCourseTiming::insertFinished(DualCourseState &course, const QString &bib)
{
    // Taking the bib out first keeps him in the list once when he finishes again.
    RemoveFromFinished(course, bib);
    TTimingGrid &grid = course.FinishedGrid;
    if (!grid.Cell(1, 0).isEmpty()) {
        grid.InsertRow(1);
        // The new row goes in at the top, so cutting the row count drops the oldest finisher at
        // the bottom.
        if (grid.RowCount() > DualFinishedRows)
            grid.SetRowCount(DualFinishedRows);
    }
    grid.SetCell(1, 0, bib);
}

// Draws a whole row from its bib and the race data, so callers need to store nothing but the bib.
// During a redraw the look-ups and ranks come from pass_, at other times straight from the race.
void DualCourseTiming::ShowBibRow(DualCourseState &course, TTimingGrid &grid, int row, const QString &bib)
{
    GuardedVoid(Module, 301, [&] {
        if (bib.isEmpty()) {
            for (int c = 0; c < Columns; ++c)
                grid.SetCell(row, c, QString());
            return;
        }
        SexType &half = CurrentHalf();
        const int run = course.Spec->Run;
        int position = 0;
        // A forerunner shown is created at once; any other bib is already in the list (gates
        // commit only bibs the list has), so drawing never asks.
        bool found = pass_ ? pass_->Find(bib, position) : find(bib, position);
        if (!found && IsForerunnerBib(bib))
            found = FindOrCreateBib(half, bib, position, run, ForerunnerForms::Plain);
        // A bib that cannot be found is still shown, with the rest of its row blank.
        if (!found || position == 0) {
            grid.SetCell(row, 0, bib);
            for (int c = 1; c < Columns; ++c)
                grid.SetCell(row, c, QString());
            return;
        }
        const CompetitorType &competitor = half.Comp[position];
        auto result = [this, &competitor](int code) {
            return pass_ ? pass_->ResultWithRank(competitor, code) : RunResultTextWithRank(competitor, code);
        };
        grid.SetCell(row, 0, competitor.Bib);
        grid.SetCell(row, 1, competitor.Name);
        if (&grid == &course.OnCourseGrid) {
            const TimeType &times = competitor.Time[run];
            // The running time compares the computer's clock with SystemStart, not with Start,
            // which holds the time the impulse carried. Both values are in milliseconds.
            const qint64 seconds = (qint64(NowMsOfDay()) - times.SystemStart) / 1000;
            if (seconds > 0) {
                QString text = seconds > 59 ? FormatSeconds(seconds, 8) : IntToTextWidth(seconds, 8);
                if (times.Status == StatusDSQ)
                    text = TrimBlanks(text) + QStringLiteral(" DSQ");
                // Column 2 belongs to run 1 and column 3 to run 2. The running time goes into the
                // course's own column, the result from the other course into the other one.
                grid.SetCell(row, course.Number == 1 ? 2 : 3, text);
                grid.SetCell(row, course.Number == 1 ? 3 : 2, result(course.Number == 1 ? CodeRun2 : CodeRun1));
            }
        } else {
            grid.SetCell(row, 2, result(CodeRun1));
            grid.SetCell(row, 3, result(CodeRun2));
            grid.SetCell(row, 4, result(CodeCombined));
        }
    });
    updateButtons();
}

// A false start needs someone on course, which row 7 alone tells. A false finish needs a finisher
// to take back and an empty row 1, so that the others can move up to make room.
void DualCourseTiming::updateButtons()
{
    for (DualCourseState &course : Courses) {
        course.FalseStartEnabled = !course.OnCourseBib(7).isEmpty();
        course.FalseFinishEnabled = !course.LastFinisher().isEmpty() && course.OnCourseBib(1).isEmpty();
    }
}

void DualCourseTiming::redraw(bool finishedToo)
{
    // One look-up pass for the whole redraw, made after the handlers changed the race.
    if (pass_) {
        for (DualCourseState &course : Courses) {
            // The rows between the bibs are drawn too; they hold no bib, so ShowBibRow blanks
            // them.
            for (int row = 0; row < DualOnCourseRows; ++row)
                ShowBibRow(course, course.OnCourseGrid, row, course.OnCourseBib(row));
            for (int row = 1; finishedToo && row < course.FinishedGrid.RowCount(); ++row)
                ShowBibRow(course, course.FinishedGrid, row, course.FinishedGrid.Cell(row, 0));
        }
        return;
    }
    // The first call finds no pass_, makes one and then calls itself to do the drawing with it.
    TimingDisplayPass pass(CurrentHalf(), ForerunnerForms::Plain);
    // The pass lives in this call alone, so the destructor sets pass_ back to null however the
    // drawing ends. A pointer left behind would send the next redraw to an object that is gone.
    struct Scope {
        TimingDisplayPass *&held;
        ~Scope() { held = nullptr; }
    } scope{pass_ = &pass};
    redraw(finishedToo);
}

void DualCourseTiming::RefreshOnCourseRows()
{
    redraw(false);
}

void DualCourseTiming::RefreshFinishedRows()
{
    redraw(true);
}

// The text depends on the race's time precision as well as on the minimum, so it is built again at
// each opening.
void DualCourseTiming::ShowMinimumTime()
{
    MinimumTimeText = MinimumTime == 0
                          ? QStringLiteral("Minimum Time: none")
                          : QStringLiteral("Minimum Time: ") +
                                FormatTimeMs(MinimumTime, 5, TimePrecisionOf(CurrentHalf().NonComp.Header));
}

// An unreadable entry keeps the old minimum. The text is rebuilt in either case, so it shows the
// value in force, and the result tells whether the entry was taken.
bool DualCourseTiming::SetMinimumTimeEntry(const QString &entry)
{
    const MinimumTimeReading reading = ReadMinimumTimeEntry(entry);
    if (reading.Readable)
        MinimumTime = reading.Ms;
    ShowMinimumTime();
    Q_EMIT Changed();
    return reading.Readable;
}

// ---- the gates --------------------------------------------------------------------------------

void DualCourseTiming::EnterGateBib(int course, const QString &bib)
{
    // An entry made while a handler is busy waits instead of being lost. The lambda holds copies
    // of the course and the bib because it may run after this method has returned.
    Guard.RunOrDefer([this, course, bib] {
        DualCourseState &c = Course(course);
        c.StartGrid.SetCell(1, 0, UpperCaseAscii(TrimBlanks(bib)));
        commitGate(c);
    });
    Q_EMIT Changed();
}

// Commits what already stands in the cell and is put off in the same way when the screen is busy.
void DualCourseTiming::CommitStartGate(int course)
{
    Guard.RunOrDefer([this, course] { commitGate(Course(course)); });
    Q_EMIT Changed();
}

// StartBibKeep is the gate that counts: starts go to it, not to the text in the cell. A bib that
// FindOrCreateBib accepts becomes the new gate; after an empty or refused one the cell goes back
// to the last committed bib.
void DualCourseTiming::commitGate(DualCourseState &course)
{
    GuardedVoid(Module, 302, [&] {
        course.GateBeingEdited = false;
        const QString cell = course.GateBib();
        int position = 0;
        if (!cell.isEmpty() &&
            FindOrCreateBib(CurrentHalf(), cell, position, course.Spec->Run, ForerunnerForms::Plain))
            course.StartBibKeep = cell;
        else
            course.StartGrid.SetCell(1, 0, course.StartBibKeep);
        ShowBibRow(course, course.StartGrid, 1, course.StartBibKeep);
    });
}

} // namespace pistora
