/*
 * Checks the reports of parallel races: the finals ladder, the final results, the qualifying start
 * list and the results with run ranks. Apart from two small checks of the ladder layout, a test
 * fills the shared race, runs a report over positions 1 to n and reads the writer's lines, whole
 * against a golden file or row by row. Course names are passed in with the left course first. The
 * same race can be set up as alpine or snowboard, because the two rank eliminated competitors
 * differently.
 */
#include "reports/rules/ParallelReports.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceKinds.h"
#include "reports/ReportContextSupport.h"
#include "reports/ReportTestSupport.h"
#include "reports/ResultsRaces.h"
#include "reports/rules/ReportPages.h"
#include "reports/rules/ReportWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

// Names unlike the usual Red and Blue, so a letter or name fixed in the report code would show up.
const CourseNames GreenYellow{QStringLiteral("Green"), QStringLiteral("Yellow")};

class ParallelReportsTest : public ResultsReportTest {
protected:
    // An alpine parallel giant slalom of n qualifiers, listed in final order: both runs
    // finished, each competitor 0.10 s slower on each course than the one before.
    static void ParallelRace(int n, int numQualify, bool snowboard = false)
    {
        Race.CurrentSex = 1;
        HeaderDataType &h = MenHeader();
        if (snowboard) {
            h.Snowboard = true;
            h.RaceType = SnowboardParallelEventItem + 1;
        } else {
            h.RaceType = 7; // the parallel event (AlpineParallelEventItem)
        }
        h.RaceLevel = QLatin1Char('U');
        h.LGB = QStringLiteral("NAT");
        h.Country = QStringLiteral("USA");
        h.NumRuns = 2;
        // A code for the size of the ladder, not a head count: 0, 1 and 2 stand for 8, 16 and 32,
        // as the field size test shows.
        h.PGSNumQualify = numQualify;
        h.Weather = QStringLiteral("Overcast");
        h.Snow = QStringLiteral("Hard");
        Race.Sex[1].NonComp.Officials.TD.Name = QStringLiteral("Delegate, Tom");
        for (int i = 1; i <= n; ++i) {
            CompetitorType &c = AddRacer(QString::number(i), QStringLiteral("Parallel %1, P").arg(i), 1000 + i);
            // Run times are in thousandths of a second: number 5 gets 30.50 and 31.00. Combined
            // times rise by 0.20 s from one competitor to the next, so no two are equal unless a
            // test makes them so.
            Finished(c, 1, 30000 + 100 * i);
            Finished(c, 2, 30500 + 100 * i);
        }
    }

    static QStringList Lines() { return TheReport().Lines(); }
    // Reads the writer afresh on each call, so it follows the latest report. The names passed in
    // end with a comma to tell Parallel 1 from Parallel 10 and up.
    static QString Row(const QString &name) { return Lines().filter(name).value(0); }
    // A blank rank column becomes 0, because toInt() gives 0 for text that is not a number, so a
    // rank of 0 means that none was printed.
    static int Rank(const QString &line) { return line.left(3).trimmed().toInt(); }
};

TEST_F(ParallelReportsTest, FieldSizes)
{
    EXPECT_EQ(LadderFieldSize(0), 8);
    EXPECT_EQ(LadderFieldSize(1), 16);
    EXPECT_EQ(LadderFieldSize(2), 32);
}

TEST_F(ParallelReportsTest, TheLadderMarksTheCoursesByTheirFirstLetters)
{
    // The usual names draw the ladder as it always was.
    EXPECT_EQ(LadderSegment(8, 2, CourseNames()), QStringLiteral("   R:_____________         R:_____________"));
    EXPECT_EQ(LadderSegment(8, 6, CourseNames()), QStringLiteral("   B:_____________|        B:_____________|"));
    EXPECT_EQ(LadderSegment(8, 2, GreenYellow), QStringLiteral("   G:_____________         G:_____________"));
    EXPECT_EQ(LadderSegment(16, 12, GreenYellow), QStringLiteral("             |Y:_________|                 |"));
    // Page 2 of the 32 ladder repeats page 1 without the right-hand columns.
    EXPECT_EQ(LadderSegment(32, 38, CourseNames()), LadderSegment(32, 6, CourseNames()));
    EXPECT_EQ(LadderSegment(32, 17, CourseNames()), LadderSegment(32, 15, CourseNames()));
    EXPECT_EQ(LadderSegment(32, 33, CourseNames()), QString());
    // A course named after the other's letter is still told apart by place, not swapped twice.
    EXPECT_EQ(LadderSegment(8, 2, {QStringLiteral("Blue"), QStringLiteral("Red")}), QStringLiteral("   B:_____________         B:_____________"));
}

TEST_F(ParallelReportsTest, GoldenLaddersOfEightSixteenAndThirtyTwo)
{
    struct Case {
        int numQualify;
        int competitors;
        const char *golden;
    };
    for (const Case &c : {Case{0, 8, "pgs-ladder-8.txt"}, Case{1, 12, "pgs-ladder-16-of-12.txt"}, Case{2, 32, "pgs-ladder-32.txt"}}) {
        SCOPED_TRACE(c.golden);
        // Takes out the racers of the case before, or the 12 of the second case would join the 8
        // of the first. It has to come before ParallelRace, which fills the header and the field.
        ClearSexHalf(Race.Sex[1]);
        ParallelRace(c.competitors, c.numQualify);
        PGSBracket(CurrentReportContext(), TheReport(), 1, c.competitors, GreenYellow);
        const QStringList lines = Lines();
        ExpectGoldenLines(QString::fromLatin1(c.golden), lines);
        EXPECT_TRUE(lines.filter(QStringLiteral("R:")).isEmpty());
        EXPECT_TRUE(IsPageMarker(lines.last()));
        EXPECT_TRUE(ErrorTrace().isEmpty()) << ErrorTrace().toStdString();
    }
}

// Groups are pairs, so 12 competitors fill six of the eight that a ladder of 16 has room for, and
// the list ends there instead of printing empty groups.
TEST_F(ParallelReportsTest, SixteenOfTwelveStopsAfterGroupSixOnOnePage)
{
    ParallelRace(12, 1);
    PGSBracket(CurrentReportContext(), TheReport(), 1, 12, CourseNames());
    const QStringList lines = Lines();
    EXPECT_FALSE(lines.filter(QStringLiteral("Group 6")).isEmpty());
    EXPECT_TRUE(lines.filter(QStringLiteral("Group 7")).isEmpty());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const QString &l) { return IsPageMarker(l); }), 1);
    // Even positions take the right course.
    EXPECT_TRUE(Row(QStringLiteral("Parallel 1,")).startsWith(QStringLiteral(" Red:    1 ")));
    EXPECT_TRUE(Row(QStringLiteral("Parallel 2,")).startsWith(QStringLiteral(" Blue:   2 ")));
}

TEST_F(ParallelReportsTest, ThirtyTwoGoesOnToPageTwoAfterTheSixteenth)
{
    ParallelRace(32, 2);
    PGSBracket(CurrentReportContext(), TheReport(), 1, 32, CourseNames());
    const QStringList lines = Lines();
    const int pageTwo = int(lines.indexOf(lines.filter(QStringLiteral("FINALS LADDER PAGE 2")).value(0)));
    ASSERT_GT(pageTwo, 0);
    EXPECT_LT(lines.indexOf(Row(QStringLiteral("Parallel 16,"))), pageTwo);
    EXPECT_GT(lines.indexOf(Row(QStringLiteral("Parallel 17,"))), pageTwo);
    // Position 17 is odd and so on the left course. The ladder of 32 gives just the letter where
    // the ladder of 16 prints the whole name.
    EXPECT_TRUE(Row(QStringLiteral("Parallel 17,")).startsWith(QStringLiteral(" R:  17 ")));
}

TEST_F(ParallelReportsTest, GoldenAlpineFinalResultsRankByElimination)
{
    ParallelRace(20, 1);
    AlpinePGSFinalResults(CurrentReportContext(), TheReport(), 1, 20, GreenYellow);
    const QStringList lines = Lines();
    ExpectGoldenLines(QStringLiteral("pgs-final-results-alpine.txt"), lines);
    for (int i = 1; i <= 20; ++i) {
        // Those knocked out at the same stage share the first place of their group: 5 to 8 all get
        // 5, and 9 to 16 all get 9. From 17 on, outside the ladder of 16, each has a rank of their
        // own, as no combined times are equal.
        const int expected = i <= 4 ? i : i <= 8 ? 5 : i <= 16 ? 9 : i;
        EXPECT_EQ(Rank(Row(QStringLiteral("Parallel %1,").arg(i))), expected) << i;
    }
    // The top four show no times; the others both runs and the combined.
    EXPECT_EQ(Row(QStringLiteral("Parallel 1,")).size(), 45 + 25);
    EXPECT_TRUE(Row(QStringLiteral("Parallel 5,")).contains(QStringLiteral("30.50")));
    const int dnq = int(lines.indexOf(QStringLiteral("Did not Qualify for Finals")));
    EXPECT_EQ(lines.indexOf(Row(QStringLiteral("Parallel 17,"))), dnq + 1);
    EXPECT_EQ(lines.indexOf(QStringLiteral("Eliminated before top 8")), lines.indexOf(Row(QStringLiteral("Parallel 9,"))) - 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("RNK BIB    FIS    USSA   NAME             NAT   Green    YellowCOMBINED")));
}

TEST_F(ParallelReportsTest, FinalResultsShareEqualCombinedTimesAndBlankWithoutABestRun)
{
    ParallelRace(10, 0);
    // 7th and 8th (rank 5 anyway) and 9th and 10th with equal combined times.
    CompetitorType &ninth = CurrentHalf().Comp[9];
    CompetitorType &tenth = CurrentHalf().Comp[10];
    // Finished() takes a run time in thousandths, but the stored finish is a time of day in a unit
    // a thousand times finer, so it is divided by 1000 and ten o'clock is taken off. For the
    // ninth's first run this gives 30900 again.
    Finished(tenth, 1, ninth.Time[1].Finish / 1000 - TenOClock / 1000);
    Finished(tenth, 2, ninth.Time[2].Finish / 1000 - TenOClock / 1000);
    // Without a time on either course there is no rank, even for a competitor within the first
    // eight.
    Stopped(CurrentHalf().Comp[3], 1, StatusDNS);
    Stopped(CurrentHalf().Comp[3], 2, StatusDNS);
    AlpinePGSFinalResults(CurrentReportContext(), TheReport(), 1, 10, CourseNames());
    EXPECT_EQ(Rank(Row(QStringLiteral("Parallel 9,"))), 9);
    EXPECT_EQ(Rank(Row(QStringLiteral("Parallel 10,"))), 9);
    EXPECT_EQ(Rank(Row(QStringLiteral("Parallel 3,"))), 0);
    EXPECT_FALSE(Lines().filter(QStringLiteral("Did not Qualify for Finals")).isEmpty());
}

// The sixth competitor keeps rank 6 here, where the alpine report gives rank 5 to all of 5 to 8.
TEST_F(ParallelReportsTest, SnowboardFinalResultsCarryPlacePoints)
{
    ParallelRace(10, 0, true);
    SnowboardPGSFinalResults(CurrentReportContext(), TheReport(), 1, 10, CourseNames());
    const QStringList lines = Lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("RNK BIB    FIS    USSA   NAME             NAT   Red      Blue  COMBINED   POINTS")));
    // Snowboard ranks are the places.
    EXPECT_EQ(Rank(Row(QStringLiteral("Parallel 6,"))), 6);
    EXPECT_EQ(lines.filter(QStringLiteral("Eliminated before top 4")).size(), 1);
    EXPECT_TRUE(lines.contains(Blanks(48) + QStringLiteral("TECHNICAL DELEGATE")));
}

// Start numbers run against the bibs, from 4 for bib 1 down to 1 for bib 4, so the report has to
// sort. It sorts the competitors in the race itself, which is why Comp[1] is bib 4 afterwards, and
// the position, not the bib, decides the course.
TEST_F(ParallelReportsTest, QualifyingListAlternatesTheCourses)
{
    ParallelRace(4, 0);
    for (int i = 1; i <= 4; ++i)
        CurrentHalf().Comp[i].StartNumber = QString::number(5 - i);
    PGSFirstRunStartList(CurrentReportContext(), TheReport(), 1, 4, true, GreenYellow);
    const QStringList lines = Lines();
    ExpectGoldenLines(QStringLiteral("pgs-qualifying-start-list.txt"), lines);
    // Ordered by start number: list position 1 is bib 4 on the left course.
    EXPECT_EQ(CurrentHalf().Comp[1].Bib, QStringLiteral("4"));
    EXPECT_TRUE(Row(QStringLiteral("Parallel 4,")).endsWith(QStringLiteral("   Green")));
    EXPECT_TRUE(Row(QStringLiteral("Parallel 3,")).endsWith(QStringLiteral("   Yellow")));
    EXPECT_TRUE(Row(QStringLiteral("Parallel 2,")).endsWith(QStringLiteral("   Green")));
}

TEST_F(ParallelReportsTest, QualifierResultsAndResultsWithRanksShowEachRunsRank)
{
    // Answers the option window in place of a user and records what was asked, so it must exist
    // before ResultsWithRanks is called.
    ScriptedOptionWindows windows;
    ParallelRace(3, 0);
    // The third is fastest on the second course.
    Finished(CurrentHalf().Comp[3], 2, 30000);
    // Ranks in brackets go by single run: the third's 30.00 on the second course beats 30.60 and
    // 30.70, while bib 1 leads the first course with 30.10.
    PGSQualifierResults(CurrentReportContext(), TheReport(), 1, 3, false, GreenYellow);
    ExpectGoldenLines(QStringLiteral("pgs-qualifier-results.txt"), Lines());
    EXPECT_TRUE(Lines().contains(QStringLiteral(" NO  NO SURNAME+NAME                NAT   Green          Yellow       TOTAL")));
    EXPECT_TRUE(Row(QStringLiteral("Parallel 3,")).contains(QStringLiteral("30.00 (1)")));

    ASSERT_TRUE(ResultsWithRanks(CurrentReportContext(), TheReport(), 1, 3, false));
    ASSERT_EQ(windows.asked.size(), 1);
    EXPECT_TRUE(windows.asked[0].WantClub);
    EXPECT_FALSE(windows.asked[0].WantOfficials);
    EXPECT_FALSE(Lines().filter(QStringLiteral("RESULTS WITH RANKS")).isEmpty());
    EXPECT_TRUE(Row(QStringLiteral("Parallel 1,")).contains(QStringLiteral("30.10 (1)")));
    // From here the window answers as cancelled. The writer is cleared before the call, so an
    // empty report shows that nothing was written.
    windows.ok = false;
    TheReport().Clear();
    EXPECT_FALSE(ResultsWithRanks(CurrentReportContext(), TheReport(), 1, 3, false));
    EXPECT_TRUE(Lines().isEmpty());
}

TEST_F(ParallelReportsTest, ALadderPrintsToPdf)
{
    ParallelRace(8, 0);
    PGSBracket(CurrentReportContext(), TheReport(), 1, 8, GreenYellow);
    // Reading the PDF back needs an outside program, so the test is skipped where that is missing.
    if (!HavePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ladder.pdf"));
    // The lines are laid out as pages, turned into PDF bytes, saved and read back as text, and the
    // headings and the course letter must come through all of it.
    ASSERT_TRUE(WriteBytes(path, ReportPdf(LayOutPrintedPages(Lines(), false), {}, {})));
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("FINALS LADDER")));
    EXPECT_TRUE(text.contains(QStringLiteral("G:_____________")));
    EXPECT_TRUE(text.contains(QStringLiteral("CONSOLATION")));
}

} // namespace
