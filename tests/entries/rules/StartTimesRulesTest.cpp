/*
 * Checks how published start times are worked out for a block of competitors, and how start
 * numbers are looked up and stored by bib. The tests of times put typed text into a
 * StartTimeSeries, let a Leave method or CheckBoxes judge it, and then read the computed times or
 * the competitors that AssignStarts changed. They share eight competitors and a block covering
 * positions 2 to 6, so the neighbours on both sides show whether a write went too far. Messages
 * are read from the recorded prompts.
 */
#include "entries/rules/StartNumberEntryRules.h"
#include "entries/rules/StartTimesRules.h"

#include "core/model/RaceData.h"
#include "entries/QStringPrinter.h"
#include "support/CleanProgram.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// Held in one place because three of the refused rows below expect the same text.
const QString NoIntervalMessage = QStringLiteral("Must enter an time between each start if 'Custom' is selected");

class StartTimesRulesTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        SexType &half = CurrentHalf();
        for (int i = 1; i <= 8; ++i) {
            half.Comp[i].Bib = QString::number(i);
            half.Comp[i].StartNumber = QString::number(50 + i);
            // One second is a marker that no test assigns, so a competitor still holding 1000 was
            // left untouched.
            half.Comp[i].Time[1].AssStart = 1000;
        }
        // Replaces the bib "8" by one with a lower-case letter, which the bib lookup below asks
        // for as "F1".
        half.Comp[8].Bib = QStringLiteral("f1");
        half.NumberComps = 8;
        // Both ends belong to the block: positions 2 to 6 make 5 competitors.
        series.FirstComp = 2;
        series.LastComp = 6;
    }
    StartTimeSeries series;
};

TEST_F(StartTimesRulesTest, GroupsShareAStartOneIntervalApart)
{
    EXPECT_EQ(series.Caption(), QStringLiteral("Set Published Start Times (5 Competitors)"));
    series.FirstStartText = QStringLiteral("10:00:00");
    series.NumPerIntervalText = QStringLiteral("2");
    series.Interval = StartIntervalChoice::Seconds30;
    // No Leave method has been called, so the typed texts must count even when the user goes
    // straight to OK.
    ASSERT_TRUE(series.CheckBoxes());
    // Two per interval makes the groups 2-3, 4-5 and 6. The last group starts two intervals after
    // the first: 36000000 + 2 * 30000 = 36060000 ms.
    EXPECT_EQ(series.LastStart(), 36060000);
    EXPECT_EQ(series.ConfirmationText(), QStringLiteral("Published Times will be set for 5 Competitors\r"
                                                        "First competitor  10:00:00.000\r"
                                                        "Last competitor  10:01:00.00"));
    EXPECT_EQ(series.AssignStarts(CurrentHalf()), 5);
    const qint32 expected[] = {36000000, 36000000, 36030000, 36030000, 36060000};
    for (int i = 2; i <= 6; ++i) {
        EXPECT_EQ(CurrentHalf().Comp[i].Time[1].AssStart, expected[i - 2]) << i;
        // SetUp gives no CompID, so a nonzero one shows that assigning a start also gives the
        // competitor an id.
        EXPECT_NE(CurrentHalf().Comp[i].CompID, 0) << i;
    }
    // Positions 1 and 7 border the block and must keep the marker.
    EXPECT_EQ(CurrentHalf().Comp[1].Time[1].AssStart, 1000);
    EXPECT_EQ(CurrentHalf().Comp[7].Time[1].AssStart, 1000);
}

TEST_F(StartTimesRulesTest, TheIntervalOfEachChoice)
{
    // With None the interval is still 30 seconds, the same as for Seconds30.
    const struct {
        StartIntervalChoice choice;
        qint32 ms;
    } rows[] = {{StartIntervalChoice::Seconds15, 15000}, {StartIntervalChoice::Seconds30, 30000},
                {StartIntervalChoice::Seconds45, 45000}, {StartIntervalChoice::Minute, 60000},
                {StartIntervalChoice::None, 30000}};
    for (const auto &row : rows) {
        series.Interval = row.choice;
        EXPECT_EQ(series.IntervalMs(), row.ms);
    }
    series.Interval = StartIntervalChoice::Custom;
    series.CustomText = QStringLiteral("1:00");
    // Leaving the box turns the text into milliseconds, here one minute, and rewrites the text in
    // its full form.
    series.LeaveCustom();
    EXPECT_EQ(series.CustomInterval, 60000);
    EXPECT_EQ(series.IntervalMs(), 60000);
    EXPECT_EQ(series.CustomText, QStringLiteral("1:00.000"));
}

TEST_F(StartTimesRulesTest, OKRefusesMissingBoxesAndAZeroCustomInterval)
{
    struct Row {
        const char *name;
        const char *first;
        StartIntervalChoice choice;
        const char *custom;
        QString message;
    };
    // A first start of "0" is refused like an empty box, and so is a custom interval that reads as
    // zero, however it is typed.
    const Row rows[] = {
        {"no first start", "", StartIntervalChoice::Seconds15, "", QStringLiteral("Must enter a Start Time for the First Competitor")},
        {"first start of 0", "0", StartIntervalChoice::Seconds15, "", QStringLiteral("Must enter a Start Time for the First Competitor")},
        {"custom empty", "9:00:00", StartIntervalChoice::Custom, "", NoIntervalMessage},
        {"custom reads as 0", "9:00:00", StartIntervalChoice::Custom, "0:00", NoIntervalMessage},
        {"custom 000", "9:00:00", StartIntervalChoice::Custom, "000", NoIntervalMessage},
    };
    for (const Row &row : rows) {
        prompts.texts.clear();
        // Works on a copy, so that no row sees the texts or values of the row before it.
        StartTimeSeries s = series;
        s.FirstStartText = QString::fromLatin1(row.first);
        s.Interval = row.choice;
        s.CustomText = QString::fromLatin1(row.custom);
        s.LeaveCustom();
        EXPECT_FALSE(s.CheckBoxes()) << row.name;
        // The whole list is compared, so a second message for the same row would fail as well.
        EXPECT_EQ(prompts.texts, QStringList{row.message}) << row.name;
    }
    EXPECT_EQ(CurrentHalf().Comp[2].Time[1].AssStart, 1000);
}

TEST_F(StartTimesRulesTest, InvalidTimesEmptyTheirBoxes)
{
    // Dots in place of colons make the time unreadable: the box is emptied and the start goes to
    // 0, which counts as no start.
    series.FirstStartText = QStringLiteral("9.00.00");
    series.LeaveFirstStart();
    EXPECT_TRUE(series.FirstStartText.isEmpty());
    EXPECT_EQ(series.StartTime, 0);
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts.first().startsWith(QStringLiteral("Invalid format for time")));
    // Two parts are read as minutes and seconds: 9 * 60000 + 30 * 1000 = 570000 ms, not half past
    // nine.
    series.FirstStartText = QStringLiteral("9:30");
    series.LeaveFirstStart();
    EXPECT_EQ(series.StartTime, 570000);
}

TEST_F(StartTimesRulesTest, AtLeastOnePersonPerInterval)
{
    // Zero, an empty box and text that is no number are treated alike: one message, and the box is
    // put back to "1".
    for (const char *typed : {"0", "", "x"}) {
        prompts.texts.clear();
        series.NumPerIntervalText = QString::fromLatin1(typed);
        EXPECT_FALSE(series.LeaveNumPerInterval()) << typed;
        EXPECT_EQ(series.NumPerIntervalText, QStringLiteral("1"));
        EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Must be at least 1 person per start interval")});
    }
    series.FirstStartText = QStringLiteral("9:00:00");
    // OK has to refuse the zero by itself, because the box was never left.
    series.NumPerIntervalText = QStringLiteral("0");
    EXPECT_FALSE(series.CheckBoxes());
}

TEST_F(StartTimesRulesTest, ASeriesBeyondRangeChangesNothing)
{
    series.FirstStartText = QStringLiteral("10:00:00");
    series.Interval = StartIntervalChoice::Custom;
    // 590 hours are 2124000000 ms, which still fits a signed 32-bit value. Added to the start of
    // 36000000 ms they give 2160000000, past the limit of 2147483647.
    series.CustomText = QStringLiteral("590:00:00");
    series.LeaveCustom();
    ASSERT_TRUE(series.CheckBoxes());
    // The boxes passed their check, so the range is judged here. Nothing is written, not even the
    // first start, which would have fitted.
    EXPECT_EQ(series.AssignStarts(CurrentHalf()), 0);
    for (int i = 2; i <= 6; ++i)
        EXPECT_EQ(CurrentHalf().Comp[i].Time[1].AssStart, 1000) << i;
}

TEST_F(StartTimesRulesTest, StartNumbersByBib)
{
    const StartNumberBib found = FindStartNumberBib(QStringLiteral("F1"), ForerunnerForms::Plain);
    EXPECT_TRUE(found.Found);
    EXPECT_EQ(found.Position, 8);
    EXPECT_EQ(found.StartNumber, QStringLiteral("58"));
    EXPECT_FALSE(FindStartNumberBib(QStringLiteral("77"), ForerunnerForms::Plain).Found);

    // An empty bib is refused silently, while an unknown one brings a message and a beep.
    EXPECT_FALSE(EnterStartNumber(QString(), ForerunnerForms::Plain));
    EXPECT_TRUE(prompts.texts.isEmpty());
    EXPECT_FALSE(EnterStartNumber(QStringLiteral("77"), ForerunnerForms::Plain));
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("77\r\rUnable to find bib")});
    EXPECT_TRUE(view.calls.contains(QStringLiteral("Beep")));
    EXPECT_TRUE(EnterStartNumber(QStringLiteral("3"), ForerunnerForms::Plain));

    int position = 0;
    // The spaces around the number are dropped, and position receives the place where the bib was
    // found.
    ASSERT_TRUE(StoreStartNumber(QStringLiteral("3"), QStringLiteral(" 12 "), position, ForerunnerForms::Plain));
    EXPECT_EQ(position, 3);
    EXPECT_EQ(CurrentHalf().Comp[3].StartNumber, QStringLiteral("12"));
    EXPECT_NE(CurrentHalf().Comp[3].CompID, 0);
    EXPECT_TRUE(view.calls.contains(QStringLiteral("FillCompetitorGrid")));
    // Duplicates are taken as given.
    ASSERT_TRUE(StoreStartNumber(QStringLiteral("4"), QStringLiteral("12"), position, ForerunnerForms::Plain));
    EXPECT_EQ(CurrentHalf().Comp[4].StartNumber, QStringLiteral("12"));
    EXPECT_FALSE(StoreStartNumber(QStringLiteral("77"), QStringLiteral("1"), position, ForerunnerForms::Plain));
    // A failed store sets position to 0 instead of leaving the 4 from the call before.
    EXPECT_EQ(position, 0);
}

} // namespace
