/*
 * Start lists are built by hand in the current half, a rule is run on them, and the competitors
 * are read back by position. The fixture resets the program state, picks half 1 and a race of type
 * 2, and gives the tests numbered racers and finished first runs. AddNumbered gives each racer a
 * bib equal to its starting position, so a bib found elsewhere afterwards shows that the racer
 * moved. Prompt answers and random draws are queued beforehand, so the dialogs and the draw run
 * without a user.
 */
#include "frame/rules/StartOrderRules.h"

#include "core/model/RaceData.h"
#include "core/results/Points.h"
#include "support/CleanProgram.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// Microseconds since midnight, 43,200,000,000 for noon. That is beyond 32 bits, so the product has
// to start from a 64-bit literal.
constexpr qint64 Noon = 12LL * 3600 * 1000000;

class StartOrderRules : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        test::CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        CurrentHeader().RaceType = 2;
        CurrentHeader().RaceLevel = u'U';
    }

    // Competitors with bibs and start numbers 1..count.
    static void AddNumbered(int count)
    {
        SexType &half = CurrentHalf();
        for (int n = 1; n <= count; ++n) {
            // Appends after whatever the half holds, so the half must be empty for bib, start
            // number and position to agree. Position 0 stays unused because the count is raised
            // before it serves as the index.
            CompetitorType &c = half.Comp[++half.NumberComps];
            c.Bib = QString::number(n);
            c.StartNumber = QString::number(n);
            c.Name = QStringLiteral("Racer%1, Anna").arg(n);
        }
    }
    static QList<int> Bibs()
    {
        QList<int> bibs;
        for (int p = 1; p <= CurrentHalf().NumberComps; ++p)
            bibs << CurrentHalf().Comp[p].Bib.toInt();
        return bibs;
    }
    static void Finished(int position, qint64 elapsedMs)
    {
        TimeType &run = CurrentHalf().Comp[position].Time[1];
        run.Status = StatusTime;
        run.Start = Noon;
        run.Finish = Noon + elapsedMs * 1000;
    }
};

} // namespace

TEST_F(StartOrderRules, TheBracketLadderSeatsTheQualifiersByTheTables)
{
    const struct {
        int qualify;
        // Positions in slot order: with qualify 0, slot 1 goes to position 4, slot 2 to position
        // 5, and so on for 8 slots. Qualify 1 and 2 widen the bracket to 16 and 32.
        QList<int> positions;
    } ladders[] = {
        {0, {4, 5, 8, 1, 2, 7, 6, 3}},
        {1, {4, 13, 5, 12, 8, 9, 1, 16, 2, 15, 7, 10, 6, 11, 3, 14}},
        {2, {1, 32, 16, 17, 9, 24, 8, 25, 5, 28, 12, 21, 13, 20, 4, 29,
             3, 30, 14, 19, 11, 22, 6, 27, 7, 26, 10, 23, 15, 18, 2, 31}},
    };
    for (const auto &ladder : ladders) {
        SCOPED_TRACE(ladder.qualify);
        ClearSexHalf(CurrentHalf());
        // Two racers more than the bracket holds, so that the last one, position 10 for a bracket
        // of 8, must be left with 999.
        AddNumbered(int(ladder.positions.size()) + 2);
        CurrentHeader().PGSNumQualify = ladder.qualify;
        AssignBracketLadder();
        for (int slot = 1; slot <= ladder.positions.size(); ++slot)
            EXPECT_EQ(CurrentHalf().Comp[ladder.positions[slot - 1]].LadderPosition, slot) << "slot " << slot;
        EXPECT_EQ(CurrentHalf().Comp[CurrentHalf().NumberComps].LadderPosition, 999) << "beyond the bracket";
    }

    // A half smaller than its bracket seats nobody.
    ClearSexHalf(CurrentHalf());
    AddNumbered(15);
    CurrentHeader().PGSNumQualify = 1;
    AssignBracketLadder();
    for (int p = 1; p <= 15; ++p)
        EXPECT_EQ(CurrentHalf().Comp[p].LadderPosition, 999);
}

TEST_F(StartOrderRules, MovingABlockPutsItBeforeTheChosenRow)
{
    // The target counts rows as they stand before the move. In the first case rows 5 and 6 land
    // ahead of row 2, giving 1 5 6 2 3 4 7. A refused move must leave the order as it was.
    const struct {
        int count, first, last, target;
        bool moved;
        QList<int> order;
    } moves[] = {
        {7, 5, 6, 2, true, {1, 5, 6, 2, 3, 4, 7}},
        {6, 2, 3, 6, true, {1, 4, 5, 2, 3, 6}},
        {6, 4, 6, 5, false, {1, 2, 3, 4, 5, 6}}, // inside the block
        {4, 1, 2, 5, true, {3, 4, 1, 2}},        // the row after the list: to the end
        {4, 3, 3, 1, true, {3, 1, 2, 4}},
        {4, 1, 1, 6, false, {1, 2, 3, 4}},       // beyond the row after the list
    };
    for (const auto &m : moves) {
        SCOPED_TRACE(std::to_string(m.first) + ".." + std::to_string(m.last) + " before " + std::to_string(m.target));
        ClearSexHalf(CurrentHalf());
        AddNumbered(m.count);
        EXPECT_EQ(MoveBlock(m.first, m.last, m.target), m.moved);
        EXPECT_EQ(Bibs(), m.order);
    }
}

TEST_F(StartOrderRules, SnowSeedDrawsFromTheBottomFifthAndAsksAgainForABadCount)
{
    AddNumbered(24);
    // A fifth of 24 is 4.8, cut to 4, so the request for 5 below is refused. For the 4 racers at
    // the end the fifth comes to 0, and nobody can be seeded.
    EXPECT_EQ(SnowSeedMaximum(24), 4);
    prompts.input(QStringLiteral("5"));
    prompts.answer(PromptButton::Retry);
    prompts.input(QStringLiteral("3"));
    clock.queueRandom({0, 0, 0, 0});
    ASSERT_TRUE(SnowSeedCommand());
    // Three texts: the question for the count, the warning about 5, and the question again after
    // Retry.
    ASSERT_EQ(prompts.texts.size(), 3);
    EXPECT_EQ(prompts.texts[1], QStringLiteral("5\r\rMust be a numeric value between 1 and 4"));
    EXPECT_EQ(prompts.questionButtons.last(), (QList<PromptButton>{PromptButton::Cancel, PromptButton::Retry}));
    int seeded = 0;
    for (int p = 1; p <= 24; ++p) {
        const CompetitorType &c = CurrentHalf().Comp[p];
        EXPECT_EQ(c.StartNumber.toInt(), p) << "in start order again";
        if (c.SnowSeed) {
            ++seeded;
            EXPECT_GE(p, 21) << "only the four highest start numbers";
        }
    }
    EXPECT_EQ(seeded, 3);

    // Cancel on the warning ends without a change; too few competitors cannot be seeded.
    prompts.input(QStringLiteral("0"));
    prompts.answer(PromptButton::Cancel);
    EXPECT_FALSE(SnowSeedCommand());
    ClearSexHalf(CurrentHalf());
    AddNumbered(4);
    EXPECT_FALSE(SnowSeedCommand());
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Not enough competitors to assign a snow seed"));
}

TEST_F(StartOrderRules, PursuitStartsFollowTheFirstRunInWholeSeconds)
{
    AddNumbered(3);
    Finished(1, 25 * 60000 + 10200); // 25:10.2
    Finished(2, 25 * 60000 + 3700);  // 25:03.7, the winner
    CurrentHalf().Comp[3].Time[1].Status = StatusDNF;
    // A leftover start that has to be wiped, as a racer without a first-run time gets no pursuit
    // start.
    CurrentHalf().Comp[3].Time[2].Start = 99;
    const qint32 t0 = 13 * 3600 * 1000;
    EXPECT_EQ(SetPursuitStarts(1, 3, t0), 2);
    const SexType &half = CurrentHalf();
    EXPECT_EQ(half.Comp[1].Bib, QStringLiteral("2")) << "sorted by the first run";
    EXPECT_EQ(half.Comp[1].Time[2].Start, qint64(t0) * 1000);
    // The first runs lie 6.5 s apart but the starts 7 s: with the tenths dropped, 25:10 minus
    // 25:03 is 7. Starts are held in microseconds, hence 7000000.
    EXPECT_EQ(half.Comp[2].Time[2].Start - half.Comp[1].Time[2].Start, 7000000);
    EXPECT_EQ(half.Comp[2].Time[2].Status, StatusDNF) << "on course";
    EXPECT_EQ(half.Comp[3].Time[2].Start, 0) << "no first run, no start";
    EXPECT_EQ(half.Comp[3].Time[2].Status, 0);
}

TEST_F(StartOrderRules, TheTopSeedGrowsOverTiesAndIsDrawn)
{
    AddNumbered(20);
    CurrentHeader().NumInTopSeed = 15;
    // Positions 15 to 17 share 2000 points, and those from 18 on have 18000 or more. A top seed of
    // 15 ends inside that tie, so it grows to 17.
    for (int p = 1; p <= 20; ++p)
        CurrentHalf().Comp[p].UssaPoints[2] = p <= 14 ? p * 100 : (p <= 17 ? 2000 : p * 1000);
    ASSERT_EQ(CompetitorPoints(CurrentHalf().Comp[15]), 2000);
    EXPECT_EQ(DrawTopSeed(), 17);
    CurrentHeader().NumInTopSeed = 0;
    EXPECT_EQ(DrawTopSeed(), 0);
}

TEST_F(StartOrderRules, TheRunTwoUnitAdjustmentIsHarmlessTheSecondTime)
{
    AddNumbered(3);
    CurrentHalf().Comp[1].Time[2].Start = 13 * 3600 * 1000;   // ms of the day
    CurrentHalf().Comp[2].Time[2].Start = qint64(Noon);        // already microseconds
    // The result counts the starts converted. 46,800,000 ms becomes 46,800,000,000 microseconds on
    // the first call, and the second call must not multiply it again. A start of 0 stays 0.
    EXPECT_EQ(AdjustRunTwoStartsToMicroseconds(), 1);
    EXPECT_EQ(AdjustRunTwoStartsToMicroseconds(), 0);
    EXPECT_EQ(CurrentHalf().Comp[1].Time[2].Start, 13LL * 3600 * 1000000);
    EXPECT_EQ(CurrentHalf().Comp[2].Time[2].Start, Noon);
    EXPECT_EQ(CurrentHalf().Comp[3].Time[2].Start, 0);
}

TEST_F(StartOrderRules, PublishedStartsPutTheUnfinishedOnCourse)
{
    AddNumbered(3);
    // Assigned starts are in milliseconds: 10:01 is 36,060,000 here and 36,060,000,000 once copied
    // into Start, which is in microseconds.
    for (int p = 1; p <= 3; ++p)
        CurrentHalf().Comp[p].Time[1].AssStart = 10 * 3600 * 1000 + p * 60000;
    Finished(2, 61000);
    CurrentHalf().Comp[3].Time[1].Status = StatusDSQ;
    CopyPublishedStarts(1, 3);
    const SexType &half = CurrentHalf();
    EXPECT_EQ(half.Comp[1].Time[1].Start, qint64(10 * 3600 * 1000 + 60000) * 1000);
    EXPECT_EQ(half.Comp[1].Time[1].Status, StatusDNF);
    EXPECT_EQ(half.Comp[2].Time[1].Status, StatusTime) << "a finish keeps its status";
    EXPECT_EQ(half.Comp[3].Time[1].Status, StatusDSQ);
    EXPECT_EQ(RangeWording(1, 3, 3), QStringLiteral("all"));
    EXPECT_EQ(RangeWording(2, 3, 3), QStringLiteral("the 2 selected"));
}
