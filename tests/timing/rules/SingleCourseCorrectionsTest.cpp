/*
 * Checks false starts and false finishes with their undo, blocked impulses, and the entry of
 * minimum times and speed limits. A false start or finish takes the impulse back and keeps its
 * time in an undo buffer; the undo replays that time through the normal start or finish, so the
 * usual refusals apply and a refused replay keeps its entry. The buffers are shared global state
 * that ages with the timer tick, so the tests move the clock and the timer together. The entry
 * tests show that bad input leaves the stored values as they were.
 */
#include "timing/SingleCourseFixture.h"

#include "core/base/Prompts.h"
#include "core/model/ChangeStamps.h"
#include "core/model/TimingLogData.h"
#include "core/model/UndoBuffers.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "timing/rules/MinimumTimeEntry.h"

using namespace pistora;
using namespace pistora::test;

namespace {

class CorrectionsTest : public SingleCourseTest {
protected:
    void SetUp() override
    {
        SingleCourseTest::SetUp();
        addCompetitors(8);
        open();
    }

    // One tick a second later (the undo buffers age once a second).
    void secondsPass(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            // The extra millisecond puts the ticks more than a second apart, so the ageing can't
            // miss a second through an equal comparison.
            clock.advanceMs(1001);
            timing.Timer1Timer();
        }
    }

    QString lastLog() const { return TimingLogLines().last(); }

};

TEST_F(CorrectionsTest, AFalseStartSendsTheNewestBackIntoTheGateAndKeepsItsStart)
{
    startSome(3);
    ASSERT_EQ(slots(), (QStringList{"1", "2", "3", ""}));
    // A copy, taken before the click sets the start in the record to 0. The undo is measured
    // against it.
    const TimeType run = comp(3).Time[1];
    // The stamp written by the click must be higher than the last one given out before it, so this
    // is read first and the counter is then moved on.
    const qint64 before = LastChangeStamp.load();
    clock.advanceCounter(40);
    timing.FalseStartButtonClick();
    EXPECT_EQ(slots(), (QStringList{"1", "2", "", ""}));
    EXPECT_EQ(timing.StartBibKeep, "3");
    EXPECT_EQ(timing.StartGrid.Cell(1, 1), "3");
    EXPECT_EQ(comp(3).Time[1].Start, 0);
    EXPECT_EQ(comp(3).Time[1].Status, StatusDNS);
    EXPECT_EQ(action(3), "False Start");
    EXPECT_EQ(lastLog(), "Bib 3    false start");
    EXPECT_GT(ReadChangeStamp(comp(3)), before) << "backups and the companion feed hear of it";
    ASSERT_EQ(FalseStartUndo.UndoCount, 1);
    // Index 1 is the latest entry. Both the timer's time and the system's time are kept, because
    // the undo has to restore the two together.
    EXPECT_EQ(FalseStartUndo.UndoTimes[1], run.Start);
    EXPECT_EQ(FalseStartUndo.UndoSystemStarts[1], run.SystemStart);

    // Twenty seconds are within the thirty second life of an entry. The replay must use the kept
    // start and not the present time, or the run would come out twenty seconds short.
    secondsPass(20);
    timing.UndoFSButtonClick();
    EXPECT_EQ(slots(), (QStringList{"1", "2", "3", ""}));
    EXPECT_EQ(comp(3).Time[1].Start, run.Start) << "the kept time of day";
    EXPECT_EQ(comp(3).Time[1].SystemStart, run.SystemStart);
    EXPECT_EQ(FalseStartUndo.UndoCount, 0);
    EXPECT_EQ(action(3), "False Start") << "the replay marks no row";
}

TEST_F(CorrectionsTest, AnUndoThatIsRefusedKeepsItsEntry)
{
    startSome(3);
    timing.FalseStartButtonClick();
    startSome(2); // bib 3 again, then bib 4: four on course
    ASSERT_EQ(timing.SlotBib(1), "4");
    timing.UndoFSButtonClick();
    EXPECT_EQ(FalseStartUndo.UndoCount, 1) << "with four on course nothing happens";

    // There are now two entries: bib 4's start at index 1 and bib 3's earlier one behind it. The
    // course has a free slot again, so only the block can refuse the next undo.
    timing.FalseStartButtonClick(); // bib 4 back to the gate
    timing.BlockStartButtonClick();
    timing.UndoFSButtonClick();
    EXPECT_EQ(FalseStartUndo.UndoCount, 2) << "a blocked start keeps the time for another try";
    EXPECT_TRUE(lastLog().startsWith("Undo false start not done")) << lastLog().toStdString();
    timing.BlockStartButtonClick();
    timing.UndoFSButtonClick();
    // The replay uses up the latest entry only, and bib 4 takes its slot again. The older entry of
    // bib 3 stays.
    EXPECT_EQ(FalseStartUndo.UndoCount, 1);
    EXPECT_EQ(timing.SlotBib(1), "4");

    // A false finish whose replay comes under the minimum stays too.
    for (int i = 0; i < 4; ++i)
        finish(At(10, 5, 0) + 5 * Second * i);
    ASSERT_EQ(timing.SlotBib(7), "");
    timing.FalseFinishButtonClick();
    // The minimum is in milliseconds, so this is one hour. The replayed run lasts less than six
    // minutes and is refused; with the minimum back at 0 the same entry goes through.
    Race.Sex[1].NonComp.RunData[1].MinimumTime = 3600000;
    timing.UndoFFButtonClick();
    EXPECT_EQ(FalseFinishUndo.UndoCount, 1);
    Race.Sex[1].NonComp.RunData[1].MinimumTime = 0;
    timing.UndoFFButtonClick();
    EXPECT_EQ(FalseFinishUndo.UndoCount, 0);
}

TEST_F(CorrectionsTest, UndoEntriesAreAtMostFiveAndExpireThirtySecondsAfterTheLatest)
{
    // The starts come ten seconds apart from 10:00:00 to 10:00:50. With room for five entries, the
    // 10:00:00 start falls out and 10:00:10 becomes the oldest, at index 5.
    for (int i = 1; i <= 6; ++i) {
        startSome(1);
        timing.FalseStartButtonClick();
    }
    ASSERT_EQ(FalseStartUndo.UndoCount, 5);
    EXPECT_EQ(FalseStartUndo.UndoTimes[5], At(10, 0, 10)) << "the first of six was dropped";
    secondsPass(25);
    startSome(1);
    timing.FalseStartButtonClick();
    EXPECT_EQ(FalseStartUndo.UndoCount, 5);
    // The older entries are now 53 seconds old but the latest only 28, so all five stay. Three
    // more seconds bring the latest to 31, and the whole buffer is emptied at once.
    secondsPass(28);
    EXPECT_EQ(FalseStartUndo.UndoCount, 5) << "all live on while the latest lives";
    secondsPass(3);
    EXPECT_EQ(FalseStartUndo.UndoCount, 0);
}

TEST_F(CorrectionsTest, AFalseFinishPutsTheLastFinisherBackOnCourseAsTheOldest)
{
    startSome(3);
    finish(At(10, 1, 0));
    ASSERT_EQ(slots(), (QStringList{"2", "3", "", ""}));
    const qint64 before = LastChangeStamp.load();
    clock.advanceCounter(40);
    timing.FalseFinishButtonClick();
    EXPECT_EQ(slots(), (QStringList{"1", "2", "3", ""}));
    EXPECT_EQ(comp(1).Time[1].Status, StatusDNS);
    EXPECT_EQ(comp(1).Time[1].Finish, 0);
    EXPECT_EQ(finished(), (QStringList{""}));
    EXPECT_EQ(action(4), "False Finish");
    EXPECT_EQ(lastLog(), "Bib 1    false finish");
    EXPECT_GT(ReadChangeStamp(comp(1)), before);
    // The undo sends the kept finish to the oldest on course. That is bib 1 again, which is why
    // the false finish has to put it back in front of bibs 2 and 3.
    timing.UndoFFButtonClick();
    EXPECT_EQ(comp(1).Time[1].Finish, At(10, 1, 0));
    EXPECT_EQ(slots(), (QStringList{"2", "3", "", ""}));
}

TEST_F(CorrectionsTest, AFalseFinishOfABibNoLongerInTheListLeavesTheCourseAlone)
{
    startSome(2);
    finish(At(10, 1, 0));
    // The finished list still shows bib 1, but no competitor has that number now. The false finish
    // must find its competitor before it changes anything; otherwise an unknown bib would take a
    // slot or leave an undo entry behind.
    Race.Sex[1].Comp[1].Bib = QStringLiteral("99"); // the finisher's bib changed meanwhile
    timing.FalseFinishButtonClick();
    EXPECT_EQ(slots(), (QStringList{"2", "", "", ""}));
    EXPECT_EQ(finished(), (QStringList{"1"}));
    EXPECT_EQ(FalseFinishUndo.UndoCount, 0);
}

TEST_F(CorrectionsTest, ABlockedImpulseIsLoggedAndNotTakenLater)
{
    timing.BlockStartButtonClick();
    start(At(10, 0, 0));
    EXPECT_EQ(lastLog(), "Start  " + FormatTime64(15, At(10, 0, 0)) + " not assigned (start blocked)");
    timing.BlockStartButtonClick();
    timing.Timer1Timer();
    EXPECT_EQ(slots(), (QStringList{"", "", "", ""}));
    // The blocked start did not use up the gate either: bib 1 is still next and takes this
    // impulse.
    start(At(10, 0, 5));
    timing.BlockFinishButtonClick();
    finish(At(10, 1, 0));
    EXPECT_EQ(lastLog(), "Finish " + FormatTime64(15, At(10, 1, 0)) + " not assigned (finish blocked)");
    EXPECT_EQ(slots(), (QStringList{"1", "", "", ""}));

    // The block lasts over a closing and opening of the screen.
    prompts.answer(PromptButton::Yes);
    ASSERT_TRUE(timing.FormClose());
    open();
    EXPECT_TRUE(timing.FinishBlocked);
}

TEST(MinimumTimeEntryTest, SecondsOrMinutesAndSecondsWithDecimalsAreRead)
{
    // A colon separates minutes from seconds: 1:30.5 is 60 + 30.5 seconds, or 90500 ms. The result
    // must fit 32 bits: 2147483 seconds give 2147483000 ms, just below the limit of 2147483647,
    // while one second more or 35792 minutes go over it. Both "0" and an unreadable entry give 0
    // ms, so callers must look at Readable to tell them apart.
    const struct {
        const char *entry;
        bool readable;
        qint32 ms;
    } cases[] = {
        {"1:30", true, 90000},    {"75", true, 75000},     {"0", true, 0},        {" 45 ", true, 45000},
        {"90.5", true, 90500},    {"1:30.5", true, 90500}, {"0:07.25", true, 7250}, {"", false, 0},
        {"abc", false, 0},        {"-5", false, 0},        {"1:", false, 0},      {"1.2.3", false, 0},
        {"35792:00", false, 0},   {"2147483", true, 2147483000}, {"2147484", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        const MinimumTimeReading reading = ReadMinimumTimeEntry(QString::fromLatin1(c.entry));
        EXPECT_EQ(reading.Readable, c.readable);
        EXPECT_EQ(reading.Ms, c.ms);
    }
}

TEST_F(CorrectionsTest, AnUnreadableMinimumKeepsTheOldOneAndTheLabelsFollow)
{
    EXPECT_TRUE(timing.SetMinimumTimeEntry(QStringLiteral("1:30")));
    EXPECT_EQ(Race.Sex[1].NonComp.RunData[1].MinimumTime, 90000);
    EXPECT_EQ(timing.MinimumTimeText, "Minimum Time:  1:30");
    EXPECT_FALSE(timing.SetMinimumTimeEntry(QString()));
    EXPECT_EQ(Race.Sex[1].NonComp.RunData[1].MinimumTime, 90000) << "OK without typing keeps the minimum";
    EXPECT_TRUE(timing.SetMinimumTimeEntry(QStringLiteral("0")));
    EXPECT_EQ(timing.MinimumTimeText, "Minimum Time: none");

    // The labels show as many values as the header has splits and speed traps. With three and two
    // set here, one changed split reads "none,12,none" and the second trap still shows "0-0".
    Race.Sex[1].NonComp.Header.NumIntervals = 3;
    Race.Sex[1].NonComp.Header.ST.STNumSTs = 2;
    IntervalMinTimesValues values = timing.IntervalMinTimes();
    values.IntervalMinTime[2] = 12;
    values.STMinSpeed[1] = 40;
    values.STMaxSpeed[1] = 90;
    timing.SetIntervalMinTimes(values);
    EXPECT_EQ(Race.Sex[1].NonComp.RunData[1].IntervalMinTime[2], 12);
    EXPECT_EQ(timing.IntervalMinTimesText, "Int: none,12,none");
    EXPECT_EQ(timing.SpeedLimitsText, "Spd: 40-90,0-0");

    values.IntervalMinTime[1] = 5;
    // 2 to the power of 33 doesn't fit 32 bits and is refused. The shift needs the 64-bit cast, as
    // a plain int can't be shifted that far. The values are taken in index order, so split 1 is
    // already stored when split 3 stops the rest.
    values.IntervalMinTime[3] = qint64(1) << 33;
    values.IntervalMinTime[4] = 7;
    timing.SetIntervalMinTimes(values);
    const RunDataType &runData = Race.Sex[1].NonComp.RunData[1];
    EXPECT_EQ(runData.IntervalMinTime[1], 5) << "the values before the refused one are stored";
    EXPECT_EQ(runData.IntervalMinTime[3], 0);
    EXPECT_EQ(runData.IntervalMinTime[4], 0) << "and none after it";
}

} // namespace
