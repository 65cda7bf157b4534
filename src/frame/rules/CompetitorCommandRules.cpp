/*
 * Carries out list commands on a half: deleting, finding, numbering, clearing and hiding
 * competitors, and queueing changes for live results. The plain functions take the half and a
 * range of 1-based positions, cut the range to the list and change it without asking. The
 * ...Command functions work on the current half: they ask the questions first, then call the plain
 * ones, and their result tells the window about the refill. Guarded bodies each carry a number of
 * their own, so a new one needs an unused number.
 */
#include "frame/rules/CompetitorCommandRules.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/ChangeStamps.h"
#include "core/model/CompanionQueue.h"
#include "core/model/Hiding.h"
#include "core/model/NameParts.h"
#include "core/model/TimingLogData.h"
#include "core/base/Prompts.h"
#include "core/results/Lookup.h"

#include <QSet>

namespace pistora {

namespace {

constexpr const char *Module = "Main";

// Looks at the current half alone, whichever half a caller may be working on. A race id of 0 or a
// set RTDontSend keeps both queue functions below from sending.
bool LiveResultsRegistered()
{
    const RTDataType &rt = CurrentHalf().NonComp.RTData;
    return rt.RTRaceID != 0 && !rt.RTDontSend;
}

} // namespace

QString DeleteConfirmationText(const SexType &half, int top, int bottom)
{
    return Guarded(Module, 6501, QString(), [&] {
        QString text;
        // Stops at the name limit as well as at the bottom row. Rows 3 to 22 are 20 competitors: 3
        // to 17 are named, then the dots and "A total of 20" follow. With exactly 15 rows there is
        // no total line.
        for (int p = top; p <= bottom && p < top + DeleteMessageNames; ++p)
            text += half.Comp[p].Name + u'\r';
        const int count = bottom - top + 1;
        if (count > DeleteMessageNames)
            text += QStringLiteral(".\r.\r.\rA total of ") + QString::number(count) + QStringLiteral(" Competitors\r");
        text += count == 1 ? QStringLiteral("\rAre you sure you want to delete this competitor ?")
                           : QStringLiteral("\rAre you sure you want to delete these competitors ?");
        return text;
    });
}

int DeleteCompetitors(SexType &half, int top, int bottom)
{
    return Guarded(Module, 6502, 0, [&] {
        int deleted = 0;
        // Goes from the bottom up because a deletion moves the later competitors up one place;
        // going down the list would step over the one that moved into the gap. Refused deletions
        // are not counted.
        for (int p = qMin(bottom, int(half.NumberComps)); p >= qMax(top, 1); --p)
            if (DeleteCompetitor(half, p))
                ++deleted;
        return deleted;
    });
}

int FindCompetitorRow(const SexType &half, const QString &text, int currentRow)
{
    return Guarded(Module, 6503, 0, [&] {
        const QString wanted = UpperCaseAscii(TrimBlanks(text));
        const int n = half.NumberComps;
        if (wanted.isEmpty() || n == 0)
            return 0;
        // The grid shows the list only, so a forerunner's slot is no find.
        if (int p = 0; FindCompetitorByBib(half, wanted, p, ForerunnerForms::Plain) && p <= n)
            return p;
        const int current = qBound(0, currentRow, n);
        // With 5 competitors and row 3 current, the steps try 4, 5, 1 and 2. With no current row
        // (0) one more step is made, so 1 to 5 are tried. The modulo does the wrap, and adding 1
        // afterwards keeps the position 1-based.
        for (int step = 1; step < n + (current == 0 ? 1 : 0); ++step) {
            const int p = (current + step - 1) % n + 1;
            if (UpperCaseAscii(CompetitorLastName(half.Comp[p])).startsWith(wanted))
                return p;
        }
        return 0;
    });
}

void AssignStartNumbers(SexType &half, int first, int last, qint64 firstValue)
{
    GuardedVoid(Module, 6504, [&] {
        first = qMax(first, 1);
        last = qMin(last, int(half.NumberComps));
        if (first > last)
            return;
        // Has to come before the held numbers are collected, or the range would be kept from
        // reusing its own old numbers.
        for (int p = first; p <= last; ++p)
            half.Comp[p].StartNumber.clear();
        // Every number held anywhere in the list is skipped; the range itself holds none now.
        QSet<qint64> held;
        for (int p = 1; p <= half.NumberComps; ++p)
            if (!half.Comp[p].StartNumber.isEmpty())
                held.insert(StrToInt64Safe(half.Comp[p].StartNumber));
        qint64 value = firstValue;
        for (int p = first; p <= last; ++p) {
            // If others hold 2 and 3, a range of three numbered from 1 gets 1, 4 and 5. The value
            // moves on after each use, so no number is given twice within the range.
            while (held.contains(value))
                ++value;
            half.Comp[p].StartNumber = QString::number(value);
            ++value;
            MarkCompetitorChanged(half.Comp[p]);
        }
    });
}

void AssignStartNumbersFrom(qint64 value, int first, int last)
{
    AssignStartNumbers(CurrentHalf(), first, last, value);
}

void ClearBibs(SexType &half, int first, int last)
{
    GuardedVoid(Module, 6505, [&] {
        // A range that lies outside the list, or has last before first, changes nothing.
        for (int p = qMax(first, 1); p <= last && p <= half.NumberComps; ++p) {
            half.Comp[p].Bib.clear();
            MarkCompetitorChanged(half.Comp[p]);
        }
    });
}

void ClearStartNumbers(SexType &half, int first, int last)
{
    GuardedVoid(Module, 6506, [&] {
        for (int p = qMax(first, 1); p <= last && p <= half.NumberComps; ++p) {
            half.Comp[p].StartNumber.clear();
            MarkCompetitorChanged(half.Comp[p]);
        }
    });
}

void ClearTimes(SexType &half, int first, int last)
{
    GuardedVoid(Module, 6507, [&] {
        for (int p = qMax(first, 1); p <= last && p <= half.NumberComps; ++p) {
            CompetitorType &c = half.Comp[p];
            for (int run = 1; run <= MaxRuns; ++run)
                ClearRun(c.Time[run]);
            // Judged and heat rounds are replaced by fresh default records, so no single score can
            // be left behind. The round arrays are used from 1, like the runs.
            for (int round = 1; round <= MaxJudgedRounds; ++round)
                c.HalfPRound[round] = HalfPipeScoresType();
            c.SnowboardPreQ = false;
            for (int round = 1; round <= MaxCrossRounds; ++round)
                c.BXRound[round] = BXScoresType();
            MarkCompetitorChanged(c);
        }
    });
}

int HideNonCanadians(SexType &half)
{
    return Guarded(Module, 6508, 0, [&] {
        int hidden = 0;
        // Starts at the last position so that a competitor leaving the list cannot shift one that
        // is still to be looked at. An empty team is not CAN and is hidden too, while " can "
        // stays. Only successful hidings are counted.
        for (int p = half.NumberComps; p >= 1; --p)
            if (UpperCaseAscii(TrimBlanks(half.Comp[p].Team)) != QLatin1String("CAN") && HideCompetitor(half, p))
                ++hidden;
        return hidden;
    });
}

QString StartNumbersStopWarning(bool reassign)
{
    return QStringLiteral("              !!!!    STOP    !!!!\r\rThere are Competitors with results.\r\rStart Numbers ") +
           (reassign ? QStringLiteral("should not be reassigned once the") : QStringLiteral("should not be changed once the")) +
           QStringLiteral("\rrace has started. Start Numbers are there to\rpreserve the original start order and are "
                          "used\rfor breaking ties correctly.\r\rTo continue anyway, click OK, otherwise....\r\r"
                          "please Click Cancel");
}

namespace {

// `all` is a whole sentence, `selected` just the beginning of one. Both ends of the range count: 4
// to 9 gives "6 selected competitors".
QString RangeText(bool wholeList, int first, int last, const QString &all, const QString &selected)
{
    return wholeList ? all : selected + QString::number(last - first + 1) + QStringLiteral(" selected competitors");
}

} // namespace

bool ReassignStartNumbersCommand(bool wholeList, int first, int last)
{
    return Guarded(Module, 6511, false, [&] {
        SexType &half = CurrentHalf();
        // The warning comes up only when there are results, and Cancel ends the command before a
        // number is touched.
        if (ResultsExist(half) && !ThePrompts().confirmOkCancel(StartNumbersStopWarning(true)))
            return false;
        if (wholeList) {
            // The whole list is numbered from 1 to its end here, whatever first and last say.
            // Declining the question still returns true, so the grid is refilled without a change.
            if (ThePrompts().confirmOkCancel(
                    QStringLiteral("This will set Start Numbers for all competitors starting with '1'")))
                AssignStartNumbersFrom(1, 1, half.NumberComps);
            return true;
        }
        // Kept outside the loop so that a rejected entry stands in the box again for correction.
        QString value = QStringLiteral("1");
        for (;;) {
            if (!ThePrompts().inputQuery(QStringLiteral("Start Numbers"),
                                         QStringLiteral("First Start Number to use for selected competitors"), value))
                return true;
            // 0 stands for "not a number" here, so a typed 0 is turned down as well and asked for
            // again.
            if (const qint64 firstValue = StrToInt64Safe(TrimBlanks(value)); firstValue != 0) {
                AssignStartNumbersFrom(firstValue, first, last);
                return true;
            }
            const PromptButton answer =
                ThePrompts().ask(value + QStringLiteral("\r\r") + QStringLiteral("Must be a numeric value"),
                                 PromptKind::Warning, {PromptButton::Ok, PromptButton::Cancel}, PromptButton::Ok);
            // Cancel on this message returns false, unlike Cancel on the input box above, which
            // returns true.
            if (answer != PromptButton::Ok)
                return false;
        }
    });
}

bool ClearStartNumbersCommand(bool wholeList, int first, int last)
{
    return Guarded(Module, 6512, false, [&] {
        SexType &half = CurrentHalf();
        if (ResultsExist(half) && !ThePrompts().confirmOkCancel(StartNumbersStopWarning(false)))
            return false;
        if (!ThePrompts().confirmYesNo(RangeText(wholeList, first, last,
                                                 QStringLiteral("Clear Start Numbers for all competitors (this cannot be undone)"),
                                                 QStringLiteral("Clear Start Numbers for the "))))
            return false;
        // Uses the given range even for the whole list: wholeList only changes the wording, so the
        // caller must pass 1 to the last position in that case.
        ClearStartNumbers(half, first, last);
        return true;
    });
}

bool ClearBibsCommand(bool wholeList, int first, int last)
{
    return Guarded(Module, 6513, false, [&] {
        // Results bring no extra warning here, unlike with the start numbers; the one question is
        // all that stands before the clearing.
        if (!ThePrompts().confirmYesNo(RangeText(wholeList, first, last,
                                                 QStringLiteral("Clear Bibs for all competitors (this cannot be undone)"),
                                                 QStringLiteral("Clear Bibs for the "))))
            return false;
        ClearBibs(CurrentHalf(), first, last);
        return true;
    });
}

bool ClearTimesCommand(bool wholeList, int first, int last)
{
    return Guarded(Module, 6514, false, [&] {
        if (!ThePrompts().confirmYesNo(
                RangeText(wholeList, first, last,
                          QStringLiteral("Clear all time information for all competitors (this cannot be undone)"),
                          QStringLiteral("Clear times for the "))))
            return false;
        SexType &half = CurrentHalf();
        ClearTimes(half, first, last);
        // The log belongs to the whole race, so clearing a selection leaves it alone.
        if (wholeList)
            ClearLog();
        RawDataLines().clear();
        // Queued after the clearing, so the rows are already empty when they are reported. The
        // limits match those in ClearTimes, so the same rows are cleared and reported.
        for (int p = qMax(first, 1); p <= last && p <= half.NumberComps; ++p)
            QueueLiveResultsChange(p);
        return true;
    });
}

void QueueLiveResultsChange(int position)
{
    GuardedVoid(Module, 6509, [&] {
        // Positions outside the list are dropped silently, so callers need not check theirs first.
        if (LiveResultsRegistered() && position >= 1 && position <= CurrentHalf().NumberComps)
            QueueRTTask(u'C', position, QStringLiteral("A"));
    });
}

int QueueLiveResultsListing()
{
    // 0 is returned both when nothing had to be sent and when everything fitted into the queue.
    return Guarded(Module, 6510, 0, [&] { return LiveResultsRegistered() ? QueueRTFullUpload() : 0; });
}

} // namespace pistora
