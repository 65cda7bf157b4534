/*
 * Checks who receives a time when several competitors could: splits, speed traps, hand times and
 * net times. Splits, hand times and net times come in as coded impulses, whereas speed traps are
 * fed as raw inputs through the impulse queue's own check. Each test then compares the run record
 * with the action column, the timing log or the recorded output calls. The mapping of inputs,
 * traps and limits belongs to the setup and the race header, so it has to be in place before the
 * times arrive.
 */
#include "timing/SingleCourseFixture.h"

#include "core/base/Prompts.h"
#include "core/model/ChangeStamps.h"
#include "core/model/TimingLogData.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"

using namespace pistora;
using namespace pistora::test;

namespace {

// Three intermediates on inputs 3..5 (codes 3..5), hand timing on inputs 9 and 10, and two speed
// traps: trap 1 from input 4 (intermediate 2's sensor) to input 11, trap 2 from 12 to 13, 10 m long.
class SplitsTest : public SingleCourseTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, and everything below adjusts the setup and race it leaves.
        SingleCourseTest::SetUp();
        HeaderDataType &header = Race.Sex[1].NonComp.Header;
        header.NumIntervals = 3;
        STDataType &st = header.ST;
        st.STNumSTs = 2;
        st.STDistanceUnits = 1;
        st.STSpeedUnits = 1; // km/h
        // A length of 1000 is the 10 m named above, so lengths here are in centimetres.
        st.STLength[1] = 1000;
        st.STLength[2] = 1000;
        TimingDataType &timing = setup.TimingData;
        // Impulses of one input come close together here: the double-impulse filter lets them by.
        timing.InputDelay[1][1] = 1;
        timing.InputDelay[1][2] = 1;
        // Inputs 3 to 10 keep their own number as code, so a test can pass the input number
        // straight to impulse(). Input 11 maps to 0 and serves only as the end of trap 1.
        for (int input = 3; input <= 10; ++input)
            timing.TimerMapping[1][input] = qint8(input);
        timing.TimerMapping[1][11] = 0;
        timing.STStart[1] = 4;
        timing.STEnd[1] = 11;
        timing.STStart[2] = 12;
        timing.STEnd[2] = 13;
        addCompetitors(5);
    }

    // Starts bibs 1..n, a minute apart from 10:00.
    void startField(int n)
    {
        // Opening puts bib 1 in the gate and each start moves it on, so bibs start in list order.
        // Minutes come from the loop index, which limits n to 60.
        open();
        for (int i = 0; i < n; ++i)
            start(At(10, i, 0));
        // Calls made by opening and by the starts are dropped, leaving only those of the impulse
        // under test.
        outputs.calls.clear();
    }

    QStringList lastLog(int n) const
    {
        const QStringList log = TimingLogLines();
        return log.mid(log.size() - n);
    }

    // A raw speed-trap input, as the timer set-up hands it over.
    void trap(qint64 input, qint64 micro) { setup.Impulses->CheckTimeForSpeedTrap(input, micro); }
};

TEST_F(SplitsTest, ASplitGoesToTheOldestOnCourseWithoutItAndIsLogged)
{
    startField(2);
    // Filling bib 1's split in advance makes bib 2 the oldest on course without it. Bib 2 started
    // at 10:01:00, so the impulse at 10:01:20 gives 20.00.
    comp(1).Time[1].Interval[1] = At(10, 1, 10);
    clock.advanceCounter(50);
    const qint64 t = At(10, 1, 20);
    impulse(3, t);
    EXPECT_EQ(comp(2).Time[1].Interval[1], t) << "the oldest already has split 1";
    EXPECT_EQ(action(3), "Int 1 to bib 2");
    EXPECT_EQ(lastLog(2), (QStringList{"Bib 2    intermediate 1 " + FormatTime64(15, t) + " run 1",
                                      "Bib 2    split 1 " + RunResultText(comp(2), 11)}));
    EXPECT_EQ(RunResultText(comp(2), 11), "   20.00");
    EXPECT_EQ(ReadChangeStamp(comp(2)), LastChangeStamp.load());

    // A competitor whose split 2 is marked missed is passed over for it.
    comp(1).Time[1].Interval[2] = -1;
    // The -1 counts as taken, unlike 0, so the impulse passes bib 1 and must not overwrite the
    // mark.
    impulse(4, At(10, 1, 30));
    EXPECT_EQ(comp(1).Time[1].Interval[2], -1);
    EXPECT_EQ(comp(2).Time[1].Interval[2], At(10, 1, 30));

    const qint64 late = At(10, 1, 40);
    // Three impulses meet two competitors without split 3: the first goes to bib 1, the second to
    // bib 2 and the third to nobody. After two starts and two splits they fill rows 5 to 7.
    for (int i = 0; i < 3; ++i)
        impulse(5, late + i * Second);
    EXPECT_EQ(action(5), "Int 3 to bib 1");
    EXPECT_EQ(action(6), "Int 3 to bib 2");
    EXPECT_EQ(action(7), "Int 3 not used");
    EXPECT_EQ(lastLog(1), (QStringList{"Intermediate 3 at " + FormatTime64(15, late + 2 * Second) + " not assigned"}));
}

TEST_F(SplitsTest, ASplitAtExactlyTheMinimumIsNotTakenOneMillisecondLaterIs)
{
    // The minimum is in seconds, and a split has to be strictly later: 20.000 s is refused and
    // 20.001 s is taken.
    Race.Sex[1].NonComp.RunData[1].IntervalMinTime[1] = 20;
    const struct {
        qint64 after;   // µs after bib 1's start
        QString taker;  // who gets it: "1", or "" for nobody
    } cases[] = {{20 * Second, ""}, {20 * Second + 1000, "1"}, {19 * Second, ""}, {25 * Second, "1"}};
    startField(1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.after);
        // The split is cleared for each case, otherwise bib 1 would be passed over because it
        // already has one.
        comp(1).Time[1].Interval[1] = 0;
        impulse(3, At(10, 0, 0) + c.after);
        EXPECT_EQ(comp(1).Time[1].Interval[1] != 0, c.taker == "1");
    }
}

TEST_F(SplitsTest, ASplitGoesToLiveResultsFISLiveAndTheBoardsLeaderGap)
{
    Race.Sex[1].NonComp.RTData.RTRaceID = 5;
    outputs.fisLive = true;
    startField(1);
    timing.BibToDak = QStringLiteral("1");
    impulse(3, At(10, 0, 21, 500000));
    EXPECT_EQ(outputs.calls.mid(2), (QStringList{"Difference 1 11 1", "Live 1 I1", "Difference 1 11 1",
                                                 "FISIntermediate 1 21.50 +0.50 1 1"}));
    EXPECT_EQ(timing.DakDiffString, "+0.50");
}

TEST_F(SplitsTest, SpeedTrapsTimeTheOldestAndRemoveSpeedsOutsideTheLimits)
{
    STDataType &st = Race.Sex[1].NonComp.Header.ST;
    // The limits are in km/h. Over 10 m, 0.4 s is 25 m/s or 90 km/h and is kept; 0.25 s gives 144
    // and 0.5 s gives 72, both outside 80 to 120.
    st.STMinSpeed[1] = 80;
    st.STMaxSpeed[1] = 120;
    outputs.fisLive = true;
    const struct {
        qint64 micro;       // time through the 10 m
        QString speedLine;  // the speed logged
        QString removal;    // the removal line, empty when kept
        QString fisSpeed;
    } cases[] = {
        {400000, "Bib 1    speed 1 =  90.00 km/h", "", "90.00"},
        {250000, "Bib 1    speed 1 = 144.00 km/h", "Bib 1    end of speed removed, speed above max (120)", ""},
        {500000, "Bib 1    speed 1 =  72.00 km/h", "Bib 1    end of speed removed, speed below min (80)", ""},
    };
    startField(1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.micro);
        outputs.calls.clear();
        TimeType &run = comp(1).Time[1];
        // Both ends are reset so that bib 1 can go through the same trap again.
        run.StartOfSpeed[1] = run.EndOfSpeed[1] = 0;
        const qint64 in = At(10, 0, 30);
        trap(4, in);
        EXPECT_EQ(run.StartOfSpeed[1], in);
        EXPECT_EQ(lastLog(1), (QStringList{"Bib 1    start of speed trap 1 " + FormatTime64(15, in) + " run 1"}));
        trap(11, in + c.micro);
        QStringList expected = {"Bib 1    end  of speed trap 1 " + FormatTime64(15, in + c.micro) + " run 1",
                                c.speedLine};
        if (!c.removal.isEmpty())
            expected << c.removal;
        EXPECT_EQ(lastLog(expected.size()), expected);
        // A removed speed clears only the end of the trap. The FIS call still goes out, with an
        // empty speed.
        EXPECT_EQ(run.EndOfSpeed[1], c.removal.isEmpty() ? in + c.micro : 0);
        EXPECT_EQ(outputs.only(QStringLiteral("FISSpeed")), (QStringList{"FISSpeed 1 1 " + c.fisSpeed}));
    }
    // Bib 1 is on course but never entered trap 2, so its end has no one to go to.
    trap(13, At(10, 5, 0));
    EXPECT_EQ(lastLog(1), (QStringList{"End of speed trap 2 at " + FormatTime64(15, At(10, 5, 0)) + " not assigned"}));
}

TEST_F(SplitsTest, ATrapOnASplitsSensorKeepsTheSplitsMinimum)
{
    Race.Sex[1].NonComp.RunData[1].IntervalMinTime[2] = 20;
    // Trap 1 starts on input 4, whose code 4 is intermediate 2. The lookup works in both
    // directions and needs no open session.
    EXPECT_EQ(timing.SpeedTrapIntermediate(1), 2);
    EXPECT_EQ(timing.SpeedTrapIntermediate(2), 0) << "input 12 is mapped to no split";
    EXPECT_EQ(timing.IntermediateSpeedTrap(2), 1);
    EXPECT_EQ(timing.IntermediateSpeedTrap(1), 0);
    startField(1);
    // Ten seconds after the start is under split 2's minimum of 20 s, so the trap refuses it just
    // as the split would. At 21 s it is accepted.
    trap(4, At(10, 0, 10));
    EXPECT_EQ(comp(1).Time[1].StartOfSpeed[1], 0);
    EXPECT_EQ(lastLog(1), (QStringList{"Start of speed trap 1 at " + FormatTime64(15, At(10, 0, 10)) + " not assigned"}));
    trap(4, At(10, 0, 21));
    EXPECT_EQ(comp(1).Time[1].StartOfSpeed[1], At(10, 0, 21));
}

TEST_F(SplitsTest, HandTimesGoToTheCompetitorWhoseElectronicTimeIsClose)
{
    startField(1); // bib 1 on course from 10:00:00, bib 2 in the gate
    const struct {
        qint64 handStart;
        QString bib;
    } starts[] = {{At(10, 0, 1, 500000), "1"}, {At(10, 0, 2, 500000), "2"}, {At(9, 59, 59, 200000), "1"}};
    // Bib 1 started at 10:00:00. Hand starts 1.5 s after and 0.8 s before that go to it, but 2.5 s
    // after is too far off and goes to bib 2 in the gate.
    for (const auto &c : starts) {
        SCOPED_TRACE(c.handStart);
        comp(1).Time[1].Alt1Start = comp(2).Time[1].Alt1Start = 0;
        const qint64 before = LastChangeStamp.load();
        // Moves the counter on, so that a new change stamp can be told from the one read just
        // before.
        clock.advanceCounter(10);
        impulse(9, c.handStart);
        EXPECT_EQ(comp(c.bib.toInt()).Time[1].Alt1Start, c.handStart);
        EXPECT_EQ(lastLog(1), (QStringList{"Bib " + PadRight(c.bib, 4) + " Hand Timing Start assigned " +
                                           FormatTime64(15, c.handStart) + " run 1"}));
        EXPECT_GT(ReadChangeStamp(comp(c.bib.toInt())), before) << "the EET's source is a change";
    }

    // 0.3 s before the electronic finish the competitor is still on course.
    const qint64 hand = At(10, 1, 0, 700000);
    impulse(10, hand);
    EXPECT_EQ(comp(1).Time[1].Alt1Fini, hand);
    finish(At(10, 1, 1));
    EXPECT_EQ(comp(1).Time[1].Finish, At(10, 1, 1)) << "the electronic finish follows normally";
    // 1.9 s after the finish at 10:01:01 is still close enough, and it replaces the earlier hand
    // finish. The next one, 4 s after, is not assigned.
    impulse(10, At(10, 1, 2, 900000));
    EXPECT_EQ(comp(1).Time[1].Alt1Fini, At(10, 1, 2, 900000)) << "within 2 s after the latest finish";
    impulse(10, At(10, 1, 5));
    EXPECT_EQ(lastLog(1), (QStringList{"Hand Timing Finish " + FormatTime64(15, At(10, 1, 5)) + " not assigned"}));
}

class NetTimesTest : public SingleCourseTest {
protected:
    void SetUp() override
    {
        SingleCourseTest::SetUp();
        // Bibs 1 to 42 exist, so a test can use 42 as the last known bib and 77 as an unknown one.
        addCompetitors(42);
        open();
    }
    // The bib travels inside the code and the second value is the elapsed time, or -1 for a run
    // that was not finished.
    void net(int bib, qint64 micro) { impulse(NetTimeCode + bib, micro); }
};

TEST_F(NetTimesTest, ANetTimeIsStoredAsTimesOfDayAndShownOnTopOfTheFinished)
{
    net(7, 50000000);
    net(42, 65432000);
    const TimeType &run = comp(42).Time[1];
    // The start is stored as 1 because 0 means no start. Adding the same 1 to the finish keeps the
    // difference at exactly 65,432,000 µs, logged as 1:05.43.
    EXPECT_EQ(run.Start, 1);
    EXPECT_EQ(run.Finish, 65432001);
    EXPECT_EQ(run.Status, StatusTime);
    EXPECT_EQ(finished(), (QStringList{"42", "7"}));
    EXPECT_EQ(TimingLogLines().last(), "Bib 42   elapsed  1:05.43 run 1");
    ASSERT_EQ(AuditLineCount(run), 1);
    EXPECT_EQ(TrimBlanks(AuditLineReason(run, 1)), "Electronic Time (via Single Course Timing)");
    EXPECT_EQ(action(2), "") << "a net time marks no queue row";
    EXPECT_EQ(outputs.only(QStringLiteral("Live")), QStringList()) << "nor goes anywhere";

    // The timer says bib 42 did not finish after all (its parser queues -1).
    net(42, -1);
    // The later message overrides the stored time: the bib leaves the finished list and appears in
    // the trash grid.
    EXPECT_EQ(run.Status, StatusDNF);
    EXPECT_EQ(finished(), (QStringList{"7"}));
    EXPECT_EQ(timing.TrashGrid.Cell(1, 0), "42");
    EXPECT_EQ(TimingLogLines().last(), "Bib 42   DNF run 1");
}

TEST_F(NetTimesTest, ADisqualificationIsKeptUnderANetTime)
{
    comp(42).Time[1].Status = StatusDSQ;
    net(42, 65432000);
    EXPECT_EQ(comp(42).Time[1].Status, StatusDSQ);
    // Status and times are handled separately: the disqualification stays, yet the finish is
    // written under it.
    EXPECT_EQ(comp(42).Time[1].Finish, 65432001) << "the times are stored";
    EXPECT_EQ(TimingLogLines().mid(TimingLogLines().size() - 2),
              (QStringList{"Bib 42   elapsed  1:05.43 run 1", "Bib 42   DSQ kept run 1"}));
    EXPECT_EQ(prompts.texts, QStringList()) << "nothing is asked inside the poll";
}

TEST_F(NetTimesTest, ANetTimeForABibNotInTheListStoresNothingWhenNotCreated)
{
    prompts.answer(PromptButton::No);
    net(77, 60000000);
    EXPECT_EQ(Race.Sex[1].NumberComps, 42);
    EXPECT_EQ(prompts.texts.size(), 1);
    // The finished list is left with its single blank row.
    EXPECT_EQ(finished(), (QStringList{""}));
}

} // namespace
