/*
 * Checks the grids of the timing screen: the gate, the course with a line of splits under each
 * slot, the finished rows, the leaders and the DNF list, as well as the sizes of the layout.
 * Impulses and actions move bibs between the grids, and the refresh calls fill in names, times and
 * ranks by looking up the bib in a row. The bib text in a grid is thus the link to the competitor
 * record, and a repaint has to cope when that link no longer holds. Expected texts mostly come
 * from the core's result functions, so screen and results can't drift apart.
 */
#include "timing/SingleCourseFixture.h"

#include "core/model/ChangeStamps.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "support/HandTimed.h"
#include "timing/rules/SingleCourseLayout.h"

using namespace pistora;
using namespace pistora::test;

namespace {

class GridsTest : public SingleCourseTest {
protected:
    // The bib is in column 1 here but in column 0 of the DNF list below. Both lists begin at row 1
    // and keep one blank row when empty, which reads as a single empty string.
    QStringList leaders() const
    {
        QStringList bibs;
        for (int r = 1; r < timing.LeadersGrid.RowCount(); ++r)
            bibs << timing.LeadersGrid.Cell(r, 1);
        return bibs;
    }
    QStringList dnfList() const
    {
        QStringList bibs;
        for (int r = 1; r < timing.TrashGrid.RowCount(); ++r)
            bibs << timing.TrashGrid.Cell(r, 0);
        return bibs;
    }
};

TEST_F(GridsTest, TheRunningTimeShowsFromTheFirstSecondOnCourse)
{
    addCompetitors(2);
    open();
    gate(QStringLiteral("1"));
    start(At(10, 0, 0));
    EXPECT_EQ(timing.OnCourseGrid.Cell(7, 6), "") << "0 s: not written";
    clock.advanceMs(75000);
    timing.RefreshOnCourseRows();
    EXPECT_EQ(timing.OnCourseGrid.Cell(7, 6), "    1:15");
    EXPECT_EQ(timing.OnCourseGrid.Cell(7, 2), "Racer1, First");
    EXPECT_EQ(timing.OnCourseGrid.Cell(7, 3), "USA");
    EXPECT_TRUE(timing.FalseStartEnabled);
    EXPECT_FALSE(timing.FalseFinishEnabled);

    // Nothing changed: nothing is written again.
    const qint64 writes = timing.OnCourseGrid.CellWrites();
    // The counter of cell writes shows that a refresh compares before it writes. Without that, a
    // repaint with no change would write the whole row again.
    timing.RefreshOnCourseRows();
    EXPECT_EQ(timing.OnCourseGrid.CellWrites(), writes);
    clock.advanceMs(1000);
    timing.RefreshOnCourseRows();
    EXPECT_EQ(timing.OnCourseGrid.CellWrites(), writes + 1) << "only the running time";
}

TEST_F(GridsTest, TheLineBelowShowsSplitsInThreeColumnsAndTheFastestSpeedTrap)
{
    addCompetitors(2);
    HeaderDataType &header = Race.Sex[1].NonComp.Header;
    header.NumIntervals = 5;
    header.ST.STNumSTs = 3;
    header.ST.STLength[1] = 5000; // 50 m
    open();
    gate(QStringLiteral("1"));
    const qint64 t = At(10, 0, 0);
    start(t);
    TimeType &run = comp(1).Time[1];
    // The times are microseconds on the timer's scale, so this is 10.5 seconds after the start.
    // Split 4 is left at 0, which means not reached yet, unlike the -1 for missed.
    run.Interval[1] = t + 10500000;
    run.Interval[2] = -1;
    run.Interval[3] = t + 31000000;
    run.Interval[5] = t + 52000000;
    run.StartOfSpeed[1] = t + 20000000;
    run.EndOfSpeed[1] = t + 21000000;
    timing.RefreshOnCourseRows();

    const CompetitorType &c = comp(1);
    auto split = [&](int i) {
        // Result codes 11 to 15 are the splits. The (1) is the rank, as nobody else has a split.
        return QString::number(i) + "=" + TrimBlanks(RunResultText(c, 10 + i) + " (1)") + "   ";
    };
    EXPECT_EQ(timing.OnCourseGrid.Cell(8, 1), "1");
    EXPECT_EQ(timing.OnCourseGrid.Cell(8, 2), "Int" + split(1) + "2=missed  ");
    EXPECT_EQ(timing.OnCourseGrid.Cell(8, 3), split(3));
    // Column 4 holds splits 4 and 5. The ten blanks keep the place of split 4, so that split 5
    // doesn't move to the left while 4 has no time.
    EXPECT_EQ(timing.OnCourseGrid.Cell(8, 4), Blanks(10) + split(5));
    EXPECT_EQ(timing.OnCourseGrid.Cell(8, 6), "ST1=" + SpeedWithUnitText(run, 1));
    // Guards the line above: if the speed could not be worked out, both sides would show the same
    // question mark and still be equal.
    EXPECT_NE(SpeedWithUnitText(run, 1), "    ? ");

    // The competitor finishes: the slot and its line empty.
    finish(t + 60 * Second);
    for (int column = 0; column < timing.OnCourseGrid.ColumnCount(); ++column) {
        EXPECT_EQ(timing.OnCourseGrid.Cell(7, column), "") << column;
        EXPECT_EQ(timing.OnCourseGrid.Cell(8, column), "") << column;
    }
}

TEST_F(GridsTest, ARepaintOfABibDeletedMeanwhileAsksNothing)
{
    addCompetitors(3);
    open();
    gate(QStringLiteral("2"));
    start(At(10, 0, 0));
    comp(2).Bib = QStringLiteral("20"); // renumbered from the main window
    // The tick repaints the course while bib 2 no longer leads to a competitor. A question asked
    // from here could come back with each tick during a race, so the lookup must fail quietly and
    // must not add a competitor to the list.
    timing.Timer1Timer();
    timing.RefreshFinishedRows();
    timing.RefreshLeadersGrid();
    EXPECT_EQ(prompts.texts, QStringList());
    EXPECT_EQ(Race.Sex[1].NumberComps, 3);
    EXPECT_EQ(timing.OnCourseGrid.Cell(7, 1), "2");
    EXPECT_EQ(timing.OnCourseGrid.Cell(7, 2), "") << "a bare bib";
}

TEST_F(GridsTest, ASecondRunForerunnerShowsUnderItsLetterWithItsRecord)
{
    addCompetitors(2);
    Race.Sex[1].NonComp.Header.NumRuns = 2;
    Race.Sex[1].NonComp.RunData[2].Forunner[1].Name = QStringLiteral("Fast, Fred");
    open(2);
    start(At(10, 0, 0)); // FA, stored as FM in run 2
    ASSERT_EQ(slots().first(), "FA");
    timing.RefreshOnCourseRows();
    EXPECT_EQ(timing.OnCourseGrid.Cell(7, 1), "FA");
    EXPECT_EQ(timing.OnCourseGrid.Cell(7, 2), "Fast, Fred") << "found by its stored bib";
    finish(At(10, 0, 40));
    timing.RefreshFinishedRows();
    EXPECT_EQ(timing.FinishedGrid.Cell(0, 1), "FA");
    EXPECT_EQ(timing.FinishedGrid.Cell(0, 2), "Fast, Fred");
}

TEST_F(GridsTest, FinishedRowsShowRanksAndBothRunsNewestOnTopAtMostTwenty)
{
    addCompetitors(25);
    Race.Sex[1].NonComp.Header.NumRuns = 2;
    // Run 1 takes 61 to 85 seconds, growing with the bib.
    for (int p = 1; p <= 25; ++p)
        test::Timed(comp(p), 1, (60 + p) * Second);
    open(2);
    gate(QStringLiteral("1"));
    const qint64 t = At(10, 0, 0);
    for (int p = 1; p <= 21; ++p) {
        // The starts are 100 seconds apart and the runs last from 89 down to 69 seconds, so a
        // competitor is home before the next one leaves. Run 1 grows by as much as run 2 shrinks:
        // bib 21 has 81 + 69 and bib 1 has 61 + 89, both 150, so the combined ranks are all ties.
        start(t + p * 100 * Second);
        finish(t + p * 100 * Second + (90 - p) * Second);
    }
    // There are 21 finishers for 20 rows. The newest goes in at row 0 and bib 1 drops off the
    // bottom.
    EXPECT_EQ(timing.FinishedGrid.RowCount(), 20);
    EXPECT_EQ(timing.FinishedGrid.Cell(0, 1), "21");
    EXPECT_EQ(timing.FinishedGrid.Cell(19, 1), "2") << "the oldest fell off";
    timing.RefreshFinishedRows();
    const CompetitorType &c = comp(21);
    EXPECT_EQ(timing.FinishedGrid.Cell(0, 0), QString::number(RunRank(c, 21, CodeCombined)));
    EXPECT_EQ(timing.FinishedGrid.Cell(0, 6), RunResultTextWithRank(c, 1));
    EXPECT_EQ(timing.FinishedGrid.Cell(0, 7), RunResultTextWithRank(c, 2));
    EXPECT_EQ(timing.FinishedGrid.Cell(0, 8), RunResultTextWithRank(c, 3));
    EXPECT_TRUE(timing.FalseFinishEnabled);

    // A finisher who starts again leaves the finished rows.
    timing.RemoveFromFinished(QStringLiteral("21"));
    EXPECT_EQ(timing.FinishedGrid.RowCount(), 19);
    EXPECT_EQ(timing.FinishedGrid.Cell(0, 1), "20");
}

TEST_F(GridsTest, LeadersAreTheTwentyBestWithATimeAndTheListKeepsItsOrder)
{
    addCompetitors(25);
    for (int p = 1; p <= 25; ++p)
        test::Timed(comp(p), 1, (100 - p) * Second, p == 25 ? StatusDNF : StatusTime);
    // Higher bibs are faster: bib 24 needs 76 seconds and bib 5 needs 95. Bib 25 has the best time
    // of all but did not finish, so a stored time alone is not enough to be a leader.
    open();
    timing.RefreshLeadersGrid();
    QStringList expected;
    for (int p = 24; p >= 5; --p)
        expected << QString::number(p);
    EXPECT_EQ(leaders(), expected);
    EXPECT_EQ(timing.LeadersGrid.Cell(1, 0), "1");
    EXPECT_EQ(comp(1).Bib, "1") << "the list is not reordered";

    // Only the status changes and the times stay in the records. Bib 2 with 98 seconds then leads
    // bib 1 with 99.
    for (int p = 3; p <= 25; ++p)
        comp(p).Time[1].Status = StatusDNS;
    timing.RefreshLeadersGrid();
    EXPECT_EQ(leaders(), (QStringList{"2", "1"})) << "rows beyond the leaders go";
    comp(1).Time[1].Status = StatusDNS;
    comp(2).Time[1].Status = StatusDNS;
    timing.RefreshLeadersGrid();
    EXPECT_EQ(leaders(), QStringList{""}) << "no leader: one empty row";
}

TEST_F(GridsTest, InTheSecondRunTheLeadersGoByTheCombinedTime)
{
    addCompetitors(3);
    Race.Sex[1].NonComp.Header.NumRuns = 2;
    test::Timed(comp(1), 1, 50 * Second);
    test::Timed(comp(1), 2, 60 * Second);
    test::Timed(comp(2), 1, 55 * Second);
    test::Timed(comp(2), 2, 50 * Second);
    // Bib 3 has the best first run but no combined time, so it is left out. Bib 2 with 55 + 50 =
    // 105 seconds comes before bib 1 with 110, although bib 1 was faster in run 1.
    test::Timed(comp(3), 1, 40 * Second); // no second run yet
    open(2);
    timing.RefreshLeadersGrid();
    EXPECT_EQ(leaders(), (QStringList{"2", "1"}));
}

TEST_F(GridsTest, TheCourseTheFinishedAndTheDNFListMoveBibs)
{
    addCompetitors(6);
    // The DNFs are stored before the screen opens, so the list has to be rebuilt from the records.
    test::Timed(comp(5), 1, 10 * Second, StatusDNF);
    test::Timed(comp(6), 1, 10 * Second, StatusDNF);
    open();
    EXPECT_EQ(dnfList(), (QStringList{"6", "5"})) << "rebuilt at opening, the last on top";
    // Writing the cells puts bibs on course without start impulses. Rows 7, 5 and 3 are the three
    // oldest slots.
    timing.OnCourseGrid.SetCell(7, 1, QStringLiteral("1"));
    timing.OnCourseGrid.SetCell(5, 1, QStringLiteral("2"));
    timing.OnCourseGrid.SetCell(3, 1, QStringLiteral("3"));
    EXPECT_TRUE(timing.IsBibOnCourse(QStringLiteral("2")));
    timing.RemoveFromCourse(QStringLiteral("2"));
    // Removing a bib closes the gap: bib 3 moves from row 3 to row 5. A hole would break the rule
    // that the slots are filled from the oldest on.
    EXPECT_EQ(slots(), (QStringList{"1", "3", "", ""}));
    EXPECT_FALSE(timing.IsBibOnCourse(QStringLiteral("2")));

    clock.advanceCounter(50);
    timing.AddToDNFList(QStringLiteral("2"));
    EXPECT_EQ(dnfList(), (QStringList{"2", "6", "5"}));
    EXPECT_EQ(comp(2).Time[1].Status, StatusDNF);
    EXPECT_GT(timing.DNFTime, 0.0);
    EXPECT_EQ(ReadChangeStamp(comp(2)), 51);
    EXPECT_EQ(timing.TrashGrid.Cell(1, 1), "Racer2, First");
    timing.RemoveFromDNFList(QStringLiteral("6"));
    EXPECT_EQ(dnfList(), (QStringList{"2", "5"}));
    timing.RemoveFromDNFList(QStringLiteral("2"));
    timing.RemoveFromDNFList(QStringLiteral("5"));
    EXPECT_EQ(dnfList(), QStringList{""}) << "the last row is emptied";

    // A competitor in the DNF list who starts again is only on course.
    timing.AddToDNFList(QStringLiteral("4"));
    gate(QStringLiteral("4"));
    // The slots set by hand are emptied so that bib 4 takes the first one when it starts.
    timing.OnCourseGrid.SetCell(3, 1, QString());
    timing.OnCourseGrid.SetCell(5, 1, QString());
    timing.OnCourseGrid.SetCell(7, 1, QString());
    start(At(10, 0, 0));
    EXPECT_EQ(dnfList(), QStringList{""});
    EXPECT_EQ(slots().first(), "4");
    // Starting again also takes back the DNF status, otherwise the list would bring bib 4 back
    // when the screen is next opened.
    EXPECT_EQ(comp(4).Time[1].Status, StatusDNS);
}

TEST_F(GridsTest, AMastersClassShowsTheSexLetter)
{
    addCompetitors(1);
    Race.Sex[1].NonComp.Header.Masters = true;
    comp(1).MastersSex = QLatin1Char('F');
    comp(1).CompClass = QStringLiteral("M4");
    open();
    gate(QStringLiteral("1"));
    EXPECT_EQ(timing.StartGrid.Cell(1, 5), "F M4");
}

TEST(SingleCourseLayoutTest, ExtraWidthIsSpreadOverTheColumnsAndLargerTextNeedsAWideWindow)
{
    Array1<qint32, 9> defaults;
    const qint32 widths[] = {30, 40, 150, 40, 40, 40, 67, 67, 67};
    // Array1 counts from 1 and the plain array from 0.
    for (int c = 1; c <= 9; ++c)
        defaults[c] = widths[c - 1];

    const SingleCourseLayoutType wide = SingleCourseLayout(1000, 670, 9, defaults, true);
    // The default widths are meant for a window of 808, as the next check shows. At 1000 there are
    // 192 to spread over nine columns: 21 each, and the 3 left over go one each to the first three
    // columns.
    EXPECT_EQ(wide.ColumnWidths, (QList<int>{30 + 22, 40 + 22, 150 + 22, 61, 61, 61, 88, 88, 88}));
    EXPECT_EQ(wide.StartGridWidth, 756);
    EXPECT_EQ(wide.CourseWidth, 760);
    EXPECT_EQ(wide.FinishedHeight, 163);
    EXPECT_FALSE(wide.LargerTextEnabled);
    EXPECT_EQ(wide.FontPoints, 8);

    EXPECT_EQ(SingleCourseLayout(808, 670, 7, defaults, true).ColumnWidths,
              (QList<int>{30, 40, 150, 40, 40, 40, 67}));
    // A window narrower than 808 doesn't shrink the columns. The lower height is taken from the
    // finished rows instead, which go from 163 to 123.
    EXPECT_EQ(SingleCourseLayout(700, 590, 7, defaults, true).ColumnWidths,
              (QList<int>{30, 40, 150, 40, 40, 40, 67}));
    EXPECT_EQ(SingleCourseLayout(700, 590, 7, defaults, true).FinishedHeight, 123);

    const SingleCourseLayoutType larger = SingleCourseLayout(1300, 800, 9, defaults, true);
    EXPECT_TRUE(larger.LargerText);
    EXPECT_EQ(larger.FontPoints, 11);
    EXPECT_EQ(larger.RowHeight, 19);
    EXPECT_EQ(larger.StartPanelHeight, 70);
    EXPECT_EQ(larger.TopPanelHeight, 210);
    // Larger text needs both a large enough window and the tick. Without the tick it is still
    // offered, but the row height stays at 16 rather than 19.
    const SingleCourseLayoutType unticked = SingleCourseLayout(1300, 800, 9, defaults, false);
    EXPECT_TRUE(unticked.LargerTextEnabled);
    EXPECT_FALSE(unticked.LargerText);
    EXPECT_EQ(unticked.RowHeight, 16);
    EXPECT_EQ(unticked.TopPanelHeight, 177);
}

} // namespace

namespace {

// The grids count ranks once per redraw; they must read exactly as the core's ranks and result
// texts, ties, disqualifications with a time and competitors without a second run included.
TEST_F(GridsTest, RanksInTheGridsAreTheCoresRanks)
{
    // This local type hides the global of the same name, which is why the global is written as
    // pistora::Race inside this test.
    struct Race {
        const char *name;
        bool paraFIS;
    } races[] = {{"national", false}, {"para on a FIS level", true}};
    for (const Race &r : races) {
        // Both passes use the same half of the data, so the competitors and the header of the
        // first pass must go before twelve new ones are added.
        ClearSexHalf(pistora::Race.Sex[1]);
        addCompetitors(12);
        HeaderDataType &header = pistora::Race.Sex[1].NonComp.Header;
        header.NumRuns = 2;
        header.ParaEvent = r.paraFIS;
        header.RaceLevel = r.paraFIS ? QLatin1Char('F') : QLatin1Char('U');
        // A 0 means no result in that run. Bibs 2, 3 and 7 tie at 109 seconds combined, bibs 4 and
        // 9 have only run 1 and bib 5 only run 2. Bib 6 is disqualified with its time kept, and
        // bib 10 has a time in run 2 but did not finish it.
        const qint32 run1[] = {50, 51, 51, 49, 0, 53, 50, 52, 48, 55, 51, 47};
        const qint32 run2[] = {60, 58, 58, 0, 57, 61, 59, 60, 0, 56, 62, 58};
        for (int p = 1; p <= 12; ++p) {
            comp(p).ParaClass = p % 2 == 0 ? QStringLiteral("LW2") : QStringLiteral("B1");
            if (run1[p - 1] != 0)
                test::Timed(comp(p), 1, run1[p - 1] * Second, p == 6 ? StatusDSQ : StatusTime);
            if (run2[p - 1] != 0)
                test::Timed(comp(p), 2, run2[p - 1] * Second, p == 10 ? StatusDNF : StatusTime);
        }
        open(2);
        for (int p = 1; p <= 12; ++p)
            timing.InsertFinished(QString::number(p), 0);
        timing.RefreshFinishedRows();
        timing.RefreshLeadersGrid();
        for (int row = 0; row < timing.FinishedGrid.RowCount(); ++row) {
            const int p = timing.FinishedGrid.Cell(row, 1).toInt();
            const CompetitorType &c = comp(p);
            const int rank = RunRank(c, p, CodeCombined);
            // Rank 0 means no rank, and the cell must then be empty and not show a 0.
            EXPECT_EQ(timing.FinishedGrid.Cell(row, 0), rank ? QString::number(rank) : QString()) << r.name << p;
            // Codes 1, 2 and 3 are run 1, run 2 and combined, shown in columns 6, 7 and 8.
            for (int code = 1; code <= 3; ++code)
                EXPECT_EQ(timing.FinishedGrid.Cell(row, 5 + code), RunResultTextWithRank(c, code))
                    << r.name << " bib " << p << " code " << code;
        }
        for (int row = 1; row < timing.LeadersGrid.RowCount(); ++row) {
            const int p = timing.LeadersGrid.Cell(row, 1).toInt();
            EXPECT_EQ(timing.LeadersGrid.Cell(row, 8), RunResultTextWithRank(comp(p), 3)) << r.name << p;
        }
        // The screen is closed here because the next pass changes the data and opens it again.
        timing.FormClose();
    }
}

} // namespace
