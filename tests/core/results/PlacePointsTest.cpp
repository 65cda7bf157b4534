/*
 * Checks snowboard place points, the value and text used for missing points, who counts as a
 * finisher, the best time in a range, the fastest competitor and the names of results files. The
 * functions under test take most of their input from the global race: its header selects the rules
 * and the competitor list supplies the results. The table tests therefore write the header fields
 * and, where results matter, clear the half and fill it again before calling. Positions, runs and
 * rounds count from 1, and times are in milliseconds.
 */
#include "core/results/PlacePoints.h"
#include "core/results/Points.h"
#include "core/results/RunTimes.h"
#include "core/model/RaceData.h"

#include "support/CleanProgram.h"
#include "support/HandTimed.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace pistora;

namespace {

using test::AddCompetitor;
using test::Finished;
using test::Header;
using test::TenOClock;

// Starts a test from reset globals and a plain race: one run, type 2, level U, country USA. A test
// sets just what differs. Nothing resets between the rows of a table, so a loop has to set
// whatever an earlier row may have changed.
class PlacePointsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetProgramGlobals();
        Header().Country = QStringLiteral("USA");
        Header().RaceLevel = QLatin1Char('U');
        Header().NumRuns = 1;
        Header().RaceType = 2;
    }
    // The race is global and outlives the fixture, so it is reset here as well; otherwise the last
    // test's header and list would reach tests that use another fixture.
    void TearDown() override { test::ResetProgramGlobals(); }
};

// The value is in hundredths, so 99999 reads 999.99 and 99900 reads 999.00. Snowboard is decided
// before the country: a Canadian snowboard race gives 0, not 99900.
TEST_F(PlacePointsTest, NoPointsValueByCountryAndSport)
{
    const struct {
        const char *country;
        bool snowboard;
        int value;
        const char *text;
    } cases[] = {
        {"USA", false, 99999, "999.99"},
        {"CAN", false, 99900, "999.00"},
        {"can", false, 99999, "999.99"}, // only the exact code marks a Canadian race
        {"CAN", true, 0, "0.00"},
        {"USA", true, 0, "0.00"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(std::string(row.country) + (row.snowboard ? " snowboard" : ""));
        Header().Country = QString::fromLatin1(row.country);
        Header().Snowboard = row.snowboard;
        EXPECT_EQ(NoPointsValue(), row.value);
        EXPECT_EQ(NoPointsText(), QString::fromLatin1(row.text));
    }
}

// Blanking depends on the race's own no-points value, not on the size of the number. In a USA race
// 99999 turns blank while 99900 prints as 999.00. Canada prints even 99999. Width 0 means no
// padding, so a blanked value becomes an empty text.
TEST_F(PlacePointsTest, NoPointsShowBlankExceptInCanada)
{
    const struct {
        const char *country;
        int points, width, decimals;
        const char *text;
    } cases[] = {
        {"USA", 99999, 7, 2, "       "},
        {"CAN", 99999, 7, 2, " 999.99"},
        {"USA", 99900, 7, 2, " 999.00"},
        {"USA", 1825, 7, 2, "  18.25"},
        {"USA", 99999, 0, 2, ""},
        {"CAN", 1825, 0, 2, "18.25"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(std::string(row.country) + " " + std::to_string(row.points));
        Header().Country = QString::fromLatin1(row.country);
        EXPECT_EQ(FormatPointsOrBlank(row.points, row.width, row.decimals),
                  QString::fromLatin1(row.text));
    }
}

// Up to place 35 the result is table factor x race value / 10, in hundredths: place 2 has factor
// 800, so 800 x 500 / 10 = 40000. From place 36 the factor is 200 less 3 for each place after 35,
// and the quotient has one more decimal, which is returned apart as the digit. Place 36 at value
// 77: 197 x 77 div 10 = 1516, giving 151 and '6'.
TEST_F(PlacePointsTest, PlacePointsFollowTheTableThenLoseThreeHundredthsOfAPercent)
{
    const struct {
        int value;
        int finishers;
        // A place scores only within the first 90 % of the finishers, rounded to a whole place,
        // and not beyond place 100. Place 0 is no place and scores nothing.
        int place;
        int points;
        // A blank here means the points have no third decimal; '0' means that they have one and it
        // is zero.
        char digit;
    } cases[] = {
        {500, 40, 1, 50000, ' '},
        {500, 40, 2, 40000, ' '},
        {500, 40, 35, 1000, ' '},
        {500, 40, 36, 985, '0'},
        {77, 40, 36, 151, '6'},
        {77, 40, 10, 2002, ' '}, // 260 x 77 / 10, cut
        {500, 40, 37, 0, ' '},   // 90 % of 40 is 36
        {500, 5, 5, 22500, ' '}, // 4.5 rounds up to 5
        {500, 15, 14, 9000, ' '}, // 13.5 rounds up to 14
        {500, 15, 15, 0, ' '},
        {1000, 200, 100, 50, '0'},  // (200 - 195) x 1000 / 10 = 500
        {1000, 200, 101, 0, ' '},   // beyond the last place with points
        {77, 200, 99, 6, '1'},      // (200 - 192) x 77 div 10 = 61
        {500, 40, 0, 0, ' '},
        {500, 0, 1, 0, ' '},        // no finishers, no points
        {0, 40, 1, 0, ' '},         // no race value
    };
    for (const auto &row : cases) {
        SCOPED_TRACE("value " + std::to_string(row.value) + ", " + std::to_string(row.finishers)
                     + " finishers, place " + std::to_string(row.place));
        // Without this the finishers of earlier rows would stay in the list and shift the 90 %
        // limit.
        ClearSexHalf(Race.Sex[1]);
        Header().NumRuns = 1;
        for (int i = 0; i < row.finishers; ++i)
            Finished(AddCompetitor(), 1, 50000 + i);
        SnowboardRaceValue = row.value;
        // Preset to a character no row expects, so a call that returns early without writing the
        // digit fails, even where the points are 0.
        QChar digit = QLatin1Char('x');
        EXPECT_EQ(SnowboardPlacePoints(row.place, digit), row.points);
        EXPECT_EQ(digit, QLatin1Char(row.digit));
    }
}

// The rule changes with the event. Judged events look at the first round, cross at the qualifying
// run, parallel races at a best or combined time depending on the qualifying mode, and other races
// need all their runs finished.
TEST_F(PlacePointsTest, WhoCountsAsAFinisher)
{
    enum Event { Halfpipe, Cross, Parallel, Plain };
    using Give = std::function<void(CompetitorType &)>;
    const Give none = [](CompetitorType &) {};
    // Rounds count down to the final, so with 2 rounds the first one played is HalfPRound[2]. In
    // the first row the OK in round 2 and the pre-qualified rider count; the DNF, the OK in round
    // 1 alone and the empty record do not, which makes 2.
    const struct {
        const char *name;
        Event event;
        int rounds;       // judged rounds, or parallel qualifying mode
        int numRuns;
        std::vector<Give> field;
        int expected;
    } cases[] = {
        {"judged: scored in the first round, or pre-qualified", Halfpipe, 2, 2,
         {[](CompetitorType &c) { c.HalfPRound[2].Run[1].Status = JudgedOK; },
          [](CompetitorType &c) { c.HalfPRound[2].Run[1].Status = JudgedDNF; },
          [](CompetitorType &c) { c.SnowboardPreQ = true; },
          [](CompetitorType &c) { c.HalfPRound[1].Run[1].Status = JudgedOK; }, none},
         2},
        {"judged: a round count beyond the rounds leaves the pre-qualified", Halfpipe, 0, 2,
         {[](CompetitorType &c) { c.HalfPRound[1].Run[1].Status = JudgedOK; },
          [](CompetitorType &c) { c.SnowboardPreQ = true; }},
         1},
        {"cross: finished, out or disqualified in the qualifier", Cross, 3, 1,
         {[](CompetitorType &c) { Finished(c, 1, 40000); },
          [](CompetitorType &c) { c.Time[1].Status = StatusDNF; },
          [](CompetitorType &c) { c.Time[1].Status = StatusDSQ; },
          [](CompetitorType &c) { c.Time[1].Status = StatusDNQ; }, none},
         3},
        {"cross: nobody started, everybody counts", Cross, 3, 1, {none, none, none, none}, 4},
        {"parallel on one run: a best run", Parallel, 0, 2,
         {[](CompetitorType &c) { Finished(c, 2, 40000); },
          [](CompetitorType &c) {
              // Two finished runs still make one finisher, so this row expects 2: this rider and
              // the one with run 2 only.
              Finished(c, 1, 40000);
              Finished(c, 2, 41000);
          },
          [](CompetitorType &c) { c.Time[1].Status = StatusDNF; }},
         2},
        {"parallel on two runs: a combined time", Parallel, 1, 2,
         {[](CompetitorType &c) { Finished(c, 2, 40000); },
          [](CompetitorType &c) {
              // With the combined time asked for, this is the only rider of the three who has both
              // runs.
              Finished(c, 1, 40000);
              Finished(c, 2, 41000);
          },
          [](CompetitorType &c) { c.Time[1].Status = StatusDNF; }},
         1},
        {"two runs: both finished", Plain, 0, 2,
         {[](CompetitorType &c) {
              Finished(c, 1, 40000);
              Finished(c, 2, 41000);
          },
          [](CompetitorType &c) { Finished(c, 1, 40000); },
          [](CompetitorType &c) {
              Finished(c, 1, 40000);
              c.Time[2].Status = StatusDSQ;
          }},
         1},
        {"one run: run 1 finished", Plain, 0, 1,
         {[](CompetitorType &c) { Finished(c, 1, 40000); },
          [](CompetitorType &c) { c.Time[1].Status = StatusDNF; }},
         1},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        ClearSexHalf(Race.Sex[1]);
        HeaderDataType &h = Header();
        h.NumRuns = row.numRuns;
        h.Freestyle = row.event == Halfpipe || row.event == Cross;
        // Type 2 occurs twice: together with the Freestyle flag it is cross, without it a plain
        // race. Line order matters little here, but both fields must be set for each row.
        h.RaceType = row.event == Halfpipe ? 1 : row.event == Cross ? 2 : row.event == Parallel ? 7 : 2;
        h.SnowboardRounds = row.rounds;
        // Outside parallel races the mode is put back to 0, so that a value from an earlier
        // parallel row cannot affect the rows after it.
        h.PGSHowQualify = row.event == Parallel ? row.rounds : 0;
        for (const Give &give : row.field)
            give(AddCompetitor());
        EXPECT_EQ(CountFinishers(CurrentHalf()), row.expected);
    }
}

// With two runs the combined time decides: 30000 + 31000 = 61000 beats 29000 + 32500 = 61500, and
// the racer with one finished run has none, although 28000 is the smallest number. The answer 0
// means that the range holds no finished time, also when first lies after last.
TEST_F(PlacePointsTest, BestResultTimeIsTheSmallestFinishedTimeInTheRange)
{
    const struct {
        const char *name;
        int numRuns;
        bool telemark;
        std::vector<std::vector<qint32>> field; // run times; 0 = run not finished
        int first, last;
        int expected;
    } cases[] = {
        {"one run", 1, false, {{52000}, {50500}, {0}}, 1, 3, 50500},
        {"two runs: combined", 2, false, {{30000, 31000}, {29000, 32500}, {28000, 0}}, 1, 3, 61000},
        {"the range counts", 1, false, {{50000}, {51000}, {52000}}, 2, 3, 51000},
        {"nobody finished", 1, false, {{0}, {0}}, 1, 2, 0},
        {"an empty range", 1, false, {{50000}}, 2, 1, 0},
        {"Telemark: penalty seconds of a non-finisher are no time", 1, true, {{50000}, {0}}, 1, 2, 50000},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        ClearSexHalf(Race.Sex[1]);
        Header().NumRuns = row.numRuns;
        Header().TelemarkEvent = row.telemark;
        for (const auto &times : row.field) {
            CompetitorType &c = AddCompetitor();
            for (int run = 1; run <= int(times.size()); ++run) {
                if (times[size_t(run - 1)] != 0) {
                    Finished(c, run, times[size_t(run - 1)]);
                } else {
                    c.Time[run].Status = StatusDNF;
                    // In a Telemark race missed gates add penalty seconds. Five of them on an
                    // unfinished run would look like a time of 5 s and beat 50000 if the status
                    // were not checked first.
                    c.Time[run].TeleGate = 5;
                }
            }
        }
        EXPECT_EQ(BestResultTimeInRange(row.first, row.last), row.expected);
    }
}

// The range asked for runs to 500 but the list holds two competitors. Both stale times are faster
// than 50000, so reading either slot would lower the result.
TEST_F(PlacePointsTest, SlotsBeyondTheListAreNotPartOfAnyRange)
{
    Finished(AddCompetitor(), 1, 50000);
    Finished(AddCompetitor(), 1, 51000);
    // A stale record past the end of the list (a deleted competitor, or a forerunner slot).
    Finished(Race.Sex[1].Comp[3], 1, 40000);
    Finished(Race.Sex[1].Comp[480], 1, 39000);
    EXPECT_EQ(BestResultTimeInRange(1, 500), 50000);
}

// Returns a list position, or 0 if nobody qualifies. A later competitor has to be strictly faster
// to take over, so positions 2 and 3 with 50500 each give 2; with position 2 excluded the answer
// is 3.
TEST_F(PlacePointsTest, FastestCompetitorTakesTheFirstOfEqualTimes)
{
    const struct {
        const char *name;
        bool para;
        std::vector<qint32> times; // run 1, 0 = not finished
        std::vector<const char *> classes;
        int excluded;
        int code;
        // The para category filters only when the race is a para event. LW 1 falls in category 2,
        // so position 2 wins there although B1 was faster.
        int category;
        int expected;
    } cases[] = {
        {"the smallest time", false, {52000, 50500, 51000}, {}, 0, 1, 0, 2},
        {"equal times: the earlier position", false, {52000, 50500, 50500}, {}, 0, 1, 0, 2},
        {"excluded position", false, {52000, 50500, 50500}, {}, 2, 1, 0, 3},
        {"nobody has a time", false, {0, 0}, {}, 0, 1, 0, 0},
        {"para: only the category asked for", true, {50000, 51000, 52000}, {"B1", "LW 1", "LW 2"}, 0, 1, 2, 2},
        {"para: a class outside the table is category 9", true, {50000, 51000}, {"B1", "XX"}, 0, 1, 9, 2},
        {"para ignored on other races", false, {50000, 51000}, {"B1", "LW 1"}, 0, 1, 2, 1},
        {"best run code", false, {52000, 0, 51000}, {}, 0, 4, 0, 3},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        ClearSexHalf(Race.Sex[1]);
        Header().ParaEvent = row.para;
        for (size_t i = 0; i < row.times.size(); ++i) {
            CompetitorType &c = AddCompetitor();
            // A 0 leaves the run as AddCompetitor made it: no time and no explicit status.
            if (row.times[i] != 0)
                Finished(c, 1, row.times[i]);
            if (i < row.classes.size())
                c.ParaClass = QString::fromLatin1(row.classes[i]);
        }
        EXPECT_EQ(FindFastestCompetitor(row.excluded, row.code, row.category), row.expected);
    }
}

// Two missed gates on a disqualified run must not turn into a time of a few seconds that beats the
// real 50000.
TEST_F(PlacePointsTest, TelemarkNonFinisherIsNeverTheFastest)
{
    Header().TelemarkEvent = true;
    Finished(AddCompetitor(), 1, 50000);
    CompetitorType &out = AddCompetitor();
    out.Time[1].Status = StatusDSQ;
    out.Time[1].TeleGate = 2;
    EXPECT_EQ(FindFastestCompetitor(0, 1, 0), 1);
}

// The name is the country, the race code cut or padded to four characters, and the TD number:
// 12345 becomes 1234, and 12 gets two blanks. The XML name puts an underscore where the text name
// has its dot. Slashes and backslashes become underscores, while dots inside the texts stay.
TEST_F(PlacePointsTest, ResultsFileNames)
{
    const struct {
        const char *country, *raceCode, *td;
        const char *text, *xml;
    } cases[] = {
        {"USA", "12345", "678", "USA1234.678", "USA1234_678.xml"},
        {"CAN", "12", "9", "CAN12  .9", "CAN12  _9.xml"},
        {"SUI", "", "", "SUI    .", "SUI    _.xml"},
        // Texts from another race file must not lead out of the results folder.
        {"../x", "1/2\\", "..\\..\\etc", ".._x1_2_..._.._etc", ".._x1_2__.._.._etc.xml"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.xml);
        Header().Country = QString::fromLatin1(row.country);
        Header().FisRaceCode = QString::fromLatin1(row.raceCode);
        Race.Sex[1].NonComp.Officials.TDFISNumber = QString::fromLatin1(row.td);
        EXPECT_EQ(SkiDataTextFileName(), QString::fromLatin1(row.text));
        EXPECT_EQ(SkiDataXmlFileName(), QString::fromLatin1(row.xml));
        // Checked apart from the exact text, so the rule also holds for rows added later.
        EXPECT_FALSE(SkiDataXmlFileName().contains(QLatin1Char('/')));
        EXPECT_FALSE(SkiDataXmlFileName().contains(QLatin1Char('\\')));
    }
}

} // namespace
