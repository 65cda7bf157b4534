/*
 * Builds second-run start orders and judged final orders by running several sorts one after
 * another, least important criterion first, relying on each sort to leave ties as the one before
 * put them. Most procedures then look for the place where run-1 finishers or a round's
 * participants end and order the pieces separately. Sorts by a computed value go through the
 * shared SortKeys array, which is indexed by list position, so keys have to be filled after the
 * last sort that moved those records. Each public procedure runs inside a guard with its own
 * number.
 */
#include "core/order/StartOrder.h"

#include "core/base/ErrorTrace.h"
#include "core/order/SortRange.h"
#include "core/results/Judged.h"
#include "core/results/RaceCodes.h"
#include "core/model/RaceData.h"
#include "core/results/RunTimes.h"
#include "core/order/Sort.h"
#include "core/base/TextUtils.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pistora {

namespace {

constexpr const char *Module = "Sort";


using sortrange::At;

qint32 RunOneTime(int position)
{
    return ResultTimeMs(At(position), CodeRun1);
}

// Goes by the recorded status, whereas BibboOrder cuts its group by a run-1 time of 0.
bool FinishedRunOne(int position)
{
    return At(position).Time[1].Status == StatusTime;
}

// Masters running-order keys by class number 2..14; index 0 holds the key of any other class.
constexpr qint32 WomenRunningKey[] = {17, 16, 15, 14, 13, 12, 11, 10, 9, 7, 5, 3, 1, 0};
// The two tables interlock: keys 1 to 8 alternate women and men from class 13 down to 10, so one
// table can't be changed without the other. Class 14 has key 0 in both, which leaves its women and
// men mixed as they stood.
constexpr qint32 MenRunningKey[] = {26, 25, 24, 23, 22, 21, 20, 19, 18, 8, 6, 4, 2, 0};

qint32 MastersRunningKey(const CompetitorType &c)
{
    const qint64 number = StrToInt64Safe(c.CompClass);
    // Class 13 gives index 12, so key 1 for a woman and 2 for a man; class 15 falls back to index
    // 0, key 17 or 26. Any sex mark other than F takes the men's table.
    const int index = (number >= 2 && number <= 14) ? int(number) - 1 : 0;
    return c.MastersSex == QLatin1Char('F') ? WomenRunningKey[index] : MenRunningKey[index];
}

// Restores a header value when the procedure ends, however it ends.
class RestoreOnExit {
public:
    RestoreOnExit(qint32 &field) : field_(field), saved_(field) {}
    ~RestoreOnExit() { field_ = saved_; }
    // A copy would write the saved value back a second time, at the end of its own life.
    RestoreOnExit(const RestoreOnExit &) = delete;
    RestoreOnExit &operator=(const RestoreOnExit &) = delete;

private:
    qint32 &field_;
    qint32 saved_;
};

// Expects first..last already sorted by the round's result, since only neighbours with equal
// scores are compared. An empty range returns before the round number is checked.
void BreakJudgedTiesBody(SexType &half, int round, int first, int last)
{
    if (!sortrange::ClampToList(half, first, last))
        return;
    const HeaderDataType &header = half.NonComp.Header;
    if (round < 1 || round > MaxJudgedRounds)
        throw ERangeError("judged round " + std::to_string(round) + " outside 1..3");
    // The round's status and score travel with the records, so each is computed once.
    const int n = last - first + 1;
    std::vector<qint32> status(static_cast<std::size_t>(n));
    std::vector<qint32> score(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const HalfPipeScoresType &scores = At(half, first + k).HalfPRound[round];
        status[static_cast<std::size_t>(k)] = RoundStatus(header, scores);
        score[static_cast<std::size_t>(k)] = RoundScore(header, scores);
    }
    // Neighbour exchanges, as the tie-break is decided pair by pair.
    for (int p = first; p <= last - 1; ++p) {
        // Each pass runs from the bottom up and settles position p. For 10..12 the pairs are
        // 11-12, 10-11, then 11-12 again.
        for (int i = last - 1; i >= p; --i) {
            const auto a = static_cast<std::size_t>(i - first);
            const auto b = a + 1;
            // Only two competitors with round status 1 and the same score can change places, and
            // only when the comparison puts the lower one (2) ahead.
            if (status[a] == 1 && status[b] == 1 && score[a] == score[b] &&
                CompareJudgedScores(half, round, i, i + 1) == 2) {
                SwapCompetitors(half, i, i + 1);
                std::swap(status[a], status[b]);
                std::swap(score[a], score[b]);
            }
        }
    }
}

} // namespace

void BibboOrder(int first, int last, int groupSize, int &usedSize)
{
    usedSize = 0;
    GuardedVoid(Module, 201, [&] {
        int g = groupSize;
        if (g == 0)
            g = CurrentHalf().NonComp.Header.NumInTopSeed;
        if (g == 0)
            g = DefaultBibboGroup;
        // Start number goes first because the result sort then decides the order, leaving start
        // number to separate equal times.
        SortByStartNumber(first, last, true);
        SortByRunResult(CodeRun1, first, last, true);
        if (!sortrange::ClampToList(first, last) || g < 0)
            return;
        int n = std::min(g, last - first + 1);
        // Cuts from the bottom, where the result sort leaves those without a time: a group of 15
        // with 12 competitors and 10 times shrinks from 12 to 10. It stops at 1, so usedSize is 1
        // even when nobody has a time.
        while (n > 1 && RunOneTime(first + n - 1) == 0)
            --n;
        // A tie at the cut joins the group; competitors without a time never tie.
        while (first + n <= last && RunOneTime(first + n - 1) != 0 &&
               RunOneTime(first + n) == RunOneTime(first + n - 1))
            ++n;
        ReverseRange(first, first + n - 1);
        usedSize = n;
    });
}

void SortMastersRunningOrder(int first, int last, bool descending)
{
    GuardedVoid(Module, 202, [&] {
        if (!sortrange::ClampToList(first, last))
            return;
        // The lowest key runs first in the ascending sort; competitors with equal keys keep the
        // order they came in, which SortMastersSecondRun builds on.
        for (int p = first; p <= last; ++p)
            SortKeys[p] = MastersRunningKey(At(p));
        if (descending)
            SortByKeysDescending(first, last);
        else
            SortByKeys(first, last);
    });
}

void SortMastersSecondRun(int first, int last, int timeOrder, int placement)
{
    GuardedVoid(Module, 203, [&] {
        // Sorting by result before class leaves every class fastest first once the class order is
        // applied.
        SortByRunResult(CodeRun1, first, last, true);
        if (!sortrange::ClampToList(first, last))
            return;
        int e = last;
        if (placement == 1) {
            // After this e is the last run-1 finisher, or first - 1 when there is none; one of the
            // two class sorts below then gets an empty range, which ClampToList turns away.
            while (e >= first && !FinishedRunOne(e))
                --e;
            SortMastersRunningOrder(first, e, false);
            SortMastersRunningOrder(e + 1, last, false);
        } else {
            SortMastersRunningOrder(first, last, false);
        }
        if (timeOrder != 0 && timeOrder != 2)
            return; // fastest first within each class, as the result order left it
        int s = first;
        while (s <= e) {
            const QString cls = ClassWithSex(At(s));
            int f = s - 1;
            // s..f covers the finishers of one class. Its non-finishers follow them and are
            // stepped over below, so a reversal never lifts them above a finisher.
            while (f + 1 <= e && FinishedRunOne(f + 1) && ClassWithSex(At(f + 1)) == cls)
                ++f;
            if (f >= s) {
                if (timeOrder == 0) {
                    int used = 0;
                    BibboOrder(s, f, 5, used);
                } else {
                    ReverseRange(s, f);
                }
            }
            s = f + 1;
            // Also guarantees progress: a class without finishers leaves f at s - 1, and this loop
            // still moves s past it.
            while (s <= e && ClassWithSex(At(s)) == cls)
                ++s;
        }
    });
}

void ArrangeRunOneNonFinishers(int first, int last, bool includeDNF, bool includeDSQ,
                               bool includeDNS)
{
    GuardedVoid(Module, 204, [&] {
        if (!sortrange::ClampToList(first, last))
            return;
        // Only the unbroken run of finishers at the top is kept in place, so the list should
        // arrive with finishers first.
        int a = first;
        while (a <= last && FinishedRunOne(a))
            ++a;
        if (a > last)
            return;
        // Moves every competitor of a..end with that run-1 status to the end of a..end, the
        // others keeping their order, and shortens the part still to arrange.
        int end = last;
        auto moveToEnd = [&](qint32 status) {
            int moved = 0;
            for (int p = a; p <= end; ++p) {
                const bool match = At(p).Time[1].Status == status;
                // Non-matching records use their own position as key and so stay in sequence. With
                // DNF, DNS, DNF at 5..7, moving DNF gives keys 99999, 6, 99999: the DNS comes to 5
                // and end drops from 7 to 5.
                SortKeys[p] = match ? 99999 : p;
                moved += match ? 1 : 0;
            }
            SortByKeys(a, end);
            end -= moved;
        };
        // The group moved first ends up lowest, so this sequence yields DNS, DSQ, DNF from top to
        // bottom.
        if (!includeDNF)
            moveToEnd(StatusDNF);
        if (!includeDSQ)
            moveToEnd(StatusDSQ);
        if (!includeDNS)
            moveToEnd(StatusDNS);
        if (a <= end)
            SortByStartNumber(a, end, true);
    });
}

void SullivanSeedingOrder(int first, int last)
{
    GuardedVoid(Module, 205, [&] {
        if (!sortrange::ClampToList(first, last))
            return;
        for (int p = first; p <= last; ++p) {
            At(p).SullivanTotal = SortKeyMax;
            At(p).SullivanMark = 0;
        }
        SortByStartNumber(first, last, true);
        SortByRunResult(CodeRun1, first, last, true);
        // Team is sorted last and therefore rules; inside a team the run-1 order survives, so its
        // first three records are its three best.
        SortByTeam(first, last, true);

        // Teams stand together, each by run-1 result. The first competitor of the range always
        // opens a team, whatever its team text.
        std::optional<QString> previousTeam;
        for (int i = first; i <= last; ++i) {
            const QString team = At(i).Team;
            if (previousTeam && *previousTeam == team)
                continue;
            previousTeam = team;
            // Teams are contiguous here, so the same team two places down means the one between
            // belongs to it too. A team of two never scores.
            if (i + 2 > last || At(i + 2).Team != team)
                continue;
            if (!FinishedRunOne(i) || !FinishedRunOne(i + 1) || !FinishedRunOne(i + 2))
                continue;
            qint64 total = 0;
            for (int k = i; k <= i + 2; ++k) {
                At(k).SullivanMark = 1;
                total += RunTimeMs(At(k), CodeRun1);
            }
            // Capped one below SortKeyMax, the value that marks a competitor whose team has no
            // scoring trio.
            const qint32 teamTotal = qint32(std::min<qint64>(total, SortKeyMax - 1));
            // The whole team receives the total, but only the trio carries the mark; a fourth
            // member is still seeded with the unmarked.
            for (int p = i; p <= last; ++p) {
                if (At(p).Team == team)
                    At(p).SullivanTotal = teamTotal;
            }
        }

        for (int p = first; p <= last; ++p)
            SortKeys[p] = At(p).SullivanMark;
        // Marks are 0 or 1, so the unmarked come first and j ends on the last of them, or on first
        // - 1 when all are marked.
        SortByKeys(first, last);
        int j = last;
        while (j >= first && At(j).SullivanMark != 0)
            --j;

        // Has to follow the mark sort, as the keys belong to positions and the records have just
        // moved. One build serves both parts because they don't overlap.
        BuildResultKeys(CodeRun1);
        SortByKeysDescending(first, j);
        SortByKeysDescending(j + 1, last);
        for (int p = j + 1; p <= last; ++p)
            SortKeys[p] = At(p).SullivanTotal;
        // Sorting the trios by total after their run-1 sort keeps each one slowest first: totals
        // of 189000 and 186000 put the 189000 trio ahead.
        SortByKeysDescending(j + 1, last);
    });
}

void BreakJudgedTies(int round, int first, int last)
{
    GuardedVoid(Module, 206, [&] { BreakJudgedTiesBody(CurrentHalf(), round, first, last); });
}

void BreakJudgedTies(SexType &half, int round, int first, int last)
{
    GuardedVoid(Module, 208, [&] { BreakJudgedTiesBody(half, round, first, last); });
}

void SortJudgedFinalOrder(int first, int last)
{
    GuardedVoid(Module, 209, [&] { SortJudgedFinalOrder(CurrentHalf(), first, last); });
}

void SortJudgedFinalOrder(SexType &half, int first, int last)
{
    GuardedVoid(Module, 207, [&] {
        HeaderDataType &header = half.NonComp.Header;
        // Lives inside the guarded body, so the round is put back on the early returns and on an
        // exception alike.
        const RestoreOnExit restore(header.SnowboardCurrentRound);
        header.SnowboardCurrentRound = 1;
        SortByBib(half, first, last, false);
        SortByRunResult(half, CodeCombined, first, last, false);
        BreakJudgedTies(half, 1, first, last);
        if (header.SnowboardRounds <= 1 || !sortrange::ClampToList(half, first, last))
            return;
        // Everyone with a status in round 1 is now final. If 8 of 20 have one, a becomes 9 and
        // only 9..20 are ordered by round 2; those with a round-2 status are then passed over
        // before round 3.
        int a = first;
        while (a <= last && RoundStatus(header, At(half, a).HalfPRound[1]) != 0)
            ++a;
        header.SnowboardCurrentRound = 2;
        // A single remaining competitor needs no ordering, hence a < last rather than a <= last.
        if (a < last) {
            SortByRunResult(half, CodeCombined, a, last, false);
            BreakJudgedTies(half, 2, a, last);
        }
        if (header.SnowboardRounds <= 2)
            return;
        while (a <= last && RoundStatus(header, At(half, a).HalfPRound[2]) != 0)
            ++a;
        header.SnowboardCurrentRound = 3;
        if (a < last) {
            SortByRunResult(half, CodeCombined, a, last, false);
            BreakJudgedTies(half, 3, a, last);
        }
    });
}

} // namespace pistora
