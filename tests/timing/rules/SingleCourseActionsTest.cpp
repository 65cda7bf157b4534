/*
 * Checks the corrections an operator makes by hand during a run: DNF and its undo, overtakings,
 * bib swaps, and missed or false splits. The tests start bibs in order, call an action on the
 * shared timing object, then compare the course slots, the stored times and statuses, and the
 * recorded output lines. Slots are listed oldest starter first, from grid row 7 up to row 1, so an
 * action's row number says how long a bib has been on course. The actions work on what earlier
 * impulses left behind, so the order of starts, finishes and calls matters.
 */
#include "timing/SingleCourseFixture.h"

#include "core/results/RunStatus.h"

using namespace pistora;
using namespace pistora::test;

namespace {

class ActionsTest : public SingleCourseTest {
protected:
    void SetUp() override
    {
        SingleCourseTest::SetUp();
        addCompetitors(8);
        open();
    }
    // Reads the bibs from row 1 down, newest DNF first. An emptied list keeps one blank row, so it
    // reads as one empty string, not as an empty list; callers use value(0), which also copes with
    // no entry at all.
    QStringList dnfList() const
    {
        QStringList bibs;
        for (int r = 1; r < timing.TrashGrid.RowCount(); ++r)
            bibs << timing.TrashGrid.Cell(r, 0);
        return bibs;
    }
};

TEST_F(ActionsTest, ADNFLeavesTheCourseForTheTopOfTheDNFList)
{
    startSome(3);
    ASSERT_EQ(slots(), QStringList({"1", "2", "3", ""}));
    // The printer is switched on before the action because its line is expected below. Clearing
    // the calls makes sure the log and printer lines found come from the DNF and not from the
    // three starts.
    outputs.printer = true;
    outputs.calls.clear();
    timing.DNFAction(QStringLiteral("2"));
    EXPECT_EQ(slots(), QStringList({"1", "3", "", ""}));
    EXPECT_EQ(dnfList().value(0), QStringLiteral("2"));
    EXPECT_EQ(comp(2).Time[1].Status, StatusDNF);
    EXPECT_NE(comp(2).Time[1].DNFSystemTime, 0);
    EXPECT_TRUE(outputs.calls.contains(QStringLiteral("Log Bib 2    DNF run 1")));
    EXPECT_TRUE(outputs.calls.contains(QStringLiteral("Printer    1st Run   DNF")));
    ASSERT_GE(AuditLineCount(comp(2).Time[1]), 1);
    EXPECT_TRUE(AuditLineReason(comp(2).Time[1], 1).contains(QStringLiteral("Electronic Time")));
}

TEST_F(ActionsTest, PassesChangePlacesWithTheNeighbour)
{
    startSome(3);
    EXPECT_FALSE(timing.PassedBibAction(7)); // the oldest passed nobody
    EXPECT_FALSE(timing.WasPassedByAction(1));
    // Row 5 holds bib 2 and row 7 bib 1. Passing moves a bib one place towards row 7, giving 2, 1,
    // 3; the next call then finds bib 1 in row 5 and moves it back behind bib 3.
    EXPECT_TRUE(timing.PassedBibAction(5)); // 2 passed 1
    EXPECT_EQ(slots(), QStringList({"2", "1", "3", ""}));
    EXPECT_TRUE(timing.WasPassedByAction(5)); // 1 was passed by 3
    EXPECT_EQ(slots(), QStringList({"2", "3", "1", ""}));
    EXPECT_TRUE(outputs.calls.contains(QStringLiteral("Log Bib 2    passed bib 1")));
    EXPECT_TRUE(outputs.calls.contains(QStringLiteral("Log Bib 1    was passed by bib 3")));
}

TEST_F(ActionsTest, SwapWithTheStarterFromTheFinishedKeepsEachOnesAuditTrail)
{
    startSome(1);
    finish(At(10, 1, 0));
    ASSERT_EQ(finished().value(0), QStringLiteral("1"));
    ASSERT_EQ(timing.StartBibKeep, QStringLiteral("2"));
    const int auditOf1 = AuditLineCount(comp(1).Time[1]);
    ASSERT_GE(auditOf1, 1);
    // Bib 1 has finished and bib 2 waits in the gate. The finish moves to bib 2, while bib 1
    // returns to the gate with Finish 0, as if the two had been mixed up at the start.
    EXPECT_TRUE(timing.SwapWithStarterAction(QStringLiteral("1"), 3, 0));
    EXPECT_EQ(finished().value(0), QStringLiteral("2"));
    EXPECT_EQ(timing.StartBibKeep, QStringLiteral("1"));
    EXPECT_EQ(comp(2).Time[1].Status, StatusTime);
    EXPECT_EQ(comp(2).Time[1].Finish, At(10, 1, 0));
    EXPECT_EQ(comp(1).Time[1].Finish, 0);
    // The time changes owner but the audit lines do not: bib 1 keeps its count and bib 2 still has
    // none, although the finish is now stored under bib 2.
    EXPECT_EQ(AuditLineCount(comp(1).Time[1]), auditOf1);
    EXPECT_EQ(AuditLineCount(comp(2).Time[1]), 0);
    EXPECT_TRUE(outputs.calls.contains(QStringLiteral("Log Starter, bib 2 swapped with bib 1")));
}

TEST_F(ActionsTest, SwapWithTheFinisherPutsHimBackOnCourseWithoutAResult)
{
    startSome(2);
    finish(At(10, 1, 0)); // 1 finishes, but it was 2
    ASSERT_EQ(slots(), QStringList({"2", "", "", ""}));
    EXPECT_TRUE(timing.SwapWithFinisherAction(QStringLiteral("2"), 2, 7));
    EXPECT_EQ(slots(), QStringList({"1", "", "", ""}));
    EXPECT_EQ(finished().value(0), QStringLiteral("2"));
    EXPECT_EQ(comp(2).Time[1].Status, StatusTime);
    EXPECT_EQ(comp(2).Time[1].Finish, At(10, 1, 0));
    // A competitor on course carries StatusDNS until a result arrives, so the bib put back must
    // return to that status. A finish left in place would still count as a result.
    EXPECT_EQ(comp(1).Time[1].Status, StatusDNS); // running, not a DNF
    EXPECT_EQ(comp(1).Time[1].Finish, 0);
    EXPECT_TRUE(outputs.calls.contains(QStringLiteral("Log Finisher, bib 1 swapped with bib 2")));
}

TEST_F(ActionsTest, MarkingASplitMissedTwiceUndoesTheMark)
{
    startSome(1);
    timing.MissedIntermediateAction(QStringLiteral("1"), 2);
    // -1 marks a split as missed, and 0 means that no time is stored. The second call finds the
    // mark and takes it back to 0.
    EXPECT_EQ(comp(1).Time[1].Interval[2], -1);
    timing.MissedIntermediateAction(QStringLiteral("1"), 2);
    EXPECT_EQ(comp(1).Time[1].Interval[2], 0);
    EXPECT_TRUE(outputs.calls.contains(QStringLiteral("Log Bib 1    intermeditae 2 missed run 1")));
    EXPECT_TRUE(outputs.calls.contains(QStringLiteral("Log Bib 1    undo missed interval 2 run 1")));
    // The split and the speed trap start are written straight into the record, since only their
    // removal is tested.
    comp(1).Time[1].Interval[3] = At(10, 0, 30);
    comp(1).Time[1].StartOfSpeed[1] = At(10, 0, 31);
    timing.FalseIntermediateAction(QStringLiteral("1"), 3);
    timing.FalseSpeedAction(QStringLiteral("1"), 1);
    EXPECT_EQ(comp(1).Time[1].Interval[3], 0);
    EXPECT_EQ(comp(1).Time[1].StartOfSpeed[1], 0);
}

TEST_F(ActionsTest, UndoDNFPutsTheCompetitorBackInStartOrder)
{
    startSome(3); // 1 at 10:00:00, 2 at :10, 3 at :20
    timing.DNFAction(QStringLiteral("2"));
    ASSERT_EQ(slots(), QStringList({"1", "3", "", ""}));
    EXPECT_TRUE(timing.UndoDNFAction(QStringLiteral("2")));
    EXPECT_EQ(slots(), QStringList({"1", "2", "3", ""}));
    EXPECT_EQ(comp(2).Time[1].Status, StatusDNS);
    EXPECT_TRUE(dnfList().value(0).isEmpty());
    EXPECT_TRUE(outputs.calls.contains(QStringLiteral("Log Bib 2    undo DNF")));
    // Not while four are on course.
    timing.DNFAction(QStringLiteral("2"));
    // Bibs 1 and 3 are still on course, so two more starts fill the four slots. The refused undo
    // must also leave the DNF status alone, or bib 2 would be neither on course nor out.
    startSome(2);
    ASSERT_EQ(slots(), QStringList({"1", "3", "4", "5"}));
    EXPECT_FALSE(timing.UndoDNFAction(QStringLiteral("2")));
    EXPECT_EQ(comp(2).Time[1].Status, StatusDNF);
}

} // namespace
