/*
 * Checks moving competitors between a half's visible list and its hidden list. HideCompetitor
 * takes an entry out of Comp, closes the gap and queues a removal notice for the companion.
 * ExposeCompetitor appends a hidden entry to the end of Comp under a new number from
 * NextChangeSequence. Both lists count from 1, and both calls return false and leave the counts
 * alone when there is no room or the position is invalid.
 */
#include "core/model/Hiding.h"

#include "core/model/ChangeStamps.h"
#include "core/model/CompanionQueue.h"
#include "core/files/OpenRace.h"
#include "support/CleanProgram.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class HidingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetProgramGlobals();
        // Lies well above the CompIDs 1 to 10 given below, so a newly issued number cannot be
        // mistaken for an old one.
        NextChangeSequence = 100;
        for (int p = 1; p <= 10; ++p) {
            half.Comp[p].Bib = QString::number(p);
            half.Comp[p].CompID = p;
        }
        half.NumberComps = 10;
    }
    void TearDown() override { test::ResetProgramGlobals(); }

    // Refers to the global race, which is why the globals are reset both before and after a test.
    SexType &half = Race.Sex[1];
};

} // namespace

TEST_F(HidingTest, HidingClosesTheGapAndTellsTheCompanion)
{
    ASSERT_TRUE(HideCompetitor(half, 3));
    EXPECT_EQ(half.NumberComps, 9);
    EXPECT_EQ(half.NumberHidden, 1);
    EXPECT_EQ(half.Hidden[1].Bib, "3");
    for (int p = 3; p <= 9; ++p)
        EXPECT_EQ(half.Comp[p].Bib, QString::number(p + 1));
    EXPECT_TRUE(half.Comp[10].Bib.isEmpty());
    const QList<ChangeQueueItem> items = ChangeQueueItems();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.back().Description, "DeleteComp3");
    EXPECT_EQ(items.back().Data, "DeleteComp3");
}

TEST_F(HidingTest, ExposingAppendsWithANewSequenceNumber)
{
    ASSERT_TRUE(HideCompetitor(half, 3));
    // Bib 3 is already hidden, so position 1 is bib 1. The hidden list is now 3, 1 and the visible
    // one has 8 entries; exposing hidden position 1 brings bib 3 back as the ninth and moves bib 1
    // up.
    ASSERT_TRUE(HideCompetitor(half, 1));
    ASSERT_TRUE(ExposeCompetitor(half, 1)); // bib 3
    EXPECT_EQ(half.NumberComps, 9);
    EXPECT_EQ(half.Comp[9].Bib, "3");
    EXPECT_EQ(half.Comp[9].CompID, 100);
    EXPECT_NE(half.Comp[9].ChangeStamp, 0);
    EXPECT_EQ(NextChangeSequence, 101);
    EXPECT_EQ(half.NumberHidden, 1);
    EXPECT_EQ(half.Hidden[1].Bib, "1");
    EXPECT_TRUE(half.Hidden[2].Bib.isEmpty());
}

TEST_F(HidingTest, FullListsAndForerunnerSlotsAreLeftAlone)
{
    struct Row {
        const char *name;
        int numberComps;
        int numberHidden;
        bool forerunnerAfterList;
        bool hides;
        bool exposes;
    };
    // Hiding depends on room in the hidden list alone. Exposing needs a free slot right after the
    // visible list: with 10 entries and a bib in slot 11 it is refused, though the list is far
    // from full.
    const Row rows[] = {
        {"room on both sides", 10, 1, false, true, true},
        {"hidden list full", 10, MaxHidden, false, false, true},
        {"list full", MaxCompetitors, 1, false, true, false},
        {"forerunner right after the list", 10, 1, true, true, false},
    };
    const auto setUpHalf = [&](const Row &row) {
        ClearSexHalf(half);
        for (int p = 1; p <= row.numberComps; ++p)
            half.Comp[p].Bib = QString::number(p);
        half.NumberComps = row.numberComps;
        for (int h = 1; h <= row.numberHidden; ++h)
            half.Hidden[h].Bib = "H" + QString::number(h);
        half.NumberHidden = row.numberHidden;
        if (row.forerunnerAfterList)
            half.Comp[row.numberComps + 1].Bib = "FA";
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        setUpHalf(row);
        EXPECT_EQ(HideCompetitor(half, 1), row.hides);
        EXPECT_EQ(half.NumberHidden, row.numberHidden + (row.hides ? 1 : 0));
        EXPECT_EQ(half.NumberComps, row.numberComps - (row.hides ? 1 : 0));

        // Built anew because the hide above has already changed both lists.
        setUpHalf(row);
        EXPECT_EQ(ExposeCompetitor(half, 1), row.exposes);
        EXPECT_EQ(half.NumberHidden, row.numberHidden - (row.exposes ? 1 : 0));
        EXPECT_EQ(half.NumberComps, row.numberComps + (row.exposes ? 1 : 0));
        if (row.forerunnerAfterList) {
            EXPECT_EQ(half.Comp[row.numberComps + 1].Bib, "FA");
        }
    }
    // Positions outside the lists do nothing.
    EXPECT_FALSE(HideCompetitor(half, 0));
    EXPECT_FALSE(HideCompetitor(half, half.NumberComps + 1));
    EXPECT_FALSE(ExposeCompetitor(half, half.NumberHidden + 1));
}
