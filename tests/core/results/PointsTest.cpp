/*
 * Checks which of a competitor's stored points a race uses, how race points follow from the times,
 * and how a snowboard race value is worked out from the entrants. The header's sport flags, race
 * type and level choose the array and slot to read. The race value calculation uses the same
 * choice, writes one text line per counted entrant into the global BestFiveList and leaves its
 * result in SnowboardRaceValue. Those two globals and USSAPenaltyPass lie outside the race, so the
 * fixture resets them too. Points are in hundredths throughout.
 */
#include "core/results/Points.h"
#include "core/results/RunTimes.h"
#include "core/model/RaceData.h"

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

// Every points slot holds its own recognisable value: 1000 + i national alpine, 2000 + i FIS
// alpine, 3000 + i / 3100 + i cross-country, 4000 + i / 4100 + i freeski, 5000 + i / 5100 + i
// snowboard.
CompetitorType PointsCard()
{
    CompetitorType c;
    // Slots count from 1. The loops fill 10 alpine, 3 cross-country, 5 freeski and 8 snowboard
    // slots, so a wrong array or slot shows at once in the number a test reports.
    for (int i = 1; i <= 10; ++i) {
        c.UssaPoints[i] = 1000 + i;
        c.FisPoints[i] = 2000 + i;
    }
    for (int i = 1; i <= 3; ++i) {
        c.XCPoints[i] = 3000 + i;
        c.XCFISPoints[i] = 3100 + i;
    }
    for (int i = 1; i <= 5; ++i) {
        c.FreestylePoints[i] = 4000 + i;
        c.FreestyleFISPoints[i] = 4100 + i;
    }
    for (int i = 1; i <= 8; ++i) {
        c.SBPoints[i] = 5000 + i;
        c.SBFISPoints[i] = 5100 + i;
    }
    c.USSANumber = QStringLiteral("E123456");
    c.FISNumber = QStringLiteral("6530001");
    return c;
}

// Clears both halves and makes half 1 the current one before it writes the header. The tests here
// fill Sex[1] directly or through AddCompetitor, so the teardown empties that half again.
class PointsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSexHalf(Race.Sex[1]);
        ClearSexHalf(Race.Sex[2]);
        Race.CurrentSex = 1;
        Header().Country = QStringLiteral("USA");
        Header().RaceLevel = QLatin1Char('U');
        Header().NumRuns = 1;
        Header().RaceType = 2;
        // A penalty pass left on would let missing national points fall back to FIS points and
        // change the results of other tests.
        USSAPenaltyPass = false;
        SnowboardRaceValue = 0;
        BestFiveList.clear();
    }
    void TearDown() override
    {
        USSAPenaltyPass = false;
        SnowboardRaceValue = 0;
        BestFiveList.clear();
        ClearSexHalf(Race.Sex[1]);
    }
};

// Each value but Alpine stands for one header flag; Alpine is the case with none of them set.
enum class Sport { Alpine, Masters, XC, Freeski, Snowboard };

// One row describes a header and the answers of three functions to it, because they differ on the
// same race: CompetitorPoints follows the level, while the other two read a fixed list whatever
// the level is.
struct PickCase {
    const char *name;
    Sport sport;
    int raceType;
    int xcRaceType;
    char level;
    const char *country;
    bool penaltyPass;
    qint32 nationalInSlot; // replaces the national points of the race's slot when not 0
    int points;            // CompetitorPoints
    int national;          // CompetitorNationalPoints
    int fis;               // CompetitorFISPoints
};

// Level U reads national points, F and T read FIS points, and X reads neither. Where there is no
// slot to read, CompetitorPoints answers 999 but the other two give the race's no-points value,
// which is 99900 in Canada and 0 for snowboard.
TEST_F(PointsTest, EachSportEventAndLevelReadsItsOwnPoints)
{
    // The slot is not always the race type. Snowboard type 1 reads slot 2, type 4 slot 5, and
    // types 7 and 8 slot 1. Cross-country goes by XCRaceType: 4 reads slot 1, while 1 and 3 read
    // slot 2, although RaceType is 2 in all these rows.
    const PickCase cases[] = {
        {"alpine slalom, national level", Sport::Alpine, 2, 0, 'U', "USA", false, 0, 1002, 1002, 2002},
        {"alpine slalom, FIS level", Sport::Alpine, 2, 0, 'F', "USA", false, 0, 2002, 1002, 2002},
        {"alpine, level T is a FIS level", Sport::Alpine, 3, 0, 'T', "USA", false, 0, 2003, 1003, 2003},
        {"alpine, neither national nor FIS level", Sport::Alpine, 2, 0, 'X', "USA", false, 0, 999, 1002, 2002},
        {"alpine, no event", Sport::Alpine, 0, 0, 'U', "USA", false, 0, 999, 99999, 99999},
        {"alpine, event beyond the points", Sport::Alpine, 11, 0, 'U', "USA", false, 0, 999, 99999, 99999},
        {"alpine, Canadian race without event", Sport::Alpine, 0, 0, 'U', "CAN", false, 0, 999, 99900, 99900},
        {"masters has no national points", Sport::Masters, 3, 0, 'U', "USA", false, 0, 1003, 99999, 2003},
        {"masters on a FIS level", Sport::Masters, 3, 0, 'F', "USA", false, 0, 2003, 99999, 2003},
        {"cross-country sprint, national", Sport::XC, 2, 4, 'U', "USA", false, 0, 3001, 3001, 3101},
        {"cross-country sprint, FIS", Sport::XC, 2, 4, 'F', "USA", false, 0, 3101, 3001, 3101},
        {"cross-country distance, FIS", Sport::XC, 2, 1, 'F', "USA", false, 0, 3102, 3002, 3102},
        {"cross-country pursuit, national", Sport::XC, 2, 3, 'U', "USA", false, 0, 3002, 3002, 3102},
        {"freeski slopestyle, national", Sport::Freeski, 3, 0, 'U', "USA", false, 0, 4003, 4003, 4103},
        {"freeski big air, FIS", Sport::Freeski, 4, 0, 'F', "USA", false, 0, 4104, 4004, 4104},
        {"freeski, event beyond the points", Sport::Freeski, 6, 0, 'U', "USA", false, 0, 999, 99999, 99999},
        {"snowboard slalom uses slot 2", Sport::Snowboard, 1, 0, 'U', "USA", false, 0, 5002, 5002, 5102},
        {"snowboard halfpipe uses slot 5", Sport::Snowboard, 4, 0, 'U', "USA", false, 0, 5005, 5005, 5105},
        {"snowboard slopestyle uses slot 1", Sport::Snowboard, 7, 0, 'F', "USA", false, 0, 5101, 5001, 5101},
        {"snowboard 8: points pick only", Sport::Snowboard, 8, 0, 'U', "USA", false, 0, 5001, 0, 0},
        {"snowboard 9: nothing", Sport::Snowboard, 9, 0, 'U', "CAN", false, 0, 999, 0, 0},
        {"penalty pass: no national points takes FIS", Sport::Alpine, 2, 0, 'U', "USA", true, 99999, 2002, 2002, 2002},
        {"penalty pass: national points stay", Sport::Alpine, 2, 0, 'U', "USA", true, 0, 1002, 1002, 2002},
        {"no penalty pass: 99999 stays", Sport::Alpine, 2, 0, 'U', "USA", false, 99999, 99999, 99999, 2002},
        {"penalty pass, Canada: 99900 is none", Sport::Alpine, 2, 0, 'U', "CAN", true, 99900, 2002, 2002, 2002},
        {"penalty pass, Canada: 99999 is a value", Sport::Alpine, 2, 0, 'U', "CAN", true, 99999, 99999, 99999, 2002},
        {"penalty pass on a FIS level reads FIS", Sport::Alpine, 2, 0, 'F', "USA", true, 99999, 2002, 2002, 2002},
    };
    for (const PickCase &row : cases) {
        SCOPED_TRACE(row.name);
        HeaderDataType &h = Header();
        // A fresh header drops the sport flags of the row before, so no earlier flag can decide
        // which points are read.
        h = HeaderDataType();
        h.Masters = row.sport == Sport::Masters;
        h.XC = row.sport == Sport::XC;
        h.Freestyle = row.sport == Sport::Freeski;
        h.Snowboard = row.sport == Sport::Snowboard;
        h.RaceType = row.raceType;
        h.XCRaceType = row.xcRaceType;
        h.RaceLevel = QLatin1Char(row.level);
        h.Country = QString::fromLatin1(row.country);
        // During a penalty pass missing national points are replaced by FIS points, here 99999 by
        // 2002. Missing means exactly the race's no-points value: in Canada 99900 is replaced, but
        // 99999 stays as an ordinary number.
        USSAPenaltyPass = row.penaltyPass;
        CompetitorType c = PointsCard();
        // Writes to the alpine array by race type, so the override works only for alpine rows with
        // a type from 1 to 10.
        if (row.nationalInSlot != 0)
            c.UssaPoints[row.raceType] = row.nationalInSlot;
        EXPECT_EQ(CompetitorPoints(c), row.points);
        EXPECT_EQ(CompetitorNationalPoints(c), row.national);
        EXPECT_EQ(CompetitorFISPoints(c), row.fis);
    }
}

// Any level that is not a FIS level falls back to the national number. This differs from
// CompetitorPoints, where X gives no usable points.
TEST_F(PointsTest, ListCodeFollowsTheLevel)
{
    const CompetitorType c = PointsCard();
    const struct {
        char level;
        const char *code;
    } cases[] = {{'U', "E123456"}, {'F', "6530001"}, {'W', "6530001"}, {'X', "E123456"}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.level);
        Header().RaceLevel = QLatin1Char(row.level);
        EXPECT_EQ(CompetitorListCode(c), QString::fromLatin1(row.code));
    }
}

// Clearing covers slots 1 to 6 and keeps 7 to 10, so after clearing the national points slot 6
// holds 99999 and slot 7 still 1007. Clearing one list must leave the other untouched.
TEST_F(PointsTest, ClearingPointsSetsTheFirstSixToNoPointsAndMarksTheChange)
{
    const struct {
        const char *name;
        const char *country;
        std::function<void(CompetitorType &)> clear;
        bool national;
        bool fis;
    } cases[] = {
        {"FIS, USA", "USA", ClearFISPoints, false, true},
        {"national, USA", "USA", ClearNationalPoints, true, false},
        {"both, Canada", "CAN", ClearCompetitorPoints, true, true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        Header().Country = QString::fromLatin1(row.country);
        // Worked out here and not taken from NoPointsValue, so an error there cannot hide itself.
        const int none = QByteArray(row.country) == "CAN" ? 99900 : 99999;
        CompetitorType c = PointsCard();
        row.clear(c);
        for (int i = 1; i <= 10; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(c.UssaPoints[i], row.national && i <= 6 ? none : 1000 + i);
            EXPECT_EQ(c.FisPoints[i], row.fis && i <= 6 ? none : 2000 + i);
        }
        // A nonzero CompID is the mark of a changed competitor.
        EXPECT_NE(c.CompID, 0);
    }
}

// A row holds a small field, the competitor asked about and the range in which the winner is
// sought. The competitor asked about need not be the one who finished last.
struct RacePointsCase {
    const char *name;
    int numRuns;
    int fValue;
    const char *country;
    std::vector<std::vector<qint32>> field; // each competitor's run times (0 = run not finished)
    int who;                                // list position asked about
    int first, last;
    int expected;
};

// Points are F x 100 x (time - winner's time) / winner's time, rounded to a whole hundredth. For
// 61500 against 60000 at F 730 that is 73000 x 1500 / 60000 = 1825. The result is capped at the
// no-points value: 90000 against 30000 at F 1500 would give 300000 and becomes 99999. NoRacePoints
// is returned when the competitor or the whole range has no time.
TEST_F(PointsTest, RacePointsAreExactAgainstTheWinnersTime)
{
    const RacePointsCase cases[] = {
        {"18.25 points", 1, 730, "USA", {{60000}, {61500}}, 2, 1, 2, 1825},
        {"the winner has none", 1, 730, "USA", {{60000}, {61500}}, 1, 1, 2, 0},
        // 30 ms behind 60.00 s at F 730 is exactly 36.5 points-hundredths: up, although the
        // floating-point quotient lies just below the half.
        {"an exact half goes up", 1, 730, "USA", {{60000}, {60030}}, 2, 1, 2, 37},
        {"below a half goes down", 1, 730, "USA", {{60000}, {60010}}, 2, 1, 2, 12},
        {"combined time on two runs", 2, 1000, "USA", {{30000, 30000}, {30000, 31000}}, 2, 1, 2, 1667},
        {"a one-run finisher has no combined time", 2, 1000, "USA", {{30000, 30000}, {29000, 0}}, 2, 1, 2, NoRacePoints},
        {"nobody finished", 1, 730, "USA", {{0}, {0}}, 1, 1, 2, NoRacePoints},
        {"the competitor did not finish", 1, 730, "USA", {{60000}, {0}}, 2, 1, 2, NoRacePoints},
        {"the winner is taken in the range only", 1, 1000, "USA", {{50000}, {60000}, {61200}}, 3, 2, 3, 2000},
        {"capped at the no-points value", 1, 1500, "USA", {{30000}, {90000}}, 2, 1, 2, 99999},
        {"capped lower in Canada", 1, 1500, "CAN", {{30000}, {90000}}, 2, 1, 2, 99900},
        {"a range beyond the list", 1, 730, "USA", {{60000}, {61500}}, 2, 1, 500, 1825},
    };
    for (const RacePointsCase &row : cases) {
        SCOPED_TRACE(row.name);
        ClearSexHalf(Race.Sex[1]);
        HeaderDataType &h = Header();
        h.NumRuns = row.numRuns;
        h.RaceType = 2;
        h.RaceLevel = QLatin1Char('U');
        h.Country = QString::fromLatin1(row.country);
        // F values are stored by race type, so index 2 has to match the RaceType set above.
        Race.Sex[1].NonComp.FFactors.FNumber[2] = row.fValue;
        for (const auto &times : row.field) {
            CompetitorType &c = AddCompetitor(QString::number(Race.Sex[1].NumberComps + 1));
            for (int run = 1; run <= int(times.size()); ++run)
                if (times[size_t(run - 1)] != 0)
                    Finished(c, run, times[size_t(run - 1)]);
                else
                    c.Time[run].Status = StatusDNF;
        }
        // In the range row, positions 2 to 3 leave out the 50000 of position 1. The winner is then
        // 60000, and 1200 behind at F 1000 makes 2000.
        EXPECT_EQ(RacePoints(Race.Sex[1].Comp[row.who], row.first, row.last), row.expected);
    }
}

// The second racer's 60500 becomes 61500 with the penalty second, which gives 1825 at F 730. The
// one who is out has gates and a jump noted but no finish; those penalties alone must neither
// become the winning time nor earn points.
TEST_F(PointsTest, TelemarkNonFinishersNeitherWinNorScore)
{
    Header().TelemarkEvent = true;
    Race.Sex[1].NonComp.FFactors.FNumber[2] = 730;
    CompetitorType &winner = AddCompetitor(QStringLiteral("1"));
    Finished(winner, 1, 60000);
    CompetitorType &second = AddCompetitor(QStringLiteral("2"));
    Finished(second, 1, 60500);
    second.Time[1].TeleGate = 1; // 61.50 s with its penalty second
    // The same must hold for a DNF and a DSQ, so both go through the same slot in turn.
    for (qint32 status : {StatusDNF, StatusDSQ}) {
        SCOPED_TRACE(status);
        CompetitorType &out = AddCompetitor(QStringLiteral("3"));
        out.Time[1].Status = status;
        out.Time[1].TeleGate = 3;
        out.Time[1].TeleJump = 2;
        EXPECT_EQ(BestResultTimeInRange(1, 3), 60000);
        EXPECT_EQ(RacePoints(second, 1, 3), 1825);
        EXPECT_EQ(RacePoints(out, 1, 3), NoRacePoints);
        // Takes the third competitor off the list again, so the next status is added at position 3
        // and stays within the range 1 to 3.
        --Race.Sex[1].NumberComps;
    }
}

// The points are given in hundredths but the race value and the override bounds in whole points.
struct RaceValueCase {
    const char *name;
    std::vector<qint32> points; // of the counted entrants, in list order
    int level;
    bool overrideRange;
    int overrideMax, overrideMin;
    int expected;
};

// The five highest points are averaged, cut to hundredths and rounded up to a whole number, which
// picks a table row; then the level's bounds apply. For example 6501 four times and 6500 make
// 6500.8, cut to 6500, so 65 and the value 50. With 6501 five times the average rounds up to 66
// and the value is 70.
TEST_F(PointsTest, RaceValueFromTheFiveHighestPoints)
{
    // The first five rows share an average of 300.00 and a table value of 290, so only the level
    // differs: 0 and 1 raise it to 500, 4 lowers it to 260, and 2 and 3 leave it.
    const RaceValueCase cases[] = {
        {"290 on level 2", {40000, 35000, 30000, 25000, 20000}, 2, false, 0, 0, 290},
        {"raised to 500 on another level", {40000, 35000, 30000, 25000, 20000}, 1, false, 0, 0, 500},
        {"raised to 500 on level 0", {40000, 35000, 30000, 25000, 20000}, 0, false, 0, 0, 500},
        {"level 3 keeps 290", {40000, 35000, 30000, 25000, 20000}, 3, false, 0, 0, 290},
        {"level 4 lowers to 260", {40000, 35000, 30000, 25000, 20000}, 4, false, 0, 0, 260},
        {"only the five highest count", {1000, 40000, 2000, 35000, 30000, 25000, 20000}, 2, false, 0, 0, 290},
        {"65.01 rounds up to 66: 70", {6501, 6501, 6501, 6501, 6501}, 2, false, 0, 0, 70},
        {"65.00 stays: 50", {6500, 6500, 6500, 6500, 6500}, 2, false, 0, 0, 50},
        {"an average at a threshold takes the row above", {10600, 10600, 10600, 10600, 10600}, 2, false, 0, 0, 110},
        {"average just below 476", {47500, 47500, 47500, 47500, 47500}, 2, false, 0, 0, 450},
        {"average of 1001 or more: no row, then the minimum", {100100, 100100, 100100, 100100, 100100}, 2, false, 0, 0, 50},
        {"the average is cut to hundredths first", {6501, 6501, 6501, 6501, 6500}, 2, false, 0, 0, 50},
        {"overridden range gives its maximum", {40000, 35000, 30000, 25000, 20000}, 2, true, 300, 100, 300},
        {"four entrants: no value, no bounds", {40000, 35000, 30000, 25000}, 2, false, 0, 0, 0},
        {"four entrants with an override: no value", {40000, 35000, 30000, 25000}, 2, true, 300, 100, 0},
    };
    for (const RaceValueCase &row : cases) {
        SCOPED_TRACE(row.name);
        ClearSexHalf(Race.Sex[1]);
        HeaderDataType &h = Header();
        h.Snowboard = true;
        h.RaceType = 1; // slalom: points in slot 2
        h.RaceLevel = QLatin1Char('F');
        h.SnowboardLevel = row.level;
        // An override replaces the table altogether: the value is its maximum, 300, not 290 held
        // between 100 and 300. It still needs five entrants.
        h.SnowboardOverwritePtsRange = row.overrideRange;
        h.SnowboardOverwriteMaxPts = row.overrideMax;
        h.SnowboardOverwriteMinPts = row.overrideMin;
        for (qint32 p : row.points) {
            CompetitorType &c = AddCompetitor(QString::number(Race.Sex[1].NumberComps + 1));
            // Level F together with snowboard type 1 reads slot 2 of the FIS points, so the points
            // have to go there to be counted.
            c.SBFISPoints[2] = p;
            c.Time[1].Status = StatusDNF; // any result counts
        }
        // A leftover value that no row expects. With four entrants the calculation has to write 0,
        // not just stop and leave the old number.
        SnowboardRaceValue = 12345;
        CalcBestFiveRaceValue(1);
        EXPECT_EQ(SnowboardRaceValue, row.expected);
        // Despite its name the list holds all counted entrants, seven in one row and four in the
        // rows without a value. Only the average is limited to five.
        EXPECT_EQ(BestFiveList.size(), qsizetype(row.points.size()));
    }
}

// A line is the points in six digits with leading zeros, the list position in three columns and
// the bib in five. Because of the zeros, sorting the lines as text sorts them by points, and equal
// points fall in order of position, as with 1 and 5 here.
TEST_F(PointsTest, BestFiveListHoldsTheCountedEntrantsSortedByPoints)
{
    HeaderDataType &h = Header();
    h.Snowboard = true;
    h.RaceType = 2; // giant slalom: slot 3
    h.RaceLevel = QLatin1Char('U');
    // Bib 12 is missing from the expected lines because a DNS does not count. DSQ, DNF and NPS do,
    // and an entrant with 0 points keeps a place in the average.
    const struct {
        const char *bib;
        qint32 status;
        qint32 points;
    } field[] = {
        {"7", StatusTime, 12345}, {"12", StatusDNS, 100},  {"123456", StatusDSQ, 999},
        {"F1", StatusDNF, 40000}, {"3", StatusTime, 12345}, {"44", StatusNPS, 0},
    };
    for (const auto &f : field) {
        CompetitorType &c = AddCompetitor(QString::fromLatin1(f.bib));
        c.SBPoints[3] = f.points;
        c.Time[1].Status = f.status;
    }
    CalcBestFiveRaceValue(1);
    const QStringList expected = {
        QStringLiteral("000000  6   44"),
        QStringLiteral("000999  312345"),
        QStringLiteral("012345  1    7"),
        QStringLiteral("012345  5    3"),
        QStringLiteral("040000  4   F1"),
    };
    EXPECT_EQ(BestFiveList, expected);
    // (0 + 9.99 + 123.45 + 123.45 + 400.00) / 5 = 131.37 (cut) -> 132 -> 130
    EXPECT_EQ(SnowboardRaceValue, 500); // level 0: raised to its minimum
    // Level 2 does not raise the value, so the 130 from the table shows.
    h.SnowboardLevel = 2;
    CalcBestFiveRaceValue(1);
    EXPECT_EQ(SnowboardRaceValue, 130);
}

// The fields are read by column, not by separators, so they may touch: 500 fills its three columns
// directly after the points, and position 12 runs straight into bib 12345. The padding of a short
// bib is removed on reading.
TEST_F(PointsTest, BestFiveLinesAreReadBackAsTheyWereWritten)
{
    const struct {
        int points;
        int index;
        const char *bib;
        const char *line;
        const char *bibRead;
    } cases[] = {
        {12345, 7, "44", "012345  7   44", "44"},
        {0, 500, "F1", "000000500   F1", "F1"},
        {999, 12, "12345", "000999 1212345", "12345"},
        {40000, 3, "123456", "040000  312345", "12345"}, // a longer bib keeps its first five
        {5, 1, "", "000005  1     ", ""},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.line);
        const QString line = BestFiveLine(row.points, row.index, QString::fromLatin1(row.bib));
        EXPECT_EQ(line, QString::fromLatin1(row.line));
        const BestFiveEntry entry = ReadBestFiveLine(line);
        EXPECT_EQ(entry.Points, row.points);
        EXPECT_EQ(entry.Index, row.index);
        EXPECT_EQ(entry.Bib, QString::fromLatin1(row.bibRead));
    }
    // A line too short for the fields names no competitor.
    EXPECT_EQ(ReadBestFiveLine(QStringLiteral("0123")).Index, 0);
    // Positions start at 1, so 0 can safely mean that no competitor was read; code that uses the
    // index has to check for it first.
    EXPECT_EQ(ReadBestFiveLine(QString()).Index, 0);
}

// Follows the way back from a line to the competitor it came from, with more than five entrants
// and with positions of one and two digits.
TEST_F(PointsTest, EveryCountedEntrantIsFoundAgainFromItsLine)
{
    Header().Snowboard = true;
    for (int n = 1; n <= 12; ++n) {
        CompetitorType &c = AddCompetitor(QStringLiteral("B%1").arg(n));
        // Points fall as the position rises, from 12000 down to 1000, so the sorted list runs
        // opposite to the competitor list. An index taken from the line's place in the list would
        // not match.
        c.SBPoints[3] = 1000 * (13 - n);
        c.Time[1].Status = StatusDNF;
    }
    CalcBestFiveRaceValue(1);
    ASSERT_EQ(BestFiveList.size(), 12);
    for (const QString &line : BestFiveList) {
        const BestFiveEntry entry = ReadBestFiveLine(line);
        // These stop the test before a wrong index is used to reach into the competitor array
        // below.
        ASSERT_GE(entry.Index, 1);
        ASSERT_LE(entry.Index, 12);
        EXPECT_EQ(Race.Sex[1].Comp[entry.Index].Bib, entry.Bib);
        EXPECT_EQ(Race.Sex[1].Comp[entry.Index].SBPoints[3], entry.Points);
    }
}

// Counting for the race value is wider than counting as a finisher: in a judged event a DNF in the
// first round is enough. A pre-qualified rider needs a judged result in some round, and other
// races go by the status of run 1 alone, where even a DNQ counts.
TEST_F(PointsTest, WhoCountsForTheRaceValue)
{
    enum Event { Judged, Cross, Plain };
    const struct {
        const char *name;
        Event event;
        int rounds;
        std::function<void(CompetitorType &)> give;
        bool counted;
    } cases[] = {
        {"judged: a result in the first round", Judged, 2,
         [](CompetitorType &c) { c.HalfPRound[2].Run[1].Status = JudgedDNF; }, true},
        {"judged: a result in the finals only", Judged, 2,
         [](CompetitorType &c) { c.HalfPRound[1].Run[1].Status = JudgedOK; }, false},
        {"judged: pre-qualified with a finals result", Judged, 2,
         [](CompetitorType &c) {
             // Pre-qualified riders skip the first round, so a result in the final, HalfPRound[1],
             // stands in for it. The next row shows that the flag without a result does not count.
             c.SnowboardPreQ = true;
             c.HalfPRound[1].Run[1].Status = JudgedOK;
         },
         true},
        {"judged: pre-qualified without a result", Judged, 2,
         [](CompetitorType &c) { c.SnowboardPreQ = true; }, false},
        {"judged: a run status is not a judged result", Judged, 2,
         [](CompetitorType &c) { c.Time[1].Status = StatusTime; }, false},
        {"judged: a round count beyond the rounds still counts the pre-qualified", Judged, 4,
         [](CompetitorType &c) {
             // With 4 rounds given there is no first round to look into. The final still holds a
             // result, so the rider counts.
             c.SnowboardPreQ = true;
             c.HalfPRound[1].Run[1].Status = JudgedOK;
         },
         true},
        {"cross: a rank in the first round", Cross, 3,
         [](CompetitorType &c) { c.BXRound[3].Rank = 2; }, true},
        {"cross: a heat without rank", Cross, 3, [](CompetitorType &c) { c.BXRound[3].Heat = 2; }, false},
        {"cross: a qualifying run", Cross, 3, [](CompetitorType &c) { c.Time[1].Status = StatusDSQ; }, true},
        {"plain: no result yet", Plain, 0, [](CompetitorType &) {}, false},
        {"plain: a DNQ", Plain, 0, [](CompetitorType &c) { c.Time[1].Status = StatusDNQ; }, true},
        {"plain: a second run only", Plain, 0, [](CompetitorType &c) { Finished(c, 2, 50000); }, false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        ClearSexHalf(Race.Sex[1]);
        HeaderDataType &h = Header();
        h.Freestyle = true;
        // With the Freestyle flag set for all rows, type 1 is judged, 2 is cross and 5 is neither,
        // so it falls under the run 1 rule.
        h.RaceType = row.event == Judged ? 1 : row.event == Cross ? 2 : 5;
        h.SnowboardRounds = row.rounds;
        CompetitorType &c = AddCompetitor(QStringLiteral("1"));
        row.give(c);
        CalcBestFiveRaceValue(1);
        // The competitor has no points set, so the test looks at the length of the list and not at
        // the race value.
        EXPECT_EQ(BestFiveList.size(), row.counted ? 1 : 0);
    }
}

// In a parallel race any finished run is enough. By the run 1 rule this racer would be left out,
// since run 1 is a DNS; the time in run 2 supplies the best run that counts.
TEST_F(PointsTest, ParallelEntrantsCountWithABestRun)
{
    HeaderDataType &h = Header();
    h.NumRuns = 2;
    h.RaceType = 7; // alpine "PGS \ PSL"
    CompetitorType &c = AddCompetitor(QStringLiteral("1"));
    c.Time[1].Status = StatusDNS;
    Finished(c, 2, 40000);
    CalcBestFiveRaceValue(1);
    EXPECT_EQ(BestFiveList.size(), 1);
}

} // namespace
