/*
 * Checks the cross-country penalty, both straight from CalculateXCPenalty and through
 * DoPenaltyReport, which also writes the report. XCRace fills the men's half of the shared Race
 * record, and the calls then name a range of its rows. Among the first five finishers the lowest
 * and the highest points drop out, and the other three are added and divided by 3.75. Points,
 * totals and penalties are whole hundredths, so 2613 stands for 26.13.
 */
#include "reports/rules/XCPenalty.h"

#include "core/base/ErrorTrace.h"
#include "reports/rules/PenaltyCalculation.h"
#include "reports/ReportTestSupport.h"
#include "reports/ResultsRaces.h"
#include "reports/rules/ReportWriter.h"
#include "reports/ReportContextSupport.h"

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

// A national cross-country race with interval start; finishers a second apart unless `behind`
// says otherwise, with the given list points (-1: none).
void XCRace(const QList<qint32> &points, QList<qint32> behind = {})
{
    Race.CurrentSex = 1;
    HeaderDataType &h = MenHeader();
    h.XC = true;
    h.XCRaceType = 1;
    h.RaceType = 1;
    h.RaceLevel = QLatin1Char('U');
    h.LGB = QStringLiteral("NAT");
    h.Country = QStringLiteral("USA");
    h.NumRuns = 1;
    MenFactors().XCFNumber[3] = EasyF;
    for (int i = 0; i < points.size(); ++i) {
        CompetitorType &c = AddRacer(QString::number(i + 1), QStringLiteral("Skier %1, X").arg(i + 1), points[i]);
        // A short `behind` falls back to 1000 ms per row for the entries it lacks. Two equal
        // values are how a test makes a tie.
        Behind(c, 1, i < behind.size() ? behind[i] : 1000 * i);
    }
}

QString Counted(const XCPenaltyType &p)
{
    QStringList places;
    for (int i = 0; i < p.Lines.size(); ++i)
        if (p.Lines[i].Counted)
            places << QString::number(i + 1);
    return places.join(u' ');
}

struct XCCase {
    const char *name;
    QList<qint32> points;
    QList<qint32> behind;
    int lines;
    // One-based line numbers of the dropped points. With equal points the first line is the lowest
    // and the last the highest, as the 1 and 5 of the all-equal case show.
    int lowest, highest;
    QString counted;
    qint64 total;
    qint32 penalty;
};

} // namespace

class XCPenaltyTest : public ResultsReportTest {};

TEST_F(XCPenaltyTest, WorkedExamples)
{
    const QList<XCCase> cases = {
        {"the worked example: 2500 + 3100 + 4200 over 3.75", {2500, 3100, -1, 1800, 4200, 1000}, {}, 5, 4, 3,
         "1 2 5", 9800, 2613},
        {"a tie for fifth lists a sixth line that never counts", {2500, 3100, -1, 1800, 4200, 1000},
         {0, 1000, 2000, 3000, 4000, 4000}, 6, 4, 3, "1 2 5", 9800, 2613},
        {"all equal: places 2, 3 and 4 count", {3000, 3000, 3000, 3000, 3000}, {}, 5, 1, 5, "2 3 4", 9000, 2400},
        {"two without points: one is dropped, the other counts 160.00", {2000, -1, 3000, -1, 1000}, {}, 5, 5, 4,
         "1 2 3", 21000, 5600},
    };
    for (const XCCase &c : cases) {
        SCOPED_TRACE(c.name);
        // XCRace appends its racers, so the half must be emptied between cases or the earlier rows
        // would still be in the range.
        ClearSexHalf(Race.Sex[1]);
        XCRace(c.points, c.behind);
        const XCPenaltyType p = CalculateXCPenalty(1, CurrentHalf().NumberComps);
        ASSERT_TRUE(p.Result.HasPenalty());
        EXPECT_EQ(int(p.Lines.size()), c.lines);
        EXPECT_EQ(p.Lowest, c.lowest);
        EXPECT_EQ(p.Highest, c.highest);
        EXPECT_EQ(Counted(p), c.counted);
        EXPECT_EQ(p.Total, c.total);
        EXPECT_EQ(p.Calculated, c.penalty);
        EXPECT_EQ(p.Result.Penalty, c.penalty);
    }
    EXPECT_TRUE(ErrorTrace().isEmpty()) << ErrorTrace().toStdString();
}

TEST_F(XCPenaltyTest, TiedPlacesShowNoRank)
{
    // Rows 2 and 3 share a time, as do rows 5 and 6. The second of each pair is expected to show
    // six blanks instead of a place.
    XCRace({2500, 3100, -1, 1800, 4200, 1000}, {0, 1000, 1000, 3000, 4000, 4000});
    const XCPenaltyType p = CalculateXCPenalty(1, 6);
    ASSERT_EQ(p.Lines.size(), 6);
    EXPECT_EQ(p.Lines[1].Place, QStringLiteral("     2"));
    EXPECT_EQ(p.Lines[2].Place, QStringLiteral("      "));
    EXPECT_EQ(p.Lines[5].Place, QStringLiteral("      "));
    EXPECT_FALSE(p.Lines[5].Counted);
}

TEST_F(XCPenaltyTest, NoPenaltyWithoutFiveFinishersAndNothingWritten)
{
    XCRace({2500, 3100, 1800, 4200});
    EXPECT_EQ(CalculateXCPenalty(1, 4).Result.Outcome, PenaltyOutcome::NoValue);

    // With the stopped racer the range has five rows but still four finishers, so the count must
    // come from finishers and not from rows.
    CompetitorType &fifth = AddRacer(QStringLiteral("5"), QStringLiteral("Fell, Y"), 1000);
    Stopped(fifth, 1, StatusDNF);
    const PenaltyResultType r = DoPenaltyReport(test::CurrentReportContext(), TheReport(), false, true, 1, 5);
    EXPECT_EQ(r.Outcome, PenaltyOutcome::NoValue);
    EXPECT_EQ(r.Penalty, NoPenalty);
    EXPECT_TRUE(TheReport().IsEmpty());
    EXPECT_TRUE(TheReport().CreateRept);
}

TEST_F(XCPenaltyTest, RangeBelowTheFirstRowCountsItsOwnCompetitors)
{
    // Rows 1 and 2 are the fastest and have the lowest points. Had they been taken in, the total
    // would be 200 + 2500 + 3100 = 5800.
    XCRace({100, 200, 2500, 3100, -1, 1800, 4200});
    // The range 3..7 has its own winner: the same penalty as the worked example.
    const XCPenaltyType p = CalculateXCPenalty(3, 7);
    ASSERT_TRUE(p.Result.HasPenalty());
    EXPECT_EQ(p.Total, 9800);
    EXPECT_EQ(p.Result.Penalty, 2613);
}

TEST_F(XCPenaltyTest, AppliedPenaltyAndTheValueBeforeIt)
{
    XCRace({2500, 3100, -1, 1800, 4200});
    // The applied value replaces the calculated one in Penalty, while 2613 survives in
    // PenaltyBeforeApplied and in the report object.
    MenHeader().USSAAppPenalty = 3000;
    MenHeader().FISAppPenalty = 4000; // not for a national race
    const PenaltyResultType r = DoPenaltyReport(test::CurrentReportContext(), TheReport(), false, true, 1, 5);
    ASSERT_TRUE(r.HasPenalty());
    EXPECT_EQ(r.Penalty, 3000);
    EXPECT_EQ(r.PenaltyBeforeApplied, 2613);
    EXPECT_EQ(TheReport().USSAPenaltyBeforeApplied, 2613);
    EXPECT_EQ(TheReport().penaltyAppliedForGraphicsReport, 0) << "the cross-country rule leaves it alone";
    const QStringList lines = TheReport().Lines();
    EXPECT_TRUE(lines.contains(QString(35, u' ') + PadRight(QStringLiteral("CALCULATED PENALTY  (Total / 3.75)"), 35) +
                               QStringLiteral("    26.13")));
    EXPECT_TRUE(lines.contains(QString(35, u' ') + PadRight(QStringLiteral("PENALTY APPLIED:"), 35) +
                               QStringLiteral("    30.00")));
}

TEST_F(XCPenaltyTest, NationalPassOfAFISRaceUsesTheNationalList)
{
    XCRace({2500, 3100, -1, 1800, 4200});
    MenHeader().RaceLevel = QLatin1Char('F');
    // The FIS points run from 1000 to 5000, so rows 1 and 5 drop out and 9000 remains. Multiplying
    // by 8 and dividing by 30 is the division by 3.75 in whole numbers, with 15 added to round:
    // 72015 / 30 = 2400.
    for (int i = 1; i <= 5; ++i)
        Race.Sex[1].Comp[i].XCFISPoints[2] = 1000 * i;
    const PenaltyResultType fis = DoPenaltyReport(test::CurrentReportContext(), TheReport(), false, false, 1, 5);
    ASSERT_TRUE(fis.HasPenalty());
    EXPECT_TRUE(fis.FISLevel);
    EXPECT_EQ(fis.Penalty, (8 * (2000 + 3000 + 4000) + 15) / 30);
    const PenaltyResultType national = DoPenaltyReport(NationalPassOf(test::CurrentReportContext()), TheReport(), false, false, 1, 5);
    ASSERT_TRUE(national.HasPenalty());
    EXPECT_FALSE(national.FISLevel);
    EXPECT_EQ(national.Penalty, 2613);
    EXPECT_EQ(MenHeader().RaceLevel, QLatin1Char('F'));
}

TEST_F(XCPenaltyTest, GoldenReportOfTheWorkedExample)
{
    XCRace({2500, 3100, -1, 1800, 4200, 1000});
    const PenaltyResultType r = DoPenaltyReport(test::CurrentReportContext(), TheReport(), false, true, 1, 6);
    ASSERT_TRUE(r.HasPenalty());
    EXPECT_EQ(r.Penalty, 2613);
    ExpectGoldenLines(QStringLiteral("penalty-xc.txt"), TheReport().Lines());
}
