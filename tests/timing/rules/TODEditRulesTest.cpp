/*
 * Checks the rules behind the time-of-day editor without opening a screen. Typed text is parsed
 * into microseconds of the day and formatted back, status clicks change a run after checking its
 * times and perhaps asking, and labels are derived from the difference to the start. The audit
 * rule works in two steps: the text of each run is taken before editing and compared with the run
 * afterwards, so it must be taken before the first change. Prompts are scripted, and the texts
 * they collect show whether a question or warning came up.
 */
#include "timing/rules/TODEditRules.h"

#include "core/results/RunStatus.h"
#include "support/CleanProgram.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

constexpr qint64 Sec = 1000000;

// Microseconds since midnight: At(10, 1, 0) is 36060 s, or 36060000000. That is beyond 32 bits,
// hence the qint64.
qint64 At(int h, int m, int s, qint64 micro = 0)
{
    return ((h * 60LL + m) * 60 + s) * Sec + micro;
}

class TODEditRulesTest : public test::CleanProgramTest {};

TEST_F(TODEditRulesTest, ThirtySevenEditsOfWhichTwentyFiveHaveAPasteButton)
{
    EXPECT_EQ(TODFields().size(), 37);
    EXPECT_EQ(TODPasteFields().size(), 25);
    // Every edit reaches a field of its own.
    CompetitorType c;
    // A set of addresses: two edits bound to the same field would fall together and leave fewer
    // than 37 entries. The fields must belong to the one competitor c for this to work.
    QSet<qint64 *> seen;
    for (const TODFieldType &f : TODFields())
        seen.insert(&TODFieldValue(c, f));
    EXPECT_EQ(seen.size(), 37);
    // Run 2 has only three intermediates: 4..6 are never shown.
    for (const TODFieldType &f : TODFields())
        EXPECT_FALSE(f.Run == 2 && f.What == TODFieldType::Interval && f.Index > 3) << f.Control.toStdString();
}

// Typed digits are split as hours, minutes, seconds and then fraction, with or without separators:
// 8120977 is 8:12:09.77. Unreadable text keeps the old value and warns, while an empty or blank
// edit clears the time to 0 without a warning.
TEST_F(TODEditRulesTest, TypedTimesOfDayAreReadToTheMicrosecond)
{
    struct Case {
        const char *typed;
        qint64 old;
        qint64 stored;
        const char *shown;
        bool warned;
    };
    const qint64 old = At(9, 0, 0);
    const Case cases[] = {
        {"152341.7729", old, 55421772900, "15:23:41.772900", false},
        {"8120977", old, At(8, 12, 9, 770000), "8:12:09.770000", false},
        {"15:23:41.7729", 0, 55421772900, "15:23:41.772900", false},
        {"a", old, old, "9:00:00.000000", true},
        {"", old, 0, "", false},
        {"   ", old, 0, "", false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.typed);
        // New for each case, so that a warning from one input is not counted for the next.
        test::ScriptedPrompts prompts;
        const qint64 value = ParseTODField(QString::fromLatin1(k.typed), k.old);
        EXPECT_EQ(value, k.stored);
        EXPECT_EQ(TODFieldText(value), QString::fromLatin1(k.shown));
        EXPECT_EQ(!prompts.texts.isEmpty(), k.warned);
    }
}

TEST_F(TODEditRulesTest, StatusesWithoutAnItemShowNoneAndAreKept)
{
    // Indexed by status: 0 gives item 1, 1 gives item 2 and 6 gives item 0. A status with no item
    // gives -1, which the editor must not write back as a status.
    const qint32 expected[] = {1, 2, 3, -1, 4, 5, 0, -1, -1, -1, -1};
    for (qint32 status = 0; status <= 10; ++status)
        EXPECT_EQ(TODStatusItem(status), expected[status]) << status;
    for (int item = 0; item < 6; ++item)
        EXPECT_EQ(TODStatusItem(TODItemStatus(item)), item);
    // Opening and confirming with no click changes no status: no audit line for a DNS2 run.
    CompetitorType c;
    // 7 and 9 are two of the statuses without an item. They have to survive an edit in which
    // nobody clicked.
    c.Time[1].Status = 7;
    c.Time[2].Status = 9;
    // Element 0 belongs to run 1 and element 1 to run 2, while the runs themselves count from 1.
    const QString original[2] = {TODAuditText(c, 1), TODAuditText(c, 2)};
    AddTODEditAuditLines(c, original);
    EXPECT_EQ(c.Time[1].Status, 7);
    EXPECT_EQ(c.Time[2].Status, 9);
    EXPECT_EQ(AuditLineCount(c.Time[1]), 0);
}

TEST_F(TODEditRulesTest, StatusClicksCheckTheTimesAndAsk)
{
    struct Case {
        const char *name;
        qint64 start;
        qint64 finish;
        int item;
        PromptButton answer;
        qint32 status;
        qint64 startAfter;
        qint64 finishAfter;
        const char *message;
    };
    const qint64 s = At(10, 0, 0);
    const qint64 f = At(10, 1, 0);
    // The item is the button clicked and the status is what remains afterwards. A refused TIME
    // falls back on what the run has: 2 with a start, 0 without one. Answering No to DNS or DNF
    // still sets the status and just keeps the times. DNS on a run without a start asks nothing
    // and leaves its finish alone.
    const Case cases[] = {
        {"TIME without finish", s, 0, 2, PromptButton::Ok, 2, s, 0, "Cannot set to 'Time' without a start and finish."},
        {"TIME with neither", 0, 0, 2, PromptButton::Ok, 0, 0, 0, "Cannot set to 'Time' without a start and finish."},
        {"TIME with finish before start", f, s, 2, PromptButton::Ok, 2, f, s, "Cannot set to 'Time' without a start and finish."},
        {"TIME with both", s, f, 2, PromptButton::Ok, 1, s, f, ""},
        {"DNS yes", s, f, 1, PromptButton::Yes, 0, 0, 0, "To set as a DNS all other fields should be cleared.\r\rClear now?"},
        {"DNS no", s, f, 1, PromptButton::No, 0, s, f, "To set as a DNS all other fields should be cleared.\r\rClear now?"},
        {"DNS without a start", 0, f, 1, PromptButton::Yes, 0, 0, f, ""},
        {"DNF yes", s, f, 3, PromptButton::Yes, 2, s, 0, "To set as a DNF the finish field should be cleared.\r\rClear now?"},
        {"DNF no", s, f, 3, PromptButton::No, 2, s, f, "To set as a DNF the finish field should be cleared.\r\rClear now?"},
        {"DSQ", s, f, 4, PromptButton::Yes, 4, s, f, ""},
        {"NPS", s, f, 0, PromptButton::Yes, 6, s, f, ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        test::ScriptedPrompts prompts;
        prompts.answer(k.answer);
        CompetitorType c;
        TimeType &r = c.Time[1];
        r.Start = k.start;
        r.Finish = k.finish;
        r.Interval[2] = At(10, 0, 30);
        // Gives the run one audit line before the click. The count of 1 afterwards shows both that
        // clearing keeps the trail and that the click itself adds no line.
        AddAuditLine(r, QStringLiteral("1:00.00"), QStringLiteral("Electronic Time (via Single Course Timing)"));
        TODStatusClick(c, 1, k.item);
        EXPECT_EQ(r.Status, k.status);
        EXPECT_EQ(r.Start, k.startAfter);
        EXPECT_EQ(r.Finish, k.finishAfter);
        // value(0) gives an empty string when nothing was asked, which is what the cases without a
        // message expect.
        EXPECT_EQ(prompts.texts.value(0), QString::fromLatin1(k.message));
        // Clearing for a DNS empties the times but the audit trail stays.
        EXPECT_EQ(AuditLineCount(r), 1);
        // Of the cases above this picks the confirmed DNS, the one where a start was there and has
        // been cleared. The intermediate must go with it.
        if (k.status == 0 && k.startAfter == 0 && k.start != 0) {
            EXPECT_EQ(r.Interval[2], 0);
        }
    }
}

TEST_F(TODEditRulesTest, OkAddsOneLinePerRunWhoseResultOrStatusChanged)
{
    test::ScriptedPrompts prompts;
    CompetitorType c;
    for (int run = 1; run <= 2; ++run) {
        c.Time[run].Status = 1;
        c.Time[run].Start = At(10, 0, 0);
        c.Time[run].Finish = At(10, 1, 0);
    }
    // Taken while both runs still stand at 1:00.00; the later calls compare against this state.
    const QString original[2] = {TODAuditText(c, 1), TODAuditText(c, 2)};
    // An intermediate, a trap, hand and System B times alone add nothing.
    c.Time[1].Interval[1] = At(10, 0, 20);
    c.Time[1].StartOfSpeed[1] = At(10, 0, 21);
    c.Time[1].Alt1Start = At(10, 0, 0, 3);
    c.Time[2].Alt2Elapsed = 5 * Sec;
    // A copy, so that the first check cannot add lines to the competitor used for the second.
    CompetitorType unchangedResults = c;
    AddTODEditAuditLines(unchangedResults, original);
    EXPECT_EQ(AuditLineCount(unchangedResults.Time[1]), 0);
    EXPECT_EQ(AuditLineCount(unchangedResults.Time[2]), 0);
    // A changed finish of run 2 adds one line there only.
    c.Time[2].Finish = At(10, 1, 1);
    AddTODEditAuditLines(c, original);
    EXPECT_EQ(AuditLineCount(c.Time[1]), 0);
    ASSERT_EQ(AuditLineCount(c.Time[2]), 1);
    EXPECT_EQ(AuditLineReason(c.Time[2], 1).trimmed(), QStringLiteral("TOD Edit"));
}

TEST_F(TODEditRulesTest, LabelsShowTheTimesFromTheStart)
{
    CompetitorType c;
    TimeType &r = c.Time[1];
    r.Status = 1;
    r.Start = At(10, 0, 0);
    r.Finish = At(10, 1, 2, 345678);
    r.Interval[2] = At(10, 0, 20, 123456);
    // 62.345678 s is cut to hundredths, 1:02.34, while the intermediate below keeps thousandths:
    // 20.123456 becomes 20.123.
    EXPECT_EQ(TODFinishLabel(c, 1).trimmed(), QStringLiteral("1:02.34"));
    EXPECT_EQ(TODIntermediateLabel(c, 1, 2).trimmed(), QStringLiteral("20.123"));
    EXPECT_TRUE(TODIntermediateLabel(c, 1, 3).trimmed().isEmpty());
    // A finish equal to the start gives an elapsed of zero, which is shown as no label at all.
    r.Finish = r.Start;
    EXPECT_TRUE(TODFinishLabel(c, 1).isEmpty());
    EXPECT_TRUE(TODSpeedLabel(r, 1).isEmpty());
    // A trap with a start but no end shows a question mark; with neither, the label is empty.
    r.StartOfSpeed[1] = At(10, 0, 30);
    EXPECT_EQ(TODSpeedLabel(r, 1), QStringLiteral("    ? "));
}

} // namespace
