#include "reports/rules/PenaltyCalculation.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/order/Sort.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunTimes.h"
#include "reports/rules/GraphicReportMode.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/rules/GraphicReportTemplate.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportOptions.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/XCPenalty.h"

#include <algorithm>
#include <vector>

namespace pistora {

namespace {

constexpr const char *Module = "Print";

// Competitors counted for A and for B.
constexpr int BestFive = 5;
// The size of the finish group before a tie widens it.
constexpr int TopTen = 10;
// The cap of a national Canadian penalty: 500.00 points.
constexpr qint32 CanadianPenaltyCap = 50000;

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
    qint64 q = n / 10;
    if (n % 10 < 0)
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

PenaltyLineType LineOf(int position)
{
    const CompetitorType &c = CurrentHalf().Comp[position];
    PenaltyLineType line;
    line.Position = position;
    line.Bib = c.Bib;
    line.Code = CompetitorListCode(c);
    line.Name = c.Name;
    line.Club = c.ClubQuota;
    line.Team = c.Team;
    line.SeedPoints = CompetitorPoints(c);
    return line;
}

// The event title of the calculation: the sport, then the event or the discipline.
QString PenaltyDescription(const HeaderDataType &header)
{
    const QString sport = SportHeading(header);
    if (header.Snowboard || header.Freestyle) {
        if (IsHalfpipe(header))
            return sport + QStringLiteral(" HALFPIPE");
        if (IsSlopestyle(header))
            return sport + QStringLiteral(" SLOPESTYLE");
        if (IsBigAir(header))
            return sport + QStringLiteral(" BIG AIR");
        if (IsFreeskiSX(header))
            return sport + QStringLiteral(" SKI CROSS");
        if (IsSnowboardBX(header))
            return sport + QStringLiteral(" SNOWBOARDCROSS");
    }
    return sport + Language(TrimBlanks(DisciplineTitle(header.RaceType)));
}

} // namespace

NationalPassScope::NationalPassScope()
    : header_(CurrentHeader()), level_(header_.RaceLevel), pass_(USSAPenaltyPass)
{
    header_.RaceLevel = QLatin1Char('U');
    USSAPenaltyPass = true;
}

NationalPassScope::~NationalPassScope()
{
    USSAPenaltyPass = pass_;
    header_.RaceLevel = level_;
}

qint32 MaxSeedValue()
{
    return Guarded(Module, 2501, qint32(0), [] {
        const SexType &half = CurrentHalf();
        const int raceType = half.NonComp.Header.RaceType;
        if (raceType < 1 || raceType > 10)
            return qint32(0);
        const FFactorsDataType &factors = half.NonComp.FFactors;
        return qint32(100) *
               (IsFISLevel(half.NonComp.Header.RaceLevel) ? factors.FISMaxSeed[raceType] : factors.USSAMaxSeed[raceType]);
    });
}

QString StartRankText(int position, int st, int fini)
{
    return Guarded(Module, 2502, QString(), [&] {
        const CompetitorType &c = CurrentHalf().Comp[position];
        if (RacePoints(c, st, fini) != NoRacePoints)
            return QString::number(RunRank(c, position, CodeCombined));
        const qint32 run1 = c.Time[1].Status;
        if (run1 == StatusTime) {
            switch (c.Time[2].Status) {
            case StatusDNS: return Language(QStringLiteral("DNS2"));
            case StatusDNF: return Language(QStringLiteral("DNF2"));
            case StatusDSQ: return Language(QStringLiteral("DSQ2"));
            case StatusDNQ: return Language(QStringLiteral("DNQ2"));
            default: return QString();
            }
        }
        if (run1 == StatusDNF)
            return Language(QStringLiteral("DNF1"));
        if (run1 == StatusDSQ)
            return Language(QStringLiteral("DSQ1"));
        return QString();
    });
}

RacePenaltyType CalculateRacePenalty(int st, int fini)
{
    return Guarded(Module, 2503, RacePenaltyType{}, [&] {
        RacePenaltyType p;
        const SexType &half = CurrentHalf();
        const HeaderDataType &header = half.NonComp.Header;
        const bool fis = IsFISLevel(header.RaceLevel);
        p.Result.FISLevel = fis;
        p.ListName = PenaltyListName(header);
        p.MaxSeedValue = MaxSeedValue();
        fini = std::min(fini, int(half.NumberComps));
        if (st < 1 || st >= fini) {
            p.Result.Outcome = PenaltyOutcome::NoValue;
            return p;
        }

        const int rows = fini - st + 1;
        std::vector<qint32> racePoints(static_cast<std::size_t>(rows));
        std::vector<qint32> seedPoints(static_cast<std::size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            const CompetitorType &c = half.Comp[st + i];
            racePoints[std::size_t(i)] = RacePoints(c, st, fini);
            seedPoints[std::size_t(i)] = CompetitorPoints(c);
        }
        // By list position within the range.
        const auto rp = [&](int row) { return racePoints[std::size_t(row - st)]; };
        const auto sp = [&](int row) { return seedPoints[std::size_t(row - st)]; };
        const auto finished = [&](int row) { return rp(row) != NoRacePoints; };
        const qint32 maxSeed = p.MaxSeedValue;
        const auto capped = [maxSeed](qint64 v) { return qint32(std::min<qint64>(v, maxSeed)); };

        for (int row = st; row <= fini; ++row)
            if (finished(row))
                ++p.Result.Finishers;

        // The finish group, widened while the competitor after it ties the last on race points.
        int n = rows;
        if (rows >= TopTen) {
            n = TopTen;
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
        for (int pass = 0; pass < BestFive; ++pass) {
            int kept = 0;
            for (int pos = n; pos >= 1; --pos) {
                const int row = st + pos - 1;
                if (row > fini || chosen[std::size_t(row - st)] || !finished(row))
                    continue;
                if (kept == 0 || sp(row) < sp(kept))
                    kept = row;
            }
            if (kept != 0) {
                chosen[std::size_t(kept - st)] = true;
                ++chosenCount;
            }
        }

        for (int pos = 1; pos <= n; ++pos) {
            const int row = st + pos - 1;
            if (!finished(row))
                continue;
            PenaltyLineType line = LineOf(row);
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

        p.MissingChosen = BestFive - chosenCount;
        p.MissingRacePoints = NationalLevel(header) && USSARulesBody(header.LGB) ? highest : 0;
        p.A += qint64(p.MissingChosen) * maxSeed;
        p.C += qint64(p.MissingChosen) * p.MissingRacePoints;

        // B: up to five passes in list order over the starters of run 1; equal seed points go
        // to the smaller start-number text.
        std::vector<bool> started(std::size_t(rows), false);
        for (int pass = 0; pass < BestFive; ++pass) {
            int kept = 0;
            for (int row = st; row <= fini; ++row) {
                if (started[std::size_t(row - st)])
                    continue;
                const qint32 status = half.Comp[row].Time[1].Status;
                if (status == StatusDNS || status == StatusNPS)
                    continue;
                if (kept == 0 || sp(row) < sp(kept) ||
                    (sp(row) == sp(kept) &&
                     QString::compare(half.Comp[row].StartNumber, half.Comp[kept].StartNumber, Qt::CaseSensitive) < 0))
                    kept = row;
            }
            if (kept == 0)
                break;
            started[std::size_t(kept - st)] = true;
            PenaltyLineType line = LineOf(kept);
            line.Place = StartRankText(kept, st, fini);
            line.CappedSeedPoints = capped(sp(kept));
            p.B += line.CappedSeedPoints;
            p.StartGroup.append(line);
        }
        p.B += qint64(BestFive - p.StartGroup.size()) * maxSeed;

        p.T = p.A + p.B - p.C;
        p.Rounded = RoundTenthsHalfUp(p.T);
        qint32 penalty = p.Rounded;

        if (fis) {
            p.AdderLabel = QStringLiteral("CATEGORY ADDER");
            p.Adder = CategoryAdder(half) * 100;
        } else if (UpperCaseAscii(header.Country) == QLatin1String("AUS") && half.NonComp.FFactors.CategoryAdder[4] != 0) {
            // The SSA adder is the factors' fourth adder, kept for Australian races.
            p.AdderLabel = QStringLiteral("SSA ADDER");
            p.Adder = half.NonComp.FFactors.CategoryAdder[4] * 100;
        }
        penalty += p.Adder;
        p.Result.PenaltyBeforeApplied = penalty;

        penalty = AppliedPenalty(header, penalty);
        if (NationalLevel(header) && IsCanadianRace() && penalty > CanadianPenaltyCap)
            penalty = CanadianPenaltyCap;
        p.Result.Penalty = penalty;

        if (NationalLevel(header) && USSARulesBody(header.LGB) && (rows < TopTen || !finished(st + TopTen - 1))) {
            const int minimum = MinimumPenaltyOf(header.RaceType);
            if (minimum > 0 && qint64(minimum) * 100 > p.Result.PenaltyBeforeApplied && minimum * 100 != penalty)
                p.MinimumPenalty = minimum;
        }
        p.Result.Outcome = PenaltyOutcome::Computed;
        return p;
    });
}

QString MinimumPenaltyWarning(const RacePenaltyType &penalty)
{
    return Guarded(Module, 2504, QString(), [&] {
        if (penalty.MinimumPenalty <= 0)
            return QString();
        return QStringLiteral("When there are fewer than ten racers finishing USSA rules have a\rminimum penalty of ") +
               QString::number(penalty.MinimumPenalty) + QStringLiteral(" for ") + DisciplineCode(CurrentHeader()) +
               QStringLiteral(". This must be set in the applied") + QStringLiteral("\r") +
               QStringLiteral("penalty field in the Header Tab of the software!");
    });
}

void WriteRacePenaltyReport(const RacePenaltyType &p)
{
    GuardedVoid(Module, 2505, [&] {
        TReportWriter &report = TheReport();
        const SexType &half = CurrentHalf();
        const HeaderDataType &header = half.NonComp.Header;
        const bool french = ReportInFrench();
        const QString &list = p.ListName;

        WriteReportTitle();
        report.DescriptionHold = PenaltyDescription(header);
        report.AddLine(CenterText(
            SpaceOutLetters(UpperCaseCp1252(TrimBlanks(report.DescriptionHold) + QStringLiteral("  ") +
                                            Language(GenderWordUpper(Race.CurrentSex)))),
            ReportLineWidth));
        report.AddLine(CenterText(french ? QStringLiteral("CALCUL DE PÉNALITÉ ") + list
                                         : list + QStringLiteral(" PENALTY CALCULATION"),
                                  ReportLineWidth));
        report.AddBlankLines(1);
        report.AddLine(Language(QStringLiteral(" THE BEST 10 AT FINISH:")));
        report.AddBlankLines(1);
        if (french) {
            report.AddLine(QStringLiteral("RÉSULTAT   No    CODE   CONCURRENTS                  POINTS      5      POINTS"));
            report.AddLine(QStringLiteral(" COURSE   BIB           NOM et PRÉNOM                 ") + list +
                           QStringLiteral("   MEILLEURS  COURSE"));
        } else {
            report.AddLine(QStringLiteral("  RACE    BIB    CODE   COMPETITOR                     ") + PadLeft(list, 4) +
                           QStringLiteral("   BEST 5      RACE"));
            report.AddLine(QStringLiteral(" RESULT   NR.           SURNAME+NAME                 POINTS             POINTS"));
        }
        report.AddBlankLines(1);

        const auto competitor = [](const PenaltyLineType &line, const QString &first) {
            return PadLeft(first, 6) + PadLeft(line.Bib, 7) + PadLeft(line.Code, 9) + QStringLiteral("  ") +
                   PadRight(line.Name, 29);
        };
        for (const PenaltyLineType &line : p.TopGroup) {
            QString text = competitor(line, line.Place) + PenaltyPointsText(line.SeedPoints, 6);
            if (line.Chosen)
                text += PenaltyPointsText(line.CappedSeedPoints, 9) + PenaltyPointsText(line.CappedRacePoints, 10);
            report.AddLine(text);
        }
        for (int i = 0; i < p.MissingChosen; ++i)
            report.AddLine(Blanks(24) + PadRight(QStringLiteral("-"), 29) + PenaltyPointsText(p.MaxSeedValue, 15) +
                           PenaltyPointsText(p.MissingRacePoints, 10));

        report.AddBlankLines(1);
        report.AddLine(Language(QStringLiteral(" THE BEST 5 AT START:")));
        report.AddBlankLines(1);
        for (const PenaltyLineType &line : p.StartGroup)
            report.AddLine(competitor(line, line.Place) + PenaltyPointsText(line.CappedSeedPoints, 6));
        for (int i = int(p.StartGroup.size()); i < BestFive; ++i)
            report.AddLine(Blanks(24) + PadRight(QStringLiteral("-"), 29) + PenaltyPointsText(p.MaxSeedValue, 6));

        report.AddBlankLines(1);
        report.AddLine(Language(QStringLiteral("TOTALS")) + Blanks(46) + QStringLiteral("--------"));
        const QString bText = french ? QStringLiteral("(B)  POINTS") + list + QStringLiteral(" DES 5 MEILLEURS AU DÉPART")
                                     : QStringLiteral("(B) ") + list + QStringLiteral(" POINTS OF BEST 5 AT START");
        const QString aText = french ? QStringLiteral("(A)  POINTS") + list + QStringLiteral(" DES 5 MEILLEURS DANS LES 10 PREMIERS")
                                     : QStringLiteral("(A) ") + list + QStringLiteral(" POINTS OF BEST 5 TO FINISH IN TOP 10");
        report.AddLine(PadRight(bText, 50) + PenaltyPointsText(p.B, 9) + QStringLiteral("  --------"));
        report.AddLine(PadRight(aText, 59) + PenaltyPointsText(p.A, 9) + QStringLiteral("   --------"));
        report.AddLine(PadRight(Language(QStringLiteral("(C)  RACE POINTS OF CORRESPONDING COMPETITORS")), 69) +
                       PenaltyPointsText(p.C, 9));
        report.AddBlankLines(1);

        report.AddLine(Language(QStringLiteral("CALCULATED PENALTY ")) + PenaltyPointsText(p.A, 7) + QStringLiteral(" +") +
                       PenaltyPointsText(p.B, 7) + QStringLiteral(" -") + PenaltyPointsText(p.C, 7) + QStringLiteral(" : 10  =") + Blanks(18) +
                       ScaledToText(p.T, 9, 3));
        report.AddLine(Blanks(22) + QStringLiteral("(A)      (B)      (C)"));
        report.AddBlankLines(1);
        report.AddLine(Language(QStringLiteral("ROUNDED")) + Blanks(63) + PenaltyPointsText(p.Rounded, 8));
        if (!p.AdderLabel.isEmpty())
            report.AddLine(PadRight(Language(p.AdderLabel), 24) + Blanks(46) + PenaltyPointsText(p.Adder, 8));
        report.AddBlankLines(1);

        report.AddLine(Language(QStringLiteral("PENALTY APPLIED:   ")) + Blanks(50) + PenaltyPointsText(p.Result.Penalty, 9));
        report.AddBlankLines(1);
        WritePenaltySignature(report, half.NonComp.Officials);
        WritePageFooter(9, 1);
    });
}

void WriteRacePenaltyGraphicRows(const RacePenaltyType &p)
{
    GuardedVoid(Module, 2509, [&] {
        const bool french = ReportInFrench();
        const QString &list = p.ListName;
        const auto spacer = [] { AddReportLine(2); };
        const auto title = [&](const QString &text) {
            spacer();
            AddReportLine(2).Cells[1] = text;
            spacer();
        };
        const auto points = [](qint64 value) { return ScaledToText(value, 0, 2).trimmed(); };
        const auto competitor = [&](const PenaltyLineType &line, const QString &place) -> ReportLineType & {
            ReportLineType &row = AddReportLine(1);
            row.Cells[1] = place.trimmed();
            row.Cells[2] = line.Bib;
            row.Cells[3] = line.Code;
            row.Cells[4] = line.Name;
            row.Cells[5] = line.Club;
            row.Cells[6] = line.Team;
            return row;
        };

        title(Language(QStringLiteral("Best 10 at Finish")));
        for (const PenaltyLineType &line : p.TopGroup) {
            ReportLineType &row = competitor(line, line.Place);
            row.Cells[7] = points(line.SeedPoints);
            if (line.Chosen) {
                row.Cells[8] = points(line.CappedSeedPoints);
                row.Cells[9] = points(line.CappedRacePoints);
            }
        }
        for (int i = 0; i < p.MissingChosen; ++i)
            spacer();

        title(Language(QStringLiteral("Best 5 at Start")));
        for (const PenaltyLineType &line : p.StartGroup)
            competitor(line, line.Place).Cells[7] = points(line.CappedSeedPoints);
        for (int i = int(p.StartGroup.size()); i < BestFive; ++i) {
            ReportLineType &row = AddReportLine(1);
            row.Cells[4] = QStringLiteral("-----");
            row.Cells[7] = points(p.MaxSeedValue);
        }

        const auto total = [](const QString &label, const QString &b, const QString &a, const QString &c) {
            ReportLineType &row = AddReportLine(3);
            row.Cells[1] = label;
            row.Cells[2] = b;
            row.Cells[3] = a;
            row.Cells[4] = c;
        };
        const QString rule = QStringLiteral("______");
        spacer();
        total(Language(QStringLiteral("TOTALS")), rule, QString(), QString());
        total(french ? QStringLiteral("Points ") + list + QStringLiteral(" des 5 meilleurs ayant pris le depart (B)")
                     : list + QStringLiteral(" ") + QStringLiteral("Points of Best 5 at Start (B)"),
              points(p.B), rule, QString());
        total(french ? QStringLiteral("Points ") + list + QStringLiteral(" des 5 meilleurs parmi les 10 premiers (A)")
                     : list + QStringLiteral(" ") + QStringLiteral("Points of Best 5 at Finish in Top 10 (A)"),
              QString(), points(p.A), rule);
        total(Language(QStringLiteral("Race Points of Corresponding Competitors (C)")), QString(), QString(), points(p.C));
        spacer();
        total(Language(QStringLiteral("Calculated Penalty (A+B-C) : 10 =>")), ScaledToText(p.T, 0, 3).trimmed(),
              QString(), QString());
        spacer();
        total(Language(QStringLiteral("Rounded")), points(p.Rounded), QString(), QString());
        if (!p.AdderLabel.isEmpty())
            total(Language(p.AdderLabel == QLatin1String("SSA ADDER") ? QStringLiteral("SSA Adder")
                                                                       : QStringLiteral("Category Adder")),
                  points(p.Adder), QString(), QString());
        total(Language(QStringLiteral("Calculated Penalty")), points(p.Result.PenaltyBeforeApplied), QString(), QString());
        spacer();
        total(Language(QStringLiteral("Penalty Applied")), points(p.Result.Penalty), QString(), QString());
    });
}

PenaltyResultType DoPenaltyReport(bool SortFirst, bool CreateTheReport, int st, int fini, QStringList *deferredWarnings)
{
    CreateReptScope output(CreateTheReport);
    return Guarded(Module, 2506, PenaltyResultType{}, [&] {
        const HeaderDataType &header = CurrentHeader();
        if (header.XC)
            return DoXCPenaltyReport(SortFirst, CreateTheReport, st, fini);
        if (SortFirst && !IsParallelRace(header))
            SortResultsPointsTieBreak(st, fini);
        const RacePenaltyType penalty = CalculateRacePenalty(st, fini);
        if (!penalty.Result.HasPenalty())
            return penalty.Result;
        WriteRacePenaltyReport(penalty);
        if (GraphicPenaltyMode)
            WriteRacePenaltyGraphicRows(penalty);
        HoldPenaltyBeforeApplied(penalty.Result);
        TReportWriter &report = TheReport();
        report.penaltyAppliedForGraphicsReport = penalty.Result.Penalty;
        const QString warning = MinimumPenaltyWarning(penalty);
        if (!warning.isEmpty()) {
            if (deferredWarnings)
                deferredWarnings->append(warning);
            else
                ThePrompts().warning(warning);
        }
        return penalty.Result;
    });
}

PenaltyResultType NationalPenaltyPass(bool SortFirst, bool CreateTheReport, int st, int fini, QStringList *deferredWarnings)
{
    return Guarded(Module, 2507, PenaltyResultType{}, [&] {
        NationalPassScope national;
        return DoPenaltyReport(SortFirst, CreateTheReport, st, fini, deferredWarnings);
    });
}

QString ManualPenaltyMessage()
{
    return QStringLiteral("Penalty must be calculated manually because\rless than 10 competitors finished");
}

QString PenaltyFailedMessage()
{
    return QStringLiteral("The penalty could not be calculated because of an error.\r"
                          "No penalty has been printed.");
}

namespace {

// Sets GraphicPenaltyMode for its lifetime, and clears it on every exit.
class GraphicPenaltyScope {
public:
    GraphicPenaltyScope() { GraphicPenaltyMode = true; }
    ~GraphicPenaltyScope() { GraphicPenaltyMode = false; }
    GraphicPenaltyScope(const GraphicPenaltyScope &) = delete;
    GraphicPenaltyScope &operator=(const GraphicPenaltyScope &) = delete;
};

// The column of style 1 that ends a style-3 label, and the three value columns.
void GraphicPenaltyColumns(const QString &list)
{
    TGraphicReport &g = GraphicReport();
    int item = 0;
    int left = 40;
    g.SetField(item, left, 40, 10, true, u'R', Language(QStringLiteral("Rank")));
    g.SetField(item, left, 20, 10, true, u'R', Language(QStringLiteral("Bib")));
    g.SetField(item, left, 60, 20, false, u'R', list + QStringLiteral(" ") + Language(QStringLiteral("Code")));
    g.SetField(item, left, 150, 5, true, u'L', Language(QStringLiteral("Name")));
    g.SetField(item, left, 40, 0, false, u'L', Language(QStringLiteral("Club")));
    g.SetField(item, left, 40, 10, false, u'L', Language(QStringLiteral("NAT")));
    g.SetField(item, left, 60, 30, false, u'R', list + QStringLiteral(" ") + Language(QStringLiteral("Points")));
    g.SetField(item, left, 40, 30, false, u'R', Language(QStringLiteral("Best 5")));
    g.SetField(item, left, 40, 0, false, u'R', Language(QStringLiteral("Race Points")));
    g.SetReportStyle(1);

    const auto &columns = GraphicReportStyles[1].Items;
    SaveStyleItem(2, 1, 40, 500, true, u'L');
    for (int i = 2; i <= MaxReportCells; ++i)
        SaveStyleItem(2, i, 600, 1, false, u'L');
    SaveStyleItem(3, 1, 40, columns[6].Left + columns[6].Width - 40, true, u'R');
    for (int i = 2; i <= 4; ++i)
        SaveStyleItem(3, i, columns[5 + i].Left, columns[5 + i].Width, true, u'R');
    for (int i = 5; i <= MaxReportCells; ++i)
        SaveStyleItem(3, i, 600, 1, false, u'L');
}

} // namespace

bool GraphicPenaltyReport(bool SortFirst, int st, int fini)
{
    return Guarded(Module, 2510, false, [&] {
        TheReport().GraphicsReportType = QStringLiteral("PENALTY CALCULATION");
        ClearReportStyles();
        ClearReportData();
        TGraphicReport &g = GraphicReport();
        g.SetHeaderField(QStringLiteral("RunNumEdit"), QString(), true);
        g.SetJuryBandVisible(false);
        g.SetBottomBands(true, false);
        WriteReportTitle();
        GraphicsSetForerunnersAndCourseConditions();
        const HeaderDataType &header = CurrentHeader();
        GraphicPenaltyColumns(PenaltyListName(header));
        PenaltyResultType result;
        {
            GraphicPenaltyScope graphic;
            result = DoPenaltyReport(SortFirst, true, st, fini);
        }
        if (result.Outcome == PenaltyOutcome::Failed) {
            ThePrompts().warning(PenaltyFailedMessage());
            return false;
        }
        if (!result.HasPenalty()) {
            ThePrompts().warning(ManualPenaltyMessage());
            return false;
        }
        if (!header.XC && result.Finishers < TopTen)
            ThePrompts().warning(ManualPenaltyMessage());
        return true;
    });
}

bool PenaltyReport(bool SortFirst, int st, int fini)
{
    return Guarded(Module, 2508, false, [&] {
        TReportWriter &report = TheReport();
        const HeaderDataType &header = CurrentHeader();
        if (GraphicReportMode)
            return GraphicPenaltyReport(SortFirst, st, fini);
        report.Clear();
        const bool national = NationalLevel(header);
        bool nationalList = true;
        bool fisList = false;
        if (!national) {
            ReportChoicesType choices;
            choices.WantInclude = true;
            choices.WantClubFIS = true;
            if (!TheReportOptionWindows().ShowReportOptions(choices))
                return false;
            nationalList = ReportOptions.IncludeUSSAResults;
            fisList = ReportOptions.IncludeFISResults;
        }

        QList<PenaltyResultType> results;
        if (IsFISLevel(header.RaceLevel)) {
            if (fisList)
                results.append(DoPenaltyReport(SortFirst, true, st, fini));
            if (nationalList)
                results.append(NationalPenaltyPass(SortFirst, true, st, fini));
        } else {
            results.append(DoPenaltyReport(SortFirst, true, st, fini));
        }
        if (results.isEmpty())
            return false;

        const bool failed = std::any_of(results.begin(), results.end(),
                                        [](const PenaltyResultType &r) { return r.Outcome == PenaltyOutcome::Failed; });
        if (failed) {
            ThePrompts().warning(PenaltyFailedMessage());
            return false;
        }
        const PenaltyResultType &last = results.last();
        if (!last.HasPenalty()) {
            ThePrompts().warning(ManualPenaltyMessage());
            return false;
        }
        // Fewer than ten finishers: the rule pads the finish group, which the user must check.
        if (!header.XC && last.Finishers < TopTen)
            ThePrompts().warning(ManualPenaltyMessage());
        return true;
    });
}

} // namespace pistora
