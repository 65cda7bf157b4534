/*
 * Checks rules for judged and cross events from tables of cases: bringing stored settings into
 * range, building the option lists of the dialogs and describing the heats of a cross event. The
 * repair changes the header it is given in place, while the other functions return lists or text.
 * The tests use local headers and do not depend on each other.
 */
#include "frame/rules/HeaderRules.h"

#include "core/model/RaceData.h"

#include <gtest/gtest.h>

using namespace pistora;

TEST(HeaderRules, JudgedSettingsAreBroughtIntoRangeInOrder)
{
    struct Judging {
        qint32 Rounds, Current, Judges, Best, BestOf;
    };
    // The round count is repaired first and the current round is then measured against the new
    // count: four halfpipe rounds become 2, and current round 4 becomes 2 with them. The same
    // order shows in the cross row, where seven rounds become 3 and current round 0 becomes 3. An
    // impossible best-of pair is mended through its first number, so best 4 of 3 becomes best 2 of
    // 3.
    const struct {
        const char *Name;
        bool Judged, Cross;
        Judging Before, After;
    } rows[] = {
        {"alpine with nothing set", false, false, {0, 0, 0, 0, 0}, {0, 0, 5, 0, 0}},
        {"halfpipe with four rounds", true, false, {4, 4, 5, 2, 2}, {2, 2, 5, 2, 2}},
        {"halfpipe keeps three rounds", true, false, {3, 1, 4, 1, 3}, {3, 1, 4, 1, 3}},
        {"cross event keeps four rounds", false, true, {4, 1, 5, 2, 2}, {4, 1, 5, 2, 2}},
        {"cross event with seven rounds", false, true, {7, 0, 5, 2, 2}, {3, 3, 5, 2, 2}},
        {"current round beyond the rounds", true, false, {2, 3, 5, 2, 2}, {2, 2, 5, 2, 2}},
        {"seven judges", true, false, {2, 1, 7, 2, 2}, {2, 1, 5, 2, 2}},
        {"best three of two runs", true, false, {2, 1, 5, 3, 2}, {2, 1, 5, 2, 2}},
        {"best four of three runs", true, false, {2, 1, 5, 4, 3}, {2, 1, 5, 2, 3}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        // A fresh header for each row keeps repaired values of one case out of the next.
        HeaderDataType h;
        h.SnowboardRounds = row.Before.Rounds;
        h.SnowboardCurrentRound = row.Before.Current;
        h.SnowboardNumJudges = row.Before.Judges;
        h.SnowboardNumBest = row.Before.Best;
        h.SnowboardBestOf = row.Before.BestOf;
        RepairJudgedSettings(h, row.Judged, row.Cross);
        EXPECT_EQ(h.SnowboardRounds, row.After.Rounds);
        EXPECT_EQ(h.SnowboardCurrentRound, row.After.Current);
        EXPECT_EQ(h.SnowboardNumJudges, row.After.Judges);
        EXPECT_EQ(h.SnowboardNumBest, row.After.Best);
        EXPECT_EQ(h.SnowboardBestOf, row.After.BestOf);
    }
}

TEST(HeaderRules, OptionListsOfJudgedAndCrossEvents)
{
    EXPECT_EQ(NumberRoundsItems(false).size(), 3);
    EXPECT_EQ(NumberRoundsItems(true),
              (QStringList{"1 - Finals only", "2 - Semi-F/Finals only", "3 - Quarter-F/Semi-F/Finals",
                           "4 - Qual/Quarter-F/Semi-F/Finals", "5 - Pre Q/Qual/Q-F/Semis-F/Finals"}));
    EXPECT_EQ(NumberJudgesItems(false), (QStringList{"3", "4", "5", "6"}));
    EXPECT_EQ(NumberJudgesItems(true), (QStringList{"2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    // For a cross event the expected entries are the divisors of InHeat below InHeat itself: 8
    // gives 1, 2 and 4, the prime 5 gives just 1, and 1 or 0 leaves the list empty.
    const struct {
        bool Cross;
        int InHeat;
        QStringList Items;
    } rows[] = {
        {true, 6, {"1", "2", "3"}},  {true, 5, {"1"}}, {true, 8, {"1", "2", "4"}}, {true, 1, {}}, {true, 0, {}},
        {false, 6, {"1", "2", "3"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.InHeat);
        EXPECT_EQ(ScoreBestItems(row.Cross, row.InHeat), row.Items);
    }
}

TEST(HeaderRules, HeatSummaryOfACrossEvent)
{
    // The heats are counted back from the last one, which is round 1 here. With four per heat and
    // two advancing, the 4 places of round 1 need 4 / 2 = 2 heats, so 8 competitors, and those
    // need 8 / 2 = 4 heats, so 16. A consolation heat doubles round 1 to two heats but adds
    // nothing to round 2. Each line ends in a carriage return, and no rounds give an empty text.
    const struct {
        const char *Name;
        qint32 InHeat, Advance, Rounds;
        bool Consolation;
        const char *Summary;
    } rows[] = {
        {"four per heat, two advance", 4, 2, 3, false,
         "4 competitors in 1 heat round 1\r8 in 2 heats round 2\r16 in 4 heats round 3\r"},
        {"with a consolation heat", 4, 2, 2, true, "8 competitors in 2 heats round 1\r8 in 2 heats round 2\r"},
        {"six per heat, three advance", 6, 3, 1, false, "6 competitors in 1 heat round 1\r"},
        {"no rounds", 4, 2, 0, false, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        HeaderDataType h;
        h.BXNumberInHeat = row.InHeat;
        h.BXNumberAdvance = row.Advance;
        h.SnowboardRounds = row.Rounds;
        h.BXConsolationHeat = row.Consolation;
        EXPECT_EQ(CrossHeatSummary(h), QString::fromLatin1(row.Summary));
    }
}
