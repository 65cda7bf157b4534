/*
 * Computes the penalty of a range of competitors by the alpine or the cross-country rule, with
 * CalculatePenalty choosing by the header's XC flag. Both rules take list positions as finish
 * places, so the half must already stand in result order; they read it and change nothing in it.
 * Points are gathered first, then the counted competitors are chosen and summed, and last the
 * header's applied penalty may replace the computed one. Overloads without a half pass on the
 * current one. A result record starts as Failed and becomes Computed only at the end of the rule.
 */
#include "core/results/Penalty.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"

#include <algorithm>
#include <vector>

namespace pistora {

namespace {

// The penalty rule kept the report's trace numbers when it moved to the core.
constexpr const char *Module = "Print";

// The cap of a national Canadian penalty: 500.00 points.
constexpr qint32 CanadianPenaltyCap = 50000;
// The places that take part in the cross-country calculation.
constexpr int XCPlaces = 5;

bool NationalLevel(const HeaderDataType &header)
{
    return header.RaceLevel == QLatin1Char('U');
}

// The list bodies whose national rules fill C and warn of the minimum penalty.
bool USSARulesBody(const QString &listBody)
{
    return listBody == QLatin1String("USSA") || listBody == QLatin1String("NAT");
}

// (A + B - C) / 10 rounded to whole hundredths, a tenth of exactly one half upwards: the integer
// form of RoundHalfUp(t / 10 + 0.0000001), which for whole hundredths t is floor((t + 5) / 10),
// also for a negative t.
qint32 RoundTenthsHalfUp(qint64 t)
{
    const qint64 n = t + 5;
    // Integer division cuts toward zero, so a negative remainder needs one step down to reach the
    // floor: t = -16 gives n = -11, q = -1, then -2. For t = 1235, n is 1240 and the result 124.
    qint64 q = n / 10;
    if (n % 10 < 0)
        --q;
    return static_cast<qint32>(q);
}

// Total / 3.75 rounded to the nearest hundredth, an exact half up: floor(4 Total / 15 + 1/2).
// The quotient of whole hundredths by 3.75 is never an exact half, so this is what
// RoundHalfUp(Total / 3.75 + 0.0000001) gives.
qint32 DivideByThreeAndThreeQuarters(qint64 total)
{
    // The sum 4 Total / 15 + 1/2 brought over the common denominator 30, which keeps it in
    // integers. A total of 10000 gives 80015 / 30, floored to 2667, for the exact 2666.67.
    const qint64 n = 8 * total + 15;
    qint64 q = n / 30;
    if (n % 30 < 0)
        --q;
    return static_cast<qint32>(q);
}

// The national minimum penalty of a discipline in whole points; 0 for one without.
int MinimumPenaltyOf(int raceType)
{
    switch (raceType) {
    case 1: return 180; // DH
    case 2: return 80;  // SL
    case 3: return 110; // GS
    case 4: return 135; // SG
    case 5: return 125; // AC
    default: return 0;
    }
}

// Fills what the finish and the start group have in common. SeedPoints stays uncapped here; the
// caller sets Place and the capped values, and Chosen for the finish group.
PenaltyLineType LineOf(const SexType &half, int position)
{
    const CompetitorType &c = half.Comp[position];
    PenaltyLineType line;
    line.Position = position;
    line.Bib = c.Bib;
    line.Code = CompetitorListCode(half, c);
    line.Name = c.Name;
    line.Club = c.ClubQuota;
    line.Team = c.Team;
    line.SeedPoints = CompetitorPoints(half, c);
    return line;
}

} // namespace

QString PenaltyListName(const HeaderDataType &header)
{
    return IsFISLevel(header.RaceLevel) ? QStringLiteral("FIS") : header.LGB;
}

qint32 AppliedPenalty(const HeaderDataType &header, qint32 computed)
{
    // Zero in the header means that no applied penalty is set, so an applied penalty of 0.00
    // cannot be expressed; the computed value is then kept.
    if (IsFISLevel(header.RaceLevel) && header.FISAppPenalty != 0)
        return header.FISAppPenalty;
    if (header.RaceLevel == QLatin1Char('U') && header.USSAAppPenalty != 0)
        return header.USSAAppPenalty;
    return computed;
}

qint32 MaxSeedValue(const SexType &half)
{
    return Guarded(Module, 2501, qint32(0), [&] {
        const int raceType = half.NonComp.Header.RaceType;
        // The race type is used as an array subscript below, so it is checked first. A result of 0
        // would make the caller cap positive points to nothing.
        if (raceType < 1 || raceType > 10)
            return qint32(0);
        const FFactorsDataType &factors = half.NonComp.FFactors;
        return qint32(100) *
               (IsFISLevel(half.NonComp.Header.RaceLevel) ? factors.FISMaxSeed[raceType] : factors.USSAMaxSeed[raceType]);
    });
}

QString StartRankKey(int position, int st, int fini, bool *isStatus)
{
    // Reset before the guarded call, so the flag is already false if the calculation stops early.
    if (isStatus)
        *isStatus = false;
    return Guarded(Module, 2592, QString(), [&] { return StartRankKey(CurrentHalf(), position, st, fini, isStatus); });
}

QString StartRankKey(const SexType &half, int position, int st, int fini, bool *isStatus)
{
    if (isStatus)
        *isStatus = false;
    return Guarded(Module, 2502, QString(), [&] {
        const CompetitorType &c = half.Comp[position];
        // Race points are the test for a final result: with them the text is a rank, and the run
        // statuses are not looked at.
        if (RacePoints(half, c, st, fini) != NoRacePoints)
            return QString::number(RunRank(half, c, position, CodeCombined));
        QString status;
        const qint32 run1 = c.Time[1].Status;
        // Run 2 matters only once run 1 has a time. Combinations not listed here, such as a DNS in
        // run 1, give an empty text and leave the flag false.
        if (run1 == StatusTime) {
            switch (c.Time[2].Status) {
            case StatusDNS: status = QStringLiteral("DNS2"); break;
            case StatusDNF: status = QStringLiteral("DNF2"); break;
            case StatusDSQ: status = QStringLiteral("DSQ2"); break;
            case StatusDNQ: status = QStringLiteral("DNQ2"); break;
            default: break;
            }
        } else if (run1 == StatusDNF) {
            status = QStringLiteral("DNF1");
        } else if (run1 == StatusDSQ) {
            status = QStringLiteral("DSQ1");
        }
        if (isStatus)
            *isStatus = !status.isEmpty();
        return status;
    });
}

RacePenaltyType CalculateRacePenalty(int st, int fini)
{
    return Guarded(Module, 2593, RacePenaltyType{}, [&] { return CalculateRacePenalty(CurrentHalf(), st, fini); });
}

RacePenaltyType CalculateRacePenalty(const SexType &half, int st, int fini)
{
    return Guarded(Module, 2503, RacePenaltyType{}, [&] {
        RacePenaltyType p;
        const HeaderDataType &header = half.NonComp.Header;
        const bool fis = IsFISLevel(header.RaceLevel);
        p.Result.FISLevel = fis;
        p.ListName = PenaltyListName(header);
        p.MaxSeedValue = MaxSeedValue(half);
        // Callers may pass an end beyond the list; it is cut to the last competitor. With 60
        // competitors, a range of 1 to 80 becomes 1 to 60. The test after it then also refuses a
        // range that this cut has emptied.
        fini = std::min(fini, int(half.NumberComps));
        if (st < 1 || st >= fini) {
            p.Result.Outcome = PenaltyOutcome::NoValue;
            return p;
        }

        const int rows = fini - st + 1;
        // Points are worked out once per row, because the selection passes below read them
        // repeatedly. Index 0 belongs to row st.
        std::vector<qint32> racePoints(static_cast<std::size_t>(rows));
        std::vector<qint32> seedPoints(static_cast<std::size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            const CompetitorType &c = half.Comp[st + i];
            racePoints[std::size_t(i)] = RacePoints(half, c, st, fini);
            seedPoints[std::size_t(i)] = CompetitorPoints(half, c);
        }
        // By list position within the range.
        const auto rp = [&](int row) { return racePoints[std::size_t(row - st)]; };
        const auto sp = [&](int row) { return seedPoints[std::size_t(row - st)]; };
        const auto finished = [&](int row) { return rp(row) != NoRacePoints; };
        const qint32 maxSeed = p.MaxSeedValue;
        // Only the sums use capped points. The selections compare the uncapped ones, so two
        // competitors above the maximum are still told apart.
        const auto capped = [maxSeed](qint64 v) { return qint32(std::min<qint64>(v, maxSeed)); };

        for (int row = st; row <= fini; ++row)
            if (finished(row))
                ++p.Result.Finishers;

        // The finish group, widened while the competitor after it ties the last on race points.
        int n = rows;
        if (rows >= PenaltyTopTen) {
            n = PenaltyTopTen;
            // The bound comes first, so the row after the group is read only inside the range. The
            // finished test is needed because two rows without race points carry the same mark and
            // would pass for a tie. If places 10, 11 and 12 share race points, n ends at 12.
            while (st + n <= fini && finished(st + n - 1) && rp(st + n - 1) == rp(st + n))
                ++n;
        }
        p.TopGroupSize = n;

        qint32 highest = 0;
        for (int row = st; row <= fini; ++row)
            if (finished(row))
                highest = std::max(highest, rp(row));

        // A: five passes from the last place of the group up; a competitor placed higher
        // replaces the one kept only with strictly fewer seed points.
        std::vector<bool> chosen(std::size_t(rows), false);
        int chosenCount = 0;
        for (int pass = 0; pass < PenaltyBestFive; ++pass) {
            int kept = 0;
            for (int pos = n; pos >= 1; --pos) {
                const int row = st + pos - 1;
                if (row > fini || chosen[std::size_t(row - st)] || !finished(row))
                    continue;
                // With equal seed points at places 3 and 8, place 8 is kept, since it is met first
                // and place 3 is not strictly lower. In result order the later place has race
                // points at least as high, so the choice can raise C and lower the penalty.
                if (kept == 0 || sp(row) < sp(kept))
                    kept = row;
            }
            // A pass that finds nobody leaves the count alone; the shortfall from five becomes
            // MissingChosen below.
            if (kept != 0) {
                chosen[std::size_t(kept - st)] = true;
                ++chosenCount;
            }
        }

        for (int pos = 1; pos <= n; ++pos) {
            const int row = st + pos - 1;
            if (!finished(row))
                continue;
            PenaltyLineType line = LineOf(half, row);
            // Race points of 0, 1250 and 1250 print as 1, 2 and blanks. The pos test keeps the
            // first row from looking at a row before the range.
            const bool tie = pos > 1 && rp(row - 1) >= rp(row);
            line.Place = tie ? Blanks(6) : IntToTextWidth(pos, 6);
            if (chosen[std::size_t(row - st)]) {
                line.Chosen = true;
                line.CappedSeedPoints = capped(sp(row));
                line.CappedRacePoints = capped(rp(row));
                p.A += line.CappedSeedPoints;
                p.C += line.CappedRacePoints;
            }
            p.TopGroup.append(line);
        }

        p.MissingChosen = PenaltyBestFive - chosenCount;
        // Where this is 0, an unfilled place raises A and takes nothing off through C. With a
        // maximum seed of 33000 and highest race points of 12000, one unfilled place on the two
        // national bodies adds 33000 - 12000 = 21000 to T, or 2100 to the penalty.
        p.MissingRacePoints = NationalLevel(header) && USSARulesBody(header.LGB) ? highest : 0;
        p.A += qint64(p.MissingChosen) * maxSeed;
        p.C += qint64(p.MissingChosen) * p.MissingRacePoints;

        // B: up to five passes in list order over the starters of run 1; equal seed points go
        // to the smaller start-number text.
        std::vector<bool> started(std::size_t(rows), false);
        for (int pass = 0; pass < PenaltyBestFive; ++pass) {
            int kept = 0;
            for (int row = st; row <= fini; ++row) {
                if (started[std::size_t(row - st)])
                    continue;
                const qint32 status = half.Comp[row].Time[1].Status;
                // Someone who started run 1 without finishing it still counts for B; only these
                // two statuses shut a competitor out.
                if (status == StatusDNS || status == StatusNPS)
                    continue;
                // Start numbers are compared as text, so "10" comes before "9". If the texts are
                // equal too, the earlier row stays.
                if (kept == 0 || sp(row) < sp(kept) ||
                    (sp(row) == sp(kept) &&
                     QString::compare(half.Comp[row].StartNumber, half.Comp[kept].StartNumber, Qt::CaseSensitive) < 0))
                    kept = row;
            }
            // No starter is left, so further passes would find none either. The empty slots are
            // charged at the maximum seed after the loop: three starters leave two such slots.
            if (kept == 0)
                break;
            started[std::size_t(kept - st)] = true;
            PenaltyLineType line = LineOf(half, kept);
            line.Place = StartRankKey(half, kept, st, fini, &line.PlaceIsStatus);
            line.CappedSeedPoints = capped(sp(kept));
            p.B += line.CappedSeedPoints;
            p.StartGroup.append(line);
        }
        p.B += qint64(PenaltyBestFive - p.StartGroup.size()) * maxSeed;

        // For example, A = 10000, B = 9000 and C = 5005 give T = 13995, which rounds to 1400, a
        // penalty of 14.00 before any adder.
        p.T = p.A + p.B - p.C;
        p.Rounded = RoundTenthsHalfUp(p.T);
        qint32 penalty = p.Rounded;

        if (fis) {
            p.AdderLabel = QStringLiteral("CATEGORY ADDER");
            // The adder is in whole points and becomes hundredths here. As the FIS level is tested
            // first, a FIS race in Australia gets this adder and not the SSA one.
            p.Adder = CategoryAdder(half) * 100;
        } else if (UpperCaseAscii(header.Country) == QLatin1String("AUS") && half.NonComp.FFactors.CategoryAdder[4] != 0) {
            // The SSA adder is the factors' fourth adder, kept for Australian races.
            p.AdderLabel = QStringLiteral("SSA ADDER");
            p.Adder = half.NonComp.FFactors.CategoryAdder[4] * 100;
        }
        // A penalty is never below zero; the national minimum-penalty warning still says when it
        // must be set by hand.
        penalty = std::max(penalty + p.Adder, qint32(0));
        // Stored before the header's value can replace it, because the minimum-penalty test below
        // has to judge the computed penalty.
        p.Result.PenaltyBeforeApplied = penalty;

        penalty = AppliedPenalty(header, penalty);
        // The cap follows the applied penalty, so it limits a value entered in the header as well:
        // 620.00 becomes 500.00.
        if (NationalLevel(header) && IsCanadianRace(half) && penalty > CanadianPenaltyCap)
            penalty = CanadianPenaltyCap;
        p.Result.Penalty = penalty;

        // The row count is tested first, so the tenth row is read only when it exists. The tenth
        // place itself decides here, not the Finishers count, which again relies on result order.
        if (NationalLevel(header) && USSARulesBody(header.LGB) &&
            (rows < PenaltyTopTen || !finished(st + PenaltyTopTen - 1))) {
            const int minimum = MinimumPenaltyOf(header.RaceType);
            // A GS with a computed 95.00 is below the minimum of 110, so the warning applies. Once
            // 110.00 is set as the applied penalty, the final value equals the minimum and the
            // warning goes away.
            if (minimum > 0 && qint64(minimum) * 100 > p.Result.PenaltyBeforeApplied && minimum * 100 != penalty)
                p.MinimumPenalty = minimum;
        }
        p.Result.Outcome = PenaltyOutcome::Computed;
        return p;
    });
}

QString MinimumPenaltyWarning(const RacePenaltyType &penalty)
{
    return Guarded(Module, 2594, QString(), [&] { return MinimumPenaltyWarning(CurrentHeader(), penalty); });
}

QString MinimumPenaltyWarning(const HeaderDataType &header, const RacePenaltyType &penalty)
{
    return Guarded(Module, 2504, QString(), [&] {
        // The calculation has already decided whether the warning applies; this function only
        // turns a nonzero minimum into text.
        if (penalty.MinimumPenalty <= 0)
            return QString();
        // Lines within the text are parted by bare carriage returns, which whoever displays it has
        // to expect.
        return QStringLiteral("When there are fewer than ten racers finishing USSA rules have a\rminimum penalty of ") +
               QString::number(penalty.MinimumPenalty) + QStringLiteral(" for ") + DisciplineCode(header) +
               QStringLiteral(". This must be set in the applied") + QStringLiteral("\r") +
               QStringLiteral("penalty field in the Header Tab of the software!");
    });
}

XCPenaltyType CalculateXCPenalty(int st, int fini)
{
    return Guarded(Module, 2595, XCPenaltyType{}, [&] { return CalculateXCPenalty(CurrentHalf(), st, fini); });
}

XCPenaltyType CalculateXCPenalty(const SexType &half, int st, int fini)
{
    return Guarded(Module, 2601, XCPenaltyType{}, [&] {
        XCPenaltyType p;
        const HeaderDataType &header = half.NonComp.Header;
        const TimeRules rules = TimeRulesOf(header);
        const bool fis = IsFISLevel(header.RaceLevel);
        p.Result.FISLevel = fis;
        p.ListName = PenaltyListName(header);
        fini = std::min(fini, int(half.NumberComps));
        // The rule needs five rows: st = 1 with fini = 4 fails, since place 5 would lie beyond the
        // range. This check also makes it valid to read places 1 to 5 below.
        if (st < 1 || st + XCPlaces - 1 > fini) {
            p.Result.Outcome = PenaltyOutcome::NoValue;
            return p;
        }
        // Place n is list position st + n - 1.
        const auto at = [&](int place) -> const CompetitorType & { return half.Comp[st + place - 1]; };
        const auto racePoints = [&](int place) { return RacePoints(half, at(place), st, fini); };
        // In result order, race points at place 5 mean that places 1 to 4 have them as well, so
        // one test covers the five.
        if (racePoints(XCPlaces) == NoRacePoints) {
            p.Result.Outcome = PenaltyOutcome::NoValue;
            return p;
        }
        for (int row = st; row <= fini; ++row)
            if (RacePoints(half, half.Comp[row], st, fini) != NoRacePoints)
                ++p.Result.Finishers;

        // Competitors tied with place 5 on race points are listed too.
        int listed = XCPlaces;
        // No finished test is needed here: place 5 has race points, so a following row without
        // them differs and ends the loop.
        while (st + listed <= fini && racePoints(listed) == racePoints(listed + 1))
            ++listed;

        // One element more than there are places, so that the place number is the index; element 0
        // is unused.
        std::vector<qint32> points(std::size_t(XCPlaces + 1));
        for (int n = 1; n <= XCPlaces; ++n)
            points[std::size_t(n)] = CompetitorPoints(half, at(n));
        p.Lowest = 1;
        for (int n = 2; n <= XCPlaces; ++n)
            if (points[std::size_t(n)] < points[std::size_t(p.Lowest)])
                p.Lowest = n;
        // From place 5 up: among equal points the lower place is dropped, and a competitor
        // without points (the no-points value) before anyone else.
        for (int n = XCPlaces; n >= 1; --n) {
            // Keeps the two dropped places different, so three competitors remain for the total.
            if (n == p.Lowest)
                continue;
            if (p.Highest == 0 || points[std::size_t(n)] > points[std::size_t(p.Highest)])
                p.Highest = n;
        }

        const int noPoints = NoPointsValue(half);
        for (int n = 1; n <= listed; ++n) {
            const CompetitorType &c = at(n);
            XCPenaltyLineType line;
            line.Position = st + n - 1;
            line.Place = n == 1 || racePoints(n) > racePoints(n - 1) ? IntToTextWidth(n, 6) : Blanks(6);
            line.Bib = c.Bib;
            line.Code = CompetitorListCode(half, c);
            line.Name = c.Name;
            line.Result = XCResultText(c, 1, rules);
            line.ListPoints = CompetitorPoints(half, c);
            // List points of 5000, 7000, 8000, 9000 and 12000 lose the first and the last. The
            // total is 24000, and divided by 3.75 it gives 6400, a penalty of 64.00.
            if (n <= XCPlaces && n != p.Lowest && n != p.Highest) {
                line.Counted = true;
                // The no-points value did its work in choosing who is dropped; in the sum the
                // fixed 160.00 stands in for it. ListPoints keeps the original value.
                line.PenaltyPoints = line.ListPoints == noPoints ? XCNoPointsPenaltyPoints : line.ListPoints;
                p.Total += line.PenaltyPoints;
            }
            p.Lines.append(line);
        }

        p.Calculated = DivideByThreeAndThreeQuarters(p.Total);
        p.Result.PenaltyBeforeApplied = p.Calculated;
        // The applied penalty is the only adjustment in this rule. Calculated keeps the value it
        // replaces.
        p.Result.Penalty = AppliedPenalty(header, p.Calculated);
        p.Result.Outcome = PenaltyOutcome::Computed;
        return p;
    });
}

PenaltyRecordType CalculatePenalty(int st, int fini)
{
    return CalculatePenalty(CurrentHalf(), st, fini);
}

PenaltyRecordType CalculatePenalty(const SexType &half, int st, int fini)
{
    PenaltyRecordType record;
    // Must be set whichever rule runs, since the record's Result() uses it to pick the half of the
    // record that was filled.
    record.XC = half.NonComp.Header.XC;
    if (record.XC) {
        record.CrossCountry = CalculateXCPenalty(half, st, fini);
    } else {
        record.Alpine = CalculateRacePenalty(half, st, fini);
        // Without a computed penalty the warning text stays empty. The cross-country rule never
        // produces one.
        if (record.Alpine.Result.HasPenalty())
            record.MinimumWarning = MinimumPenaltyWarning(half.NonComp.Header, record.Alpine);
    }
    return record;
}

} // namespace pistora
