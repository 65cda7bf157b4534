// The single-course screen's competitor actions, chosen on its pop-ups: a DNF, passes on course,
// swaps with the starter or the last finisher, the Daktronics and overlay choice, false or missed
// splits and speeds, and putting a DNF back on course. Editors opened from the pop-ups are the
// window's; what follows them on the grids is here (AfterTimeFix).

#include "timing/rules/SingleCourseTiming.h"
#include "core/model/AuditReasons.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/ChangeStamps.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "timing/rules/SingleCourseOutputs.h"

namespace pistora {

namespace {

const char *const Module = "SingleCourse";

// Guards the RT tasks of the actions below: with an RTRaceID of 0 none is queued.
bool Registered()
{
    return CurrentHalf().NonComp.RTData.RTRaceID != 0;
}

// A swap moves the times and the status of a run, never its audit trail: the lines say what
// happened to this competitor.
void SwapRunKeepingAudit(TimeType &a, TimeType &b)
{
    // The first swap carries the audit trails along with everything else; the second brings just
    // the trails back to their own competitors.
    std::swap(a, b);
    std::swap(a.Audit, b.Audit);
}

} // namespace

// Works in two stages. The DNF list, the log and the grids need just the bib, so they change even
// when findShown does not find it. Printing, the RT task, the audit line, the video event and the
// change stamp need the competitor's record and come after that check.
void SingleCourseTiming::DNFAction(const QString &bib)
{
    GuardedVoid(Module, 1001, [&] {
        if (bib.isEmpty())
            return;
        SingleCourseOutputs &out = Outputs();
        const QString r = QString::number(RunNumber);
        AddToDNFList(bib);
        AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" DNF run ") + r);
        // Has to come before CodiNextCompetitor below, which picks from the course slots: a bib
        // still in its slot could be chosen again.
        RemoveFromCourse(bib);
        RemoveFromFinished(bib);
        int position = 0;
        const bool found = findShown(bib, position);
        if (found && out.DigitalScoreboardShowing())
            out.AddToDigitalScoreboardQueue(CurrentHalf().Comp[position].Bib);
        UpdateScoreboardRunningTime();
        if (!found)
            return;
        CompetitorType &competitor = CurrentHalf().Comp[position];
        const bool forerunner = IsForerunnerBib(competitor.Bib);
        if (out.TimerHasPrinter()) {
            // Bib, name and team take 3, 17 and 4 columns, 24 together when each text fits its
            // column.
            out.SendToPrinter(PadRight(competitor.Bib, 3) + PadRight(competitor.Name, 17) + PadLeft(competitor.Team, 4));
            out.SendToPrinter(QStringLiteral("   ") + OrdinalSuffix(r) + QStringLiteral(" Run   DNF"));
            out.SendToPrinter(QString());
        }
        // The overlay followed this competitor: it moves on to the next one on course.
        if (out.DakControlsAvailable() && BibToCodi == bib)
            CodiNextCompetitor();
        if (Registered() && !forerunner)
            out.QueueRTTask(position, QStringLiteral("R") + r);
        TimeType &run = competitor.Time[RunNumber];
        AddAuditLine(run, RunResultTextWithGate(competitor, RunNumber),
                     PracticeMode ? PracticeTimeSingleCourseReason : ElectronicTimeSingleCourseReason);
        // UpdateDakCompetitorFrame measures the board's hold on a DNF from this time of day.
        run.DNFSystemTime = qint32(TimeOfDayMs());
        if (out.VideoEventsEnabled())
            out.SendVideoEvent(position, RunNumber, QStringLiteral("DNF"));
        if (out.FISLiveActive() && !forerunner)
            out.FISLiveDNF(competitor.Bib);
        MarkCompetitorChanged(competitor);
    });
    // Stands outside the guarded block, so the signal also goes out after the early returns for an
    // empty or unknown bib.
    Q_EMIT Changed();
}

// Neighbours on course sit two rows apart, the earlier starter in the higher row, so row 5 is the
// last with a neighbour inside row 7. Just the bibs trade cells; the runs keep their times. With
// bib 12 in row 3 and bib 8 in row 5, bib 8 ends in row 3 and bib 12 in row 5. An empty partner
// slot refuses the action without a log line or a signal.
bool SingleCourseTiming::PassedBibAction(int row)
{
    return Guarded(Module, 1002, false, [&] {
        if (row < 1 || row > 5 || SlotBib(row).isEmpty() || SlotBib(row + 2).isEmpty())
            return false;
        const QString bib = SlotBib(row);
        // Both bibs are read before either cell is written; reading the second one later would
        // return the bib just put there.
        const QString older = SlotBib(row + 2);
        AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" passed bib ") + older);
        OnCourseGrid.SetCell(row, 1, older);
        OnCourseGrid.SetCell(row + 2, 1, bib);
        UpdateScoreboardRunningTime();
        Q_EMIT Changed();
        return true;
    });
}

// Makes the same exchange as PassedBibAction called for row - 2, seen from the overtaken
// competitor; the log line is what differs. Row 3 is the lowest row allowed because its partner is
// row 1.
bool SingleCourseTiming::WasPassedByAction(int row)
{
    return Guarded(Module, 1003, false, [&] {
        if (row < 3 || row > 7 || SlotBib(row).isEmpty() || SlotBib(row - 2).isEmpty())
            return false;
        const QString bib = SlotBib(row);
        const QString newer = SlotBib(row - 2);
        AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" was passed by bib ") + newer);
        OnCourseGrid.SetCell(row, 1, newer);
        OnCourseGrid.SetCell(row - 2, 1, bib);
        UpdateScoreboardRunningTime();
        Q_EMIT Changed();
        return true;
    });
}

// Exchanges the whole run of the chosen competitor with that of the one at the gate, then puts the
// gate's bib where the chosen one stood: type 2 is a course row, type 3 a finished row. With
// another type no such cell is written, and just the gate and the two runs change.
bool SingleCourseTiming::SwapWithStarterAction(const QString &bib, int type, int row)
{
    return Guarded(Module, 1004, false, [&] {
        const QString gateBib = StartBibKeep;
        int position = 0;
        int gatePosition = 0;
        // Everything is checked before the first change, so a refusal leaves grids, runs and log
        // as they were. Two bibs that lead to the same position are refused too, since there would
        // be nothing to swap.
        if (bib.isEmpty() || gateBib.isEmpty() || !findShown(bib, position) || !findShown(gateBib, gatePosition) ||
            position == gatePosition)
            return false;
        AddLogLine(QStringLiteral("Starter, bib ") + gateBib + QStringLiteral(" swapped with bib ") + bib);
        CompetitorType &competitor = CurrentHalf().Comp[position];
        CompetitorType &starter = CurrentHalf().Comp[gatePosition];
        SwapRunKeepingAudit(competitor.Time[RunNumber], starter.Time[RunNumber]);
        if (type == 2)
            OnCourseGrid.SetCell(row, 1, gateBib);
        else if (type == 3)
            FinishedGrid.SetCell(row, 1, gateBib);
        StartGrid.SetCell(1, 1, bib);
        commitGate();
        UpdateScoreboardRunningTime();
        if (Registered() && !IsForerunnerBib(competitor.Bib)) {
            Outputs().QueueRTTask(position, QStringLiteral("A"));
            Outputs().QueueRTTask(gatePosition, QStringLiteral("A"));
        }
        MarkCompetitorChanged(competitor);
        MarkCompetitorChanged(starter);
        Q_EMIT Changed();
        return true;
    });
}

// Gives the chosen competitor the place of the last finisher, who is in row 0 of the finished
// grid. How much of the run moves depends on where the chosen one is: from the gate (type 1) the
// runs are exchanged whole, from the course just the finish changes hands.
bool SingleCourseTiming::SwapWithFinisherAction(const QString &bib, int type, int row)
{
    return Guarded(Module, 1005, false, [&] {
        const QString finisherBib = FinishedGrid.RowCount() > 0 ? FinishedGrid.Cell(0, 1) : QString();
        int position = 0;
        int finisherPosition = 0;
        if (bib.isEmpty() || finisherBib.isEmpty() || !findShown(bib, position) ||
            !findShown(finisherBib, finisherPosition) || position == finisherPosition)
            return false;
        AddLogLine(QStringLiteral("Finisher, bib ") + finisherBib + QStringLiteral(" swapped with bib ") + bib);
        CompetitorType &competitor = CurrentHalf().Comp[position];
        CompetitorType &finisher = CurrentHalf().Comp[finisherPosition];
        TimeType &run = competitor.Time[RunNumber];
        TimeType &finished = finisher.Time[RunNumber];
        // The one at the gate has no start of his own to keep, so the start travels with the
        // finish and the finisher takes his place at the gate.
        if (type == 1) {
            SwapRunKeepingAudit(run, finished);
            StartGrid.SetCell(1, 1, finisherBib);
            commitGate();
        } else {
            // Start is left alone on both sides, because both did start. If bib 7 started at
            // second 1000 and bib 5 at 960 with a finish at 1050, bib 7 ends with 1000 and 1050,
            // and bib 5 is running again from 960. The copy must precede the clearing below, or
            // the finish would be lost.
            run.Finish = finished.Finish;
            run.FinishSequence = finished.FinishSequence;
            run.Status = StatusTime;
            // He goes back on course: he has no result yet, he did not give up.
            finished.Finish = 0;
            finished.FinishSequence = 0;
            finished.Status = StatusDNS;
            OnCourseGrid.SetCell(row, 1, finisherBib);
        }
        FinishedGrid.SetCell(0, 1, bib);
        UpdateScoreboardRunningTime();
        if (Registered() && !IsForerunnerBib(competitor.Bib)) {
            Outputs().QueueRTTask(position, QStringLiteral("A"));
            Outputs().QueueRTTask(finisherPosition, QStringLiteral("A"));
        }
        MarkCompetitorChanged(competitor);
        MarkCompetitorChanged(finisher);
        Q_EMIT Changed();
        return true;
    });
}

void SingleCourseTiming::ToDakAction(const QString &bib)
{
    BibToDak = bib;
    // The text belongs to the bib shown before; DakCompetitorFrame would print it beside the new
    // competitor's result.
    DakDiffString.clear();
}

// The overlay follows the bib from here on whatever the row is. A clock is started just when the
// bib really stands in that course slot and is found; otherwise the overlay stays reset.
void SingleCourseTiming::ToCodiAction(const QString &bib, int row)
{
    GuardedVoid(Module, 1006, [&] {
        BibToCodi = bib;
        SingleCourseOutputs &out = Outputs();
        out.CodiReset();
        int position = 0;
        if (row < 1 || SlotBib(row) != bib || !findShown(bib, position))
            return;
        const CompetitorType &competitor = CurrentHalf().Comp[position];
        qint32 elapsed = qint32(TimeOfDayMs()) - competitor.Time[RunNumber].SystemStart;
        // In run 2 the overlay counts the total: a start 40 s ago after a first run of 55 s counts
        // from 95 000 ms.
        if (RunNumber == 2)
            elapsed += RunTimeMs(competitor, CodeRun1);
        if (elapsed > 0)
            out.CodiCountFrom(elapsed);
    });
}

// Sets the split back to 0, the value of a split without a time. When a speed trap belongs to that
// split, its start and end go too, so that no speed remains from a false crossing.
void SingleCourseTiming::FalseIntermediateAction(const QString &bib, int n)
{
    GuardedVoid(Module, 1007, [&] {
        int position = 0;
        if (n < 1 || n > MaxIntervals || !findShown(bib, position))
            return;
        CompetitorType &competitor = CurrentHalf().Comp[position];
        TimeType &run = competitor.Time[RunNumber];
        run.Interval[n] = 0;
        AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" false interval ") + QString::number(n) +
                   QStringLiteral(" run ") + QString::number(RunNumber));
        if (const int s = IntermediateSpeedTrap(n); s != 0) {
            run.StartOfSpeed[s] = 0;
            run.EndOfSpeed[s] = 0;
        }
        MarkCompetitorChanged(competitor);
    });
    Q_EMIT Changed();
}

// Works as a toggle on the mark -1. The first call overwrites whatever the split held, and a
// second call sets it to 0, so undoing does not bring back an earlier time. A speed trap tied to
// the split is marked and cleared along with it.
void SingleCourseTiming::MissedIntermediateAction(const QString &bib, int n)
{
    GuardedVoid(Module, 1008, [&] {
        int position = 0;
        if (n < 1 || n > MaxIntervals || !findShown(bib, position))
            return;
        CompetitorType &competitor = CurrentHalf().Comp[position];
        TimeType &run = competitor.Time[RunNumber];
        const int s = IntermediateSpeedTrap(n);
        const QString r = QString::number(RunNumber);
        if (run.Interval[n] == -1) {
            run.Interval[n] = 0;
            AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" undo missed interval ") +
                       QString::number(n) + QStringLiteral(" run ") + r);
            if (s != 0) {
                run.StartOfSpeed[s] = 0;
                run.EndOfSpeed[s] = 0;
            }
        } else {
            run.Interval[n] = -1;
            AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" intermeditae ") + QString::number(n) +
                       QStringLiteral(" missed run ") + r);
            if (s != 0) {
                // The mark goes into the start of the trap alone; the end is cleared so that no
                // old reading is paired with it.
                run.StartOfSpeed[s] = -1;
                run.EndOfSpeed[s] = 0;
            }
        }
        MarkCompetitorChanged(competitor);
    });
    Q_EMIT Changed();
}

// Takes the trap's own number, not a split's, and leaves the split times as they are.
void SingleCourseTiming::FalseSpeedAction(const QString &bib, int k)
{
    GuardedVoid(Module, 1009, [&] {
        int position = 0;
        if (k < 1 || k > MaxSpeedTraps || !findShown(bib, position))
            return;
        CompetitorType &competitor = CurrentHalf().Comp[position];
        competitor.Time[RunNumber].StartOfSpeed[k] = 0;
        competitor.Time[RunNumber].EndOfSpeed[k] = 0;
        AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" false speed ") + QString::number(k) +
                   QStringLiteral(" run ") + QString::number(RunNumber));
        MarkCompetitorChanged(competitor);
    });
    Q_EMIT Changed();
}

// Puts the competitor back among those on course by start time and not simply in the newest slot.
// Row 1 must be empty, since the others move towards it to make room.
bool SingleCourseTiming::UndoDNFAction(const QString &bib)
{
    return Guarded(Module, 1010, false, [&] {
        if (bib.isEmpty() || !SlotBib(1).isEmpty())
            return false;
        int position = 0;
        if (!findShown(bib, position))
            return false;
        CompetitorType &competitor = CurrentHalf().Comp[position];
        TimeType &run = competitor.Time[RunNumber];
        // Without a start there is nothing to order him by, and no clock to resume.
        if (run.Start == 0)
            return false;
        int slot = 1;
        // Takes the first slot that is empty or held by someone who started later. Visiting the
        // slots from row 7 down to row 1, with starts of 100 in row 7 and 220 in row 5, a start of
        // 160 passes row 7 and stops at row 5.
        for (int s : OnCourseSlots) {
            int other = 0;
            if (SlotBib(s).isEmpty() ||
                (findShown(SlotBib(s), other) && CurrentHalf().Comp[other].Time[RunNumber].Start > run.Start)) {
                slot = s;
                break;
            }
        }
        // Moves the later starters one slot towards row 1. Going upwards through the rows reads
        // each bib before its cell is overwritten, and the empty row 1 means none is lost. In the
        // example above 220 moves from row 5 to row 3, and 160 takes row 5.
        for (int r = 1; r < slot; r += 2)
            OnCourseGrid.SetCell(r, 1, SlotBib(r + 2));
        OnCourseGrid.SetCell(slot, 1, bib);
        AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" undo DNF"));
        // As in SwapWithFinisherAction, StatusDNS here is the state of a run without a result yet,
        // not a verdict that he failed to start.
        run.Status = StatusDNS;
        RemoveFromDNFList(bib);
        if (Registered() && !IsForerunnerBib(competitor.Bib))
            Outputs().QueueRTTask(position, QStringLiteral("A") + QString::number(RunNumber));
        MarkCompetitorChanged(competitor);
        UpdateScoreboardRunningTime();
        Q_EMIT Changed();
        return true;
    });
}

// Moves the competitor to the top of the finished grid when the edited run now has a time: type 2
// comes from the course, type 0 from the DNF list. Other types keep their row, and so does a run
// with another status. The RT task and the change stamp do not depend on the type.
void SingleCourseTiming::AfterTimeFix(const QString &bib, int type)
{
    GuardedVoid(Module, 1011, [&] {
        int position = 0;
        if (!findShown(bib, position))
            return;
        CompetitorType &competitor = CurrentHalf().Comp[position];
        if (competitor.Time[RunNumber].Status == StatusTime) {
            if (type == 2) {
                RemoveFromCourse(bib);
                // Removing the bib first keeps it from standing in the finished grid twice if it
                // was already there.
                RemoveFromFinished(bib);
                InsertFinished(bib, 0);
            } else if (type == 0) {
                RemoveFromDNFList(bib);
                InsertFinished(bib, 0);
            }
        }
        if (Registered() && !IsForerunnerBib(competitor.Bib))
            Outputs().QueueRTTask(position, QStringLiteral("A"));
        MarkCompetitorChanged(competitor);
    });
    Q_EMIT Changed();
}

} // namespace pistora
