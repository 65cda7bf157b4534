/*
 * Checks the companion change queue, a shared list of items that hold a stamp, a description and
 * data. Updates go in through UpdateChangeQueue, keyed by description, and the tests read back
 * ChangeQueueItems and the global LastChangeStamp. The fake clock's counter supplies the stamps,
 * so a test sets it before an update whose stamp it compares.
 */
#include "core/model/CompanionQueue.h"

#include "core/model/ChangeStamps.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class CompanionQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Queue and stamp are program-wide and outlive a test, so leftovers would shift the
        // indexes and stamps compared below.
        ClearChangeQueue();
        LastChangeStamp = 0;
    }
    void TearDown() override { ClearChangeQueue(); }

    test::FakeClock clock;
};

} // namespace

TEST_F(CompanionQueueTest, KeepsTheNewestStateOfEachDescription)
{
    clock.setCounter(100);
    UpdateChangeQueue("Header1", "Header1|<Header>|</Header>");
    clock.setCounter(200);
    UpdateChangeQueue("CurrentSex", CurrentSexNoticeData(2));
    EXPECT_EQ(LastChangeStamp.load(), 200);

    // The same data changes nothing, not even the stamps.
    clock.setCounter(300);
    UpdateChangeQueue("Header1", "Header1|<Header>|</Header>");
    QList<ChangeQueueItem> items = ChangeQueueItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].ChangeStamp, 100);
    EXPECT_EQ(LastChangeStamp.load(), 200);

    // New data replaces the old in place with a new stamp.
    clock.setCounter(400);
    UpdateChangeQueue("Header1", "Header1|<Header>|<RaceName>Cup</RaceName>|</Header>");
    items = ChangeQueueItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], (ChangeQueueItem{400, "Header1", "Header1|<Header>|<RaceName>Cup</RaceName>|</Header>"}));
    EXPECT_EQ(items[1], (ChangeQueueItem{200, "CurrentSex", "CurrentSex|<CurrentSex>2</CurrentSex>"}));
    EXPECT_EQ(LastChangeStamp.load(), 400);
}

TEST_F(CompanionQueueTest, NoNoticeIsDroppedBeyondTheUsualSize)
{
    // Each id gives its own description, so no notice replaces another. Index ChangeQueueCapacity
    // + 4 holds id ChangeQueueCapacity + 5, which the expected DeleteComp1005 puts at 1005, so the
    // capacity is 1000.
    for (int id = 1; id <= ChangeQueueCapacity + 5; ++id)
        UpdateChangeQueue(DeleteCompNotice(id), DeleteCompNotice(id));
    UpdateChangeQueue("Header2", "Header2|x");
    const QList<ChangeQueueItem> items = ChangeQueueItems();
    ASSERT_EQ(items.size(), ChangeQueueCapacity + 6);
    EXPECT_EQ(items[ChangeQueueCapacity + 4].Description, "DeleteComp1005");
    EXPECT_EQ(items.back().Data, "Header2|x");
}

TEST_F(CompanionQueueTest, EveryClearIsAnnouncedAndSupersedesTheRemovalsBeforeIt)
{
    clock.setCounter(10);
    UpdateChangeQueue("ClearRace", "ClearRace");
    UpdateChangeQueue(DeleteCompNotice(7), DeleteCompNotice(7));
    UpdateChangeQueue("Header1", "Header1|a");
    clock.setCounter(20);
    // The repeat carries the same data yet gets the new stamp 20, unlike an ordinary repeat. The
    // earlier clear and DeleteComp7 go, while Header1 stays behind the new clear.
    UpdateChangeQueue("ClearRace", "ClearRace");
    const QList<ChangeQueueItem> items = ChangeQueueItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], (ChangeQueueItem{20, "ClearRace", "ClearRace"}));
    EXPECT_EQ(items[1].Description, "Header1");
    EXPECT_EQ(LastChangeStamp.load(), 20);
    EXPECT_EQ(DeleteCompNotice(7), "DeleteComp7");
}
