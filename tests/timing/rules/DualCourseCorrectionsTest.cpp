/*
 * Checks the operator's corrections on the dual-course screen: false starts and finishes, their
 * undo, swaps, passing and DNF. Bibs enter a gate and are started by impulses, then a button or
 * pop-up action is called and the race times, on-course rows, lists and log are compared. Course 1
 * is the left one and fills run 1; course 2 is the right one and fills run 2. Pop-up grids 1 to 3
 * are the left gate, course and finished list, and 4 and 5 the right gate and course.
 */
#include "timing/DualCourseFixture.h"

#include "core/model/UndoBuffers.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"

using namespace pistora;
using namespace pistora::test;

namespace {

class DualCorrectionsTest : public DualCourseTest {
protected:
    void SetUp() override
    {
        DualCourseTest::SetUp();
        // Added before the screen opens, so it starts with the full field.
        addCompetitors(16);
        open();
    }
    // Starts bibs on a course, one every 10 s from 10:00.
    void startOn(int course, const QStringList &bibs)
    {
        for (const QString &bib : bibs) {
            // The bib must be in the gate before the impulse, which starts whoever stands there.
            gate(course, bib);
            // Both courses share the counter, so later starts always have later times: one start
            // on the left and then one on the right give 10:00:00 and 10:00:10.
            impulse(course == 1 ? 1 : 3, At(10, 0, 0) + started_++ * 10 * Second);
        }
    }
    // Ages the false-start buffers one step per second without moving the clock; false-finish
    // buffers are not touched.
    void secondsPass(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
            for (DualCourseState &course : timing.Courses)
                AgeUndoBuffer(*course.FalseStartUndo);
    }
    int started_ = 0;
};

TEST_F(DualCorrectionsTest, AFalseStartTakesOnlyTheStartAndItsUndoRestartsWithTheKeptTime)
{
    startOn(2, {"5", "6"});
    // A reference, so the checks see each change to the run; the start values are copied because
    // the click clears them.
    TimeType &run = comp(6).Time[2];
    const qint64 start = run.Start;
    const qint32 systemStart = run.SystemStart;
    AddAuditLine(run, QStringLiteral("1:00.00"), QStringLiteral("Hand"));
    run.Alt1Start = At(10, 0, 9);
    // As milliseconds this is 10:00:10, the moment bib 6 started.
    run.AssStart = 36010000;
    // The course is given, not the bib: the latest starter, 6, is taken back and 5 stays.
    ASSERT_TRUE(timing.FalseStartButtonClick(2));
    EXPECT_EQ(run.Start, 0);
    EXPECT_EQ(AuditLineCount(run), 1) << "the audit lines stay";
    EXPECT_EQ(run.Alt1Start, At(10, 0, 9)) << "the hand time stays";
    EXPECT_EQ(run.AssStart, 36010000) << "the published start stays";
    EXPECT_EQ(onCourse(2), (QStringList{"5", "", "", ""}));
    EXPECT_EQ(timing.Right().StartBibKeep, "6") << "back in the gate";
    EXPECT_EQ(logs().last(), "False start,  bib 6");
    EXPECT_EQ(RightFalseStartUndo.UndoCount, 1);

    ASSERT_TRUE(timing.UndoFSButtonClick(2));
    EXPECT_EQ(run.Start, start);
    EXPECT_EQ(run.SystemStart, systemStart);
    EXPECT_EQ(onCourse(2), (QStringList{"5", "6", "", ""}));
    EXPECT_EQ(RightFalseStartUndo.UndoCount, 0);
    EXPECT_TRUE(logs().contains("Right Undo false start"));
}

TEST_F(DualCorrectionsTest, AnUndoThatIsRefusedKeepsItsTime)
{
    startOn(1, {"1"});
    // Bib 1 started at 10:00:00, so this is a run of 60 seconds.
    impulse(2, At(10, 1, 0));
    ASSERT_TRUE(timing.FalseFinishButtonClick(1));
    EXPECT_EQ(onCourse(1), (QStringList{"1", "", "", ""}));
    // In these tests a run with a start but no finish carries StatusDNS, even while its racer is
    // on course.
    EXPECT_EQ(comp(1).Time[1].Status, StatusDNS);
    EXPECT_EQ(comp(1).Time[1].Finish, 0);
    EXPECT_EQ(logs().last(), "False finish, bib 1");
    // A minimum set meanwhile refuses the replay: the finish waits for another try.
    ASSERT_TRUE(timing.SetMinimumTimeEntry(QStringLiteral("2:00")));
    // The click returns true although 60 seconds is under the 2:00 minimum. The refusal shows in
    // the undo count, still 1, and in the log.
    ASSERT_TRUE(timing.UndoFFButtonClick(1));
    EXPECT_EQ(LeftFalseFinishUndo.UndoCount, 1);
    EXPECT_EQ(logs().last(), "Left Undo false finish not done, the finish " + FormatTime64(15, At(10, 1, 0)) +
                                 " is kept");
    // Zero lifts the minimum, so the same kept finish now passes.
    ASSERT_TRUE(timing.SetMinimumTimeEntry(QStringLiteral("0")));
    ASSERT_TRUE(timing.UndoFFButtonClick(1));
    EXPECT_EQ(LeftFalseFinishUndo.UndoCount, 0);
    EXPECT_EQ(comp(1).Time[1].Finish, At(10, 1, 0));
    EXPECT_EQ(comp(1).Time[1].Status, StatusTime);
}

TEST_F(DualCorrectionsTest, TheUndoButtonGoesThirtySecondsAfterTheLatestFalseStart)
{
    startOn(1, {"1", "2"});
    ASSERT_TRUE(timing.FalseStartButtonClick(1));
    secondsPass(29);
    EXPECT_EQ(LeftFalseStartUndo.UndoCount, 1);
    // The thirtieth step empties the buffer; after 29 it was still there.
    secondsPass(1);
    EXPECT_EQ(LeftFalseStartUndo.UndoCount, 0);
}

TEST_F(DualCorrectionsTest, ButtonsPressedWhileBusyDoNothing)
{
    startOn(1, {"1"});
    // Starts as true, so false at the end proves that the guarded block ran and that the button
    // refused inside it.
    bool ran = true;
    timing.Guard.TryRun([&] { ran = timing.FalseStartButtonClick(1); });
    EXPECT_FALSE(ran);
    EXPECT_EQ(onCourse(1).first(), "1");
}

TEST_F(DualCorrectionsTest, SwapWithStartExchangesTheRunsAndEachKeepsItsAuditLines)
{
    startOn(1, {"3"});
    impulse(2, At(10, 1, 0)); // 3 has a time
    gate(1, QStringLiteral("4"));
    AddAuditLine(comp(3).Time[1], QStringLiteral("x"), QStringLiteral("about 3"));
    AddAuditLine(comp(4).Time[1], QStringLiteral("y"), QStringLiteral("about 4"));
    const qint64 finish = comp(3).Time[1].Finish;
    // Called on row 1 of the left finished list, for bib 3, while bib 4 waits in the gate.
    timing.DoPopUpAction(3, 1, QStringLiteral("3"), DualPopUpAction::SwapWithStart);
    EXPECT_EQ(comp(4).Time[1].Finish, finish);
    EXPECT_EQ(comp(4).Time[1].Status, StatusTime);
    EXPECT_EQ(comp(3).Time[1].Finish, 0);
    // The times change owner but the audit lines do not, since they tell about the competitor.
    EXPECT_TRUE(comp(3).Time[1].Audit[1].contains("about 3"));
    EXPECT_TRUE(comp(4).Time[1].Audit[1].contains("about 4"));
    EXPECT_EQ(finished(1), QStringList{"4"});
    EXPECT_EQ(timing.Left().StartBibKeep, "3");
    EXPECT_EQ(logs().last(), "Starter, bib 4 swapped with bib 3");
}

TEST_F(DualCorrectionsTest, SwapWithFinisherFromAGateOrACourse)
{
    // From the right gate: the finisher's run 2 goes to the gate competitor.
    startOn(2, {"1"});
    impulse(4, At(10, 1, 0));
    gate(2, QStringLiteral("2"));
    // A copy taken before the swap, which empties this run of bib 1.
    const TimeType finished1 = comp(1).Time[2];
    timing.DoPopUpAction(4, 1, QStringLiteral("2"), DualPopUpAction::SwapWithFinisher);
    EXPECT_EQ(comp(2).Time[2].Finish, finished1.Finish);
    EXPECT_EQ(comp(1).Time[2].Finish, 0);
    EXPECT_EQ(comp(1).Time[1].Status, StatusDNS) << "run 1 untouched";
    EXPECT_EQ(finished(2), QStringList{"2"});
    EXPECT_EQ(timing.Right().StartBibKeep, "1");
    // From the course: the two runs are exchanged.
    startOn(2, {"5"});
    const TimeType onCourseRun = comp(5).Time[2];
    // Bib 2 now holds the finished run, and bib 5 started at 10:00:10. The swap gives 5 the finish
    // of 10:01:00 and puts 2 on course with the start of 5.
    timing.DoPopUpAction(5, 7, QStringLiteral("5"), DualPopUpAction::SwapWithFinisher);
    EXPECT_EQ(comp(5).Time[2].Finish, finished1.Finish);
    EXPECT_EQ(comp(2).Time[2].Start, onCourseRun.Start);
    EXPECT_EQ(onCourse(2).first(), "2");
    EXPECT_EQ(finished(2), QStringList{"5"});
}

TEST_F(DualCorrectionsTest, PopUpItemsFollowTheGridAndTheRow)
{
    startOn(1, {"1", "12", "3"});
    // Rows 7, 5, 3: 1, 12, 3.
    const DualPopUpItems gateItems = timing.PopUpItems(1, 1, QStringLiteral("4"));
    EXPECT_FALSE(gateItems.DNF);
    EXPECT_FALSE(gateItems.SwapWithStart);
    // Row and grid are the same in these three calls, so the text in the cell decides whether Edit
    // is offered.
    EXPECT_FALSE(timing.PopUpItems(2, 7, QStringLiteral("FA")).Edit);
    EXPECT_FALSE(timing.PopUpItems(2, 7, QStringLiteral("P1")).Edit);
    EXPECT_TRUE(timing.PopUpItems(2, 7, QStringLiteral("1")).Edit);
    // Row 7 holds the earliest starter: nobody is ahead to be passed, and only bib 12 behind can
    // have passed it.
    const DualPopUpItems oldest = timing.PopUpItems(2, 7, QStringLiteral("1"));
    EXPECT_FALSE(oldest.PassedBib);
    EXPECT_TRUE(oldest.WasPassedBy);
    EXPECT_EQ(oldest.WasPassedByCaption, "&Was passed by bib 12");
    const DualPopUpItems middle = timing.PopUpItems(2, 5, QStringLiteral("12"));
    EXPECT_EQ(middle.PassedBibCaption, "&Passed bib 1");
    // With three on course row 1 is empty, so there is no bib to have been passed by.
    const DualPopUpItems newest = timing.PopUpItems(2, 1, QStringLiteral(""));
    EXPECT_FALSE(newest.WasPassedBy);
    EXPECT_FALSE(timing.PopUpItems(1, 1, QStringLiteral("4")).SwapWithFinisher) << "nobody finished yet";
}

TEST_F(DualCorrectionsTest, PassedBibMakesThePasserTheNextToFinish)
{
    startOn(1, {"12", "3"});
    // Bib 3 is at row 5 behind 12 at row 7, and the action exchanges the two.
    timing.DoPopUpAction(2, 5, QStringLiteral("3"), DualPopUpAction::PassedBib);
    EXPECT_EQ(onCourse(1), (QStringList{"3", "12", "", ""}));
    EXPECT_EQ(logs().last(), "Bib 3 passed bib 12");
    // A finish impulse goes to the bib at row 7, which is now 3.
    impulse(2, At(10, 1, 0));
    EXPECT_EQ(comp(3).Time[1].Finish, At(10, 1, 0));
}

TEST_F(DualCorrectionsTest, ADNFFromTheFinishedListCanBePutBackOnCourseByItsStart)
{
    startOn(1, {"1"});
    impulse(2, At(10, 1, 0));
    // These start at 10:00:10 and 10:00:20, both after bib 1 at 10:00:00.
    startOn(1, {"2", "3"});
    timing.DoPopUpAction(3, 1, QStringLiteral("1"), DualPopUpAction::DNF);
    EXPECT_EQ(comp(1).Time[1].Status, StatusDNF);
    // The finished list keeps the row and only loses its bib.
    EXPECT_EQ(finished(1), QStringList{""});
    EXPECT_EQ(timing.TrashGrid.Cell(1, 0), "L");
    EXPECT_EQ(timing.TrashGrid.Cell(1, 1), "1");
    EXPECT_EQ(logs().last(), "DNF bib 1");
    // Bib 1 started before both on course: back at row 7, the others move up.
    prompts.answer(PromptButton::Yes);
    ASSERT_TRUE(timing.TrashGridClick(1));
    EXPECT_EQ(prompts.texts.last(), "Bib 1\r\rUndo DNF and put back on course ?");
    EXPECT_EQ(onCourse(1), (QStringList{"1", "2", "3", ""}));
    EXPECT_EQ(comp(1).Time[1].Status, StatusDNS);
    EXPECT_EQ(timing.TrashGrid.Cell(1, 1), "");
    EXPECT_EQ(logs().last(), "Undo DNF bib 1");
}

TEST_F(DualCorrectionsTest, PuttingBackWithFourOnCourseAsksNothing)
{
    startOn(2, {"1"});
    timing.DoPopUpAction(5, 7, QStringLiteral("1"), DualPopUpAction::DNF);
    EXPECT_EQ(comp(1).Time[2].Status, StatusDNF);
    // Four starters fill rows 7, 5, 3 and 1, leaving no place for bib 1.
    startOn(2, {"2", "3", "4", "5"});
    const int asked = int(prompts.texts.size());
    ASSERT_TRUE(timing.TrashGridClick(1));
    // The click still returns true, so the unchanged number of prompts shows that nothing was
    // asked.
    EXPECT_EQ(prompts.texts.size(), asked);
    EXPECT_EQ(timing.TrashGrid.Cell(1, 1), "1");
    EXPECT_EQ(comp(1).Time[2].Status, StatusDNF);
}

TEST_F(DualCorrectionsTest, AStartOnItsCourseTakesTheBibOffTheDNFList)
{
    startOn(1, {"1"});
    timing.DoPopUpAction(2, 7, QStringLiteral("1"), DualPopUpAction::DNF);
    // The entry belongs to the left course, so a start on the right leaves it alone.
    startOn(2, {"1"});
    EXPECT_EQ(timing.TrashGrid.Cell(1, 1), "1") << "the other course's start leaves the list";
    startOn(1, {"1"});
    EXPECT_EQ(timing.TrashGrid.Cell(1, 1), "");
}

} // namespace
