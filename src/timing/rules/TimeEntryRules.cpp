/*
 * Writes a typed result, time of day or gate straight into one run of a competitor. The mode is
 * first turned into a run number, and a run outside 1..MaxRuns is turned away before the run array
 * is touched. Both entry functions edit the run by reference, and only a real difference gets an
 * audit line and then the competitor's change mark. A false return therefore means either a
 * refusal or an entry that changed nothing.
 */
#include "timing/rules/TimeEntryRules.h"
#include "core/model/AuditReasons.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/base/TimeEntry.h"
#include "core/model/ChangeStamps.h"
#include "core/order/Sort.h"
#include "core/results/RunStatus.h"

namespace pistora {

namespace {

const char *const Module = "TimeEntry";

// Typed results and gates are audited under the first reason, typed times of day under the second.
const QString &ResultReason = TimeEntryCompetitorsTabReason;
const QString &TimeOfDayReason = TODEntryCompetitorsTabReason;

// The run without its audit lines: what decides whether an entry changed anything.
bool SameRun(TimeType a, TimeType b)
{
    // Both runs are copies, so levelling the audit here leaves the competitor's own audit lines
    // alone.
    a.Audit = b.Audit;
    return a == b;
}

} // namespace

int TimeEntryRun(int mode)
{
    // The tens digit is the run of a time-of-day mode: 21 / 10 gives run 2, while mode 2 is
    // already the run.
    return IsTimeOfDayEntryMode(mode) ? mode / 10 : mode;
}

QString TimeEntryShownText(const CompetitorType &competitor, int mode, bool crossCountry)
{
    return Guarded(Module, 101, QString(), [&] {
        const int run = TimeEntryRun(mode);
        if (run < 1 || run > MaxRuns)
            return QString();
        if (IsTimeOfDayEntryMode(mode)) {
            const TimeType &r = competitor.Time[run];
            // The last digit picks the time: 11 and 21 end in 1 and show the start, 12 and 22 show
            // the finish. A stored 0 means no time and shows as an empty field, not as midnight.
            const qint64 t = mode % 10 == 1 ? r.Start : r.Finish;
            return t == 0 ? QString() : TrimBlanks(FormatTime64(15, t));
        }
        return TrimBlanks(crossCountry ? XCResultText(competitor, run) : RunResultText(competitor, run));
    });
}

bool TimeEntryGateShown(const CompetitorType &competitor, int mode)
{
    const int run = TimeEntryRun(mode);
    return !IsTimeOfDayEntryMode(mode) && run >= 1 && run <= MaxRuns && competitor.Time[run].Status == 4;
}

bool EnterTimeEntryResult(CompetitorType &competitor, int mode, const QString &text)
{
    return Guarded(Module, 102, false, [&] {
        const int run = TimeEntryRun(mode);
        if (run < 1 || run > MaxRuns)
            return false;
        TimeType &r = competitor.Time[run];
        // The run is edited in place below, so its old state must be copied first; without it
        // SameRun would have nothing to compare with.
        const TimeType before = r;
        if (IsTimeOfDayEntryMode(mode)) {
            QString typed = text;
            qint64 t = 0;
            if (!ParseTimeEntryMicro(typed, t))
                return false;
            if (mode % 10 == 1) {
                r.Start = t;
            } else {
                // Both refusals come before Finish is written, so a refused entry leaves the run
                // as it was. A start of 0 counts as no start, and a finish equal to the start is
                // accepted.
                if (r.Start == 0) {
                    ThePrompts().error(text + QStringLiteral("\r") +
                                       QStringLiteral("Cannot assign a finish time of Day to a competitor without a start!"));
                    return false;
                }
                if (t < r.Start) {
                    ThePrompts().error(text + QStringLiteral("\r\r") +
                                       QStringLiteral("Start is later than the finish you are trying to assign!") +
                                       QStringLiteral("\r") + QStringLiteral("Start is ") +
                                       TrimBlanks(FormatTime64(15, r.Start)));
                    return false;
                }
                r.Finish = t;
                // A disqualification is a decision of the jury: a typed finish does not erase it unasked.
                const bool disqualified = r.Status == 4 || r.Status == 5;
                // Finish is already stored at this point. Answering no keeps the DSQ or DNQ but
                // not the old finish, so the entry can still count as a change and be audited.
                if (!disqualified ||
                    ThePrompts().confirmYesNo(QStringLiteral("Bib ") + competitor.Bib + QStringLiteral(" is ") +
                                              (r.Status == 4 ? QStringLiteral("DSQ") : QStringLiteral("DNQ")) +
                                              QStringLiteral(" in this run.\r\rSet the status to TIME?")))
                    r.Status = 1;
            }
            // Typing the same time again ends here, unless it also turned the status to TIME,
            // which SameRun sees as a difference.
            if (SameRun(r, before))
                return false;
            // The audit text is built from the run after the edit, so this must follow the writes
            // to Start, Finish and Status.
            AddAuditLine(r, RunResultTextWithGate(competitor, run), TimeOfDayReason);
            MarkCompetitorChanged(competitor);
            return true;
        }
        // The text may set more than a time, so the whole run is compared afterwards and not a
        // single field.
        StatusFromText(r, text);
        if (SameRun(r, before))
            return false;
        AddAuditLine(r, RunResultTextWithGate(competitor, run), ResultReason);
        MarkCompetitorChanged(competitor);
        return true;
    });
}

bool EnterTimeEntryGate(CompetitorType &competitor, int mode, const QString &text)
{
    return Guarded(Module, 103, false, [&] {
        const int run = TimeEntryRun(mode);
        if (IsTimeOfDayEntryMode(mode) || run < 1 || run > MaxRuns)
            return false;
        // The run's status is not looked at here; the caller relies on TimeEntryGateShown to offer
        // the field only for a DSQ.
        TimeType &r = competitor.Time[run];
        const qint32 gate = qint32(StrToInt64Safe(text));
        if (gate == r.GateNumber)
            return false;
        r.GateNumber = gate;
        AddAuditLine(r, RunResultTextWithGate(competitor, run), ResultReason);
        MarkCompetitorChanged(competitor);
        return true;
    });
}

bool SortForTimeEntry(SexType &half, int mode, bool timingScreenShowing)
{
    return Guarded(Module, 104, false, [&] {
        if (timingScreenShowing)
            return false;
        // In a two-run race mode 2 sorts by the final results and mode 1 by run 1; in a one-run
        // race mode 1 already gives the final results.
        if (half.NonComp.Header.NumRuns == mode)
            SortResultsPointsTieBreak(half, 1, half.NumberComps);
        else
            SortByRunResult(half, 1, 1, half.NumberComps, true);
        return true;
    });
}

QString TimeEntryNoSortText()
{
    return QStringLiteral("The list is not sorted while a timing screen is open: the screen takes its next "
                          "starter from the list's order.");
}

} // namespace pistora
