/*
 * These tests drive the rules behind typing a result into the competitors list: a mode number and
 * a typed text go in, and the competitor's run, its audit lines and its changed mark are read
 * back. The modes seen here pair a run with a kind of entry: 11 and 12 write the start and finish
 * time of day of run 1, 21 and 22 those of run 2, while 1 and 2 take a net time or a status. A
 * scripted prompt object stands in for the message boxes, so refusals and questions can be read as
 * text. The last test covers sorting the list by result.
 */
#include "timing/rules/TimeEntryRules.h"

#include "core/model/ChangeStamps.h"
#include "core/results/RunStatus.h"
#include "support/CleanProgram.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// Times of day are counted in microseconds, so one second is 1000000 units.
constexpr qint64 Sec = 1000000;

// At(10, 1, 0, 500000) is 36060 seconds plus half a second, or 36060500000. The 60LL makes the
// whole product 64-bit; in 32 bits it would overflow.
qint64 At(int h, int m, int s, qint64 micro = 0)
{
    return ((h * 60LL + m) * 60 + s) * Sec + micro;
}

class TimeEntryRulesTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        test::CleanProgramTest::SetUp();
        // Two runs, because modes 21 and 22 write to the second one.
        CurrentHeader().NumRuns = 2;
        c.Bib = QStringLiteral("12");
    }
    CompetitorType c;
};

TEST_F(TimeEntryRulesTest, EachModeWritesItsRunAndOneAuditLinePerRealChange)
{
    struct Case {
        int mode;
        const char *typed;
        qint32 status;
        qint64 start;
        qint64 finish;
        const char *reason; // empty: no audit line
        bool changed;
    };
    const qint64 s = At(10, 0, 0);
    // Each case begins with a run that holds a start of 10:00:00 and nothing else. A net time is
    // stored as a finish: 1:02.34 is 62.34 seconds, so the finish becomes the start plus 62340000.
    const Case cases[] = {
        {1, "F", 2, s, 0, "Time Entry via Competitors Tab", true},
        {2, "1:02.34", 1, s, s + 62340000, "Time Entry via Competitors Tab", true},
        {1, "", 0, s, 0, "", false},       // an untouched result
        {1, "DNS", 0, s, 0, "", false},    // the same result again
        {11, "10:00:05", 0, At(10, 0, 5), 0, "TOD Entry via Competitors Tab", true},
        {21, "10:00:00", 0, s, 0, "", false}, // the start it has
        {12, "10:01:00.5", 1, s, At(10, 1, 0, 500000), "TOD Entry via Competitors Tab", true},
        {22, "10:00:00", 1, s, s, "TOD Entry via Competitors Tab", true}, // equal to the start
        {12, "a", 0, s, 0, "", false},     // refused by the parser
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::to_string(k.mode) + " " + k.typed);
        test::ScriptedPrompts prompts;
        const int run = TimeEntryRun(k.mode);
        c.Time[run] = TimeType();
        c.Time[run].Start = s;
        // Zeroed so that a nonzero value after the call can only come from the call itself.
        c.CompID = 0;
        EXPECT_EQ(EnterTimeEntryResult(c, k.mode, QString::fromLatin1(k.typed)), k.changed);
        const TimeType &r = c.Time[run];
        EXPECT_EQ(r.Status, k.status);
        EXPECT_EQ(r.Start, k.start);
        EXPECT_EQ(r.Finish, k.finish);
        // The first character of an empty reason is the terminating zero, so such a case expects
        // no audit line.
        EXPECT_EQ(AuditLineCount(r), *k.reason ? 1 : 0);
        if (*k.reason) {
            EXPECT_EQ(AuditLineReason(r, 1).trimmed(), QString::fromLatin1(k.reason));
        }
        EXPECT_EQ(c.CompID != 0, k.changed); // marked changed
    }
}

// Both refusals put the typed text first in the message and leave the finish at 0. The first call
// meets a run 1 without a start, the second a run 2 whose start of 10:05 lies after the 10:01
// typed.
TEST_F(TimeEntryRulesTest, FinishTimesOfDayNeedAStartBeforeThem)
{
    test::ScriptedPrompts prompts;
    EXPECT_FALSE(EnterTimeEntryResult(c, 12, QStringLiteral("10:01:00")));
    EXPECT_EQ(prompts.texts.value(0),
              QStringLiteral("10:01:00\rCannot assign a finish time of Day to a competitor without a start!"));
    c.Time[2].Start = At(10, 5, 0);
    EXPECT_FALSE(EnterTimeEntryResult(c, 22, QStringLiteral("10:01:00")));
    EXPECT_EQ(prompts.texts.value(1), QStringLiteral("10:01:00\r\rStart is later than the finish you are trying to "
                                                     "assign!\rStart is 10:05:00.000000"));
    EXPECT_EQ(c.Time[1].Finish, 0);
    EXPECT_EQ(c.Time[2].Finish, 0);
}

TEST_F(TimeEntryRulesTest, AFinishOverADisqualificationAsksFirst)
{
    for (PromptButton answer : {PromptButton::No, PromptButton::Yes}) {
        test::ScriptedPrompts prompts;
        prompts.answer(answer);
        c.Time[1] = TimeType();
        c.Time[1].Status = 4;
        c.Time[1].GateNumber = 14;
        c.Time[1].Start = At(10, 0, 0);
        EXPECT_TRUE(EnterTimeEntryResult(c, 12, QStringLiteral("10:01:00")));
        EXPECT_EQ(prompts.texts.size(), 1);
        // The finish is written whichever answer is given; the answer decides only whether status
        // 4 gives way to status 1.
        EXPECT_EQ(c.Time[1].Finish, At(10, 1, 0));
        EXPECT_EQ(c.Time[1].Status, answer == PromptButton::Yes ? 1 : 4);
    }
}

TEST_F(TimeEntryRulesTest, ADisqualificationAndItsGateLeaveOneAuditLine)
{
    test::ScriptedPrompts prompts;
    EXPECT_TRUE(EnterTimeEntryResult(c, 1, QStringLiteral("Q")));
    EXPECT_EQ(c.Time[1].Status, 4);
    EXPECT_TRUE(TimeEntryGateShown(c, 1));
    EXPECT_FALSE(EnterTimeEntryGate(c, 1, QStringLiteral("0"))); // the gate it has
    EXPECT_TRUE(EnterTimeEntryGate(c, 1, QStringLiteral("14")));
    EXPECT_EQ(c.Time[1].GateNumber, 14);
    // The gate entered afterwards is folded into the line the disqualification wrote, so one line
    // carries both.
    ASSERT_EQ(AuditLineCount(c.Time[1]), 1);
    EXPECT_TRUE(AuditLineResult(c.Time[1], 1).contains(QStringLiteral("14")));
    // Run 1 is still disqualified here, but a time-of-day mode does not show the gate.
    EXPECT_FALSE(TimeEntryGateShown(c, 11));
}

TEST_F(TimeEntryRulesTest, ShownTextsFollowTheMode)
{
    c.Time[1].Status = 1;
    c.Time[1].Start = At(10, 0, 0);
    c.Time[1].Finish = At(10, 1, 2, 340000);
    EXPECT_EQ(TimeEntryShownText(c, 11, false), QStringLiteral("10:00:00.000000"));
    EXPECT_EQ(TimeEntryShownText(c, 12, false), QStringLiteral("10:01:02.340000"));
    // Run 2 has no start, and that shows as an empty text, not as midnight.
    EXPECT_EQ(TimeEntryShownText(c, 21, false), QString());
    EXPECT_EQ(TimeEntryShownText(c, 1, false), QStringLiteral("1:02.34"));
}

TEST_F(TimeEntryRulesTest, TheListIsNotSortedUnderATimingScreen)
{
    SexType &half = CurrentHalf();
    half.NumberComps = 2;
    half.Comp[1].Bib = QStringLiteral("1");
    half.Comp[2].Bib = QStringLiteral("2");
    // Only the second competitor gets a result, so a sort that really runs must move bib 2 to the
    // top.
    half.Comp[2].Time[1].Status = 1;
    half.Comp[2].Time[1].Start = At(10, 0, 0);
    half.Comp[2].Time[1].Finish = At(10, 1, 0);
    EXPECT_FALSE(SortForTimeEntry(half, 1, true));
    EXPECT_EQ(half.Comp[1].Bib, QStringLiteral("1"));
    EXPECT_TRUE(SortForTimeEntry(half, 1, false));
    EXPECT_EQ(half.Comp[1].Bib, QStringLiteral("2"));
}

} // namespace
