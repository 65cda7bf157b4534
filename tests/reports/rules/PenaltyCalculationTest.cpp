/*
 * Checks the penalty of an alpine race from its sums A, B and C up to the printed and graphic
 * reports. Builder functions fill the global race; CalculateRacePenalty turns a range of its rows
 * into groups, sums and a penalty. DoPenaltyReport adds sorting, warnings and the report's fields,
 * and PenaltyReport adds the option window and the choice of lists. Points are held in hundredths
 * and the penalty is (A + B - C) / 10, so 7700 + 4800 - 4000 gives 850, printed as 8.50. Race,
 * report and graphic table are shared, so a test clears the half before it builds another race
 * there.
 */
#include "reports/rules/PenaltyCalculation.h"

#include "core/files/PenaltyPass.h"

#include "core/base/ErrorTrace.h"
#include "reports/ResultsRaces.h"
#include "reports/rules/GraphicReportMode.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/rules/ReportWriter.h"
#include "reports/ReportContextSupport.h"

#include <QMap>

#include <functional>

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

// n finishers at the given milliseconds behind the winner with the given seed points (-1: none).
void Finishers(const QList<qint32> &behind, const QList<qint32> &seeds)
{
    // The length of `behind` sets the number of racers, so `seeds` must be at least as long. Bibs
    // follow the list order from 1, which lets the expected strings name racers by their position
    // here.
    for (int i = 0; i < behind.size(); ++i) {
        CompetitorType &c = AddRacer(QString::number(i + 1), QStringLiteral("Racer %1, A").arg(i + 1), seeds[i]);
        Behind(c, 1, behind[i]);
    }
}

// The bibs of lines, joined by blanks.
QString Bibs(const QList<PenaltyLineType> &lines, bool chosenOnly)
{
    // The order of the lines is kept, so a comparison checks the order of choice as well as the
    // members. An empty list gives an empty string, which the case without finishers expects.
    QStringList bibs;
    for (const PenaltyLineType &line : lines)
        if (!chosenOnly || line.Chosen)
            bibs << line.Bib;
    return bibs.join(u' ');
}

// Twelve finishers of a FIS slalom; 10th and 11th tie on race points.
void TwelveWithTieForTenth()
{
    // The tie at 1800 ms lets bib 11 into the finish group, where his 5.00 seed points are the
    // best. Bib 12 has the best seed of all, 1.00, but is outside that group: he counts in B and
    // not in A.
    SetUpAlpineRace(2, QLatin1Char('F'));
    Finishers({0, 200, 400, 600, 800, 1000, 1200, 1400, 1600, 1800, 1800, 2000},
              {3000, 2000, 5000, 1000, 7000, 8000, 9000, 1200, 9500, 9600, 500, 100});
}

// Ten finishers of a national giant slalom; the first two have equal seed points.
void TenWithEqualSeeds()
{
    // Bibs 3 to 6 fill four of the five places, so bibs 1 and 2 compete for the last at 50.00. A
    // takes bib 2 and B takes bib 1. The choice shows in C: with bib 2 it is 1500 and the penalty
    // 2850; with bib 1 it would be 1400 and 2860.
    SetUpAlpineRace(3, QLatin1Char('U'));
    Finishers({0, 100, 200, 300, 400, 500, 600, 700, 800, 900},
              {5000, 5000, 1000, 2000, 3000, 4000, 9000, 9000, 9000, 9000});
}

// Three finishers and five non-finishers of a national slalom.
void ThreeOfEight(const QString &listBody)
{
    SetUpAlpineRace(2, QLatin1Char('U'), listBody);
    // The maximum is set in whole points while seed points are hundredths: 360 counts as 36000 in
    // the sums.
    MenFactors().USSAMaxSeed[2] = 360;
    Finishers({0, 1000, 3000}, {2000, 3000, 1000});
    // These seeds, 5.00 to 9.00, are all better than the best finisher's 10.00, so B consists of
    // non-finishers alone: 500 + 600 + 700 + 800 + 900 = 3500.
    for (int i = 0; i < 5; ++i) {
        CompetitorType &c = AddRacer(QString::number(4 + i), QStringLiteral("Out %1, B").arg(i), 500 + 100 * i);
        Stopped(c, 1, StatusDNF);
    }
}

// Five finishers of a downhill with equal seed points, at the given milliseconds behind (times
// keep hundredths, so race points are multiples of 10), and a starter who did not finish with
// `starterSeed` points when it is not -1: he counts in B only, so B = 4 x seed + starterSeed.
void FiveFinishers(qint32 seed, const QList<qint32> &behind, qint32 starterSeed = -1,
                   const QString &listBody = QStringLiteral("ACA"))
{
    SetUpAlpineRace(1, QLatin1Char('U'), listBody);
    Finishers(behind, {seed, seed, seed, seed, seed});
    // A starter with 0 points would still be added; a negative value leaves him out. He makes the
    // range six rows long, and one hundredth more or less in his seed moves T by one hundredth,
    // which the rounding cases rely on.
    if (starterSeed >= 0) {
        CompetitorType &c = AddRacer(QStringLiteral("9"), QStringLiteral("Fell, G"), starterSeed);
        Stopped(c, 1, StatusDNF);
    }
}

// A national giant slalom of the USSA list with two finishers, the second so far behind that
// his race points stop at 999.99, and three starters who did not finish.
void TwoOfFiveNationalGS()
{
    SetUpAlpineRace(3, QLatin1Char('U'), QStringLiteral("USSA"));
    // 100000 ms behind would be 1000.00 race points, one hundredth above the stop at 999.99.
    Finishers({0, 100000}, {3000, 4000});
    for (int i = 0; i < 3; ++i) {
        // The seeds are 10.00, 20.00 and 50.00, so the finishers' 30.00 and 40.00 fall between
        // them and B has to mix both kinds: bibs 3 4 1 2 5.
        CompetitorType &c = AddRacer(QString::number(3 + i), QStringLiteral("Out %1, D").arg(i), i == 2 ? 5000 : 1000 * (i + 1));
        Stopped(c, 1, StatusDNF);
    }
}

// One worked race with the results expected of it. Sums and penalties are in hundredths of a
// point, but `minimum` is in whole points and `topGroup` is a number of racers.
struct PenaltyCase {
    const char *name;
    // Held as a function because the cases share one race: it has to be built when the loop
    // reaches the case, after the previous one has been cleared.
    std::function<void()> build;
    PenaltyOutcome outcome;
    // With fewer than ten finishers this is the length of the whole range, non-finishers included:
    // 8 for three finishers of eight.
    int topGroup;
    QString chosen;     // bibs chosen for A, in result order
    QString startGroup; // bibs chosen for B, in the order chosen
    qint64 a, b, c;
    qint32 rounded;
    // The rounded value plus the adder, raised to 0 when negative. An applied penalty and the
    // Canadian cap change only `penalty`: 850 with an adder of 5 points gives 1350 here, and an
    // applied 1500 gives 1500 there.
    qint32 beforeApplied;
    qint32 penalty;
    int minimum;
};

} // namespace

class PenaltyCalculationTest : public ResultsReportTest {};

// Each expected value is worked out by hand from the rule; race points are the milliseconds
// behind the winner (F 500, winner 50.00 s).
TEST_F(PenaltyCalculationTest, WorkedExamples)
{
    // The numbers that end each row are A, B, C, rounded, before applied, penalty and minimum. The
    // fourth follows from the first three, so a changed seed or time means working out the sums
    // and everything after them again.
    const QList<PenaltyCase> cases = {
        {"tie for tenth widens the finish group to eleven; A takes the 11th",
         TwelveWithTieForTenth, PenaltyOutcome::Computed, 11, "1 2 4 8 11", "12 11 4 8 2",
         // A 500+1000+1200+2000+3000; B 100+500+1000+1200+2000; C 1800+600+1400+200+0
         7700, 4800, 4000, 850, 850, 850, 0},
        {"equal seed points: the lower-placed finisher is chosen for A", TenWithEqualSeeds,
         PenaltyOutcome::Computed, 10, "2 3 4 5 6", "3 4 5 6 1",
         // C 100+200+300+400+500
         15000, 15000, 1500, 2850, 2850, 2850, 0},
        {"seed and race points over the maximum count the maximum",
         [] {
             // The maximum limits what a seed adds to a sum, not the order of choice: B still runs
             // 370.00, 380.00, 400.00, 450.00, 500.00, though each counts 360.00. Racers 5 to 9
             // have no seed points and are passed over for A.
             SetUpAlpineRace(2, QLatin1Char('U'));
             MenFactors().USSAMaxSeed[2] = 360;
             Finishers({0, 200, 400, 600, 800, 1000, 1200, 1400, 1600, 40000},
                       {40000, 45000, 50000, 38000, -1, -1, -1, -1, -1, 37000});
         },
         PenaltyOutcome::Computed, 10, "1 2 3 4 10", "10 4 1 2 3",
         // A and B 5 x 360.00; C 0+200+400+600 + 360.00 (40000 capped)
         180000, 180000, 37200, 32280, 32280, 32280, 0},
        {"three of eight finish on a NAT list: two maximum values in A, the highest race points twice in C",
         [] { ThreeOfEight(QStringLiteral("NAT")); }, PenaltyOutcome::Computed, 8, "1 2 3", "4 5 6 7 8",
         // A 6000 + 2 x 36000; B 500..900; C 4000 + 2 x 3000
         78000, 3500, 10000, 7150, 7150, 7150, 80},
        {"an applied minimum penalty silences the warning",
         [] {
             ThreeOfEight(QStringLiteral("NAT"));
             // 80.00 in hundredths, the same as the minimum of 80. It replaces the calculated
             // 71.50 as the penalty, while the value before it stays 7150.
             MenHeader().USSAAppPenalty = 8000;
         },
         PenaltyOutcome::Computed, 8, "1 2 3", "4 5 6 7 8", 78000, 3500, 10000, 7150, 7150, 8000, 0},
        {"three of eight on another list body: the missing add nothing to C, no minimum",
         [] { ThreeOfEight(QStringLiteral("ACA")); }, PenaltyOutcome::Computed, 8, "1 2 3", "4 5 6 7 8",
         78000, 3500, 4000, 7750, 7750, 7750, 0},
        {"no finisher with race points: A is five maximum values, B the starters",
         [] {
             SetUpAlpineRace(3, QLatin1Char('U'));
             // Odd bibs did not finish and even bibs are disqualified; both count as starters. B
             // takes the best five of the six, 1000 to 5000, and T is 250000 + 15000 - 0 = 265000.
             for (int i = 1; i <= 6; ++i) {
                 CompetitorType &c = AddRacer(QString::number(i), QStringLiteral("Out %1, C").arg(i), 1000 * i);
                 Stopped(c, 1, i % 2 ? StatusDNF : StatusDSQ);
             }
         },
         PenaltyOutcome::Computed, 6, "", "1 2 3 4 5", 250000, 15000, 0, 26500, 26500, 26500, 0},
        // t = 5 x 2000 + (1995 + 4 x 2000) - 7650 = 123.45 points
        {"t = 123.45 rounds to 12.35", [] { FiveFinishers(2000, {0, 1910, 1910, 1910, 1920}, 1995); },
         PenaltyOutcome::Computed, 6, "1 2 3 4 5", "9 1 2 3 4", 10000, 9995, 7650, 1235, 1235, 1235, 0},
        {"t = 123.44 rounds to 12.34", [] { FiveFinishers(2000, {0, 1910, 1910, 1910, 1920}, 1994); },
         PenaltyOutcome::Computed, 6, "1 2 3 4 5", "9 1 2 3 4", 10000, 9994, 7650, 1234, 1234, 1234, 0},
        // t = 1000 + (195 + 800) - 2010 = -0.15 points; a penalty is never below zero
        {"t = -0.15 rounds up to -0.01, the penalty 0", [] { FiveFinishers(200, {0, 500, 500, 500, 510}, 195); },
         PenaltyOutcome::Computed, 6, "1 2 3 4 5", "9 1 2 3 4", 1000, 995, 2010, -1, 0, 0, 0},
        {"t = -0.16 rounds to -0.02, the penalty 0", [] { FiveFinishers(200, {0, 500, 500, 500, 510}, 194); },
         PenaltyOutcome::Computed, 6, "1 2 3 4 5", "9 1 2 3 4", 1000, 994, 2010, -2, 0, 0, 0},
        {"two finishers of a national GS, the second at 999.99: a negative result is a penalty of 0",
         TwoOfFiveNationalGS, PenaltyOutcome::Computed, 5, "1 2", "3 4 1 2 5",
         // A 3000 + 4000 + 3 x 50000; B 1000..5000; C 0 + 50000 (999.99 capped) + 3 x 99999
         157000, 15000, 349997, -17800, 0, 0, 110},
        {"the same on the FIS list: the missing add nothing to C",
         [] {
             TwoOfFiveNationalGS();
             // The FIS maximum here is 330.00 instead of 500.00, so A becomes 3000 + 4000 + 3 x
             // 33000 = 106000 and the second finisher adds 33000 to C.
             MenHeader().RaceLevel = QLatin1Char('F');
         },
         PenaltyOutcome::Computed, 5, "1 2", "3 4 1 2 5", 106000, 15000, 33000, 8800, 8800, 8800, 0},
        {"fewer than ten on a NAT downhill warns of the 180 minimum",
         [] { FiveFinishers(2000, {0, 1910, 1910, 1910, 1920}, 1995, QStringLiteral("NAT")); },
         PenaltyOutcome::Computed, 6, "1 2 3 4 5", "9 1 2 3 4", 10000, 9995, 7650, 1235, 1235, 1235, 180},
        {"a national Canadian penalty of 512.30 is capped at 500.00",
         [] {
             FiveFinishers(52000, {0, 1000, 2000, 2200, 2500});
             MenHeader().Country = QStringLiteral("CAN");
             // A maximum of 820 leaves the seeds of 520.00 whole. A and B are then 5 x 52000 each,
             // and (520000 - 7700) / 10 = 51230 lies above the cap.
             MenFactors().USSAMaxSeed[1] = 820;
         },
         PenaltyOutcome::Computed, 5, "1 2 3 4 5", "1 2 3 4 5", 260000, 260000, 7700, 51230, 51230, 50000, 0},
        {"FIS category adder, then the applied FIS penalty",
         [] {
             TwelveWithTieForTenth();
             // Adders are whole points and are added after rounding: 850 + 500 = 1350. Level F
             // reads entry 3 of the table.
             MenFactors().CategoryAdder[3] = 5;
             // An applied penalty is in hundredths, unlike the adder above, and replaces the
             // calculated value instead of being added to it.
             MenHeader().FISAppPenalty = 1500;
         },
         PenaltyOutcome::Computed, 11, "1 2 4 8 11", "12 11 4 8 2", 7700, 4800, 4000, 850, 1350, 1500, 0},
        {"a national applied penalty does not apply to the FIS list",
         [] {
             TwelveWithTieForTenth();
             MenHeader().USSAAppPenalty = 1500;
         },
         PenaltyOutcome::Computed, 11, "1 2 4 8 11", "12 11 4 8 2", 7700, 4800, 4000, 850, 850, 850, 0},
        {"the Nor Am level takes the first adder",
         [] {
             TwelveWithTieForTenth();
             MenHeader().RaceLevel = QLatin1Char('A');
             // Level A reads entry 1, so 7 points turn 850 into 1550.
             MenFactors().CategoryAdder[1] = 7;
         },
         PenaltyOutcome::Computed, 11, "1 2 4 8 11", "12 11 4 8 2", 7700, 4800, 4000, 850, 1550, 1550, 0},
        {"an Australian national race adds the SSA adder",
         [] {
             TenWithEqualSeeds();
             // Lower case on purpose: the country is matched whatever its case.
             MenHeader().Country = QStringLiteral("aus");
             MenFactors().CategoryAdder[4] = 10;
         },
         PenaltyOutcome::Computed, 10, "2 3 4 5 6", "3 4 5 6 1", 15000, 15000, 1500, 2850, 3850, 3850, 0},
        {"a range of one row has no penalty",
         [] {
             // Too few rows is an outcome of its own, NoValue, and not a failure. The zeros given
             // for the sums in this row are not compared.
             SetUpAlpineRace(3, QLatin1Char('U'));
             Finishers({0}, {1000});
         },
         PenaltyOutcome::NoValue, 0, "", "", 0, 0, 0, 0, NoPenalty, NoPenalty, 0},
    };
    for (const PenaltyCase &c : cases) {
        // The builders add racers to the half, so those of the previous case have to go first or
        // they would be inside the next range.
        ClearSexHalf(Race.Sex[1]);
        c.build();
        // The end of the range is read after the build, since each case has its own number of
        // racers.
        const RacePenaltyType p = CalculateRacePenalty(1, CurrentHalf().NumberComps);
        SCOPED_TRACE(c.name);
        // A wrong outcome ends the whole test, as the remaining values would mean nothing; the
        // trace names the case. The later checks go on after a mismatch.
        ASSERT_EQ(p.Result.Outcome, c.outcome);
        EXPECT_EQ(p.Result.Penalty, c.penalty);
        EXPECT_EQ(p.Result.PenaltyBeforeApplied, c.beforeApplied);
        if (c.outcome != PenaltyOutcome::Computed)
            continue;
        EXPECT_EQ(p.TopGroupSize, c.topGroup);
        EXPECT_EQ(Bibs(p.TopGroup, true), c.chosen);
        EXPECT_EQ(Bibs(p.StartGroup, false), c.startGroup);
        EXPECT_EQ(p.A, c.a);
        EXPECT_EQ(p.B, c.b);
        EXPECT_EQ(p.C, c.c);
        // T is the exact sum before rounding. Halves round up, also below zero: -15 gives -1 and
        // -16 gives -2, where a division that cuts towards zero after adding 5 would give -1 for
        // both.
        EXPECT_EQ(p.T, c.a + c.b - c.c);
        EXPECT_EQ(p.Rounded, c.rounded);
        EXPECT_EQ(p.MinimumPenalty, c.minimum);
    }
    // Checked once for all cases: even the range without a penalty must leave the error trace
    // empty.
    EXPECT_TRUE(ErrorTrace().isEmpty()) << ErrorTrace().toStdString();
}

TEST_F(PenaltyCalculationTest, AdderLinesAndListName)
{
    TwelveWithTieForTenth();
    RacePenaltyType p = CalculateRacePenalty(1, 12);
    EXPECT_EQ(p.ListName, QStringLiteral("FIS"));
    EXPECT_EQ(p.AdderLabel, QStringLiteral("CATEGORY ADDER")); // printed on every FIS level, 0.00 too
    EXPECT_EQ(p.Adder, 0);
    // The FIS maximum for a slalom, 330.00, in hundredths like the seed points it is compared
    // with.
    EXPECT_EQ(p.MaxSeedValue, 33000);

    ClearSexHalf(Race.Sex[1]);
    TenWithEqualSeeds();
    MenHeader().Country = QStringLiteral("AUS");
    p = CalculateRacePenalty(1, 10);
    EXPECT_EQ(p.ListName, QStringLiteral("NAT"));
    EXPECT_TRUE(p.AdderLabel.isEmpty()) << "an SSA adder of 0 prints no line";
    // The race is not built again: the factors and the country are read at each calculation, so a
    // change of either shows in the next call.
    MenFactors().CategoryAdder[4] = 3;
    EXPECT_EQ(CalculateRacePenalty(1, 10).AdderLabel, QStringLiteral("SSA ADDER"));
    MenHeader().Country = QStringLiteral("USA");
    EXPECT_TRUE(CalculateRacePenalty(1, 10).AdderLabel.isEmpty()) << "the SSA adder is Australian only";
}

TEST_F(PenaltyCalculationTest, StartGroupSkipsNonStartersAndComparesStartNumbersAsText)
{
    SetUpAlpineRace(3, QLatin1Char('U'));
    // Bib "9" before bib "10" in the list, both 10.00 points: the text "10" is the smaller.
    Finishers({0, 100, 200, 300, 400, 500}, {1000, 1000, 2000, 3000, 4000, 5000});
    // Only the start numbers change. The bibs remain 1 and 2, so "2 1" in the expected group means
    // that the row with start number 10 came first.
    Race.Sex[1].Comp[1].StartNumber = QStringLiteral("9");
    Race.Sex[1].Comp[2].StartNumber = QStringLiteral("10");
    // This racer and the next have the best seed points, 1.00, so either would head the start
    // group if non-starters counted. The disqualified racer did start and heads it with 2.00.
    CompetitorType &dns = AddRacer(QStringLiteral("20"), QStringLiteral("Late, D"), 100);
    Stopped(dns, 1, StatusDNS);
    CompetitorType &nps = AddRacer(QStringLiteral("21"), QStringLiteral("Barred, E"), 100);
    Stopped(nps, 1, StatusNPS);
    CompetitorType &dsq = AddRacer(QStringLiteral("22"), QStringLiteral("Missed, F"), 200);
    Stopped(dsq, 1, StatusDSQ);

    const RacePenaltyType p = CalculateRacePenalty(1, CurrentHalf().NumberComps);
    EXPECT_EQ(Bibs(p.StartGroup, false), QStringLiteral("22 2 1 3 4"));
    ASSERT_EQ(p.StartGroup.size(), 5);
    EXPECT_EQ(p.StartGroup[0].Place, QStringLiteral("DSQ1"));
    EXPECT_EQ(p.StartGroup[1].Place, QStringLiteral("2")); // the final rank of a finisher
    EXPECT_EQ(p.B, 200 + 1000 + 1000 + 2000 + 3000);
}

TEST_F(PenaltyCalculationTest, StartRankTextOfRunStatuses)
{
    SetUpAlpineRace(2, QLatin1Char('U'), QStringLiteral("NAT"), 2);
    // The status of each run and the text expected in place of a rank. The digit is the run that
    // decided it.
    struct Row {
        qint32 run1, run2;
        const char *text;
    };
    // A first run without a time decides: DNF followed by DNS gives "DNF1", not "DNS2". A racer
    // who never started or carries NPS gets an empty text.
    const Row rows[] = {{StatusTime, StatusDNS, "DNS2"}, {StatusTime, StatusDNF, "DNF2"}, {StatusTime, StatusDSQ, "DSQ2"},
                        {StatusTime, StatusDNQ, "DNQ2"}, {StatusDNF, StatusDNS, "DNF1"}, {StatusDSQ, StatusDNS, "DSQ1"},
                        {StatusDNS, StatusDNS, ""},       {StatusTime, StatusNPS, ""}};
    // The winner takes row 1, so the racer of rows[i] is at row i + 2. He is also the one
    // finisher, whose text is a plain rank.
    CompetitorType &winner = AddRacer(QStringLiteral("1"), QStringLiteral("Fast, A"), 1000);
    Behind(winner, 1, 0);
    Behind(winner, 2, 0);
    for (const Row &row : rows) {
        // All of them share a bib, which does no harm because StartRankText is given the row
        // number.
        CompetitorType &c = AddRacer(QStringLiteral("2"), QStringLiteral("Other, B"), 1000);
        if (row.run1 == StatusTime)
            Behind(c, 1, 500);
        else
            Stopped(c, 1, row.run1);
        Stopped(c, 2, row.run2);
    }
    for (int i = 0; i < int(std::size(rows)); ++i)
        EXPECT_EQ(StartRankText(test::CurrentReportContext(), i + 2, 1, CurrentHalf().NumberComps), QString::fromLatin1(rows[i].text)) << i;
    EXPECT_EQ(StartRankText(test::CurrentReportContext(), 1, 1, CurrentHalf().NumberComps), QStringLiteral("1"));
}

TEST_F(PenaltyCalculationTest, DoPenaltyReportWritesOnlyWhenAskedAndAlwaysSwitchesOutputBackOn)
{
    TenWithEqualSeeds();
    // The first flag sorts the range, the second writes the lines. With both off the penalty is
    // still returned and stored in the report's fields.
    PenaltyResultType r = DoPenaltyReport(test::CurrentReportContext(), TheReport(), false, false, 1, 10);
    ASSERT_TRUE(r.HasPenalty());
    EXPECT_EQ(r.Penalty, 2850);
    EXPECT_TRUE(TheReport().IsEmpty());
    EXPECT_TRUE(TheReport().CreateRept);
    EXPECT_EQ(TheReport().USSAPenaltyBeforeApplied, 2850);
    EXPECT_EQ(TheReport().penaltyAppliedForGraphicsReport, 2850);

    r = DoPenaltyReport(test::CurrentReportContext(), TheReport(), false, true, 1, 10);
    // The label, 63 blanks and a value eight characters wide make a line of 78, so this checks the
    // column as well as the number.
    EXPECT_TRUE(TheReport().Lines().contains(QStringLiteral("ROUNDED") + QString(63, u' ') + QStringLiteral("   28.50")));
    EXPECT_TRUE(TheReport().CreateRept);
}

TEST_F(PenaltyCalculationTest, FailureGivesNoPenaltyAndLeavesTheReportFieldsAlone)
{
    TenWithEqualSeeds();
    // A marker that differs from the real 2850, so that any write to these fields during the
    // failed calculation would show.
    TheReport().USSAPenaltyBeforeApplied = 1234;
    TheReport().penaltyAppliedForGraphicsReport = 1234;
    // Taken while the current half still exists; the failure has to come from inside
    // DoPenaltyReport and not from building its context.
    const ReportContext context = test::CurrentReportContext();
    Race.CurrentSex = 3; // no such half: every look-up fails
    const PenaltyResultType r = DoPenaltyReport(context, TheReport(), true, false, 1, 10);
    Race.CurrentSex = 1;
    EXPECT_EQ(r.Outcome, PenaltyOutcome::Failed);
    EXPECT_FALSE(r.HasPenalty());
    EXPECT_EQ(r.Penalty, NoPenalty);
    EXPECT_TRUE(TheReport().CreateRept);
    EXPECT_EQ(TheReport().USSAPenaltyBeforeApplied, 1234);
    EXPECT_EQ(TheReport().penaltyAppliedForGraphicsReport, 1234);
    EXPECT_FALSE(ErrorTrace().isEmpty());
}

TEST_F(PenaltyCalculationTest, SortFirstPutsTheRangeInResultOrderWithSeedTieBreak)
{
    SetUpAlpineRace(3, QLatin1Char('U'));
    // Bibs 3 and 4 tie at 100 ms with seeds 40.00 and 30.00, so 4 goes first. Bib 1 has the best
    // seed but the slowest time and stays last: seed points decide only between equal times.
    Finishers({300, 0, 100, 100}, {1000, 2000, 4000, 3000});
    // Sorting without writing. It moves the rows of the race itself, which is why the order is
    // read from the half below.
    DoPenaltyReport(test::CurrentReportContext(), TheReport(), true, false, 1, 4);
    QStringList bibs;
    for (int i = 1; i <= 4; ++i)
        bibs << CurrentHalf().Comp[i].Bib;
    EXPECT_EQ(bibs.join(u' '), QStringLiteral("2 4 3 1")) << "equal times keep the better seed points first";
}

TEST_F(PenaltyCalculationTest, MinimumWarningShownOrDeferred)
{
    ThreeOfEight(QStringLiteral("NAT"));
    DoPenaltyReport(test::CurrentReportContext(), TheReport(), false, false, 1, 8);
    // The count is asserted first because the next check indexes the list.
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts[0],
              QStringLiteral("When there are fewer than ten racers finishing USSA rules have a\rminimum penalty of 80 for SL. "
                             "This must be set in the applied\rpenalty field in the Header Tab of the software!"));

    QStringList deferred;
    // With a list given, the text is added there for the caller to show later. The count of shown
    // prompts must stay at the one from the first call.
    DoPenaltyReport(test::CurrentReportContext(), TheReport(), false, false, 1, 8, &deferred);
    EXPECT_EQ(prompts.texts.size(), 1) << "a deferred warning is not shown";
    EXPECT_EQ(deferred, QStringList{prompts.texts[0]});
}

TEST_F(PenaltyCalculationTest, NationalPassUsesTheNationalListAndPutsTheLevelBack)
{
    TwelveWithTieForTenth();
    MenHeader().LGB = QStringLiteral("NAT");
    // National points differ from FIS points; racer 12 has none and counts with his FIS points.
    for (int i = 1; i <= 11; ++i)
        Race.Sex[1].Comp[i].UssaPoints[2] = Race.Sex[1].Comp[i].FisPoints[2] * 2;
    Race.Sex[1].Comp[12].UssaPoints[2] = NoPointsValue();
    // Doubled seeds give A 15400 and B 9500, so (15400 + 9500 - 4000) / 10 = 2090, against 850 on
    // the FIS list.
    const PenaltyResultType r = DoPenaltyReport(NationalPassOf(test::CurrentReportContext()), TheReport(), false, false, 1, 12);
    EXPECT_EQ(MenHeader().RaceLevel, QLatin1Char('F'));
    EXPECT_FALSE(USSAPenaltyPass);
    ASSERT_TRUE(r.HasPenalty());
    // The race is a FIS race again by now, but the result keeps the level it was calculated for.
    EXPECT_FALSE(r.FISLevel);
    // A 2 x 7700 on national points (max 500.00); B 100 (FIS fallback) + 2 x (500+1000+1200+2000); C 4000.
    EXPECT_EQ(r.PenaltyBeforeApplied, (15400 + 100 + 9400 - 4000 + 5) / 10);
    EXPECT_EQ(TheReport().USSAPenaltyBeforeApplied, r.PenaltyBeforeApplied);
}

TEST_F(PenaltyCalculationTest, NationalPassScopePutsTheRaceBackOnAnException)
{
    TwelveWithTieForTenth();
    // Leaving the block by an exception destroys the scope object before the handler runs, and its
    // destructor must restore both the level and the flag.
    try {
        NationalPassScope national;
        EXPECT_EQ(MenHeader().RaceLevel, QLatin1Char('U'));
        EXPECT_TRUE(USSAPenaltyPass);
        throw ERangeError("boom");
    } catch (const ERangeError &) {
    }
    EXPECT_EQ(MenHeader().RaceLevel, QLatin1Char('F'));
    EXPECT_FALSE(USSAPenaltyPass);
}

TEST_F(PenaltyCalculationTest, PenaltyReportOnANationalRaceAsksNothing)
{
    ScriptedOptionWindows windows;
    TenWithEqualSeeds();
    EXPECT_TRUE(PenaltyReport(test::CurrentReportContext(), TheReport(), false, 1, 10));
    EXPECT_TRUE(windows.asked.isEmpty());
    EXPECT_TRUE(prompts.texts.isEmpty()) << "ten finishers: no message";
    EXPECT_FALSE(TheReport().IsEmpty());
}

TEST_F(PenaltyCalculationTest, PenaltyReportTellsWhenThePenaltyMustBeMadeByHand)
{
    ScriptedOptionWindows windows;
    struct Row {
        const char *name;
        std::function<void()> build;
        bool result;
        QStringList messages;
    };
    // The messages are matched in order and by a part of their text. The flag tells whether a
    // penalty was made; it is true even when the message asks for one by hand.
    const QList<Row> rows = {
        {"one row: no penalty", [] {
             SetUpAlpineRace(3, QLatin1Char('U'));
             Finishers({0}, {1000});
         }, false, {ManualPenaltyMessage()}},
        {"fewer than ten finishers: a penalty, and the message",
         [] { ThreeOfEight(QStringLiteral("ACA")); }, true, {ManualPenaltyMessage()}},
        {"the minimum warning comes first", [] { ThreeOfEight(QStringLiteral("NAT")); }, true,
         {QStringLiteral("minimum"), ManualPenaltyMessage()}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ClearSexHalf(Race.Sex[1]);
        // Prompts collect over calls, so they are emptied for each row to keep the count below to
        // that row alone.
        prompts.texts.clear();
        row.build();
        EXPECT_EQ(PenaltyReport(test::CurrentReportContext(), TheReport(), false, 1, CurrentHalf().NumberComps), row.result);
        ASSERT_EQ(prompts.texts.size(), row.messages.size());
        for (int i = 0; i < row.messages.size(); ++i)
            EXPECT_TRUE(prompts.texts[i].contains(row.messages[i])) << prompts.texts[i].toStdString();
    }
}

TEST_F(PenaltyCalculationTest, PenaltyReportOnAFISRaceWritesTheChosenLists)
{
    ScriptedOptionWindows windows;
    TwelveWithTieForTenth();
    // Counts the title lines in the report as it stands when called; each list written has one
    // title.
    const auto titles = [] {
        return int(TheReport().Lines().filter(QStringLiteral(" PENALTY CALCULATION")).size());
    };

    // Cancelling the window must stop before anything is written, though the window has already
    // been asked.
    windows.ok = false;
    EXPECT_FALSE(PenaltyReport(test::CurrentReportContext(), TheReport(), false, 1, 12));
    EXPECT_TRUE(TheReport().IsEmpty());
    ASSERT_EQ(windows.asked.size(), 1);
    EXPECT_TRUE(windows.asked[0].WantInclude);
    EXPECT_TRUE(windows.asked[0].WantClubFIS);
    EXPECT_FALSE(windows.asked[0].WantOfficials);

    windows.ok = true;
    EXPECT_TRUE(PenaltyReport(test::CurrentReportContext(), TheReport(), false, 1, 12));
    EXPECT_EQ(titles(), 2);
    EXPECT_EQ(TheReport().Lines().filter(QStringLiteral("FIS PENALTY CALCULATION")).size(), 1);
    EXPECT_EQ(TheReport().Lines().filter(QStringLiteral("NAT PENALTY CALCULATION")).size(), 1);
    EXPECT_EQ(MenHeader().RaceLevel, QLatin1Char('F'));

    ReportOptionsType onlyFIS;
    // One title after the previous run had two shows that each run starts with an empty report;
    // otherwise there would be three.
    onlyFIS.IncludeUSSAResults = false;
    windows.answer = onlyFIS;
    EXPECT_TRUE(PenaltyReport(test::CurrentReportContext(), TheReport(), false, 1, 12));
    EXPECT_EQ(titles(), 1);
}

TEST_F(PenaltyCalculationTest, GraphicPenaltyReportFillsTheTable)
{
    TenWithEqualSeeds();
    ClearReportData();
    ClearReportStyles();
    GraphicReportMode = true;
    const bool made = PenaltyReport(test::CurrentReportContext(), TheReport(), false, 1, 10);
    // Switched off before the assertion, because a failed ASSERT leaves the test at once and would
    // leave the mode on for later tests.
    GraphicReportMode = false;
    ASSERT_TRUE(made);
    EXPECT_EQ(TheReport().GraphicsReportType, "PENALTY CALCULATION");

    const ReportDataType &t = GraphicReportData;
    QStringList blockTitles;
    int competitors = 0;
    QMap<QString, QString> totals;
    // Rows and cells count from 1. The style number tells them apart: 1 is a competitor, 2 a
    // heading and 3 a total.
    for (int n = 1; n <= t.NumLines; ++n) {
        const ReportLineType &row = t.Lines[n];
        if (row.Style == 2 && !row.Cells[1].isEmpty())
            blockTitles << row.Cells[1];
        if (row.Style == 1)
            ++competitors;
        // The three cells are joined with bars so that one string shows which column holds the
        // value: "|150.00|______" has it in the middle one.
        if (row.Style == 3)
            totals.insert(row.Cells[1], row.Cells[2] + u'|' + row.Cells[3] + u'|' + row.Cells[4]);
    }
    EXPECT_EQ(blockTitles, (QStringList{"Best 10 at Finish", "Best 5 at Start"}));
    // Ten finishers and five starters; bibs 1, 3, 4, 5 and 6 stand in both blocks and are counted
    // twice.
    EXPECT_EQ(competitors, 15);
    // The worked example: A 150.00, B 150.00, C 15.00, penalty 28.50.
    EXPECT_EQ(totals.value(QStringLiteral("NAT Points of Best 5 at Start (B)")), "150.00|______|");
    EXPECT_EQ(totals.value(QStringLiteral("NAT Points of Best 5 at Finish in Top 10 (A)")), "|150.00|______");
    EXPECT_EQ(totals.value(QStringLiteral("Race Points of Corresponding Competitors (C)")), "||15.00");
    // Three decimals because this is T / 10 before rounding, 285.00 / 10; the applied penalty has
    // two.
    EXPECT_EQ(totals.value(QStringLiteral("Calculated Penalty (A+B-C) : 10 =>")), "28.500||");
    EXPECT_EQ(totals.value(QStringLiteral("Penalty Applied")), "28.50||");
    // A label ends where the nation column ends; the values stand in the three points columns.
    const auto &style1 = GraphicReportStyles[1].Items;
    const auto &style3 = GraphicReportStyles[3].Items;
    EXPECT_EQ(style3[1].Left + style3[1].Width, style1[6].Left + style1[6].Width);
    EXPECT_EQ(style3[4].Left, style1[9].Left);
    ClearReportData();
    ClearReportStyles();
}

// A results file computes its penalty on a copy of the half (a masters race sent one sex at a
// time carries that sex's race code): the report is the copy's, and the race stays as it was.
TEST_F(PenaltyCalculationTest, AReportOfACopyOfTheHalfShowsTheCopysHeader)
{
    TenWithEqualSeeds();
    MenHeader().USSARaceCode = QStringLiteral("M1234");
    SexType copy = Race.Sex[1];
    // Only the copy gets the new code, so the printed code shows which header the report was made
    // from.
    copy.NonComp.Header.USSARaceCode = QStringLiteral("F1234");
    const PenaltyRecordType record = PenaltyPass(copy, false, false, 1, copy.NumberComps);
    ReportContext context = ReportContextOf(copy.NonComp.Header);
    // The context points to the copy instead of holding it, so the copy must live until
    // ReportPenalty has finished.
    context.Half = &copy;
    TheReport().Clear();
    ReportPenalty(record, true, context, TheReport());
    const QString lines = TheReport().Lines().join(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("F1234")));
    EXPECT_FALSE(lines.contains(QStringLiteral("M1234")));
    EXPECT_EQ(MenHeader().USSARaceCode, QStringLiteral("M1234"));
}
