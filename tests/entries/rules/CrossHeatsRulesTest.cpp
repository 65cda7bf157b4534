/*
 * Checks how ranks typed for boarder cross and ski cross heats are stored and how they move
 * competitors on to the next round. Rounds count down: round 3 feeds round 2, which feeds the
 * final, round 1. The fixture prepares one small race in the shared race data; the tests type keys
 * into it through a helper and then read heat and rank back from the competitors. The checks of
 * boxes, captions and messages use the same header.
 */
#include "entries/rules/CrossHeatsRules.h"

#include "core/model/RaceData.h"
#include "support/CleanProgram.h"

#include "entries/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class CrossHeatsTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        HeaderDataType &h = CurrentHeader();
        h.Snowboard = true;
        h.RaceType = 5;
        h.SnowboardRounds = 3;
        h.BXNumberInHeat = 4;
        h.BXNumberAdvance = 2;
        SexType &half = CurrentHalf();
        // Slot i gets bib i, starting at 1, so that Bib() can use the bib directly as the index.
        for (int i = 1; i <= 12; ++i)
            half.Comp[i].Bib = QString::number(i);
        half.NumberComps = 12;
    }
    CompetitorType &Bib(int bib) { return CurrentHalf().Comp[bib]; }
    RankTyped Type(int bib, int round, int heat, QChar key, bool advance = true)
    {
        return TypeRank(CurrentHalf(), QString::number(bib), round, heat, key, advance, ForerunnerForms::Plain);
    }
};

TEST_F(CrossHeatsTest, TheBestOfAQuarterFinalHeatMoveToTheirSemiFinal)
{
    // A semiHeat of 0 means the competitor was not moved. Quarter-final heats 1 and 2 feed
    // semi-final 1, heats 3 and 4 feed semi-final 2, so bib 5, second in heat 2, lands in
    // semi-final 1.
    struct Case {
        int bib;
        int heat;
        QChar rank;
        int semiHeat;
    } cases[] = {{1, 1, u'1', 1}, {2, 1, u'2', 1}, {3, 1, u'3', 0}, {5, 2, u'2', 1},
                 {9, 3, u'1', 2}, {10, 3, u'2', 2}, {11, 4, u'1', 2}, {12, 4, u'4', 0}};
    for (const Case &c : cases) {
        Bib(c.bib).BXRound[3].Heat = static_cast<quint16>(c.heat);
        EXPECT_EQ(Type(c.bib, 3, c.heat, c.rank), RankTyped::Stored) << c.bib;
        EXPECT_EQ(Bib(c.bib).BXRound[3].Rank, c.rank.digitValue()) << c.bib;
        EXPECT_EQ(Bib(c.bib).BXRound[2].Heat, c.semiHeat) << c.bib;
        EXPECT_EQ(Bib(c.bib).BXRound[2].Rank, 0) << c.bib;
    }
    EXPECT_EQ(HeatMembers(CurrentHalf(), 2, 2), (QList<int>{9, 10, 11}));
}

TEST_F(CrossHeatsTest, TheSemiFinalFeedsTheFinalAndTheConsolationHeat)
{
    HeaderDataType &h = CurrentHeader();
    h.BXNumberInHeat = 6;
    h.BXConsolationHeat = true;
    // With two advancing, ranks 1 and 2 go to heat 1, the final, ranks 3 and 4 to heat 2, the
    // consolation heat, and ranks 5 and 6 nowhere.
    for (int rank = 1; rank <= 6; ++rank) {
        Type(rank, 2, 2, QChar(u'0' + rank));
        EXPECT_EQ(Bib(rank).BXRound[1].Heat, rank <= 2 ? 1 : rank <= 4 ? 2 : 0) << rank;
    }
    // In the final the box has no effect, and with it clear nobody moves.
    Type(7, 1, 1, u'1');
    EXPECT_EQ(Bib(7).BXRound[1].Rank, 1);
    Type(8, 2, 1, u'1', false);
    EXPECT_EQ(Bib(8).BXRound[1].Heat, 0);
    EXPECT_EQ(Bib(8).BXRound[2].Rank, 1);
    h.BXNumberAdvance = 0;
    Type(9, 2, 1, u'1');
    EXPECT_EQ(Bib(9).BXRound[1].Heat, 0);
}

TEST_F(CrossHeatsTest, KeysBeyondTheHeatChangeNothingAndZeroClears)
{
    // A rank is set beforehand so that an ignored key can be seen to leave it. QChar::digitValue
    // would read 0x0663 as 3, so the last key shows that a digit value alone is not enough.
    Bib(1).BXRound[3].Rank = 3;
    for (QChar key : {QChar(u'5'), QChar(u'a'), QChar(u' '), QChar(0x0663)}) // 0x0663: an Arabic-Indic three
        EXPECT_EQ(Type(1, 3, 1, key), RankTyped::Ignored);
    EXPECT_EQ(Bib(1).BXRound[3].Rank, 3);
    EXPECT_EQ(Type(1, 3, 1, u'0'), RankTyped::Stored);
    EXPECT_EQ(Bib(1).BXRound[3].Rank, 0);
    EXPECT_EQ(TypeRank(CurrentHalf(), QStringLiteral("77"), 3, 1, u'1', true, ForerunnerForms::Plain), RankTyped::Ignored);
}

TEST_F(CrossHeatsTest, MoreAdvancingThanRacingIsRefusedButTheRankIsStoredAndMarked)
{
    HeaderDataType &h = CurrentHeader();
    h.BXNumberAdvance = 6;
    EXPECT_FALSE(AdvancementPossible(h));
    const qint64 stamp = Bib(1).ChangeStamp;
    // The clock moves on first so that a new stamp can be told from the old one.
    clock.advanceCounter(7);
    EXPECT_EQ(Type(1, 3, 1, u'1'), RankTyped::StoredNotMoved);
    EXPECT_EQ(Bib(1).BXRound[3].Rank, 1);
    EXPECT_EQ(Bib(1).BXRound[2].Heat, 0);
    EXPECT_NE(Bib(1).ChangeStamp, stamp);
    EXPECT_EQ(NextRoundHeat(h, 3, 1, 1), 0);
    EXPECT_TRUE(AdvancementRefusal(h, true).startsWith(
        QStringLiteral("Cannot move the top 6 to the next round: a heat has only 4 competitors.")));
}

TEST_F(CrossHeatsTest, HeatAndRankBoxesOfOneRound)
{
    const HeaderDataType &h = CurrentHeader(); // 4 in a heat, 2 advance: 4 quarter-final heats
    // Zero is a valid heat but not a valid rank, so it stays 0 in one box and becomes 4 in the
    // other. Out-of-range, empty and non-numeric text becomes the maximum, 4.
    struct Case {
        const char *typed;
        const char *heat;
        const char *rank;
    } cases[] = {{"0", "0", "4"}, {"3", "3", "3"}, {"4", "4", "4"}, {"5", "4", "4"}, {"-1", "4", "4"},
                 {"", "4", "4"},  {"x", "4", "4"}, {"1", "1", "1"}};
    for (const Case &c : cases) {
        EXPECT_EQ(CheckedHeatText(QString::fromLatin1(c.typed), h, 3), QString::fromLatin1(c.heat)) << c.typed;
        EXPECT_EQ(CheckedRankText(QString::fromLatin1(c.typed), h), QString::fromLatin1(c.rank)) << c.typed;
    }
    EXPECT_EQ(CrossEditCaption(h, 3), QStringLiteral("Edit BoarderX, Round 3"));
    EXPECT_EQ(AssignRanksCaption(h, 2, 1), QStringLiteral("Assign BX Ranks, Round 2, Heat 1"));
    EXPECT_EQ(AdvanceCaption(h), QStringLiteral("Move top 2 to next round"));
    // Snowboard is still set in the copy, so the ski cross captions show that Freestyle takes
    // precedence.
    HeaderDataType freeski = h;
    freeski.Freestyle = true;
    EXPECT_EQ(CrossEditCaption(freeski, 1), QStringLiteral("Edit Ski Cross, Round 1"));
    EXPECT_EQ(AssignRanksCaption(freeski, 3, 4), QStringLiteral("Assign SX Ranks, Round 3, Heat 4"));
}

TEST_F(CrossHeatsTest, AddingABibPutsItIntoTheHeatWithoutARank)
{
    // Heat 1 with rank 3 becomes heat 2 with rank 0: a rank from the old heat must not carry over.
    Bib(4).BXRound[2] = {1, 3};
    EXPECT_TRUE(AddToHeat(CurrentHalf(), QStringLiteral("4"), 2, 2, ForerunnerForms::Plain));
    EXPECT_EQ(Bib(4).BXRound[2], (BXScoresType{2, 0}));
    EXPECT_FALSE(AddToHeat(CurrentHalf(), QStringLiteral("44"), 2, 2, ForerunnerForms::Plain));
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Unable to find bib '44'")});
}

} // namespace
