/*
 * Checks what the competitor grid shows and how clicks on its titles sort. SetUpGridColumns
 * derives the titles, widths and column count from the race header, and CompetitorGridRow fills
 * the cells of one competitor for the same layout, so a column number means the same in both. The
 * tests change the global race header and competitor list directly and then ask for a row, a title
 * or the order of bibs. Table-driven tests call SetUp again for each case, because the header
 * settings of one case would otherwise reach the next.
 */
#include "core/base/ErrorTrace.h"
#include "frame/rules/GridColumns.h"
#include "core/results/Points.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "support/CleanProgram.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace pistora;

namespace {

// Ten hours after midnight in microseconds: 10 * 3600 * 1,000,000.
constexpr qint64 TenOClock = 36000000000LL;

// Starts from a one-run slalom on level U with no competitors. The globals are reset after the
// test as well, so that the race built here does not reach tests of other classes in the same
// program.
class GridColumns : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetProgramGlobals();
        H().RaceLevel = QLatin1Char('U');
        H().RaceType = 2; // slalom
        H().NumRuns = 1;
        H().Country = QStringLiteral("USA");
    }
    void TearDown() override { test::ResetProgramGlobals(); }

    static HeaderDataType &H() { return Race.Sex[1].NonComp.Header; }

    // Appends to half 1 and returns a reference to the stored record, so callers can go on
    // changing it in place. Competitors count from 1, hence the increment before the index. The
    // start number repeats the bib unless the caller replaces it.
    static CompetitorType &Add(const QString &bib, const QString &name = QString())
    {
        SexType &half = Race.Sex[1];
        CompetitorType &c = half.Comp[++half.NumberComps];
        c.Bib = bib;
        c.StartNumber = bib;
        c.Name = name.isEmpty() ? QStringLiteral("Racer ") + bib : name;
        return c;
    }

    // Gives one run a valid result lasting ms milliseconds. For 60000 the finish lies 60,000,000
    // microseconds after the start. The value is widened before multiplying, since a 32-bit
    // product would overflow for runs longer than about 35 minutes.
    static void Finish(CompetitorType &c, int run, qint32 ms)
    {
        c.Time[run].Status = 1;
        c.Time[run].Start = TenOClock;
        c.Time[run].Finish = TenOClock + qint64(ms) * 1000;
    }

    // Builds the context from the header on each call, so a test can change a header field and see
    // its effect in the next row.
    static std::array<QString, GridMaxColumns> Row(int position, int use = AltUseRacePts, bool number = false,
                                                   bool cls = false)
    {
        return CompetitorGridRow(MakeGridRowContext(H(), use, number, cls), position);
    }

    // Joins the bibs in list order, so one string comparison shows the whole order after a sort.
    static std::string Bibs()
    {
        QStringList bibs;
        for (int i = 1; i <= Race.Sex[1].NumberComps; ++i)
            bibs << Race.Sex[1].Comp[i].Bib;
        return bibs.join(QLatin1Char(' ')).toStdString();
    }
};

TEST_F(GridColumns, TitleRowFollowsTheKindOfRace)
{
    // Only the columns listed in titles are compared; the others are free to hold anything.
    struct Case {
        const char *name;
        std::function<void()> setUp;
        int use;
        int colCount;
        std::vector<std::pair<int, const char *>> titles;
    };
    // Columns count from 0, so a ColCount of 11 ends at column 10. A second run adds its own time
    // and the combined time, which moves the alternate column from 10 to 12. Cross heats use 13
    // columns plus one for each round: three rounds give 16, with the rounds in 12 to 14 and the
    // rank in 15. National masters races leave the alternate title empty even when the amount paid
    // is selected.
    const std::vector<Case> cases = {
        {"alpine one run", [] {}, AltUseRacePts, 11,
         {{1, "St #"}, {7, "Class"}, {8, "    Pts."}, {9, "   Time"}, {10, "Race Pts"}}},
        {"alpine two runs", [] { H().NumRuns = 2; }, AltUseRacePts, 13,
         {{9, "    Time 1"}, {10, "    Time 2"}, {11, "Combined"}, {12, "Race Pts"}}},
        {"parallel shows the course colours", [] { H().NumRuns = 2; H().RaceType = 7; }, AltUseRacePts, 13,
         {{9, "    Blue"}, {10, "    Red"}, {11, "Combined"}}},
        {"masters on the national level has no points title", [] { H().Masters = true; }, AltUseAmountPaid, 11,
         {{10, ""}}},
        {"masters on a FIS level", [] { H().Masters = true; H().RaceLevel = QLatin1Char('F'); }, AltUseAmountPaid, 11,
         {{10, "Amnt Paid"}}},
        {"judged", [] { H().Freestyle = true; H().RaceType = 1; }, AltUseRacePts, 14,
         {{9, "    Run 1"}, {11, "    Run 3"}, {12, "    Total"}, {13, "PreQ"}}},
        {"cross heats with three rounds", [] { H().Freestyle = true; H().RaceType = 2; H().SnowboardRounds = 3; },
         AltUseRacePts, 16,
         {{9, "     Time1"}, {11, "    Best"}, {12, "Quarter-F"}, {13, " Semi-Fin"}, {14, "   Finals"}, {15, "Rank"}}},
        {"cross-country mass start", [] { H().XC = true; H().XCRaceType = 2; }, AltUseRacePts, 13,
         {{1, ""}, {7, "Sex/Class/Dist"}, {9, "Seed"}, {10, "      Start"}, {11, "        Result"}, {12, "   Race Pts"}}},
        {"cross-country individual with Custom 1", [] { H().XC = true; H().XCRaceType = 1; }, AltUseCustom1, 13,
         {{10, "  Published Start"}, {12, "   Custom 1"}}},
        {"pursuit, classic first", [] { H().XC = true; H().XCRaceType = 3; H().XCClassic = true; }, AltUseRacePts, 15,
         {{10, " Pub. Start"}, {11, "    Classic"}, {12, "  Freestyle"}, {13, "     Total"}, {14, "  Race Pts"}}},
        {"pursuit, freestyle first", [] { H().XC = true; H().XCRaceType = 3; }, AltUseRacePts, 15,
         {{11, "  Freestyle"}, {12, "    Classic"}}},
    };
    for (const Case &c : cases) {
        // Undoes the header changes of the previous case before this one applies its own.
        SetUp();
        c.setUp();
        // A new grid for each case keeps titles from an earlier layout from satisfying a check.
        GridHeaderType grid = InitialGridHeader();
        SetUpGridColumns(grid, H(), c.use, QStringLiteral("Blue"), QStringLiteral("Red"));
        EXPECT_EQ(grid.ColCount, c.colCount) << c.name;
        for (const auto &[col, title] : c.titles)
            EXPECT_EQ(grid.Title[size_t(col)], QString::fromLatin1(title)) << c.name << " column " << col;
    }
}

TEST_F(GridColumns, TitleRowDetails)
{
    GridHeaderType grid = InitialGridHeader();
    H().NumRuns = 2;
    SetUpGridColumns(grid, H(), AltUseRacePts, QString(), QString());
    // Column 9 can be sorted and carries a hint, while column 12, the race points, cannot and has
    // none.
    EXPECT_EQ(grid.Comment[9], QStringLiteral("Sort by Time 1"));
    EXPECT_EQ(grid.Comment[12], QString());
    EXPECT_EQ(grid.Width[12], 70);

    // A cross-country start type without a layout of its own leaves the columns as they were.
    const GridHeaderType before = grid;
    H().XC = true;
    H().XCRaceType = 5;
    SetUpGridColumns(grid, H(), AltUseRacePts, QString(), QString());
    EXPECT_EQ(grid.ColCount, before.ColCount);
    EXPECT_EQ(grid.Title[9], before.Title[9]);
    // Column 7 does change, because its title follows the cross-country flag whatever the start
    // type is.
    EXPECT_EQ(grid.Title[7], QStringLiteral("Sex/Class/Dist"));

    // Cross heats narrow the first columns; more rounds than columns fail.
    H().XC = false;
    H().Freestyle = true;
    H().RaceType = 2;
    H().SnowboardRounds = 5;
    SetUpGridColumns(grid, H(), AltUseRacePts, QString(), QString());
    // 13 columns plus five rounds. With five rounds the first round column is the
    // pre-qualification, where three rounds begin with the quarter-final.
    EXPECT_EQ(grid.ColCount, 18);
    EXPECT_EQ(grid.Title[12], QStringLiteral("    Pre-Q"));
    EXPECT_EQ(grid.Width[3], 120);
    // Nine rounds would need 22 columns by the same count. The error has to be raised instead of
    // writing titles past the end of the grid's arrays.
    H().SnowboardRounds = 9;
    EXPECT_THROW(SetUpGridColumns(grid, H(), AltUseRacePts, QString(), QString()), ERangeError);
}

TEST_F(GridColumns, CommonCells)
{
    // The two flags are left out by most cases and are then false. They are handed to Row, which
    // puts them into the context that chooses collegiate number and class.
    struct Case {
        const char *name;
        std::function<void(CompetitorType &)> setUp;
        int col;
        const char *expected;
        bool uscsaNumber = false, uscsaClass = false;
    };
    // The cross-country class cell joins sex, class and distance with slashes, as in F/J/10, and
    // drops the last part when the distance is 0, as in M/J. A sex letter other than F shows as M,
    // including a blank one and W.
    const std::vector<Case> cases = {
        {"snow-seeded start number", [](CompetitorType &c) { c.StartNumber = QStringLiteral("7"); c.SnowSeed = true; },
         1, "7   *"},
        {"plain start number", [](CompetitorType &c) { c.StartNumber = QStringLiteral("12"); }, 1, "12"},
        {"no year of birth", [](CompetitorType &c) { c.YearOfBirth = 0; }, 4, ""},
        {"year of birth", [](CompetitorType &c) { c.YearOfBirth = 2007; }, 4, "2007"},
        {"national number", [](CompetitorType &c) { c.USSANumber = QStringLiteral("E123"); c.USCSANumber = QStringLiteral("C9"); },
         2, "E123"},
        {"collegiate number when asked",
         [](CompetitorType &c) { H().USCSAEvent = true; c.USSANumber = QStringLiteral("E123"); c.USCSANumber = QStringLiteral("C9"); },
         2, "C9", true},
        {"collegiate class when asked",
         [](CompetitorType &c) { H().USCSAEvent = true; c.CompClass = QStringLiteral("J2"); c.USCSAClass = QStringLiteral("Varsity"); },
         7, "Varsity", false, true},
        {"masters woman", [](CompetitorType &c) { H().Masters = true; c.MastersSex = QLatin1Char('F'); c.CompClass = QStringLiteral("5"); },
         7, "F 5"},
        {"masters W shows as M", [](CompetitorType &c) { H().Masters = true; c.MastersSex = QLatin1Char('W'); c.CompClass = QStringLiteral("5"); },
         7, "M 5"},
        {"masters without letter shows as M", [](CompetitorType &c) { H().Masters = true; c.CompClass = QStringLiteral("5"); },
         7, "M 5"},
        {"cross-country with distance",
         [](CompetitorType &c) { H().XC = true; H().XCRaceType = 1; c.MastersSex = QLatin1Char('F'); c.CompClass = QStringLiteral("J"); c.Distance = 10; },
         7, "F/J/10"},
        {"cross-country without distance",
         [](CompetitorType &c) { H().XC = true; H().XCRaceType = 1; c.MastersSex = QLatin1Char(' '); c.CompClass = QStringLiteral("J"); },
         7, "M/J"},
        {"cross-country has no start number", [](CompetitorType &c) { H().XC = true; H().XCRaceType = 1; c.StartNumber = QStringLiteral("4"); },
         1, ""},
        {"masters national shows no points", [](CompetitorType &c) { H().Masters = true; c.UssaPoints[2] = 1234; }, 8, ""},
    };
    for (const Case &c : cases) {
        // Must come before Add, since the reset also empties the competitor list.
        SetUp();
        CompetitorType &competitor = Add(QStringLiteral("1"));
        c.setUp(competitor);
        // A full copy taken after the case's changes and before the row is built, so that a cell
        // function writing to any compared field of the record is noticed.
        const CompetitorType stored = competitor;
        EXPECT_EQ(Row(1, AltUseRacePts, c.uscsaNumber, c.uscsaClass)[size_t(c.col)], QString::fromLatin1(c.expected)) << c.name;
        // The grid is a view: the record is never changed by showing it.
        EXPECT_EQ(competitor, stored) << c.name;
    }
}

TEST_F(GridColumns, AlternateColumnUses)
{
    struct Case {
        const char *name;
        std::function<void(CompetitorType &)> setUp;
        int use;
        int col;
        const char *expected;
    };
    // The alternate column is the last one of the layout: 10 for one alpine run, 12 for two runs
    // or cross-country. Amounts are stored in hundredths, so 4550 shows as 45.50; 0 shows nothing,
    // and the special value ComplimentaryEntry shows as Comp. The para class gets its category
    // appended.
    const std::vector<Case> cases = {
        {"amount paid 0", [](CompetitorType &c) { c.AmountPaid = 0; }, AltUseAmountPaid, 10, ""},
        {"complimentary entry", [](CompetitorType &c) { c.AmountPaid = ComplimentaryEntry; }, AltUseAmountPaid, 10, "Comp"},
        {"amount paid", [](CompetitorType &c) { c.AmountPaid = 4550; }, AltUseAmountPaid, 10, "45.50"},
        {"custom 2", [](CompetitorType &c) { c.Custom[2] = QStringLiteral("x y"); }, AltUseCustom2, 10, "x y"},
        {"cross reference 1 on two runs", [](CompetitorType &c) { H().NumRuns = 2; c.XRef[1] = QStringLiteral("R1"); },
         AltUseCrossReference1, 12, "R1"},
        {"para class", [](CompetitorType &c) { c.ParaClass = QStringLiteral("LW 6/8-2"); }, AltUseParaClass, 10, "LW 6/8-2 Standing"},
        {"custom 1 on cross-country", [](CompetitorType &c) { H().XC = true; H().XCRaceType = 1; c.Custom[1] = QStringLiteral("77"); },
         AltUseCustom1, 12, "77"},
        {"custom 1 on masters national still shows", [](CompetitorType &c) { H().Masters = true; c.Custom[1] = QStringLiteral("m"); },
         AltUseCustom1, 10, "m"},
    };
    for (const Case &c : cases) {
        SetUp();
        CompetitorType &competitor = Add(QStringLiteral("31"));
        c.setUp(competitor);
        const auto cells = Row(1, c.use);
        EXPECT_EQ(cells[size_t(c.col)], QString::fromLatin1(c.expected)) << c.name;
        // Column 0 holds the bib whatever the alternate column shows.
        EXPECT_EQ(cells[0], QStringLiteral("31")) << c.name;
    }
}

TEST_F(GridColumns, RacePointsCell)
{
    // The only finisher is the winner and has 0 points. That must appear as 0.00, whereas the
    // competitor without a time gets an empty cell.
    Finish(Add(QStringLiteral("1")), 1, 60000);
    Add(QStringLiteral("2")); // no time
    EXPECT_EQ(Row(1)[10], QStringLiteral("    0.00")); // the winner, right-aligned in 8
    EXPECT_EQ(Row(2)[10], QString());
    // Parallel races show no race points.
    H().NumRuns = 2;
    H().RaceType = 7;
    // The second run completes the combined result, so the empty cell below is due to the parallel
    // race type and not to a missing time.
    Finish(Race.Sex[1].Comp[1], 2, 61000);
    EXPECT_EQ(Row(1)[12], QString());
    // Masters on the national level neither.
    H().RaceType = 2;
    H().Masters = true;
    EXPECT_EQ(Row(1)[12], QString());
    // With nothing but the level changed, the points come back, which shows that the empty cell
    // before it came from the national level.
    H().RaceLevel = QLatin1Char('F');
    EXPECT_EQ(Row(1)[12], QStringLiteral("    0.00"));
}

// Covers the two freestyle layouts. For judged races the best-of setting decides which run columns
// are filled; for cross heats the round columns are filled from the competitor's heats.
TEST_F(GridColumns, JudgedAndCrossCells)
{
    H().Freestyle = true;
    H().RaceType = 1;
    H().SnowboardCurrentRound = 1;
    H().SnowboardBestOf = 1;
    CompetitorType &c = Add(QStringLiteral("5"));
    c.SnowboardPreQ = true;
    auto cells = Row(1);
    // A run cell is ten characters wide even when no score has been entered. With best of 1, the
    // cells of runs 2 and 3 stay empty; with best of 3, run 3 is filled as well.
    EXPECT_EQ(cells[9].size(), 10);
    EXPECT_EQ(cells[10], QString());
    EXPECT_EQ(cells[11], QString());
    EXPECT_EQ(cells[13], QStringLiteral("  Y"));
    H().SnowboardBestOf = 3;
    EXPECT_EQ(Row(1)[11].size(), 10);

    // Cross heats: the first round column shows the earliest round.
    SetUp();
    H().Freestyle = true;
    H().RaceType = 2;
    H().SnowboardRounds = 3;
    // Rounds are numbered backwards from the final, which is round 1. With three rounds, round 3
    // goes to column 12, round 2 to 13 and round 1 to 14.
    CompetitorType &x = Add(QStringLiteral("8"));
    x.BXRound[3].Heat = 4; // quarter-final
    x.BXRound[3].Rank = 1;
    x.BXRound[1].Heat = 1; // final
    cells = Row(1);
    // Heat 4 with rank 1 gives H4 1st. Without a rank the heat stands alone, as in H1, and a round
    // without a heat leaves its cell empty.
    EXPECT_EQ(cells[12], QStringLiteral("H4 1st"));
    EXPECT_EQ(cells[13], QString());
    EXPECT_EQ(cells[14], QStringLiteral("H1"));
    EXPECT_TRUE(cells[15].endsWith(QLatin1Char(' ')));
}

TEST_F(GridColumns, ResultAuditSummaryCountsTheNewestLineOfEachRun)
{
    struct Case {
        const char *name;
        std::function<void()> setUp;
        const char *expected;
    };
    // Audit[1] is the newest line of a run, and the text after its last comma tells where the time
    // came from. Import and Electronic Time have counters of their own, while the edits in the
    // cases below count as manual. If nothing was counted, the summary is an empty string.
    const std::vector<Case> cases = {
        {"imported run 1 and electronic run 2",
         [] {
             H().NumRuns = 2;
             CompetitorType &c = Add(QStringLiteral("1"));
             // Run 2 has an older manual line under its electronic one. Only the newest counts, so
             // the totals are 1, 1 and 0, not 1, 1 and 1.
             c.Time[1].Audit[1] = QStringLiteral("1/2/2023,9:00:00 am, 45.12, Import");
             c.Time[2].Audit[1] = QStringLiteral("1/2/2023,9:30:00 am, 46.00, Electronic Time");
             c.Time[2].Audit[2] = QStringLiteral("1/2/2023,9:20:00 am, 47.00, Manual Entry");
         },
         "Result Audit: 1 Electronic Results, 1 Imported, 0 Manual ( marked with a leading * )"},
        {"older lines alone do not count",
         [] {
             CompetitorType &c = Add(QStringLiteral("1"));
             c.Time[1].Audit[2] = QStringLiteral("1/2/2023,9:00:00 am, 45.12, Import");
         },
         ""},
        {"manual entries",
         [] {
             // Two different kinds of edit, both of which end up in the manual count.
             Add(QStringLiteral("1")).Time[1].Audit[1] = QStringLiteral("x, y, 45.12, Competitor Edit");
             Add(QStringLiteral("2")).Time[1].Audit[1] = QStringLiteral("x, y, 45.12, TOD Edit");
         },
         "Result Audit: 0 Electronic Results, 0 Imported, 2 Manual ( marked with a leading * )"},
        {"run 2 is not looked at on one run",
         [] { Add(QStringLiteral("1")).Time[2].Audit[1] = QStringLiteral("x, y, 45.12, Import"); }, ""},
        {"cross-country races show no audit",
         [] {
             H().XC = true;
             Add(QStringLiteral("1")).Time[1].Audit[1] = QStringLiteral("x, y, 45.12, Import");
         },
         ""},
        {"masters races do", [] {
             H().Masters = true;
             Add(QStringLiteral("1")).Time[1].Audit[1] = QStringLiteral("x, y, 45.12, Import");
         },
         "Result Audit: 0 Electronic Results, 1 Imported, 0 Manual ( marked with a leading * )"},
    };
    for (const Case &c : cases) {
        SetUp();
        c.setUp();
        EXPECT_EQ(ResultAuditSummary(Race.Sex[1]), QString::fromLatin1(c.expected)) << c.name;
    }
    // No hidden competitors means no text at all, and the singular form is used for exactly one.
    EXPECT_EQ(HiddenCompetitorsText(0), QString());
    EXPECT_EQ(HiddenCompetitorsText(1), QStringLiteral("1 hidden competitor"));
    EXPECT_EQ(HiddenCompetitorsText(3), QStringLiteral("3 hidden competitors"));
}

TEST_F(GridColumns, TitleClickSortsAscendingThenDescending)
{
    // Added out of order, so that the first click has something to sort.
    for (const char *bib : {"3", "1", "4", "2", "5"})
        Add(QString::fromLatin1(bib));
    const int n = Race.Sex[1].NumberComps;
    EXPECT_TRUE(SortByGridTitle(QStringLiteral("Bib"), 1, n));
    EXPECT_EQ(Bibs(), "1 2 3 4 5");
    // The same title on a range that the first click left in ascending order now sorts it
    // downwards.
    EXPECT_TRUE(SortByGridTitle(QStringLiteral("Bib"), 1, n));
    EXPECT_EQ(Bibs(), "5 4 3 2 1");
    // A block: only its positions move.
    EXPECT_TRUE(SortByGridTitle(QStringLiteral("Bib"), 2, 4));
    // Positions 2 to 4 held 4 3 2 and are now ascending, while 5 and 1 at the ends keep their
    // places.
    EXPECT_EQ(Bibs(), "5 2 3 4 1");
    // A title that sorts nothing leaves the list alone.
    EXPECT_FALSE(SortByGridTitle(QStringLiteral("NAT#/FIS#"), 1, n));
    EXPECT_FALSE(SortByGridTitle(QStringLiteral("Race Pts"), 1, n));
    EXPECT_EQ(Bibs(), "5 2 3 4 1");
}

TEST_F(GridColumns, CustomTitleSortsNumbersByValue)
{
    const char *values[] = {"10", "9", "100", ""};
    for (int i = 0; i < 4; ++i)
        Add(QString::number(i + 1)).Custom[1] = QString::fromLatin1(values[i]);
    // An empty value does not stop a column from being numeric as long as the range holds numbers.
    // The second custom column is empty throughout, and position 4 alone holds just the empty
    // value, so neither of those counts as numeric.
    EXPECT_TRUE(CustomColumnIsNumeric(1, 1, 4));
    EXPECT_FALSE(CustomColumnIsNumeric(2, 1, 4));
    EXPECT_FALSE(CustomColumnIsNumeric(1, 4, 4));
    // The range ends at 3, so the competitor with the empty value stays last.
    EXPECT_TRUE(SortByGridTitle(QStringLiteral("Custom 1"), 1, 3));
    EXPECT_EQ(Bibs(), "2 1 3 4"); // 9, 10, 100 - not "10" < "100" < "9"
    // Text when nothing in the range reads as a number above 0.
    Race.Sex[1].Comp[1].Custom[2] = QStringLiteral("b");
    // The sort above has already moved the records: position 1 is bib 2 and gets b, position 2 is
    // bib 1 and gets a. Sorting as text swaps them, which puts the bibs back in their first order.
    Race.Sex[1].Comp[2].Custom[2] = QStringLiteral("a");
    EXPECT_TRUE(SortByGridTitle(QStringLiteral("Custom 2"), 1, 2));
    EXPECT_EQ(Bibs(), "1 2 3 4");
}

TEST_F(GridColumns, SortHintsAndTitles)
{
    // The second argument chooses between the wording for all competitors and for the current
    // block. Titles without a sort give an empty hint.
    EXPECT_EQ(GridTitleSortHint(QStringLiteral("Bib"), false), QStringLiteral("Click to sort all competitors by Bib"));
    EXPECT_EQ(GridTitleSortHint(QStringLiteral("Time 2"), true), QStringLiteral("Click to sort the current block by Time 2"));
    EXPECT_EQ(GridTitleSortHint(QStringLiteral("Pts."), false), QString());
    EXPECT_EQ(GridTitleSortHint(QStringLiteral("Sex/Class/Dist"), false), QString());
    // The use value is the index into this table, so the order has to match the AltUse constants.
    // A new use needs its title here as well, or the loop reads past the end of the array.
    const char *titles[] = {"Race Pts", "Amnt Paid", "Custom 1", "Custom 2", "X Ref 1", "X Ref 2", "Para Class"};
    for (int use = 0; use < AltColumnUseCount; ++use)
        EXPECT_EQ(RacePtsColumnTitle(use), QString::fromLatin1(titles[use])) << use;
    // An unknown use falls back to the race points title.
    EXPECT_EQ(RacePtsColumnTitle(42), QStringLiteral("Race Pts"));
}

} // namespace
