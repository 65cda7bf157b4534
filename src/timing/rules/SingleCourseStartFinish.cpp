// The main road of the single-course screen: a start goes to the competitor in the start gate and
// the next starter steps in; a finish goes to the competitor on course longest, passes the minimum
// time, is stored and goes to every output in a fixed order.

#include "timing/rules/SingleCourseTiming.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/AuditReasons.h"
#include "core/model/ChangeStamps.h"
#include "core/model/Defaults.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "hardware/rules/TimerSetup.h"
#include "timing/rules/SingleCourseOutputs.h"

namespace pistora {

namespace {

// Turns an accepted start or finish impulse into stored times, moves between the screen's grids,
// and messages to boards, printer and live services. A start takes the bib from StartBibKeep, puts
// the next proposal in the gate, and places the starter in the on-course slot nearest the finish,
// which is slot 7. A finish reads slot 7, so the slot order alone decides who gets the time. Both
// handlers make their refusal checks first and return false with a log line, before any time or
// grid is touched. After that, the stored status and times must be set before the outputs, which
// read them back from the competitor record.
const char *const Module = "SingleCourse";

// Scoreboard types whose combined result is not sent ("Text Output 1 (ALGE RTNM)", "Text Output 2
// (ALGE RTNM)", "Microgate Zentrova Display").
bool NoCombinedOnBoard(int type)
{
    return type == 14 || type == 15 || type == 16;
}

// Gates the QueueRTTask calls: with a race ID of 0 nothing is queued at start or finish.
bool Registered()
{
    return CurrentHalf().NonComp.RTData.RTRaceID != 0;
}

} // namespace

void SingleCourseTiming::checkSpeedTrap(int code, qint64 microTime)
{
    // The raw input the start (code 1) or the finish (code 2) is mapped from, so a speed trap that
    // ends at the finish line runs from an accepted impulse only.
    TimerSetup *setup = Setup();
    if (!setup || !setup->Impulses)
        return;
    // The first input mapped to the code is handed on and the search ends, so a second input with
    // the same mapping is not looked at. If no input carries the code, nothing happens.
    for (int input = 1; input <= TimerMappingInputs; ++input)
        if (setup->TimingData.TimerMapping[1][input] == code) {
            setup->Impulses->CheckTimeForSpeedTrap(input, microTime);
            return;
        }
}

bool SingleCourseTiming::StartReceived(qint32 Sequence, qint32 STime, qint64 MicroTime)
{
    return Guarded(Module, 201, false, [&] {
        const QString t = LogTime(MicroTime);
        if (StartBlocked) {
            AddLogLine(QStringLiteral("Start  ") + t + QStringLiteral(" not assigned (start blocked)"));
            return false;
        }
        // Slot 1 is the last one the search further down falls back to, so a bib there means there
        // is no place left. Checking it here lets that search use slot 1 without testing it again.
        if (!SlotBib(1).isEmpty()) {
            AddLogLine(QStringLiteral("Start ") + t + QStringLiteral(" not assigned (too many on course)"));
            return false;
        }
        // The competitor first: a start refused at the create question is logged as refused, and
        // the gate keeps its bib.
        const QString bib = StartBibKeep;
        if (bib.isEmpty()) {
            AddLogLine(QStringLiteral("Start ") + t + QStringLiteral(" not assigned (nobody in the start gate)"));
            return false;
        }
        int position = 0;
        if (!FindOrCreateBib(CurrentHalf(), bib, position, RunNumber, Forms()) || position == 0) {
            AddLogLine(QStringLiteral("Start ") + t + QStringLiteral(" not assigned (bib ") + bib +
                       QStringLiteral(" not in the list)"));
            return false;
        }
        SexType &half = CurrentHalf();
        CompetitorType &competitor = half.Comp[position];
        const QString r = QString::number(RunNumber);
        SingleCourseOutputs &out = Outputs();
        const bool forerunner = IsForerunnerBib(competitor.Bib);

        AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" start assigned ") + t +
                   QStringLiteral(" run ") + r);
        // The starter is not yet in the on-course grid and may still have status DNS, so it would
        // count as available. NextStarter therefore gets its bib to leave it out.
        const QString next = NextStarter(bib);
        if (next.isEmpty()) {
            // Nobody is left to start: the gate stays empty rather than offer the starter again.
            StartBibKeep.clear();
            StartGrid.SetCell(1, 1, QString());
            FillTimingRow(StartGrid, 1, QString());
        } else {
            // commitGate takes the bib from this cell, so the cell must be filled first. It then
            // overwrites StartBibKeep, which is why the rest of the start works with the copy in
            // bib.
            StartGrid.SetCell(1, 1, next);
            commitGate();
        }

        // Splits and status of an earlier attempt are wiped before the new start time is stored.
        // Status DNS together with a start time is how a competitor on course is recorded, and
        // restoreOnCourse looks for exactly that pair when a session is reopened.
        TimeType &run = competitor.Time[RunNumber];
        ClearSplitTimes(run);
        SetRunStatus(competitor, RunNumber, StatusDNS);
        SetStartTOD(competitor, RunNumber, MicroTime, STime, Sequence);
        RemoveFromFinished(bib);
        RemoveFromDNFList(bib);
        Cursor.MarkUsed(Sequence, QStringLiteral("Start  to ") + competitor.Bib);

        // Slots fill from the finish end: with nobody on course the starter goes to 7, with 7
        // taken to 5, then 3, then 1. The finishing order holds only while no gap is left at the
        // slot 7 end, since a starter put into such a gap would be ahead of earlier ones.
        int slot = 1;
        for (int s : {7, 5, 3})
            if (SlotBib(s).isEmpty()) {
                slot = s;
                break;
            }
        OnCourseGrid.SetCell(slot, 1, bib);
        if (slot == 7)
            UpdateScoreboardRunningTime();

        // In run 2 the count begins at the first-run time, so the display runs as a combined time:
        // after a first run of 45,200 ms it starts from 45,200 instead of 0.
        if (out.DakControlsAvailable() && BibToCodi == competitor.Bib)
            out.CodiCountFrom(RunNumber == 1 ? 0 : RunTimeMs(competitor, CodeRun1));
        if (Registered() && !forerunner) {
            out.QueueRTTask(position, QStringLiteral("A") + r);
            out.ClearHoldMessage();
        }
        checkSpeedTrap(1, MicroTime);
        MarkCompetitorChanged(competitor);
        if (out.VideoEventsEnabled())
            out.SendVideoEvent(position, RunNumber, QStringLiteral("Start"));
        if (out.FISLiveActive() && !forerunner) {
            out.FISLiveStart(competitor.Bib);
            if (!IsForerunnerBib(StartBibKeep))
                out.FISLiveNextStart(StartBibKeep);
        }
        return true;
    });
}

// Picks the bib to offer after the given one, trying in turn the snow seed, the rest of the list,
// named forerunners and finally the list from the top. An empty result, also given for a bib that
// is not found or lies beyond the field, makes StartReceived empty the gate.
QString SingleCourseTiming::NextStarter(const QString &Bib)
{
    return Guarded(Module, 202, QString(), [&] {
        // After a forerunner: the next one the run names, then the field from the top.
        if (IsForerunnerBib(Bib)) {
            // The search begins one letter further on: after "FA" it starts at B, which is entry
            // 2.
            const QString forerunner = namedForerunnerFrom(QChar(Bib[1].unicode() + 1));
            return forerunner.isEmpty() ? firstWithoutResult(1, QString()) : forerunner;
        }
        const SexType &half = CurrentHalf();
        int p = 0;
        if (!FindCompetitorByBib(half, Bib, p, Forms()) || p > half.NumberComps)
            return QString();
        const QString bibUpper = UpperCaseAscii(Bib);
        int from = p + 1;
        // In run 1 the snow seed starts in reverse list order. With seeds at positions 41 to 46,
        // the start of 46 offers 45, and so on down to 41. After 41 no seed is left below, so the
        // search goes on from position 1 rather than 42.
        if (RunNumber == 1 && half.Comp[p].SnowSeed && !IgnoreSnowSeed) {
            for (int q = p - 1; q >= 1; --q)
                if (half.Comp[q].SnowSeed && withoutResult(q, bibUpper))
                    return shown(half.Comp[q].Bib);
            from = 1;
        }
        if (const QString next = firstWithoutResult(from, bibUpper); !next.isEmpty())
            return next;
        // The end of the list: a forerunner the run names, else whoever was passed over.
        const QString forerunner = namedForerunnerFrom(u'A');
        return forerunner.isEmpty() ? firstWithoutResult(1, bibUpper) : forerunner;
    });
}

// Available means status DNS, not on course and not the excluded bib. The on-course grid holds
// bibs in their shown form, so the stored bib is converted for that test. The excluded bib must
// come in upper case, because only the stored side is converted here.
bool SingleCourseTiming::withoutResult(int position, const QString &exceptBibUpper) const
{
    const CompetitorType &c = CurrentHalf().Comp[position];
    return c.Time[RunNumber].Status == StatusDNS && !IsBibOnCourse(shown(c.Bib)) &&
           UpperCaseAscii(c.Bib) != exceptBibUpper;
}

QString SingleCourseTiming::firstWithoutResult(int from, const QString &exceptBibUpper) const
{
    const SexType &half = CurrentHalf();
    for (int q = qMax(1, from); q <= half.NumberComps; ++q)
        if (withoutResult(q, exceptBibUpper))
            return shown(half.Comp[q].Bib);
    return QString();
}

QString SingleCourseTiming::namedForerunnerFrom(QChar letter) const
{
    const RunDataType &runData = CurrentHalf().NonComp.RunData[RunNumber];
    // Entries count from 1 for A, so letter C gives entry 3 and returns "FC". Entries with a blank
    // name are skipped, and the result is empty once MaxForerunners is passed.
    for (int entry = qMax(1, letter.unicode() - 'A' + 1); entry <= MaxForerunners; ++entry)
        if (!TrimBlanks(runData.Forunner[entry].Name).isEmpty())
            return QStringLiteral("F") + QChar(u'A' + entry - 1);
    return QString();
}

// FormShow calls this after restoreOnCourse, so competitors put back on course are already in the
// grid and are not offered at the gate.
QString SingleCourseTiming::FirstProposal() const
{
    const QString forerunner = namedForerunnerFrom(u'A');
    return forerunner.isEmpty() ? firstWithoutResult(1, QString()) : forerunner;
}

bool SingleCourseTiming::FinishReceived(qint32 Sequence, qint64 MicroTime)
{
    return Guarded(Module, 203, false, [&] {
        const QString t = LogTime(MicroTime);
        if (FinishBlocked) {
            AddLogLine(QStringLiteral("Finish ") + t + QStringLiteral(" not assigned (finish blocked)"));
            return false;
        }
        // Slot 7 is the only slot a finish looks at; the other slots are never searched.
        const QString bib = SlotBib(7);
        if (bib.isEmpty()) {
            AddLogLine(QStringLiteral("Finish ") + t + QStringLiteral(" not assigned (nobody on course)"));
            return false;
        }
        int position = 0;
        if (!FindOrCreateBib(CurrentHalf(), bib, position, RunNumber, Forms()) || position == 0) {
            AddLogLine(QStringLiteral("Finish ") + t + QStringLiteral(" not assigned (bib ") + bib +
                       QStringLiteral(" not in the list)"));
            return false;
        }
        SexType &half = CurrentHalf();
        CompetitorType &competitor = half.Comp[position];
        TimeType &run = competitor.Time[RunNumber];
        // Impulse times are in microseconds and the minimum is in milliseconds, hence the
        // division. A start at 36,000,000,000 and a finish at 36,012,400,000 give 12,400, which a
        // minimum of 20,000 rejects, and the competitor stays in slot 7. An elapsed time equal to
        // the minimum is accepted, and a minimum of 0 turns the check off.
        const qint32 minimum = half.NonComp.RunData[RunNumber].MinimumTime;
        const qint64 elapsed = (MicroTime - run.Start) / 1000;
        // A stray impulse under the minimum time touches nothing, the speed traps included.
        if (minimum != 0 && elapsed < minimum) {
            const int precision = TimePrecisionOf(half.NonComp.Header);
            AddLogLine(QStringLiteral("Finish ") + t + QStringLiteral(" ignored, elapsed (") +
                       TrimBlanks(FormatTimeMs(elapsed, 12, precision)) + QStringLiteral(") less than minimum of ") +
                       TrimBlanks(FormatSeconds(minimum / 1000, 5)));
            return false;
        }
        checkSpeedTrap(2, MicroTime);

        const QString r = QString::number(RunNumber);
        SingleCourseOutputs &out = Outputs();
        const bool forerunner = IsForerunnerBib(competitor.Bib);
        SetFinishTOD(competitor, RunNumber, MicroTime, Sequence);
        Cursor.MarkUsed(Sequence, QStringLiteral("Finish  to ") + bib);
        // A disqualified competitor keeps that status; the finish time is stored all the same.
        if (run.Status != StatusDSQ)
            SetRunStatus(competitor, RunNumber, StatusTime);
        // The bib has to leave the course before UpdateScoreboardRunningTime runs below, because
        // that method counts for whoever is in slot 7. Taking it out of the finished list before
        // inserting it keeps it from being listed twice.
        RemoveFromCourse(bib);
        RemoveFromFinished(bib);
        InsertFinished(bib, 0);
        AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" finish assigned ") +
                   FormatTime64(15, run.Finish) + QStringLiteral(" run ") + r);
        AddLogLine(QStringLiteral("Bib ") + LogBib(bib) + QStringLiteral(" elapsed ") +
                   RunResultText(competitor, RunNumber));
        printAtFinish(competitor);
        if (!forerunner)
            scoreboardsAtFinish(competitor, position);
        // The next competitor's running time, also after a forerunner (whose own result stays off
        // the boards).
        UpdateScoreboardRunningTime();
        if (out.DigitalScoreboardShowing())
            out.AddToDigitalScoreboardQueue(competitor.Bib);
        // Run 1 reports its own result, run 2 the combined one. The code is shared by the Codi and
        // Dak displays and the live finish, while scoreboardsAtFinish makes its own choice.
        const int resultCode = RunNumber == 1 ? CodeRun1 : CodeCombined;
        // The display is stopped only if it is following this finisher; otherwise its count and
        // the to-beat flags stay as they are.
        if (out.DakControlsAvailable() && BibToCodi == competitor.Bib) {
            out.CodiStopAt(RunTimeMs(competitor, resultCode),
                           QStringLiteral(" ") + QString::number(RunRank(competitor, position, resultCode)) +
                               QStringLiteral(" "),
                           position, resultCode);
            CodiToBeatDisplayed = false;
            CodiIntToBeatDisplayed = false;
            CodiIntFreezeTime = 0;
        }
        if (BibToDak == competitor.Bib)
            DakDiffString = out.DifferenceFromWinnerString(position, resultCode, resultCode);
        if (Registered() && !forerunner)
            out.QueueRTTask(position, QStringLiteral("R") + r);
        // The audit text is built from the stored result, so it has to come after the finish time
        // and status are set. The reason tells practice times from electronic ones.
        AddAuditLine(run, RunResultTextWithGate(competitor, RunNumber),
                     PracticeMode ? PracticeTimeSingleCourseReason : ElectronicTimeSingleCourseReason);
        MarkCompetitorChanged(competitor);
        if (out.VideoEventsEnabled()) {
            out.SendVideoEvent(position, RunNumber, QStringLiteral("Finish"));
            out.SendVideoEvent(position, RunNumber, QStringLiteral("Ranks"));
            if (RunNumber == 2)
                out.SendVideoEvent(position, CodeCombined, QStringLiteral("Ranks"));
        }
        if (out.FISLiveActive() && !forerunner) {
            const int precision = TimePrecisionOf(half.NonComp.Header);
            out.FISLiveFinish(competitor.Bib,
                              TrimBlanks(FormatTimeMs(RunTimeMs(competitor, resultCode), 10, precision)),
                              out.DifferenceFromWinnerString(position, resultCode, resultCode),
                              QString::number(RunRank(competitor, position, resultCode)));
        }
        return true;
    });
}

// Bib, name and team are padded to 3, 17 and 4 characters, 24 in all when the fields fit. The
// three result labels are each 10 characters wide so that the times line up, and the empty line
// closes the entry.
void SingleCourseTiming::printAtFinish(const CompetitorType &competitor)
{
    SingleCourseOutputs &out = Outputs();
    if (!out.TimerHasPrinter())
        return;
    out.SendToPrinter(PadRight(competitor.Bib, 3) + PadRight(competitor.Name, 17) + PadLeft(competitor.Team, 4));
    out.SendToPrinter(QStringLiteral("   1st Run") + RunResultTextWithRank(competitor, CodeRun1));
    if (RunNumber == 2) {
        out.SendToPrinter(QStringLiteral("   2nd Run") + RunResultTextWithRank(competitor, CodeRun2));
        out.SendToPrinter(QStringLiteral("  Combined") + RunResultTextWithRank(competitor, CodeCombined));
    }
    out.SendToPrinter(QString());
}

void SingleCourseTiming::scoreboardsAtFinish(const CompetitorType &competitor, int position)
{
    SingleCourseOutputs &out = Outputs();
    const TimerSetup *setup = Setup();
    const TimingDataType timing = setup ? setup->TimingData : TimingDataType();
    // The combined result needs a time in both runs; the test is on the statuses, not on
    // RunNumber. In run 2 without the World Cup format, two boards get the run result on 1 and the
    // combined on 2, while a single board gets both, the combined last.
    const bool combinedSent = competitor.Time[1].Status == StatusTime && competitor.Time[2].Status == StatusTime &&
                              !timing.SBOnly2ndRun && !NoCombinedOnBoard(timing.SBIndex);
    // With the first run's time included, the board shows the combined result instead of the run
    // result; when no combined result goes out, the run result does, so the board always gets one.
    const bool worldCup = timing.SBWorldCupFormat && RunNumber == 2;
    if (!worldCup || !combinedSent)
        out.ResultToScoreboard(1, competitor.Bib, RunRank(competitor, position, RunNumber),
                               RunTimeMs(competitor, RunNumber), RunNumber);
    if (combinedSent)
        out.ResultToScoreboard(out.NumberOfBoards() == 1 ? 1 : 2, competitor.Bib,
                               RunRank(competitor, position, CodeCombined),
                               RunTimeMs(competitor, CodeRun1) + RunTimeMs(competitor, CodeRun2), CodeCombined);
}

// Points the running count at the competitor in slot 7 and clears it when the slot is empty. For a
// forerunner, or a bib that is not found, it returns without touching the board.
void SingleCourseTiming::UpdateScoreboardRunningTime()
{
    GuardedVoid(Module, 204, [this] {
        SingleCourseOutputs &out = Outputs();
        const QString bib = SlotBib(7);
        if (bib.isEmpty()) {
            out.ClearScoreboardCount(1);
            return;
        }
        int position = 0;
        if (!findShown(bib, position))
            return;
        const CompetitorType &competitor = CurrentHalf().Comp[position];
        if (IsForerunnerBib(competitor.Bib))
            return;
        const TimeType &run = competitor.Time[RunNumber];
        // Moving the start back by the first-run time makes the count include it: with a system
        // start of 36,000,000 ms and a first run of 45,000 ms, counting from 35,955,000 shows 45
        // seconds at the moment of the start.
        if (ProgramDefaults.TimingData.SBWorldCupFormat && RunNumber == 2 &&
            competitor.Time[1].Status == StatusTime)
            out.ScoreboardCountFrom(1, competitor.Bib, run.SystemStart - RunTimeMs(competitor, CodeRun1), RunNumber);
        else
            out.ScoreboardCountFrom(1, competitor.Bib, run.SystemStart, RunNumber);
    });
}

} // namespace pistora
