/*
 * Reorders and renumbers the current half in place and sets its start times. The list is 1-based:
 * half.Comp[1] is the first row and half.NumberComps the last. Steps build on the order the step
 * before them left, so a draw sorts first, then shuffles its top group and numbers the rows at the
 * end. Run starts are stored in microseconds of the day while prompts and published starts come in
 * milliseconds, hence the factors of 1000. The commands that ask questions check the answers first
 * and then call the plain functions that do the work.
 */
#include "frame/rules/StartOrderRules.h"

#include "frame/rules/CompetitorCommandRules.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/base/TimeEntry.h"
#include "core/model/ChangeStamps.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunTimes.h"

namespace pistora {

namespace {

constexpr const char *Module = "Main";

// A time of day in milliseconds stays below this; one in microseconds passes it 86.4 s after
// midnight.
constexpr qint64 MsPerDay = 86400000;

// Entry slot - 1 is the list position that takes that slot. Neighbouring entries form pairs whose
// positions add up to the size plus one: in the table of 8, 4+5, 8+1, 2+7 and 6+3 all give 9.
// Every position up to the size occurs exactly once, so no competitor gets two slots and no slot
// stays empty.
constexpr int Ladder8[] = {4, 5, 8, 1, 2, 7, 6, 3};
constexpr int Ladder16[] = {4, 13, 5, 12, 8, 9, 1, 16, 2, 15, 7, 10, 6, 11, 3, 14};
constexpr int Ladder32[] = {1,  32, 16, 17, 9,  24, 8,  25, 5,  28, 12, 21, 13, 20, 4,  29,
                            3,  30, 14, 19, 11, 22, 6,  27, 7,  26, 10, 23, 15, 18, 2,  31};

// A started competitor without a finish is on course; a disqualification stays.
void StartRunOne(CompetitorType &c, qint64 startMicro)
{
    TimeType &run = c.Time[1];
    run.Start = startMicro;
    // A run that already has a finish keeps its status, so a corrected start does not put a
    // finished competitor back on course.
    if (run.Status != StatusDSQ && run.Finish == 0)
        run.Status = StatusDNF;
    MarkCompetitorChanged(c);
}

} // namespace

QString AutomaticAssignmentStopWarning()
{
    return QStringLiteral("              !!!!    STOP    !!!!\r\rThis process includes changing bibs and start\r"
                          "numbers and there are already competitors with\rresults.\r\rThese should not be "
                          "reassigned once the race has\rstarted.\r\rTo continue anyway, click OK, otherwise....\r\r"
                          "please Click Cancel");
}

QString AutomaticAssignmentStepsText()
{
    return Guarded(Module, 6601, QString(), [] {
        // Read when the text is built, so the wording follows the header of the current half. The
        // bib step it lists is not part of DrawStartOrder, which ends with the start numbers.
        const QString lgb = CurrentHeader().LGB;
        return QStringLiteral("This will perform the following steps:\r\r   Sort by Points\r   Randomize Top Seed  "
                              "(top seed will be increased to accomodate ties)\r   Randomize any points tied after "
                              "the top seed\r") +
               QStringLiteral("   ") + NoPointsText() + QStringLiteral("'s will be sorted as:  ") + lgb +
               QStringLiteral(": Randomized    FIS: ") + lgb + QStringLiteral(" point order") + QStringLiteral("\r") +
               QStringLiteral("   Assign start numbers from 1") + QStringLiteral("\r") +
               QStringLiteral("   Assign bib numbers from number specified (missing bibs can be entered)") +
               QStringLiteral("\r\r") + QStringLiteral("Continue?");
    });
}

// Expects the list to be in points order already: ties are found by comparing neighbours only, so
// equal points further down would be missed.
int DrawTopSeed()
{
    return Guarded(Module, 6602, 0, [] {
        const SexType &half = CurrentHalf();
        const int n = half.NumberComps;
        const int topSeed = half.NonComp.Header.NumInTopSeed;
        if (topSeed <= 0 || n == 0)
            return 0;
        int size = qMin(topSeed, n);
        // Each pass compares the last row of the group with the one after it. With 15 asked for
        // and rows 15, 16 and 17 on equal points, the group grows to 17 and stops at row 18. The
        // size < n test comes first and keeps the look-ahead inside the list.
        while (size < n && CompetitorPoints(half.Comp[size + 1]) == CompetitorPoints(half.Comp[size]))
            ++size;
        RandomOrder(1, size);
        return size;
    });
}

void DrawStartOrder()
{
    GuardedVoid(Module, 6603, [] {
        SexType &half = CurrentHalf();
        const int n = half.NumberComps;
        if (n == 0)
            return;
        // This draw must come before the sort: it is what decides the order among equal points,
        // also below the top seed.
        RandomOrder(1, n);
        // Stable: equal points keep the random order just drawn.
        SortBySeedPoints(1, n, !half.NonComp.Header.Snowboard);
        // The top seed can only be found once the points are in order, and the numbers must follow
        // its draw or they would record the order before it.
        DrawTopSeed();
        AssignStartNumbers(half, 1, n, 1);
    });
}

QString RangeWording(int first, int last, int lastRow)
{
    // Rows 4 to 9 of 40 read "the 6 selected", as both ends count.
    if (first == 1 && last == lastRow)
        return QStringLiteral("all");
    return QStringLiteral("the ") + QString::number(last - first + 1) + QStringLiteral(" selected");
}

void CopyPublishedStarts(int first, int last)
{
    GuardedVoid(Module, 6604, [&] {
        SexType &half = CurrentHalf();
        // The range is cut to the list, so a selection that reaches the blank row below the last
        // competitor does no harm.
        for (int p = qMax(first, 1); p <= last && p <= half.NumberComps; ++p)
            StartRunOne(half.Comp[p], qint64(half.Comp[p].Time[1].AssStart) * 1000);
    });
}

void SetRunOneStarts(int first, int last, qint32 timeOfDayMs)
{
    GuardedVoid(Module, 6605, [&] {
        SexType &half = CurrentHalf();
        for (int p = qMax(first, 1); p <= last && p <= half.NumberComps; ++p)
            StartRunOne(half.Comp[p], qint64(timeOfDayMs) * 1000);
    });
}

bool AskAndSetBlockStartTime(int first, int last, QString &startTimeToSet, const QString &wording)
{
    return Guarded(Module, 6606, false, [&] {
        QString text = startTimeToSet;
        if (!ThePrompts().inputQuery(QStringLiteral("Start Time"),
                                     QStringLiteral("Start time for ") + wording +
                                         QStringLiteral(" Competitors (hh:mm:ss.ttt)"),
                                     text))
            return false;
        qint32 ms = 0;
        const bool read = ParseTimeEntry(text, ms);
        // Kept even when the entry is refused below, so the next prompt opens with what was typed.
        // Cancel leaves the earlier text.
        startTimeToSet = text;
        // No time at all would clear every start and still put the block on course.
        if (!read || ms <= 0)
            return false;
        SetRunOneStarts(first, last, ms);
        return true;
    });
}

// The range is one pursuit of its own: the lead is taken from its first row after sorting, not
// from the best time of the whole half.
int SetPursuitStarts(int first, int last, qint32 t0Ms)
{
    return Guarded(Module, 6607, 0, [&] {
        SexType &half = CurrentHalf();
        last = qMin(last, int(half.NumberComps));
        if (first < 1 || first > last)
            return 0;
        SortByRunResult(1, first, last, true);
        const TimeType &winner = half.Comp[first].Time[1];
        // Without a valid time in the first row the lead is 0. The loop clears run 2 only, so the
        // winner's run 1 stays readable.
        const qint64 lead = winner.Status == StatusTime ? RunTimeTruncated(winner, 0) : 0;
        int assigned = 0;
        for (int p = first; p <= last; ++p) {
            CompetitorType &c = half.Comp[p];
            ClearRun(c.Time[2]);
            if (c.Time[1].Status == StatusTime) {
                // With T0 at 13:00:00 (46,800,000 ms), a winner of 100.6 s and a rival of 112.9 s,
                // the times are cut to 100 s and 112 s. The winner starts at T0 and the rival 12 s
                // later, at 46,812,000 ms, stored times 1000. Widening to 64 bits first keeps the
                // product from overflowing.
                c.Time[2].Start = (qint64(t0Ms) + RunTimeTruncated(c.Time[1], 0) - lead) * 1000;
                c.Time[2].Status = StatusDNF;
                ++assigned;
            }
            // Marked for those without a run-1 time too, because their run 2 was cleared.
            MarkCompetitorChanged(c);
        }
        return assigned;
    });
}

bool PursuitSecondRunStartsCommand(int first, int last)
{
    return Guarded(Module, 6608, false, [&] {
        QString text;
        if (!ThePrompts().inputQuery(
                QStringLiteral("Start times for 2nd Run"),
                QStringLiteral("Enter the start time for the first competitor.\rStart times will be assigned for all "
                               "competitors\rbased on their result from the first run beginning\rwith the time you "
                               "give.\r\rEnter as hh:mm:ss  (for example  13:00:00)"),
                text))
            return false;
        qint32 t0 = 0;
        if (!ParseTimeEntry(text, t0) || t0 <= 0)
            return false;
        if (!ThePrompts().confirmYesNo(
                QStringLiteral("This will overwrite any existing Start Times for the 2nd Run\r\rAre you sure?")))
            return false;
        // Cut to the list the same way as in SetPursuitStarts, so the closing message compares the
        // starts given with the rows really worked on.
        const int size = qMin(last, int(CurrentHalf().NumberComps)) - first + 1;
        const int assigned = SetPursuitStarts(first, last, t0);
        ThePrompts().information(QStringLiteral("Finished\r") + QString::number(assigned) +
                                 QStringLiteral(" assigned out of ") + QString::number(qMax(size, 0)) +
                                 QStringLiteral(" competitors") + QStringLiteral("\r\r") +
                                 QStringLiteral("Start times can be viewed/modified in the Edit Competitor screen.") +
                                 QStringLiteral("\r") +
                                 QStringLiteral("Start order reports can be produced from the Report option."));
        return true;
    });
}

int AdjustRunTwoStartsToMicroseconds()
{
    return Guarded(Module, 6609, 0, [] {
        SexType &half = CurrentHalf();
        int changed = 0;
        for (int p = 1; p <= half.NumberComps; ++p) {
            TimeType &run = half.Comp[p].Time[2];
            // The value itself tells the unit. 10:00:00 kept as 36,000,000 lies below the limit
            // and becomes 36,000,000,000, which a second pass skips. A start of 0 means none and
            // is left alone.
            if (run.Start > 0 && run.Start < MsPerDay) {
                run.Start *= 1000;
                MarkCompetitorChanged(half.Comp[p]);
                ++changed;
            }
        }
        return changed;
    });
}

int SnowSeedMaximum(int numberComps)
{
    // Whole-number division rounds down: 43 competitors allow 8, and fewer than 5 allow none.
    return numberComps / 5;
}

void AssignSnowSeed(int count, int maximum)
{
    GuardedVoid(Module, 6610, [&] {
        SexType &half = CurrentHalf();
        const int n = half.NumberComps;
        // The old seeds go first so that a new draw replaces them instead of adding to them. Only
        // those who had one are marked here.
        for (int p = 1; p <= n; ++p)
            if (half.Comp[p].SnowSeed) {
                half.Comp[p].SnowSeed = false;
                MarkCompetitorChanged(half.Comp[p]);
            }
        // The maximum is bounded before the count because the count is bounded by it.
        maximum = qBound(0, maximum, n);
        count = qBound(0, count, maximum);
        // Highest start numbers first, which brings the bottom of the race to rows 1 to maximum.
        // Shuffling just those rows and seeding the first count of them draws each candidate at
        // most once.
        SortByStartNumber(1, n, false);
        RandomOrder(1, maximum);
        for (int p = 1; p <= count; ++p) {
            half.Comp[p].SnowSeed = true;
            MarkCompetitorChanged(half.Comp[p]);
        }
        // The shuffle above leaves the list out of order, so this sort must come after the
        // seeding, which goes by row.
        SortByStartNumber(1, n, true);
    });
}

bool SnowSeedCommand()
{
    return Guarded(Module, 6611, false, [] {
        for (;;) {
            const int maximum = SnowSeedMaximum(CurrentHalf().NumberComps);
            if (maximum < 1) {
                ThePrompts().warning(QStringLiteral("Not enough competitors to assign a snow seed"));
                return false;
            }
            QString text;
            if (!ThePrompts().inputQuery(QStringLiteral("Snow Seed"),
                                         QStringLiteral("# in Snow Seed (assigned to bottom 20% of race)"), text))
                return false;
            // Read as 64 bits and narrowed to int only after the range test, so a huge number is
            // refused rather than wrapped into the valid range.
            const qint64 count = StrToInt64Safe(TrimBlanks(text));
            if (count >= 1 && count <= maximum) {
                AssignSnowSeed(int(count), maximum);
                return true;
            }
            const PromptButton answer =
                ThePrompts().ask(text + QStringLiteral("\r\r") + QStringLiteral("Must be a numeric value between 1 and ") +
                                     QString::number(maximum),
                                 PromptKind::Warning, {PromptButton::Cancel, PromptButton::Retry}, PromptButton::Cancel);
            if (answer != PromptButton::Retry)
                return false;
        }
    });
}

// Rows move by swaps of neighbours, so the block and the rows it passes both keep their inner
// order. A target right after the block is accepted and returns true with no swap made.
bool MoveBlock(int first, int last, int target)
{
    return Guarded(Module, 6612, false, [&] {
        const int n = CurrentHalf().NumberComps;
        if (first < 1 || first > last || last > n || target < 1 || target > n + 1)
            return false;
        if (target >= first && target <= last)
            return false;
        if (target < first) {
            // Moving up starts with the block's top row. Rows 5 and 6 to target 3: row 5 climbs to
            // 3, then row 6 climbs to 4.
            for (int i = first; i <= last; ++i)
                for (int p = i; p > target + (i - first); --p)
                    SwapCompetitors(p - 1, p);
        } else {
            // Moving down starts with the bottom row, so it clears the way for the others. Rows 2
            // and 3 to target 6 give 2 places: row 3 goes to 5, then row 2 to 4, just before the
            // old row 6.
            const int places = target - 1 - last;
            for (int i = last; i >= first; --i)
                for (int k = 0; k < places; ++k)
                    SwapCompetitors(i + k, i + k + 1);
        }
        return true;
    });
}

int BracketSize(int pgsNumQualify)
{
    switch (pgsNumQualify) {
    case 0:
        return 8;
    case 1:
        return 16;
    case 2:
        return 32;
    default:
        return 0;
    }
}

// Slot 1 of a bracket of 8 gives position 4 and slot 4 gives position 1. An unknown size or a slot
// outside the bracket gives 0, which is no list position.
int BracketPosition(int size, int slot)
{
    if (slot < 1 || slot > size)
        return 0;
    switch (size) {
    case 8:
        return Ladder8[slot - 1];
    case 16:
        return Ladder16[slot - 1];
    case 32:
        return Ladder32[slot - 1];
    default:
        return 0;
    }
}

void AssignBracketLadder()
{
    GuardedVoid(Module, 6613, [] {
        SexType &half = CurrentHalf();
        // Everyone is reset before the size is checked, so a half too small for its bracket keeps
        // no slots of an earlier one.
        for (int p = 1; p <= half.NumberComps; ++p)
            half.Comp[p].LadderPosition = 999;
        const int size = BracketSize(half.NonComp.Header.PGSNumQualify);
        if (size == 0 || half.NumberComps < size)
            return;
        // The size comes from BracketSize and the slot stays within it, so BracketPosition cannot
        // return 0 here.
        for (int slot = 1; slot <= size; ++slot)
            half.Comp[BracketPosition(size, slot)].LadderPosition = slot;
    });
}

} // namespace pistora
