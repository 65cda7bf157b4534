/*
 * Checks the scoring of judged events (JudgedScores) and the heats of cross events (JudgedHeats),
 * two names for the same fixture. Judged scores are whole hundredths: judges' scores make a run
 * score, the best runs make a round score, and round scores give ranks and tie-breaks.
 * JudgeScoreMode is a global that changes what a run scores, so the tests also check that code
 * which switches it puts it back. The cross tests go from heat counts and labels to the round a
 * competitor reached and the final rank.
 */
#include "core/results/Judged.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "support/CleanProgram.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pistora;

namespace {

// Scores fill from index 1, one per judge, and judges not listed keep the default. The values are
// hundredths, so 7033 stands for 70.33.
JudgedRunType scoredRun(std::initializer_list<int> scores, int status = JudgedOK)
{
    JudgedRunType run;
    int i = 1;
    for (int s : scores)
        run.Score[i++] = static_cast<quint16>(s);
    run.Status = static_cast<quint8>(status);
    return run;
}

// A half of the open race set up for judged or cross events, reset around every test.
class JudgedHalf : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset()
    {
        test::ResetProgramGlobals();
    }

    static HeaderDataType &header() { return Race.Sex[1].NonComp.Header; }

    // Snowboard halfpipe (Event group item 3) or slopestyle (item 6).
    static void judging(int judges, bool drop, bool average, int bestOf = 2, int numBest = 1,
                        int eventItem = SnowboardHalfpipeEventItem)
    {
        HeaderDataType &h = header();
        h.Snowboard = true;
        // Event items count from 0 and RaceType from 1.
        h.RaceType = eventItem + 1;
        h.SnowboardNumJudges = judges;
        h.HalfPDropHiLow = drop;
        h.HalfPAverage = average;
        h.SnowboardBestOf = bestOf;
        h.SnowboardNumBest = numBest;
    }

    static CompetitorType &add()
    {
        SexType &half = Race.Sex[1];
        ++half.NumberComps;
        CompetitorType &c = half.Comp[half.NumberComps];
        c.Bib = QString::number(half.NumberComps);
        return c;
    }
};

using JudgedScores = JudgedHalf;

} // namespace

// With drop, 7500 and 6800 go and the other three sum to 21100, or 7033 after whole-number
// division by 3. Modes 1 and 2 add that many of the highest scores and ignore drop and average:
// 7500 + 7200 is 14700. They look at the first five scores whatever the number of judges, so with
// three judges the fourth score, 7500, still counts, and with six the sixth does not.
TEST_F(JudgedScores, RunScoreByJudgingSetUp)
{
    struct Row {
        const char *name;
        int judges;
        bool drop, average;
        int mode;
        JudgedRunType run;
        int expected;
    };
    const JudgedRunType five = scoredRun({7000, 7200, 6800, 7500, 6900});
    const std::vector<Row> rows = {
        {"drop high and low, then average", 5, true, true, 5, five, 7033},
        {"plain sum", 5, false, false, 5, five, 35400},
        {"average of all", 5, false, true, 5, five, 7080},
        {"drop without average", 5, true, false, 5, five, 21100},
        {"only the first three judges count", 3, false, false, 5, five, 21000},
        {"the sixth judge counts when there are six", 6, false, false, 5,
         scoredRun({100, 100, 100, 100, 100, 900}), 1400},
        {"tie-break: two highest of five", 5, true, true, 2, five, 14700},
        {"tie-break: highest", 3, false, false, 1, five, 7500},
        {"tie-break ignores the sixth score", 6, false, false, 1,
         scoredRun({100, 100, 100, 100, 100, 900}), 100},
        {"DNF scores nothing", 5, false, false, 5, scoredRun({7000, 7000, 7000, 7000, 7000}, JudgedDNF), 0},
        {"DNS scores nothing in tie-break mode", 5, false, false, 3, scoredRun({7000, 7000}, JudgedDNS), 0},
        {"one judge with drop has nothing left", 1, true, false, 5, five, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        judging(row.judges, row.drop, row.average);
        JudgeScoreMode = row.mode;
        EXPECT_EQ(JudgedScore(row.run), row.expected);
        JudgeScoreMode = NormalJudgeScore;
    }
    EXPECT_TRUE(ErrorTrace().isEmpty());
}

// Dropping both of two scores leaves nothing to divide by, and a judge count of 0 or 7 is out of
// range. The score is 0 in each case and the error goes to the trace instead of to the caller.
TEST_F(JudgedScores, ImpossibleSetUpsScoreZeroAndAreLogged)
{
    const JudgedRunType run = scoredRun({7000, 7200, 6800});
    struct Row {
        const char *name;
        int judges;
        bool drop, average;
        const char *errorClass;
    };
    const std::vector<Row> rows = {
        {"average after dropping both of two judges", 2, true, true, "EZeroDivide"},
        {"no judges", 0, false, false, "ERangeError"},
        {"seven judges", 7, false, true, "ERangeError"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Two rows expect the same error class, so an entry left by the row before would hide a
        // missing one.
        ClearErrorTrace();
        judging(row.judges, row.drop, row.average);
        EXPECT_EQ(JudgedScore(run), 0);
        EXPECT_TRUE(ErrorTrace().contains(QString::fromLatin1(row.errorClass))) << ErrorTrace().toStdString();
    }
}

// A status other than 1 prints its code, or nothing for 3 and 5, whatever the scores are. 21100
// over three judges is 7033, printed 70.33; 6 over three is 2, printed with leading zeros as 0.02.
TEST_F(JudgedScores, RunTextByStatus)
{
    judging(3, false, true);
    const std::vector<std::pair<int, QString>> rows = {
        {0, "DNS"}, {1, "70.33"}, {2, "DNF"}, {4, "DSQ"}, {6, "NPS"}, {5, ""}, {3, ""},
    };
    for (const auto &[status, text] : rows) {
        SCOPED_TRACE(status);
        EXPECT_EQ(JudgedRunText(scoredRun({7000, 7100, 7000}, status)), text);
    }
    EXPECT_EQ(JudgedRunText(scoredRun({5, 0, 1})), QStringLiteral("0.02"));
}

// The best numBest runs among the first bestOf are added: 7100 and 6500 out of three runs make
// 13600. bestOf is held at three, a numBest above bestOf adds nothing more, and a run that did not
// finish counts 0 whatever its scores.
TEST_F(JudgedScores, RoundScoreCountsTheBestRuns)
{
    // One judge, so a run's normal score is its first score.
    struct Row {
        const char *name;
        int bestOf, numBest;
        std::vector<JudgedRunType> runs;
        int mode;
        int expected;
    };
    const std::vector<Row> rows = {
        {"best of two, counting one", 2, 1, {scoredRun({7033}), scoredRun({7100})}, 5, 7100},
        {"best of two, counting both", 2, 2, {scoredRun({7033}), scoredRun({7100})}, 5, 14133},
        {"best of three, counting two", 3, 2,
         {scoredRun({6000}), scoredRun({7100}), scoredRun({6500})}, 5, 13600},
        {"third run counts when it is the best", 3, 1,
         {scoredRun({6000}), scoredRun({5000}), scoredRun({6500})}, 5, 6500},
        {"runs beyond best-of are ignored", 1, 1, {scoredRun({6000}), scoredRun({9000})}, 5, 6000},
        {"best-of above three stops at three", 9, 3,
         {scoredRun({1}), scoredRun({2}), scoredRun({4})}, 5, 7},
        {"a DNF run counts nothing", 2, 1, {scoredRun({9000}, JudgedDNF), scoredRun({5000})}, 5, 5000},
        {"counting more runs than are judged", 1, 2, {scoredRun({6000}), scoredRun({9000})}, 5, 6000},
        {"nothing judged", 2, 1, {}, 5, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        judging(1, false, false, row.bestOf, row.numBest);
        HalfPipeScoresType round;
        for (std::size_t r = 0; r < row.runs.size(); ++r)
            round.Run[static_cast<int>(r) + 1] = row.runs[r];
        JudgeScoreMode = row.mode;
        EXPECT_EQ(RoundScore(round), row.expected);
        EXPECT_EQ(JudgeScoreMode, row.mode);
    }
}

TEST_F(JudgedScores, RoundOrderIsByNormalScoreAndStable)
{
    // Three judges averaged: both runs score 70.00, but their highest single scores differ. In a
    // tie-break mode the round counts the run that holds first place by the normal score: the
    // earlier run, since an equal later run never passes it.
    judging(3, false, true, 2, 1);
    HalfPipeScoresType round;
    round.Run[1] = scoredRun({7000, 7000, 7000});
    round.Run[2] = scoredRun({6900, 7000, 7100});
    EXPECT_EQ(RoundScore(round), 7000);
    // Mode 1 scores a run by its highest single score, 7000 for run 1 and 7100 for run 2, yet run
    // 1 is the one counted.
    JudgeScoreMode = 1;
    EXPECT_EQ(RoundScore(round), 7000);
    std::swap(round.Run[1], round.Run[2]);
    EXPECT_EQ(RoundScore(round), 7100);
    // A run that is better by the normal score is counted even when its tie-break score is lower.
    round.Run[1] = scoredRun({7100, 7100, 7100});
    // The average is 7000 against 7100 for run 1, so the single 9000 does not count.
    round.Run[2] = scoredRun({6000, 6000, 9000});
    EXPECT_EQ(RoundScore(round), 7100);
}

// A round has a score as soon as one of its runs does, as with b, whose first run is empty. Equal
// scores share a rank and the next rank is skipped, so two at 80.00 are 1 and 75.50 is 3. A round
// without a score has rank 0 and its text gets no rank in brackets.
TEST_F(JudgedScores, RoundStatusTextAndRank)
{
    judging(1, false, false, 2, 1);
    CompetitorType &a = add(); // 80.00
    CompetitorType &b = add(); // 75.50
    CompetitorType &c = add(); // 80.00
    CompetitorType &d = add(); // DSQ then DNS
    CompetitorType &e = add(); // 90.00 in round 2 only
    a.HalfPRound[1].Run[1] = scoredRun({8000});
    b.HalfPRound[1].Run[2] = scoredRun({7550});
    c.HalfPRound[1].Run[1] = scoredRun({8000});
    d.HalfPRound[1].Run[1] = scoredRun({9900}, JudgedDSQ);
    e.HalfPRound[2].Run[1] = scoredRun({9000});

    struct Row {
        int position;
        int status;
        QString text;
        int rank;
        QString withRank;
    };
    const std::vector<Row> rows = {
        {1, 1, "80.00", 1, "80.00 (1)"},
        {2, 1, "75.50", 3, "75.50 (3)"},
        {3, 1, "80.00", 1, "80.00 (1)"},
        {4, 4, "DSQ", 0, "DSQ"},
        {5, 0, "DNS", 0, "DNS"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.position);
        const HalfPipeScoresType &round = Race.Sex[1].Comp[row.position].HalfPRound[1];
        EXPECT_EQ(RoundStatus(round), row.status);
        EXPECT_EQ(RoundScoreText(round), row.text);
        EXPECT_EQ(RoundRank(round, row.position, 1, false), row.rank);
        EXPECT_EQ(RoundScoreTextWithRank(round, row.position, 1, false), row.withRank);
    }
    // Ranked by heat, only competitors with the same heat letter count.
    a.MastersSex = u'A';
    b.MastersSex = u'B';
    c.MastersSex = u'A';
    e.MastersSex = u'B';
    // e is in heat B too but has no round 1 score, so b leads the heat.
    EXPECT_EQ(RoundRank(b.HalfPRound[1], 2, 1, true), 1);
    EXPECT_EQ(RoundRank(a.HalfPRound[1], 1, 1, true), 1);
    EXPECT_EQ(RoundScoreTextWithRank(b.HalfPRound[1], 2, 1, true), "75.50 (1)");
    b.HalfPRound[1].Run[1] = scoredRun({8500});
    // 85.00 now beats a overall but not inside heat A, where a and c still share first place.
    EXPECT_EQ(RoundRank(a.HalfPRound[1], 1, 1, true), 1);
    EXPECT_EQ(RoundRank(a.HalfPRound[1], 1, 1, false), 2);
    // Round 2 is ranked among round-2 scores.
    EXPECT_EQ(RoundRank(e.HalfPRound[2], 5, 2, false), 1);
}

// Both lists are sorted from the highest down and the first k places compared one by one; the side
// that wins more places is returned as 1 or 2, and 0 means even. 8000 beats 7500 but 7400 beats
// 7000, so two places are even, and 6100 against 6000 then gives the third to B. Only five scores
// take part.
TEST_F(JudgedScores, TopScoresComparePlaceByPlace)
{
    struct Row {
        const char *name;
        JudgedRunType a, b;
        int k;
        int expected;
    };
    const std::vector<Row> rows = {
        {"A holds the highest score", scoredRun({8000, 7000}), scoredRun({7500, 7400}), 1, 1},
        {"one place each is even", scoredRun({8000, 7000}), scoredRun({7500, 7400}), 2, 0},
        {"B wins two of three", scoredRun({8000, 7000, 6000}), scoredRun({7500, 7400, 6100}), 3, 2},
        {"sorted before comparing", scoredRun({1, 2, 3, 9}), scoredRun({9, 3, 2, 1}), 4, 0},
        {"the sixth score is not looked at", scoredRun({5, 5, 5, 5, 5, 1}), scoredRun({5, 5, 5, 5, 5, 9}), 5, 0},
        {"fifth place decides", scoredRun({5, 5, 5, 5, 6}), scoredRun({5, 5, 5, 5, 4}), 5, 1},
        {"nothing compared", scoredRun({9}), scoredRun({1}), 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CompareTopJudgeScores(row.a, row.b, row.k), row.expected);
    }
}

// The order of the steps differs by event. Halfpipe compares the two and then the three highest
// scores of the best run, then the other run's total, then that run's highest scores. Slopestyle
// takes the other run's total first, then the best run's highest score and its two highest. In the
// tied rows the best runs all total 270, so only these later steps can decide.
TEST_F(JudgedScores, TiesAreBrokenByTheJudgesScores)
{
    struct Row {
        const char *name;
        int eventItem;
        int bestOf;
        HalfPipeScoresType i, j;
        int expected;
    };
    const auto round = [](JudgedRunType r1, JudgedRunType r2, JudgedRunType r3 = JudgedRunType()) {
        HalfPipeScoresType h;
        h.Run[1] = r1;
        h.Run[2] = r2;
        h.Run[3] = r3;
        return h;
    };
    // Three judges summed; best of two counting one, unless a row says best of three.
    const int hp = SnowboardHalfpipeEventItem;
    const int ss = SnowboardSlopestyleEventItem;
    // In the halfpipe row on the other run's top scores both runs total 150. 70 beats 55 and 55
    // beats 45, so two places are even, and 40 against 35 gives the third to the second
    // competitor. Asking for the highest score alone first would have chosen the first.
    const std::vector<Row> rows = {
        {"scores differ: not a tie", hp, 2, round(scoredRun({90, 90, 90}), {}),
         round(scoredRun({80, 80, 80}), {}), 0},
        {"no score: not a tie", hp, 2, round({}, {}), round({}, {}), 0},
        {"halfpipe: two highest of the best run", hp, 2,
         round(scoredRun({95, 95, 80}), scoredRun({10, 10, 10})),
         round(scoredRun({96, 96, 78}), scoredRun({10, 10, 10})), 2},
        {"halfpipe: three highest of the best run", hp, 2,
         round(scoredRun({96, 90, 84}), {}), round(scoredRun({95, 95, 80}), {}), 1},
        {"halfpipe: then the other run's score", hp, 2,
         round(scoredRun({90, 90, 90}), scoredRun({50, 50, 50})),
         round(scoredRun({90, 90, 90}), scoredRun({60, 40, 40})), 1},
        {"halfpipe: then the other run's top scores", hp, 2,
         round(scoredRun({90, 90, 90}), scoredRun({70, 45, 35})),
         round(scoredRun({90, 90, 90}), scoredRun({55, 55, 40})), 2},
        {"halfpipe: the best run is the second", hp, 2,
         round(scoredRun({10, 10, 10}), scoredRun({96, 96, 78})),
         round(scoredRun({95, 95, 80}), scoredRun({10, 10, 10})), 1},
        {"slopestyle: the other run's score first", ss, 2,
         round(scoredRun({96, 90, 84}), scoredRun({40, 40, 40})),
         round(scoredRun({95, 95, 80}), scoredRun({41, 40, 40})), 2},
        {"slopestyle: then the best run's highest score", ss, 2,
         round(scoredRun({96, 90, 84}), scoredRun({40, 40, 40})),
         round(scoredRun({95, 95, 80}), scoredRun({40, 40, 40})), 1},
        {"slopestyle: then its two highest", ss, 2,
         round(scoredRun({96, 90, 84}), {}), round(scoredRun({96, 91, 83}), {}), 2},
        {"slopestyle: all even", ss, 2, round(scoredRun({90, 90, 90}), {}),
         round(scoredRun({90, 90, 90}), {}), 0},
        // Best of three: the best run may be run 3, and the other run is the next best one.
        {"best of three: the third run is the best", hp, 3,
         round(scoredRun({50, 50, 50}), scoredRun({10, 10, 10}), scoredRun({96, 96, 78})),
         round(scoredRun({95, 95, 80}), scoredRun({60, 60, 60}), scoredRun({10, 10, 10})), 1},
        {"best of three: the other run is the second best", ss, 3,
         round(scoredRun({30, 30, 30}), scoredRun({90, 90, 90}), scoredRun({70, 70, 70})),
         round(scoredRun({90, 90, 90}), scoredRun({20, 20, 20}), scoredRun({80, 80, 80})), 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        reset();
        judging(3, false, false, row.bestOf, 1, row.eventItem);
        add().HalfPRound[1] = row.i;
        add().HalfPRound[1] = row.j;
        EXPECT_EQ(CompareJudgedScores(1, 1, 2), row.expected);
        // Swapping the two must name the same winner: 3 - 2 is 1 and 3 - 1 is 2, while a tie stays
        // 0.
        EXPECT_EQ(CompareJudgedScores(1, 2, 1), row.expected == 0 ? 0 : 3 - row.expected);
        EXPECT_EQ(JudgeScoreMode, NormalJudgeScore);
    }
}

// An index out of range inside the tie-break is logged and answered with 0, as for a tie, and the
// mode is restored on that path too.
TEST_F(JudgedScores, TieBreakPutsTheScoreModeBackAfterAFailure)
{
    judging(3, false, false);
    add().HalfPRound[1].Run[1] = scoredRun({90, 90, 90});
    EXPECT_EQ(CompareJudgedScores(1, 1, 0), 0); // no list position 0
    EXPECT_EQ(JudgeScoreMode, NormalJudgeScore);
    {
        // The mode in force when the tie-break starts is the one back after it, not another.
        const JudgeScoreModeScope mode(2);
        EXPECT_EQ(CompareJudgedScores(4, 1, 1), 0); // no round 4
        EXPECT_EQ(JudgeScoreMode, 2);
    }
    EXPECT_EQ(JudgeScoreMode, NormalJudgeScore);
    EXPECT_TRUE(ErrorTrace().contains(QStringLiteral("ERangeError")));
}

// The inner scope ends as the exception leaves its block, before the handler runs, so the handler
// sees the outer mode 3. Throwing again ends the outer scope the same way, which brings back the
// mode from before both.
TEST(JudgeScoreModeScopeTest, PutsTheModeBackWhenAnExceptionPasses)
{
    ASSERT_EQ(JudgeScoreMode, NormalJudgeScore);
    try {
        const JudgeScoreModeScope outer(3);
        try {
            const JudgeScoreModeScope inner(1);
            EXPECT_EQ(JudgeScoreMode, 1);
            throw ERangeError("tie-break");
        } catch (const ERangeError &) {
            EXPECT_EQ(JudgeScoreMode, 3);
            throw;
        }
    } catch (const ERangeError &) {
    }
    EXPECT_EQ(JudgeScoreMode, NormalJudgeScore);
}

namespace {

using JudgedHeats = JudgedHalf;

// A heat of 0 means the competitor was not drawn in that round, and a rank of 0 that the heat has
// no result for them yet.
BXScoresType place(int heat, int rank)
{
    BXScoresType p;
    p.Heat = static_cast<quint16>(heat);
    p.Rank = static_cast<quint16>(rank);
    return p;
}

} // namespace

// Rounds count back from the final, which is round 1. An earlier round has the count of the round
// after it times the heat size over the number that advance: 1, 2, 4, 8 and 16 for four in a heat
// with two going on. The small final adds a heat to round 1 only. An advance of 0 gives 1 heat,
// with no division by zero, and rounds 0 and 6 give 0.
TEST_F(JudgedHeats, HeatsInARound)
{
    struct Row {
        const char *name;
        int inHeat, advance;
        bool consolation;
        int round;
        int expected;
    };
    const std::vector<Row> rows = {
        {"six in a heat, three on: final", 6, 3, false, 1, 1},
        {"six in a heat, three on: semi-finals", 6, 3, false, 2, 2},
        {"six in a heat, three on: quarter-finals", 6, 3, false, 3, 4},
        {"final with a small final", 6, 3, true, 1, 2},
        {"small final does not change the semi-finals", 6, 3, true, 2, 2},
        {"four in a heat, two on: fifth round", 4, 2, false, 5, 16},
        // Divided after each multiplication: 1*5/2 = 2, then 2*5/2 = 5.
        {"five in a heat, two on: semi-finals", 5, 2, false, 2, 2},
        {"five in a heat, two on: quarter-finals", 5, 2, false, 3, 5},
        {"five in a heat, two on: fourth round", 5, 2, false, 4, 12},
        {"nobody advances", 6, 0, true, 3, 1},
        {"no round 0", 6, 3, false, 0, 0},
        {"no round 6", 6, 3, false, 6, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        HeaderDataType h;
        h.BXNumberInHeat = row.inHeat;
        h.BXNumberAdvance = row.advance;
        h.BXConsolationHeat = row.consolation;
        EXPECT_EQ(HeatCount(h, row.round), row.expected);
    }
}

// RoundName starts at 0 for the final, one less than the round number used for BXRound. A label
// needs a heat; without a rank it is the heat alone, and 11 takes th although it ends in 1.
TEST_F(JudgedHeats, RoundNamesAndHeatLabels)
{
    const std::vector<std::pair<int, QString>> names = {
        {0, "Final"}, {1, "SemiFinal"}, {2, "QuarterFinal"}, {3, "Qualification"},
        {4, "PreHeat"}, {5, ""}, {-1, ""},
    };
    for (const auto &[n, name] : names)
        EXPECT_EQ(RoundName(n), name) << n;

    struct Row {
        int heat, rank;
        QString label;
    };
    const std::vector<Row> labels = {
        {2, 1, "H2 1st"}, {3, 2, "H3 2nd"}, {1, 3, "H1 3rd"}, {4, 11, "H4 11th"},
        {12, 0, "H12"},   {0, 2, ""},       {0, 0, ""},
    };
    for (const Row &row : labels)
        EXPECT_EQ(HeatLabel(place(row.heat, row.rank)), row.label) << row.heat << " " << row.rank;
}

// The answer comes from the ranked round nearest the final, which is round 1. There heat 1 is the
// big final and gives 0, heat 2 the small one and gives 1; otherwise the round number itself is
// returned, 2 for the semi-finals. A drawn heat without a rank does not count, and -1 means no
// ranked round.
TEST_F(JudgedHeats, RoundReached)
{
    header().SnowboardRounds = 3;
    struct Row {
        const char *name;
        std::vector<BXScoresType> rounds; // rounds 1..3
        int expected;
    };
    const std::vector<Row> rows = {
        {"big final", {place(1, 3), place(2, 1), place(4, 2)}, 0},
        {"small final", {place(2, 1), place(1, 3), place(4, 1)}, 1},
        {"out in the semi-finals", {place(0, 0), place(1, 3), place(4, 1)}, 2},
        {"out in the first heats", {place(0, 0), place(0, 0), place(4, 4)}, 3},
        {"drawn but never ranked", {place(1, 0), place(1, 0), place(4, 0)}, -1},
        {"rounds beyond the race's are not looked at", {}, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CompetitorType c;
        for (std::size_t r = 0; r < row.rounds.size(); ++r)
            c.BXRound[static_cast<int>(r) + 1] = row.rounds[r];
        if (row.rounds.empty())
            c.BXRound[4] = place(2, 1);
        EXPECT_EQ(CrossRoundReached(c), row.expected);
    }
}

// Competitors are ordered by the round reached, then the rank in that heat, then the qualifying
// time and then the points, where more is better. So the small final's winner is 5th with the
// fastest time of all, 49.00, and third places at 60.00 and 61.00 come before a fourth place at
// 59.00. Someone with neither a heat nor a time gets 0.
TEST_F(JudgedHeats, FinalRankOfACrossEvent)
{
    // Snowboardcross on the national list: quarter-finals (round 3), semi-finals, finals.
    HeaderDataType &h = header();
    h.Snowboard = true;
    h.RaceType = 5;
    h.RaceLevel = u'U';
    h.NumRuns = 1;
    h.SnowboardRounds = 3;
    ASSERT_EQ(h.RaceType, SnowboardCrossEventItem + 1);

    struct Entry {
        const char *bib;
        std::vector<BXScoresType> rounds; // rounds 1..3
        int qualifyingMs;                 // 0 = no time
        int points;
        int expected;
    };
    const std::vector<Entry> field = {
        {"big final 1st", {place(1, 1), place(1, 1), place(1, 1)}, 50000, 0, 1},
        {"big final 2nd", {place(1, 2), place(1, 2), place(2, 1)}, 50100, 0, 2},
        {"big final 3rd", {place(1, 3), place(2, 1), place(3, 1)}, 50200, 0, 3},
        {"big final 4th", {place(1, 4), place(2, 2), place(4, 1)}, 50300, 0, 4},
        {"small final 1st", {place(2, 1), place(1, 3), place(1, 2)}, 49000, 0, 5},
        {"small final 2nd", {place(2, 2), place(2, 3), place(2, 2)}, 50400, 0, 6},
        {"quarter-final 3rd, faster", {{}, {}, place(1, 3)}, 60000, 0, 7},
        {"quarter-final 3rd, slower", {{}, {}, place(2, 3)}, 61000, 0, 8},
        {"quarter-final 4th, same time, more points", {{}, {}, place(1, 4)}, 59000, 200, 9},
        {"quarter-final 4th, same time, fewer points", {{}, {}, place(2, 4)}, 59000, 100, 10},
        // Equal heat rank without a qualifying time: after those with one.
        {"quarter-final 4th, no time", {{}, {}, place(3, 4)}, 0, 900, 11},
        // Not in the heats: after everyone who raced a heat, then by qualifying time; a heat
        // racer who was also faster counts once.
        {"not qualified, fastest", {}, 58000, 0, 12},
        {"not qualified, slower", {}, 62000, 0, 13},
        {"no heat and no time", {}, 0, 0, 0},
    };
    for (const Entry &e : field) {
        CompetitorType &c = add();
        c.Bib = QString::fromLatin1(e.bib);
        for (std::size_t r = 0; r < e.rounds.size(); ++r)
            c.BXRound[static_cast<int>(r) + 1] = e.rounds[r];
        if (e.qualifyingMs != 0) {
            c.Time[1].Status = StatusTime;
            c.Time[1].Start = 36000000000;
            c.Time[1].Finish = 36000000000 + qint64(e.qualifyingMs) * 1000;
        }
        c.SBPoints[6] = e.points;
    }
    for (int i = 1; i <= Race.Sex[1].NumberComps; ++i) {
        const CompetitorType &c = Race.Sex[1].Comp[i];
        SCOPED_TRACE(c.Bib.toStdString());
        EXPECT_EQ(CrossFinalRank(c, i), field[static_cast<std::size_t>(i - 1)].expected);
    }
    EXPECT_TRUE(ErrorTrace().isEmpty()) << ErrorTrace().toStdString();
}

TEST_F(JudgedHeats, FinalRankWithTheFinalOnly)
{
    // One round: the big final's heat ranks before the small final's, then the rank in the heat.
    header().SnowboardRounds = 1;
    header().Freestyle = true;
    header().RaceType = 2;
    add().BXRound[1] = place(2, 1);
    add().BXRound[1] = place(1, 4);
    add().BXRound[1] = place(1, 1);
    add().BXRound[1] = place(2, 2);
    // Drawn into the big final but not ranked yet: not ranked itself, but its heat still
    // puts it ahead of the small final.
    add().BXRound[1] = place(1, 0);
    // The small final's winner has three big finalists ahead, the ranked two and the one without a
    // rank, so 4 and not 3; the second there gets 5. The unranked one gets 0 itself.
    const std::vector<int> expected = {4, 2, 1, 5, 0};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(CrossFinalRank(Race.Sex[1].Comp[i], i), expected[static_cast<std::size_t>(i - 1)]) << i;
}
