/*
 * Fills a global race, runs the best-run, snowboard-point and quota reports on it, and checks the
 * lines they write and the order in which they leave the competitor list. Apart from the table
 * test of PointScaleRow, a test first builds its race, then passes a context taken from
 * CurrentHeader() and a local writer to the report. Reports that ask for options are answered by a
 * ScriptedOptionWindows object, which must be set up before the call. Several tests end with a
 * golden comparison, which covers the layout that the single-line checks leave out.
 */
#include "reports/rules/BestRunReports.h"

#include "core/results/Points.h"
#include "reports/ReportTestSupport.h"
#include "reports/ResultsRaces.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportWriter.h"

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

class BestRunReportsTest : public ResultsReportTest {
protected:
    // A two-run national slalom: the best run decides; bib 3 has no second run, bib 4 no first.
    static void TwoRunRace()
    {
        // Each racer is completed before the next one is added, so no reference is used after a
        // later AddRacer call.
        SetUpAlpineRace(2, QLatin1Char('U'), QStringLiteral("NAT"), 2);
        MenHeader().RaceName = QStringLiteral("Best Run Cup");
        // Times are in thousandths of a second, so 50000 prints as 50.00. The lowest finished
        // times are 50.500, 51.000, 50.000 and 51.500 for bibs 1 to 4; bib 3 is the fastest but
        // stands third in the list, which makes a sort visible.
        CompetitorType &a = AddRacer(QStringLiteral("1"), QStringLiteral("Ash, Al"), 1000);
        Finished(a, 1, 52000);
        Finished(a, 2, 50500);
        CompetitorType &b = AddRacer(QStringLiteral("2"), QStringLiteral("Beech, Bea"), 1000);
        Finished(b, 1, 51000);
        Finished(b, 2, 53000);
        CompetitorType &c = AddRacer(QStringLiteral("3"), QStringLiteral("Cork, Cal"), 1000);
        Finished(c, 1, 50000);
        Stopped(c, 2, StatusDNF);
        CompetitorType &d = AddRacer(QStringLiteral("4"), QStringLiteral("Date, Dee"), 1000);
        Stopped(d, 1, StatusDSQ);
        Finished(d, 2, 51500);
        d.SnowSeed = true;
    }

    // A FIS snowboard slalom of `starters`; starter n has 10.00 + n points, the five highest of
    // twelve 100.00 each.
    static void SnowboardRace(int starters)
    {
        Race.CurrentSex = 1;
        HeaderDataType &h = MenHeader();
        h.Snowboard = true;
        h.RaceType = 1;
        h.RaceLevel = QLatin1Char('F');
        h.SnowboardLevel = 2;
        h.RaceName = QStringLiteral("Board Open");
        for (int n = 1; n <= starters; ++n) {
            // Only the name is padded to two digits: rider 7 is "Rider 07, Ray" with bib "7".
            CompetitorType &c = AddRacer(QString::number(n), QStringLiteral("Rider %1, Ray").arg(n, 2, 10, QLatin1Char('0')), 1000);
            // Points are stored in hundredths, so 10000 is 100.00 and starter 3 of twelve gets
            // 1003, or 10.03. With twelve starters n > 7 picks bibs 8 to 12.
            c.SBFISPoints[2] = n > starters - 5 ? 10000 : 1000 + n;
            // Each bib is a tenth of a second slower than the one before, 40.100 for bib 1 and
            // 41.200 for bib 12, so the riders with the most points are the slowest.
            Finished(c, 1, 40000 + n * 100);
        }
    }
};

TEST_F(BestRunReportsTest, ThePointScaleRowOfAnAverage)
{
    // Averages are in hundredths of a point. An expected row holds the found flag, the point scale
    // and the entry points. The threshold must be strictly above the average, so 106.00 moves on
    // to the next row.
    const struct {
        int average;
        PointScaleRowType row;
    } cases[] = {
        {10000, {true, 100, 96}},   // 100.00: the row of threshold 106, entry points of the next
        {9950, {true, 100, 96}},    // rounded up to 100
        {10600, {true, 110, 106}},  // a threshold is not above itself
        {47600, {true, 500, 476}},     // 476 is not above 476.00: the row of 1001
        {100100, {false, 0, 0}},    // nothing above 1001
        {6600, {true, 70, 66}},     // exactly 66.00: the row of 86, the last threshold below it
        {500, {true, 50, 66}},      // far below the last threshold: the last row, never past it
        {0, {true, 50, 66}},
    };
    for (const auto &row : cases)
        EXPECT_EQ(PointScaleRow(row.average), row.row) << row.average;
}

TEST_F(BestRunReportsTest, FewerThanFiveStartersGiveTheWarningAndNoReport)
{
    SnowboardRace(4);
    TReportWriter writer;
    // This line must be the writer's whole content afterwards, so the report has to refuse before
    // it writes or clears anything.
    writer.AddLine(QStringLiteral("kept"));
    EXPECT_FALSE(SnowboardPointReport(ReportContextOf(CurrentHeader()), writer));
    EXPECT_TRUE(prompts.texts.contains(TooFewStartersText));
    EXPECT_EQ(writer.Lines(), QStringList({"kept"}));
}

TEST_F(BestRunReportsTest, TheSnowboardPointReportOfTwelveStarters)
{
    SnowboardRace(12);
    TReportWriter writer;
    ASSERT_TRUE(SnowboardPointReport(ReportContextOf(CurrentHeader()), writer));
    const QStringList lines = writer.Lines();
    // The average is 5 x 100.00 / 5 = 100.00, and the scale table turns that into the row 100 and
    // 96.
    EXPECT_TRUE(lines.contains(QStringLiteral(" CALCULATED POINT SCALE :   100.00    ENTRY POINTS :    96.00")));
    EXPECT_TRUE(lines.contains(QStringLiteral(" AVERAGE") + Blanks(44) + QStringLiteral("  100.00")));
    // The five highest, highest first: bibs 12 down to 8.
    EXPECT_FALSE(lines.filter(QStringLiteral("     12  6500012  Rider 12, Ray")).isEmpty());
    // Bib 7 has 10.07 points and is the first rider outside the five that count.
    EXPECT_TRUE(lines.filter(QStringLiteral("Rider 07, Ray")).isEmpty());
    ExpectGoldenLines(QStringLiteral("snowboard-point-report-12.txt"), lines);
}

TEST_F(BestRunReportsTest, TheQuotaReportCountsPerTeamAndLeavesTheListAsItWas)
{
    SetUpAlpineRace(3, QLatin1Char('U'));
    AddRacer(QStringLiteral("1"), QStringLiteral("One, Una"), 1000).Team = QStringLiteral("USA");
    AddRacer(QStringLiteral("2"), QStringLiteral("Two, Tia"), 1000).Team = QStringLiteral("CAN");
    AddRacer(QStringLiteral("3"), QStringLiteral("Three, Tom"), 1000).Team = QStringLiteral("USA");
    // Teams are expected in alphabetical order, not in order of appearance: USA is met first at
    // position 1, yet CAN leads.
    const QList<QPair<QString, int>> expected = {{"CAN", 1}, {"USA", 2}};
    EXPECT_EQ(CountByTeam(1, 3), expected);
    TReportWriter writer;
    QuotaReport(ReportContextOf(CurrentHeader()), writer, 1, 3);
    const QStringList lines = writer.Lines();
    EXPECT_TRUE(lines.contains(Blanks(34) + QStringLiteral("CAN        1")));
    EXPECT_TRUE(lines.contains(Blanks(34) + QStringLiteral("USA        2")));
    // In list order the teams are USA, CAN, USA. A sort by team left in place would put bib 2 at
    // position 1.
    EXPECT_EQ(CurrentHalf().Comp[1].Bib, QStringLiteral("1"));
    EXPECT_EQ(CurrentHalf().Comp[2].Bib, QStringLiteral("2"));
    EXPECT_EQ(CurrentHalf().Comp[3].Bib, QStringLiteral("3"));
    ExpectGoldenLines(QStringLiteral("quota-report.txt"), lines);
}

TEST_F(BestRunReportsTest, ResultsByBestRun)
{
    TwoRunRace();
    ScriptedOptionWindows windows;
    ReportOptionsType club;
    club.ClubYearOnResults = true;
    windows.answer = club;
    TReportWriter writer;
    ASSERT_TRUE(ResultsByBest(ReportContextOf(CurrentHeader()), writer, 1, 4, true));
    // An assertion, because asked[0] below does not exist if the report never asked.
    ASSERT_EQ(windows.asked.size(), 1);
    EXPECT_TRUE(windows.asked[0].WantClub);
    EXPECT_FALSE(windows.asked[0].WantOfficials);
    const QStringList lines = writer.Lines();
    EXPECT_TRUE(lines.contains(QStringLiteral(" NO  NO SURNAME+NAME           CLS CLUB/YR   RUN 1         RUN 2         BEST")));
    // Sorted by the best run: Cork's 50.00 first; his second run shows its status and no rank.
    EXPECT_EQ(CurrentHalf().Comp[1].Bib, QStringLiteral("3"));
    const QStringList cork = lines.filter(QStringLiteral("Cork, Cal"));
    ASSERT_EQ(cork.size(), 1);
    // Both ranks are 1: in run 1 his 50.00 beats 51.00 and 52.00, and as a best run it beats
    // 50.50.
    EXPECT_TRUE(cork[0].contains(QStringLiteral("   50.00 (1)       DNF         50.00 (1)")));
    ExpectGoldenLines(QStringLiteral("results-by-best.txt"), lines);
}

TEST_F(BestRunReportsTest, CancelledOptionsWriteNothing)
{
    TwoRunRace();
    ScriptedOptionWindows windows;
    // Makes the scripted window answer as if the user had cancelled it.
    windows.ok = false;
    TReportWriter writer;
    writer.AddLine(QStringLiteral("kept"));
    EXPECT_FALSE(ResultsByBest(ReportContextOf(CurrentHeader()), writer, 1, 4, true));
    EXPECT_FALSE(BXBestOf2Results(ReportContextOf(CurrentHeader()), writer, 1, 4, true));
    // Both reports share the writer, so the single line shows that neither of them wrote.
    EXPECT_EQ(writer.Lines(), QStringList({"kept"}));
    // Sorting by best run would have brought bib 3 to the front, so the list was not reordered
    // before the cancel took effect.
    EXPECT_EQ(CurrentHalf().Comp[1].Bib, QStringLiteral("1"));
}

TEST_F(BestRunReportsTest, CrossQualifyingResultsBestOfTwo)
{
    TwoRunRace();
    ScriptedOptionWindows windows;
    ReportOptionsType official;
    official.OfficialResults = true;
    official.BibNumberOnResults = true;
    windows.answer = official;
    TReportWriter writer;
    ASSERT_TRUE(BXBestOf2Results(ReportContextOf(CurrentHeader()), writer, 1, 4, true));
    // This report offers officials, numbers and club together, while ResultsByBest offers the club
    // but not the officials.
    EXPECT_TRUE(windows.asked[0].WantOfficials && windows.asked[0].WantNumber && windows.asked[0].WantClub);
    const QStringList lines = writer.Lines();
    EXPECT_FALSE(lines.filter(QStringLiteral("OFFICIAL QUALIFYING RESULTS")).isEmpty());
    ExpectGoldenLines(QStringLiteral("cross-qualifying-best-of-2.txt"), lines);
}

} // namespace
