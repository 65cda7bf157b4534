// What the single-course screen's grids hold and show: the operations that move bibs between the
// gate, the course, the finished and the DNF list, and the drawing of every other cell from the
// race. Drawing only looks competitors up: a bib deleted from the list meanwhile shows as a bare
// bib, it never raises a question from a repaint.

#include "timing/rules/SingleCourseTiming.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/ChangeStamps.h"
#include "core/order/Sort.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "timing/rules/SingleCourseOutputs.h"
#include "timing/rules/TimingDisplayPass.h"

#include <algorithm>

namespace pistora {

namespace {

// Moves bibs between the screen's grids and draws the remaining cells from the race. On the course
// and finished grids the bib in column 1 is the real content: operations shift only that column,
// and FillTimingRow derives the rest from it at the next redraw. A course slot is an odd row with
// a detail line below it, and slots fill from 7 towards 1. Redraws open a DisplayScope, so nested
// ones share their look-ups and one clock reading. The DNF list differs in that its cells are
// written when the bib is added.
const char *const Module = "SingleCourse";

// What a speed-trap text reads when no speed can be computed.
const char *const NoSpeed = "    ? ";

QString ClassText(const CompetitorType &competitor)
{
    const QChar sex = competitor.MastersSex;
    // In a Masters race the sex goes in front, so class "B3" reads "F B3". Other values of
    // MastersSex leave the class as it is.
    if (CurrentHeader().Masters && (sex == u'F' || sex == u'M'))
        return QString(sex) + QLatin1Char(' ') + competitor.CompClass;
    return competitor.CompClass;
}

} // namespace

// ---- one redraw ---------------------------------------------------------------------------------

// The look-ups of one redraw (the redraw after a finish fills 20 rows), and the clock read once
// for every running time of it.
class SingleCourseTiming::DisplayPass {
public:
    explicit DisplayPass(ForerunnerForms forms) : lookups(CurrentHalf(), forms) {}
    TimingDisplayPass lookups;
    // Negative until the first running time of the pass reads the clock.
    qint64 nowMs = -1;
};

// Puts its pass into timing_.pass_ for as long as the scope lives. Only the outermost scope does
// so; an inner one leaves the existing pass in use.
class SingleCourseTiming::DisplayScope {
public:
    explicit DisplayScope(SingleCourseTiming &timing) : timing_(timing), pass_(timing.Forms())
    {
        if (timing_.pass_)
            return; // a redraw inside a redraw shares the pass
        timing_.pass_ = &pass_;
        owner_ = true;
    }
    ~DisplayScope()
    {
        // Only the owner clears the pointer. An inner scope doing it would end the sharing while
        // the outer redraw is still going, and leaving it set would point to a destroyed pass.
        if (owner_)
            timing_.pass_ = nullptr;
    }

private:
    SingleCourseTiming &timing_;
    DisplayPass pass_;
    bool owner_ = false;
};

bool SingleCourseTiming::findForDisplay(const QString &shownBib, int &position)
{
    // Without an open DisplayScope the look-up goes directly to the race, so a single row can also
    // be filled outside a full redraw. The two helpers below follow the same rule.
    if (!pass_)
        return findShown(shownBib, position);
    return pass_->lookups.Find(shownBib, position);
}

int SingleCourseTiming::rankForDisplay(const CompetitorType &competitor, int position, int code)
{
    if (!pass_)
        return RunRank(competitor, position, code);
    return pass_->lookups.Rank(competitor, position, code);
}

QString SingleCourseTiming::resultWithRankForDisplay(const CompetitorType &competitor, int code)
{
    if (!pass_)
        return RunResultTextWithRank(competitor, code);
    return pass_->lookups.ResultWithRank(competitor, code);
}

// ---- grid operations --------------------------------------------------------------------------

bool SingleCourseTiming::IsBibOnCourse(const QString &bib) const
{
    // Free slots hold an empty bib, so an empty argument would otherwise match one of them. The
    // bib is compared as given and must already be in its shown form.
    if (bib.isEmpty())
        return false;
    for (int slot : OnCourseSlots)
        if (SlotBib(slot) == bib)
            return true;
    return false;
}

void SingleCourseTiming::RemoveFromCourse(const QString &bib)
{
    GuardedVoid(Module, 301, [&] {
        const QString wanted = shown(bib);
        if (wanted.isEmpty())
            return;
        for (int found : OnCourseSlots) {
            if (SlotBib(found) != wanted)
                continue;
            // Later starters move up to close the gap, and going down from the found slot reads
            // each bib before it is overwritten. With 14, 13 and 12 in slots 3, 5 and 7, removing
            // 13 leaves 14 in slot 5 and 12 in slot 7.
            for (int r = found; r >= 3; r -= 2)
                OnCourseGrid.SetCell(r, 1, SlotBib(r - 2));
            OnCourseGrid.SetCell(1, 1, QString());
            return;
        }
    });
}

void SingleCourseTiming::InsertFinished(const QString &bib, int row)
{
    GuardedVoid(Module, 302, [&] {
        if (row < 0 || row >= MaxFinishedRows + 1)
            return;
        TTimingGrid &grid = FinishedGrid;
        // An empty list still has one blank row, which the first finisher takes instead of getting
        // a new one.
        const bool singleEmptyRow = grid.RowCount() == 1 && grid.Cell(0, 1).isEmpty();
        // At MaxFinishedRows the grid stops growing, and the shift below then pushes the bib in
        // the last row out.
        if (!singleEmptyRow && grid.RowCount() < MaxFinishedRows)
            grid.SetRowCount(grid.RowCount() + 1);
        // Runs from the bottom up so that no bib is overwritten before it is copied. Inserting 13
        // at row 0 of 12, 11 gives 13, 12, 11. Only bibs move; the other columns wait for the next
        // redraw.
        for (int r = grid.RowCount() - 1; r >= row + 1; --r)
            grid.SetCell(r, 1, grid.Cell(r - 1, 1));
        grid.SetCell(row, 1, shown(bib));
    });
}

void SingleCourseTiming::RemoveFromFinished(const QString &bib)
{
    GuardedVoid(Module, 303, [&] {
        const QString wanted = shown(bib);
        TTimingGrid &grid = FinishedGrid;
        for (int r = 0; r < grid.RowCount(); ++r) {
            if (wanted.isEmpty() || grid.Cell(r, 1) != wanted)
                continue;
            // The last row is cleared rather than removed, which leaves the single blank row that
            // InsertFinished looks for.
            if (grid.RowCount() > 1)
                grid.RemoveRow(r);
            else
                grid.ClearRow(r);
            break;
        }
        // Happens even when no row matched. The queue is given the stored form of the bib, not the
        // shown one.
        Outputs().RemoveFromDigitalScoreboardQueue(ForerunnerBibToStore(wanted, Forms()));
    });
}

void SingleCourseTiming::AddToDNFList(const QString &bib)
{
    GuardedVoid(Module, 304, [&] {
        int position = 0;
        if (!findShown(bib, position))
            return;
        CompetitorType &competitor = CurrentHalf().Comp[position];
        TTimingGrid &grid = TrashGrid;
        // Row 0 is never used for a bib, so an empty list is two rows with nothing in row 1. That
        // row is filled first; later entries are inserted above the older ones.
        const bool empty = grid.RowCount() == 2 && grid.Cell(1, 0).isEmpty();
        if (!empty)
            grid.InsertRow(1);
        // Has to be tested before SetRunStatus, after which the status would already be DNF.
        // Adding somebody who is a DNF already keeps the earlier DNFTime.
        if (competitor.Time[RunNumber].Status != StatusDNF)
            DNFTime = NowDateTime();
        SetRunStatus(competitor, RunNumber, StatusDNF);
        grid.SetCell(1, 0, shown(competitor.Bib));
        grid.SetCell(1, 1, competitor.Name);
        if (RunNumber == 2)
            grid.SetCell(1, 2, RunResultTextWithRank(competitor, CodeRun1));
        MarkCompetitorChanged(competitor);
    });
}

void SingleCourseTiming::RemoveFromDNFList(const QString &bib)
{
    GuardedVoid(Module, 305, [&] {
        const QString wanted = shown(bib);
        TTimingGrid &grid = TrashGrid;
        for (int r = 1; r < grid.RowCount(); ++r) {
            if (wanted.isEmpty() || grid.Cell(r, 0) != wanted)
                continue;
            // Keeps at least two rows, the state AddToDNFList takes for an empty list.
            if (grid.RowCount() > 2)
                grid.RemoveRow(r);
            else
                grid.ClearRow(r);
            return;
        }
    });
}

// ---- drawing ----------------------------------------------------------------------------------

void SingleCourseTiming::FillTimingRow(TTimingGrid &grid, int row, const QString &bib)
{
    GuardedVoid(Module, 306, [&] {
        // The grid is recognised by its address, so callers must pass the member itself, not a
        // copy. What is neither course nor gate is drawn as a result list, which covers the
        // finished and leaders grids.
        const bool onCourse = &grid == &OnCourseGrid;
        const bool start = &grid == &StartGrid;
        const int columns = grid.ColumnCount();
        int position = 0;
        // An empty or unknown bib keeps only its bib cell. The other cells are blanked, and on the
        // course the detail line too, so nothing of the previous competitor stays behind.
        if (bib.isEmpty() || !findForDisplay(bib, position)) {
            for (int c = 0; c < columns; ++c)
                grid.SetCell(row, c, c == 1 ? bib : QString());
            if (onCourse)
                grid.ClearRow(row + 1);
        } else {
            const SexType &half = CurrentHalf();
            const HeaderDataType &header = half.NonComp.Header;
            const CompetitorType &competitor = half.Comp[position];
            const TimeType &run = competitor.Time[RunNumber];
            grid.SetCell(row, 1, shown(competitor.Bib));
            QString name = competitor.Name;
            if (Outputs().DakControlsAvailable() && bib == BibToDak)
                name += QStringLiteral("<Dak>");
            grid.SetCell(row, 2, name);
            grid.SetCell(row, 3, competitor.Team);
            grid.SetCell(row, 4, competitor.ClubQuota);
            grid.SetCell(row, 5, ClassText(competitor));
            // On the course in run 1, column 6 is needed for the running time, so the run 1 result
            // is left out there.
            if (!onCourse || RunNumber == 2)
                grid.SetCell(row, 6, resultWithRankForDisplay(competitor, CodeRun1));
            if (onCourse) {
                qint64 now = pass_ ? pass_->nowMs : -1;
                // The first course row of a pass reads the clock and the others reuse it, so all
                // running times refer to the same moment.
                if (now < 0) {
                    now = TimeOfDayMs();
                    if (pass_)
                        pass_->nowMs = now;
                }
                // Whole seconds only: a start at 36000000 seen at 36065400 gives 65. The column is
                // 6 in run 1 and 7 in run 2, and nothing is written before a full second has
                // passed.
                const qint64 seconds = (now - run.SystemStart) / 1000;
                if (seconds > 0)
                    grid.SetCell(row, 5 + RunNumber, PadLeft(TrimBlanks(FormatSeconds(seconds, 5)), 8));
                const int line = row + 1;
                const int splits = qMin(header.NumIntervals, MaxIntervals);
                if (splits > 0) {
                    grid.SetCell(line, 1, shown(competitor.Bib));
                    QString text = QStringLiteral("Int");
                    for (int i = 1; i <= splits; ++i) {
                        // Spreads the splits over columns 2 to 4. With five splits, 1 and 2 go to
                        // column 2 when i is 3, split 3 goes to column 3 when i is 4, and 4 and 5
                        // go to column 4 after the loop.
                        if (i == 3 || i == 4) {
                            grid.SetCell(line, i - 1, text);
                            text.clear();
                        }
                        // Interval result codes are the run's ten plus the split: split 2 is 12 in
                        // run 1 and 22 in run 2.
                        const int code = i + 10 * RunNumber;
                        // An interval of -1 marks a missed split. It is tested first so that it is
                        // not read as a time.
                        if (run.Interval[i] == -1)
                            text += QString::number(i) + QStringLiteral("=missed  ");
                        else if (RunTimeMs(competitor, code) != 0)
                            text += QString::number(i) + QLatin1Char('=') +
                                    TrimBlanks(RunResultText(competitor, code) + QStringLiteral(" (") +
                                               QString::number(rankForDisplay(competitor, position, code)) +
                                               QLatin1Char(')')) +
                                    Blanks(3);
                        else
                            text += Blanks(10);
                    }
                    // Writes what the loop still holds; the column has to agree with where the
                    // loop last broke the text.
                    grid.SetCell(line, splits <= 2 ? 2 : splits == 3 ? 3 : 4, text);
                }
                const int traps = qMin(header.ST.STNumSTs, MaxSpeedTraps);
                if (traps > 0) {
                    QString speed;
                    // Counts down so that the highest-numbered trap with a speed is shown. The
                    // "ST2=" prefix appears only when there are several traps, and without any
                    // speed the cell is emptied.
                    for (int trap = traps; trap >= 1; --trap) {
                        const QString withUnit = SpeedWithUnitText(run, trap);
                        if (withUnit != QLatin1String(NoSpeed)) {
                            speed = (traps > 1 ? QStringLiteral("ST") + QString::number(trap) + QLatin1Char('=')
                                               : QString()) +
                                    withUnit;
                            break;
                        }
                    }
                    grid.SetCell(line, 6, speed);
                }
            } else if (!start) {
                // The rank follows the run being timed: run 1 alone, later the combined result. A
                // rank of 0 leaves the cell blank.
                const int rank = rankForDisplay(competitor, position, RunNumber == 1 ? CodeRun1 : CodeCombined);
                grid.SetCell(row, 0, rank != 0 ? QString::number(rank) : QString());
                if (header.NumRuns == 2) {
                    grid.SetCell(row, 7, resultWithRankForDisplay(competitor, CodeRun2));
                    grid.SetCell(row, 8, resultWithRankForDisplay(competitor, CodeCombined));
                }
            }
        }
        // Both flags follow the bib cells and are renewed with each row drawn. A false start needs
        // somebody in slot 7; a false finish needs a newest finisher and a free slot 1 to shift
        // into.
        FalseStartEnabled = !SlotBib(7).isEmpty();
        FalseFinishEnabled = !FinishedGrid.Cell(0, 1).isEmpty() && SlotBib(1).isEmpty();
    });
}

// The course is redrawn on each call, the finished list only when RefreshCounter is exactly 2, and
// the leaders when it is 0 or less. Drawing the leaders sets the counter back to 3.
void SingleCourseTiming::refreshGrids()
{
    // One redraw after the handlers: the race stands still until it is done.
    const DisplayScope pass(*this);
    RefreshOnCourseRows();
    if (RefreshCounter == 2)
        RefreshFinishedRows();
    if (RefreshCounter <= 0) {
        RefreshLeadersGrid();
        RefreshCounter = 3;
    }
}

void SingleCourseTiming::RefreshOnCourseRows()
{
    const DisplayScope pass(*this);
    for (int slot : {1, 3, 5, 7})
        FillTimingRow(OnCourseGrid, slot, SlotBib(slot));
}

void SingleCourseTiming::RefreshFinishedRows()
{
    const DisplayScope pass(*this);
    for (int r = 0; r < FinishedGrid.RowCount(); ++r)
        FillTimingRow(FinishedGrid, r, FinishedGrid.Cell(r, 1));
}

void SingleCourseTiming::RefreshLeadersGrid()
{
    GuardedVoid(Module, 307, [this] {
        const DisplayScope pass(*this);
        const int code = RunNumber == 1 ? CodeRun1 : CodeCombined;
        const SexType &half = CurrentHalf();
        // Fills the shared SortKeys for this code and must run before the sort, which compares
        // positions through them.
        BuildResultKeys(code);
        // A list of positions of its own, so the half's list order is left alone.
        QList<int> order;
        for (int p = 1; p <= half.NumberComps; ++p)
            order << p;
        std::stable_sort(order.begin(), order.end(), [](int a, int b) { return SortKeys[a] < SortKeys[b]; });
        int leaders = 0;
        for (int p : order) {
            if (leaders >= MaxLeaders)
                break;
            const CompetitorType &competitor = half.Comp[p];
            // Competitors without a time are passed over and do not use up one of the MaxLeaders
            // places.
            if (RunTimeMs(competitor, code) == 0)
                continue;
            ++leaders;
            // Leader n stands in row n, because row 0 is left alone, so the grid needs n + 1 rows.
            if (leaders >= LeadersGrid.RowCount())
                LeadersGrid.SetRowCount(leaders + 1);
            FillTimingRow(LeadersGrid, leaders, shown(competitor.Bib));
        }
        // Rows beyond the leaders go, so a competitor who lost a time is not left showing.
        if (LeadersGrid.RowCount() > leaders + 1)
            LeadersGrid.SetRowCount(qMax(2, leaders + 1));
        // At least two rows remain, so with no leaders row 1 is blanked to remove the former one.
        if (leaders == 0)
            FillTimingRow(LeadersGrid, 1, QString());
    });
}

void SingleCourseTiming::ShowMinimumTime()
{
    // Stored in milliseconds and shown in whole seconds, so 90500 is displayed as 90 seconds. Zero
    // means no minimum.
    const qint32 minimum = CurrentHalf().NonComp.RunData[RunNumber == 2 ? 2 : 1].MinimumTime;
    MinimumTimeText = minimum == 0 ? QStringLiteral("Minimum Time: none")
                                   : QStringLiteral("Minimum Time: ") + FormatSeconds(minimum / 1000, 5);
}

void SingleCourseTiming::ShowIntervalMinTimes()
{
    const SexType &half = CurrentHalf();
    const RunDataType &runData = half.NonComp.RunData[RunNumber == 2 ? 2 : 1];
    QStringList minimums;
    // Only the splits the race uses are listed, in order, with zero as "none": 30000 and 0 give
    // "Int: 30000,none".
    for (int i = 1; i <= qMin(half.NonComp.Header.NumIntervals, MaxIntervals); ++i)
        minimums << (runData.IntervalMinTime[i] == 0 ? QStringLiteral("none")
                                                     : QString::number(runData.IntervalMinTime[i]));
    IntervalMinTimesText = QStringLiteral("Int: ") + minimums.join(QLatin1Char(','));
    const STDataType &st = half.NonComp.Header.ST;
    QStringList limits;
    // Each trap in use adds its lowest and highest speed as a pair, such as "40-120".
    for (int trap = 1; trap <= qMin(st.STNumSTs, MaxSpeedTraps); ++trap)
        limits << QString::number(st.STMinSpeed[trap]) + QLatin1Char('-') + QString::number(st.STMaxSpeed[trap]);
    SpeedLimitsText = QStringLiteral("Spd: ") + limits.join(QLatin1Char(','));
}

} // namespace pistora
