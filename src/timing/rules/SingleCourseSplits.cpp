// The single-course screen's other impulses: intermediates and speed traps go to the oldest
// competitor on course that still lacks them, hand times to the competitor whose electronic time
// is close, and net times from a net-time timer straight into the run.

#include "timing/rules/SingleCourseTiming.h"
#include "core/model/AuditReasons.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/ChangeStamps.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "hardware/rules/TimerSetup.h"
#include "timing/rules/SingleCourseOutputs.h"

#include <limits>

namespace pistora {

namespace {

const char *const Module = "SingleCourse";

// A hand time this close to the electronic one (µs, either side) belongs to the same competitor.
constexpr qint64 HandTimeWindow = 2000000;

bool Registered()
{
    return CurrentHalf().NonComp.RTData.RTRaceID != 0;
}

// Whether a competitor has been on course longer than a minimum in whole seconds (0 = none).
bool PastMinimum(const TimeType &run, qint32 minimumSeconds, qint64 microTime)
{
    // The difference is cut to whole milliseconds and must be greater than the minimum. With a
    // minimum of 20, 20,000,900 µs after the start gives 20000 and fails, while 20,001,000 µs
    // gives 20001 and passes. The product is taken in 64 bits so a large minimum cannot overflow.
    return minimumSeconds == 0 || (microTime - run.Start) / 1000 > qint64(minimumSeconds) * 1000;
}

} // namespace

// Follows the trap's start input to the intermediate on the same input: trap number to input,
// input to mapping code, code to intermediate. Returns 0 when there is no set-up, the trap is out
// of range or its input does not carry an intermediate.
int SingleCourseTiming::SpeedTrapIntermediate(int SpeedNum) const
{
    return Guarded(Module, 401, 0, [&] {
        const TimerSetup *setup = Setup();
        if (!setup || SpeedNum < 1 || SpeedNum > MaxSpeedTraps)
            return 0;
        const int input = setup->TimingData.STStart[SpeedNum];
        if (input < 1 || input > TimerMappingInputs)
            return 0;
        const int code = setup->TimingData.TimerMapping[1][input];
        // Codes 3 to 8 stand for intermediates 1 to 6, so code 5 gives intermediate 3.
        // IntermediateSpeedTrap adds the same 2 when it goes the other way.
        return code >= 3 && code <= 8 ? code - 2 : 0;
    });
}

// The way back from SpeedTrapIntermediate: finds the first input mapped to the intermediate, then
// the trap that starts on it. Later inputs with the same mapping are not looked at, even when no
// trap starts on the first.
int SingleCourseTiming::IntermediateSpeedTrap(int IntNum) const
{
    return Guarded(Module, 402, 0, [&] {
        const TimerSetup *setup = Setup();
        const int traps = qMin(CurrentHeader().ST.STNumSTs, MaxSpeedTraps);
        if (!setup || traps < 1)
            return 0;
        for (int input = 1; input <= TimerMappingInputs; ++input) {
            if (setup->TimingData.TimerMapping[1][input] != IntNum + 2)
                continue;
            int found = 0;
            // The loop runs on after a match, so with traps 1 and 3 on the same input the answer
            // is 3.
            for (int trap = 1; trap <= traps; ++trap)
                if (setup->TimingData.STStart[trap] == input)
                    found = trap;
            return found;
        }
        return 0;
    });
}

// Walks the slots in the order of OnCourseSlots and stops at the first competitor whose current
// run passes the test, so that order decides who gets the impulse. On failure bib is empty, but
// position may hold an earlier lookup, so callers must go by the return value.
bool SingleCourseTiming::oldestOnCourse(const std::function<bool(const TimeType &)> &takes, int &position,
                                        QString &bib) const
{
    for (int slot : OnCourseSlots) {
        bib = SlotBib(slot);
        if (!bib.isEmpty() && findShown(bib, position) && takes(CurrentHalf().Comp[position].Time[RunNumber]))
            return true;
    }
    bib.clear();
    return false;
}

// Assigns the impulse, stores and logs it, then feeds the outputs, which read the stored run, so
// the store comes first. A number outside 1 to MaxIntervals is dropped before the cursor is
// touched.
void SingleCourseTiming::IntermediateReceived(qint32 Sequence, int IntNum, qint64 MicroTime)
{
    GuardedVoid(Module, 403, [&] {
        if (IntNum < 1 || IntNum > MaxIntervals)
            return;
        SexType &half = CurrentHalf();
        const qint32 minimum = half.NonComp.RunData[RunNumber].IntervalMinTime[IntNum];
        const QString n = QString::number(IntNum);
        const QString r = QString::number(RunNumber);
        int position = 0;
        QString bib;
        // A 0 means this intermediate is still open for the run. With two competitors on course,
        // both past the minimum time and neither having intermediate 2, the first impulse goes to
        // the older and the next to the one behind.
        if (!oldestOnCourse([&](const TimeType &run) { return run.Interval[IntNum] == 0 && PastMinimum(run, minimum, MicroTime); },
                            position, bib)) {
            AddLogLine(QStringLiteral("Intermediate ") + n + QStringLiteral(" at ") + LogTime(MicroTime) +
                       QStringLiteral(" not assigned"));
            Cursor.MarkUsed(Sequence, QStringLiteral("Int ") + n + QStringLiteral(" not used"));
            return;
        }
        CompetitorType &competitor = half.Comp[position];
        competitor.Time[RunNumber].Interval[IntNum] = MicroTime;
        Cursor.MarkUsed(Sequence, QStringLiteral("Int ") + n + QStringLiteral(" to bib ") + competitor.Bib);
        AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" intermediate ") + n + QLatin1Char(' ') +
                   LogTime(MicroTime) + QStringLiteral(" run ") + r);
        // The result code carries the run in its tens: intermediate 2 is 12 in run 1 and 22 in run
        // 2.
        AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" split ") + n + QLatin1Char(' ') +
                   RunResultText(competitor, IntNum + 10 * RunNumber));
        MarkCompetitorChanged(competitor);

        SingleCourseOutputs &out = Outputs();
        // Run 1 compares with the leader of run 1, run 2 with the leader of the combined result.
        const int code = RunNumber == 1 ? IntNum + 10 : IntNum + 90;
        // In run 1 intermediate 3 has code 13; otherwise it has 93, so that rank and gap are
        // worked out on the combined times.
        const int leader = RunNumber == 1 ? CodeRun1 : CodeCombined;
        if (out.DakControlsAvailable() && BibToCodi == competitor.Bib && out.CodiFreezesOnInterval(IntNum)) {
            out.CodiStopAt(RunTimeMs(competitor, code),
                           QStringLiteral(" ") + QString::number(RunRank(competitor, position, code)) + QStringLiteral(" "),
                           position, code);
            // The frozen split replaces the running display, so both to-beat flags drop, and the
            // moment of the freeze is noted. A time of day is at most 86,400,000 ms and fits 32
            // bits.
            CodiToBeatDisplayed = false;
            CodiIntToBeatDisplayed = false;
            CodiIntFreezeTime = qint32(TimeOfDayMs());
        }
        if (BibToDak == competitor.Bib)
            DakDiffString = out.DifferenceFromWinnerString(position, code, leader);
        const bool forerunner = IsForerunnerBib(competitor.Bib);
        if (Registered() && !forerunner)
            out.QueueRTTask(position, QStringLiteral("I") + r);
        if (out.FISLiveActive() && !forerunner) {
            const int precision = TimePrecisionOf(half.NonComp.Header);
            out.FISLiveIntermediate(competitor.Bib, TrimBlanks(FormatTimeMs(RunTimeMs(competitor, code), 10, precision)),
                                    out.DifferenceFromWinnerString(position, code, leader),
                                    QString::number(RunRank(competitor, position, code)), IntNum);
        }
    });
}

// The speed traps come from the timer set-up's raw-input check, outside the tick, so they wait for
// a handler in hand like everything else.
void SingleCourseTiming::SpeedTrapStartReceived(int SpeedNum, qint64 MicroTime)
{
    // The values are captured by copy because the lambda may run after this call has returned. For
    // the same reason open_ is tested inside it: the screen may have closed in the meantime.
    Guard.RunOrDefer([this, SpeedNum, MicroTime] {
        GuardedVoid(Module, 404, [&] {
            if (!open_ || SpeedNum < 1 || SpeedNum > MaxSpeedTraps)
                return;
            SexType &half = CurrentHalf();
            const QString n = QString::number(SpeedNum);
            // The trap shares its sensor with a split, and so the split's minimum.
            const int split = SpeedTrapIntermediate(SpeedNum);
            const qint32 minimum = split != 0 ? half.NonComp.RunData[RunNumber].IntervalMinTime[split] : 0;
            int position = 0;
            QString bib;
            if (!oldestOnCourse([&](const TimeType &run) {
                    return run.StartOfSpeed[SpeedNum] == 0 && PastMinimum(run, minimum, MicroTime);
                }, position, bib)) {
                AddLogLine(QStringLiteral("Start of speed trap ") + n + QStringLiteral(" at ") + LogTime(MicroTime) +
                           QStringLiteral(" not assigned"));
                return;
            }
            CompetitorType &competitor = half.Comp[position];
            competitor.Time[RunNumber].StartOfSpeed[SpeedNum] = MicroTime;
            MarkCompetitorChanged(competitor);
            AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" start of speed trap ") + n +
                       QLatin1Char(' ') + LogTime(MicroTime) + QStringLiteral(" run ") + QString::number(RunNumber));
        });
    });
    Q_EMIT Changed();
}

void SingleCourseTiming::SpeedTrapEndReceived(int SpeedNum, qint64 MicroTime)
{
    Guard.RunOrDefer([this, SpeedNum, MicroTime] {
        GuardedVoid(Module, 405, [&] {
            if (!open_ || SpeedNum < 1 || SpeedNum > MaxSpeedTraps)
                return;
            SexType &half = CurrentHalf();
            const QString n = QString::number(SpeedNum);
            const STDataType &st = half.NonComp.Header.ST;
            int position = 0;
            QString bib;
            // An end needs a start by the same competitor, so one whose start impulse was missed
            // is passed over and the end goes to the next who has a start but no end.
            if (!oldestOnCourse([&](const TimeType &run) {
                    return run.StartOfSpeed[SpeedNum] != 0 && run.EndOfSpeed[SpeedNum] == 0;
                }, position, bib)) {
                AddLogLine(QStringLiteral("End of speed trap ") + n + QStringLiteral(" at ") + LogTime(MicroTime) +
                           QStringLiteral(" not assigned"));
                return;
            }
            CompetitorType &competitor = half.Comp[position];
            TimeType &run = competitor.Time[RunNumber];
            // Stored before the speed is checked, because the speed is worked out from the run's
            // own start and end. A speed outside the limits takes it back to 0, which leaves the
            // trap open for a later end impulse.
            run.EndOfSpeed[SpeedNum] = MicroTime;
            const QString b4 = QStringLiteral("Bib ") + LogBib(bib);
            AddLogLine(b4 + QStringLiteral(" end  of speed trap ") + n + QLatin1Char(' ') + LogTime(MicroTime) +
                       QStringLiteral(" run ") + QString::number(RunNumber));
            AddLogLine(b4 + QStringLiteral(" speed ") + n + QStringLiteral(" = ") + SpeedWithUnitText(run, SpeedNum));
            const double speed = SpeedTrapSpeed(run, SpeedNum);
            SingleCourseOutputs &out = Outputs();
            // A limit of 0 is off, and a speed equal to a limit is kept: with a minimum of 60,
            // 59.9 is removed and 60 stays. The removal branches skip the change mark, the queue
            // and the overlay, as the run is back to what it was.
            if (st.STMinSpeed[SpeedNum] >= 1 && speed < st.STMinSpeed[SpeedNum]) {
                run.EndOfSpeed[SpeedNum] = 0;
                AddLogLine(b4 + QStringLiteral(" end of speed removed, speed below min (") +
                           QString::number(st.STMinSpeed[SpeedNum]) + QLatin1Char(')'));
            } else if (st.STMaxSpeed[SpeedNum] > 0 && speed > st.STMaxSpeed[SpeedNum]) {
                run.EndOfSpeed[SpeedNum] = 0;
                AddLogLine(b4 + QStringLiteral(" end of speed removed, speed above max (") +
                           QString::number(st.STMaxSpeed[SpeedNum]) + QLatin1Char(')'));
            } else {
                MarkCompetitorChanged(competitor);
                if (Registered() && !IsForerunnerBib(competitor.Bib))
                    out.QueueRTTask(position, QStringLiteral("I") + QString::number(RunNumber));
                if (out.DakControlsAvailable() && BibToCodi == competitor.Bib && out.CodiFreezesOnSpeed(SpeedNum)) {
                    out.CodiShowSpeed(SpeedWithUnitText(run, SpeedNum));
                    CodiToBeatDisplayed = false;
                    CodiIntToBeatDisplayed = false;
                    CodiIntFreezeTime = qint32(TimeOfDayMs());
                }
            }
            // FIS live hears of every trap end of run 1; a removed speed goes as an empty one.
            if (out.FISLiveActive() && !IsForerunnerBib(competitor.Bib) && RunNumber == 1)
                out.FISLiveSpeed(competitor.Bib, SpeedNum,
                                 run.EndOfSpeed[SpeedNum] != 0 ? SpeedText(run, SpeedNum) : QString());
        });
    });
    Q_EMIT Changed();
}

void SingleCourseTiming::HandStartReceived(qint64 MicroTime)
{
    GuardedVoid(Module, 406, [&] {
        SexType &half = CurrentHalf();
        QString bib;
        int position = 0;
        // The newest on course: a hand start just before or after its electronic start is its own.
        for (int slot : {1, 3, 5, 7})
            if (!SlotBib(slot).isEmpty()) {
                // An electronic start 1.9 s before the hand time is taken, one 2 s before is not.
                // A hand time earlier than the electronic one gives a negative difference and
                // passes.
                if (findShown(SlotBib(slot), position) &&
                    MicroTime - half.Comp[position].Time[RunNumber].Start < HandTimeWindow)
                    bib = SlotBib(slot);
                // Just the first occupied slot counts; an older competitor is not tried when its
                // time does not fit.
                break;
            }
        // Else the hand start came before the electronic start of the competitor in the gate.
        if (bib.isEmpty() && !StartBibKeep.isEmpty() && findShown(StartBibKeep, position))
            bib = StartBibKeep;
        if (bib.isEmpty()) {
            AddLogLine(QStringLiteral("Hand Timing Start ") + LogTime(MicroTime) + QStringLiteral(" not assigned"));
            return;
        }
        CompetitorType &competitor = half.Comp[position];
        competitor.Time[RunNumber].Alt1Start = MicroTime;
        // Hand times are the source of an equivalent electronic time: backups and the companion
        // feed must see them.
        MarkCompetitorChanged(competitor);
        AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" Hand Timing Start assigned ") +
                   LogTime(MicroTime) + QStringLiteral(" run ") + QString::number(RunNumber));
    });
}

// Looks first at the latest finisher, read from the top row of the finished grid, then at slot 7,
// the last in the newest-first order used for hand starts. The second case serves a hand finish
// that came before the electronic impulse.
void SingleCourseTiming::HandFinishReceived(qint64 MicroTime)
{
    GuardedVoid(Module, 407, [&] {
        SexType &half = CurrentHalf();
        QString bib;
        int position = 0;
        const QString latest = FinishedGrid.RowCount() > 0 ? FinishedGrid.Cell(0, 1) : QString();
        // The lookup comes before the time test because it sets the position the test indexes
        // with; when the test fails, the slot lookup sets position anew.
        if (!latest.isEmpty() && findShown(latest, position) &&
            MicroTime - half.Comp[position].Time[RunNumber].Finish < HandTimeWindow)
            bib = latest;
        else if (!SlotBib(7).isEmpty() && findShown(SlotBib(7), position))
            bib = SlotBib(7);
        if (bib.isEmpty()) {
            AddLogLine(QStringLiteral("Hand Timing Finish ") + LogTime(MicroTime) + QStringLiteral(" not assigned"));
            return;
        }
        CompetitorType &competitor = half.Comp[position];
        competitor.Time[RunNumber].Alt1Fini = MicroTime;
        MarkCompetitorChanged(competitor);
        AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" Hand Timing Finish assigned ") +
                   LogTime(MicroTime) + QStringLiteral(" run ") + QString::number(RunNumber));
    });
}

// Takes a run time in milliseconds, or -1 for a competitor who did not finish, without start or
// finish impulses. The run is set first, and the lists, the log and the audit line follow from it.
// The two range errors are thrown before the run is changed.
void SingleCourseTiming::NetTimeReceived(int Bib, qint64 NetTime)
{
    GuardedVoid(Module, 408, [&] {
        SexType &half = CurrentHalf();
        const QString bib = QString::number(Bib);
        int position = 0;
        if (!FindOrCreateBib(half, bib, position, RunNumber, Forms()) || position == 0)
            throw ERangeError("net time for bib " + bib.toStdString() + " not in the list");
        // The value -1 is let through as the DNF mark; others must lie in 0 to 2,147,483,647,
        // since they are narrowed to 32 bits below.
        if (NetTime != -1 && (NetTime < 0 || NetTime > std::numeric_limits<qint32>::max()))
            throw ERangeError("net time beyond range");
        CompetitorType &competitor = half.Comp[position];
        TimeType &run = competitor.Time[RunNumber];
        const QString b4 = QStringLiteral("Bib ") + LogBib(shown(competitor.Bib));
        const QString r = QString::number(RunNumber);
        // A disqualification is the referee's: the timer's result never erases it.
        const bool disqualified = run.Status == StatusDSQ;
        if (NetTime == -1) {
            if (!disqualified)
                SetRunStatus(competitor, RunNumber, StatusDNF);
            // The bib leaves both lists before it joins one, so a repeated or corrected result
            // does not leave it in the wrong list. A disqualified run joins neither here.
            RemoveFromDNFList(shown(competitor.Bib));
            RemoveFromFinished(shown(competitor.Bib));
            if (!disqualified)
                AddToDNFList(shown(competitor.Bib));
            AddLogLine(b4 + QStringLiteral(" DNF run ") + r);
        } else {
            SetRunTimeMs(competitor, RunNumber, qint32(NetTime));
            if (!disqualified)
                SetRunStatus(competitor, RunNumber, StatusTime);
            RemoveFromDNFList(shown(competitor.Bib));
            RemoveFromFinished(shown(competitor.Bib));
            InsertFinished(shown(competitor.Bib), 0);
            const qint32 shownMs = disqualified ? qint32(NetTime) : RunTimeMs(competitor, RunNumber);
            AddLogLine(b4 + QStringLiteral(" elapsed ") +
                       FormatTimeMs(shownMs, 8, TimePrecisionOf(half.NonComp.Header)) + QStringLiteral(" run ") + r);
        }
        if (disqualified)
            AddLogLine(b4 + QStringLiteral(" DSQ kept run ") + r);
        // Written after the run has changed, so the audit text gives the new result.
        AddAuditLine(run, RunResultTextWithGate(competitor, RunNumber),
                     ElectronicTimeSingleCourseReason);
        MarkCompetitorChanged(competitor);
    });
}

} // namespace pistora
