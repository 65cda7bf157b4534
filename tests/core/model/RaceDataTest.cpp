/*
 * Fills race records with telltale values, clears them at several depths and checks what is gone
 * and what stays. The depths run from the split times of a run, through a run and a whole
 * competitor, to a whole half of the race. Expected results are mostly stated by comparing with a
 * default-constructed record. The tests for halves work on the global Race, so what they leave
 * there is seen by later tests.
 */
#include "core/model/RaceData.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// Puts a value into fields of many kinds, among them nested arrays and high indexes such as
// Audit[20], so that a clear that stops early or skips a level leaves something behind to be
// found.
CompetitorType filledCompetitor()
{
    CompetitorType c;
    c.Bib = QStringLiteral("17");
    c.Name = QStringLiteral("Smith, John");
    c.YearOfBirth = 2005;
    c.UssaPoints[3] = 4550;
    c.SnowSeed = true;
    c.MastersSex = u'F';
    c.HalfPRound[2].Run[3].Score[6] = 7200;
    c.BXRound[5].Heat = 4;
    c.Custom[2] = QStringLiteral("x");
    // Both runs get the same values, so a clear that handles just the first run is caught by the
    // checks on Time[2].
    for (int r = 1; r <= 2; ++r) {
        TimeType &t = c.Time[r];
        t.Status = StatusDSQ;
        // Times are in microseconds: 36000000000 is 10:00:00, and the finish lies 65432000 later,
        // a run of 65.432 seconds.
        t.Start = 36000000000;
        t.Finish = 36065432000;
        t.Interval[6] = 36030000000;
        t.StartOfSpeed[1] = 1;
        t.EndOfSpeed[3] = 2;
        t.GateNumber = 12;
        t.DSQRule = QStringLiteral("614.3");
        t.SystemStart = 36000001;
        t.StartSequence = 4;
        t.FinishSequence = 9;
        t.AssStart = 36000000;
        t.Alt1Start = 5;
        t.Alt2Elapsed = 6;
        t.Audit[1] = QStringLiteral("newest");
        t.Audit[20] = QStringLiteral("oldest");
        t.TeleGate = 3;
        t.TeleJump = 1;
        t.FromEET = true;
    }
    return c;
}

} // namespace

TEST(RaceData, ClearedCompetitorIsEmptyEverywhere)
{
    CompetitorType c = filledCompetitor();
    ClearCompetitor(c);
    // The comparison covers whatever the type's equality looks at. The checks below read single
    // fields directly, so they hold even for a field that equality might pass over, and they name
    // the culprit when one fails.
    EXPECT_EQ(c, CompetitorType());
    EXPECT_TRUE(c.Bib.isEmpty());
    EXPECT_TRUE(c.Name.isEmpty());
    EXPECT_EQ(c.Time[1].Status, 0);
    EXPECT_EQ(c.Time[2].Finish, 0);
    EXPECT_EQ(c.Time[2].TeleGate, 0);
    EXPECT_TRUE(c.MastersSex.isNull());
    EXPECT_FALSE(c.SnowSeed);
}

TEST(RaceData, ClearRunKeepsRuleSequencesAndTelemarkPenalties)
{
    TimeType run = filledCompetitor().Time[1];
    ClearRun(run);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Start, 0);
    EXPECT_EQ(run.Finish, 0);
    EXPECT_EQ(run.GateNumber, 0);
    EXPECT_EQ(run.AssStart, 0);
    for (int i = 1; i <= MaxIntervals; ++i)
        EXPECT_EQ(run.Interval[i], 0);
    for (int i = 1; i <= MaxSpeedTraps; ++i) {
        EXPECT_EQ(run.StartOfSpeed[i], 0);
        EXPECT_EQ(run.EndOfSpeed[i], 0);
    }
    // Block 1 is made of the Alt1 values and block 2 of the Alt2 values. The filled run had one
    // value in each, Alt1Start and Alt2Elapsed, so both blocks were non-empty before.
    EXPECT_TRUE(BackupTimesEmpty(run, 1));
    EXPECT_TRUE(BackupTimesEmpty(run, 2));
    for (int i = 1; i <= MaxAuditLines; ++i)
        EXPECT_TRUE(run.Audit[i].isEmpty());
    EXPECT_FALSE(run.FromEET);
    // Kept as they were.
    EXPECT_EQ(run.DSQRule, QStringLiteral("614.3"));
    EXPECT_EQ(run.SystemStart, 36000001);
    EXPECT_EQ(run.StartSequence, 4);
    EXPECT_EQ(run.FinishSequence, 9);
    EXPECT_EQ(run.TeleGate, 3);
    EXPECT_EQ(run.TeleJump, 1);
}

TEST(RaceData, ClearSplitTimesTouchesOnlyIntermediatesAndSpeedTraps)
{
    TimeType run = filledCompetitor().Time[1];
    ClearSplitTimes(run);
    EXPECT_EQ(run.Interval[6], 0);
    EXPECT_EQ(run.StartOfSpeed[1], 0);
    EXPECT_EQ(run.EndOfSpeed[3], 0);
    // Start, finish and backup times have to survive, because clearing the splits must not cost
    // the competitor the run itself.
    EXPECT_EQ(run.Start, 36000000000);
    EXPECT_EQ(run.Finish, 36065432000);
    EXPECT_EQ(run.Alt1Start, 5);
}

TEST(RaceData, BackupBlockIsEmptyOnlyWhenAllThreeValuesAreZero)
{
    struct Row {
        const char *name;
        qint64 start, fini, elapsed;
        bool empty;
    };
    const Row rows[] = {{"all zero", 0, 0, 0, true},
                        {"start", 1, 0, 0, false},
                        {"finish", 0, 1, 0, false},
                        {"elapsed only", 0, 0, 65000000, false}};
    for (const Row &r : rows) {
        TimeType run;
        // Both blocks get the same values, so each row checks the two block numbers against one
        // expected answer.
        run.Alt1Start = run.Alt2Start = r.start;
        run.Alt1Fini = run.Alt2Fini = r.fini;
        run.Alt1Elapsed = run.Alt2Elapsed = r.elapsed;
        EXPECT_EQ(BackupTimesEmpty(run, 1), r.empty) << r.name;
        EXPECT_EQ(BackupTimesEmpty(run, 2), r.empty) << r.name;
    }
    // A block that does not exist is a programming slip: neutral answer, not a crash.
    EXPECT_FALSE(BackupTimesEmpty(TimeType(), 3));
}

TEST(RaceData, ClearSexHalfEmptiesSlotsCountsAndSections)
{
    SexType &half = Race.Sex[2];
    half.Comp[1] = filledCompetitor();
    half.Comp[500] = filledCompetitor();
    half.Hidden[500] = filledCompetitor();
    // The count says one competitor although slot 500 is filled too. A clear that walks just the
    // counted competitors would leave slot 500 behind and fail below.
    half.NumberComps = 1;
    half.NumberHidden = 1;
    half.NonComp.Header.RaceName = QStringLiteral("Cup");
    half.NonComp.RunData[2].ForunnerTimes[10].Status = 1;
    half.NonComp.EETData[10].EETComp[3] = QStringLiteral("5");
    half.NonComp.Notes.Page[5] = QStringLiteral("n");
    ClearSexHalf(half);
    EXPECT_EQ(half.NumberComps, 0);
    EXPECT_EQ(half.NumberHidden, 0);
    EXPECT_EQ(half.Comp[1], CompetitorType());
    EXPECT_EQ(half.Comp[500], CompetitorType());
    EXPECT_EQ(half.Hidden[500], CompetitorType());
    EXPECT_EQ(half.NonComp, NonCompType());
    // An empty header means an alpine race with no runs configured.
    EXPECT_FALSE(half.NonComp.Header.Snowboard || half.NonComp.Header.XC || half.NonComp.Header.Masters ||
                 half.NonComp.Header.Freestyle);
    EXPECT_EQ(half.NonComp.Header.NumRuns, 0);
}

TEST(RaceData, CurrentHalfFollowsCurrentSex)
{
    Race.CurrentSex = 2;
    // Addresses are compared, not contents: the function must hand out the half inside Race, so
    // that writing through it changes the race. Two cleared halves would be equal by content and
    // prove nothing.
    EXPECT_EQ(&CurrentHalf(), &Race.Sex[2]);
    Race.CurrentSex = 1;
    EXPECT_EQ(&CurrentHalf(), &Race.Sex[1]);
}
