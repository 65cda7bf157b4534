/*
 * Sorts lists of competitors in one half of the global Race by many different keys and checks the
 * order that results. A test fills the half through Add and SetRun, calls a sort on a range of
 * positions that count from 1, and reads the result back with Order as a line of bibs. Sorts by
 * result also build the global SortKeys, which move along with the records. Race, the keys, the
 * program defaults and the error trace are shared state, so the fixture resets the program globals
 * around each test, and table-driven tests call SetUp again for each row.
 */
#include "core/model/Defaults.h"
#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "core/ports/WindowState.h"
#include "support/CleanProgram.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace pistora;

namespace {

constexpr qint64 TenOClock = 36000000000LL; // 10:00:00 in microseconds

// The sorts are not told which half to work on; the tests expect them to use this one.
SexType &Half()
{
    return Race.Sex[1];
}

class SortOrderings : public ::testing::Test {
protected:
    // Also called from inside tests, to give each table row an empty list and the same two-run
    // slalom at level U.
    void SetUp() override
    {
        test::ResetProgramGlobals();
        Header().NumRuns = 2;
        Header().RaceLevel = QLatin1Char('U');
        Header().RaceType = 2; // slalom
        Header().Country = QStringLiteral("USA");
        // Keys outlive a test, and some tests compare them by position, so none may be left over
        // from an earlier sort.
        SortKeys.fill(0);
    }
    void TearDown() override
    {
        test::ResetProgramGlobals();
        SetErrorTraceOn(false);
    }

    static HeaderDataType &Header() { return Half().NonComp.Header; }

    // Appends a competitor with the given bib (start number the same) and returns it.
    static CompetitorType &Add(const QString &bib)
    {
        SexType &half = Half();
        ++half.NumberComps;
        // Position 0 stays unused, so the count is raised first and then serves as the index of
        // the new record. The reference returned names a position, not a person: after a sort it
        // may show another competitor.
        CompetitorType &c = half.Comp[half.NumberComps];
        c.Bib = bib;
        c.StartNumber = bib;
        c.Name = QStringLiteral("Racer ") + bib;
        return c;
    }

    static void SetRun(CompetitorType &c, int run, qint32 status, qint32 ms = 0)
    {
        c.Time[run].Status = status;
        // Milliseconds become microseconds here: 50000 gives a finish 50000000 after the start.
        // With ms at 0 neither time is touched, which is how a run with a finished status but no
        // time is made.
        if (ms > 0) {
            c.Time[run].Start = TenOClock;
            c.Time[run].Finish = TenOClock + qint64(ms) * 1000;
        }
    }

    // The bibs of positions first..last, as plain text so that a failure prints readably.
    static std::string Order(int first = 1, int last = -1)
    {
        // A negative last stands for the whole list. The count is read at the time of the call,
        // since a default argument of -1 cannot know it.
        if (last < 0)
            last = Half().NumberComps;
        QStringList bibs;
        for (int p = first; p <= last; ++p)
            bibs << Half().Comp[p].Bib;
        return bibs.join(QLatin1Char(' ')).toStdString();
    }

    static void AddAll(const QString &bibs)
    {
        for (const QString &bib : bibs.split(QLatin1Char(' ')))
            Add(bib);
    }
};

TEST_F(SortOrderings, BibsAndStartNumbersSortNumericallyWithSuffixesAfterTheirNumber)
{
    struct Row {
        const char *name;
        void (*sort)(int, int, bool);
        bool startNumbers;
    };
    const Row rows[] = {
        {"bib", SortByBib, false},
        {"start number", SortByStartNumber, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        AddAll(QStringLiteral("101 12A 1000 2 13 1 100 12 10 9999 0"));
        if (row.startNumbers) {
            // Different bibs so that only the start numbers can order the list.
            for (int p = 1; p <= Half().NumberComps; ++p) {
                // The start number is taken before the bib gets its prefix; in the other order it
                // would pick up the "x" and no longer be a plain number.
                Half().Comp[p].StartNumber = Half().Comp[p].Bib;
                Half().Comp[p].Bib = QStringLiteral("x") + Half().Comp[p].Bib;
            }
        }
        row.sort(1, Half().NumberComps, true);
        QStringList got;
        for (int p = 1; p <= Half().NumberComps; ++p)
            got << (row.startNumbers ? Half().Comp[p].StartNumber : Half().Comp[p].Bib);
        EXPECT_EQ(got.join(QLatin1Char(' ')),
                  QStringLiteral("0 1 2 10 12 12A 13 100 101 1000 9999"));
        // This sort starts from the ascending list just made, so it has to turn the whole order
        // round.
        row.sort(1, Half().NumberComps, false);
        got.clear();
        for (int p = 1; p <= Half().NumberComps; ++p)
            got << (row.startNumbers ? Half().Comp[p].StartNumber : Half().Comp[p].Bib);
        EXPECT_EQ(got.join(QLatin1Char(' ')),
                  QStringLiteral("9999 1000 101 100 13 12A 12 10 2 1 0"));
    }
}

TEST_F(SortOrderings, BibSortIgnoresSurroundingBlanksAndLeavesTheTextsAlone)
{
    Add(QStringLiteral("10 "));
    Add(QStringLiteral(" 9"));
    Add(QStringLiteral("FA"));
    Add(QStringLiteral("8"));
    // Trimmed for comparing, the bibs are 8, 9 and 10, and FA falls between 9 and 10. The checks
    // below look for " 9" and "10 " with their blanks, because only the comparison trims and the
    // records keep what was typed.
    SortByBib(1, 4, true);
    // Forerunner letters compare as texts against the right-aligned numbers.
    EXPECT_EQ(Half().Comp[1].Bib, QStringLiteral("8"));
    EXPECT_EQ(Half().Comp[2].Bib, QStringLiteral(" 9"));
    EXPECT_EQ(Half().Comp[3].Bib, QStringLiteral("FA"));
    EXPECT_EQ(Half().Comp[4].Bib, QStringLiteral("10 "));
}

TEST_F(SortOrderings, RecordsMoveWholeAndPositionsOutsideTheRangeStay)
{
    AddAll(QStringLiteral("5 4 3 2 1 0"));
    for (int p = 1; p <= 6; ++p) {
        // Team and run time differ from one competitor to the next, so a sort that moved the bib
        // alone would leave mixed records.
        Half().Comp[p].Team = QStringLiteral("T") + Half().Comp[p].Bib;
        SetRun(Half().Comp[p], 1, StatusTime, 50000 + p * 10);
    }
    // Full copies are needed because the sort rearranges the records in place.
    std::vector<CompetitorType> before;
    for (int p = 1; p <= 6; ++p)
        before.push_back(Half().Comp[p]);

    // Bibs 4 3 2 1 stand in positions 2 to 5 and become 1 2 3 4, while 5 and 0 at the ends stay.
    SortByBib(2, 5, true);
    EXPECT_EQ(Order(), "5 1 2 3 4 0");
    for (int p = 1; p <= 6; ++p) {
        const CompetitorType &now = Half().Comp[p];
        // The list began as 5 4 3 2 1 0, so bib b stood at position 6 - b. Bib 1 came from
        // position 5, which is index 4 in the copy.
        const int original = 6 - now.Bib.toInt();
        EXPECT_TRUE(now == before[static_cast<std::size_t>(original - 1)]) << "bib " << p;
    }
}

TEST_F(SortOrderings, ARangeOutsideTheListIsLoggedAndMovesNothing)
{
    AddAll(QStringLiteral("3 2 1"));
    struct Row {
        const char *name;
        std::function<void()> call;
    };
    // Positions run from 1 to 500, custom fields from 1 to 2 and time stamps from 1 to 4, so each
    // row oversteps one of these limits. The list stands in falling order to begin with, so a sort
    // that went ahead anyway would show.
    const Row rows[] = {
        {"first 0", [] { SortByBib(0, 3, true); }},
        {"last 501", [] { SortByName(1, 501, true); }},
        {"keys", [] { SortByKeys(0, 2); }},
        {"reverse", [] { ReverseRange(-1, 3); }},
        {"custom field 3", [] { SortByCustom(1, 3, 3, false, true); }},
        {"time stamp 5", [] { SortByTimeStamp(5, 1, 3, true); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row, so the message found afterwards comes from this call and not from
        // the one before.
        ClearErrorTrace();
        row.call();
        EXPECT_EQ(Order(), "3 2 1");
        EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("Sort "))) << ErrorTrace().toStdString();
    }
    // An empty range is no failure.
    ClearErrorTrace();
    // First lies after last, which is an ordinary empty range: nothing is sorted and nothing
    // logged.
    SortByBib(3, 2, true);
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(SortOrderings, ARangeReachingPastTheListOrdersOnlyTheList)
{
    AddAll(QStringLiteral("3 2 1"));
    Half().Comp[500].Bib = QStringLiteral("FA"); // a forerunner in its slot
    // The range covers all slots, but just the first three hold counted competitors. A sort that
    // went on to slot 500 would pull the forerunner in among them and push empty records about.
    SortByBib(1, MaxCompetitors, true);
    EXPECT_EQ(Order(), "1 2 3");
    EXPECT_EQ(Half().Comp[500].Bib, QStringLiteral("FA"));
    EXPECT_TRUE(Half().Comp[4].Bib.isEmpty());
    // The end is cut back to position 3, so 1 2 3 becomes 1 3 2. Without the cut, position 2 would
    // change places with the forerunner in slot 500.
    ReverseRange(2, MaxCompetitors);
    EXPECT_EQ(Order(), "1 3 2");
    EXPECT_EQ(Half().Comp[500].Bib, QStringLiteral("FA"));
}

// Each row gives its key to bibs A, B (equal keys) and C (a smaller key), listed A B C.
// Descending puts C last; the family decides whether A and B swap.
TEST_F(SortOrderings, DescendingFamiliesDifferOnTies)
{
    struct Row {
        const char *name;
        std::function<void(CompetitorType &, bool smaller)> setKey;
        void (*sort)(int, int, bool);
        // True where descending is the ascending order read backwards, which turns equal keys
        // round as well. False where the comparison itself runs the other way and equal keys keep
        // the order they had.
        bool tiesReversed;
    };
    const Row rows[] = {
        {"name (reverse)", [](CompetitorType &c, bool s) { c.Name = s ? "ADAMS" : "brown"; },
         SortByName, true},
        {"team (reverse)", [](CompetitorType &c, bool s) { c.Team = s ? "AAA" : "BBB"; },
         SortByTeam, true},
        {"amount paid (reverse)", [](CompetitorType &c, bool s) { c.AmountPaid = s ? 10 : 20; },
         SortByAmountPaid, true},
        {"year of birth (reverse)",
         [](CompetitorType &c, bool s) { c.YearOfBirth = s ? 1990 : 2000; }, SortByYearOfBirth,
         true},
        {"national points (reverse)",
         [](CompetitorType &c, bool s) { c.UssaPoints[2] = s ? 1000 : 2000; }, SortByUSSAPoints,
         true},
        {"FIS points (key)", [](CompetitorType &c, bool s) { c.FisPoints[2] = s ? 1000 : 2000; },
         SortByFISPoints, false},
        {"team points (key)",
         [](CompetitorType &c, bool s) { c.TeamScoringPoints = s ? 1 : 5; }, SortByTeamPoints,
         false},
        {"sex (key)", [](CompetitorType &c, bool s) { c.MastersSex = s ? u'F' : u'M'; },
         SortBySex, false},
        {"club quota (own)", [](CompetitorType &c, bool s) { c.ClubQuota = s ? "A" : "B"; },
         SortByClubQuota, false},
        {"audit count (key)",
         [](CompetitorType &c, bool s) {
             c.Time[1].Audit[1] = "x";
             if (!s)
                 c.Time[1].Audit[2] = "y";
         },
         [](int f, int l, bool a) { SortByAuditCount(f, l, 1, a); }, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        row.setKey(Add(QStringLiteral("A")), false);
        row.setKey(Add(QStringLiteral("B")), false);
        row.setKey(Add(QStringLiteral("C")), true);
        row.sort(1, 3, true);
        EXPECT_EQ(Order(), "C A B");
        // Starts from C A B. Turned round as a whole, that gives B A C; with keys compared the
        // other way, C moves to the end while A stays before B.
        row.sort(1, 3, false);
        EXPECT_EQ(Order(), row.tiesReversed ? std::string("B A C") : std::string("A B C"));
    }
}

TEST_F(SortOrderings, FieldOrderingsPlaceTheirSpecialValues)
{
    struct Row {
        const char *name;
        std::function<void()> fill;
        std::function<void()> sort;
        const char *expected;
    };
    const Row rows[] = {
        {"complimentary entries last",
         [] {
             // An entry that paid nothing, bib 3, sorts by its amount and comes first; the
             // complimentary mark goes behind even the 5000 of bib 2.
             Add("1").AmountPaid = ComplimentaryEntry;
             Add("2").AmountPaid = 5000;
             Add("3").AmountPaid = 0;
         },
         [] { SortByAmountPaid(1, 3, true); }, "3 2 1"},
        {"FIS points, then those without in national-points order",
         [] {
             // 99999 stands for no FIS points, while 99000 is still a real value, so bib 3 leads.
             // The other two are then ordered by national points, 1000 before 3000.
             Add("1").FisPoints[2] = 99999;
             Half().Comp[1].UssaPoints[2] = 3000;
             Add("2").FisPoints[2] = 99999;
             Half().Comp[2].UssaPoints[2] = 1000;
             Add("3").FisPoints[2] = 99000;
         },
         [] { SortByFISPoints(1, 3, true); }, "3 2 1"},
        {"seed points on level U are national points",
         [] {
             // The two kinds of points rank the pair in opposite ways, so the result tells which
             // kind was used. The next row has the same competitors at another level and expects
             // the opposite order.
             Add("1").UssaPoints[2] = 3000;
             Half().Comp[1].FisPoints[2] = 10;
             Add("2").UssaPoints[2] = 1000;
             Half().Comp[2].FisPoints[2] = 20;
         },
         [] { SortBySeedPoints(1, 2, true); }, "2 1"},
        {"seed points on a FIS level are FIS points",
         [] {
             Half().NonComp.Header.RaceLevel = QLatin1Char('F');
             Add("1").UssaPoints[2] = 3000;
             Half().Comp[1].FisPoints[2] = 10;
             Add("2").UssaPoints[2] = 1000;
             Half().Comp[2].FisPoints[2] = 20;
         },
         [] { SortBySeedPoints(1, 2, true); }, "1 2"},
        {"missing time stamps last ascending",
         [] {
             // Bib 1 has no start time, and its zero would sort first if taken as a time. Code 1
             // reads the start of run 1.
             Add("1");
             Add("2").Time[1].Start = TenOClock + 5000;
             Add("3").Time[1].Start = TenOClock;
         },
         [] { SortByTimeStamp(1, 1, 3, true); }, "3 2 1"},
        {"missing time stamps first descending",
         [] {
             // Code 4 reads the finish of run 2. Descending puts the competitor without a time in
             // front, then the later finish, then the earlier one.
             Add("1").Time[2].Finish = TenOClock;
             Add("2");
             Add("3").Time[2].Finish = TenOClock + 5000;
         },
         [] { SortByTimeStamp(4, 1, 3, false); }, "2 3 1"},
        {"custom field as a number",
         [] {
             // Compared as numbers, 2 comes before 9.5 and 9.5 before 10. The next row sorts the
             // same values as text, where "10" comes first because "1" precedes "2" and "9".
             Add("1").Custom[1] = "10";
             Add("2").Custom[1] = "9.5";
             Add("3").Custom[1] = "2";
         },
         [] { SortByCustom(1, 3, 1, true, true); }, "3 2 1"},
        {"custom field as text",
         [] {
             Add("1").Custom[2] = "10";
             Add("2").Custom[2] = "9.5";
             Add("3").Custom[2] = "2";
         },
         [] { SortByCustom(1, 3, 2, false, true); }, "1 3 2"},
        {"snowboard heat digit, other characters as 0",
         [] {
             // The "A" counts as 0 and so goes ahead of heats 1 and 3.
             Add("1").MastersSex = u'3';
             Add("2").MastersSex = u'A';
             Add("3").MastersSex = u'1';
         },
         [] { SortBySnowboardHeat(1, 3, true); }, "2 3 1"},
        {"age class groups: men 1-4, men 5-7, women, men 8-14",
         [] {
             // Class 9 puts bib 1 in the last group. Bib 2 has class 2, which would lead among the
             // men, but as a woman she goes third, behind class 3 in the first group and class 6
             // in the second.
             Add("1").CompClass = "9";
             Add("2").MastersSex = u'F';
             Half().Comp[2].CompClass = "2";
             Add("3").CompClass = "6";
             Add("4").CompClass = "3";
         },
         [] { SortByAgeClassGroup(1, 4, true); }, "4 3 2 1"},
        {"odd bibs before even, each in its order",
         [] { AddAll("4 3 F 2 1"); }, [] { SplitOddEvenBibs(1, 5); }, "3 1 4 F 2"},
        {"pre-qualified first",
         [] {
             Add("1");
             // Within the pre-qualified and within the rest the order stays as it was, so 2 stays
             // before 4 and 1 before 3.
             Add("2").SnowboardPreQ = true;
             Add("3");
             Add("4").SnowboardPreQ = true;
         },
         [] { SortPreQFirst(1, 4); }, "2 4 1 3"},
        {"pre-qualified last",
         [] {
             Add("1");
             Add("2").SnowboardPreQ = true;
             Add("3");
             Add("4").SnowboardPreQ = true;
         },
         [] { SortPreQLast(1, 4); }, "1 3 2 4"},
        {"name upper-cased",
         [] {
             // In upper case the two Smiths differ in the last letter alone, so A comes before B.
             // Compared as typed, the lower-case name would be judged by its case instead.
             Add("1").Name = "smith, b";
             Add("2").Name = "SMITH, A";
             Add("3").Name = "Adams, Z";
         },
         [] { SortByName(1, 3, true); }, "3 2 1"},
        {"ladder position",
         [] {
             Add("1").LadderPosition = 999;
             Add("2").LadderPosition = 2;
             Add("3").LadderPosition = 1;
         },
         [] { SortByLadderPosition(1, 3); }, "3 2 1"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        row.fill();
        row.sort();
        EXPECT_EQ(Order(), std::string(row.expected));
    }
}

TEST_F(SortOrderings, HeatLabelsCompareAsTextsAndNoHeatComesLast)
{
    // The rank belongs to the label being compared: within heat 3 the competitor without a rank
    // comes first, then rank 1, then rank 2.
    auto heat = [](const char *bib, int h, int rank) {
        CompetitorType &c = Add(QString::fromLatin1(bib));
        c.BXRound[2].Heat = quint16(h);
        c.BXRound[2].Rank = quint16(rank);
    };
    // Heat 0 means no heat. As a number or as text it would sort first, yet it has to come last.
    heat("none", 0, 0);
    heat("h2", 2, 1);
    heat("h3-2nd", 3, 2);
    heat("h10", 10, 1);
    heat("h3-1st", 3, 1);
    heat("h1", 1, 1);
    heat("h3", 3, 0);
    // Text comparison puts h10 before h2, since "1" precedes "2".
    SortByHeat(1, 7, 2);
    EXPECT_EQ(Order(), "h1 h10 h2 h3 h3-1st h3-2nd none");
}

TEST_F(SortOrderings, ClassOrderFollowsTheAgeClassTableOrTheMastersNumbers)
{
    // The class table belongs to the program defaults, not to the race, so the test keeps a copy
    // and puts it back at the end.
    ClassDataType saved = ProgramDefaults.ClassData;
    ProgramDefaults.ClassData = ClassDataType();
    const char *classes[] = {"U10", "U12", "U14", "SR"};
    // Items count from 1 and are given ages 10, 12, 14 and 16, so their order in the table is
    // youngest first with SR last.
    for (int i = 0; i < 4; ++i) {
        ProgramDefaults.ClassData.ClassItem[i + 1].ClassAge = 10 + 2 * i;
        ProgramDefaults.ClassData.ClassItem[i + 1].ClassDescription = QString::fromLatin1(classes[i]);
    }
    Add("1").CompClass = "SR";
    Add("2").CompClass = "ZZ"; // not in the table
    Add("3").CompClass = "U10";
    Add("4").CompClass = "AA"; // not in the table either: the class text decides
    Add("5").CompClass = "U14";
    // Table order gives U10, U14, SR, and then the unlisted classes by text, AA before ZZ. Sorting
    // by text alone would have put AA and SR in front.
    SortByClass(1, 5, true);
    EXPECT_EQ(Order(), "3 5 1 4 2");
    SortByClass(1, 5, false);
    EXPECT_EQ(Order(), "2 4 1 5 3");

    SetUp();
    // With this flag the table no longer counts: women come before men, and the class number
    // orders each group.
    Header().Masters = true;
    Add("m3").CompClass = "3";
    Add("f5").CompClass = "5";
    Half().Comp[2].MastersSex = u'F';
    Add("m1").CompClass = "1";
    Add("f2").CompClass = "2";
    Half().Comp[4].MastersSex = u'F';
    SortByClass(1, 4, true);
    EXPECT_EQ(Order(), "f2 f5 m1 m3");
    ProgramDefaults.ClassData = saved;
}

TEST_F(SortOrderings, RandomOrderFollowsTheDrawAndLeavesASingleCompetitor)
{
    test::FakeClock clock;
    AddAll(QStringLiteral("1 2 3 4"));
    // The fake clock hands out these numbers in place of real random ones. Bibs 1 to 4 draw 40,
    // 10, 30 and 20, and rising draws give 2 4 3 1.
    clock.queueRandom({40, 10, 30, 20});
    RandomOrder(1, 4);
    EXPECT_EQ(Order(), "2 4 3 1");

    clock.queueRandom({5});
    // A range of one position has nothing to shuffle, so the order above must remain.
    RandomOrder(3, 3);
    EXPECT_EQ(Order(), "2 4 3 1");
}

// Run results: one row per competitor, listed in the order the ascending sort must give.
struct ResultRow {
    const char *bib;
    qint32 status1;
    qint32 ms1;
    qint32 status2;
    qint32 ms2;
};

TEST_F(SortOrderings, RunResultsPlaceEveryStatusAfterTheTimes)
{
    const ResultRow expected[] = {
        {"t1", StatusTime, 50000, 0, 0},
        {"t2", StatusTime, 51000, 0, 0},
        {"notime", StatusTime, 0, 0, 0}, // finished, but the finish impulse is missing
        {"dnq", StatusDNQ, 0, 0, 0},
        {"nps", StatusNPS, 0, 0, 0},
        {"dns", StatusDNS, 0, 0, 0},
        {"dnf", StatusDNF, 0, 0, 0},
        {"dsq", StatusDSQ, 0, 0, 0},
        {"nps2", StatusNPS2, 0, 0, 0},
        {"dns2", StatusDNS2, 0, 0, 0},
        {"dnf2", StatusDNF2, 0, 0, 0},
        {"dsq2", StatusDSQ2, 0, 0, 0},
        {"unused3", 3, 0, 0, 0},
    };
    QStringList want;
    // Competitors are added last to first, so the list starts in the opposite of the wanted order
    // and the sort cannot pass by leaving things alone.
    for (int i = int(std::size(expected)) - 1; i >= 0; --i) {
        CompetitorType &c = Add(QString::fromLatin1(expected[i].bib));
        c.StartNumber = QString::number(i + 1);
        SetRun(c, 1, expected[i].status1, expected[i].ms1);
    }
    for (const ResultRow &row : expected)
        want << QString::fromLatin1(row.bib);
    SortByRunResult(1, 1, Half().NumberComps, true);
    EXPECT_EQ(Order(), want.join(QLatin1Char(' ')).toStdString());
    // The descending order has to be the exact mirror, which brings the unranked to the front with
    // the unused code 3 leading.
    SortByRunResult(1, 1, Half().NumberComps, false);
    std::reverse(want.begin(), want.end());
    EXPECT_EQ(Order(), want.join(QLatin1Char(' ')).toStdString());
}

TEST_F(SortOrderings, CombinedResultsOrderTheUnrankedGroups)
{
    struct Case {
        const char *name;
        bool snowboard;
        std::vector<ResultRow> rows; // in the expected ascending order
    };
    // In other races a competitor who failed in run 2 comes after all who failed in run 1, except
    // a DNQ in run 2, who follows the ranked directly. In snowboard races those without a second
    // time stand ahead of the run 1 failures, and their first time does not order them: 45000
    // stands before 41000.
    const Case cases[] = {
        {"other races",
         false,
         {{"both", StatusTime, 50000, StatusTime, 50000},
          {"r2dnq", StatusTime, 40000, StatusDNQ, 0},
          {"r1nps", StatusNPS, 0, 0, 0},
          {"r1dns", StatusDNS, 0, 0, 0},
          {"r1dnf", StatusDNF, 0, 0, 0},
          {"r1dsq", StatusDSQ, 0, 0, 0},
          {"r1nps2", StatusNPS2, 0, 0, 0},
          {"r1dns2", StatusDNS2, 0, 0, 0},
          {"r1dnf2", StatusDNF2, 0, 0, 0},
          {"r1dsq2", StatusDSQ2, 0, 0, 0},
          {"r1dnq", StatusDNQ, 0, 0, 0},
          {"r2nps", StatusTime, 40000, StatusNPS, 0},
          {"r2dns", StatusTime, 40000, StatusDNS, 0},
          {"r2dnf", StatusTime, 40000, StatusDNF, 0},
          {"r2dsq", StatusTime, 40000, StatusDSQ, 0},
          {"r2other", StatusTime, 40000, StatusDNS2, 0}}},
        {"snowboard races",
         true,
         {{"both", StatusTime, 50000, StatusTime, 50000},
          {"r2dnf-fast", StatusTime, 40000, StatusDNF, 0},
          {"r2dns-slow", StatusTime, 45000, StatusDNS, 0},
          {"r2dnq-fast", StatusTime, 41000, StatusDNQ, 0},
          {"r1nps", StatusNPS, 0, 0, 0},
          {"r1dns", StatusDNS, 0, 0, 0},
          {"r1dnf", StatusDNF, 0, 0, 0},
          {"r1dsq", StatusDSQ, 0, 0, 0},
          {"r1dsq2", StatusDSQ2, 0, 0, 0}}},
    };
    for (const Case &cs : cases) {
        SCOPED_TRACE(cs.name);
        SetUp();
        Header().Snowboard = cs.snowboard;
        Header().RaceType = 2; // slalom / giant slalom: timed
        QStringList want;
        // Filled from the back, so that the starting order is the reverse of the expected one.
        for (int i = int(cs.rows.size()) - 1; i >= 0; --i) {
            const ResultRow &row = cs.rows[static_cast<std::size_t>(i)];
            CompetitorType &c = Add(QString::fromLatin1(row.bib));
            SetRun(c, 1, row.status1, row.ms1);
            SetRun(c, 2, row.status2, row.ms2);
        }
        for (const ResultRow &row : cs.rows)
            want << QString::fromLatin1(row.bib);
        SortFinalResults(1, Half().NumberComps);
        EXPECT_EQ(Order(), want.join(QLatin1Char(' ')).toStdString());
    }
}

TEST_F(SortOrderings, FinalResultTiesKeepTheHigherStartNumberFirstOrTheBetterPoints)
{
    // Run 2 is the same for everyone, so the totals are 89000 for c and 90000 for the other three,
    // who are tied.
    auto add = [&](const char *bib, const char *startNumber, qint32 ms1, qint32 points) {
        CompetitorType &c = Add(QString::fromLatin1(bib));
        c.StartNumber = QString::fromLatin1(startNumber);
        c.UssaPoints[2] = points;
        SetRun(c, 1, StatusTime, ms1);
        SetRun(c, 2, StatusTime, 50000);
    };
    add("a", "3", 40000, 2000);
    add("b", "12", 40000, 1000);
    add("c", "7", 39000, 3000);
    add("d", "5", 40000, 500);
    // Among the tied, start numbers 12, 5 and 3 give b d a. They compare as numbers; as text "12"
    // would come last.
    SortFinalResults(1, 4);
    EXPECT_EQ(Order(), "c b d a");
    // Now the lower points decide the tie, 500 before 1000 before 2000, which gives d b a. The
    // leader c has the highest points but stays in front, since points matter for equal totals
    // alone.
    SortResultsPointsTieBreak(1, 4);
    EXPECT_EQ(Order(), "c d b a");

    // One-run race: the final result is run 1.
    Header().NumRuns = 1;
    // After the sort above c stands at position 1. With one run set in the header this second-run
    // status must not count, or c would lose the lead.
    Half().Comp[1].Time[2].Status = StatusDNF; // c: no second run any more
    SortFinalResults(1, 4);
    // Bibs here are single letters, so the first character is the leader's bib.
    EXPECT_EQ(Order().substr(0, 1), "c");
}

TEST_F(SortOrderings, BuildResultKeysCoversTheHalfAndTheKeysTravelWithTheRecords)
{
    Add("slow");
    SetRun(Half().Comp[1], 1, StatusTime, 52000);
    Add("fast");
    SetRun(Half().Comp[2], 1, StatusTime, 48000);
    // A leftover key beyond the two competitors. Building the keys must wipe it, although the sort
    // covers positions 1 and 2 alone.
    SortKeys[3] = 77;
    SortByRunResultKeys(1, 1, 2);
    EXPECT_EQ(Order(), "fast slow");
    // Keys are run times in milliseconds here. They were built while "slow" was first, so 48000 at
    // position 1 shows that each key moved together with its record.
    EXPECT_EQ(SortKeys[1], 48000);
    EXPECT_EQ(SortKeys[2], 52000);
    EXPECT_EQ(SortKeys[3], 0); // beyond the competitors
}

TEST_F(SortOrderings, JudgedResultsSortScoresHighToLowThenDsqDnfDns)
{
    Header().Freestyle = true;
    Header().RaceType = 1; // halfpipe
    Header().SnowboardNumJudges = 3;
    Header().SnowboardBestOf = 1;
    Header().SnowboardNumBest = 1;
    // The scores go into HalfPRound[2], so the current round has to be 2 for the sort to read
    // them.
    Header().SnowboardCurrentRound = 2;
    auto add = [&](const char *bib, quint8 status, quint16 score) {
        CompetitorType &c = Add(QString::fromLatin1(bib));
        JudgedRunType &run = c.HalfPRound[2].Run[1];
        // Judged runs keep a status of their own beside the scores; the timed runs in Time stay
        // empty here, so a sort that read those would find no difference between the six.
        run.Status = status;
        for (int j = 1; j <= 3; ++j)
            run.Score[j] = score;
    };
    add("nps", 6, 0);
    add("dns", JudgedDNS, 0);
    add("low", JudgedOK, 5000);
    add("dnf", JudgedDNF, 0);
    add("high", JudgedOK, 8000);
    add("dsq", JudgedDSQ, 0);
    // For a judged event both codes must lead to the same order. The second pass starts from the
    // list the first one sorted.
    for (int code : {1, 3}) {
        SCOPED_TRACE(code);
        SortByRunResult(code, 1, 6, false);
        EXPECT_EQ(Order(), "high low dsq dnf dns nps");
    }
}

TEST_F(SortOrderings, PursuitResultsOrderFinishersThenSecondLegThenFirstLeg)
{
    Header().XC = true;
    // Together with the XC flag this makes the race a pursuit, where both legs count: "fast"
    // totals 900 seconds and "slow" 910.
    Header().XCRaceType = 3;
    // Those who failed in the second leg have the quickest first leg, 500 seconds, and still come
    // after both finishers. Failures in the first leg follow, and a status outside DNS, DNF and
    // DSQ goes last.
    const ResultRow expected[] = {
        {"fast", StatusTime, 600000, StatusTime, 300000},
        {"slow", StatusTime, 600000, StatusTime, 310000},
        {"r2dns", StatusTime, 500000, StatusDNS, 0},
        {"r2dnf", StatusTime, 500000, StatusDNF, 0},
        {"r2dsq", StatusTime, 500000, StatusDSQ, 0},
        {"r1dns", StatusDNS, 0, 0, 0},
        {"r1dnf", StatusDNF, 0, 0, 0},
        {"r1dsq", StatusDSQ, 0, 0, 0},
        {"other", StatusNPS, 0, 0, 0},
    };
    QStringList want;
    for (int i = int(std::size(expected)) - 1; i >= 0; --i) {
        CompetitorType &c = Add(QString::fromLatin1(expected[i].bib));
        SetRun(c, 1, expected[i].status1, expected[i].ms1);
        SetRun(c, 2, expected[i].status2, expected[i].ms2);
    }
    for (const ResultRow &row : expected)
        want << QString::fromLatin1(row.bib);
    SortPursuitResults(1, Half().NumberComps);
    EXPECT_EQ(Order(), want.join(QLatin1Char(' ')).toStdString());
}

// Not a timed test: prints what sorting a full half costs, and checks the orders.
TEST_F(SortOrderings, BenchmarkFullHalf)
{
    test::FakeClock clock;
    for (int i = 0; i < MaxCompetitors; ++i) {
        // 7919 shares no factor with 1000, so the 500 bibs all differ: 1, 920, 839 and so on. The
        // names below differ too, as 389 shares no factor with 500.
        CompetitorType &c = Add(QString::number((i * 7919) % 1000 + 1));
        c.Name = QStringLiteral("Name %1, First").arg((i * 389) % 500, 3, 10, QLatin1Char('0'));
        // Filled audit lines make the records bulky, so the cost of moving them shows in the
        // figures.
        for (int a = 1; a <= MaxAuditLines; ++a) {
            c.Time[1].Audit[a] = QStringLiteral("audit line %1").arg(a);
            c.Time[2].Audit[a] = QStringLiteral("audit line %1").arg(a);
        }
        // Every tenth competitor, 50 in all, gets a DNF and no second run.
        if (i % 10 == 9) {
            SetRun(c, 1, StatusDNF);
        } else {
            // The remainder is taken before the factor 10, so i = 1 gives 40000 + 613 * 10 = 46130
            // ms, and times stay between 40000 and 239990.
            SetRun(c, 1, StatusTime, 40000 + (i * 613) % 20000 * 10);
            SetRun(c, 2, StatusTime, 40000 + (i * 271) % 20000 * 10);
        }
    }
    struct Row {
        const char *name;
        const char *key;
        std::function<void()> sort;
    };
    // The final result has to stay the last row, because the checks after the loop read the order
    // and the keys it leaves.
    const Row rows[] = {
        {"bib", "bib", [] { SortByBib(1, MaxCompetitors, true); }},
        {"name", "name", [] { SortByName(1, MaxCompetitors, true); }},
        {"final result", "final_result", [] { SortFinalResults(1, MaxCompetitors); }},
    };
    // A fixed seed gives the same shuffles on each run, so the figures compare from one run to the
    // next.
    std::mt19937 draw(20230826);
    for (const Row &row : rows) {
        QList<int> randoms;
        // The remainder keeps each draw below the largest int, so the conversion cannot turn it
        // negative.
        for (int i = 0; i < MaxCompetitors; ++i)
            randoms << int(draw() % 2147483640u);
        clock.queueRandom(randoms);
        // Shuffled before the timer starts, so each sort begins with a random list and the shuffle
        // is not measured.
        RandomOrder(1, MaxCompetitors);
        QElapsedTimer timer;
        timer.start();
        row.sort();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        std::cout << "[ benchmark ] sort 500 by " << row.name << ": " << ms << " ms\n";
        // Stores the figure in the test report as well, under a name without blanks.
        RecordProperty(std::string("ms_by_") + row.key, std::to_string(ms));
    }
    // The last sort was by final result, whose keys travelled with the records.
    for (int p = 1; p < MaxCompetitors; ++p)
        ASSERT_LE(SortKeys[p], SortKeys[p + 1]) << p;
    // The DNF competitors sort behind those with two times, so one of them must hold the last
    // position.
    EXPECT_EQ(Half().Comp[MaxCompetitors].Time[1].Status, StatusDNF);
    EXPECT_EQ(ErrorTrace(), QString());
}

} // namespace
