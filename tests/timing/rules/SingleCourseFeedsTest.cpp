/*
 * Checks what the timing screen sends out while a race runs: the fixed-width scoreboard frames,
 * the leader pages, the overlay clock, the live data frame and the board text. The tests put clock
 * and timer at the same moment, give impulses or write results directly, call an update and
 * compare the recorded output. What a feed shows depends on the bib it follows, held in BibToDak
 * or BibToCodi, and on how long ago that bib finished or passed a split. Many cases therefore step
 * the clock to just before and just after a hold ends, also over midnight.
 */
#include "timing/SingleCourseFixture.h"

#include "core/base/Cp1252.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "hardware/rules/MicrogateFormats.h"
#include "hardware/rules/ScoreboardTypes.h"
#include "timing/rules/SingleCourseFeeds.h"

using namespace pistora;
using namespace pistora::test;

namespace {

class FeedsTest : public SingleCourseTest {
protected:
    // The screen is not opened here, because many tests set the number of runs, the splits,
    // earlier results or the freeze time before they open it.
    void SetUp() override
    {
        SingleCourseTest::SetUp();
        outputs.dak = true;
        addCompetitors(9);
    }

    // The clock and the timer agree: an impulse at h:m:s on day `day` (0 the first).
    void at(int h, int m, int s, int ms = 0, int day = 0)
    {
        clock.setNow(QDateTime(QDate(2024, 1, 20).addDays(day), QTime(h, m, s, ms)));
    }
    // The clock is set before the impulse, so that the running time and the holds count from the
    // same moment as the timer's value.
    void startAt(int h, int m, int s, int day = 0)
    {
        at(h, m, s, 0, day);
        start(At(h, m, s));
    }
    void finishAt(int h, int m, int s, int ms = 0, int day = 0)
    {
        at(h, m, s, ms, day);
        // Timer values are in microseconds, hence the factor 1000 on the milliseconds.
        finish(At(h, m, s, ms * 1000));
    }
    // A finished run given directly: start and finish on the timer, status TIME.
    void result(int position, int run, qint64 start, qint64 finish)
    {
        // Only the record is written: no impulse is given, so nothing is logged and the bib enters
        // neither the course nor the finished list.
        TimeType &t = comp(position).Time[run];
        t.Start = start, t.Finish = finish, t.Status = StatusTime;
    }
    QStringList dakPages() const { return outputs.only(QStringLiteral("DakPage")); }
};

TEST_F(FeedsTest, TheCompetitorFrameIsFixedWidthWithRunningTimeOrResults)
{
    open();
    startAt(10, 0, 0);
    timing.BibToDak = QStringLiteral("1");
    comp(1).CompClass = QStringLiteral("U16");
    comp(1).ClubQuota = QStringLiteral("SKI CLUB");
    at(10, 0, 42, 300);
    const QString running = timing.DakCompetitorFrame();
    EXPECT_EQ(running.size(), DakFrameLength);
    // The widths are 4 for the bib, 30 for the name and 10 each for nation, club and class, so the
    // times begin at 64. Three time fields of 15 follow, then 21 for the split from 109, two
    // fields of 10 and 11, and 14 for the gap: 165 characters in all. The board reads by position,
    // so an empty field must be sent as blanks.
    EXPECT_EQ(running, QStringLiteral("1   Racer1, First                 USA       SKI CLUB  U16       ") +
                           QStringLiteral("   42.         ") + Blanks(30) + Blanks(21) + Blanks(10) + Blanks(11) +
                           Blanks(14));
    // Fast Output shows the tenth.
    outputs.fastOutput = true;
    EXPECT_EQ(timing.DakCompetitorFrame().mid(64, 15), QStringLiteral("   42.3        "));

    finishAt(10, 1, 5, 430);
    // The gap text is set by hand, as the frame only places it. It appears twice in the last 14
    // characters.
    timing.DakDiffString = QStringLiteral("-0.50");
    const QString done = timing.DakCompetitorFrame();
    EXPECT_EQ(done.size(), DakFrameLength);
    // One run: nothing in run 2, and the combined result is run 1's.
    EXPECT_EQ(done.mid(64, 45), PadRight(RunResultTextIfStarted(comp(1), 1), 15) + Blanks(15) +
                                    PadRight(RunResultTextIfStarted(comp(1), 3), 15));
    EXPECT_EQ(done.mid(64, 15), QStringLiteral(" 1:05.43 (1)   "));
    EXPECT_EQ(done.right(14), QStringLiteral(" -0.50   -0.50"));

    // The swap shows the first name first.
    timing.DakSwapFirstLast = true;
    EXPECT_EQ(timing.DakCompetitorFrame().mid(4, 30), PadRight(QStringLiteral("First Racer1"), 30));
}

TEST_F(FeedsTest, InRunTwoTheFrameRunsTheSecondRunAndTheCombinedTimeOnFrameFour)
{
    Race.Sex[1].NonComp.Header.NumRuns = 2;
    // Run 1 took one minute. At 30 seconds into run 2 the second field shows 30 and the combined
    // field 1:30, so both count on together.
    result(1, 1, At(9, 0, 0), At(9, 1, 0));
    open(2);
    // Bib 1 is put into the gate so that the impulse goes to the competitor who has the run 1
    // time.
    timing.EnterGateBib(QStringLiteral("1"));
    startAt(10, 0, 0);
    timing.BibToDak = QStringLiteral("1");
    at(10, 0, 30);
    const QString frame = timing.DakCompetitorFrame();
    EXPECT_EQ(frame.size(), DakFrameLength);
    EXPECT_EQ(frame.mid(64, 45), PadRight(RunResultTextWithRank(comp(1), 1), 15) + QStringLiteral("   30.         ") +
                                     QStringLiteral(" 1:30.         "));
    timing.UpdateDakCompetitorFrame();
    ASSERT_EQ(dakPages().size(), 1);
    EXPECT_TRUE(dakPages()[0].startsWith(QStringLiteral("DakPage 4 1   ")));
}

TEST_F(FeedsTest, AutoNextBibHoldsTheFinishTenSecondsThenTakesTheOldestOnCourse)
{
    open();
    startAt(10, 0, 0);
    startAt(10, 0, 30);
    timing.BibToDak = QStringLiteral("1");
    finishAt(10, 1, 0);
    // Cleared after the finish, so that the single page counted below comes from the update and
    // not from the impulses.
    outputs.calls.clear();
    at(10, 1, 9);
    timing.UpdateDakCompetitorFrame();
    EXPECT_EQ(timing.BibToDak, "1");
    ASSERT_EQ(dakPages().size(), 1);
    EXPECT_TRUE(dakPages()[0].startsWith(QStringLiteral("DakPage 3 1   "))) << "frame 3 in run 1";
    at(10, 1, 11);
    timing.UpdateDakCompetitorFrame();
    EXPECT_EQ(timing.BibToDak, "2") << "the oldest on course";
}

TEST_F(FeedsTest, AHoldEndsAcrossMidnight)
{
    open();
    startAt(23, 58, 0);
    startAt(23, 58, 30);
    timing.BibToDak = QStringLiteral("1");
    finishAt(23, 59, 55);
    // The last argument moves the date on a day. From 23:59:55 to 0:00:04 is 9 seconds, but a
    // plain difference of the times of day would be negative and the hold would not end as it
    // should.
    at(0, 0, 4, 0, 1);
    timing.UpdateDakCompetitorFrame();
    EXPECT_EQ(timing.BibToDak, "1") << "held 9 s";
    at(0, 0, 6, 0, 1);
    timing.UpdateDakCompetitorFrame();
    EXPECT_EQ(timing.BibToDak, "2") << "held 11 s, over midnight";
}

TEST_F(FeedsTest, ACompetitorDownTheListMovesUpOneFinisherPerHold)
{
    open();
    for (int s : {0, 10, 20})
        startAt(10, 0, s);
    for (int s : {0, 10, 20})
        finishAt(10, 1, s);
    ASSERT_EQ(finished().mid(0, 3), (QStringList{"3", "2", "1"}));
    // The board follows the last row of the finished list. At 10:01:11 bib 1 has been held 11
    // seconds and gives way to bib 2, the next one up and not the newest; bib 2 finished at
    // 10:01:10, so its own hold is over at 10:01:21.
    timing.BibToDak = QStringLiteral("1");
    at(10, 1, 11);
    timing.UpdateDakCompetitorFrame();
    EXPECT_EQ(timing.BibToDak, "2");
    at(10, 1, 21);
    timing.UpdateDakCompetitorFrame();
    EXPECT_EQ(timing.BibToDak, "3");
}

TEST_F(FeedsTest, ASplitShowsWhileItsHoldLastsWithItsGap)
{
    Race.Sex[1].NonComp.Header.NumIntervals = 3;
    open();
    startAt(10, 0, 0);
    timing.BibToDak = QStringLiteral("1");
    // Split 3 has the result code 13, that is 10 plus the number of the split.
    comp(1).Time[1].Interval[3] = At(10, 0, 30);
    at(10, 0, 34);
    const QString frame = timing.DakCompetitorFrame();
    EXPECT_EQ(frame.mid(109, 21), PadRight(RunResultTextWithRank(comp(1), 13), 15) + QStringLiteral(" +0.50"));
    // Nobody else has a split to compare with, so the +0.50 in the frame is the answer of the test
    // outputs. This line shows that it was asked for with the right code.
    EXPECT_TRUE(outputs.calls.contains(QStringLiteral("Difference 1 1 13")));
    // Exactly ten seconds after the split the field is already blank, so the end of the hold is
    // not part of it.
    at(10, 0, 40);
    EXPECT_EQ(timing.DakCompetitorFrame().mid(109, 21), Blanks(21)) << "held 10 s";
}

TEST_F(FeedsTest, SevenLeadersMakeTwoPagesOfFortyCharacterLines)
{
    for (int p = 1; p <= 7; ++p)
        result(p, 1, At(10, 0, 0), At(10, 1, 0) + p * 100000);
    open();
    timing.DakLeadersSeries();
    const QStringList pages = outputs.only(QStringLiteral("DakSeriesPage "));
    ASSERT_EQ(outputs.only(QStringLiteral("DakSeries 5 pages 2")).size(), 1) << "frame 5 in run 1";
    ASSERT_EQ(pages.size(), 2);
    // The prefix "DakSeriesPage " is 14 characters long; what follows is the page itself.
    const QString first = pages[0].mid(14), second = pages[1].mid(14);
    EXPECT_EQ(first.size(), 5 * DakLeaderLineLength);
    EXPECT_EQ(first.left(40), QStringLiteral("1         Racer1, First       1:00.101  "));
    // The short last page keeps the layout: each missing line is a blank line of 40.
    EXPECT_EQ(second.size(), 5 * DakLeaderLineLength);
    // Bibs 6 and 7 fill the first 80 characters, and the three missing lines make 120 blanks.
    EXPECT_EQ(second.mid(80), Blanks(120));
    EXPECT_TRUE(second.startsWith(QStringLiteral("6   ")));
}

TEST_F(FeedsTest, TheTimeToBeatShowsOnlyBetweenItsBoundsAndOnce)
{
    result(1, 1, At(9, 0, 0), At(9, 1, 2, 500000)); // 1:02.50
    outputs.codi.ToBeatTime = 3;
    open();
    startAt(10, 0, 0);
    timing.BibToCodi = QStringLiteral("2");
    const struct {
        int s, ms;
        // The time to beat is 62.5 seconds and is announced 3 seconds ahead, so the window runs
        // from 59.5 to 62.5. Both ends are outside it: 59.50 and 62.50 show nothing, 59.51 and
        // 62.49 do.
        bool shown;
    } cases[] = {{59, 500, false}, {59, 510, true}, {62, 490, true}, {62, 500, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.s * 1000 + c.ms);
        // Reset for each case, because once the time has been shown the flag would hold back the
        // later cases.
        timing.CodiToBeatDisplayed = false;
        outputs.calls.clear();
        at(10, 0, 0);
        // The clock is moved on by milliseconds because at() builds a QTime, which takes no 62
        // seconds.
        clock.advanceMs(c.s * 1000 + c.ms);
        timing.UpdateCodi();
        EXPECT_EQ(outputs.only(QStringLiteral("CodiToBeat 62500")).size(), c.shown ? 1 : 0);
    }
    // The last case showed nothing, so the flag is still false and the first of these two updates
    // shows the time. The second finds it shown already.
    at(10, 1, 0);
    timing.UpdateCodi();
    timing.UpdateCodi();
    EXPECT_EQ(outputs.only(QStringLiteral("CodiToBeat")).size(), 1) << "once per competitor";
}

TEST_F(FeedsTest, AFrozenSplitIsReleasedAfterTheFreezeAlsoOverMidnight)
{
    outputs.codi.FreezeTime = 5;
    open();
    startAt(23, 59, 50);
    timing.BibToCodi = QStringLiteral("1");
    // The freeze is kept as milliseconds of the day, while the timer counts microseconds. With a
    // freeze of 5 seconds from 23:59:58, the split still stands at 0:00:02 and is released at
    // 0:00:04.
    timing.CodiIntFreezeTime = qint32(At(23, 59, 58) / 1000);
    at(0, 0, 2, 0, 1);
    timing.UpdateCodi();
    EXPECT_TRUE(outputs.only(QStringLiteral("CodiClearToBeat")).isEmpty());
    at(0, 0, 4, 0, 1);
    timing.UpdateCodi();
    EXPECT_EQ(outputs.only(QStringLiteral("CodiClearToBeat")).size(), 1);
    // The clock goes on from the real running time: 23:59:50 to 0:00:04 is 14 seconds, the frozen
    // ones included.
    EXPECT_EQ(outputs.only(QStringLiteral("CodiCountFrom")), (QStringList{"CodiCountFrom 14000"}));
    EXPECT_EQ(timing.CodiIntFreezeTime, 0);
}

TEST_F(FeedsTest, AfterTheFinishFreezeTheOverlayFollowsTheOldestOnCourseOrTheGate)
{
    outputs.codi.FreezeTime = 5;
    open();
    startAt(10, 0, 0);
    startAt(10, 0, 20);
    timing.BibToCodi = QStringLiteral("1");
    finishAt(10, 1, 0);
    outputs.calls.clear();
    at(10, 1, 6);
    timing.UpdateCodi();
    EXPECT_EQ(timing.BibToCodi, "2");
    // The reset must come before the new count, or it would wipe out the clock just set. Bib 2
    // started at 10:00:20, which makes 46 seconds at 10:01:06.
    EXPECT_EQ(outputs.calls.mid(0, 2), (QStringList{"CodiReset", "CodiCountFrom 46000"}));

    finishAt(10, 1, 20);
    at(10, 1, 26);
    timing.UpdateCodi();
    EXPECT_EQ(timing.BibToCodi, timing.StartGrid.Cell(1, 1)) << "nobody on course: the gate";
}

TEST_F(FeedsTest, TheGapToTheBestOtherCompetitor)
{
    result(1, 1, At(10, 0, 0), At(10, 1, 0));
    result(2, 1, At(10, 0, 0), At(10, 1, 0, 500000));
    result(3, 1, At(10, 0, 0), At(10, 1, 0));
    const SexType &half = Race.Sex[1];
    const struct {
        int who;
        // Bib 2 is half a second behind the best. Bib 1 is level with bib 3, so the gap is 0.00
        // and not empty. Position 4 has no time and 0 is no competitor, and both give an empty
        // text.
        QString gap;
    } cases[] = {{2, "+0.50"}, {1, "0.00"}, {4, ""}, {0, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.who);
        EXPECT_EQ(DifferenceFromLeaderText(half, c.who, 1, 1), c.gap);
    }
    // With bib 3 at 61 seconds the best other time for bib 1 is bib 2's 60.5, so the leader's gap
    // becomes negative.
    result(3, 1, At(10, 0, 0), At(10, 1, 1));
    EXPECT_EQ(DifferenceFromLeaderText(half, 1, 1, 1), "-0.50") << "the leader against the second";
}

TEST_F(FeedsTest, TheLiveFrameCarriesTheGateTheSlotsTheFinishersAndANewDNF)
{
    open();
    startAt(10, 0, 0);
    startAt(10, 0, 30);
    at(10, 0, 45);
    timing.Timer1Timer();
    const QString frame = timing.SkeynaData();
    const QString slot7 = FrameRowText(timing.OnCourseGrid, 7), slot5 = FrameRowText(timing.OnCourseGrid, 5);
    EXPECT_TRUE(slot7.startsWith(QStringLiteral("1,"))) << slot7.toStdString();
    EXPECT_TRUE(slot5.startsWith(QStringLiteral("2,"))) << slot5.toStdString();
    // The slots are the odd rows 1, 3, 5 and 7 of the course grid. Empty slots and missing
    // finishers still send their tags, so a receiver can clear what it showed before.
    EXPECT_EQ(frame, QStringLiteral("|<S>") + FrameRowText(timing.StartGrid, 1) + QStringLiteral("</S>|<C1></C1>|<C3></C3>|<C5>") +
                         slot5 + QStringLiteral("</C5>|<C7>") + slot7 +
                         QStringLiteral("</C7>|<F1></F1>|<F2></F2>|<F3></F3>"));
    EXPECT_TRUE(frame.startsWith(QStringLiteral("|<S>3,")));

    timing.TrashGrid.SetCell(1, 1, QStringLiteral("7"));
    // The DNF is timed at 10:00:45. It is in the frame at 4 seconds and gone at exactly 5.
    timing.DNFTime = NowDateTime();
    at(10, 0, 49);
    EXPECT_TRUE(timing.SkeynaData().endsWith(QStringLiteral("|<DNF>7</DNF>")));
    at(10, 0, 50);
    EXPECT_FALSE(timing.SkeynaData().contains(QStringLiteral("DNF"))) << "5 s later";
}

TEST_F(FeedsTest, AForerunnerRowCarriesItsNameWithoutCommas)
{
    TTimingGrid grid{1};
    grid.SetRowCount(2);
    grid.SetColumnCount(9);
    grid.SetCell(1, 1, QStringLiteral(" FA "));
    grid.SetCell(1, 2, QStringLiteral("Jones, Ann"));
    // Commas separate the fields of a row, so those inside a name or a time are dropped and the
    // blanks around a value are trimmed. The empty fields in between keep their commas, so that
    // the name stays in fifth place.
    grid.SetCell(1, 6, QStringLiteral(" 1,23.4 "));
    EXPECT_EQ(FrameRowText(grid, 1), QStringLiteral("FA,123.4,,,Jones Ann"));
    grid.SetCell(1, 1, QString());
    EXPECT_EQ(FrameRowText(grid, 1), QString());
}

TEST_F(FeedsTest, TextOutputCommands)
{
    EXPECT_EQ(TextOutputScreenCommand(5), QStringLiteral("937\r"));
    // A line is filled up to 16 characters before the carriage return. An empty text is sent as 16
    // blanks and not left out.
    EXPECT_EQ(TextOutputCustomLines(QStringLiteral("HELLO"), QString()),
              (QStringList{QStringLiteral("HELLO           \r"), QStringLiteral("                \r")}));
}

TEST_F(FeedsTest, TheMicrographLeaderBoardPagesThreeLeadersAtATime)
{
    for (int p = 1; p <= 4; ++p)
        result(p, 1, At(10, 0, 0), At(10, 1, 0) + p * 100000);
    outputs.boardType = BoardKind::Micrograph2High2Wide;
    open();
    const int type = BoardKind::Micrograph2High2Wide;
    // The expected lines are built with the board's own formatting functions, so this test is
    // about which leader stands on which line and not about the bytes.
    auto row = [&](int line, int p) {
        return QStringLiteral("Scoreboard ") +
               FromCp1252(MicroGraphRowString(type, line, p, QString::number(p), comp(p).Name,
                                              TrimBlanks(RunResultText(comp(p), 1)), false));
    };
    auto blank = [](int line) { return QStringLiteral("Scoreboard ") + FromCp1252(MicroGraphSBString(line, QString())); };
    timing.MicrographLeadersTimerTimer();
    EXPECT_EQ(outputs.calls, (QStringList{row(2, 1), row(3, 2), row(4, 3)}));
    outputs.calls.clear();
    timing.MicrographLeadersTimerTimer();
    EXPECT_EQ(outputs.calls, (QStringList{row(2, 4), blank(3), blank(4)}));
    outputs.calls.clear();
    timing.MicrographLeadersTimerTimer();
    EXPECT_EQ(outputs.calls.first(), row(2, 1)) << "back to page 1";

    outputs.calls.clear();
    outputs.boardType = BoardKind::Micrograph;
    timing.MicrographLeadersTimerTimer();
    EXPECT_TRUE(outputs.calls.isEmpty()) << "only the 2 High 2 Wide board";
}

} // namespace
