/*
 * Turns the stored times of day of a run, in microseconds, into milliseconds, and ranks
 * competitors on the result. The time rules are taken from a half's header and passed down, so a
 * half that is not current can be computed under its own rules. RunTime64 decodes the time code
 * and does the arithmetic in 64 bits, and InRange narrows it to 32. Ranks and best times are found
 * by scanning the list and recomputing each time they compare. Throughout, 0 means that there is
 * no time, so callers test for a positive value before using one.
 */
#include "core/results/RunTimes.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/ParaClasses.h"
#include "core/model/RaceKinds.h"
#include "core/results/RaceCodes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace pistora {

namespace {

// Passed to the guard with a number that differs from one guarded function to the next; a new
// function needs a number of its own.
const char *const Module = "USSALib";

// One below the largest 32-bit value, which as milliseconds is a little under 25 days.
constexpr qint64 LargestTimeMs = 2147483646;

// Guards the indexing of Time, which is used here with 1 and 2 only.
bool IsRun(int run)
{
    return run == 1 || run == 2;
}

// A run whose elapsed time can be computed.
bool Finished(const TimeType &run)
{
    // A time of day of 0 means missing, which is why SetRunTimeMs starts a run at 1 and not at 0.
    return run.Status == StatusTime && run.Start != 0 && run.Finish != 0;
}

// The factor is in ten-thousandths: 80000000 microseconds with factor 8500 become 68000000. A
// factor of 0 means none is set and leaves the time unchanged, where multiplying would wipe it
// out.
qint64 FactorApplied(const TimeRules &rules, qint32 factor, qint64 d)
{
    if (!rules.paraFactor || factor == 0)
        return d;
    qint64 product = 0;
    // Signed overflow is undefined in C++, so the product is checked before it is divided. The
    // exception travels up to the guard of the public function that asked for the time.
    if (__builtin_mul_overflow(d, static_cast<qint64>(factor), &product))
        throw ERangeError("para factor overflows the elapsed time");
    return product / 10000;
}

// Takes microseconds and gives milliseconds, cutting and never rounding. For 83456789 the result
// is 83400 at precision 10, 83450 at 100 and 83456 at 1000; any other precision is treated as 100.
qint64 Truncated(qint64 d, int precision)
{
    switch (precision) {
    case 10:
        return (d / 100000) * 100;
    case 1000:
        return d / 1000;
    default:
        return (d / 10000) * 10;
    }
}

qint64 RunTime64(const CompetitorType &c, int code, const TimeRules &rules);

// Expects r to be 1 or 2 already, as it indexes Time without a check. The result can be negative
// when the finish lies before the start.
qint64 SingleRun64(const CompetitorType &c, int r, const TimeRules &rules)
{
    const TimeType &run = c.Time[r];
    if (!Finished(run))
        return 0; // penalty seconds alone are no time: a DNF or DSQ run stays without one
    // The factor comes before the cut, so the factored time is what ends on a whole tenth or
    // hundredth. Penalty seconds are added after both and are therefore never scaled: 61239000
    // microseconds without a factor give 61230, and 3 gate seconds make that 64230.
    qint64 t = Truncated(FactorApplied(rules, c.ParaFactor, run.Finish - run.Start),
                         rules.precision);
    if (rules.telemark)
        t += static_cast<qint64>(run.TeleGate) * 1000 + static_cast<qint64>(run.TeleJump) * 1000;
    return t;
}

qint64 RunTime64(const CompetitorType &c, int code, const TimeRules &rules)
{
    // Done before the codes are told apart, so that on a one-run race the combined time is run 1
    // and does not wait for a second run.
    if (code == CodeCombined && rules.numRuns == 1)
        code = CodeRun1;
    if (IsRun(code))
        return SingleRun64(c, code, rules);
    if (code == CodeCombined) {
        // Each run is cut before the sum. At hundredths, 61.239 and 60.999 seconds give 61230 +
        // 60990 = 122220, while cutting the raw sum would give 122230.
        const qint64 t1 = SingleRun64(c, 1, rules);
        const qint64 t2 = SingleRun64(c, 2, rules);
        // A finish before the start (a mistyped time of day) makes no combined time.
        if (t1 <= 0 || t2 <= 0)
            return 0;
        // On cross-country races run 1 enters the sum in whole seconds: 754300 and 801200 give
        // 754000 + 801200 = 1555200.
        return rules.xc ? (t1 / 1000) * 1000 + t2 : t1 + t2;
    }
    // One finished run is enough here, unlike the combined time. A run with no time or a negative
    // one takes no part, so it cannot win as the smaller number.
    if (code == CodeBestRun) {
        const qint64 t1 = SingleRun64(c, 1, rules);
        const qint64 t2 = SingleRun64(c, 2, rules);
        qint64 best = t1 > 0 ? t1 : 0;
        if (t2 > 0 && (best == 0 || t2 < best))
            best = t2;
        return best;
    }
    // Code 23 is run 2 to intermediate 3. The range also takes in code 20, whose intermediate
    // digit 0 is turned away by the check below. Intermediate times are cut to the millisecond
    // only, with no para factor, penalty seconds or status check.
    if (code >= 11 && code <= 28) { // start to intermediate
        const int r = code / 10;
        const int i = code % 10;
        if (!IsRun(r) || i < 1 || i > MaxIntervals)
            return 0;
        const TimeType &run = c.Time[r];
        if (run.Start != 0 && run.Interval[i] > run.Start)
            return (run.Interval[i] - run.Start) / 1000;
        return 0;
    }
    // The tens digit is the run plus 5, so code 73 is run 2 from intermediate 3 to the finish.
    if (code >= 61 && code <= 78) { // intermediate to the finish
        const int r = code / 10 - 5;
        const int i = code % 10;
        if (!IsRun(r) || i < 1 || i > MaxIntervals)
            return 0;
        const TimeType &run = c.Time[r];
        if (run.Finish > 0 && run.Interval[i] > 0 && run.Interval[i] < run.Finish)
            return (run.Finish - run.Interval[i]) / 1000;
        return 0;
    }
    // Subtracting 70 gives the code for run 2 up to the same intermediate: 93 becomes 23. Both
    // parts must exist, else there is no time.
    if (code >= 91 && code <= 98) { // run 1 plus run 2 up to an intermediate
        const qint64 t1 = RunTime64(c, CodeRun1, rules);
        const qint64 t = RunTime64(c, code - 70, rules);
        return t1 > 0 && t != 0 ? t1 + t : 0;
    }
    // Code 213 is run 2 from intermediate 1 to 3. The range holds many numbers that are no valid
    // code, such as 120 or 205; requiring i of at least 1 and j above i rejects them.
    if (code >= 112 && code <= 298) { // intermediate to intermediate
        const int r = code / 100;
        const int i = (code / 10) % 10;
        const int j = code % 10;
        if (!IsRun(r) || i < 1 || j > MaxIntervals || j <= i)
            return 0;
        const TimeType &run = c.Time[r];
        if (run.Interval[i] > 0 && run.Interval[j] > 0 && run.Interval[j] > run.Interval[i])
            return (run.Interval[j] - run.Interval[i]) / 1000;
        return 0;
    }
    return 0;
}

// A time too large for 32 bits becomes 0, no time, instead of wrapping to a wrong one. Negative
// times pass through, so callers still have to test the sign.
qint32 InRange(qint64 t)
{
    return t >= -LargestTimeMs && t <= LargestTimeMs ? static_cast<qint32>(t) : 0;
}

// Status for a result code with the given rules: the run's own for codes 1 and 2, run 1's for
// the combined result of a one-run race, else 1 only when both runs are finished.
qint32 StatusFor(const CompetitorType &c, int code, const TimeRules &rules)
{
    if (IsRun(code))
        return c.Time[code].Status;
    if (code < 1)
        return StatusDNS;
    if (code == CodeCombined && rules.numRuns == 1)
        return c.Time[1].Status;
    return c.Time[1].Status == StatusTime && c.Time[2].Status == StatusTime ? StatusTime
                                                                             : StatusDNS;
}

// A time for the code that counts in a comparison: a run, combined or one-run result only when
// it is finished (so that a Telemark run that did not finish cannot win with its penalty seconds
// alone), best runs, intermediates and sections whenever they are positive.
qint32 ComparableTimeMs(const CompetitorType &competitor, int code, const TimeRules &rules)
{
    // Codes below 1 count as not started and end here too. A negative time is turned into 0 below,
    // so callers need only compare with 0.
    if (code <= CodeCombined && StatusFor(competitor, code, rules) != StatusTime)
        return 0;
    const qint32 t = InRange(RunTime64(competitor, code, rules));
    return t > 0 ? t : 0;
}

using SameGroup = std::function<bool(const CompetitorType &)>;

// Rank among the competitors of the current half (those of the same group when one is given):
// one more than the number of others with a valid time below the competitor's own.
int RankAmong(const SexType &half, const CompetitorType &competitor, int position, int code, const SameGroup &same)
{
    // Read once from the half being ranked, so all times in the scan follow the same rules even
    // when that half is not the current one.
    const TimeRules rules = TimeRulesOf(half.NonComp.Header);
    const qint32 t = InRange(RunTime64(competitor, code, rules));
    if (t <= 0)
        return 0;
    // Only strictly faster times raise the rank, so ties share one and the next rank is skipped:
    // 61230, 61230 and 61500 rank 1, 1 and 3.
    int rank = 1;
    for (int p = 1; p <= half.NumberComps; ++p) {
        // The time being ranked comes from the record passed in, which must not compete with what
        // the list holds at its own position.
        if (p == position)
            continue;
        const CompetitorType &other = half.Comp[p];
        if (code <= CodeCombined && StatusFor(other, code, rules) != StatusTime)
            continue;
        // An empty function tests false, so without a group everybody counts.
        if (same && !same(other))
            continue;
        const qint32 o = InRange(RunTime64(other, code, rules));
        if (o > 0 && o < t)
            ++rank;
    }
    return rank;
}

// The competitor whose group a group rank is taken in: the one at the list position when there
// is one, else the record given.
const CompetitorType &GroupOwner(const SexType &half, const CompetitorType &competitor, int position)
{
    if (position >= 1 && position <= half.NumberComps)
        return half.Comp[position];
    return competitor;
}

QString TextOfSpeed(double speed)
{
    // Cuts to hundredths, so 65.789 becomes 6578. The test below is written as a negation so that
    // a NaN also takes the limit, as converting one to an integer is undefined.
    double hundredths = std::trunc(speed * 100);
    if (!(hundredths < 1e15))
        hundredths = 1e15; // shown as stars in its width anyway
    return ScaledToText(static_cast<qint64>(hundredths), 6, 2);
}

} // namespace

int TimePrecisionOf(const HeaderDataType &header)
{
    return header.XC && header.XCRaceType != 4 ? 10 : 100;
}

TimeRules TimeRulesOf(const HeaderDataType &header)
{
    TimeRules rules;
    rules.precision = TimePrecisionOf(header);
    rules.telemark = header.TelemarkEvent;
    // A para race outside the alpine events keeps its factors unused.
    rules.paraFactor = IsAlpineRace(header) && header.ParaEvent;
    rules.xc = header.XC;
    rules.xcRaceType = header.XCRaceType;
    rules.numRuns = header.NumRuns;
    return rules;
}

TimeRules CurrentTimeRules()
{
    return TimeRulesOf(CurrentHeader());
}

qint32 RunTimeMs(const CompetitorType &competitor, int code)
{
    // The rules are fetched inside the guarded body because CurrentTimeRules can throw.
    return Guarded(Module, 2301, qint32(0), [&] {
        return InRange(RunTime64(competitor, code, CurrentTimeRules()));
    });
}

qint32 RunTimeMs(const CompetitorType &competitor, int code, const TimeRules &rules)
{
    return Guarded(Module, 2302, qint32(0),
                   [&] { return InRange(RunTime64(competitor, code, rules)); });
}

// The result stays in microseconds and is not cut to the precision of the race.
qint64 ApplyTimeFactor(qint32 factor, qint64 microseconds)
{
    return Guarded(Module, 2303, qint64(0),
                   [&] { return FactorApplied(CurrentTimeRules(), factor, microseconds); });
}

// With no start, 61230 ms give start 1 and finish 61230001, which reads back as 61230 at
// hundredths when no factor or penalty applies. An ms of 0 puts the finish on the start and so
// reads back as no time.
void SetRunTimeMs(CompetitorType &competitor, int run, qint32 ms)
{
    GuardedVoid(Module, 2304, [&] {
        if (!IsRun(run))
            return;
        TimeType &t = competitor.Time[run];
        if (t.Start == 0) {
            t.Start = 1;
            t.SystemStart = 0;
            t.StartSequence = 0;
        }
        // Widened before the multiplication, since more than about 2147 seconds in microseconds
        // would overflow 32 bits.
        t.Finish = t.Start + static_cast<qint64>(ms) * 1000;
        t.FinishSequence = 0;
    });
}

// Code 3 adds the two run results and needs both to be positive, whatever number of runs the rules
// give.
qint32 ResultTimeMs(const CompetitorType &competitor, int code, const TimeRules &rules)
{
    return Guarded(Module, 2305, qint32(0), [&]() -> qint32 {
        if (code == CodeCombined) {
            const qint32 t1 = ResultTimeMs(competitor, CodeRun1, rules);
            if (t1 <= 0)
                return 0;
            const qint32 t2 = ResultTimeMs(competitor, CodeRun2, rules);
            if (t2 <= 0)
                return 0;
            // Only the two-day pursuit takes the sum with run 1 in whole seconds. With 754300 and
            // 801200 it gives 1555200, while other cross-country races get the plain sum 1555500.
            if (rules.xc && rules.xcRaceType == 3)
                return InRange(RunTime64(competitor, CodeCombined, rules));
            return InRange(static_cast<qint64>(t1) + t2);
        }
        if (code > CodeCombined)
            return InRange(RunTime64(competitor, code, rules));
        if (IsRun(code) && competitor.Time[code].Status == StatusTime)
            return InRange(RunTime64(competitor, code, rules));
        return 0;
    });
}

qint32 ResultTimeMs(const CompetitorType &competitor, int code)
{
    return Guarded(Module, 2306, qint32(0),
                   [&] { return ResultTimeMs(competitor, code, CurrentTimeRules()); });
}

qint32 RunTimeTruncated(const TimeType &run, int decimals)
{
    return Guarded(Module, 2307, qint32(0), [&]() -> qint32 {
        if (!Finished(run) || decimals < 0 || decimals > 3)
            return 0;
        const qint64 d = run.Finish - run.Start;
        static const qint64 unit[4] = {1000000, 100000, 10000, 1000};
        // With 2 decimals, 61239000 / 10000 is 6123, and times 10 that is 61230 ms.
        const qint64 cut = d / unit[decimals];
        return InRange(cut * (unit[decimals] / 1000));
    });
}

int BestResultTimeInRange(int first, int last)
{
    return BestResultTimeInRange(CurrentHalf(), first, last);
}

int BestResultTimeInRange(const SexType &half, int first, int last)
{
    return Guarded(Module, 2308, 0, [&] {
        const TimeRules rules = TimeRulesOf(half.NonComp.Header);
        const int code = half.NonComp.Header.NumRuns == 1 ? 1 : 3;
        // Slots beyond the list hold stale records or forerunners.
        const int from = std::max(first, 1);
        // Both ends are clamped to the list, so a range outside it leaves the loop empty and gives
        // 0.
        const int to = std::min(last, int(half.NumberComps));
        qint32 best = 0;
        for (int i = from; i <= to; ++i) {
            const qint32 t = ComparableTimeMs(half.Comp[i], code, rules);
            if (t != 0 && (best == 0 || t < best))
                best = t;
        }
        return best;
    });
}

int FindFastestCompetitor(int excluded, int code, int paraCategory)
{
    return Guarded(Module, 2309, 0, [&] {
        const SexType &half = CurrentHalf();
        const TimeRules rules = TimeRulesOf(half.NonComp.Header);
        const bool para = half.NonComp.Header.ParaEvent;
        int fastest = 0;
        qint32 best = 0;
        for (int i = 1; i <= half.NumberComps; ++i) {
            if (i == excluded)
                continue;
            const CompetitorType &c = half.Comp[i];
            // The category filter applies on para races of every level, whereas RunRank also
            // requires a FIS level before it ranks by category.
            if (para && CompetitorParaCategory(c) != paraCategory)
                continue;
            const qint32 t = ComparableTimeMs(c, code, rules);
            if (t != 0 && (best == 0 || t < best)) {
                best = t;
                fastest = i;
            }
        }
        return fastest;
    });
}

int RunRank(const CompetitorType &competitor, int position, int code)
{
    return RunRank(CurrentHalf(), competitor, position, code);
}

int RunRank(const SexType &half, const CompetitorType &competitor, int position, int code)
{
    return Guarded(Module, 2310, 0, [&] {
        const HeaderDataType &h = half.NonComp.Header;
        // Here the plain rank is replaced by the rank within the para category, so callers need
        // not choose between the two.
        if (h.ParaEvent && IsFISLevel(h.RaceLevel))
            return RunRankInParaCategory(half, competitor, position, code);
        return RankAmong(half, competitor, position, code, nullptr);
    });
}

int RunRankInParaCategory(const CompetitorType &competitor, int position, int code)
{
    return RunRankInParaCategory(CurrentHalf(), competitor, position, code);
}

int RunRankInParaCategory(const SexType &half, const CompetitorType &competitor, int position, int code)
{
    return Guarded(Module, 2311, 0, [&] {
        // The category comes from the list entry when the position is valid, but the time from the
        // record passed in. Classes missing from the table share category 9 and are ranked
        // together.
        const int category = CompetitorParaCategory(GroupOwner(half, competitor, position));
        return RankAmong(half, competitor, position, code, [category](const CompetitorType &o) {
            return CompetitorParaCategory(o) == category;
        });
    });
}

int RunRankInClass(const CompetitorType &competitor, int position, int code)
{
    return Guarded(Module, 2312, 0, [&] {
        const QString cls = GroupOwner(CurrentHalf(), competitor, position).CompClass;
        // The class name is captured by reference, which holds because RankAmong uses the function
        // only during this call.
        return RankAmong(CurrentHalf(), competitor, position, code,
                         [&cls](const CompetitorType &o) { return o.CompClass == cls; });
    });
}

int RunRankInSexClass(const CompetitorType &competitor, int position, int code)
{
    return Guarded(Module, 2313, 0, [&] {
        // On masters races the sex letter is part of the compared text, so men and women of the
        // same class are ranked apart. Elsewhere this equals the class rank.
        const QString cls = ClassWithSex(GroupOwner(CurrentHalf(), competitor, position));
        return RankAmong(CurrentHalf(), competitor, position, code,
                         [&cls](const CompetitorType &o) { return ClassWithSex(o) == cls; });
    });
}

// The trap number must be a valid index of the arrays, since both times are read before it is
// compared with STNumSTs.
double SpeedTrapSpeed(const TimeType &run, int trap)
{
    return Guarded(Module, 2314, 0.0, [&] {
        const STDataType &st = CurrentHeader().ST;
        const qint64 entry = run.StartOfSpeed[trap];
        const qint64 exit = run.EndOfSpeed[trap];
        if (entry <= 0 || exit <= entry || st.STNumSTs < trap || st.STLength[trap] <= 0)
            return 0.0;
        const double seconds = static_cast<double>(exit - entry) * 0.000001;
        // Lengths are stored in hundredths of a foot, or in centimetres when STDistanceUnits is
        // set; both become feet here.
        const double feet = st.STDistanceUnits != 0 ? st.STLength[trap] * 0.032808399
                                                    : st.STLength[trap] * 0.01;
        // Miles per hour first, converted below if needed. A length of 2500 centimetres is 82.021
        // feet; covered in one second that is 55.92 mph, or 90 km/h. The length unit and the speed
        // unit are set independently.
        double speed = 3600.0 / (5280.0 / feet) / seconds;
        if (st.STSpeedUnits != 0)
            speed *= 1.609344;
        return speed;
    });
}

QString SpeedText(const TimeType &run, int trap)
{
    return Guarded(Module, 2315, QString(), [&] {
        const double speed = SpeedTrapSpeed(run, trap);
        return speed == 0.0 ? QString() : TrimBlanks(TextOfSpeed(speed));
    });
}

QString SpeedUnitText(const TimeType &run, int trap)
{
    return Guarded(Module, 2316, QString(), [&] {
        if (SpeedTrapSpeed(run, trap) == 0.0)
            return QString();
        return CurrentHeader().ST.STSpeedUnits != 0 ? QStringLiteral("km/h")
                                                     : QStringLiteral("mph");
    });
}

QString SpeedWithUnitText(const TimeType &run, int trap)
{
    return Guarded(Module, 2317, QString(), [&] {
        const double speed = SpeedTrapSpeed(run, trap);
        // Unlike SpeedText, this text keeps its leading blanks and shows a placeholder instead of
        // an empty string.
        if (speed == 0.0)
            return QStringLiteral("    ? ");
        return TextOfSpeed(speed) + (CurrentHeader().ST.STSpeedUnits != 0
                                         ? QStringLiteral(" km/h")
                                         : QStringLiteral(" mph"));
    });
}

QString ClassWithSex(const CompetitorType &competitor)
{
    return Guarded(Module, 2318, QString(), [&] {
        // Sex letter M and class 5 give M5; without a stored letter the class stands alone.
        if (CurrentHeader().Masters && !competitor.MastersSex.isNull())
            return QString(competitor.MastersSex) + competitor.CompClass;
        return competitor.CompClass;
    });
}

QString CompetitorSexLetter(const CompetitorType &competitor)
{
    return Guarded(Module, 2319, QString(), [&] {
        return CompetitorSexLetter(CurrentHeader(), Race.CurrentSex, competitor);
    });
}

QString CompetitorSexLetter(const HeaderDataType &header, int sex, const CompetitorType &competitor)
{
    if (header.Masters)
        return competitor.MastersSex.isNull() ? QString() : QString(competitor.MastersSex);
    // Any half number other than 2 gives M.
    return sex == 2 ? QStringLiteral("F") : QStringLiteral("M");
}

int CompetitorParaCategory(const CompetitorType &competitor)
{
    return ParaCategory(competitor.ParaClass);
}

int OtherRun(int run)
{
    // Anything other than 1 gives 1, so the result is always a usable run number.
    return run == 1 ? 2 : 1;
}

} // namespace pistora
