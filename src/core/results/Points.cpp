/*
 * Picks the points a competitor is scored on, turns finish times into race points, and derives the
 * race value of a snowboard event from its five highest-pointed entrants. Overloads without a half
 * forward to CurrentHalf(). The lookups choose a point array by sport flag, then a slot by race
 * type, and give a marker value when the type has no slot. CalcBestFiveRaceValue leaves its
 * results in SnowboardRaceValue and BestFiveList, which are read later, so it has to run again
 * after entrants, their results or their points change.
 */
#include "core/results/Points.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/ChangeStamps.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace pistora {

bool USSAPenaltyPass = false;
int SnowboardRaceValue = 0;
QStringList BestFiveList;

namespace {

const char *const Module = "USSALib";

bool NationalLevel(const HeaderDataType &header)
{
    return header.RaceLevel == QLatin1Char('U');
}

// Snowboard events 1..6 keep their points one place further on; slopestyle (7) and 8 use the
// first place.
int SnowboardPointsIndex(int raceType)
{
    // Types 1..6 land in slots 2..7, which leaves slot 1 to the others. A type outside the known
    // range would land on slot 1 too, so callers check the range first.
    return raceType >= 1 && raceType <= 6 ? raceType + 1 : 1;
}

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// n / d rounded to the nearest integer, exact halves away from zero as RoundHalfUp rounds a real
// number. Done on the exact quotient: the double of a ratio such as 61.5 / 60 lies a hair off the
// half that the rule is about.
qint64 RoundQuotientHalfUp(__int128 n, __int128 d)
{
    // Turning both signs keeps the quotient and leaves d positive, so the tests below need only
    // the sign of the remainder.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const __int128 t = n / d; // toward zero
    const __int128 r = n % d; // sign of n
    // Exact halves go away from zero, as RoundHalfUp rounds them.
    if (r > 0 && 2 * r >= d)
        return static_cast<qint64>(t + 1);
    // For -7 / 2 the division gives t = -3 and r = -1; -2 * r reaches 2, so the result is -4.
    if (r < 0 && -2 * r >= d)
        return static_cast<qint64>(t - 1);
    return static_cast<qint64>(t);
}

// The final time of a competitor for race points and the winner's time: run 1 on a one-run race,
// else the combined time; only a finished result has one.
qint32 FinalTimeMs(const SexType &half, const CompetitorType &competitor)
{
    const TimeRules rules = TimeRulesOf(half.NonComp.Header);
    const int code = rules.numRuns == 1 ? 1 : 3;
    if (GetRunStatus(competitor, code, rules) != StatusTime)
        return 0;
    const qint32 t = RunTimeMs(competitor, code, rules);
    // Zero doubles as "no final time", so RacePoints needs only one test for a missing result.
    return t > 0 ? t : 0;
}

} // namespace

int NoPointsValue()
{
    return NoPointsValue(CurrentHalf());
}

int NoPointsValue(const SexType &half)
{
    return Guarded(Module, 2001, 0, [&] {
        // Tested before the country, so a Canadian snowboard race gives 0 and not 99900.
        if (half.NonComp.Header.Snowboard)
            return 0;
        return IsCanadianRace(half) ? 99900 : 99999;
    });
}

QString NoPointsText()
{
    return Guarded(Module, 2002, QString(), [] { return ScaledToText(NoPointsValue(), 0, 2); });
}

QString FormatPointsOrBlank(int points, int width, int decimals)
{
    return Guarded(Module, 2003, QString(), [&] {
        // The country is that of the current half. A Canadian race marks missing points with
        // 99900, so 99999 is printed there as an ordinary number.
        if (points == 99999 && !IsCanadianRace())
            return Blanks(width);
        return ScaledToText(points, width, decimals);
    });
}

int CompetitorPoints(const CompetitorType &competitor)
{
    return CompetitorPoints(CurrentHalf(), competitor);
}

int CompetitorPoints(const SexType &half, const CompetitorType &competitor)
{
    // The fallback is 999, not NoPointsValue() as in CompetitorFISPoints and
    // CompetitorNationalPoints; callers have to compare with the right one.
    return Guarded(Module, 2004, NoCompetitorPoints, [&]() -> int {
        const HeaderDataType &header = half.NonComp.Header;
        const int raceType = header.RaceType;
        if (raceType <= 0)
            return NoCompetitorPoints;
        const bool national = NationalLevel(header);
        if (header.XC) {
            const int index = header.XCRaceType == 4 ? 1 : 2;
            return national ? competitor.XCPoints[index] : competitor.XCFISPoints[index];
        }
        if (header.Freestyle) {
            if (!InRange(raceType, 1, 5))
                return NoCompetitorPoints;
            return national ? competitor.FreestylePoints[raceType]
                            : competitor.FreestyleFISPoints[raceType];
        }
        if (header.Snowboard) {
            if (!InRange(raceType, 1, 8))
                return NoCompetitorPoints;
            const int index = SnowboardPointsIndex(raceType);
            return national ? competitor.SBPoints[index] : competitor.SBFISPoints[index];
        }
        // Alpine or masters.
        if (!InRange(raceType, 1, 10))
            return NoCompetitorPoints;
        if (national) {
            // The comparison uses this half's own marker: on a Canadian race that is 99900, and a
            // stored 99999 would count as real points.
            if (USSAPenaltyPass && competitor.UssaPoints[raceType] == NoPointsValue(half))
                return competitor.FisPoints[raceType];
            return competitor.UssaPoints[raceType];
        }
        if (IsFISLevel(header.RaceLevel))
            return competitor.FisPoints[raceType];
        return NoCompetitorPoints;
    });
}

int CompetitorFISPoints(const CompetitorType &competitor)
{
    return CompetitorFISPoints(CurrentHalf(), competitor);
}

int CompetitorFISPoints(const SexType &half, const CompetitorType &competitor)
{
    // Worked out ahead of the guard because it is also the guard's fallback value.
    const int noPoints = NoPointsValue(half);
    return Guarded(Module, 2005, noPoints, [&]() -> int {
        const HeaderDataType &header = half.NonComp.Header;
        const int raceType = header.RaceType;
        if (raceType <= 0)
            return noPoints;
        if (header.XC)
            return competitor.XCFISPoints[header.XCRaceType == 4 ? 1 : 2];
        if (header.Freestyle)
            return InRange(raceType, 1, 5) ? competitor.FreestyleFISPoints[raceType]
                                           : noPoints;
        if (header.Snowboard)
            return InRange(raceType, 1, 7) ? competitor.SBFISPoints[SnowboardPointsIndex(raceType)]
                                           : noPoints;
        // Alpine or masters.
        return InRange(raceType, 1, 10) ? competitor.FisPoints[raceType] : noPoints;
    });
}

int CompetitorNationalPoints(const CompetitorType &competitor)
{
    return CompetitorNationalPoints(CurrentHalf(), competitor);
}

int CompetitorNationalPoints(const SexType &half, const CompetitorType &competitor)
{
    const int noPoints = NoPointsValue(half);
    return Guarded(Module, 2006, noPoints, [&]() -> int {
        const HeaderDataType &header = half.NonComp.Header;
        const int raceType = header.RaceType;
        if (raceType == 0)
            return noPoints;
        if (header.XC)
            return competitor.XCPoints[header.XCRaceType == 4 ? 1 : 2];
        if (header.Freestyle)
            return InRange(raceType, 1, 5) ? competitor.FreestylePoints[raceType] : noPoints;
        if (header.Snowboard)
            return InRange(raceType, 1, 7) ? competitor.SBPoints[SnowboardPointsIndex(raceType)]
                                           : noPoints;
        // A masters race has no national points of its own.
        if (!IsAlpineRace(header) || !InRange(raceType, 1, 10))
            return noPoints;
        if (USSAPenaltyPass && competitor.UssaPoints[raceType] == noPoints)
            return CompetitorFISPoints(half, competitor);
        return competitor.UssaPoints[raceType];
    });
}

int RacePoints(const CompetitorType &competitor, int first, int last)
{
    return RacePoints(CurrentHalf(), competitor, first, last);
}

int RacePoints(const SexType &half, const CompetitorType &competitor, int first, int last)
{
    return Guarded(Module, 2007, NoRacePoints, [&]() -> int {
        // The competitor need not be inside first..last. One who beat the best time of that range
        // gets negative points.
        const qint32 winner = BestResultTimeInRange(half, first, last);
        if (winner <= 0)
            return NoRacePoints;
        const qint32 t = FinalTimeMs(half, competitor);
        if (t <= 0)
            return NoRacePoints;
        const qint64 f = DisciplineFValue(half);
        // (t / winner - 1) x F x 100, exactly.
        const __int128 numerator = static_cast<__int128>(t - qint64(winner)) * f * 100;
        // With a winner at 60000 ms, a time of 61500 ms and F = 730, this is 1500 * 730 * 100 /
        // 60000 = 1825, or 18.25 points.
        const qint64 p = RoundQuotientHalfUp(numerator, winner);
        const int noPoints = NoPointsValue(half);
        // On a snowboard race noPoints is 0, so any time at or behind the winner's ends here with
        // 0.
        if (p >= noPoints)
            return noPoints;
        return static_cast<int>(std::max<qint64>(p, -2147483647LL));
    });
}

void ClearFISPoints(CompetitorType &competitor)
{
    GuardedVoid(Module, 2008, [&] {
        // The marker comes from the current half, so the competitor should belong to it. Slots
        // above 6 keep their values.
        const int noPoints = NoPointsValue();
        for (int i = 1; i <= 6; ++i)
            competitor.FisPoints[i] = noPoints;
        MarkCompetitorChanged(competitor);
    });
}

void ClearNationalPoints(CompetitorType &competitor)
{
    GuardedVoid(Module, 2009, [&] {
        const int noPoints = NoPointsValue();
        for (int i = 1; i <= 6; ++i)
            competitor.UssaPoints[i] = noPoints;
        MarkCompetitorChanged(competitor);
    });
}

void ClearCompetitorPoints(CompetitorType &competitor)
{
    GuardedVoid(Module, 2010, [&] {
        ClearFISPoints(competitor);
        ClearNationalPoints(competitor);
    });
}

QString CompetitorListCode(const CompetitorType &competitor)
{
    return CompetitorListCode(CurrentHalf(), competitor);
}

QString CompetitorListCode(const SexType &half, const CompetitorType &competitor)
{
    return Guarded(Module, 2011, QString(), [&] {
        return IsFISLevel(half.NonComp.Header.RaceLevel) ? competitor.FISNumber
                                                     : competitor.USSANumber;
    });
}

QString BestFiveLine(int points, int index, const QString &bib)
{
    // The fixed widths make text order equal number order: 004500 sorts before 012000, and for
    // equal points a blank-padded position 9 sorts before 10. CalcBestFiveRaceValue depends on
    // this to find the highest points.
    return IntToTextZeroPad(points, BestFivePointsWidth) + IntToTextWidth(index, BestFiveIndexWidth) +
           PadLeft(bib, BestFiveBibWidth);
}

BestFiveEntry ReadBestFiveLine(const QString &line)
{
    return Guarded(Module, 7001, BestFiveEntry(), [&] {
        BestFiveEntry entry;
        // Only points and position are required; a line that ends after them gives an empty bib.
        // "004500  7   12" reads as Points 4500, Index 7 and Bib 12.
        if (line.size() < BestFivePointsWidth + BestFiveIndexWidth)
            return entry;
        entry.Points = int(StrToInt64Safe(line.left(BestFivePointsWidth)));
        entry.Index = int(StrToInt64Safe(TrimBlanks(line.mid(BestFivePointsWidth, BestFiveIndexWidth))));
        entry.Bib = TrimBlanks(line.mid(BestFivePointsWidth + BestFiveIndexWidth));
        return entry;
    });
}

void CalcBestFiveRaceValue(int half)
{
    CalcBestFiveRaceValue(Race.Sex[half]);
}

void CalcBestFiveRaceValue(const SexType &sex)
{
    GuardedVoid(Module, 2012, [&] {
        // Both results are cleared first, so that nothing of an earlier race remains when the
        // function returns early.
        SnowboardRaceValue = 0;
        BestFiveList.clear();
        const HeaderDataType &header = sex.NonComp.Header;
        const bool judged = IsHalfpipe(header) || IsSlopestyle(header) || IsBigAir(header);
        const bool parallel = IsParallelRace(header);
        const bool cross = IsCrossEvent(header);
        const int rounds = header.SnowboardRounds;
        const TimeRules rules = TimeRulesOf(header);

        // (line, points), kept in the order of the line texts.
        std::vector<std::pair<QString, int>> lines;
        for (int i = 1; i <= sex.NumberComps; ++i) {
            const CompetitorType &c = sex.Comp[i];
            // A round number outside the rounds a competitor has counts as no result there, so
            // that a misconfigured round count does not end the whole computation.
            bool counted = false;
            // Each test here can only switch counted on, so one hit is enough. A judged event
            // looks at the last round, or at round 1 for a prequalified competitor.
            if (judged && InRange(rounds, 1, MaxJudgedRounds)
                && c.HalfPRound[rounds].Run[1].Status != JudgedDNS)
                counted = true;
            if (judged && c.SnowboardPreQ && c.HalfPRound[1].Run[1].Status != JudgedDNS)
                counted = true;
            if (!judged && GetRunStatus(c, 1) != StatusDNS)
                counted = true;
            if (parallel && RunTimeMs(c, 4, rules) != 0)
                counted = true;
            if (cross && InRange(rounds, 1, MaxCrossRounds) && c.BXRound[rounds].Rank != 0)
                counted = true;
            if (!counted)
                continue;
            // The half is passed on explicitly because sex may be a copy and not the current half.
            const int points = CompetitorPoints(sex, c);
            const QString line = BestFiveLine(points, i, c.Bib);
            const auto at = std::upper_bound(
                lines.begin(), lines.end(), line,
                [](const QString &text, const std::pair<QString, int> &item) {
                    return QString::compare(text, item.first, Qt::CaseSensitive) < 0;
                });
            // The insertion may move the vector's storage and invalidate the iterator at, so the
            // list position is taken from the returned iterator. Using one position for both keeps
            // BestFiveList in step with lines.
            const auto pos = lines.insert(at, {line, points});
            BestFiveList.insert(static_cast<int>(pos - lines.begin()), line);
        }

        const int n = static_cast<int>(lines.size());
        // With fewer than five entrants the value stays 0 and is not raised to the level's
        // minimum. BestFiveList is already filled, and SnowboardPlacePoints gives 0 for each
        // place.
        if (n < 5)
            return;
        qint64 sum = 0;
        // The lines ascend by points, so the five highest are at the end.
        for (int k = n - 5; k < n; ++k)
            sum += lines[static_cast<size_t>(k)].second;
        const qint64 average = sum / 5;
        // Rounds up to a whole point: a sum of 171257 gives the average 34251 and then 34300. In
        // the table 343 is not below 341 but is below 381, so the value is 360.
        const qint64 rounded = ((average + 99) / 100) * 100;
        for (int row = RaceValueRows - 1; row >= 0; --row) {
            if (rounded < qint64(RaceValueThresholds[row]) * 100) {
                SnowboardRaceValue = RaceValueSteps[row];
                break;
            }
        }

        // This range holds for levels other than 2, 3 and 4. An overridden range goes before the
        // level; without one, a table value of 360 becomes 260 at level 4.
        int maximum = 1000;
        int minimum = 500;
        if (header.SnowboardOverwritePtsRange) {
            maximum = header.SnowboardOverwriteMaxPts;
            minimum = header.SnowboardOverwriteMinPts;
        } else if (header.SnowboardLevel == 2) {
            maximum = 500;
            minimum = 50;
        } else if (header.SnowboardLevel == 3) {
            maximum = 360;
            minimum = 50;
        } else if (header.SnowboardLevel == 4) {
            maximum = 260;
            minimum = 50;
        }
        if (SnowboardRaceValue < minimum)
            SnowboardRaceValue = minimum;
        if (SnowboardRaceValue > maximum)
            SnowboardRaceValue = maximum;
        // With the range overridden, its maximum is the race value.
        if (header.SnowboardOverwritePtsRange)
            SnowboardRaceValue = header.SnowboardOverwriteMaxPts;
    });
}

} // namespace pistora
