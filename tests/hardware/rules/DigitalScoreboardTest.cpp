/*
 * Checks the functions that turn race data into what a digital scoreboard shows: time cells, page
 * changes, a fading highlight, bib order, leaders and the clock. The plain functions are compared
 * with tables of expected values. DSFinisherQueue and DSPaging keep state and advance by one Tick
 * at a time, so their tests replay tick sequences in which the order of calls matters. The leaders
 * test fills a half of the shared Race and therefore runs on the clean-program fixture.
 */
#include "hardware/rules/DigitalScoreboard.h"

#include "core/model/RaceData.h"
#include "core/results/RunTimes.h"
#include "support/CleanProgram.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace pistora;

namespace {

TEST(DigitalScoreboardRows, TextsFallOnTheCellsOrTheWordLabel)
{
    const struct {
        const char *text;
        bool words;
        DSTimeRow row;
    } rows[] = {
        {"1:23.", true, {false, "", "  1:23.  "}},
        {"  1:23.45 ", true, {false, "", " 1:23.45"}},
        {"DNF", true, {true, "DNF", "     DNF"}},
        {"DNF", false, {false, "", "     DNF"}},
        {"DNS", true, {false, "", "        "}},
        {"", true, {false, "", "        "}},
        {"1:02:03.45", true, {false, "", "1:02:03."}},
    };
    // A time without hundredths leaves their two cells blank, one that is too long keeps its first
    // eight characters, and DNS leaves the cells empty. DNF stands in the cells either way, but
    // sets the word label only when words is true.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        DSTimeRow expected = r.row;
        // Only the last eight characters of an expected text count, so the nine of "  1:23.  "
        // lose one leading blank.
        expected.Cells = expected.Cells.right(8);
        EXPECT_EQ(DSTimeRowOf(QString::fromLatin1(r.text), r.words), expected);
    }
    // 83 s on course: "1:23" and the point, the two hundredths cells empty.
    EXPECT_EQ(DSRunningText(83), QStringLiteral(" 1:23."));
    EXPECT_EQ(DSTimeRowOf(DSRunningText(83), true).Cells, QStringLiteral(" 1:23.  "));
    EXPECT_EQ(DSRunningText(0), QString());
    EXPECT_EQ(DSRankText(0), QString());
    EXPECT_EQ(DSRankText(12), QStringLiteral("(12)"));
}

TEST(DigitalScoreboardQueue, EachFinisherIsHeldForTheFreezeTimeInTurn)
{
    DSFinisherQueue q;
    const int freeze = 3;
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(q.Add(QString::number(n), freeze));
    EXPECT_FALSE(q.Add(QStringLiteral("11"), freeze)); // an eleventh is ignored
    EXPECT_EQ(q.NumInQueue(), 10);
    QStringList shown;
    for (int tick = 1; tick <= 9; ++tick)
        shown << q.Tick(freeze);
    // A name is returned only on the tick that puts it up; the two empty strings after it are the
    // rest of its freeze of 3 ticks.
    EXPECT_EQ(shown, (QStringList{"1", "", "", "2", "", "", "3", "", ""}));
    // Removing the head shown now moves on to the next at the next tick, for a full freeze.
    EXPECT_EQ(q.Tick(freeze), QStringLiteral("4"));
    q.Remove(QStringLiteral("4"), freeze);
    q.Remove(QStringLiteral("6"), freeze);
    EXPECT_EQ(q.Tick(freeze), QStringLiteral("5"));
    EXPECT_EQ(q.Tick(freeze), QString());
    EXPECT_EQ(q.Tick(freeze), QString());
    // 7 follows 5 because 6 was taken out while it was still waiting.
    EXPECT_EQ(q.Tick(freeze), QStringLiteral("7"));
}

TEST(DigitalScoreboardPaging, LastPageIsShorterByItsEmptySlots)
{
    const struct {
        int entries, perPage, full, perEmpty;
        QList<int> ticksPerPage; // ticks each page is shown, over one round
    } rows[] = {
        {23, 10, 30, 2, {30, 30, 16}},          // the third page: 15 - 7 x 1 = 8 s
        {51, 50, 60, 1, {60, 11}},             // the second: 30 - 49 x 0.5 = 5.5 s
        {20, 10, 30, 2, {30, 30}},             // a full last page
    };
    // A tick is half a second, and each empty slot takes perEmpty ticks off the last page. With 23
    // entries page three holds 3, so it stays 30 - 7 x 2 = 16 ticks.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.entries);
        DSPaging paging;
        QList<int> pages;
        const int total = std::accumulate(r.ticksPerPage.begin(), r.ticksPerPage.end(), 0);
        // The one tick beyond the full round shows the return to page 1.
        for (int tick = 0; tick < total + 1; ++tick) {
            EXPECT_EQ(paging.Tick(r.entries, r.perPage, r.full, r.perEmpty), int(r.ticksPerPage.size()));
            pages << paging.LeaderPage;
        }
        QList<int> expected;
        for (int p = 0; p < r.ticksPerPage.size(); ++p)
            for (int n = 0; n < r.ticksPerPage[p]; ++n)
                expected << p + 1;
        expected << 1; // back to the first
        EXPECT_EQ(pages, expected);
    }
    DSPaging one;
    for (int tick = 0; tick < 100; ++tick)
        one.Tick(0, 10, 30, 2);
    EXPECT_EQ(one.LeaderPage, 1);
    EXPECT_EQ(DSPageLabel(1, 3), QStringLiteral(" Page 1 / 3"));
    EXPECT_EQ(DSPageLabel(10, 12), QStringLiteral("Page 10/12"));
}

TEST(DigitalScoreboardHighlight, YellowForAMinuteThenFadingToWhite)
{
    const struct {
        qint64 a;
        int blue;
    } rows[] = {{0, 0}, {119, 0}, {120, 0}, {121, 0}, {122, 0x11}, {123, 0x11}, {124, 0x22},
                {146, 0xDD}, {148, 0xEE}, {149, 0xEE}, {150, 0xFF}, {5000, 0xFF}, {-1, 0xFF}};
    // The age counts half seconds, so 120 is the full minute. From there blue gains 0x11 every two
    // steps: 146 gives (146 - 120) / 2 = 13 and thus 0xDD, and from 150 on the colour stays white.
    // A negative age is white at once.
    for (const auto &r : rows) {
        EXPECT_EQ(DSHighlightColor(r.a), (DSColor{255, 255, r.blue})) << r.a;
    }
    // A finish just before midnight, seen just after it.
    const qint32 start = 86400000 - 80000;
    // The finish is the start plus the 70 s run, 10 s before midnight, and the time of day is 5 s
    // after it: 15 s, or 30 half seconds.
    EXPECT_EQ(DSHalfSecondsSinceFinish(start, 70000, 5000), (10000 + 5000) / 500);
    // A run time of 0 gives -1, the age that is drawn white above.
    EXPECT_EQ(DSHalfSecondsSinceFinish(1000, 0, 5000), -1);
}

TEST(DigitalScoreboardOrder, WholeBibsByValueThenTheOthers)
{
    SexType half;
    const char *bibs[] = {"FA", "123", "12", "5", "F2", "1000"};
    half.NumberComps = 6;
    for (int p = 1; p <= 6; ++p)
        half.Comp[p].Bib = QString::fromLatin1(bibs[p - 1]);
    QStringList order;
    // DSBibOrder returns positions in Comp, counted from 1, and not bibs. 1000 comes after the
    // lettered bibs although it is a number.
    for (const int p : DSBibOrder(half))
        order << half.Comp[p].Bib;
    EXPECT_EQ(order, (QStringList{"5", "12", "123", "F2", "FA", "1000"}));
    EXPECT_EQ(DSBibKey(QStringLiteral("5")), QStringLiteral("  5 "));
    EXPECT_EQ(DSBibKey(QStringLiteral("FA")), QStringLiteral("  FA"));
    EXPECT_EQ(DSBibKey(QStringLiteral("ABCDE")), QStringLiteral("ABCD"));
}

class DigitalScoreboardLeaders : public test::CleanProgramTest {};

TEST_F(DigitalScoreboardLeaders, ValidResultsInOrderUpToTheFirstWithout)
{
    SexType &half = Race.Sex[1];
    half.NonComp.Header.NumRuns = 2;
    half.NumberComps = 5;
    const qint32 run1[] = {52000, 0, 50000, 50000, 51000};
    const qint32 run2[] = {49000, 0, 0, 51000, 48000};
    for (int p = 1; p <= 5; ++p) {
        half.Comp[p].Bib = QString::number(p);
        // A 0 in the tables leaves the run without time and status, so comp 2 has no result in
        // either run.
        if (run1[p - 1]) {
            SetRunTimeMs(half.Comp[p], 1, run1[p - 1]);
            half.Comp[p].Time[1].Status = StatusTime;
        }
        if (run2[p - 1]) {
            SetRunTimeMs(half.Comp[p], 2, run2[p - 1]);
            half.Comp[p].Time[2].Status = StatusTime;
        }
    }
    half.Comp[3].Time[2].Status = StatusDNF;
    EXPECT_EQ(DSLeaders(half, 1), (QList<int>{3, 4, 5, 1})); // a tie keeps list order
    // Comp 3 is out through its DNF, which did not touch its place in run 1. Comp 5 leads with 48
    // s in run 2 and 99 s over both runs, ahead of 1 and 4, which both add up to 101 s.
    EXPECT_EQ(DSLeaders(half, 2), (QList<int>{5, 1, 4}));
    EXPECT_EQ(half.Comp[1].Bib, QStringLiteral("1")); // the half is not reordered
}

TEST(DigitalScoreboardClock, TwelveHourClockWithALeadingBlank)
{
    const struct {
        int h, m, s;
        const char *text;
    } rows[] = {{9, 5, 3, " 9:05:03"}, {12, 0, 0, "12:00:00"}, {22, 5, 3, "10:05:03"}, {0, 0, 1, "12:00:01"}, {13, 59, 59, " 1:59:59"}};
    // The extra 999 ms must not round up to the next second. Hours 0 and 12 both read 12.
    for (const auto &r : rows)
        EXPECT_EQ(DSClockText(((r.h * 60LL + r.m) * 60 + r.s) * 1000 + 999), QString::fromLatin1(r.text)) << r.text;
}

} // namespace
