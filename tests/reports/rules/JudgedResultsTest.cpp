/*
 * Fills the shared global race with a small judged halfpipe field, runs a report function over it
 * and reads back the lines it left in the report writer. A test sets up the header first, then
 * adds riders with scores in the round under test, then writes the report. Whole reports are
 * compared with golden files, and single rows are checked for rank, grouping, paging and tie
 * warnings. A separate table test, with no race behind it, checks which headers count as judged.
 */
#include "reports/rules/JudgedResults.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceKinds.h"
#include "reports/ReportContextSupport.h"
#include "reports/ReportTestSupport.h"
#include "reports/ResultsRaces.h"
#include "reports/rules/ReportWriter.h"

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

// Scores are stored from index 1 upwards, so the first judge given lands in Score[1]. Values are
// hundredths of a point, as 9600 prints as 96.0, and each must fit an unsigned 16-bit number.
JudgedRunType ScoredRun(std::initializer_list<int> scores)
{
    JudgedRunType run;
    int i = 1;
    for (int s : scores)
        run.Score[i++] = static_cast<quint16>(s);
    run.Status = JudgedOK;
    return run;
}

class JudgedResultsTest : public ResultsReportTest {
protected:
    // A snowboard halfpipe of three judges, the best one of three runs, finals and semi finals.
    static void SetUpHalfpipe(int currentRound, int topSeed)
    {
        Race.CurrentSex = 1;
        HeaderDataType &h = MenHeader();
        h.Snowboard = true;
        h.RaceType = SnowboardHalfpipeEventItem + 1;
        h.RaceLevel = QLatin1Char('U');
        h.Country = QStringLiteral("USA");
        h.SnowboardNumJudges = 3;
        h.SnowboardBestOf = 3;
        h.SnowboardNumBest = 1;
        h.SnowboardRounds = 2;
        // Rounds count down: 1 is the finals and 2 the semi finals, and the same number indexes
        // HalfPRound.
        h.SnowboardCurrentRound = currentRound;
        h.NumInTopSeed = topSeed;
        h.Weather = QStringLiteral("Clear");
        h.Snow = QStringLiteral("Packed");
        h.StartTemp = -4;
        h.FinishTemp = -2;
        Race.Sex[1].NonComp.Officials.TD.Name = QStringLiteral("Delegate, Tom");
        Race.Sex[1].NonComp.Officials.TDFISNumber = QStringLiteral("12345");
    }

    // A rider whose best run in `round` has the judges' scores given; the other runs score less.
    static CompetitorType &Rider(int bib, const QString &name, int round, std::initializer_list<int> best)
    {
        // Run 1 adds up to 15000 and run 3 has no scores, so run 2 is the best only when its
        // scores add up to more than 15000. The reference points at the competitor in the shared
        // race, which lets a test add scores for another round.
        CompetitorType &c = AddRacer(QString::number(bib), name, -1);
        HalfPipeScoresType &r = c.HalfPRound[round];
        r.Run[1] = ScoredRun({5000, 5000, 5000});
        r.Run[2] = ScoredRun(best);
        r.Run[3].Status = JudgedDNF;
        return c;
    }

    // The semi finals of six: 1 and 2 equal but decided, 3, 4 and 5 equal and undecided, 6 last.
    static void SemiFinals()
    {
        // Both leaders add up to 27000, as 9600 + 9000 + 8400 and 9500 + 9500 + 8000. The first
        // has the highest single score, 9600 against 9500, and is expected to rank ahead.
        Rider(1, QStringLiteral("Decided, A"), 2, {9600, 9000, 8400});
        Rider(2, QStringLiteral("Decided, B"), 2, {9500, 9500, 8000});
        Rider(3, QStringLiteral("Even, C"), 2, {8000, 8000, 8000});
        Rider(4, QStringLiteral("Even, D"), 2, {8000, 8000, 8000});
        Rider(5, QStringLiteral("Even, E"), 2, {8000, 8000, 8000});
        Rider(6, QStringLiteral("Last, F"), 2, {7000, 7000, 7000});
    }

    // Gives an empty string when no line holds the text, so a prefix check on a rider who was left
    // out fails.
    static QString Row(const char *name) { return TheReport().Lines().filter(QString::fromLatin1(name)).value(0); }
};

// With the cut at 3, the three riders tied on 24000 hold places 3 to 5 and so lie on both sides of
// it. They share rank 3 and the next rider gets 6, as a tie uses up the places it covers.
TEST_F(JudgedResultsTest, RoundResultsRankTiesAndWarnOnceOfATieAtTheCut)
{
    SetUpHalfpipe(2, 3);
    SemiFinals();
    ASSERT_TRUE(HalfPResultsFromRound(CurrentReportContext(), TheReport(), 1, 6, false));
    const QStringList lines = TheReport().Lines();
    ExpectGoldenLines(QStringLiteral("judged-round-results.txt"), lines);
    EXPECT_TRUE(Row("Decided, A").startsWith(QStringLiteral("  1")));
    EXPECT_TRUE(Row("Decided, B").startsWith(QStringLiteral("  2")));
    EXPECT_TRUE(Row("Even, C").startsWith(QStringLiteral("  3")));
    EXPECT_TRUE(Row("Even, D").startsWith(QStringLiteral("  3")));
    EXPECT_TRUE(Row("Even, E").startsWith(QStringLiteral("  3")));
    EXPECT_TRUE(Row("Last, F").startsWith(QStringLiteral("  6")));
    // Two riders straddle the third place: one warning, once the report is written.
    EXPECT_EQ(prompts.texts.count(TopSeedTieWarning()), 1);
    EXPECT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(IsPageMarker(lines.last()));
    // Best of three: the run lines, then a blank line, for each rider.
    const int a = int(lines.indexOf(Row("Decided, A")));
    EXPECT_TRUE(lines[a + 1].contains(QStringLiteral("Run 2")));
    EXPECT_TRUE(lines[a + 2].contains(QStringLiteral("Run 3")));
    EXPECT_TRUE(lines[a + 3].isEmpty());
    // Judges' scores in tenths with one decimal.
    EXPECT_TRUE(lines[a + 1].contains(QStringLiteral(" 96.0 90.0 84.0")));
    EXPECT_TRUE(ErrorTrace().isEmpty()) << ErrorTrace().toStdString();
}

TEST_F(JudgedResultsTest, NoWarningWhenTheCutFallsBetweenScores)
{
    // The cut at 2 falls between 27000 and 24000; the tie on 27000 lies wholly above it.
    SetUpHalfpipe(2, 2);
    SemiFinals();
    ASSERT_TRUE(HalfPResultsFromRound(CurrentReportContext(), TheReport(), 1, 6, false));
    EXPECT_TRUE(prompts.texts.isEmpty());
    // The finals never warn.
    SetUpHalfpipe(1, 3);
    // Moves the scores from the semi finals to the finals. Going through all six positions makes
    // the order left by the first report irrelevant. The same cut at 3 warns in round 2, so the
    // silence here comes from the round.
    for (int p = 1; p <= 6; ++p)
        std::swap(CurrentHalf().Comp[p].HalfPRound[1], CurrentHalf().Comp[p].HalfPRound[2]);
    ASSERT_TRUE(HalfPResultsFromRound(CurrentReportContext(), TheReport(), 1, 6, false));
    EXPECT_TRUE(prompts.texts.isEmpty());
    EXPECT_FALSE(TheReport().Lines().filter(QStringLiteral("RESULTS - FINALS")).isEmpty());
}

TEST_F(JudgedResultsTest, OfficialResultsGroupByRoundReachedWithPlacePoints)
{
    SetUpHalfpipe(1, 2);
    // Two finalists, then three who stopped in the semi finals (one without a score).
    CompetitorType &f1 = Rider(1, QStringLiteral("Final, One"), 1, {9000, 9000, 9000});
    // A finalist has scores in both rounds and must be listed by the finals, not among those who
    // stopped earlier.
    f1.HalfPRound[2].Run[1] = ScoredRun({8000, 8000, 8000});
    CompetitorType &f2 = Rider(2, QStringLiteral("Final, Two"), 1, {8500, 8500, 8500});
    f2.HalfPRound[2].Run[1] = ScoredRun({7900, 7900, 7900});
    Rider(3, QStringLiteral("Semi, Three"), 2, {7800, 7800, 7800});
    Rider(4, QStringLiteral("Semi, Four"), 2, {7000, 7000, 7000});
    CompetitorType &none = AddRacer(QStringLiteral("5"), QStringLiteral("Semi, None"), -1);
    none.HalfPRound[2].Run[1].Status = JudgedDNF;
    ASSERT_TRUE(HalfPResults(CurrentReportContext(), TheReport(), 1, 5, false));
    const QStringList lines = TheReport().Lines();
    ExpectGoldenLines(QStringLiteral("judged-official-results.txt"), lines);
    const int group = int(lines.indexOf(QStringLiteral("DID NOT QUALIFY FOR FINALS")));
    // indexOf gives -1 for an absent heading, which would make the position checks below
    // meaningless, so the test stops here.
    ASSERT_GT(group, 0);
    EXPECT_LT(lines.indexOf(Row("Final, Two")), group);
    EXPECT_GT(lines.indexOf(Row("Semi, Three")), group);
    // Ranks run on across the groups; the last round's score of 0 gets no rank.
    EXPECT_TRUE(Row("Semi, Three").startsWith(QStringLiteral("  3")));
    EXPECT_TRUE(Row("Semi, None").startsWith(Blanks(3)));
    // The wide lines print between the narrow-indent markers; the delegate signs.
    EXPECT_EQ(lines.count(LeftOffMarker), 1);
    EXPECT_EQ(lines.count(LeftOnMarker), 1);
    EXPECT_TRUE(lines.contains(Blanks(48) + QStringLiteral("TECHNICAL DELEGATE")));
    EXPECT_FALSE(lines.filter(QStringLiteral("Delegate, Tom")).filter(QStringLiteral("#12345")).isEmpty());
    EXPECT_TRUE(lines.contains(QStringLiteral("RNK BIB    FIS    USSA   NAME             NAT  J1   J2   J3   TOT   BEST  POINTS")));
}

TEST_F(JudgedResultsTest, OneRunTakesOneLineAndLongListsBreakAtTheirLimit)
{
    SetUpHalfpipe(2, 40);
    MenHeader().SnowboardBestOf = 1;
    for (int i = 1; i <= 30; ++i) {
        CompetitorType &c = AddRacer(QString::number(i), QStringLiteral("Rider %1, R").arg(i), -1);
        // Scores fall from 8900 for rider 1 to 6000 for rider 30 without ties, so the riders print
        // in the order they were added.
        c.HalfPRound[2].Run[1] = ScoredRun({9000 - 100 * i, 9000 - 100 * i, 9000 - 100 * i});
    }
    ASSERT_TRUE(HalfPResultsFromRound(CurrentReportContext(), TheReport(), 1, 30, false));
    const QStringList lines = TheReport().Lines();
    // The comma in the search text keeps Rider 1 from matching Rider 10 to Rider 19.
    const int first = int(lines.indexOf(Row("Rider 1,")));
    EXPECT_TRUE(lines[first + 1].contains(QStringLiteral("Rider 2,")));
    // Page 1 takes rows while its counter (from 28) is at most 48: 21 riders.
    const int marker = int(std::find_if(lines.begin(), lines.end(), [](const QString &l) { return IsPageMarker(l); }) - lines.begin());
    EXPECT_LT(lines.indexOf(Row("Rider 21,")), marker);
    EXPECT_GT(lines.indexOf(Row("Rider 22,")), marker);
}

} // namespace

// The type number alone decides nothing, since disciplines reuse it: 1 is judged with the
// Freestyle flag, but not with the Snowboard flag or with neither.
TEST(JudgedSnowEventTest, OnlySnowboardAndFreeskiJudgedDisciplinesCount)
{
    const struct {
        bool Snowboard;
        bool Freestyle;
        int Type;
        bool Judged;
    } cases[] = {
        {true, false, SnowboardHalfpipeEventItem + 1, true},
        {true, false, SnowboardSlopestyleEventItem + 1, true},
        {false, true, 1, true},  // freeski halfpipe
        {false, true, 3, true},  // freeski slopestyle
        {false, true, 4, true},  // freeski big air
        {false, false, 1, false}, // an alpine race of the same type number
        {false, false, 4, false},
        {true, false, 1, false},
    };
    for (const auto &c : cases) {
        HeaderDataType h;
        h.Snowboard = c.Snowboard;
        h.Freestyle = c.Freestyle;
        h.RaceType = c.Type;
        EXPECT_EQ(IsJudgedSnowEvent(h), c.Judged) << c.Snowboard << c.Freestyle << " type " << c.Type;
    }
}
