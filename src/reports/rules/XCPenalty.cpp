#include "reports/rules/XCPenalty.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/ReportHeaders.h"

#include <algorithm>
#include <vector>

namespace pistora {

namespace {

constexpr const char *Module = "Print";

// The places that take part in the calculation.
constexpr int Places = 5;

// Total / 3.75 rounded to the nearest hundredth, an exact half up: floor(4 Total / 15 + 1/2).
// The quotient of whole hundredths by 3.75 is never an exact half, so this is what
// RoundHalfUp(Total / 3.75 + 0.0000001) gives.
qint32 DivideByThreeAndThreeQuarters(qint64 total)
{
    const qint64 n = 8 * total + 15;
    qint64 q = n / 30;
    if (n % 30 < 0)
        --q;
    return static_cast<qint32>(q);
}

} // namespace

XCPenaltyType CalculateXCPenalty(int st, int fini)
{
    return Guarded(Module, 2601, XCPenaltyType{}, [&] {
        XCPenaltyType p;
        const SexType &half = CurrentHalf();
        const HeaderDataType &header = half.NonComp.Header;
        const bool fis = IsFISLevel(header.RaceLevel);
        p.Result.FISLevel = fis;
        p.ListName = PenaltyListName(header);
        fini = std::min(fini, int(half.NumberComps));
        if (st < 1 || st + Places - 1 > fini) {
            p.Result.Outcome = PenaltyOutcome::NoValue;
            return p;
        }
        // Place n is list position st + n - 1.
        const auto at = [&](int place) -> const CompetitorType & { return half.Comp[st + place - 1]; };
        const auto racePoints = [&](int place) { return RacePoints(at(place), st, fini); };
        if (racePoints(Places) == NoRacePoints) {
            p.Result.Outcome = PenaltyOutcome::NoValue;
            return p;
        }
        for (int row = st; row <= fini; ++row)
            if (RacePoints(half.Comp[row], st, fini) != NoRacePoints)
                ++p.Result.Finishers;

        // Competitors tied with place 5 on race points are listed too.
        int listed = Places;
        while (st + listed <= fini && racePoints(listed) == racePoints(listed + 1))
            ++listed;

        std::vector<qint32> points(std::size_t(Places + 1));
        for (int n = 1; n <= Places; ++n)
            points[std::size_t(n)] = CompetitorPoints(at(n));
        p.Lowest = 1;
        for (int n = 2; n <= Places; ++n)
            if (points[std::size_t(n)] < points[std::size_t(p.Lowest)])
                p.Lowest = n;
        // From place 5 up: among equal points the lower place is dropped, and a competitor
        // without points (the no-points value) before anyone else.
        for (int n = Places; n >= 1; --n) {
            if (n == p.Lowest)
                continue;
            if (p.Highest == 0 || points[std::size_t(n)] > points[std::size_t(p.Highest)])
                p.Highest = n;
        }

        const int noPoints = NoPointsValue();
        for (int n = 1; n <= listed; ++n) {
            const CompetitorType &c = at(n);
            XCPenaltyLineType line;
            line.Position = st + n - 1;
            line.Place = n == 1 || racePoints(n) > racePoints(n - 1) ? IntToTextWidth(n, 6) : Blanks(6);
            line.Bib = c.Bib;
            line.Code = CompetitorListCode(c);
            line.Name = c.Name;
            line.Result = XCResultText(c, 1);
            line.ListPoints = CompetitorPoints(c);
            if (n <= Places && n != p.Lowest && n != p.Highest) {
                line.Counted = true;
                line.PenaltyPoints = line.ListPoints == noPoints ? XCNoPointsPenaltyPoints : line.ListPoints;
                p.Total += line.PenaltyPoints;
            }
            p.Lines.append(line);
        }

        p.Calculated = DivideByThreeAndThreeQuarters(p.Total);
        p.Result.PenaltyBeforeApplied = p.Calculated;
        p.Result.Penalty = AppliedPenalty(header, p.Calculated);
        p.Result.Outcome = PenaltyOutcome::Computed;
        return p;
    });
}

void WriteXCPenaltyReport(const XCPenaltyType &p)
{
    GuardedVoid(Module, 2602, [&] {
        TReportWriter &report = TheReport();
        const SexType &half = CurrentHalf();
        const HeaderDataType &header = half.NonComp.Header;

        WriteReportTitle();
        report.DescriptionHold = SportHeading(header) + DisciplineTitle(header.RaceType);
        report.AddLine(CenterText(SpaceOutLetters(UpperCaseCp1252(TrimBlanks(report.DescriptionHold) +
                                                                  QStringLiteral("  ") +
                                                                  GenderWordUpper(Race.CurrentSex))),
                                  ReportLineWidth));
        report.AddLine(CenterText(p.ListName + QStringLiteral(" ") + Language(QStringLiteral("PENALTY CALCULATION")),
                                  ReportLineWidth));
        report.AddBlankLines(1);
        report.AddLine(Language(QStringLiteral(" THE BEST 5 AT FINISH:")));
        report.AddBlankLines(1);
        report.AddLine(Language(QStringLiteral("  RACE    BIB    CODE   COMPETITOR                                ")) +
                       PadLeft(p.ListName, 4));
        report.AddLine(Language(
            QStringLiteral(" RESULT   NR.           SURNAME+NAME                  TIME      POINTS   3 USED")));
        report.AddBlankLines(1);

        for (const XCPenaltyLineType &line : p.Lines) {
            QString text = line.Place + PadLeft(line.Bib, 7) + PadLeft(line.Code, 9) + QStringLiteral("  ") +
                           PadRight(line.Name, 27) + PadLeft(line.Result, 9) + PenaltyPointsText(line.ListPoints, 10);
            if (line.Counted)
                text += PenaltyPointsText(line.PenaltyPoints, 9);
            report.AddLine(text);
        }

        report.AddBlankLines(2);
        report.AddLine(Blanks(71) + QStringLiteral("--------"));
        report.AddLine(Blanks(35) + PadRight(QStringLiteral("TOTAL"), 35) + PenaltyPointsText(p.Total, 9));
        report.AddBlankLines(1);
        report.AddLine(Blanks(35) + PadRight(QStringLiteral("CALCULATED PENALTY  (Total / 3.75)"), 35) +
                       PenaltyPointsText(p.Calculated, 9));
        report.AddBlankLines(1);
        report.AddLine(Blanks(35) + PadRight(QStringLiteral("PENALTY APPLIED:"), 35) + PenaltyPointsText(p.Result.Penalty, 9));
        report.AddBlankLines(3);
        WritePenaltySignature(report, half.NonComp.Officials);
        report.AddBlankLines(4);
        WritePageFooter(9, 1);
    });
}

PenaltyResultType DoXCPenaltyReport(bool SortFirst, bool CreateTheReport, int st, int fini)
{
    CreateReptScope output(CreateTheReport);
    return Guarded(Module, 2603, PenaltyResultType{}, [&] {
        if (SortFirst)
            SortResultsPointsTieBreak(st, fini);
        const XCPenaltyType penalty = CalculateXCPenalty(st, fini);
        if (!penalty.Result.HasPenalty())
            return penalty.Result;
        WriteXCPenaltyReport(penalty);
        HoldPenaltyBeforeApplied(penalty.Result);
        return penalty.Result;
    });
}

} // namespace pistora
