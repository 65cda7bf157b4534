// Corrections of the single-course screen for impulses that were not a competitor's: a false start
// or finish sends the competitor back and keeps the time for an undo, the block buttons refuse
// every start or finish, and the minimum times keep stray impulses away.

#include "timing/rules/SingleCourseTiming.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/ChangeStamps.h"
#include "core/model/UndoBuffers.h"
#include "core/results/RunStatus.h"
#include "timing/rules/MinimumTimeEntry.h"
#include "timing/rules/SingleCourseOutputs.h"

#include <limits>

namespace pistora {

namespace {

// Takes back a start or finish impulse that was nobody's, replays it on request, and holds the
// settings that keep stray impulses out. A false start or finish first stores the time in its undo
// buffer, then clears it in the run, moves the bib between the grids and marks the competitor
// changed. The undo sends the stored time through StartReceived or FinishReceived, and
// UndoFalseImpulse follows only if that succeeds. These four handlers run inside Guard.RunOrDefer,
// while the block buttons and the settings act at once. Minimum times belong to the current run,
// and a run number other than 2 counts as run 1.
const char *const Module = "SingleCourse";

// Both corrections queue their RT task only while the current half has a nonzero RTRaceID.
bool Registered()
{
    return CurrentHalf().NonComp.RTData.RTRaceID != 0;
}

} // namespace

void SingleCourseTiming::FalseStartButtonClick()
{
    Guard.RunOrDefer([this] {
        GuardedVoid(Module, 601, [this] {
            // Slots fill from 7 towards 1, and RemoveFromCourse closes gaps in the same direction,
            // so an empty slot 7 means nobody is on course.
            if (SlotBib(7).isEmpty())
                return;
            int slot = 0;
            // The lowest occupied slot number is the latest starter: with bibs in 5 and 7 only,
            // slot 5 is chosen.
            for (int s : {1, 3, 5, 7})
                if (!SlotBib(s).isEmpty()) {
                    slot = s;
                    break;
                }
            const QString bib = SlotBib(slot);
            int position = 0;
            if (!findShown(bib, position))
                return;
            CompetitorType &competitor = CurrentHalf().Comp[position];
            TimeType &run = competitor.Time[RunNumber];
            // Must come before the next line, which wipes the start time that the undo will need.
            PushFalseImpulse(FalseStartUndo, run.SystemStart, run.Start);
            run.Start = 0;
            Cursor.MarkUsed(run.StartSequence, QStringLiteral("False Start"));
            // The newest is the top of the occupied slots, so the others stay together.
            OnCourseGrid.SetCell(slot, 1, QString());
            StartGrid.SetCell(1, 1, bib);
            commitGate();
            AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" false start"));
            UpdateScoreboardRunningTime();
            if (Registered() && !IsForerunnerBib(competitor.Bib))
                Outputs().QueueRTTask(position, QStringLiteral("A"));
            // The start is gone: backups and the companion feed must hear of it.
            MarkCompetitorChanged(competitor);
        });
    });
    Q_EMIT Changed();
}

void SingleCourseTiming::FalseFinishButtonClick()
{
    Guard.RunOrDefer([this] {
        GuardedVoid(Module, 602, [this] {
            const QString bib = FinishedGrid.RowCount() > 0 ? FinishedGrid.Cell(0, 1) : QString();
            if (bib.isEmpty())
                return;
            // Looked up first: a finisher who cannot be found stays where it is.
            int position = 0;
            if (!findShown(bib, position))
                return;
            // Everybody moves one slot up to make room in slot 7 for the returning finisher. Slot
            // 1 is overwritten, so it has to be free beforehand; FalseFinishEnabled is set only
            // while it is.
            OnCourseGrid.SetCell(1, 1, SlotBib(3));
            OnCourseGrid.SetCell(3, 1, SlotBib(5));
            OnCourseGrid.SetCell(5, 1, SlotBib(7));
            OnCourseGrid.SetCell(7, 1, bib);
            CompetitorType &competitor = CurrentHalf().Comp[position];
            TimeType &run = competitor.Time[RunNumber];
            // A finish has no system start to keep, so 0 is stored and UndoFFButtonClick reads
            // only the time.
            PushFalseImpulse(FalseFinishUndo, 0, run.Finish);
            run.Finish = 0;
            SetRunStatus(competitor, RunNumber, StatusDNS);
            Cursor.MarkUsed(run.FinishSequence, QStringLiteral("False Finish"));
            RemoveFromFinished(bib);
            AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" false finish"));
            UpdateScoreboardRunningTime();
            // The task text carries the run here, "A2" in run 2, while a false start sends a plain
            // "A". Forerunners are left out of both.
            if (Registered() && !IsForerunnerBib(competitor.Bib))
                Outputs().QueueRTTask(position, QStringLiteral("A") + QString::number(RunNumber));
            MarkCompetitorChanged(competitor);
        });
    });
    Q_EMIT Changed();
}

void SingleCourseTiming::UndoFSButtonClick()
{
    Guard.RunOrDefer([this] {
        GuardedVoid(Module, 603, [this] {
            // Slot 1 is the last to fill, so the undo waits until the course has room for one more
            // starter.
            if (FalseStartUndo.UndoCount < 1 || !SlotBib(1).isEmpty())
                return;
            AddLogLine(QStringLiteral("Undo false start"));
            // Replayed with sequence 0: the row of the first impulse keeps "False Start".
            if (StartReceived(0, qint32(FalseStartUndo.UndoSystemStarts[1]), FalseStartUndo.UndoTimes[1]))
                UndoFalseImpulse(FalseStartUndo);
            else
                AddLogLine(QStringLiteral("Undo false start not done, the start ") +
                           LogTime(FalseStartUndo.UndoTimes[1]) + QStringLiteral(" is kept"));
        });
    });
    Q_EMIT Changed();
}

void SingleCourseTiming::UndoFFButtonClick()
{
    Guard.RunOrDefer([this] {
        GuardedVoid(Module, 604, [this] {
            if (FalseFinishUndo.UndoCount < 1)
                return;
            AddLogLine(QStringLiteral("Undo false finish"));
            // UndoFalseImpulse runs only after an accepted finish, so a refused one leaves the
            // stored time available for another try.
            if (FinishReceived(0, FalseFinishUndo.UndoTimes[1]))
                UndoFalseImpulse(FalseFinishUndo);
            else
                AddLogLine(QStringLiteral("Undo false finish not done, the finish ") +
                           LogTime(FalseFinishUndo.UndoTimes[1]) + QStringLiteral(" is kept"));
        });
    });
    Q_EMIT Changed();
}

void SingleCourseTiming::BlockStartButtonClick()
{
    StartBlocked = !StartBlocked;
    Q_EMIT Changed();
}

void SingleCourseTiming::BlockFinishButtonClick()
{
    FinishBlocked = !FinishBlocked;
    Q_EMIT Changed();
}

// An unreadable entry leaves the stored minimum alone. The text is rebuilt from the stored value
// either way, so a rejected entry does not stay on the screen.
bool SingleCourseTiming::SetMinimumTimeEntry(const QString &entry)
{
    const MinimumTimeReading reading = ReadMinimumTimeEntry(entry);
    if (reading.Readable)
        CurrentHalf().NonComp.RunData[RunNumber == 2 ? 2 : 1].MinimumTime = reading.Ms;
    ShowMinimumTime();
    Q_EMIT Changed();
    return reading.Readable;
}

// Returns a copy for editing. Interval minimums come from the current run, but the speed-trap
// limits sit in the header and are shared by both runs. Index 0 of the arrays is not filled.
IntervalMinTimesValues SingleCourseTiming::IntervalMinTimes() const
{
    IntervalMinTimesValues values;
    const SexType &half = CurrentHalf();
    const RunDataType &runData = half.NonComp.RunData[RunNumber == 2 ? 2 : 1];
    for (int i = 1; i <= MaxIntervals; ++i)
        values.IntervalMinTime[i] = runData.IntervalMinTime[i];
    const STDataType &st = half.NonComp.Header.ST;
    for (int trap = 1; trap <= MaxSpeedTraps; ++trap) {
        values.STMinTime[trap] = st.STMinTime[trap];
        values.STMinSpeed[trap] = st.STMinSpeed[trap];
        values.STMaxSpeed[trap] = st.STMaxSpeed[trap];
    }
    return values;
}

void SingleCourseTiming::SetIntervalMinTimes(const IntervalMinTimesValues &values)
{
    GuardedVoid(Module, 605, [&] {
        SexType &half = CurrentHalf();
        RunDataType &runData = half.NonComp.RunData[RunNumber == 2 ? 2 : 1];
        STDataType &st = half.NonComp.Header.ST;
        // The edited values are 64 bits wide and the race fields 32, so 2147483648 throws instead
        // of wrapping to a negative number. Fields are stored one by one, and those before the
        // offending value have already been changed.
        auto store = [](qint32 &field, qint64 value) {
            if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
                throw ERangeError("setting beyond 32 bits");
            field = qint32(value);
        };
        for (int i = 1; i <= MaxIntervals; ++i)
            store(runData.IntervalMinTime[i], values.IntervalMinTime[i]);
        for (int trap = 1; trap <= MaxSpeedTraps; ++trap) {
            store(st.STMinTime[trap], values.STMinTime[trap]);
            store(st.STMinSpeed[trap], values.STMinSpeed[trap]);
            store(st.STMaxSpeed[trap], values.STMaxSpeed[trap]);
        }
    });
    ShowIntervalMinTimes();
    Q_EMIT Changed();
}

} // namespace pistora
