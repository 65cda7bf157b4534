#include "core/model/ChangeStamps.h"

#include "core/base/ErrorTrace.h"
#include "core/model/Hiding.h"
#include "core/files/OpenRace.h"
#include "core/model/RaceData.h"
#include "support/CleanProgram.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class ChangeStampsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetProgramGlobals();
        NextChangeSequence = 1;
        LastChangeStamp = 0;
    }
    void TearDown() override
    {
        test::ResetProgramGlobals();
        SetErrorTraceOn(false);
    }

    // Fills positions 1..n of the current half with bibs "1".."n".
    static void FillList(int n)
    {
        SexType &half = CurrentHalf();
        for (int p = 1; p <= n; ++p)
            half.Comp[p].Bib = QString::number(p);
        half.NumberComps = n;
    }

    test::FakeClock clock;
};

} // namespace

TEST_F(ChangeStampsTest, TheFirstChangeGivesTheSequenceNumberLaterOnesOnlyMoveTheStamps)
{
    NextChangeSequence = 41;
    CompetitorType a;
    CompetitorType b;
    clock.setCounter(1000);
    MarkCompetitorChanged(a);
    EXPECT_EQ(a.CompID, 41);
    EXPECT_EQ(a.ChangeStamp, 1000);
    EXPECT_EQ(LastChangeStamp.load(), 1000);
    EXPECT_EQ(NextChangeSequence, 42);

    clock.setCounter(2000);
    MarkCompetitorChanged(b);
    clock.setCounter(3000);
    MarkCompetitorChanged(a);
    EXPECT_EQ(a.CompID, 41);
    EXPECT_EQ(b.CompID, 42);
    EXPECT_EQ(a.ChangeStamp, 3000);
    EXPECT_EQ(b.ChangeStamp, 2000);
    EXPECT_EQ(ReadChangeStamp(a), 3000);
    EXPECT_EQ(ReadCompID(b), 42);
    EXPECT_EQ(LastChangeStamp.load(), 3000);
    EXPECT_EQ(NextChangeSequence, 43);
}

TEST_F(ChangeStampsTest, QueuesOnlyWhatMayReachTheService)
{
    FillList(460);
    struct Row {
        const char *name;
        char task;
        int who;
        bool dontSend;
        bool queued;
    };
    const Row rows[] = {
        {"competitor at 449", 'C', 449, false, true},
        {"forerunner position 450", 'C', 450, false, false},
        {"forerunner position 455", 'C', 455, false, false},
        {"report kind 450 is no position", 'R', 450, false, true},
        {"message", 'M', 0, false, true},
        {"competitor while not sending", 'C', 3, true, false},
        {"message while not sending", 'M', 0, true, false},
        {"report while not sending", 'R', 2, true, false},
        {"full upload start while not sending", 'D', 0, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ClearRTQueue();
        CurrentHalf().NonComp.RTData.RTDontSend = row.dontSend;
        EXPECT_EQ(QueueRTTask(QLatin1Char(row.task), row.who, "A", "name", "line"), row.queued);
        EXPECT_EQ(RTQueueCount(), row.queued ? 1 : 0);
        EXPECT_EQ(RTQueueIn, row.queued ? 2 : 1);
    }
}

TEST_F(ChangeStampsTest, ReportTextsAreSetOnlyForReportItems)
{
    RTQueue[1].RTReport = {"old name", "old line"};
    RTQueue[1].RTX = 77;
    RTQueue[2].RTReport = {"old name", "old line"};
    ASSERT_TRUE(QueueRTTask(QLatin1Char('M'), 0, "Hello", "new name", "new line"));
    ASSERT_TRUE(QueueRTTask(QLatin1Char('R'), 4, "1", "Results", "line 1"));
    EXPECT_EQ(RTQueue[1].RTToSend, "Hello");
    EXPECT_EQ(RTQueue[1].RTReport, (RTReportType{"old name", "old line"}));
    EXPECT_EQ(RTQueue[1].RTX, 77); // the sender's number is not touched
    EXPECT_EQ(RTQueue[2].RTWho, 4);
    EXPECT_EQ(RTQueue[2].RTReport, (RTReportType{"Results", "line 1"}));
    EXPECT_EQ(RTQueue[2].RTSex, 1);
}

TEST_F(ChangeStampsTest, TheRingWrapsFrom2000To1)
{
    RTQueueIn = RTQueueSize;
    RTQueueOut = RTQueueSize;
    ASSERT_TRUE(QueueRTTask(QLatin1Char('M'), 0, "a"));
    EXPECT_EQ(RTQueueIn, 1);
    EXPECT_EQ(RTQueue[RTQueueSize].RTToSend, "a");
    ASSERT_TRUE(QueueRTTask(QLatin1Char('M'), 0, "b"));
    EXPECT_EQ(RTQueueIn, 2);
    EXPECT_EQ(RTQueue[1].RTToSend, "b");
    EXPECT_EQ(RTQueueCount(), 2);
}

TEST_F(ChangeStampsTest, AFullRingNeverLooksEmpty)
{
    FillList(5);
    // The sender is stuck at slot 1: 1999 items fill the ring.
    for (int n = 1; n < RTQueueSize; ++n)
        ASSERT_TRUE(QueueRTTask(QLatin1Char('M'), 0, QString::number(n)));
    EXPECT_TRUE(RTQueueFull());
    EXPECT_EQ(RTQueueCount(), RTQueueSize - 1);
    EXPECT_EQ(RTQueueIn, RTQueueSize);

    // A new item is refused and the waiting ones stay waiting.
    EXPECT_FALSE(QueueRTTask(QLatin1Char('M'), 0, "one too many"));
    EXPECT_EQ(RTQueueIn, RTQueueSize);
    EXPECT_NE(RTQueueIn, RTQueueOut);
    EXPECT_EQ(RTQueueCount(), RTQueueSize - 1);
    EXPECT_FALSE(ErrorTrace().isEmpty());
    // An item that already waits behind the one being sent is covered.
    EXPECT_TRUE(QueueRTTask(QLatin1Char('M'), 0, "2"));
    EXPECT_EQ(RTQueueCount(), RTQueueSize - 1);
    // The one being sent (slot 1) may be out with older data: it does not cover a new item.
    EXPECT_FALSE(QueueRTTask(QLatin1Char('M'), 0, "1"));

    // Once the sender moves on there is room again.
    RTQueueOut = 2;
    EXPECT_TRUE(QueueRTTask(QLatin1Char('M'), 0, "fits"));
    EXPECT_EQ(RTQueueIn, 1);
    EXPECT_EQ(RTQueueCount(), RTQueueSize - 1);
}

TEST_F(ChangeStampsTest, ACompetitorItemFindsItsCompetitorAfterTheListChanged)
{
    FillList(5);
    ASSERT_TRUE(QueueRTTask(QLatin1Char('C'), 2, "R1"));
    ASSERT_TRUE(QueueRTTask(QLatin1Char('C'), 4, "A"));
    const RTQueueType first = RTQueue[1];
    const RTQueueType second = RTQueue[2];
    EXPECT_EQ(first.RTSex, 1);
    EXPECT_NE(first.RTCompID, 0);
    EXPECT_NE(first.RTCompID, second.RTCompID);
    EXPECT_EQ(RTItemPosition(first), 2);

    // A sort exchanges records: the item follows bib 2 to its new place.
    SexType &men = Race.Sex[1];
    std::swap(men.Comp[2], men.Comp[5]);
    EXPECT_EQ(RTItemPosition(first), 5);
    EXPECT_EQ(men.Comp[RTItemPosition(first)].Bib, "2");

    // After a half switch the item still names the men's competitor.
    Race.CurrentSex = 2;
    EXPECT_EQ(RTItemPosition(first), 5);

    // Hidden: gone from the list, so nothing is sent for it.
    Race.CurrentSex = 1;
    const int bib4 = RTItemPosition(second);
    ASSERT_EQ(men.Comp[bib4].Bib, "4");
    ASSERT_TRUE(HideCompetitor(men, bib4));
    EXPECT_EQ(RTItemPosition(second), 0);
}
